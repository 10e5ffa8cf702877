#pragma once

#include "engine/Transport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

namespace varo::multiout
{

/** Points each routed lane at its own output bus for this block. Bus b (1..8) is lane b - 1's;
    a lane plays on it only while its bit of `mask` is set and the bus is enabled and inside
    `buffer`, else it stays on the main bus. Every usable lane bus is cleared, routed or not,
    so an enabled but unrouted bus is silent. A one-channel bus gets the lane's mono sum. */
void buildTargets (const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int mask,
                   Targets& targets) noexcept;

/** The undoable change of the routing mask. */
class RouteStep : public juce::UndoableAction
{
public:
    RouteStep (std::atomic<int>* maskToChange, juce::uint8 maskBefore, juce::uint8 maskAfter,
               std::function<void()> changed = {});

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

    std::atomic<int>* mask = nullptr;
    juce::uint8 before = 0;
    juce::uint8 after = 0;
    std::function<void()> onChange;
};

} // namespace varo::multiout

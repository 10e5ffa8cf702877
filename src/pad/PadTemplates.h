#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::pad
{

/** A named set of pad targets: four axis targets, or four corner targets with the direction
    each corner pulls. Targets are parameter ids; an empty id is no target. */
struct Template
{
    juce::String name;
    bool corners = false;
    juce::String axisTarget[4];
    juce::String cornerTarget[4];
    bool cornerDown[4] = {};
};

/** "X", "Y", "Z", "W" for axis 0..3 (clamped). */
const char* axisLetter (int axis) noexcept;

/** The twelve factory templates, in menu order; the first is where a fresh pad starts. */
std::vector<Template> padTemplates();

} // namespace varo::pad

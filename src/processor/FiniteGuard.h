#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

namespace varo::orvata
{

/** Keeps values that are no numbers out of the host parameters. A host's automation can send NaN
    or an infinity; the parameter then keeps the value it had, so nothing downstream (the
    parameter tree's value, the engine, the saved state) ever sees it.

    It listens to every parameter and is added after the parameter tree, so it hears of each
    change first (listeners are told in reverse order) and puts the kept value back before the
    tree reads it. It works on whatever thread the host sets a value from: atomics only, no
    allocation, no lock of its own. A value set without telling the listeners is not checked;
    the host's calls always tell them. */
class FiniteGuard : private juce::AudioProcessorParameter::Listener
{
public:
    explicit FiniteGuard (const juce::Array<juce::AudioProcessorParameter*>& parameters);
    ~FiniteGuard() override;

    FiniteGuard (const FiniteGuard&) = delete;
    FiniteGuard& operator= (const FiniteGuard&) = delete;

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    std::vector<juce::AudioProcessorParameter*> params;
    std::unique_ptr<std::atomic<float>[]> kept;   // the last finite normalised value of each
};

} // namespace varo::orvata

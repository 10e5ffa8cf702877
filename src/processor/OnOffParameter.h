#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace varo::orvata
{

/** An on/off host parameter that holds exactly 0 or 1. A value a host writes in between (0.41,
    say) is taken as it arrives as the nearer of the two, and that is the value the host reads
    back, so that a saved state, which keeps 0 or 1, restores the very value the host saw. It
    shows and reads the framework's on and off texts, like juce::AudioParameterBool, whose value
    would keep what the host wrote. */
class OnOffParameter : public juce::RangedAudioParameter
{
public:
    OnOffParameter (const juce::ParameterID& id, const juce::String& shownName, bool defaultOn);

    /** On when the value is 1. */
    bool get() const noexcept { return value.load (std::memory_order_relaxed) >= 0.5f; }

    float getValue() const override { return value.load (std::memory_order_relaxed); }
    /** 0.5 or more is on, anything less off; a value that is not a number leaves it as it is. */
    void setValue (float newValue) override;
    float getDefaultValue() const override { return defaultValue; }
    int getNumSteps() const override { return 2; }
    bool isDiscrete() const override { return true; }
    bool isBoolean() const override { return true; }
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;
    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

private:
    const juce::NormalisableRange<float> range { 0.0f, 1.0f, 1.0f };
    const float defaultValue;
    std::atomic<float> value;
};

} // namespace varo::orvata

#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

namespace varo::orvata
{

/** Tells the host the value an on/off or choice parameter holds when the host wrote one between
    its steps. Such a parameter takes the nearest step as the value arrives, but a host keeps the
    number it wrote until the instrument reports another (a VST3 host does), so it would read
    0.41 for a switch that holds 0, and another number once a saved state is restored.

    Watching runs on whatever thread writes a value (the audio thread too): it only raises a
    flag. `report` runs on the message thread and sends each flagged parameter's value. */
class SteppedValueReport : private juce::AudioProcessorParameter::Listener
{
public:
    /** Watches `watched`, which must outlive this (or be given to `stop` first). */
    explicit SteppedValueReport (std::vector<juce::RangedAudioParameter*> watched);
    ~SteppedValueReport() override;

    /** Message thread: tells the host of every watched value written off its steps since the
        last call. */
    void report();

private:
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    std::vector<juce::RangedAudioParameter*> params;
    std::unique_ptr<std::atomic<bool>[]> owed;

    JUCE_DECLARE_NON_COPYABLE (SteppedValueReport)
};

} // namespace varo::orvata

#pragma once

#include "pad/PadTemplates.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <vector>

namespace varo::pad
{

/** The morph pad's engine: it owns the PAD node of the parameter tree, follows the four axis
    parameters and, on its 16 ms timer, moves the pad's targets.

    Axis changes may arrive on the audio thread (MIDI links set parameters there), so the
    parameter listener only raises atomic flags; everything else runs on the message thread. */
class Engine : public juce::Timer,
               public juce::AudioProcessorValueTreeState::Listener,
               public juce::ValueTree::Listener
{
public:
    struct Setup
    {
        std::vector<juce::RangedAudioParameter*> targets; // what the pad may move, in slot order
        std::function<juce::String (int)> groupOf;       // group text of a target index
        std::vector<Template> factoryTemplates;
        juce::File userTemplatesFile;
        bool randomTargets = true;
        juce::String prefix = "pad";                      // axis ids are prefix + axisLetter
    };

    /** Binds the engine to the tree, finds the four axis parameters (prefix + letter), listens
        to them and reads their values. The owner then calls `ensureSetup`, registers the engine
        as a listener of the tree's state and starts the timer. */
    Engine (juce::AudioProcessorValueTreeState& tree, Setup setup);
    ~Engine() override;

    /** Binds the engine to the tree's PAD child, creating it (without undo) when missing. */
    void ensureSetup();

    juce::ValueTree padNode() const;

    juce::RangedAudioParameter* axisParameter (int axis) const noexcept { return axisParam[juce::jlimit (0, 3, axis)]; }
    const std::vector<juce::RangedAudioParameter*>& targets() const noexcept { return params; }
    juce::String groupOfTarget (int index) const { return groupOf ? groupOf (index) : juce::String(); }
    const std::vector<Template>& templates() const noexcept { return factoryTemplates; }
    const juce::File& userTemplatesFile() const noexcept { return userFile; }

    /** True once since the last call when the axis's host parameter changed. */
    bool takeMoved (int axis) noexcept { return moved[juce::jlimit (0, 3, axis)].exchange (false); }
    float axisValue (int axis) const noexcept { return lastValue[juce::jlimit (0, 3, axis)].load (std::memory_order_relaxed); }

    // The host clock, written by the audio callback every block and read by the timer. Each is
    // a lone atomic: the timer may see fields of different blocks, which the motion tolerates.
    std::atomic<double> hostTempo { 120.0 };
    std::atomic<double> hostPosition { 0.0 };
    std::atomic<bool> hostPlaying { false };

    void timerCallback() override;
    void valueTreeRedirected (juce::ValueTree&) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    juce::AudioProcessorValueTreeState& valueTreeState;
    std::vector<juce::RangedAudioParameter*> params;
    std::function<juce::String (int)> groupOf;
    std::vector<Template> factoryTemplates;
    juce::File userFile;
    bool randomTargets = true;
    juce::String prefix;

    juce::RangedAudioParameter* axisParam[4] = {};
    juce::String axisId[4];
    std::atomic<bool> moved[4] {};
    std::atomic<float> lastValue[4] {};
    std::atomic<bool> redirected { false };

    JUCE_DECLARE_NON_COPYABLE (Engine)
};

} // namespace varo::pad

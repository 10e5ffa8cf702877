// What hosts send when they stop instead of note-offs: all notes off (controller 123) and all
// sound off (controller 120), on the channels the instrument listens to.

#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varo::orvata;
using proctest::oneEvent;
using proctest::Rig;

namespace
{
const auto& bassOf (Rig& rig)
{
    return rig.processor->engine.quelimarBank().bass;
}

float peakOf (const juce::AudioBuffer<float>& b, int from, int to)
{
    float m = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = from; i < to; ++i)
            m = std::max (m, std::abs (b.getSample (c, i)));
    return m;
}
} // namespace

TEST (AllNotesOff, ReleasesTheHeldBassNoteSoTheNextNoteAttacks)
{
    struct Case
    {
        const char* what;
        int controller, channel, listen;
    };
    const Case cases[] = {
        { "all notes off on the bass channel", 123, 2, 0 },
        { "all sound off on the bass channel", 120, 2, 0 },
        { "all notes off on another channel", 123, 1, 0 },
        { "all notes off, listening to channel 2", 123, 2, 2 },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.processor->engine.setTestVoice (nullptr);
        rig.set (slot::bassOn, 1.0f);
        rig.set (slot::bassGlide, getParamSpec (slot::bassGlide).max);
        rig.p().channel = c.listen;
        auto on = oneEvent (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 100));
        rig.block (on);
        ASSERT_TRUE (bassOf (rig).holdsNote()) << c.what;

        auto stop = oneEvent (juce::MidiMessage::controllerEvent (c.channel, c.controller, 0), 100);
        rig.block (stop);
        EXPECT_FALSE (bassOf (rig).holdsNote()) << c.what;
        EXPECT_FALSE (bassOf (rig).gate) << c.what;

        // The next note, while the last one still fades, attacks at its own pitch: no glide
        // from the note that was held.
        auto next = oneEvent (juce::MidiMessage::noteOn (2, 52, (juce::uint8) 100));
        rig.block (next);
        EXPECT_FLOAT_EQ (bassOf (rig).frequency, bassOf (rig).targetFrequency) << c.what;
        EXPECT_EQ (rig.view().bassNote, 52) << c.what;
    }

    // A listen channel the controller is not on filters it out, as every message on it.
    Rig rig;
    rig.set (slot::bassOn, 1.0f);
    rig.p().channel = 2;
    auto on = oneEvent (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 100));
    rig.block (on);
    auto stop = oneEvent (juce::MidiMessage::allNotesOff (5));
    rig.block (stop);
    EXPECT_TRUE (bassOf (rig).holdsNote());
}

TEST (AllNotesOff, AllSoundOffSilencesWhatSoundsWithItsDeclick)
{
    Rig rig;
    rig.processor->engine.setTestVoice (nullptr);
    rig.set (slot::seqOn, 0.0f);
    rig.set (slot::press, 0.0f);
    rig.set (slot::heat, 0.0f);
    rig.set (slot::bassOn, 1.0f);
    for (int lane : { 0, 2, 6 })
        rig.set (laneSlot (lane, kDecay), getParamSpec (laneSlot (lane, kDecay)).max);
    juce::MidiBuffer notes;
    notes.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 127), 0); // kick
    notes.addEvent (juce::MidiMessage::noteOn (10, 39, (juce::uint8) 127), 0); // clap
    notes.addEvent (juce::MidiMessage::noteOn (10, 46, (juce::uint8) 127), 0); // open hat
    notes.addEvent (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 127), 0);  // bass
    rig.block (notes);
    rig.block();
    ASSERT_GT (peakOf (rig.buffer, 0, Rig::kBlock), 0.05f);

    // At sample 200: every drum voice stops, each falling over its 1.5 ms declick, and the bass
    // closes its gate; nothing steps to silence at once.
    auto off = oneEvent (juce::MidiMessage::allSoundOff (1), 200);
    rig.block (off);
    const auto& e = rig.processor->engine;
    for (int lane = 0; lane < 8; ++lane)
    {
        EXPECT_FALSE (e.yembaBank().voices[(size_t) lane].active) << lane;
        EXPECT_FALSE (e.zuntarBank().voices[(size_t) lane].active) << lane;
        EXPECT_FALSE (e.mavessaBank().voices[(size_t) lane].active) << lane;
        EXPECT_FALSE (e.quelimarBank().voices[(size_t) lane].active) << lane;
    }
    EXPECT_FALSE (e.quelimarBank().bass.gate);
    float largestStep = 0.0f;
    for (int i = 200; i < Rig::kBlock; ++i)
        largestStep = std::max (largestStep, std::abs (rig.buffer.getSample (0, i) - rig.buffer.getSample (0, i - 1)));
    EXPECT_LT (largestStep, 0.05f);
    for (int b = 0; b < 20; ++b) // 0.2 s: the bass's release and the bus's DC blocker settle
        rig.block();
    EXPECT_LT (peakOf (rig.buffer, 0, Rig::kBlock), 1.0e-3f);
    EXPECT_FALSE (e.quelimarBank().bass.active);
}

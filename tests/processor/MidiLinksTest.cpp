// MIDI links and MIDI learn as the audio callback applies them: notes, controllers and NRPNs sent
// through processBlock move the processor's own host parameters.

#include "processor/AllocationCounter.h"
#include "processor/MidiProcessorRig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace midiproc;
using varo::MidiMap;
using Source = varo::MidiMap::Source;

namespace
{
constexpr int kTune = 8;        // lane 1 tune: continuous
constexpr int kTone = 10;       // lane 1 tone: continuous
constexpr int kMute = 16;       // lane 1 mute: a switch
constexpr int kPadX = 371;      // the pad's X axis
constexpr int kPlayStop = MidiMap::kActionBase + 3;
constexpr float kTol = 1.0e-5f;
} // namespace

using MidiLinks = ProcessorMidiTest;

TEST_F (MidiLinks, NotesToggleTheirTargetAndFireActions)
{
    ASSERT_TRUE (map().params[(size_t) kMute]->isBoolean());
    link (Source::note, 10, 36, kMute);
    link (Source::note, 10, 38, kTune);
    link (Source::note, 10, 40, kPlayStop);

    send ({ noteOn (10, 36) });
    EXPECT_EQ (value (kMute), 1.0f);
    send ({ noteOn (10, 36, 0), { 0x89, 36, 64 } });   // note-offs do nothing
    EXPECT_EQ (value (kMute), 1.0f);
    send ({ noteOn (10, 36) });
    EXPECT_EQ (value (kMute), 0.0f);
    send ({ noteOn (9, 36) });                         // another channel is another control
    EXPECT_EQ (value (kMute), 0.0f);

    // A continuous target flips across the middle.
    setValue (kTune, 0.3f);
    send ({ noteOn (10, 38) });
    EXPECT_EQ (value (kTune), 1.0f);
    send ({ noteOn (10, 38) });
    EXPECT_EQ (value (kTune), 0.0f);

    send ({ noteOn (10, 40) });
    EXPECT_EQ (map().pendingAction.load(), 3);
}

TEST_F (MidiLinks, ControllerKindsRangesAndDirections)
{
    struct Step
    {
        int cc;
        float expected;
    };
    struct Case
    {
        const char* what;
        int target, kind;
        double min, max;
        bool invert;
        float start;
        std::vector<Step> steps;
    };
    const float r = 0.6f / 128.0f;   // one relative step over a 0.2..0.8 range
    const std::vector<Case> cases = {
        { "absolute", kTune, 0, 0, 1, false, 0.0f, { { 64, 64.0f / 127.0f }, { 127, 1.0f }, { 0, 0.0f } } },
        { "absolute in range", kTune, 0, 0.2, 0.6, false, 0.0f, { { 127, 0.6f }, { 0, 0.2f } } },
        { "absolute inverted", kTune, 0, 0.2, 0.6, true, 0.0f, { { 127, 0.2f }, { 0, 0.6f } } },
        { "absolute on a switch", kMute, 0, 0, 1, false, 0.0f, { { 10, 0 }, { 70, 1 }, { 80, 1 }, { 20, 1 }, { 100, 0 } } },
        { "two's complement", kTune, 1, 0, 1, false, 0.5f, { { 1, 0.5f + 1 / 128.0f }, { 127, 0.5f }, { 0, 0.5f }, { 3, 0.5f + 3 / 128.0f } } },
        { "two's complement at the top", kTune, 1, 0, 1, false, 1.0f, { { 1, 1.0f }, { 5, 1.0f } } },
        { "offset", kTune, 2, 0, 1, false, 0.5f, { { 66, 0.5f + 2 / 128.0f }, { 62, 0.5f }, { 64, 0.5f } } },
        { "sign bit", kTune, 3, 0, 1, false, 0.5f, { { 65, 0.5f - 1 / 128.0f }, { 3, 0.5f + 2 / 128.0f } } },
        { "relative, min above max", kTune, 1, 0.8, 0.2, false, 0.5f, { { 1, 0.5f + r }, { 127, 0.5f } } },
        { "relative, min above max, inverted", kTune, 1, 0.8, 0.2, true, 0.5f, { { 1, 0.5f - r } } },
        { "relative clamps into its range", kTune, 1, 0.8, 0.2, false, 0.9f, { { 1, 0.8f }, { 127, 0.8f - r } } },
        { "relative on a switch", kMute, 2, 0, 1, false, 0.0f, { { 64, 0 }, { 65, 1 }, { 60, 0 } } },
        { "pad axis", kPadX, 0, 0, 1, false, 0.0f, { { 127, 1.0f }, { 0, 0.0f } } },
    };

    int number = 20;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ++number;
        link (Source::cc, 1, number, c.target, c.kind, c.min, c.max, c.invert);
        setValue (c.target, c.start);
        for (const auto& s : c.steps)
        {
            send ({ cc (1, number, s.cc) });
            EXPECT_NEAR (value (c.target), s.expected, kTol) << "after " << s.cc;
        }
        map().forget (c.target);
    }
}

TEST_F (MidiLinks, FourteenBitControllerTakesItsLsb)
{
    link (Source::cc, 1, 7, kTune, MidiMap::fourteenBit);
    send ({ cc (1, 7, 64) });
    EXPECT_NEAR (value (kTune), 8192.0f / 16383.0f, kTol);
    send ({ cc (1, 39, 127) });
    EXPECT_NEAR (value (kTune), 8319.0f / 16383.0f, kTol);

    // Controller 39 of another channel is no LSB of this link.
    send ({ cc (2, 39, 0) });
    EXPECT_NEAR (value (kTune), 8319.0f / 16383.0f, kTol);
}

TEST_F (MidiLinks, PickupWaitsUntilTheControlMeetsTheParameter)
{
    link (Source::cc, 1, 30, kTune, 0, 0.0, 1.0, false, true);
    setValue (kTune, 0.5f);

    send ({ cc (1, 30, 0) });          // far below: not applied
    EXPECT_NEAR (value (kTune), 0.5f, kTol);
    send ({ cc (1, 30, 127) });        // the move 0 -> 1 passes 0.5: caught
    EXPECT_NEAR (value (kTune), 1.0f, kTol);
    send ({ cc (1, 30, 10) });         // caught: applied directly
    EXPECT_NEAR (value (kTune), 10.0f / 127.0f, kTol);

    // A whole new state starts the pickup afresh.
    varo::orvata::State values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = p().slotValues[i]->load();
    values[(size_t) kTune] = p().slotParams[(size_t) kTune]->convertFrom0to1 (0.5f);
    p().setValues (values, "TEST");
    send ({ cc (1, 30, 127) });
    EXPECT_NEAR (value (kTune), 0.5f, 1.0e-4f);
    send ({ cc (1, 30, 64) });         // 64/127 is within reach of 0.5
    EXPECT_NEAR (value (kTune), 64.0f / 127.0f, kTol);
}

TEST_F (MidiLinks, NrpnLinksTakeFourteenBitValues)
{
    link (Source::nrpn, 2, 300, kTune);
    link (Source::nrpn, 2, 301, kTone, 0, 0.25, 0.75, true);
    link (Source::nrpn, 2, 5, kPlayStop);
    link (Source::cc, 2, 6, kMute);   // data entry outside any NRPN link is an ordinary controller

    send ({ cc (2, 99, 300 >> 7), cc (2, 98, 300 & 127), cc (2, 6, 64) });
    EXPECT_NEAR (value (kTune), 8192.0f / 16383.0f, kTol);
    send ({ cc (2, 38, 127) });
    EXPECT_NEAR (value (kTune), 8319.0f / 16383.0f, kTol);
    EXPECT_EQ (value (kMute), 0.0f);

    send ({ cc (2, 98, 301 & 127), cc (2, 6, 127), cc (2, 38, 127) });
    EXPECT_NEAR (value (kTone), 0.25f, 1.0e-3f);

    // An action fires on a rise through the middle only.
    send ({ cc (2, 99, 0), cc (2, 98, 5) });
    const int fires[][2] = { { 64, 3 }, { 100, -1 }, { 0, -1 }, { 64, 3 } };
    for (const auto& f : fires)
    {
        map().pendingAction.exchange (-1);
        send ({ cc (2, 6, f[0]) });
        EXPECT_EQ (map().pendingAction.load(), f[1]) << "MSB " << f[0];
    }

    // A data entry that finds no entry moves the controller's own link.
    send ({ cc (2, 98, 77), cc (2, 6, 0), cc (2, 6, 100) });
    EXPECT_EQ (value (kMute), 1.0f);
}

TEST_F (MidiLinks, LearnBindsTheFirstFittingControlOfABlock)
{
    // A controller: the event that is learned is not applied; the next one is.
    setValue (kTune, 0.25f);
    map().startLearn (kTune);
    send ({ cc (1, 74, 100), cc (1, 75, 10) });
    EXPECT_EQ (map().learnTarget.load(), -1);
    EXPECT_EQ (map().learned.load(), 74 + 1);
    EXPECT_NEAR (value (kTune), 0.25f, kTol);
    send ({ cc (1, 74, 127) });
    EXPECT_NEAR (value (kTune), 1.0f, kTol);
    send ({ cc (1, 75, 0) });          // only the first control was taken
    EXPECT_NEAR (value (kTune), 1.0f, kTol);

    // A key while learning a knob is no link; it counts and still plays its own link.
    link (Source::note, 1, 60, kMute);
    map().startLearn (kTone);
    const int keys = map().keysWhileLearning.load();
    send ({ noteOn (1, 60) });
    EXPECT_EQ (map().learnTarget.load(), kTone);
    EXPECT_EQ (map().keysWhileLearning.load(), keys + 1);
    EXPECT_EQ (value (kMute), 1.0f);

    // A note learned on a switch moves the link from its old note.
    map().learned.exchange (0);
    map().startLearn (kMute);
    send ({ noteOn (3, 61) });
    EXPECT_EQ (map().learned.load(), (2 * 128 + 61 + 1) | MidiMap::kNoteFlag);
    send ({ noteOn (1, 60) });
    EXPECT_EQ (value (kMute), 1.0f);
    send ({ noteOn (3, 61) });
    EXPECT_EQ (value (kMute), 0.0f);

    // An NRPN controller teaches its select controller 99.
    map().startLearn (kTone);
    send ({ cc (4, 99, 2), cc (4, 98, 44), cc (4, 6, 64), cc (4, 38, 0) });
    EXPECT_EQ (map().learned.load(), 3 * 128 + 99 + 1);
}

TEST_F (MidiLinks, LearnHearsOnlyTheListenChannelAndProgramChangesAreLeftForTheTick)
{
    p().channel = 3;
    map().startLearn (kTune);
    send ({ cc (1, 74, 100), program (1, 9) });
    EXPECT_EQ (map().learnTarget.load(), kTune);
    EXPECT_EQ (map().programChange.load(), -1);

    send ({ program (3, 4), program (3, 7), cc (3, 74, 100) });
    EXPECT_EQ (map().learnTarget.load(), -1);
    EXPECT_EQ (map().learned.load(), 2 * 128 + 74 + 1);
    EXPECT_EQ (map().programChange.load(), 7);
}

TEST_F (MidiLinks, ProcessBlockAllocatesNothingWithLinksAndLearning)
{
    if (! alloctest::countingAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    link (Source::cc, 1, 21, kTune);
    link (Source::cc, 1, 22, kTone, MidiMap::relativeOffset, 0.1, 0.9);
    link (Source::cc, 1, 7, 24, MidiMap::fourteenBit, 0, 1, true, true);
    link (Source::cc, 1, 23, kPadX);
    link (Source::note, 1, 60, kMute);
    link (Source::note, 1, 61, kPlayStop);
    link (Source::nrpn, 1, 300, 25, 0, 0.2, 0.8, false, true);

    proctest::FakePlayHead head;
    p().setPlayHead (&head);
    juce::AudioBuffer<float> buffer (2, proctest::Rig::kBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    long allocations = 0;

    for (int b = 0; b < 200; ++b)
    {
        // A learn waits throughout: keys are refused by the knob being learned, and every tenth
        // block a switch is learned from a controller on the audio thread.
        map().startLearn (b % 10 == 0 ? kMute : kTune + 13 * (b % 8));
        midi.clear();
        const auto add = [&midi] (const Bytes& m, int at) {
            const juce::uint8 bytes[3] = { (juce::uint8) m[0], (juce::uint8) m[1], (juce::uint8) m[2] };
            midi.addEvent (bytes, 3, at);
        };
        add (noteOn (1, 60 + b % 2), 1);
        add (cc (1, 21, b % 128), 2);
        add (cc (1, 22, 60 + b % 8), 3);
        add (cc (1, 7, b % 128), 4);
        add (cc (1, 39, (b * 7) % 128), 5);
        add (cc (1, 23, 127 - b % 128), 6);
        add (cc (1, 99, 2), 7);
        add (cc (1, 98, 44), 8);
        add (cc (1, 6, b % 128), 9);
        add (cc (1, 38, b % 128), 10);
        add (cc (1, 90 + b % 10, 64), 11);
        add (noteOn (1, 36, 90), 12);
        buffer.clear();
        {
            alloctest::CountAllocations scope;
            p().processBlock (buffer, midi);
            allocations += scope.count();
        }
    }
    p().setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0);
    EXPECT_GT (map().learned.load(), 0);
    EXPECT_GT (map().keysWhileLearning.load(), 0);
}

// MIDI control under contention: one thread runs audio blocks full of controllers, NRPNs, notes
// and drum hits while this (the message) thread learns, ticks, records and edits the map, as the
// processor's timer and the editor's menus do. Bounded in iterations, never in time.

#include "processor/AllocationCounter.h"
#include "processor/MidiProcessorRig.h"

#include "model/OrvataParams.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace midiproc;
using namespace varo::orvata;
using varo::MidiMap;
using Source = varo::MidiMap::Source;

namespace
{
constexpr int kRounds = 300;
constexpr int kMaxBlocks = 400000;
constexpr int kBlockSamples = 64;
constexpr int kLinked = 8;          // controllers 20.. on channel 1, one per checked target
constexpr int kLearnFirstCc = 100;  // the controllers that learning sees first in a block

// Continuous targets with links, each with a range of its own: a link read half from one entry
// and half from another would carry a parameter outside its range.
int checkedTarget (int i) { return laneSlot (i, kTone); }
float lowOf (int i) { return 0.05f + 0.1f * (float) i; }
float highOf (int i) { return lowOf (i) + 0.08f; }

// Learned targets: the lanes' decays and drives, never linked otherwise.
int learnTarget (int round) { return laneSlot (round % 8, round % 2 == 0 ? kDecay : kDrive); }
} // namespace

using MidiThreaded = ProcessorMidiTest;

TEST_F (MidiThreaded, BlocksAndTicksShareTheMapWithoutLosingOrTearingLinks)
{
    const auto storeChecked = [this] (int i, int shift) {
        const int number = 20 + (i + shift) % kLinked;
        ASSERT_TRUE (map().storeLink (map().user, Source::cc, 1, number, checkedTarget (i),
                                      MidiMap::packMode (i % 2 == 0 ? MidiMap::absolute : MidiMap::relativeOffset,
                                                         lowOf (i), highOf (i), i % 3 == 0, i % 4 == 1)));
        ASSERT_TRUE (map().storeLink (map().user, Source::nrpn, 2, 200 + (i + shift) % kLinked, checkedTarget (i),
                                      MidiMap::packMode (0, lowOf (i), highOf (i), false, false)));
    };
    for (int i = 0; i < kLinked; ++i)
    {
        storeChecked (i, 0);
        setValue (checkedTarget (i), lowOf (i));
    }
    map().nrpnLinks.exchange (map().countNrpnLinks());
    link (Source::note, 1, 60, laneSlot (0, kMute));
    for (int lane = 0; lane < 8; ++lane)
        for (int k = 0; k < 2; ++k)
            rig->set (stepsSlot (lane, 0) + k, 0.0f);
    rig->set (slot::seqOn, 1.0f);
    rig->set (slot::play, 0.0f);

    proctest::FakePlayHead head;
    p().setPlayHead (&head);
    p().toggleRecording();

    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    long audioAllocations = 0;

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, kBlockSamples);
        juce::MidiBuffer midi;
        midi.ensureSize (8192);
        const auto add = [&midi] (const Bytes& m, int at) {
            const juce::uint8 bytes[3] = { (juce::uint8) m[0], (juce::uint8) m[1], (juce::uint8) m[2] };
            midi.addEvent (bytes, (m[0] & 0xF0) == 0xC0 ? 2 : 3, at);
        };
        for (int b = 0; b < kMaxBlocks && ! done.load(); ++b)
        {
            midi.clear();
            add (cc (1 + b % 4, kLearnFirstCc + b % 20, b % 128), 0);
            for (int n = 0; n < kLinked; ++n)
                add (cc (1, 20 + n, (b * 7 + n * 13) % 128), 1 + n);
            add (cc (2, 99, 1), 10);
            add (cc (2, 98, 200 - 128 + b % kLinked), 11);
            add (cc (2, 6, b % 128), 12);
            add (cc (2, 38, (b * 3) % 128), 13);
            add (noteOn (1, 60), 14);
            add (noteOn (10, 36 + b % 4, 60 + b % 60), 15);
            head.ppq = (double) b * kBlockSamples / 48000.0 * 2.0;
            buffer.clear();
            {
                alloctest::CountAllocations scope;
                p().processBlock (buffer, midi);
                audioAllocations += scope.count();
            }
            blocks.store (b + 1);
        }
    });

    juce::StringArray reported;
    int learnsStarted = 0;
    for (int round = 0; round < kRounds; ++round)
    {
        // One learn at a time: a new one starts only once the last was collected or given up.
        if (map().learnTarget.load() < 0 && map().learned.load() == 0)
        {
            map().startLearn (learnTarget (round));
            ++learnsStarted;
        }

        // The map's edits race the audio thread's reads and learns.
        storeChecked (round % kLinked, round);
        if (round % 5 == 0)
            map().forget (learnTarget (round + 3));
        if (round % 23 == 0)
            map().unloadControllerMap();
        if (round % 17 == 0)
            p().toggleRecording();
        if (round % 29 == 0)
            map().generation.fetch_add (1);

        lines.clear();
        tick();
        for (const auto& line : lines)
            if (line.contains ("  <  "))
                reported.add (line);

        for (int i = 0; i < kLinked; ++i)
        {
            const float v = value (checkedTarget (i));
            ASSERT_GE (v, lowOf (i) - 1.0e-3f) << "round " << round << " target " << i;
            ASSERT_LE (v, highOf (i) + 1.0e-3f) << "round " << round << " target " << i;
        }
    }
    done.store (true);
    audio.join();
    p().setPlayHead (nullptr);

    EXPECT_GT (blocks.load(), kRounds);
    if (alloctest::countingAvailable())
        EXPECT_EQ (audioAllocations, 0);

    // Every learned link was collected with its target in place, none lost to a forget.
    lines.clear();
    tick();
    for (const auto& line : lines)
        if (line.contains ("  <  "))
            reported.add (line);
    EXPECT_GT (reported.size(), 0);
    EXPECT_LE (reported.size(), learnsStarted);
    for (const auto& line : reported)
    {
        const auto name = line.fromFirstOccurrenceOf ("MIDI  |  ", false, false).upToFirstOccurrenceOf ("  <  ", false, false);
        const auto control = line.fromFirstOccurrenceOf ("  <  ", false, false);
        EXPECT_TRUE (control.startsWith ("CC ")) << line;
        // A learn that starts while a block is being applied binds the next controller of that
        // block, which may be one of the checked controllers; the message thread then rewrites
        // that controller's link to its checked target, and the report names what the control
        // moves now. Any other target in a report would be a torn or misplaced link.
        const int number = control.fromFirstOccurrenceOf ("CC ", false, false).getIntValue();
        const bool rewrittenByTheTest = control.endsWith ("ch 1") && number >= 20 && number < 20 + kLinked
                                        && name.contains (" TONE");
        EXPECT_TRUE (name.contains (" DECAY") || name.contains (" DRIVE") || rewrittenByTheTest) << line;
    }

    // Everything a block or a tick wrote is a whole, bounded value.
    for (int i = 0; i < kNumParams; ++i)
    {
        const float v = p().slotParams[(size_t) i]->getValue();
        ASSERT_TRUE (std::isfinite (v) && v >= 0.0f && v <= 1.0f) << i;
    }
    for (int lane = 0; lane < 8; ++lane)
    {
        const int s = stepsSlot (lane, 0);
        const int steps = maskOf (p().slotValues[(size_t) s]->load());
        const int accents = maskOf (p().slotValues[(size_t) s + 1]->load());
        EXPECT_EQ (accents & ~steps, 0) << "a recorded accent always comes with its step";
        EXPECT_EQ (steps & ~0xffff, 0);
    }
}

/*
 * Checks to the sample when the sequencer starts each step, and which pattern plays. A test fills
 * the Harness state, sets the transport, renders blocks, then compares the starts gathered by the
 * probe with numbers worked out by hand; the last test reads the audio buffer instead. Unless a
 * test sets its own rate or tempo, those numbers rest on 24000 samples to a quarter note and 6000
 * to a step. The clock counts on across runs, so later starts are measured from h.clock as read
 * before rendering.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace enginetest;

namespace
{
/** The sample at which a step at position t (quarter notes, t >= 0) sounds when the transport
    starts at 0: the first sample at or after t, whatever the block size. */
long long expectedSample (double t, double q)
{
    // The small subtraction absorbs rounding in t / q: a quotient that should be 6000 but lands a
    // hair above would otherwise become 6001. A true fraction still goes up, as 5512.5 does to
    // 5513.
    return (long long) std::ceil (t / q - 0.000001);
}

struct ClockCase
{
    double fs;
    int blockSize;
    double bpm;
    bool hostSync;
};
} // namespace

class StepClock : public ::testing::TestWithParam<ClockCase>
{
};

TEST_P (StepClock, EveryStepStartsAtItsOwnSampleForAnyBlockSize)
{
    const auto c = GetParam();
    Harness h (c.fs);
    h.transport.bpm = c.bpm;
    h.transport.hostSync = c.hostSync;
    setSteps (h.state, 0, 0, 0xFFFF);
    h.state[slot::rate] = 2.0f; // 1/16

    const double seconds = 1.5;
    h.run ((long long) (seconds * c.fs), c.blockSize);

    const double q = c.bpm / 60.0 / c.fs;
    std::vector<long long> expected;
    // The limit is strict because a step exactly at the end of the run belongs to the next block.
    // At 48000 Hz and 120 bpm the run covers 3 quarter notes, so steps 0 to 11 are expected.
    for (long long s = 0; (double) s * 0.25 < (double) h.clock * q; ++s)
        expected.push_back (expectedSample ((double) s * 0.25, q));
    EXPECT_EQ (h.probe.startsOf (0), expected);
}

// Steps that are not a whole number of samples show whether rounding builds up: at 44100 Hz and
// 120 bpm a step lasts 5512.5 samples, so step 1 starts at 5513 but step 2 at 11025.
INSTANTIATE_TEST_SUITE_P (Engine, StepClock,
                          ::testing::Values (ClockCase { 48000.0, 512, 120.0, true },
                                             ClockCase { 48000.0, 1, 120.0, true },
                                             ClockCase { 48000.0, 7, 137.3, true },
                                             ClockCase { 44100.0, 333, 120.0, true },
                                             ClockCase { 96000.0, 4096, 91.0, true },
                                             ClockCase { 22050.0, 64, 999.0, true },
                                             ClockCase { 48000.0, 512, 120.0, false },
                                             ClockCase { 44100.0, 1, 137.3, false },
                                             ClockCase { 96000.0, 2000, 61.0, false }));

TEST (EngineSequencer, SecondStepLandsInsideTheTwelfthBlock)
{
    Harness h;
    setSteps (h.state, 0, 0, 0b11);
    h.run (12 * 512, 512);
    const auto starts = h.probe.startsOf (0);
    ASSERT_EQ (starts.size(), 2u);
    EXPECT_EQ (starts[0], 0);
    EXPECT_EQ (starts[1], 11 * 512 + 368); // position 0.25 = sample 6000
}

// Full swing delays an odd step by half a step, 3000 samples. Odd and even go by the absolute
// step, not the place in the pattern, so pattern step 0 is late on absolute step 3 (18000 + 3000 =
// 21000) but not on step 6 (36000).
TEST (EngineSequencer, SwingDelaysOddAbsoluteStepsAndShiftsThroughShortPatterns)
{
    Harness h;
    h.state[slot::swing] = 1.0f;
    h.state[slot::length] = 3.0f;
    setSteps (h.state, 0, 0, 0b001); // pattern step 0: absolute steps 0, 3, 6, 9
    setSteps (h.state, 1, 0, 0b010); // pattern step 1: absolute steps 1, 4, 7
    // Absolute step 10 would also play lane 1, but it starts at sample 60000, just past the end of
    // this run.
    h.run (60000, 512);
    EXPECT_EQ (h.probe.startsOf (0), (std::vector<long long> { 0, 21000, 36000, 57000 }));
    EXPECT_EQ (h.probe.startsOf (1), (std::vector<long long> { 9000, 24000, 45000 }));
}

TEST (EngineSequencer, FullSwingAtAStartWithALongBlockPlaysTheStepBefore)
{
    // The new window reaches back half a step; with full swing step -1 lies exactly there.
    Harness h;
    h.transport.hostSync = false;
    h.state[slot::swing] = 1.0f;
    h.state[slot::length] = 3.0f;
    // Step -1 has to wrap to pattern step 2, whereas the C++ remainder -1 % 3 is -1. Its swung
    // position is -6000 + 3000 = -3000 samples, so it sounds at sample 0.
    setSteps (h.state, 0, 0, 0b100); // pattern step 2: absolute steps -1, 2, 5
    h.run (4096 * 9, 4096);
    EXPECT_EQ (h.probe.startsOf (0), (std::vector<long long> { 0, 12000, 33000 }));
}

TEST (EngineSequencer, RateAndLengthTakeTheIntegerPart)
{
    struct Case
    {
        float rate, length;
        long long stepSamples;
        int steps;
    };
    // Fractions are cut, not rounded, and values out of range go to the nearest end: rate 2.9 acts
    // as 2 and -4 as 0, length 20 as 16 and 0 as 1.
    for (const auto& c : { Case { 2.9f, 1.0f, 6000, 1 }, Case { 0.0f, 0.0f, 12000, 1 }, Case { 1.0f, 1.9f, 4000, 1 },
                           Case { 3.0f, 20.0f, 3000, 16 }, Case { -4.0f, 1.0f, 12000, 1 } })
    {
        Harness h;
        h.state[slot::rate] = c.rate;
        h.state[slot::length] = c.length;
        setSteps (h.state, 0, 0, 1);
        // Forty steps leave room for three hits even with 16-step patterns, on steps 0, 16 and 32.
        h.run (c.stepSamples * 40, 512);
        const auto starts = h.probe.startsOf (0);
        ASSERT_GE (starts.size(), 3u) << c.rate << " " << c.length;
        // Only pattern step 0 sounds, so hits come one pattern length apart.
        EXPECT_EQ (starts[1] - starts[0], c.stepSamples * c.steps) << c.rate << " " << c.length;
    }
}

TEST (EngineSequencer, PlayModesChooseThePatternOfEachCycle)
{
    struct Case
    {
        float play;
        const char* patterns; // the pattern of cycles 0..7
    };
    for (const auto& c : { Case { 0, "AAAAAAAA" }, Case { 1, "BBBBBBBB" }, Case { 2, "ABABABAB" }, Case { 2.9f, "ABABABAB" },
                           Case { 3, "AAABAAAB" }, Case { 4, "CCCCCCCC" }, Case { 5, "DDDDDDDD" }, Case { 7, "EEEEEEEE" },
                           Case { 10, "HHHHHHHH" }, Case { 11, "ABCDABCD" }, Case { 12, "ABCDABCD" }, Case { -1, "AAAAAAAA" } })
    {
        Harness h;
        // With one-step patterns each step is a whole cycle, so eight steps show eight choices.
        h.state[slot::length] = 1.0f;
        for (int p = 0; p < 8; ++p)
            setSteps (h.state, p, p, 1); // lane p plays only in pattern p
        h.state[slot::play] = c.play;
        h.run (8 * 6000, 512);
        std::string got;
        // Lane and pattern share a number, so the lanes in order of start spell the patterns: lane
        // 2 gives C.
        for (const auto& s : h.probe.starts)
            got += (char) ('A' + s.lane);
        EXPECT_EQ (got, c.patterns) << "play " << c.play;
    }
}

TEST (EngineSequencer, SongSlotsRepeatLoopAndEnd)
{
    for (const bool loop : { false, true })
    {
        Harness h;
        h.state[slot::length] = 1.0f;
        h.state[slot::play] = (float) kPlaySong;
        h.state[slot::songLength] = 2.0f;
        h.state[slot::songLoop] = loop ? 1.0f : 0.0f;
        h.state[(size_t) songSlot (0)] = 0.0f; // A twice
        h.state[(size_t) songSlot (0) + 1] = 2.0f;
        h.state[(size_t) songSlot (1)] = 1.0f; // B once
        h.state[(size_t) songSlot (1) + 1] = 1.0f;
        setSteps (h.state, 0, 0, 1);
        setSteps (h.state, 1, 1, 1);

        // A, A and B fill these 18000 samples. The view still shows B, slot 1 in its first repeat,
        // because the next cycle starts at sample 18000, in the next block.
        h.run (3 * 6000, 500);
        View v = h.view();
        EXPECT_EQ (v.songSlot, 1);
        EXPECT_EQ (v.songRepeat, 0);
        h.run (4 * 6000, 500);

        std::string got;
        for (const auto& s : h.probe.starts)
            got += (char) ('A' + s.lane);
        EXPECT_EQ (got, loop ? "AABAABA" : "AAB") << loop;
        v = h.view();
        EXPECT_TRUE (v.songMode);
        EXPECT_EQ (v.songEnded, ! loop);
        EXPECT_EQ (v.step, loop ? 0 : -1);
    }
}

TEST (EngineSequencer, SongLengthAndRepeatsAreClamped)
{
    Harness h;
    h.state[slot::length] = 1.0f;
    h.state[slot::play] = (float) kPlaySong;
    h.state[slot::songLength] = 40.0f; // 32 slots
    h.state[slot::songLoop] = 0.0f;
    for (int j = 0; j < 32; ++j)
    {
        h.state[(size_t) songSlot (j)] = (float) (j % 8);
        h.state[(size_t) songSlot (j) + 1] = 0.0f; // one repeat each
    }
    for (int p = 0; p < 8; ++p)
        setSteps (h.state, p, p, 1);
    // Two cycles more than the 32 slots, so that the count below shows the song ending by itself
    // and not the run cutting it off.
    h.run (34 * 6000, 512);
    ASSERT_EQ (h.probe.starts.size(), 32u);
    EXPECT_EQ (h.probe.starts[31].lane, 7);
    EXPECT_EQ (h.probe.starts[17].lane, 1); // slot 18 lives at 272
}

TEST (EngineSequencer, HostJumpsReplayFromTheNewPosition)
{
    Harness h;
    setSteps (h.state, 0, 0, 0xFFFF);
    h.run (48000, 512); // 2 quarter notes: steps 0..7
    ASSERT_EQ (h.probe.starts.size(), 8u);

    // Back by more than the 0.001 quarter note that counts as continuous: a new window.
    h.followHost = false;
    // The next block was due at 2.0. Position 0.5 is step 2 (0.5 / 0.25), which has played once
    // already and must play again.
    h.transport.ppqPosition = 0.5;
    const long long jumpAt = h.clock;
    h.block (512);
    ASSERT_EQ (h.probe.starts.size(), 9u);
    EXPECT_EQ (h.probe.starts.back().at, jumpAt); // step 2 at once
}

TEST (EngineSequencer, AStepInAGapOfTheHostsPositionPlaysAtTheNextBlocksFirstSample)
{
    // Just ahead (taken as continuous) or ahead by more (a jump, which reaches back): either way
    // the step between the two blocks' positions plays once, at the second block's first sample.
    for (const double ahead : { 0.0009, 0.0011 })
    {
        Harness h;
        setSteps (h.state, 0, 0, 0xFFFF);
        h.followHost = false;
        const double q = h.quarterPerSample();
        // One block whose window ends 0.0005 quarter note before step 4 at 1.0.
        const int n = 100;
        // 100 samples are about 0.00417 quarter note, so this block runs from 0.99533 to 0.9995
        // and leaves step 4 unplayed.
        h.transport.ppqPosition = 1.0 - 0.0005 - n * q;
        h.block (n);
        const auto before = h.probe.starts.size();
        // The second block starts at 1.0004 or 1.0006, past step 4 both times but on either side
        // of the 0.001 limit.
        h.transport.ppqPosition = 1.0 - 0.0005 + ahead;
        h.block (n);
        ASSERT_EQ (h.probe.starts.size() - before, 1u) << ahead;
        EXPECT_EQ (h.probe.starts.back().at, n) << ahead;
    }
}

TEST (EngineSequencer, UnusableHostPositionsPlayNothingAndOpenANewWindow)
{
    // Finite values can be unusable too: -9.0e18 fits a signed 64-bit integer, but divided by 0.25
    // to get a step it gives -3.6e19, which does not.
    for (const double bad : { std::nan (""), HUGE_VAL, -HUGE_VAL, 1.0e300, -9.0e18 })
    {
        Harness h;
        setSteps (h.state, 0, 0, 0xFFFF);
        h.run (3000, 512);
        const auto before = h.probe.starts.size();
        h.followHost = false;
        h.transport.ppqPosition = bad;
        h.block (512);
        h.block (512);
        EXPECT_EQ (h.probe.starts.size(), before) << bad;
        EXPECT_EQ (h.engine->sequencer().lastTriggeredStep, Sequencer::kNone);

        h.transport.ppqPosition = 1.0; // step 4
        const long long at = h.clock;
        h.block (512);
        ASSERT_EQ (h.probe.starts.size(), before + 1) << bad;
        EXPECT_EQ (h.probe.starts.back().at, at);
    }
}

TEST (EngineSequencer, StoppingAndSeqOffClearThePositionAndRestartOpensANewWindow)
{
    Harness h;
    setSteps (h.state, 0, 0, 0xFFFF);
    h.run (7000, 512);
    EXPECT_EQ (h.view().step, 1);

    h.state[slot::seqOn] = 0.0f;
    // The host position moves on while the sequencer is off, to 7000 + 11200 = 18200, so steps 2
    // and 3 pass in silence.
    h.run (11200, 512);
    EXPECT_EQ (h.view().step, -1);
    EXPECT_FALSE (h.view().running);
    const auto quiet = h.probe.starts.size();
    EXPECT_EQ (quiet, 2u);

    // Back on 200 samples after step 3 (sample 18000): the window reaches back and plays it.
    h.state[slot::seqOn] = 1.0f;
    const long long at = h.clock;
    h.block (512);
    ASSERT_EQ (h.probe.starts.size(), quiet + 1);
    EXPECT_EQ (h.probe.starts.back().at, at);
}

TEST (EngineSequencer, StandalonePlayRestartsAtStepZero)
{
    Harness h;
    h.transport.hostSync = false;
    h.transport.ppqPosition = 77.3; // ignored without host sync
    setSteps (h.state, 0, 0, 0x0001);
    setSteps (h.state, 1, 0, 0x0020); // step 5
    h.run (40000, 512);
    h.transport.playing = false;
    h.run (5000, 512);
    EXPECT_EQ (h.view().step, -1);
    h.probe.starts.clear();
    h.transport.playing = true;
    const long long at = h.clock;
    // Lane 1 follows lane 0 by five steps, 30000 samples, only if the position went back to zero
    // instead of resuming from where it stopped.
    h.run (6000 * 6, 512);
    ASSERT_EQ (h.probe.starts.size(), 2u);
    EXPECT_EQ (h.probe.starts[0].lane, 0);
    EXPECT_EQ (h.probe.starts[0].at, at);
    EXPECT_EQ (h.probe.starts[1].at, at + 5 * 6000);
}

TEST (EngineSequencer, NegativePositionsPlayEachStepOnce)
{
    // A count-in before position 0: cycles before 0 play in mirror image, each step once.
    Harness h;
    setSteps (h.state, 0, 0, 0xFFFF);
    h.followHost = false;
    const double q = h.quarterPerSample();
    double p = -1.0;
    // 240 samples are 0.01 quarter note, so the steps fall on block borders, 25 blocks apart,
    // where rounding in the summed p could drop or double one. 199 blocks end at 0.99, short of
    // step 4 at 1.0.
    for (int i = 0; i < 199; ++i)
    {
        h.transport.ppqPosition = p;
        h.block (240);
        p += 240 * q;
    }
    // From -1.0 to 0.99: steps -4..3, each exactly once.
    EXPECT_EQ (h.probe.starts.size(), 8u);
}

TEST (EngineSequencer, RenderedStepsStartAtTheirSampleInEveryHouse)
{
    // Through the real banks and the bus: nothing before the step's sample, sound right at it.
    for (int house = 0; house < 4; ++house)
        for (const int blockSize : { 1, 37, 512 })
        {
            Harness h (48000.0, false);
            h.state[(size_t) soundSlot (0)] = (float) (house * 8);
            setSteps (h.state, 0, 0, 1 << 4, 1 << 4); // step 4: sample 24000
            float before = 0.0f, after = 0.0f;
            // Step 4 meets each block size at another offset: 0 in blocks of 1, 24 in blocks of 37
            // (648 * 37 = 23976) and 448 in blocks of 512.
            while (h.clock < 24000 + 480)
            {
                const long long at = h.clock;
                h.block (blockSize);
                for (int i = 0; i < h.buffer.getNumSamples(); ++i)
                {
                    // A block can straddle the step, so samples are sorted by absolute time, not
                    // by block.
                    float& peak = at + i < 24000 ? before : after;
                    peak = std::max (peak, std::abs (h.buffer.getSample (0, i)));
                }
            }
            EXPECT_EQ (before, 0.0f) << house << " " << blockSize;
            EXPECT_GT (after, 1.0e-3f) << house << " " << blockSize;
        }
}

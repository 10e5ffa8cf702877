/*
 * Follows a lane's sound from its voice through gate, level and pan to either its own output or
 * the main bus. The probe sounds a fixed value on each struck lane, so a sample divided by that
 * value is the gain applied on the way. A lane with a target in Outputs can be read without the
 * bus's processing, while the other lanes are mixed into the harness's buffer. Slots and targets
 * are set before the block that uses them. Ring times are chosen to outlast the blocks under test,
 * except where the decay itself is tested.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace enginetest;

namespace
{
/** A hit at velocity 0: the banks' drums start but stay silent, so the lane carries only
    the probe's value. */
Hit drumHit (int lane, int offset)
{
    Hit h;
    h.lane = lane;
    h.sampleOffset = offset;
    h.velocity = 0.0f;
    return h;
}

/** Own output channels for the lanes a test routes. */
struct Outputs
{
    // A lane's left or mono channel sits at its own index and its right channel eight higher: lane
    // 2 uses 2 and 10. The targets hold plain pointers into these vectors, so this object must
    // outlive the blocks rendered into it.
    std::vector<float> data[16];
    varo::multiout::Targets targets;

    void route (int lane, bool stereo, int n)
    {
        // Sizing comes before taking the pointer, because assign may move the storage. n must be
        // at least the length of the blocks to come.
        data[lane].assign ((size_t) n, 0.0f);
        targets.channels[lane] = data[lane].data();
        if (stereo)
        {
            data[lane + 8].assign ((size_t) n, 0.0f);
            targets.channels[lane + 8] = data[lane + 8].data();
        }
    }
    // The engine adds into these buffers, so they are zeroed between blocks to show the latest
    // block alone. Filling in place keeps the targets' pointers valid.
    void clear()
    {
        for (auto& d : data)
            std::fill (d.begin(), d.end(), 0.0f);
    }
};

// A NaN sample leaves the maximum as it was, since comparing with NaN is false. Tests about
// non-finite values therefore look at the samples themselves.
float maxAbs (const juce::AudioBuffer<float>& b)
{
    float m = 0.0f;
    for (int c = 0; c < b.getNumChannels(); ++c)
        for (int i = 0; i < b.getNumSamples(); ++i)
            m = std::max (m, std::abs (b.getSample (c, i)));
    return m;
}

/** The bus left neutral: no heat, no press, no tilt, 0 dB. */
void neutralBus (State& s)
{
    s[slot::heat] = 0.0f;
    s[slot::press] = 0.0f;
    s[slot::tilt] = 0.0f;
    s[slot::output] = 0.0f;
}
} // namespace

TEST (EngineMix, PanLawOnALanesOwnStereoOutput)
{
    struct Case
    {
        float level, pan, left, right;
    };
    const float r2 = 1.41421354f;
    // In the centre both sides have gain 1, and at full pan one side has the square root of 2 and
    // the other 0. Pan 2 and -7 act like 1 and -1.
    for (const auto& c : { Case { 1, 0, 1, 1 }, Case { 1, -1, r2, 0 }, Case { 1, 1, 0, r2 }, Case { 1, 2, 0, r2 },
                           Case { 1, -7, r2, 0 }, Case { 0.5f, 0, 0.5f, 0.5f }, Case { 0, 0.3f, 0, 0 } })
    {
        Harness h;
        h.transport.playing = false;
        h.probe.ringSamples = 1000;
        h.probe.value[0] = 0.25f;
        h.state[(size_t) laneSlot (0, kLevel)] = c.level;
        h.state[(size_t) laneSlot (0, kPan)] = c.pan;
        Outputs out;
        out.route (0, true, 256);
        h.targets = &out.targets;
        h.hits = { drumHit (0, 10) };
        h.block (256);

        // The hit lands on sample 10, so sample 9 is still silent and sample 10 already has the
        // full gain, with no glide up to it.
        EXPECT_EQ (out.data[0][9], 0.0f);
        EXPECT_NEAR (out.data[0][10], 0.25f * c.left, 1e-6f) << c.level << " " << c.pan;
        EXPECT_NEAR (out.data[8][200], 0.25f * c.right, 1e-6f) << c.level << " " << c.pan;
        EXPECT_EQ (maxAbs (h.buffer), 0.0f) << "a lane on its own output adds nothing to the main bus";
        // The scope sees the lane before its level and pan.
        EXPECT_FLOAT_EQ (h.engine->scopeRecord (0).trace.peak, 0.25f);
    }
}

TEST (EngineMix, OwnOutputsAreAddedIntoAndAMonoTargetGetsTheMonoSum)
{
    Harness h;
    h.transport.playing = false;
    h.probe.ringSamples = 1000;
    h.probe.value[1] = 0.5f;
    h.state[(size_t) laneSlot (1, kLevel)] = 1.0f;
    h.state[(size_t) laneSlot (1, kPan)] = -1.0f;
    Outputs out;
    out.route (1, false, 128);
    std::fill (out.data[1].begin(), out.data[1].end(), 0.125f); // whatever the caller left there stays
    h.targets = &out.targets;
    h.hits = { drumHit (1, 0) };
    h.block (128);
    // Panned hard left, the left side is 0.5 times 1.414, or 0.707, and the right is 0. Their
    // average, 0.354, is added to the 0.125 already there, giving about 0.479.
    EXPECT_NEAR (out.data[1][64], 0.125f + 0.5f * 1.41421354f * 0.5f, 1e-6f);
}

TEST (EngineMix, OneChannelMainBusGetsTheAverageOfLeftAndRight)
{
    Harness stereo, mono;
    // The channel count is the only difference between the two runs. The pan of -0.6 makes left
    // and right differ, so the average cannot be mistaken for either side.
    mono.channels = 1;
    for (Harness* h : { &stereo, &mono })
    {
        h->transport.playing = false;
        h->probe.ringSamples = 100000;
        h->probe.value[3] = 0.3f;
        h->state[(size_t) laneSlot (3, kPan)] = -0.6f;
        h->hits = { drumHit (3, 5) };
        h->block (300);
    }
    // Two silent buffers would match as well, so the comparison first needs proof of sound.
    ASSERT_GT (maxAbs (stereo.buffer), 0.01f);
    for (int i = 0; i < 300; ++i)
        EXPECT_FLOAT_EQ (mono.buffer.getSample (0, i), 0.5f * (stereo.buffer.getSample (0, i) + stereo.buffer.getSample (1, i))) << i;
}

TEST (EngineMix, NeutralBusPassesTheMixAndTheDcBlockerRemovesAConstant)
{
    Harness h;
    h.transport.playing = false;
    neutralBus (h.state);
    h.probe.ringSamples = 48000;
    h.probe.value[0] = 0.4f;
    h.state[(size_t) laneSlot (0, kLevel)] = 1.0f;
    h.state[(size_t) laneSlot (0, kPan)] = 0.0f;
    h.hits = { drumHit (0, 0) };
    h.block (48);
    // The first sample of a step into a 5 Hz high-pass passes whole.
    EXPECT_NEAR (h.buffer.getSample (0, 0), 0.4f, 1e-4f);
    EXPECT_NEAR (h.buffer.getSample (1, 0), 0.4f, 1e-4f);
    // Half a second is about sixteen time constants of a 5 Hz high-pass, so the constant should be
    // gone although the probe is still sounding. The buffer then holds the last block only, 448
    // samples long.
    h.run (24000, 512);
    EXPECT_LT (maxAbs (h.buffer), 0.4f * 0.01f);
}

TEST (EngineMix, MutingARingingLaneFadesOverFourMillisecondsAndUnmutingOpensAtOnce)
{
    Harness h;
    h.transport.playing = false;
    h.probe.ringSamples = 100000;
    h.probe.value[2] = 1.0f;
    h.state[(size_t) laneSlot (2, kLevel)] = 1.0f;
    h.state[(size_t) laneSlot (2, kPan)] = 0.0f;
    Outputs out;
    out.route (2, true, 512);
    h.targets = &out.targets;
    h.hits = { drumHit (2, 0) };
    h.block (512);
    EXPECT_NEAR (out.data[2][511], 1.0f, 1e-6f);

    // The first block left 1.0 in every sample, and the next one would be added on top of it.
    out.clear();
    h.state[(size_t) laneSlot (2, kMute)] = 1.0f;
    h.block (512);
    // The fade is exponential with 4 ms, or 192 samples, as its time constant, not as its full
    // length. Sample 191 is down to about 0.37 and sample 511 to about 0.07.
    EXPECT_NEAR (out.data[2][191], std::exp (-1.0f), 0.005f); // 4 ms at 48 kHz
    EXPECT_NEAR (out.data[2][511], std::exp (-512.0f / 192.0f), 0.005f);
}

TEST (EngineMix, UnmutingASilentLaneOpensItAtOnce)
{
    Harness h;
    h.transport.playing = false;
    h.probe.ringSamples = 1000;
    h.probe.value[2] = 1.0f;
    h.state[(size_t) laneSlot (2, kLevel)] = 1.0f;
    h.state[(size_t) laneSlot (2, kPan)] = 0.0f;
    h.state[(size_t) laneSlot (2, kMute)] = 1.0f;
    h.block (512);
    // A fade would still stand near 0.07 after 512 samples. Exactly 0 shows that a lane with
    // nothing sounding closes without one.
    EXPECT_EQ (h.engine->gate (2).gain, 0.0f);

    Outputs out;
    out.route (2, true, 512);
    h.targets = &out.targets;
    h.state[(size_t) laneSlot (2, kMute)] = 0.0f;
    h.hits = { drumHit (2, 0) };
    h.block (512);
    EXPECT_NEAR (out.data[2][0], 1.0f, 1e-6f);
}

TEST (EngineMix, ClosedGatesStopTheSequencerButNotTheCallersHits)
{
    struct Case
    {
        bool mute0, solo0, solo3;
        bool lane0Plays, lane1Plays;
    };
    // Solo beats mute: in the second case lane 0 is both muted and soloed and still plays, while
    // lane 1 falls silent. A solo on lane 3 alone stops both.
    for (const auto& c : { Case { true, false, false, false, true }, Case { true, true, false, true, false },
                           Case { false, false, true, false, false }, Case { false, false, false, true, true } })
    {
        Harness h;
        setSteps (h.state, 0, 0, 1);
        setSteps (h.state, 1, 0, 1);
        h.state[(size_t) laneSlot (0, kMute)] = c.mute0 ? 1.0f : 0.0f;
        h.state[(size_t) soloSlot (0)] = c.solo0 ? 1.0f : 0.0f;
        h.state[(size_t) soloSlot (3)] = c.solo3 ? 1.0f : 0.0f;
        h.block (512);
        EXPECT_EQ (h.probe.startsOf (0).size(), c.lane0Plays ? 1u : 0u);
        EXPECT_EQ (h.probe.startsOf (1).size(), c.lane1Plays ? 1u : 0u);
    }

    // A muted lane still starts its voice on a caller's hit; the gate keeps it out of the mix.
    Harness h;
    // With the transport stopped, the start can only come from the caller's hit.
    h.transport.playing = false;
    h.probe.ringSamples = 1000;
    h.state[(size_t) laneSlot (4, kMute)] = 1.0f;
    Outputs out;
    out.route (4, true, 256);
    h.targets = &out.targets;
    h.hits = { drumHit (4, 0) };
    h.block (256);
    EXPECT_EQ (h.engine->lane (4).hits, 1);
    EXPECT_TRUE (h.engine->yembaBank().voices[4].active);
    EXPECT_EQ (*std::max_element (out.data[4].begin(), out.data[4].end()), 0.0f);
    EXPECT_EQ (maxAbs (h.buffer), 0.0f);
}

TEST (EngineMix, NonFiniteLaneSilencesTheBlockAndNeverReachesAnOutput)
{
    for (const float bad : { std::nanf (""), HUGE_VALF, -HUGE_VALF })
    {
        // The bad value is tried on a lane with its own output and then on one mixed into the main
        // bus, since it has to be stopped on both routes.
        for (const bool ownOutput : { true, false })
        {
            Harness h;
            setSteps (h.state, 1, 0, 0xFFFF);
            h.probe.ringSamples = 100000;
            // Lane 0 first rings at a healthy 0, so this block renders and publishes normally and
            // gives the later checks a known start.
            h.probe.value[0] = 0.0f;
            Outputs out;
            out.route (0, true, 512);
            out.route (1, true, 512);
            h.targets = &out.targets;
            h.hits = { drumHit (0, 0) };
            h.block (512);
            const View before = h.view();
            ASSERT_EQ (before.hits[1], 1);

            out.clear();
            h.probe.value[0] = 0.2f;
            h.probe.value[1] = 0.2f;
            // The remaining time is set by hand so that both lanes sound through the whole next
            // block without being struck again.
            h.probe.remaining[0] = 100000;
            h.probe.remaining[1] = 100000;
            // Lane 0 turns bad; lane 1 (own output) rings on, lane 2 is struck in the bad block.
            h.probe.value[0] = bad;
            h.hits = { drumHit (2, 0) };
            if (! ownOutput)
                h.targets = nullptr;
            h.block (512);

            for (int i = 0; i < 512; ++i)
            {
                ASSERT_EQ (h.buffer.getSample (0, i), 0.0f) << i;
                ASSERT_EQ (h.buffer.getSample (1, i), 0.0f) << i;
                ASSERT_EQ (out.data[0][(size_t) i], 0.0f) << i;
                ASSERT_EQ (out.data[8][(size_t) i], 0.0f) << i;
                // Lane 1 sounds a finite 0.2 itself, yet its own output must be silent too: one
                // bad lane discards the whole block.
                if (ownOutput)
                    ASSERT_EQ (out.data[1][(size_t) i], 0.0f) << i;
            }
            // Recovery also clears what the block had gathered: the sequencer's last step, the
            // event list, the voices and the meters. The hit counters are the exception.
            EXPECT_EQ (h.engine->sequencer().lastTriggeredStep, Sequencer::kNone);
            EXPECT_EQ (h.engine->blockEvents().count, 0);
            EXPECT_FALSE (h.engine->yembaBank().voices[0].active);
            EXPECT_EQ (h.engine->lane (0).meter, 0.0f);
            EXPECT_EQ (h.engine->lane (0).hits, 1) << "hit counters survive the recovery";
            EXPECT_EQ (h.engine->lane (2).hits, 1);
            EXPECT_EQ (h.view().hits[2], 0) << "the bad block publishes nothing";

            // Healthy again: the next block renders and publishes; the sequencer opens a new window.
            h.probe.value[0] = 0.0f;
            h.targets = &out.targets;
            h.block (512);
            // The hit on lane 2 was counted in the bad block but not shown. The first healthy
            // block brings it into the view.
            EXPECT_EQ (h.view().hits[2], 1);
        }
    }
}

TEST (EngineMix, BusReadsItsSlotsAndStaysFiniteUnderHeatAndPress)
{
    Harness h;
    h.transport.playing = false;
    h.state[slot::heat] = 1.0f;
    h.state[slot::press] = 1.0f;
    h.state[slot::tilt] = 1.0f;
    h.state[slot::output] = 12.0f;
    h.probe.ringSamples = 1 << 30;
    h.probe.value[0] = 3.0f;
    h.state[(size_t) laneSlot (0, kLevel)] = 1.0f;
    h.hits = { drumHit (0, 0) };
    // One second gives the gliding output gain time to arrive before it is compared with its
    // target.
    h.run (48000, 256);
    // The 12 dB of output gain is a factor of about 4, so the bound allows the signal about 1.5
    // ahead of it, although the probe feeds in 3.
    EXPECT_LT (maxAbs (h.buffer), 4.0f * 1.5f);
    EXPECT_GT (h.view().pressReduction, 0.0f);
    EXPECT_GT (h.view().peak, 0.0f);
    EXPECT_NEAR (h.engine->bus().outputGainNow(), std::pow (10.0f, 12.0f / 20.0f), 1e-3f);
    // Full tilt raises the highs by 5 dB, a factor of about 1.78.
    EXPECT_NEAR (h.engine->bus().highGainNow(), std::pow (10.0f, 5.0f / 20.0f), 1e-5f);
}

TEST (EngineMix, AfterASoundTheBusAndTheMetersComeBackToRest)
{
    // With denormals flushed, a filter's memory can stick near the smallest float, where its
    // own updates round away: the bus must still come back to its resting path.
    for (const float tilt : { -0.7f, 0.0f, 0.6f })
    {
        SCOPED_TRACE (tilt);
        Harness h;
        h.transport.playing = false;
        h.state[slot::heat] = 0.5f;
        h.state[slot::press] = 0.8f;
        h.state[slot::tilt] = tilt;
        h.probe.ringSamples = 9600;
        h.probe.value[0] = 0.8f;
        h.state[(size_t) laneSlot (0, kLevel)] = 1.0f;
        h.hits = { drumHit (0, 0) };
        h.block (512);
        ASSERT_GT (maxAbs (h.buffer), 0.1f);
        // Together with the first block this renders exactly the 9600 samples the probe sounds, so
        // the bus is checked just as its input stops.
        h.run (9600 - 512, 512);
        EXPECT_FALSE (h.engine->bus().restingNow());

        h.run (4 * 48000, 512);
        EXPECT_TRUE (h.engine->bus().restingNow());
        // The comparison is with exactly 0, so a decay that stalls at some tiny value would fail
        // here.
        EXPECT_EQ (maxAbs (h.buffer), 0.0f);
        EXPECT_EQ (h.engine->lane (0).meter, 0.0f);
    }
}

TEST (EngineMix, GainsThatGlidedTowardANonFiniteTargetRecoverOnceItIsFiniteAgain)
{
    // One block of a bad Pan, Level or output value (a caller that lets one through): the lane
    // on its own output and the main bus sound again, finite, from the next block on.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        int slotIndex;
        float bad;
    };
    const Case cases[] = {
        { "Pan NaN", laneSlot (0, kPan), nan },
        { "Level infinite", laneSlot (0, kLevel), inf },
        { "output NaN", slot::output, nan },
    };
    for (const auto& c : cases)
    {
        Harness h;
        h.transport.playing = false;
        neutralBus (h.state);
        h.probe.ringSamples = 1 << 30;
        h.probe.value[0] = h.probe.value[1] = 0.25f;
        Outputs out;
        out.route (0, true, 512);
        h.targets = &out.targets;
        h.hits = { drumHit (0, 0), drumHit (1, 0) }; // lane 0 on its own output, lane 1 on the bus
        h.block (512);

        // The good value is put back after a single bad block. A gain that moves by a share of its
        // distance to the target would stay NaN from then on, because NaN plus anything is NaN.
        const float good = h.state[(size_t) c.slotIndex];
        h.state[(size_t) c.slotIndex] = c.bad;
        h.block (512);
        h.state[(size_t) c.slotIndex] = good;
        bool finite = true;
        for (int b = 0; b < 4; ++b)
        {
            // Clearing before each block matters here: a NaN left in the buffer would survive the
            // adding and spoil the later checks.
            out.clear();
            h.block (512);
            for (int i = 0; i < 512; ++i)
                finite = finite && std::isfinite (out.data[0][(size_t) i]) && std::isfinite (out.data[8][(size_t) i])
                         && std::isfinite (h.buffer.getSample (0, i));
        }
        EXPECT_TRUE (finite) << c.what;
        const float level = h.state[(size_t) laneSlot (0, kLevel)];
        EXPECT_NEAR (out.data[0][511], 0.25f * level, 1.0e-4f) << c.what; // centred
        // Lane 1's constant has been fading in the bus's 5 Hz high-pass for several blocks, so the
        // bound is set far below its level of 0.25.
        EXPECT_GT (maxAbs (h.buffer), 1.0e-3f) << c.what << ": the bus sounds again";
    }
}

/*
 * Checks how live drum hits become recorded steps, and what the engine shows of its state. Most
 * tests set a Harness's state and transport, place hits at sample offsets and run blocks. The
 * recording tests then empty the engine's ring, so what a block left there is what it recorded.
 * The view tests look at what is published for display, and the ring and scope record are also
 * exercised alone, without an engine.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
Hit liveHit (int lane, int offset, float velocity = 0.9f)
{
    Hit h;
    h.lane = lane;
    h.sampleOffset = offset;
    h.velocity = velocity;
    h.live = true;
    return h;
}

// Empties the ring in push order. A short chunk does not end the loop, only a drain that returns
// nothing, so the ring is empty afterwards.
std::vector<RecordedHit> drainAll (RecordRing& ring)
{
    std::vector<RecordedHit> all;
    RecordedHit chunk[RecordRing::kMaxDrain];
    for (int k; (k = ring.drain (chunk)) > 0;)
        all.insert (all.end(), chunk, chunk + k);
    return all;
}
} // namespace

TEST (RecordRing, HoldsOneLessThanItsCapacityAndDrainsSixtyFourAtATime)
{
    auto ring = std::make_unique<RecordRing>();
    int pushed = 0;
    for (int i = 0; i < 300; ++i)
        pushed += ring->push ({ i % 8, 0, i % 16, 1.0f }) ? 1 : 0;
    // One slot stays free, so the last 45 of the 300 pushes are refused and the values already
    // held are not overwritten.
    EXPECT_EQ (pushed, 255);

    RecordedHit out[RecordRing::kMaxDrain];
    const int taken[] = { 64, 64, 64, 63, 0 };
    int next = 0;
    for (const int expected : taken)
    {
        const int k = ring->drain (out);
        ASSERT_EQ (k, expected);
        for (int i = 0; i < k; ++i, ++next)
            EXPECT_EQ (out[i].step, next % 16);
    }

    // Across the wrap the order holds.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE (ring->push ({ 0, 0, i, 1.0f }));
    // The first 255 entries moved the ring's positions to its last slot, so these 100 run over the
    // end and continue from the start.
    const auto all = drainAll (*ring);
    ASSERT_EQ (all.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (all[(size_t) i].step, i);
    EXPECT_EQ (ring->drain (out, 1000), 0);
}

TEST (EngineRecording, LiveHitsGoToTheNearestStepOfThePlayedPattern)
{
    struct Case
    {
        float play;
        double beat;
        int pattern, step;
    };
    // A beat is four steps, rounded to the nearest: 1.12 gives 4.48, step 4, while 1.13 gives
    // 4.52, step 5. Rounding comes before the pattern is chosen: 3.96 gives 15.84, which is step 0
    // of the next bar. Before zero it wraps: -0.3 gives -1.2, step 15.
    for (const auto& c : { Case { 2, 1.12, 0, 4 }, Case { 2, 1.13, 0, 5 }, Case { 2, 4.9, 1, 4 }, Case { 3, 12.5, 1, 2 },
                           Case { 3, 8.5, 0, 2 }, Case { 11, 8.0, 2, 0 }, Case { 9, 3.96, 6, 0 }, Case { 0, -0.3, 0, 15 } })
    {
        Harness h;
        h.engine->setRecordingArmed (true);
        h.state[slot::play] = c.play;
        h.followHost = false;
        h.transport.ppqPosition = c.beat - 0.1;
        // The block starts a tenth of a quarter early, so the step must come from the hit's offset
        // and not from the block's start. At 24000 samples a quarter that is 2400, inside the
        // block of 4096.
        const int offset = (int) std::lround (0.1 / h.quarterPerSample());
        h.hits = { liveHit (3, offset, 0.7f) };
        h.block (4096);
        const auto got = drainAll (h.engine->getRecordRing());
        ASSERT_EQ (got.size(), 1u) << c.play << " " << c.beat;
        EXPECT_EQ (got[0].lane, 3);
        EXPECT_EQ (got[0].pattern, c.pattern) << c.play << " " << c.beat;
        EXPECT_EQ (got[0].step, c.step) << c.play << " " << c.beat;
        EXPECT_FLOAT_EQ (got[0].velocity, 0.7f);
    }
}

TEST (EngineRecording, RecordsOnlyLiveDrumHitsOfARunningArmedSequencer)
{
    struct Case
    {
        bool armed, playing, seqOn, live;
        int lane;
        bool recorded;
    };
    // The first row meets the conditions; the others break one apiece, so a failure names its
    // condition. Lane 8 is the bass, which is not recorded.
    for (const auto& c : { Case { true, true, true, true, 2, true }, Case { false, true, true, true, 2, false },
                           Case { true, false, true, true, 2, false }, Case { true, true, false, true, 2, false },
                           Case { true, true, true, false, 2, false }, Case { true, true, true, true, 8, false } })
    {
        Harness h;
        h.engine->setRecordingArmed (c.armed);
        h.transport.playing = c.playing;
        h.state[slot::seqOn] = c.seqOn ? 1.0f : 0.0f;
        Hit hit = liveHit (c.lane, 10);
        hit.live = c.live;
        h.hits = { hit };
        h.block (512);
        EXPECT_EQ (drainAll (h.engine->getRecordRing()).size(), c.recorded ? 1u : 0u) << c.armed << c.playing << c.seqOn << c.live;
    }
}

TEST (EngineRecording, APastTheEndSongRecordsNothing)
{
    Harness h;
    h.engine->setRecordingArmed (true);
    h.state[slot::play] = (float) kPlaySong;
    h.state[slot::songLength] = 1.0f;
    h.state[(size_t) songSlot (0) + 1] = 1.0f;
    h.state[slot::songLoop] = 0.0f;
    h.followHost = false;
    h.transport.ppqPosition = 5.0; // bar 1 of a one-bar song
    h.hits = { liveHit (0, 0) };
    h.block (512);
    EXPECT_TRUE (drainAll (h.engine->getRecordRing()).empty());

    // The position is unchanged; with the loop on, bar 1 comes round to bar 0 and the same hit is
    // recorded.
    h.state[slot::songLoop] = 1.0f;
    h.hits = { liveHit (0, 0) };
    h.block (512);
    EXPECT_EQ (drainAll (h.engine->getRecordRing()).size(), 1u);
}

TEST (EngineRecording, AnEarlyLiveHitKeepsItsStepFromPlayingTheLaneAgain)
{
    struct Case
    {
        bool armed;
        int hitAt; // absolute sample; step 4 lies at 24000
        std::vector<long long> starts;
    };
    // A step is 6000 samples, so 480 either way still rounds to step 4. Armed and early, the hit
    // replaces the step's own start; unarmed, both sound. A late hit cannot take back the start at
    // 24000, so both sound there too.
    for (const auto& c : { Case { true, 24000 - 480, { 23520 } }, Case { false, 24000 - 480, { 23520, 24000 } },
                           Case { true, 24000 + 480, { 24000, 24480 } } })
    {
        Harness h;
        h.engine->setRecordingArmed (c.armed);
        setSteps (h.state, 0, 0, 1 << 4);
        // Stops at the last block boundary not past the hit, so in the late case step 4 has
        // already played when the hit arrives.
        while (h.clock + 480 <= c.hitAt)
            h.block (480);
        h.hits = { liveHit (0, (int) (c.hitAt - h.clock)) };
        h.run (4800, 480);
        EXPECT_EQ (h.probe.startsOf (0), c.starts) << c.armed << " " << c.hitAt;
        const auto got = drainAll (h.engine->getRecordRing());
        ASSERT_EQ (got.size(), c.armed ? 1u : 0u);
        if (c.armed)
            EXPECT_EQ (got[0].step, 4);
        // Zero even after the early hit held back a start, so no suppression is left over to
        // silence a later step.
        EXPECT_EQ (h.engine->sequencer().suppressedCount, 0);
    }
}

TEST (EngineView, AHeldLockSkipsPublicationAndTheNextBlockCatchesUp)
{
    Harness h;
    h.transport.playing = false;
    Hit hit;
    hit.lane = 6;
    h.hits = { hit };
    h.block (256);
    EXPECT_EQ (h.view().hits[6], 1);
    EXPECT_GT (h.view().flash[6], 0.9f);

    {
        const juce::SpinLock::ScopedLockType editorHolds (h.engine->getDisplayLock());
        h.hits = { hit };
        h.block (256);
        // The second hit has sounded, but the view still shows the count from before the lock was
        // taken.
        EXPECT_EQ (h.engine->getView().hits[6], 1);
    }
    h.block (256);
    const View v = h.view();
    EXPECT_EQ (v.hits[6], 2);
    EXPECT_EQ (v.scopes[6].triggerCount, 2);
    EXPECT_EQ (v.step, -1);
    EXPECT_FALSE (v.running);
    EXPECT_EQ (v.bassNote, -1);
    EXPECT_FALSE (h.engine->isRunning());
}

TEST (EngineView, ScopeCaptureFillsItsPointsAndRestartsOnTheNextHit)
{
    varo::scope::Record r;
    r.start (0.5f, 0.8f, 48000.0);
    EXPECT_FLOAT_EQ (r.trace.windowMs, 650.0f);
    // 650 ms at 48 kHz is 31200 samples; over 128 points that is 243.75, cut to 243.
    EXPECT_EQ (r.samplesPerPoint, 243);
    // One dip in each group of 243 must survive as that point's low. The 100 extra samples arrive
    // after the capture has ended and must change nothing.
    for (int i = 0; i < 243 * 128 + 100; ++i)
        r.feed ((i % 243) == 7 ? -0.5f : 0.25f);
    EXPECT_FALSE (r.capturing);
    EXPECT_EQ (r.trace.pointCount, 128);
    EXPECT_FLOAT_EQ (r.trace.low[127], -0.5f);
    EXPECT_FLOAT_EQ (r.trace.high[0], 0.25f);
    EXPECT_FLOAT_EQ (r.trace.peak, 0.5f);

    r.start (100.0f, 1.0f, 48000.0); // clamped to a 1 s window
    EXPECT_EQ (r.trace.pointCount, 0);
    EXPECT_EQ (r.trace.triggerCount, 2);
    EXPECT_FLOAT_EQ (r.trace.windowMs, 1000.0f);
    r.start (std::nanf (""), 1.0f, 48000.0); // the shortest window
    EXPECT_FLOAT_EQ (r.trace.windowMs, 60.0f);
}

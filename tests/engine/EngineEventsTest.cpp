/*
 * Drives an engine block by block and checks what becomes of hits and sequencer steps: the block's
 * event list, the lane counters, the banks' voices and the published view. Hits go into the
 * harness's list, which block() hands to the engine and then empties, so a test fills it again for
 * each block. State slots are written before the block that should read them, and the event list
 * is read before the next block replaces it. Many tests stop the transport so that their own hits
 * are the only source of events.
 */
#include "EngineHarness.h"

#include <gtest/gtest.h>

using namespace enginetest;

namespace
{
Hit drumHit (int lane, int offset, float velocity = 1.0f, bool live = true)
{
    Hit h;
    h.lane = lane;
    h.sampleOffset = offset;
    h.velocity = velocity;
    h.live = live;
    return h;
}

// Lane 8 is the bass line. A velocity of 0 makes the hit a note-off, and a length of 0 or less
// with a positive velocity makes a held note.
Hit bassHit (int offset, float velocity, float note, int length)
{
    Hit h;
    h.lane = 8;
    h.sampleOffset = offset;
    h.velocity = velocity;
    h.pitch = note;
    h.length = length;
    return h;
}
} // namespace

TEST (EngineEvents, HitsAreClampedSortedByOffsetAndLaneRankAndOddLanesDropped)
{
    Harness h;
    h.transport.playing = false;
    h.state[(size_t) soundSlot (2)] = 6.0f; // lane 2 plays an open hat ...
    h.state[(size_t) soundSlot (3)] = 5.0f; // ... lane 3 a closed hat: lane 3 goes first
    // Eight hits go in and six come out. Offset -5 is pulled up to 0 and 522 down to 511, the
    // block's last sample, while lanes 9 and -1 are dropped.
    h.hits = { drumHit (0, 300), drumHit (1, -5), drumHit (2, 100), drumHit (3, 100), drumHit (4, 512 + 10),
               drumHit (9, 10), drumHit (-1, 10), bassHit (100, 0.5f, 40.0f, 0) };
    h.block (512);

    const auto& ev = h.engine->blockEvents();
    ASSERT_EQ (ev.count, 6);
    // Three events share sample 100. The closed hat comes before the open hat, so its choke falls
    // before the new open hat starts, and the bass comes after the drums.
    const int lanes[] = { 1, 3, 2, 8, 0, 4 };
    const int offsets[] = { 0, 100, 100, 100, 300, 511 };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (ev.items[i].lane, lanes[i]) << i;
        EXPECT_EQ (ev.items[i].offset, offsets[i]) << i;
    }
    EXPECT_EQ (ev.items[3].length, -1) << "a bass note-on without a length is held";
    for (int lane : { 0, 1, 2, 3, 4 })
        EXPECT_EQ (h.engine->lane (lane).hits, 1) << lane;
    // Lanes are ordered by the drum they play, ties by lane number. With lane 2 on drum 6 and lane
    // 3 on drum 5 the order is 0, 1, 4, 3, 5, 2, 6, 7.
    EXPECT_EQ (h.engine->laneAt (2), 4);
    EXPECT_EQ (h.engine->laneAt (3), 3);
    EXPECT_EQ (h.engine->laneAt (5), 2);
}

TEST (EngineEvents, BassHitLengthsFollowVelocityAndLength)
{
    struct Case
    {
        float velocity;
        int length, expected;
    };
    // With a positive velocity a positive length is kept, and 0 or -1 becomes -1, held. With a
    // velocity of 0 or below the event is a note-off of length 0, even when the caller gave 50.
    for (const auto& c : { Case { 0.5f, 1200, 1200 }, Case { 0.5f, 0, -1 }, Case { 0.5f, -1, -1 }, Case { 0.0f, 50, 0 },
                           Case { -1.0f, -1, 0 } })
    {
        Harness h;
        h.transport.playing = false;
        h.hits = { bassHit (0, c.velocity, 45.0f, c.length) };
        h.block (64);
        ASSERT_EQ (h.engine->blockEvents().count, 1);
        EXPECT_EQ (h.engine->blockEvents().items[0].length, c.expected) << c.velocity << " " << c.length;
    }
}

TEST (EngineEvents, SequencerStepsComeFirstAndTheEventListCapsAt512)
{
    Harness h;
    setSteps (h.state, 0, 0, 1);
    // The step takes one of the 512 places, which leaves 511 for the caller. Hits 0 to 510 cycle
    // through eight lanes, so lane 0 gets numbers 0, 8 and so on up to 504, which is 64 of them.
    for (int i = 0; i < 600; ++i)
        h.hits.push_back (drumHit (i % 8, 0));
    h.block (512);
    const auto& ev = h.engine->blockEvents();
    ASSERT_EQ (ev.count, kMaxHits);
    // The step on lane 0 and the caller's hit on lane 0 at the same sample: the step first.
    EXPECT_EQ (ev.items[0].lane, 0);
    EXPECT_EQ (ev.items[0].length, -1);
    int laneZero = 0;
    for (int i = 0; i < ev.count; ++i)
        laneZero += ev.items[i].lane == 0 ? 1 : 0;
    EXPECT_EQ (laneZero, 1 + 64) << "the step and the first 511 hits, 64 of them on lane 0";
    EXPECT_EQ (h.engine->lane (0).hits, 65);

    // Dropped hits take no room.
    for (int i = 0; i < 100; ++i)
        h.hits.push_back (drumHit (9, 0));
    for (int i = 0; i < 500; ++i)
        h.hits.push_back (drumHit (2, 0));
    // If the hundred hits for lane 9 used up places, only 412 of the 500 on lane 2 would fit. The
    // step on lane 0 lies in the previous block and adds nothing here.
    h.block (512);
    EXPECT_EQ (h.engine->blockEvents().count, 500);
}

TEST (EngineEvents, SoundAndBoxSlotsAreClampedAndForeignBoxesGoHome)
{
    Harness h;
    h.transport.playing = false;
    // Sound numbers run from 0 to 31, house times 8 plus drum. So 40 is clamped to 31, drum 7 of
    // the fourth house, and -3 to 0.
    h.state[(size_t) soundSlot (0)] = 40.0f;  // QUELIMAR metal
    h.state[(size_t) soundSlot (1)] = -3.0f;  // YEMBA kick
    h.state[(size_t) soundSlot (2)] = 2.0f;   // YEMBA clap ...
    h.state[(size_t) boxSlot (2)] = 12.0f;    // ... with a ZUNTAR box: YEMBA's home box 9
    h.state[(size_t) soundSlot (3)] = 13.5f;  // nearest, halves to even: 14 = ZUNTAR drum 6
    h.state[(size_t) boxSlot (3)] = 12.0f;    // a ZUNTAR box: 12 - 10
    h.state[(size_t) soundSlot (4)] = 20.0f;  // MAVESSA drum 4
    h.state[(size_t) boxSlot (4)] = 23.0f;
    // No hit is queued and the transport is stopped: rendering a block is enough to bring the
    // banks in line with the slots.
    h.block (32);

    EXPECT_EQ (h.engine->quelimarBank().drum[0], 7);
    EXPECT_EQ (h.engine->quelimarState()[19 + 26 * 0], 0.0f) << "home box 26";
    EXPECT_EQ (h.engine->yembaBank().drum[1], 0);
    EXPECT_EQ (h.engine->yembaState()[182 + 2], 9.0f);
    EXPECT_EQ (h.engine->zuntarBank().drum[3], 6);
    EXPECT_EQ (h.engine->zuntarState()[181 + 3], 2.0f);
    EXPECT_EQ (h.engine->mavessaBank().drum[4], 4);
    // Each bank's state holds the box counted from its house's first one: 23 reads back as 5,
    // since this house starts at 18.
    EXPECT_EQ (h.engine->mavessaState()[19 + 26 * 4], 5.0f);
    // Sorted by drum, stable: lanes 1, 2, 4, 5, then 3 and 6 (drum 6), then 0 and 7 (drum 7).
    EXPECT_EQ (h.engine->laneAt (0), 1);
    EXPECT_EQ (h.engine->laneAt (4), 3);
    EXPECT_EQ (h.engine->laneAt (6), 0);
}

TEST (EngineEvents, DrumSwitchCutsInsideAHouseAndLeavesOtherHousesRinging)
{
    Harness h;
    h.transport.playing = false;
    h.hits = { drumHit (2, 0) };
    h.block (64);
    ASSERT_TRUE (h.engine->yembaBank().voices[2].active);

    h.state[(size_t) soundSlot (2)] = 9.0f; // to ZUNTAR: the YEMBA voice is left alone
    h.block (64);
    EXPECT_TRUE (h.engine->yembaBank().voices[2].active);
    // The YEMBA bank keeps drum 2 for this lane while the lane plays ZUNTAR. That is why the
    // return with drum 4 below counts as a change of drum and cuts the voice.
    EXPECT_EQ (h.engine->yembaBank().drum[2], 2);
    EXPECT_EQ (h.engine->zuntarBank().drum[2], 1);

    h.state[(size_t) soundSlot (2)] = 4.0f; // back to YEMBA, another drum: cut
    h.block (64);
    EXPECT_FALSE (h.engine->yembaBank().voices[2].active);
    EXPECT_EQ (h.engine->yembaBank().drum[2], 4);
}

TEST (EngineEvents, ClosedHatLaneChokesTheOpenHatLaneInEveryHouse)
{
    Harness h;
    h.transport.playing = false;
    h.hits = { drumHit (6, 0) };
    h.block (64);
    // The first open hat rings on in the YEMBA bank, so after the next hit lane 6 has a voice in
    // two houses at once.
    h.state[(size_t) soundSlot (6)] = 30.0f; // the lane moves to QUELIMAR's open hat
    h.hits = { drumHit (6, 0) };
    h.block (64);
    ASSERT_TRUE (h.engine->yembaBank().voices[6].active);
    ASSERT_TRUE (h.engine->quelimarBank().voices[6].active);
    EXPECT_FALSE (h.engine->quelimarBank().voices[6].choked);

    // Lane 5 still plays YEMBA's closed hat, yet it has to choke the open hats of both houses.
    h.hits = { drumHit (5, 0) };
    h.block (64);
    // Either outcome will do, because a choked voice may already have ended within the 64 samples.
    EXPECT_TRUE (! h.engine->yembaBank().voices[6].active || h.engine->yembaBank().voices[6].choked);
    EXPECT_TRUE (! h.engine->quelimarBank().voices[6].active || h.engine->quelimarBank().voices[6].choked);
}

TEST (EngineEvents, TriggerClampsVelocityAndStartsTheScope)
{
    Harness h;
    h.transport.playing = false;
    h.hits = { drumHit (1, 0, 3.0f) };
    h.block (64);
    EXPECT_FLOAT_EQ (h.probe.starts.at (0).velocity, 1.0f);
    const auto& sc = h.engine->scopeRecord (1);
    EXPECT_EQ (sc.trace.triggerCount, 1);
    EXPECT_FLOAT_EQ (sc.trace.velocity, 1.0f);
    EXPECT_GE (sc.trace.windowMs, 60.0f);
    EXPECT_LE (sc.trace.windowMs, 1000.0f);

    // trigger outside 0..7 changes nothing.
    h.engine->trigger (h.state, 8, 1.0f, 0.0f);
    h.engine->trigger (h.state, -1, 1.0f, 0.0f);
    for (int l = 0; l < 8; ++l)
        EXPECT_EQ (h.engine->lane (l).hits, l == 1 ? 1 : 0);
}

TEST (EngineEvents, BassStepsCarryPitchLengthAndSlide)
{
    Harness h;
    h.state[slot::bassOn] = 1.0f;
    h.state[slot::bassOctave] = 1.0f;
    h.state[slot::bassTranspose] = -3.0f;
    h.state[slot::accent] = 1.0f;
    const int q0 = bassSlot (0);
    h.state[(size_t) q0 + kBassSteps] = (float) 0b1011;  // steps 0, 1, 3
    h.state[(size_t) q0 + kBassAccents] = (float) 0b0010;
    h.state[(size_t) q0 + kBassSlides] = (float) 0b0001; // step 0 slides into step 1
    // Each step's note takes five bits, so step 1 starts at bit 5 and step 3 at bit 15.
    h.state[(size_t) q0 + kBassNotes] = (float) (0 | (31 << 5) | (7 << 15)); // notes 0, 31 (plays 24), -, 7

    std::vector<EngineEvent> bass;
    // At 120 bpm and 48 kHz a step lasts 6000 samples, so 48 blocks of 500 cover steps 0 to 3 and
    // no more.
    for (int b = 0; b < 4 * 12; ++b)
    {
        h.block (500);
        const auto& ev = h.engine->blockEvents();
        for (int i = 0; i < ev.count; ++i)
            if (ev.items[i].lane == 8)
                bass.push_back (ev.items[i]);
    }
    ASSERT_EQ (bass.size(), 3u);
    // The base is 24, plus 12 for one octave, minus 3 of transpose: 33 for note 0. Note 31 is
    // capped at 24 and gives 57.
    EXPECT_FLOAT_EQ (bass[0].pitch, 33.0f);
    EXPECT_FLOAT_EQ (bass[1].pitch, 24.0f + 12.0f - 3.0f + 24.0f);
    EXPECT_FLOAT_EQ (bass[2].pitch, 7.0f + 33.0f);
    EXPECT_NEAR (bass[0].length, 6900, 1); // 1.15 steps, truncated
    EXPECT_NEAR (bass[1].length, 3300, 1); // 0.55 steps
    // The slide is set on step 0 but shows on step 1: step 0 is held past the step's end, and the
    // note it runs into is marked legato.
    EXPECT_FALSE (bass[0].legato);
    EXPECT_TRUE (bass[1].legato);
    EXPECT_FALSE (bass[2].legato) << "a step after a rest never slides";
    EXPECT_FLOAT_EQ (bass[0].velocity, 0.55f);
    EXPECT_FLOAT_EQ (bass[1].velocity, 1.0f);
}

TEST (EngineEvents, BassLineIsSilencedByMuteSoloAndOff)
{
    for (int which = 0; which < 3; ++which)
    {
        Harness h;
        // The three runs are bass off, bass muted, and a solo on drum lane 3. The 15360 samples
        // span the starts of steps 0, 1 and 2, so an open bass line would show up.
        h.state[slot::bassOn] = which == 0 ? 0.0f : 1.0f;
        h.state[slot::bassMute] = which == 1 ? 1.0f : 0.0f;
        h.state[(size_t) soloSlot (3)] = which == 2 ? 1.0f : 0.0f;
        h.state[(size_t) bassSlot (0) + kBassSteps] = 65535.0f;
        int bass = 0;
        for (int b = 0; b < 30; ++b)
        {
            h.block (512);
            const auto& ev = h.engine->blockEvents();
            for (int i = 0; i < ev.count; ++i)
                bass += ev.items[i].lane == 8 ? 1 : 0;
        }
        EXPECT_EQ (bass, 0) << which;
    }
}

TEST (EngineEvents, AccentSetsPlainAndAccentedVelocities)
{
    for (const float accent : { 0.0f, 1.0f })
    {
        Harness h;
        h.state[slot::accent] = accent;
        setSteps (h.state, 0, 0, 0b11, 0b10);
        h.run (12000 + 10, 512);
        ASSERT_EQ (h.probe.starts.size(), 2u);
        // Accent sets how far plain steps drop below accented ones. At 0 both play at 1, and at 1
        // the plain step falls to 0.55.
        EXPECT_FLOAT_EQ (h.probe.starts[0].velocity, accent == 0.0f ? 1.0f : 0.55f);
        EXPECT_FLOAT_EQ (h.probe.starts[1].velocity, 1.0f);
    }
}

TEST (EngineEvents, ZeroSampleBlockChangesNothingAndPreparationDefaultsTheRate)
{
    Harness h;
    h.hits = { drumHit (0, 0) };
    h.block (0);
    EXPECT_EQ (h.engine->lane (0).hits, 0);
    EXPECT_EQ (h.view().tempoBpm, 120.0);

    // A rate of 0 falls back to 48000, for the engine and its banks alike. Preparing again with a
    // real rate then replaces it.
    h.engine->prepare (0.0);
    EXPECT_EQ (h.engine->getSampleRate(), 48000.0);
    EXPECT_EQ (h.engine->yembaBank().sampleRate, 48000.0);
    h.engine->prepare (96000.0);
    EXPECT_EQ (h.engine->quelimarBank().sampleRate, 96000.0);
}

TEST (EngineEvents, TempoIsClampedAndShown)
{
    struct Case
    {
        double bpm, shown;
    };
    // Values too low to be a tempo, like 0.5, and NaN fall back to 120, while 5 is clamped up to
    // 20 and infinity down to 999.
    for (const auto& c : { Case { 0.5, 120.0 }, Case { std::nan (""), 120.0 }, Case { 5.0, 20.0 }, Case { 5000.0, 999.0 },
                           Case { HUGE_VAL, 999.0 }, Case { 133.0, 133.0 } })
    {
        Harness h;
        // Otherwise the harness would work out the host position from this tempo, and a clock of 0
        // times NaN or infinity is NaN.
        h.followHost = false;
        h.transport.bpm = c.bpm;
        h.block (64);
        EXPECT_EQ (h.view().tempoBpm, c.shown) << c.bpm;
    }
}

TEST (EngineEvents, BankNoiseRunsOnAcrossPreparationAndRecovery)
{
    Harness h;
    h.transport.playing = false;
    h.hits = { drumHit (1, 0) };
    h.block (256);
    const auto noise = h.engine->yembaBank().noise;
    EXPECT_NE (noise, varo::dsp::kNoiseSeed) << "the snare drew noise";
    // Preparing must not reseed the noise, or the snare would repeat the same noise after each
    // preparation. ZUNTAR played nothing, so its generator still stands at the seed.
    h.engine->prepare (44100.0);
    EXPECT_EQ (h.engine->yembaBank().noise, noise);
    EXPECT_EQ (h.engine->zuntarBank().noise, varo::dsp::kNoiseSeed);
}

TEST (EngineEvents, AHeldBassNoteShowsUntilItsNoteOffAndMarksLaterNotesLegato)
{
    Harness h;
    h.transport.playing = false;
    h.state[slot::bassOn] = 1.0f;
    h.hits = { bassHit (10, 100.0f / 127.0f, 43.0f, -1) };
    h.block (256);
    EXPECT_EQ (h.view().bassNote, 43);

    h.hits = { bassHit (0, 0.8f, 45.0f, -1) };
    h.block (256);
    EXPECT_TRUE (h.engine->blockEvents().items[0].legato) << "43 still held when the hits were copied";
    EXPECT_EQ (h.view().bassNote, 45);

    // Both pitches get their note-off, so nothing is held any more and the view shows -1.
    h.hits = { bassHit (0, 0.0f, 43.0f, -1), bassHit (5, 0.0f, 45.0f, -1) };
    h.block (256);
    EXPECT_EQ (h.view().bassNote, -1);
    EXPECT_GT (h.view().bassMeter, 0.0f) << "the release still sounds";
}

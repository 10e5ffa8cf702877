#include "houses/mavessa/MavessaVoicings.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using namespace varo::mavessa;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

bool isVoiceOrModel (int index)
{
    if (index < slot::firstDrum || index >= slot::heat)
        return false;
    const int knob = (index - slot::firstDrum) % kNumDrumSlots;
    return knob <= kDrive || knob == kModel;
}

/** A state whose every slot differs from anything a voicing writes. */
State oddState()
{
    State s;
    for (int i = 0; i < kNumParams; ++i)
        s[(size_t) i] = 1000.0f + (float) i;
    return s;
}
} // namespace

TEST (MavessaVoicings, BoxValuesReachEveryDrum)
{
    struct Case
    {
        int box, drum, knob;
        float value;
    };
    const Case cases[] = {
        { 0, kKick, kTune, 60.0f },       { 0, kRim, kDecay, 35.0f },        { 1, kMetal, kTune, 0.85f },
        { 1, kMetal, kDecay, 1200.0f },   { 1, kRim, kShapeB, 0.9f },        { 2, kClap, kTone, 0.5f },
        { 2, kTom, kDrive, 0.05f },       { 3, kRim, kShapeA, 0.7f },        { 3, kClosedHat, kDecay, 30.0f },
        { 4, kTom, kShapeB, 0.45f },      { 4, kOpenHat, kShapeB, 0.65f },   { 5, kKick, kDecay, 1100.0f },
        { 5, kMetal, kDrive, 0.05f },     { 6, kKick, kDrive, 0.4f },        { 6, kSnare, kTune, 195.0f },
        { 7, kClosedHat, kTune, 1.15f },  { 7, kOpenHat, kDecay, 300.0f },   { 7, kSnare, kShapeA, 0.55f },
    };
    for (const auto& c : cases)
    {
        auto s = defaultState();
        applyBoxVoicing (s, c.box);
        EXPECT_FLOAT_EQ (s[(size_t) drumSlot (c.drum, c.knob)], c.value) << c.box << " " << c.drum << " " << c.knob;
    }
}

TEST (MavessaVoicings, BoxIsClampedAndWrittenIntoEveryModel)
{
    const int cases[][2] = { { 12, 7 }, { -1, 0 }, { 3, 3 }, { INT_MIN, 0 } };
    for (const auto& c : cases)
    {
        auto s = defaultState();
        applyBoxVoicing (s, c[0]);
        auto expected = defaultState();
        applyBoxVoicing (expected, c[1]);
        EXPECT_EQ (s, expected) << c[0];
        for (int d = 0; d < kNumDrums; ++d)
            EXPECT_EQ (s[(size_t) drumSlot (d, kModel)], (float) c[1]) << c[0] << " " << d;
    }
}

TEST (MavessaVoicings, LeavesEverythingButVoiceAndModelAlone)
{
    for (int b = 0; b < kNumBoxes; ++b)
    {
        const auto before = oddState();
        auto s = before;
        applyBoxVoicing (s, b);
        for (int i = 0; i < kNumParams; ++i)
        {
            if (isVoiceOrModel (i))
            {
                // Every written value lies inside its record.
                EXPECT_GE (s[(size_t) i], getParamSpec (i).min) << b << " " << i;
                EXPECT_LE (s[(size_t) i], getParamSpec (i).max) << b << " " << i;
            }
            else
            {
                EXPECT_EQ (s[(size_t) i], before[(size_t) i]) << b << " " << i;
            }
        }
    }
}

TEST (MavessaVoicings, MetalHomes)
{
    struct Case
    {
        int drum, box;
        float home;
    };
    const Case cases[] = {
        { kClosedHat, 0, 0.0f }, { kOpenHat, 0, 0.0f },  { kMetal, 0, 0.0f }, { kKick, 0, 0.0f },
        { kClosedHat, 5, 1.0f }, { kMetal, 5, 1.0f },    { kSnare, 5, 1.0f },
        { kClosedHat, 6, 0.65f }, { kOpenHat, 6, 0.65f }, { kMetal, 6, 0.2f },
        { kOpenHat, 1, 0.65f },  { kMetal, 4, 0.2f },    { kTom, 2, 0.35f },  { kSnare, 7, 0.6f },
        // clamped
        { 12, 1, 0.2f }, { -3, 9, 0.5f }, { kMetal, -4, 0.0f }, { kMetal, 99, 0.2f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (getMetalHome (c.drum, c.box), c.home) << c.drum << " " << c.box;

    // The voicing takes the hats' and metal drum's ShapeA from the metal home.
    for (int b = 0; b < kNumBoxes; ++b)
    {
        auto s = defaultState();
        applyBoxVoicing (s, b);
        for (int d = kClosedHat; d <= kMetal; ++d)
            EXPECT_EQ (s[(size_t) drumSlot (d, kShapeA)], getMetalHome (d, b)) << b << " " << d;
    }
}

TEST (MavessaVoicings, BoxHomesAreTheVoicedDefaults)
{
    buildTablesAhead();
    for (int b = 0; b < kNumBoxes; ++b)
    {
        auto expected = defaultState();
        applyBoxVoicing (expected, b);
        for (int d = 0; d < kNumDrums; ++d)
            for (int k = 0; k <= kModel; ++k)
                EXPECT_EQ (getBoxHome (b, d, k), expected[(size_t) drumSlot (d, k)]) << b << " " << d << " " << k;
    }

    struct Case
    {
        int box, drum, knob;
        float value;
    };
    const Case cases[] = {
        { 6, kKick, kDrive, 0.4f },     { 1, kClosedHat, kShapeB, 0.4f }, { 3, kKick, kModel, 3.0f },
        { 2, kKick, kLevel, 0.85f },    { 4, kTom, kPan, -0.15f },
        // clamped: box and drum into 0..7, knob into 0..9
        { 99, 99, 99, 7.0f }, { -1, -1, -1, 60.0f }, { 0, kKick, 12, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (getBoxHome (c.box, c.drum, c.knob), c.value) << c.box << " " << c.drum << " " << c.knob;
}

TEST (MavessaVoicings, OldCurveExamples)
{
    struct Case
    {
        int drum, box, knob;
        float value, result;
    };
    const Case cases[] = {
        // Box 1 rings: floor 0.85 above the closed hat's home 0.4.
        { kClosedHat, 1, kShapeB, 0.5f, 0.4f },
        { kClosedHat, 1, kShapeB, 0.0f, 0.4f },
        { kClosedHat, 1, kShapeB, 0.85f, 0.4f },
        { kClosedHat, 1, kShapeB, 0.925f, 0.7f },
        { kClosedHat, 1, kShapeB, 1.0f, 1.0f },
        { kMetal, 1, kShapeB, 0.925f, 0.8f },
        // Box 4: floor 0.75, open hat home 0.65.
        { kOpenHat, 4, kShapeB, 0.875f, 0.825f },
        // Home at or above the floor: values below the floor rise to it, the rest stay.
        { kClosedHat, 0, kShapeB, 0.0f, 0.0f },
        { kClosedHat, 0, kShapeB, 0.3f, 0.3f },
        { kClosedHat, 0, kShapeB, 1.0f, 1.0f },
        { kClosedHat, 5, kShapeB, 0.1f, 0.2f },
        { kMetal, 6, kShapeB, 0.1f, 0.3f },
        { kMetal, 6, kShapeB, 0.6f, 0.6f },
        // Kick drive, box 6: offset 0.9, home 0.4.
        { kKick, 6, kDrive, 0.5f, 0.4f },
        { kKick, 6, kDrive, 1.0f, 0.4f },
        { kKick, 6, kDrive, 0.0f, 0.0f },
        { kKick, 6, kDrive, 0.05f, 0.2f },
        // Kick drive, boxes 4, 5, 7: unchanged up to where the old offset clipped.
        { kKick, 4, kDrive, 0.1f, 0.1f },
        { kKick, 4, kDrive, 0.5f, 0.5f },
        { kKick, 4, kDrive, 0.95f, 0.85f },
        { kKick, 5, kDrive, 0.3f, 0.3f },
        { kKick, 5, kDrive, 0.9f, 0.5f },
        { kKick, 7, kDrive, 0.25f, 0.25f },
        { kKick, 7, kDrive, 1.0f, 0.8f },
        // No migration: boxes 0..3 of the kick drive, other knobs, other drums.
        { kKick, 3, kDrive, 0.7f, 0.7f },
        { kKick, 0, kDrive, 0.9f, 0.9f },
        { kKick, 6, kShapeB, 0.05f, 0.05f },
        { kClosedHat, 1, kDrive, 0.5f, 0.5f },
        { kSnare, 1, kShapeB, 0.5f, 0.5f },
        { 9, 1, kShapeB, 0.5f, 0.5f },
        // The box is clamped: 12 is box 7 (home above floor), -1 is box 0.
        { kClosedHat, 12, kShapeB, 0.1f, 0.3f },
        { kClosedHat, -1, kShapeB, 0.1f, 0.1f },
        { kKick, 12, kDrive, 1.0f, 0.8f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (fromOldCurve (c.drum, c.box, c.knob, c.value), c.result, 1e-6f)
            << c.drum << " " << c.box << " " << c.knob << " " << c.value;
}

TEST (MavessaVoicings, OldCurveOfNonFiniteValues)
{
    EXPECT_TRUE (std::isnan (fromOldCurve (kClosedHat, 1, kShapeB, kNaN)));
    EXPECT_TRUE (std::isnan (fromOldCurve (kKick, 6, kDrive, kNaN)));
    EXPECT_EQ (fromOldCurve (kClosedHat, 1, kShapeB, kInf), 1.0f);
    EXPECT_EQ (fromOldCurve (kClosedHat, 1, kShapeB, -kInf), 0.4f);
    EXPECT_EQ (fromOldCurve (kKick, 6, kDrive, kInf), 0.4f);
    EXPECT_EQ (fromOldCurve (kKick, 6, kDrive, -kInf), 0.0f);
}

TEST (MavessaVoicings, WholeStateMigration)
{
    auto s = defaultState();
    s[(size_t) drumSlot (kKick, kModel)] = 6.0f;
    s[(size_t) drumSlot (kKick, kDrive)] = 0.05f;
    s[(size_t) drumSlot (kClosedHat, kModel)] = 1.0f;
    s[(size_t) drumSlot (kClosedHat, kShapeB)] = 0.925f;
    // 4.5 is read as box 4 (halves to even), where a ring under the floor goes to the home.
    s[(size_t) drumSlot (kOpenHat, kModel)] = 4.5f;
    s[(size_t) drumSlot (kOpenHat, kShapeB)] = 0.1f;
    // A model slot that is not a number is read as box 0: no change.
    s[(size_t) drumSlot (kMetal, kModel)] = kNaN;
    s[(size_t) drumSlot (kMetal, kShapeB)] = 0.05f;
    // Snare drive and ring are never migrated.
    s[(size_t) drumSlot (kSnare, kModel)] = 6.0f;
    s[(size_t) drumSlot (kSnare, kDrive)] = 0.05f;

    auto expected = s;
    expected[(size_t) drumSlot (kKick, kDrive)] = 0.2f;
    expected[(size_t) drumSlot (kClosedHat, kShapeB)] = 0.7f;
    expected[(size_t) drumSlot (kOpenHat, kShapeB)] = 0.65f;

    fromOldCurves (s);
    for (int i = 0; i < kNumParams; ++i)
    {
        if (std::isnan (expected[(size_t) i]))
            EXPECT_TRUE (std::isnan (s[(size_t) i])) << i;
        else
            EXPECT_NEAR (s[(size_t) i], expected[(size_t) i], 1e-6f) << i;
    }
}

TEST (MavessaVoicings, KickDriveMigratesOnlyFromBoxFour)
{
    // Box 6 lifts 0.05 to 0.2; boxes 3 (no migration), 4 and 7 keep it. The Model slot is read
    // as the nearest box, halves to even, clamped to 0..7.
    const float cases[][2] = { { 3.0f, 0.05f }, { 4.5f, 0.05f }, { 5.5f, 0.2f }, { 6.0f, 0.2f },
                               { 6.5f, 0.2f },  { 7.5f, 0.05f }, { 20.0f, 0.05f } };
    for (const auto& c : cases)
    {
        auto s = defaultState();
        s[(size_t) drumSlot (kKick, kModel)] = c[0];
        s[(size_t) drumSlot (kKick, kDrive)] = 0.05f;
        fromOldCurves (s);
        EXPECT_NEAR (s[(size_t) drumSlot (kKick, kDrive)], c[1], 1e-6f) << c[0];
    }
}

TEST (MavessaVoicings, MigrationIsMeantToRunOnce)
{
    // A second pass treats migrated values as old ones again: a box-1 ring drops to its home
    // and a box-6 kick drive climbs to its home. Boxes whose home sits at or above the old
    // floor, and the other kick boxes, are unchanged by a second pass.
    auto s = defaultState();
    applyBoxVoicing (s, 1);
    s[(size_t) drumSlot (kKick, kModel)] = 6.0f;
    s[(size_t) drumSlot (kKick, kDrive)] = 0.05f;
    s[(size_t) drumSlot (kClosedHat, kShapeB)] = 0.925f;
    s[(size_t) drumSlot (kOpenHat, kModel)] = 7.0f;
    s[(size_t) drumSlot (kOpenHat, kShapeB)] = 0.1f;

    fromOldCurves (s);
    EXPECT_NEAR (s[(size_t) drumSlot (kKick, kDrive)], 0.2f, 1e-6f);
    EXPECT_NEAR (s[(size_t) drumSlot (kClosedHat, kShapeB)], 0.7f, 1e-6f);
    EXPECT_NEAR (s[(size_t) drumSlot (kOpenHat, kShapeB)], 0.3f, 1e-6f);

    fromOldCurves (s);
    EXPECT_NEAR (s[(size_t) drumSlot (kKick, kDrive)], 0.4f, 1e-6f);
    EXPECT_NEAR (s[(size_t) drumSlot (kClosedHat, kShapeB)], 0.4f, 1e-6f);
    EXPECT_NEAR (s[(size_t) drumSlot (kOpenHat, kShapeB)], 0.3f, 1e-6f);
}

TEST (MavessaVoicings, SetStepLevels)
{
    auto s = defaultState();
    const int steps = stepsSlot (kKick, 0), accents = steps + 1;
    ASSERT_EQ (steps, 20);

    struct Case
    {
        int step, level, steps, accents;
    };
    // Applied in order on the kick's pattern A (4369 / 257 by default).
    const Case cases[] = {
        { 4, 2, 4369, 257 | 16 },  // accent an existing hit
        { 4, 1, 4369, 257 },       // drop the accent, keep the hit
        { 1, 2, 4371, 259 },       // new accented hit
        { 1, 0, 4369, 257 },       // clear hit and accent
        { 0, 0, 4368, 256 },       // clear an accented hit
        { 0, -3, 4368, 256 },      // negative clears too
        { 15, 9, 4368 | 32768, 256 | 32768 },
        { 15, 1, 4368 | 32768, 256 },
    };
    for (const auto& c : cases)
    {
        setStep (s, kKick, 0, c.step, c.level);
        EXPECT_EQ (s[(size_t) steps], (float) c.steps) << c.step << " " << c.level;
        EXPECT_EQ (s[(size_t) accents], (float) c.accents) << c.step << " " << c.level;
    }
}

TEST (MavessaVoicings, SetStepClampsItsIndexes)
{
    struct Case
    {
        int lane, pattern, step, slot, bit;
    };
    const Case cases[] = {
        { 9, 9, 20, 20 + 26 * 7 + 14, 15 },
        { -1, -1, -1, 20, 0 },
        { 3, 5, 7, 20 + 26 * 3 + 10, 7 },
        { 7, 0, 2, 202, 2 },
    };
    for (const auto& c : cases)
    {
        State s {};
        setStep (s, c.lane, c.pattern, c.step, 2);
        for (int i = 0; i < kNumParams; ++i)
        {
            const float want = (i == c.slot || i == c.slot + 1) ? (float) (1 << c.bit) : 0.0f;
            EXPECT_EQ (s[(size_t) i], want) << c.lane << " " << c.pattern << " " << c.step << " slot " << i;
        }
    }
}

TEST (MavessaVoicings, SetStepRepairsBadMasks)
{
    struct Case
    {
        float stored;
        float steps; // after setting step 0 with accent
    };
    const Case cases[] = {
        { kNaN, 1.0f }, { kInf, 65535.0f }, { -kInf, 1.0f }, { 1.0e9f, 65535.0f },
        { -5.0f, 1.0f }, { 2.5f, 3.0f }, { 3.5f, 5.0f }, { 65536.0f, 65535.0f },
    };
    for (const auto& c : cases)
    {
        State s {};
        s[20] = c.stored;
        s[21] = c.stored;
        setStep (s, 0, 0, 0, 2);
        EXPECT_EQ (s[20], c.steps) << c.stored;
        EXPECT_EQ (s[21], c.steps) << c.stored;
    }
}

TEST (MavessaVoicings, AllEightPick)
{
    const int pick[] = { 5, 1, 6, 2, 4, 0, 3, 7 };
    for (int lane = 0; lane < kNumDrums; ++lane)
        EXPECT_EQ (allEightModel (lane), pick[lane]) << lane;
    EXPECT_EQ (allEightModel (-1), 5);
    EXPECT_EQ (allEightModel (8), 7);
}

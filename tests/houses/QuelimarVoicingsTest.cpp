/*
 * Exercises the box voicings, the conversion of values saved under older knob curves, and the step
 * editor, all of which work on one flat State array. applyBoxVoicing writes a box's six voice
 * knobs and Model into every drum, and getBoxHome returns those same numbers without a state.
 * fromOldCurve converts one value for a given box; fromOldCurves applies it across a state, taking
 * the box from each drum's own Model slot. That conversion belongs to a single pass, because a
 * second one can move box 0's kick Drive again. setStep changes one step in a pattern's pair of
 * neighbouring masks.
 */
#include "houses/quelimar/QuelimarVoicings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::quelimar;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Knob order is Tune, Decay, Tone, ShapeA, ShapeB, Drive, Level, Pan, Mute, Model, numbered 0 to
// 9; the bare numbers used as knobs below follow it.
float at (const State& s, int drum, int knob) { return s[(size_t) drumSlot (drum, knob)]; }

/** A state whose every slot holds a value no voicing writes, so untouched slots show. */
State marked()
{
    State s;
    // The value also differs from slot to slot, so a number copied from the wrong slot shows too.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.123f + (float) i;
    return s;
}
} // namespace

TEST (QuelimarVoicings, BoxHomesHoldTheVoicing)
{
    buildTablesAhead();
    buildTablesAhead(); // harmless when repeated

    struct Row { int box, drum; float tune, decay, tone, shapeA, shapeB, drive; };
    // The six values stand in knob order, which lets the loop below use k both as knob number and
    // as position in the array. They are compared exactly because homes are plain stored values,
    // not results of arithmetic.
    const Row rows[] = {
        { 0, 0, 50, 700, 0.45f, 0.6f, 0.3f, 0.4f },
        { 0, 3, 1100, 40, 0.6f, 0.6f, 0.3f, 0.1f },
        { 0, 7, 1.1f, 900, 0.55f, 0.2f, 0.5f, 0 },
        { 1, 1, 205, 190, 0.55f, 0.55f, 0.3f, 0.05f },
        { 1, 3, 1150, 35, 0.55f, 0.55f, 0.55f, 0 },
        { 1, 5, 1.15f, 35, 0.6f, 0.65f, 0.3f, 0 },
        { 2, 2, 1300, 260, 0.55f, 0.35f, 0.25f, 0.05f },
        { 2, 4, 115, 400, 0.45f, 0.35f, 0.7f, 0.05f },
        { 2, 6, 1.15f, 300, 0.65f, 0.65f, 0.35f, 0 },
        { 3, 0, 42, 1400, 0.25f, 0.35f, 0.45f, 0.2f },
        { 3, 3, 650, 80, 0.35f, 0.35f, 0.9f, 0 },
        { 3, 6, 0.85f, 700, 0.35f, 0.65f, 0.55f, 0 },
        { 3, 7, 0.8f, 2400, 0.35f, 0.2f, 0.75f, 0 },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (testing::Message() << "box " << r.box << " drum " << r.drum);
        const float want[] = { r.tune, r.decay, r.tone, r.shapeA, r.shapeB, r.drive };
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ (getBoxHome (r.box, r.drum, k), want[k]) << "knob " << k;
        // The home of Model is the box's own number, so a drum set to its homes also records which
        // box they came from.
        EXPECT_EQ (getBoxHome (r.box, r.drum, kModel), (float) r.box);
    }

    // Level, Pan and Mute of a home are the table's defaults.
    const auto defaults = defaultState();
    for (int b = 0; b < kNumBoxes; ++b)
        for (int d = 0; d < kNumDrums; ++d)
            for (int k : { (int) kLevel, (int) kPan, (int) kMute })
                EXPECT_EQ (getBoxHome (b, d, k), at (defaults, d, k));
}

TEST (QuelimarVoicings, HomeIndexesClamped)
{
    // These first two calls are in range and give the values that the clamped calls below must
    // repeat.
    EXPECT_EQ (getBoxHome (3, 0, 1), 1400.0f);
    EXPECT_EQ (getBoxHome (0, 0, 5), 0.4f);
    EXPECT_EQ (getBoxHome (9, 0, 1), 1400.0f);   // box past the end: TESKA
    EXPECT_EQ (getBoxHome (-5, -1, 5), 0.4f);    // box and drum below: the bear's kick
    EXPECT_EQ (getBoxHome (2, 11, 42), 2.0f);    // drum 7, knob 9: its Model
    EXPECT_EQ (getBoxHome (1, 0, -1), 54.0f);    // knob below: Tune
}

TEST (QuelimarVoicings, ApplyWritesTheClampedBox)
{
    struct Case { int arg, box; };
    // Boxes run from 0 to 3. The clamped number has to reach the Model slots as well: an argument
    // of 7 must store 3, not 7.
    const Case cases[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 3 }, { 7, 3 }, { -2, 0 }, { 1 << 30, 3 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arg);
        auto s = marked();
        const auto before = s;
        applyBoxVoicing (s, c.arg);
        for (int d = 0; d < kNumDrums; ++d)
        {
            EXPECT_EQ (at (s, d, kModel), (float) c.box);
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ (at (s, d, k), getBoxHome (c.box, d, k));
        }
        // Everything but the six voice knobs and Model stays as it was.
        for (int i = 0; i < kNumParams; ++i)
        {
            // Position counted from the kick's Tune. Slot 36 gives 26, and 26 % 26 = 0 is the
            // snare's Tune; slot 16 gives 6, the kick's Level, which must stay untouched.
            const int rel = i - kFirstDrumSlot;
            // Both bounds are needed. Below the drums rel is negative and so is its remainder,
            // which would pass the test for less than 6; at slot 218 the remainder is 0 again
            // although the drums have ended.
            const bool voiced = rel >= 0 && i < kFirstDrumSlot + kNumDrums * kDrumSlots
                                && (rel % kDrumSlots < 6 || rel % kDrumSlots == kModel);
            if (! voiced)
            {
                EXPECT_EQ (s[(size_t) i], before[(size_t) i]) << "slot " << i;
            }
        }
    }
}

TEST (QuelimarVoicings, MetalMixStartsAtItsDefault)
{
    auto s = marked();
    applyBoxVoicing (s, 2);
    // Exact values again: the voicing takes ShapeA of hats and metal drum from the metal home, the
    // same number whichever box is chosen.
    EXPECT_EQ (at (s, 5, kShapeA), 0.65f);
    EXPECT_EQ (at (s, 6, kShapeA), 0.65f);
    EXPECT_EQ (at (s, 7, kShapeA), 0.2f);

    struct Case { int drum, box; float home; };
    // For the kick the metal home and the voiced ShapeA differ: it is 0.5 here, while box 0 voices
    // the kick's ShapeA at 0.6. Drum 12 is read as the metal drum and drum -1 as the kick.
    const Case cases[] = { { 7, 0, 0.2f }, { 7, 3, 0.2f }, { 12, 1, 0.2f }, { 5, 2, 0.65f },
                           { 6, -9, 0.65f }, { 0, 0, 0.5f }, { -1, 3, 0.5f }, { 4, 1, 0.35f } };
    for (const auto& c : cases)
        EXPECT_EQ (getMetalHome (c.drum, c.box), c.home) << c.drum << " " << c.box;
}

TEST (QuelimarVoicings, AllEightPick)
{
    // Each of the four boxes serves two lanes, for example box 0 the kick and the clap. Lanes
    // outside 0 to 7 take the pick of the nearest end.
    const int want[] = { 0, 1, 0, 2, 3, 1, 2, 3 };
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ (allEightModel (lane), want[lane]);
    EXPECT_EQ (allEightModel (-1), 0);
    EXPECT_EQ (allEightModel (99), 3);
}

TEST (QuelimarOldCurves, SingleValues)
{
    struct Case { int drum, box, knob; float value, want; };
    // In box 0 the kick Drive range 0 to 0.1 is stretched onto 0 to the home 0.4, a factor of 4,
    // so 0.05 becomes 0.2 and anything from 0.1 up becomes 0.4. NaN comes out as the target or the
    // home, unlike in the varo::mavessa function of the same name, which returns NaN. The drum is
    // not clamped here: drum 8 keeps 0.1, where the metal drum would give 0.3.
    const Case cases[] = {
        // hats and metal Ring: every home sits at or above its box's target, so old values
        // below the target rise to it and the rest stay
        { 5, 0, 4, 0.2f, 0.3f },
        { 5, 0, 4, 0.8f, 0.8f },
        { 6, 1, 4, 0.1f, 0.25f },
        { 7, 3, 4, 0.1f, 0.55f },
        { 7, 3, 4, 0.6f, 0.6f },
        { 6, 9, 4, 0.1f, 0.55f },   // box clamped to 3
        { 6, -4, 4, 0.1f, 0.3f },   // box clamped to 0
        { 5, 0, 4, kNaN, 0.3f },
        // kick Drive, box 0: old value + 0.9 saturated at 0.1, the travel below is stretched
        { 0, 0, 5, 0.4f, 0.4f },
        { 0, 0, 5, 0.1f, 0.4f },
        { 0, 0, 5, 0.05f, 0.2f },
        { 0, 0, 5, 0.0f, 0.0f },
        { 0, 0, 5, -0.5f, 0.0f },
        { 0, 0, 5, kNaN, 0.4f },
        // kick Drive, boxes 1..3: below the home unchanged, above it limited to 1 - offset
        { 0, 1, 5, 0.0f, 0.0f },
        { 0, 1, 5, 0.15f, 0.15f },
        { 0, 1, 5, 0.9f, 0.7f },
        { 0, 2, 5, 0.5f, 0.5f },
        { 0, 3, 5, 1.0f, 0.75f },
        { 0, 1, 5, kInf, 0.7f },
        // nothing else moves
        { 2, 1, 4, 0.7f, 0.7f },
        { 5, 0, 3, 0.1f, 0.1f },
        { 0, 0, 4, 0.1f, 0.1f },
        { 8, 0, 4, 0.1f, 0.1f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (fromOldCurve (c.drum, c.box, c.knob, c.value), c.want, 1.0e-6f)
            << "drum " << c.drum << " box " << c.box << " knob " << c.knob << " value " << c.value;
}

TEST (QuelimarOldCurves, WholeStateUsesEachDrumsModel)
{
    auto s = marked();
    s[(size_t) drumSlot (0, kModel)] = 0.0f;
    s[(size_t) drumSlot (0, kDrive)] = 0.05f;
    // Rounding to the even neighbour is visible in the result: box 3 would have lifted the ring to
    // 0.55 instead of 0.3.
    s[(size_t) drumSlot (5, kModel)] = 2.5f;  // halves to even: box 2, target 0.3
    s[(size_t) drumSlot (5, kShapeB)] = 0.1f;
    s[(size_t) drumSlot (6, kModel)] = 3.5f;  // rounds to 4, clamped to 3: target 0.55
    s[(size_t) drumSlot (6, kShapeB)] = 0.1f;
    s[(size_t) drumSlot (7, kModel)] = kNaN;   // box 0: target 0.3
    s[(size_t) drumSlot (7, kShapeB)] = 0.1f;
    const auto before = s;

    // Every drum is converted by its own Model, so one call handles four different cases here.
    fromOldCurves (s);

    EXPECT_NEAR (at (s, 0, kDrive), 0.2f, 1.0e-6f);
    EXPECT_EQ (at (s, 5, kShapeB), 0.3f);
    EXPECT_EQ (at (s, 6, kShapeB), 0.55f);
    EXPECT_EQ (at (s, 7, kShapeB), 0.3f);
    // The Model slots are among those compared, so 2.5, 3.5 and NaN must still be stored as they
    // were: the rounded box is used for the lookup and not written back.
    for (int i = 0; i < kNumParams; ++i)
        if (i != drumSlot (0, kDrive) && i != drumSlot (5, kShapeB) && i != drumSlot (6, kShapeB)
            && i != drumSlot (7, kShapeB))
        {
            const float a = s[(size_t) i], b = before[(size_t) i];
            // NaN is unequal to itself, so the metal drum's Model needs the second condition to
            // count as unchanged.
            EXPECT_TRUE (a == b || (std::isnan (a) && std::isnan (b))) << "slot " << i;
        }
}

TEST (QuelimarOldCurves, MigratingTwice)
{
    // The Ring and the drive of boxes 1..3 settle after one pass; the bear's kick drive below
    // 0.1 is stretched four times over on every pass until it passes 0.1 and jumps to the home.
    struct Case { int box; float value, once, twice; };
    // In box 0, 0.02 becomes 0.08 and then 0.32, while 0.05 becomes 0.2, which is already past 0.1
    // and so goes to 0.4 the next time. Zero stays zero, and 0.4 maps to itself.
    const Case cases[] = {
        { 0, 0.01f, 0.04f, 0.16f }, { 0, 0.02f, 0.08f, 0.32f }, { 0, 0.05f, 0.2f, 0.4f },
        { 0, 0.3f, 0.4f, 0.4f },    { 0, 0.0f, 0.0f, 0.0f },   { 1, 0.9f, 0.7f, 0.7f },
        { 2, 0.1f, 0.1f, 0.1f },    { 3, 0.6f, 0.6f, 0.6f },
    };
    for (const auto& c : cases)
    {
        auto s = defaultState();
        s[(size_t) drumSlot (0, kModel)] = (float) c.box;
        s[(size_t) drumSlot (0, kDrive)] = c.value;
        fromOldCurves (s);
        EXPECT_NEAR (at (s, 0, kDrive), c.once, 1.0e-5f) << c.box << " " << c.value;
        fromOldCurves (s);
        EXPECT_NEAR (at (s, 0, kDrive), c.twice, 1.0e-5f) << c.box << " " << c.value;
    }

    for (int b = 0; b < kNumBoxes; ++b)
        for (int d = 5; d <= 7; ++d)
            for (float v = 0.0f; v <= 1.0f; v += 0.05f)
            {
                // A ring value is either raised to the target or returned as it is, so a second
                // pass must match bit for bit and no tolerance is needed. The rounding error that
                // builds up in v does no harm, as each result is compared only with its own
                // repeat.
                const float once = fromOldCurve (d, b, kShapeB, v);
                EXPECT_EQ (fromOldCurve (d, b, kShapeB, once), once);
            }
}

TEST (QuelimarSteps, SetClearAndAccent)
{
    struct Op { int lane, pattern, step, level; int steps, accents; };
    // The operations run in order on one state, so each expected pair includes the steps left by
    // earlier rows. Level 0 or below clears hit and accent, 1 sets a plain hit and removes an
    // accent, 2 or more sets both. The third row adds bit 0 to the 16 already there, giving 17,
    // but accents only step 0.
    const Op ops[] = {
        { 0, 0, 4, 2, 16, 16 },
        { 0, 0, 4, 1, 16, 0 },
        { 0, 0, 0, 7, 17, 1 },
        { 0, 0, 4, 0, 1, 1 },
        { 0, 0, 0, -3, 0, 0 },
        { 0, 0, 25, 1, 32768, 0 },   // step clamped to 15
        { 0, 0, -4, 2, 32769, 1 },   // step clamped to 0
    };
    State s {};
    for (const auto& op : ops)
    {
        setStep (s, op.lane, op.pattern, op.step, op.level);
        EXPECT_EQ (s[(size_t) stepsSlot (op.lane, op.pattern)], (float) op.steps) << op.step << " " << op.level;
        EXPECT_EQ (s[(size_t) stepsSlot (op.lane, op.pattern) + 1], (float) op.accents) << op.step << " " << op.level;
    }

    State t {};
    // Slot 20 + 26 * 7 + 2 * 7 = 216. Level 1 leaves the accents mask beside it empty.
    setStep (t, 9, 9, 20, 1); // metal drum, pattern H, step 15
    EXPECT_EQ (t[216], 32768.0f);
    EXPECT_EQ (t[217], 0.0f);
    // Step 3 is bit 3, worth 8, and level 2 sets it in both masks.
    setStep (t, -1, -1, 3, 2); // kick, pattern A
    EXPECT_EQ (t[20], 8.0f);
    EXPECT_EQ (t[21], 8.0f);
    setStep (t, 3, 2, 1, 1); // rim, pattern C: slot 20 + 78 + 4
    EXPECT_EQ (t[102], 2.0f);
}

TEST (QuelimarSteps, BadMasksBecomeValid)
{
    struct Case { float steps, accents; int step, level; float wantSteps, wantAccents; };
    // Stored masks are made whole numbers from 0 to 65535 before the step is changed, with NaN
    // read as 0. So 70000 becomes 65535, and clearing step 0 leaves 65534. In the fourth row both
    // masks start full; level 1 keeps the hit on step 15 but removes its accent, 65535 - 32768 =
    // 32767.
    const Case cases[] = {
        { 70000.0f, 70000.0f, 0, 0, 65534.0f, 65534.0f },
        { kNaN, kNaN, 3, 2, 8.0f, 8.0f },
        { -5.0f, -kInf, 0, 1, 1.0f, 0.0f },
        { kInf, kInf, 15, 1, 65535.0f, 32767.0f },
        { 2.5f, 3.5f, 5, 0, 2.0f, 4.0f },   // halves to even
    };
    for (const auto& c : cases)
    {
        auto s = defaultState();
        s[(size_t) stepsSlot (2, 5)] = c.steps;
        s[(size_t) stepsSlot (2, 5) + 1] = c.accents;
        // One call repairs both masks, even where the step itself was already clear, as in the
        // last row.
        setStep (s, 2, 5, c.step, c.level);
        EXPECT_EQ (s[(size_t) stepsSlot (2, 5)], c.wantSteps) << c.steps;
        EXPECT_EQ (s[(size_t) stepsSlot (2, 5) + 1], c.wantAccents) << c.accents;
    }
}

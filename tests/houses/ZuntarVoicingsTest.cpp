/*
 * Pins the layout and edge cases of a flat state in which each of eight drums has a box number and
 * a block of 17 values. applyBoxVoicing copies a box's row of home values into a drum's block,
 * getBoxHome reads the same values singly, and the default state has to agree with both. Other
 * cases run fromOldCurves, which rewrites a few tom and multi values in place, and setStep, which
 * edits bit masks kept as floats in those blocks.
 */
#include "houses/zuntar/ZuntarVoicings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace varo::zuntar;

namespace
{
// NaN equals nothing, itself included, so the cases below use it only as an input; the wanted
// values are all finite.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct VoicingRow
{
    int box, drum;
    // In slot order: the row for box 5 and drum 1 fills slots 58 to 63 (41 + 17 + k), and its box
    // number goes to slot 182.
    float knobs[6];
};

// Rows of the box table, one from every box, across all eight drums.
const VoicingRow kVoicingRows[] = {
    { 0, 4, { 200, 180, 0.35f, 0.65f, 0.3f, 0 } },
    { 1, 5, { 1.05f, 45, 0.45f, 0.25f, 0.2f, 0 } },
    { 2, 0, { 47, 700, 0.45f, 0.55f, 0.35f, 0.25f } },
    { 3, 7, { 1100, 330, 0.45f, 0.45f, 0.3f, 0.05f } },
    { 4, 3, { 2400, 90, 0.5f, 0.15f, 0.25f, 0 } },
    { 5, 1, { 70, 600, 0.3f, 0.7f, 0.3f, 0.25f } },
    { 6, 6, { 1.05f, 520, 0.6f, 0.35f, 0.3f, 0 } },
    { 7, 2, { 180, 380, 0.25f, 0.35f, 0.45f, 0.15f } },
    { 0, 1, { 110, 300, 0.1f, 0, 0.3f, 0 } },
    { 5, 3, { 900, 140, 0.7f, 0.6f, 0.1f, 0.2f } },
};
} // namespace

// The slots are plain numbers here, so a shift in the layout shows up even if the named slot
// helpers shift along with it.
TEST (ZuntarVoicing, WritesTheBoxRowIntoOneDrum)
{
    for (const auto& row : kVoicingRows)
    {
        State s = defaultState();
        applyBoxVoicing (s, row.box, row.drum);
        EXPECT_EQ (s[(size_t) (181 + row.drum)], (float) row.box);
        for (int k = 0; k < 6; ++k)
        {
            EXPECT_EQ (s[(size_t) (41 + 17 * row.drum + k)], row.knobs[k]) << row.box << "/" << row.drum << " knob " << k;
            EXPECT_EQ (getBoxHome (row.box, row.drum, k), row.knobs[k]) << row.box << "/" << row.drum << " knob " << k;
        }
    }

    // Box and drum are clamped: box 9 is box 7, drum -3 is drum 0.
    State s = defaultState();
    applyBoxVoicing (s, 9, -3);
    EXPECT_EQ (s[181], 7.0f);
    const float oneVoiceBass[] = { 46, 750, 0.5f, 0.55f, 0.4f, 0.25f };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (s[(size_t) (41 + k)], oneVoiceBass[k]) << k;
}

TEST (ZuntarVoicing, TouchesOnlyTheDrumsSevenSlots)
{
    // A state of out-of-range values shows every slot the call writes, and that hand-written
    // values elsewhere are left alone.
    for (int box = 0; box < kNumBoxes; ++box)
        for (int drum = 0; drum < kNumDrums; ++drum)
        {
            State s;
            s.fill (1.0e6f);
            applyBoxVoicing (s, box, drum);
            for (int i = 0; i < kNumParams; ++i)
            {
                // The box number lies apart from the six knobs: for drum 2 the slots are 75 to 80
                // and 183.
                const bool voiced = i == modelSlot (drum) || (i >= drumSlot (drum, kTune) && i <= drumSlot (drum, kDrive));
                if (! voiced)
                {
                    EXPECT_EQ (s[(size_t) i], 1.0e6f) << "box " << box << " drum " << drum << " slot " << i;
                    continue;
                }
                // Every voicing value lies inside its knob's range, so the clamp leaves it alone.
                const auto& r = getParamSpec (i);
                EXPECT_GE (s[(size_t) i], r.min) << r.id;
                EXPECT_LE (s[(size_t) i], r.max) << r.id;
                // The box slot holds a box number, which has no home value to compare with.
                if (i != modelSlot (drum))
                    EXPECT_EQ (s[(size_t) i], getBoxHome (box, drum, i - drumSlot (drum, kTune))) << r.id;
            }
        }
}

// Putting the home box on every drum changes nothing only if the default state already holds that
// box number and its knob values. A change to a home box row therefore has to reach the default
// state as well.
TEST (ZuntarVoicing, HomeBoxIsTheDefaultState)
{
    const State defaults = defaultState();
    State s = defaults;
    for (int d = 0; d < kNumDrums; ++d)
        applyBoxVoicing (s, kHomeBox, d);
    EXPECT_EQ (s, defaults);

    for (int d = 0; d < kNumDrums; ++d)
        for (int k = 0; k < kNumVoiceKnobs; ++k)
            EXPECT_EQ (getBoxHome (kHomeBox, d, k), defaults[(size_t) drumSlot (d, k)]) << d << "/" << k;
}

TEST (ZuntarHomes, ValuesAndClamping)
{
    EXPECT_FLOAT_EQ (getBoxHome (5, 1, 4), 0.3f);
    EXPECT_FLOAT_EQ (getBoxHome (0, 7, 3), 0.1f); // the clap's spread on the ORGAN BOX

    struct Case
    {
        int box, drum, knob;
        int sameBox, sameDrum, sameKnob;
    };
    // Each index clamps on its own: box 100, drum 3, knob 6 reads as box 7, drum 3, knob 5.
    const Case cases[] = {
        { -1, 9, 7, 0, 7, 5 },
        { 8, -2, -1, 7, 0, 0 },
        { 100, 3, 6, 7, 3, 5 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getBoxHome (c.box, c.drum, c.knob), getBoxHome (c.sameBox, c.sameDrum, c.sameKnob))
            << c.box << "/" << c.drum << "/" << c.knob;

    // The lookups above work without this call, and a second call must leave the values as they
    // were.
    buildTablesAhead();
    buildTablesAhead();
    EXPECT_FLOAT_EQ (getBoxHome (5, 1, 4), 0.3f);
}

// On box 5 the MOD is raised to at least 0.6, and drum 1 also gets a time of 0.3 whatever it had:
// 0.9 falls to it and 0.1 rises to it. Slots 61 and 62 are knobs 3 and 4 of drum 1, and slot 78 is
// knob 3 of drum 2, whose time stays.
TEST (ZuntarOldCurves, KickBoxModOfTheTwoToms)
{
    struct Case
    {
        float box1, mod1, time1, box2, mod2;
        float wantMod1, wantTime1, wantMod2;
    };
    const Case cases[] = {
        { 5, -0.2f, 0.9f, 4, -0.2f, 0.6f, 0.3f, -0.2f },   // drum 1 on the KICK BOX only
        { 5, 0.8f, 0.1f, 5, 0.3f, 0.8f, 0.3f, 0.6f },      // a larger MOD stays
        { 4, -0.2f, 0.9f, 5, 0.9f, -0.2f, 0.9f, 0.9f },    // drum 2 on the KICK BOX only
        { 4.5f, -0.2f, 0.9f, 5.5f, -0.2f, -0.2f, 0.9f, -0.2f }, // halves go to even: 4 and 6
        { 4.6f, 0, 0.9f, 5.4f, 0, 0.6f, 0.3f, 0.6f },      // nearest box 5
        { 5, kNaN, 0.9f, 5, kNaN, 0.6f, 0.3f, 0.6f },      // a damaged MOD lands on the floor
        { 12, 0, 0.9f, -3, 0, 0, 0.9f, 0 },                // out-of-range boxes clamp to 7 and 0
    };
    for (const auto& c : cases)
    {
        State s = defaultState();
        s[182] = c.box1;
        s[61] = c.mod1;
        s[62] = c.time1;
        s[183] = c.box2;
        s[78] = c.mod2;
        State want = s;
        want[61] = c.wantMod1;
        want[62] = c.wantTime1;
        want[78] = c.wantMod2;

        fromOldCurves (s);
        EXPECT_EQ (s[61], c.wantMod1) << c.box1 << "/" << c.mod1;
        EXPECT_FLOAT_EQ (s[62], c.wantTime1) << c.box1 << "/" << c.time1;
        EXPECT_EQ (s[78], c.wantMod2) << c.box2 << "/" << c.mod2;
        // Nothing else moves (the default multi Decay, 90 ms, is past the migrated range).
        for (int i = 0; i < kNumParams; ++i)
            if (i != 61 && i != 62 && i != 78)
                EXPECT_EQ (s[(size_t) i], want[(size_t) i]) << "slot " << i;
    }
}

// From 8 to 12 the distance to 12 grows by a factor of 1.75: 10 becomes 12 - 2 * 1.75 = 8.5.
// Anything lower ends at 5, and 12 and above stay. A second run stretches again, 8.5 to 12 - 3.5 *
// 1.75 = 5.875, so an old state must be converted just once.
TEST (ZuntarOldCurves, MultiDecayOnceAndTwice)
{
    struct Case
    {
        float old, once, twice;
    };
    const Case cases[] = {
        { 5, 5, 5 },
        { 8, 5, 5 },
        { 9, 6.75f, 5 },
        { 10, 8.5f, 5.875f },
        { 11.9f, 11.825f, 11.69375f },
        { 12, 12, 12 },
        { 200, 200, 200 },
        { 2, 5, 5 },
        { -kInf, 5, 5 },
        { kNaN, 12, 12 },
    };
    for (const auto& c : cases)
        for (int box = 0; box < kNumBoxes; ++box) // whatever the multi's box
        {
            State s = defaultState();
            // Slot 184 is the box of drum 3, and slot 93 (41 + 51 + 1) is its knob 1.
            s[184] = (float) box;
            s[93] = c.old;
            fromOldCurves (s);
            EXPECT_FLOAT_EQ (s[93], c.once) << c.old << " on box " << box;
            fromOldCurves (s);
            EXPECT_FLOAT_EQ (s[93], c.twice) << c.old << " on box " << box;
        }
}

// A pattern is two 16-bit masks held as floats, steps then accents, at 50 + 17 * lane + 2 *
// pattern. Step 3 is bit 3, so level 2 turns 0 and 0 into 8 and 8, while level 1 sets the step bit
// and clears the accent.
TEST (ZuntarSteps, LevelsBitsAndClamps)
{
    struct Op
    {
        int lane, pattern, step, level;
    };
    struct Case
    {
        float startSteps, startAccents;
        Op ops[2];
        // An unused second op is all zeros, which would clear step 0 of lane 0, pattern 0, so the
        // count keeps it from running.
        int opCount;
        int slot;
        float steps, accents;
    };
    const Case cases[] = {
        { 0, 0, { { 4, 1, 3, 2 }, { 4, 1, 3, 1 } }, 2, 50 + 68 + 2, 8, 0 },      // accent then plain: on, no accent
        { 0, 0, { { 4, 1, 3, 2 }, {} }, 1, 50 + 68 + 2, 8, 8 },
        { 8, 8, { { 4, 1, 3, 0 }, {} }, 1, 50 + 68 + 2, 0, 0 },                  // level 0 clears both
        { 0, 0, { { 2, 3, 20, 1 }, {} }, 1, 50 + 34 + 6, 32768, 0 },             // step 20 writes step 15
        { 0, 0, { { 2, 3, -5, 7 }, {} }, 1, 50 + 34 + 6, 1, 1 },                 // step -5 is 0; level 7 accents
        { 0, 0, { { 9, 4, 0, 1 }, {} }, 1, 50 + 119 + 6, 1, 0 },                 // lane 9 is 7, pattern 4 is 3
        { 0, 0, { { -1, -1, 1, 1 }, {} }, 1, 50, 2, 0 },                         // lane and pattern -1 are 0
        { 70000, 70000, { { 0, 0, 0, 0 }, {} }, 1, 50, 65534, 65534 },           // 70000 first clamps to 65535
        { kNaN, kInf, { { 0, 0, 4, 1 }, {} }, 1, 50, 16, 65519 },                // NaN reads 0, infinity 65535
        { -kInf, -7, { { 0, 0, 0, 2 }, {} }, 1, 50, 1, 1 },
        { 4.5f, 5.5f, { { 0, 0, 15, 0 }, {} }, 1, 50, 4, 6 },                    // halves to even, then rewritten whole
    };
    for (const auto& c : cases)
    {
        State s = defaultState();
        s[(size_t) c.slot] = c.startSteps;
        s[(size_t) c.slot + 1] = c.startAccents;
        State want = s;
        // A NaN start value would make the whole-state comparison fail, so both slots get their
        // wanted numbers first.
        want[(size_t) c.slot] = c.steps;
        want[(size_t) c.slot + 1] = c.accents;

        for (int i = 0; i < c.opCount; ++i)
            setStep (s, c.ops[i].lane, c.ops[i].pattern, c.ops[i].step, c.ops[i].level);

        EXPECT_EQ (s[(size_t) c.slot], c.steps) << "slot " << c.slot;
        EXPECT_EQ (s[(size_t) c.slot + 1], c.accents) << "slot " << c.slot;
        EXPECT_EQ (s, want) << "another slot changed, slot " << c.slot;
    }
}

TEST (ZuntarBoxes, ColoursAndAllEightKit)
{
    const std::uint32_t colours[] = { 0xff8a5a32, 0xff5c5f63, 0xff23272e, 0xff9aa3ab,
                                      0xffc9cacb, 0xffd8642a, 0xff17181a, 0xffe9e6de };
    const int kit[] = { 5, 1, 2, 7, 3, 0, 6, 4 };
    // Eight different numbers, all from 0 to 7, mean that the kit uses each box exactly once.
    std::set<int> boxes;
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (getModelColour (i), colours[i]) << i;
        EXPECT_EQ (allEightModel (i), kit[i]) << i;
        boxes.insert (allEightModel (i));
    }
    EXPECT_EQ (boxes.size(), 8u);

    EXPECT_EQ (getModelColour (-1), colours[0]);
    EXPECT_EQ (getModelColour (8), colours[7]);
    EXPECT_EQ (allEightModel (-5), 5);
    EXPECT_EQ (allEightModel (99), 4);
}

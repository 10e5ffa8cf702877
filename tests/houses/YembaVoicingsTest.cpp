/*
 * Checks the functions that write to a yemba state, applyBoxVoicing and setStep, and the small
 * per-box tables for the editor. Each test starts from defaultState, makes one call and then looks
 * both at the slots that should move and, through changed, at those that should not. The expected
 * numbers depend on the default knob values, so changing a default in the parameter table also
 * changes the results here.
 */
#include "houses/yemba/YembaVoicings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace y = varo::yemba;

namespace
{
// The six knobs stand in slot order, so knobs[k] belongs to laneSlot (drum, k).
struct VoicingCase
{
    int box, drum;
    float knobs[6]; // tune, decay, tone, shape A, shape B, drive
};

// The tolerance grows with the value but has a floor: a decay of 942.5 may be off by about 0.0019,
// a tone of 0.25 by 0.000002. The array reference makes the compiler reject a row without exactly
// six values.
void expectKnobs (const y::State& s, int drum, const float (&want)[6])
{
    for (int k = 0; k < 6; ++k)
        EXPECT_NEAR (s[(size_t) y::laneSlot (drum, k)], want[k], 2e-6f * std::max (1.0f, std::abs (want[k])))
            << "knob " << k;
}

/** Slots where two states differ. */
std::vector<int> changed (const y::State& a, const y::State& b)
{
    std::vector<int> out;
    // NaN is unequal to itself, so a slot holding NaN is listed even when both states hold it. The
    // result is in ascending order, which expected lists must follow.
    for (int i = 0; i < y::kNumParams; ++i)
        if (! (a[(size_t) i] == b[(size_t) i]))
            out.push_back (i);
    return out;
}
} // namespace

// The rows fit one rule: tune and decay are multiplied by a factor, the other four knobs get an
// offset. Box 0 has decay factor 0.8, giving 650 * 0.8 = 520 on the kick and 55 * 0.8 = 44 on the
// closed hat, and tone offset -0.1, giving 0.35 - 0.1 = 0.25. Box 9 leaves the defaults as they
// are.
TEST (YembaVoicing, BoxRowsOnTheKickAndWorkedExamples)
{
    // clang-format off
    const VoicingCase cases[] = {
        // kick defaults 50 Hz, 650 ms, click 0.35, bend 0.5, bend time 0.3, drive 0.15
        { 0, 0, { 50.0f,  520.0f, 0.25f, 0.5f,  0.25f, 0.25f } },
        { 1, 0, { 50.0f,  552.5f, 0.30f, 0.55f, 0.3f,  0.27f } },
        { 2, 0, { 52.5f,  455.0f, 0.47f, 0.55f, 0.2f,  0.2f  } },
        { 3, 0, { 50.0f,  715.0f, 0.35f, 0.55f, 0.35f, 0.3f  } },
        { 4, 0, { 49.0f,  747.5f, 0.35f, 0.6f,  0.45f, 0.23f } },
        { 5, 0, { 46.0f,  845.0f, 0.45f, 0.7f,  0.45f, 0.4f  } },
        { 6, 0, { 45.0f,  942.5f, 0.47f, 0.75f, 0.5f,  0.5f  } },
        { 7, 0, { 55.0f,  650.0f, 0.43f, 0.5f,  0.4f,  0.15f } },
        { 8, 0, { 50.0f,  650.0f, 0.40f, 0.5f,  0.3f,  0.2f  } },
        { 9, 0, { 50.0f,  650.0f, 0.35f, 0.5f,  0.3f,  0.15f } },
        // closed hat: tune is a factor 0.5..2, drive defaults to 0
        { 7, 5, { 1.1f,    55.0f, 0.63f, 0.65f, 0.4f,  0.0f  } },
        { 0, 5, { 1.0f,    44.0f, 0.45f, 0.65f, 0.25f, 0.1f  } },
        { 2, 3, { 861.0f,  31.5f, 0.67f, 0.55f, 0.15f, 0.35f } },
        // out-of-range box and drum are clamped
        { 12, 0, { 50.0f, 650.0f, 0.35f, 0.5f,  0.3f,  0.15f } },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "box " << c.box << " drum " << c.drum);
        // A fresh state for each row, so no row can pass or fail because of what an earlier
        // voicing left behind.
        auto s = y::defaultState();
        y::applyBoxVoicing (s, c.box, c.drum);
        expectKnobs (s, c.drum, c.knobs);
        // The box slot stores the clamped number: asking for box 12 leaves 9 there, a valid index
        // into the box list.
        EXPECT_EQ (s[(size_t) y::boxSlot (c.drum)], (float) std::clamp (c.box, 0, 9));
    }
}

TEST (YembaVoicing, ClampedArgumentsActAsTheNearestBoxAndDrum)
{
    const std::pair<std::pair<int, int>, std::pair<int, int>> cases[] = {
        { { 12, 0 }, { 9, 0 } }, { { -3, 9 }, { 0, 7 } }, { { 100, -1 }, { 9, 0 } }, { { 4, 8 }, { 4, 7 } },
    };
    for (const auto& [given, meant] : cases)
    {
        auto a = y::defaultState(), b = y::defaultState();
        // Slot 8 is the kick's tune. In the rows that voice drum 7 it stays at 99 in both states
        // and so drops out of the comparison.
        a[8] = b[8] = 99.0f; // any held knob is replaced either way
        y::applyBoxVoicing (a, given.first, given.second);
        y::applyBoxVoicing (b, meant.first, meant.second);
        EXPECT_EQ (changed (a, b), std::vector<int> {}) << given.first << " " << given.second;
    }
}

TEST (YembaVoicing, ResetsHeldKnobsAndTouchesNothingElse)
{
    const auto defaults = y::defaultState();
    auto s = defaults;
    // The voicing has to start from the table's defaults, not from the held values: a NaN would
    // survive any factor or offset, and repeated voicings would pile up.
    const float held[] = { 120.0f, std::numeric_limits<float>::quiet_NaN(), 0.9f, -1.0f,
                           std::numeric_limits<float>::infinity(), 0.0f };
    for (int k = 0; k < 6; ++k)
        s[(size_t) y::laneSlot (0, k)] = held[k];
    s[(size_t) y::boxSlot (0)] = 3.0f;
    // Box 9 equals the defaults, so the whole state, including the box slot that held 3, must come
    // back to the default state.
    y::applyBoxVoicing (s, 9, 0);
    EXPECT_EQ (changed (s, defaults), std::vector<int> {});

    // Voicing the snare moves only its six knobs (21..26) and its box slot (183); box 0 keeps
    // tune and shape A at their defaults, box 6 moves all six.
    const std::pair<int, std::vector<int>> snare[] = {
        { 0, { 22, 23, 25, 26, 183 } },
        { 6, { 21, 22, 23, 24, 25, 26, 183 } },
    };
    for (const auto& [box, slots] : snare)
    {
        // Back to the defaults, so the list shows what one voicing moves and not what two boxes
        // moved between them.
        s = defaults;
        y::applyBoxVoicing (s, box, 1);
        EXPECT_EQ (changed (s, defaults), slots) << box;
    }
}

TEST (YembaVoicing, EveryBoxOnEveryDrumStaysInRange)
{
    for (int box = 0; box < y::kNumBoxes; ++box)
        for (int drum = 0; drum < y::kNumDrums; ++drum)
        {
            auto s = y::defaultState();
            y::applyBoxVoicing (s, box, drum);
            for (int k = 0; k < 6; ++k)
            {
                // Limits come from the slot's own record, since the same knob has different ranges
                // per drum: tune is 25 to 160 on the kick but 0.5 to 2 on the closed hat. A NaN
                // would fail both comparisons.
                const int at = y::laneSlot (drum, k);
                const auto& spec = y::getParamSpec (at);
                EXPECT_GE (s[(size_t) at], spec.min) << box << " " << drum << " " << k;
                EXPECT_LE (s[(size_t) at], spec.max) << box << " " << drum << " " << k;
            }
        }
}

TEST (YembaSteps, SetStep)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Not used as a held value in any row. The test against it is by inequality, so a NaN row
    // counts as different and is written to the state as meant.
    const float keep = -12345.0f; // marker: leave the default in the slot
    const struct
    {
        // Level 0 clears the step and its accent, 1 sets the step without accent, 2 sets both.
        // Accenting step 4 adds bit 16 to the accents: 257 + 16 = 273. Infinity held as steps
        // reads as the full mask, so clearing step 3 leaves 65535 - 8 = 65527.
        int lane, pattern, step, level;
        float heldSteps, heldAccents;
        int slot, steps, accents;
    } cases[] = {
        { 0, 0, 4, 2, keep, keep, 17, 4369, 273 },            // kick A: accent on step 4
        { 0, 0, 0, 1, keep, keep, 17, 4369, 256 },            // level 1 drops the accent
        { 0, 0, 0, -1, keep, keep, 17, 4368, 256 },           // below 0 clears both
        { 0, 0, 1, 7, keep, keep, 17, 4371, 259 },            // above 2 acts as 2
        { 5, 2, 0, 0, keep, keep, 136, 65534, 17476 },        // closed hat C
        { 0, 7, 3, 1, keep, keep, 118, 8, 0 },                // pattern 7 writes D
        { 1, 0, 20, 2, keep, keep, 30, 36880, 36880 },        // step 20 writes step 15
        { -4, 1, 2, 1, keep, keep, 19, 20757, 257 },          // lane -4 is the kick
        { 11, 3, 0, 0, keep, keep, 146, 0, 0 },               // lane 11 is the metal
        { 0, 0, 3, 0, 65535.6f, keep, 17, 65527, 257 },       // above range: read as 65535
        { 0, 0, 3, 1, nan, nan, 17, 8, 0 },                   // not finite: read as empty
        { 0, 0, 3, 0, inf, -inf, 17, 65527, 0 },
        { 0, 0, 0, 2, -7.0f, 1e30f, 17, 1, 65535 },
        { 0, 0, 2, 1, 4.5f, 2.5f, 17, 4 | 4, 2 },             // halves go to the even neighbour
    };
    const auto defaults = y::defaultState();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.lane << " " << c.pattern << " " << c.step << " " << c.level);
        auto s = defaults;
        if (c.heldSteps != keep)
            s[(size_t) c.slot] = c.heldSteps;
        if (c.heldAccents != keep)
            s[(size_t) c.slot + 1] = c.heldAccents;
        // Taken after the held values are placed, so they don't count as changes made by setStep.
        auto before = s;
        y::setStep (s, c.lane, c.pattern, c.step, c.level);
        EXPECT_EQ (s[(size_t) c.slot], (float) c.steps);
        EXPECT_EQ (s[(size_t) c.slot + 1], (float) c.accents);
        // Copies the two slots that may change into the old state; whatever still differs
        // afterwards is a slot setStep had no business touching.
        before[(size_t) c.slot] = s[(size_t) c.slot];
        before[(size_t) c.slot + 1] = s[(size_t) c.slot + 1];
        EXPECT_EQ (changed (s, before), std::vector<int> {});
    }
}

TEST (YembaBoxes, EditorTables)
{
    const std::pair<int, juce::uint32> colours[] = {
        { 0, 0xffc8c0ae }, { 3, 0xff2b2622 }, { 5, 0xff141414 }, { 9, 0xffe7e5df }, { -1, 0xffc8c0ae }, { 10, 0xffe7e5df },
    };
    for (const auto& [box, argb] : colours)
        EXPECT_EQ (y::getModelColour (box), argb) << box;

    // The eight lanes get eight different boxes; 4 and 5 are not among them. Arguments outside 0
    // to 7 give the first or last lane's box.
    const int oneOfEach[] = { 6, 3, 0, 1, 7, 2, 8, 9 };
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ (y::oneOfEachModel (lane), oneOfEach[lane]);
    EXPECT_EQ (y::oneOfEachModel (-1), 6);
    EXPECT_EQ (y::oneOfEachModel (8), 9);
}

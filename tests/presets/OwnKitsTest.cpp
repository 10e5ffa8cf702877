/*
 * Checks the sixteen kits from ownKits() against tables written out here, then calls write and kit
 * directly with short, null and out-of-range input. Row k of kLaneTable and of kGlobals describes
 * kit k, so the order of the list is tested along with its values. Sounds, boxes and levels are
 * read straight from the state, while step patterns go through laneText, which turns two masks
 * back into text that can be compared with a literal. Each test gets its own states, so none
 * depends on another having run.
 */
#include "PresetTestUtil.h"

#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "presets/OwnKits.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace varo::orvata;
using presettest::textOf;

namespace
{
// The accents mask sits in the slot straight after the steps mask, so one index finds both. Hits
// on steps 0 and 4 with an accent on 0 are stored as 17 and 1 and read back as "X...x...........".
std::string laneText (const State& s, int lane, int pattern)
{
    const int at = stepsSlot (lane, pattern);
    return textOf (s[(size_t) at], s[(size_t) at + 1]);
}

// The kits' lanes as published: house/drum/box/level per lane, lanes 0..7.
const char* const kLaneTable[16][9] = {
    { "THE CROSSING", "0/0/6/0.85", "1/4/1/0.7", "2/2/2/0.55", "1/3/4/0.45", "0/4/7/0.5", "2/5/0/0.5", "2/6/0/0.45", "1/2/6/0.4" },
    { "COPPER AND SALT", "1/0/5/0.85", "0/1/3/0.65", "0/2/0/0.5", "2/3/5/0.45", "1/1/2/0.55", "0/5/2/0.5", "0/6/2/0.4", "2/7/6/0.35" },
    { "NIGHT RELAY", "2/0/5/0.85", "0/1/8/0.6", "1/7/3/0.5", "0/3/1/0.45", "2/4/7/0.5", "1/5/6/0.5", "1/6/6/0.45", "0/7/3/0.35" },
    { "FOUNDRY RAIN", "0/0/5/0.85", "2/1/6/0.55", "1/7/0/0.45", "1/3/0/0.45", "1/1/1/0.5", "0/5/0/0.45", "0/6/0/0.4", "2/7/2/0.35" },
    { "BORDER WIRE", "1/0/4/0.85", "2/1/1/0.6", "0/2/9/0.5", "0/3/7/0.4", "2/4/2/0.5", "1/5/2/0.5", "1/6/2/0.4", "0/7/6/0.35" },
    { "CORRUGATED ROOF", "2/0/1/0.85", "1/4/7/0.6", "0/2/2/0.5", "1/3/6/0.45", "0/4/5/0.5", "2/5/3/0.45", "2/6/3/0.4", "1/2/1/0.4" },
    { "SLAG HEAP", "0/0/6/0.9", "0/1/5/0.6", "2/2/5/0.5", "2/3/0/0.4", "1/1/5/0.55", "0/5/5/0.45", "0/6/5/0.4", "1/2/5/0.4" },
    { "SIGNAL HOUSE", "1/0/7/0.85", "2/1/4/0.55", "0/2/8/0.45", "1/3/7/0.45", "2/4/4/0.5", "0/5/9/0.45", "0/6/9/0.35", "2/7/4/0.35" },
    { "WATCHMAN'S BELL", "2/0/6/0.85", "1/4/4/0.55", "2/2/6/0.4", "0/3/0/0.4", "1/1/4/0.5", "2/5/6/0.4", "2/6/6/0.35", "0/7/7/0.4" },
    { "LONG CABLE", "0/0/9/0.85", "1/4/6/0.5", "0/2/3/0.45", "1/3/2/0.45", "2/4/5/0.5", "1/5/4/0.4", "1/6/4/0.35", "2/7/7/0.4" },
    { "OBSIDIAN STEPS", "1/0/2/0.85", "0/1/6/0.55", "2/2/7/0.45", "2/3/7/0.4", "0/4/3/0.5", "0/5/3/0.45", "0/6/3/0.35", "1/2/4/0.4" },
    { "SWITCHING YARD", "2/0/2/0.85", "0/1/1/0.6", "1/7/1/0.5", "1/3/1/0.45", "0/4/1/0.5", "2/5/2/0.45", "2/6/2/0.4", "0/7/1/0.35" },
    { "CENOTE FURNACE", "1/0/6/0.9", "0/1/7/0.55", "1/7/6/0.5", "0/3/5/0.4", "1/1/6/0.5", "2/5/5/0.45", "2/6/5/0.4", "1/2/7/0.4" },
    { "SECOND HAND STREET", "2/0/3/0.85", "1/4/0/0.55", "0/2/4/0.5", "2/3/3/0.4", "1/1/0/0.5", "0/5/4/0.45", "0/6/4/0.35", "2/7/5/0.35" },
    { "THREE CHIMNEYS", "0/0/3/0.85", "2/1/5/0.6", "1/7/5/0.5", "0/3/9/0.4", "2/4/6/0.5", "1/5/3/0.45", "1/6/3/0.4", "0/7/9/0.35" },
    { "THE ALLOY ROAD", "1/0/3/0.85", "0/1/9/0.6", "2/2/1/0.5", "1/3/5/0.45", "0/4/6/0.5", "2/5/7/0.45", "2/6/7/0.4", "0/7/8/0.35" },
};

// rate, swing, play, accent, heat, press, tilt
const float kGlobals[16][7] = {
    { 2, 0.05f, 2, 0.5f, 0.2f, 0.25f, 0 },        { 2, 0, 3, 0.55f, 0.3f, 0.3f, 0.1f },
    { 2, 0.15f, 2, 0.5f, 0.15f, 0.2f, -0.1f },    { 2, 0, 2, 0.5f, 0.35f, 0.35f, -0.15f },
    { 2, 0.1f, 2, 0.5f, 0.2f, 0.3f, 0 },          { 2, 0.2f, 2, 0.5f, 0.15f, 0.2f, 0.15f },
    { 2, 0, 2, 0.6f, 0.5f, 0.45f, -0.2f },        { 2, 0.05f, 3, 0.45f, 0.1f, 0.25f, 0.2f },
    { 2, 0.1f, 2, 0.5f, 0.1f, 0.15f, -0.1f },     { 0, 0, 2, 0.5f, 0.2f, 0.2f, -0.2f },
    { 2, 0, 2, 0.5f, 0.25f, 0.3f, -0.1f },        { 2, 0.35f, 2, 0.5f, 0.2f, 0.25f, 0.1f },
    { 2, 0, 2, 0.55f, 0.4f, 0.4f, -0.15f },       { 2, 0.45f, 2, 0.5f, 0.15f, 0.2f, 0.05f },
    { 2, 0.05f, 3, 0.5f, 0.3f, 0.3f, 0 },         { 2, 0.1f, 6, 0.5f, 0.2f, 0.25f, 0.05f },
};
} // namespace

TEST (OwnKits, SixteenKitsInOrderWithTheirGlobals)
{
    const auto kits = ownKits();
    // This has to stop the test, because the loop below indexes kits up to 15 and would read past
    // the end of a shorter list.
    ASSERT_EQ (kits.size(), 16u);
    for (size_t k = 0; k < 16; ++k)
    {
        const auto& p = kits[k];
        SCOPED_TRACE (kLaneTable[k][0]);
        EXPECT_EQ (p.name, kLaneTable[k][0]);
        EXPECT_EQ (p.group, "THREE HOUSES");
        EXPECT_EQ (p.house, -1);
        // Column g of kGlobals is compared with slots[g], so the two must keep the same order.
        const int slots[7] = { slot::rate, slot::swing, slot::play, slot::accent, slot::heat, slot::press, slot::tilt };
        for (int g = 0; g < 7; ++g)
            EXPECT_FLOAT_EQ (p.state[(size_t) slots[g]], kGlobals[k][g]) << getParamSpec (slots[g]).id;
    }
}

// Each lane is checked in two ways: its sound, box and level slots against the table, then its
// voice knobs against a state that applySound fills here for the same sound and box. The table
// therefore needs no knob values.
TEST (OwnKits, LanesPlayTheirDrumOnTheirBoxVoicedAtTheirLevel)
{
    const auto kits = ownKits();
    for (size_t k = 0; k < 16; ++k)
        for (int lane = 0; lane < 8; ++lane)
        {
            SCOPED_TRACE (std::string (kLaneTable[k][0]) + " lane " + std::to_string (lane));
            int house = 0, drum = 0, box = 0;
            float level = 0;
            char sep;
            // Column 0 holds the kit's name, so lane n is at n + 1. For "1/4/1/0.7" the stream
            // gives house 1, drum 4, box 1 and level 0.7, with sep taking up each slash.
            std::istringstream in (kLaneTable[k][lane + 1]);
            in >> house >> sep >> drum >> sep >> box >> sep >> level;

            const auto& s = kits[k].state;
            // House and drum share one slot, so house 1 with drum 4 is stored as 1 * 8 + 4 = 12.
            EXPECT_EQ (s[(size_t) soundSlot (lane)], (float) (house * 8 + drum));
            // The table counts boxes from 0 within a house, but the slot's number includes the
            // house's first box as an offset.
            EXPECT_EQ (s[(size_t) boxSlot (lane)], (float) (kHouseFirstBox[house] + box));
            EXPECT_FLOAT_EQ (s[(size_t) laneSlot (lane, kLevel)], level);

            // Starting from the defaults for each lane keeps one lane's voicing out of the next
            // comparison.
            State voiced = defaultState();
            applySound (voiced, lane, house, drum, kHouseFirstBox[house] + box, true);
            for (int knob = 0; knob < kNumVoiceKnobs; ++knob)
                EXPECT_EQ (s[(size_t) laneSlot (lane, knob)], voiced[(size_t) laneSlot (lane, knob)]) << "knob " << knob;
        }
}

// Spells out patterns 0 and 1 of the first two kits and the last. A text cannot show an accent
// without a hit, since textOf writes '.' there; the mask test in the next case covers that.
TEST (OwnKits, PublishedStepTexts)
{
    struct Row
    {
        // Indexes both kits and kLaneTable, so the trace names the kit that is being read.
        size_t kit;
        int lane;
        const char* a;
        const char* b;
    };
    const Row rows[] = {
        { 0, 0, "X...x...X...x...", "X...x...X...x.x." }, { 0, 1, "....X.......X...", "....X.......X..x" },
        { 0, 2, "............X...", "....x.......X..X" }, { 0, 3, "..x...x.x.x...x.", "..x...x.x.x.xxx." },
        { 0, 4, "..........x.....", "..........x...x." }, { 0, 5, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." },
        { 0, 6, "..............X.", "..............X." }, { 0, 7, "...x.......x....", "...x.......x..x." },
        { 1, 0, "X.....x...X.....", "X.....x...X..x.." }, { 1, 1, "....X.......X...", "....X.......X.x." },
        { 1, 2, "....x...........", "....x.........x." }, { 1, 3, ".x..x..x..x..x..", ".x..x..x..x.xx.." },
        { 1, 4, "........x.....x.", "......x.x...x.x." }, { 1, 5, "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXx..Xx" },
        { 1, 6, "..............x.", "............X..." }, { 1, 7, "X...............", "X.......x......." },
        { 15, 0, "X...x...X...x...", "X...x...X..x.x.." }, { 15, 1, "....X.......X...", "....X.......X..." },
        { 15, 2, "....x.......x...", "....x.......x..x" }, { 15, 3, "..xx..xx..xx..xx", "..xx..xx..xx.xxx" },
        { 15, 4, "...............x", "...........x.x.x" }, { 15, 5, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." },
        { 15, 6, "..X...X...X...X.", "..X...X...X...X." }, { 15, 7, "X.......X.......", "X.......X......." },
    };
    const auto kits = ownKits();
    for (const auto& r : rows)
    {
        SCOPED_TRACE (kLaneTable[r.kit][0] + std::string (" lane ") + std::to_string (r.lane));
        const auto& s = kits[r.kit].state;
        EXPECT_EQ (laneText (s, r.lane, 0), r.a);
        EXPECT_EQ (laneText (s, r.lane, 1), r.b);
    }
}

// Holds the kits to their shared rules: patterns 2 and 3 repeat 0 and 1, patterns 4 to 7 are
// empty, and the settings listed below keep their default values. A kit that starts to set one of
// those on purpose must be excepted here.
TEST (OwnKits, EveryKitRepeatsAAndBAndLeavesTheRestAtTheDefaults)
{
    const State def = defaultState();
    for (const auto& p : ownKits())
    {
        SCOPED_TRACE (p.name);
        EXPECT_TRUE (presettest::validState (p.state, getParamSpec));
        int hits = 0;
        for (int lane = 0; lane < 8; ++lane)
        {
            EXPECT_EQ (laneText (p.state, lane, 2), laneText (p.state, lane, 0));
            EXPECT_EQ (laneText (p.state, lane, 3), laneText (p.state, lane, 1));
            for (int pattern = 0; pattern < 8; ++pattern)
            {
                const int at = stepsSlot (lane, pattern);
                const int on = maskOf (p.state[(size_t) at]), acc = maskOf (p.state[(size_t) at + 1]);
                // What remains of acc after masking is accents on silent steps. With hits 0x0011
                // and accents 0x0101, 0x0100 is left and the check fails.
                EXPECT_EQ (acc & ~on, 0) << "accent without a hit, lane " << lane << " pattern " << pattern;
                if (pattern >= 4)
                {
                    EXPECT_EQ (on | acc, 0) << "lane " << lane << " pattern " << pattern;
                }
                // Patterns 2 and 3 are copies, so counting them too would double the total that is
                // compared with 16 below.
                if (pattern < 2)
                    hits += __builtin_popcount ((unsigned) on);
            }
            EXPECT_EQ (p.state[(size_t) laneSlot (lane, kPan)], def[(size_t) laneSlot (lane, kPan)]);
            EXPECT_EQ (p.state[(size_t) laneSlot (lane, kMute)], def[(size_t) laneSlot (lane, kMute)]);
            EXPECT_EQ (p.state[(size_t) soloSlot (lane)], def[(size_t) soloSlot (lane)]);
        }
        EXPECT_GT (hits, 16);
        // The casts give the braced list one element type, which the loop needs to deduce it.
        for (int s : { (int) slot::seqOn, (int) slot::length, (int) slot::patternLock, (int) slot::tempo,
                       (int) slot::output, (int) slot::songLength, (int) slot::songLoop })
            EXPECT_EQ (p.state[(size_t) s], def[(size_t) s]) << getParamSpec (s).id;
        for (int i = 0; i < kNumSongSlots; ++i)
            EXPECT_EQ (p.state[(size_t) songSlot (i)], def[(size_t) songSlot (i)]);
        // Runs from bassOn to the end of the table, so a parameter added after bassOn is held to
        // its default here without further edits.
        for (int i = slot::bassOn; i < kNumParams; ++i)
            EXPECT_EQ (p.state[(size_t) i], def[(size_t) i]) << getParamSpec (i).id;
    }
}

TEST (OwnKits, WriteClampsAndClearsAndNeverReadsPastTheEnd)
{
    State s = defaultState();
    // Filling the lane with accented hits first makes the short text prove that both masks are
    // replaced. If the old accents stayed, step 0 would read 'X' instead of 'x'.
    write (s, 3, 0, "XXXXXXXXXXXXXXXX");
    write (s, 3, 0, "x...");
    EXPECT_EQ (laneText (s, 3, 0), "x...............") << "a short text pads with rests";

    // The pattern is filled before the null text, so the rests that follow can only come from
    // clearing and not from the default state.
    write (s, 2, 5, "X.x.X.x.X.x.X.x.");
    write (s, 2, 5, nullptr);
    EXPECT_EQ (laneText (s, 2, 5), "................");

    struct Clamp
    {
        int lane, pattern, wantLane, wantPattern;
    };
    // Lanes and patterns both run from 0 to 7, and a value outside goes to the nearer end: lane 9
    // becomes 7, lane -3 becomes 0, pattern 12 becomes 7 and pattern -1 becomes 0.
    for (const auto& c : { Clamp { 9, 2, 7, 2 }, Clamp { -3, 1, 0, 1 }, Clamp { 1, 12, 1, 7 }, Clamp { 4, -1, 4, 0 } })
    {
        State t = defaultState();
        write (t, c.lane, c.pattern, "X..x..X..x..X..x");
        EXPECT_EQ (laneText (t, c.wantLane, c.wantPattern), "X..x..X..x..X..x") << c.lane << "/" << c.pattern;
        // Only the two mask slots of the clamped target may differ from the defaults. This catches
        // a write that lands in the right place but also touches another one.
        for (int i = 0; i < kNumParams; ++i)
        {
            if (i != stepsSlot (c.wantLane, c.wantPattern) && i != stepsSlot (c.wantLane, c.wantPattern) + 1)
            {
                ASSERT_EQ (t[(size_t) i], defaultState()[(size_t) i]) << "slot " << i;
            }
        }
    }
}

TEST (OwnKits, KitClampsBoxesAndRepeatsAWhereBIsMissing)
{
    std::array<LaneSpec, 8> lanes {};
    // Gives the eight lanes usable values before three of them are replaced by the cases under
    // test.
    for (int l = 0; l < 8; ++l)
        lanes[(size_t) l] = { 0, l, 9, 0.5f, "x...............", nullptr };
    lanes[0] = { 1, 0, 99, 0.7f, "X...X...X...X...", nullptr };  // beyond ZUNTAR's eight boxes
    lanes[1] = { 2, 1, -4, 0.6f, "....X.......X...", "....X.......X..x" };
    lanes[2] = { 7, 2, 1, 0.4f, "....x.......x...", nullptr };  // house clamped to QUELIMAR

    // Of the global arguments only 1 and 11 are checked below, as rate and play.
    const Preset p = kit ("TEST", lanes, 1, 0.2f, 11, 0.4f, 0.3f, 0.2f, -0.3f);
    // Box 99 ends on the last box of house 1: its first box plus the number of its boxes, less
    // one.
    EXPECT_EQ (p.state[(size_t) boxSlot (0)], (float) (kHouseFirstBox[1] + kHouseBoxes[1] - 1));
    EXPECT_EQ (p.state[(size_t) boxSlot (1)], (float) kHouseFirstBox[2]);
    // House 7 is clamped to 3 before the sound is formed, giving 26 rather than 7 * 8 + 2 = 58.
    // The box offset below uses the clamped house as well.
    EXPECT_EQ (p.state[(size_t) soundSlot (2)], 3.0f * 8 + 2);
    EXPECT_EQ (p.state[(size_t) boxSlot (2)], (float) (kHouseFirstBox[3] + 1));
    // Lane 0 has a null second text, so its first text must appear in pattern 1 and again in the
    // repeat at 3.
    for (int pattern : { 1, 3 })
        EXPECT_EQ (laneText (p.state, 0, pattern), "X...X...X...X...");
    EXPECT_EQ (laneText (p.state, 1, 3), "....X.......X..x");
    EXPECT_EQ (p.state[slot::play], 11.0f);
    EXPECT_EQ (p.state[slot::rate], 1.0f);
}

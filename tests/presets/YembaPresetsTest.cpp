/*
 * Checks the fifty Yemba presets: their order and names, four recipes in full, the rules the named
 * ones share, and the box presets at the end of the list. Stored masks are turned back into step
 * texts by laneText(), so a failure shows the pattern and not a number. Entry 0 is the house
 * default, entries 1 to 39 are the named presets and the boxes start at 40; several loops rely on
 * those positions. The last test drives the Builder directly.
 */
#include "PresetTestUtil.h"

#include "houses/yemba/YembaVoicings.h"
#include "presets/yemba/YembaPresets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

using namespace varo::yemba;
using presettest::textOf;

namespace
{
// Joins the step mask and the accent mask in the slot after it into one text of 'X', 'x' and '.',
// so one comparison covers both.
std::string laneText (const State& s, int lane, int pattern)
{
    const int at = stepsSlot (lane, pattern);
    return textOf (s[(size_t) at], s[(size_t) at + 1]);
}

// An unknown name fails the test but doesn't end it; the caller carries on with the first preset,
// so further mismatches may follow from that one failure.
const Preset& find (const char* name)
{
    for (const auto& p : getFactoryPresets())
        if (p.name == name)
            return p;
    ADD_FAILURE() << "no preset " << name;
    return getFactoryPresets().front();
}

// Looks at the step masks of all patterns; one hit in any of them is enough.
bool laneHasSteps (const State& s, int lane)
{
    for (int p = 0; p < kNumPatterns; ++p)
        if (varo::orvata::maskOf (s[(size_t) stepsSlot (lane, p)]) != 0)
            return true;
    return false;
}

// Column 0 is the group and the rest are its presets in list order, with nullptr ending a shorter
// row. "ASH", "ASH" is therefore a group followed by a preset of the same name.
const char* const kGroups[][8] = {
    { "FORGE", "THE HAMMER", "RED IRON", "ANVIL", "SLOW BELLOWS", "COAL TRAIN", "WHITE HEAT", "SPLIT LOG" },
    { "STONE", "FLINT", "DRY WELL", "CHALK", "GRAVEL", "KNUCKLE", "QUARRY", nullptr },
    { "IRON", "RAIL YARD", "CHAIN", "TIN ROOF", "FOUNDRY BELL", "SHEET METAL", "WIRE", nullptr },
    { "ASH", "ASH", "SOOT", "CINDER STEPS", "DUST ROOM", "UNDER THE FLOOR", nullptr, nullptr },
    { "STEAM", "STEAM", "LEANING", "TWELVE", "LIMP", "PISTON", nullptr, nullptr },
    { "EMBER", "EMBER", "ONE COAL", "NIGHT SHIFT", "COOLING", "THE LAST HIT", nullptr, nullptr },
    { "SPARK", "SPARK", "CLOCKWORK", "NEEDLES", "SWITCHBOARD", "GLASS BEAD", nullptr, nullptr },
};

// One lane of a recipe, with seven knobs in slot order up to kLevel. There are two texts because
// patterns C and D must repeat A and B.
struct Lane
{
    int lane;
    float knobs[7]; // NaN: left at the default
    const char* a;
    const char* b;
};
// Marks a knob the recipe leaves alone. It has to be found with isnan(), since NaN equals nothing,
// itself included.
const float kDash = std::nanf ("");

// Compares the listed lanes with their rows, and demands that the others have no steps and default
// knobs. A value written to the wrong lane is caught that way.
void expectLanes (const Preset& p, std::initializer_list<Lane> lanes)
{
    const State def = defaultState();
    bool written[kNumLanes] = {};
    for (const auto& l : lanes)
    {
        SCOPED_TRACE ("lane " + std::to_string (l.lane));
        written[l.lane] = true;
        for (int k = 0; k <= kLevel; ++k)
        {
            // A NaN knob isn't skipped: it must still equal the house default.
            const float want = std::isnan (l.knobs[k]) ? def[(size_t) laneSlot (l.lane, k)] : l.knobs[k];
            EXPECT_FLOAT_EQ (p.state[(size_t) laneSlot (l.lane, k)], want) << "knob " << k;
        }
        EXPECT_EQ (laneText (p.state, l.lane, 0), l.a);
        EXPECT_EQ (laneText (p.state, l.lane, 1), l.b);
        // Pattern C is checked against A's text and D against B's.
        EXPECT_EQ (laneText (p.state, l.lane, 2), l.a);
        EXPECT_EQ (laneText (p.state, l.lane, 3), l.b);
    }
    for (int lane = 0; lane < kNumLanes; ++lane)
        if (! written[lane])
        {
            EXPECT_FALSE (laneHasSteps (p.state, lane)) << "lane " << lane;
            for (int k = 0; k <= kLevel; ++k)
                EXPECT_EQ (p.state[(size_t) laneSlot (lane, k)], def[(size_t) laneSlot (lane, k)]) << lane << "/" << k;
        }
}

// The arguments follow the order of the table below; ten floats in a row are easy to swap, and the
// slot id in the failure message tells which one is off.
void expectGlobals (const Preset& p, float rate, float swing, float length, float play, float accent, float tempo,
                    float heat, float press, float tilt, float output)
{
    const std::pair<int, float> want[] = { { slot::rate, rate },   { slot::swing, swing }, { slot::length, length },
                                           { slot::play, play },   { slot::accent, accent }, { slot::tempo, tempo },
                                           { slot::heat, heat },   { slot::press, press }, { slot::tilt, tilt },
                                           { slot::output, output } };
    for (const auto& [s, v] : want)
        EXPECT_FLOAT_EQ (p.state[(size_t) s], v) << getParamSpec (s).id;
}
} // namespace

TEST (YembaPresets, FiftyPresetsInGroupOrder)
{
    const auto& list = getFactoryPresets();
    ASSERT_EQ (list.size(), 50u);
    EXPECT_EQ (&list, &getFactoryPresets());
    EXPECT_EQ (list[0].name, "INIT");
    EXPECT_EQ (list[0].group, "INIT");

    // i runs on through the groups and then the boxes, so it checks the order of the whole list
    // and not only of each group.
    size_t i = 1;
    for (const auto& g : kGroups)
        for (int n = 1; n < 8 && g[n] != nullptr; ++n, ++i)
        {
            ASSERT_LT (i, list.size());
            EXPECT_EQ (list[i].name, g[n]);
            EXPECT_EQ (list[i].group, g[0]);
        }
    // INIT and 7 + 6 + 6 + 5 + 5 + 5 + 5 = 39 named presets make 40, the index where the boxes
    // begin.
    EXPECT_EQ (i, 40u);
    for (int b = 0; b < kNumBoxes; ++b, ++i)
    {
        EXPECT_EQ (list[i].name, getBoxName (b));
        EXPECT_EQ (list[i].group, "BOX");
    }
}

TEST (YembaPresets, InitIsTheHouseDefaultWithItsStartPatterns)
{
    EXPECT_EQ (getFactoryPresets()[0].state, defaultState());
}

// Checks four presets down to each knob and text. D in a row means the level stays at the house
// default.
TEST (YembaPresets, PublishedRecipesSlotBySlot)
{
    const float D = kDash;
    {
        const auto& p = find ("THE HAMMER");
        expectGlobals (p, 2, 0, 16, 3, 0.55f, 122, 0.35f, 0.35f, 0, -2);
        expectLanes (p, { { kKick, { 46, 900, 0.3f, 0.62f, 0.34f, 0.45f, 0.9f }, "X...x...X...x...", "X...x...X...x.xx" },
                          { kSnare, { 180, 260, 0.45f, 0.55f, 0.35f, 0.25f, D }, "....X.......X...", "....X.......X.X." },
                          { kClosedHat, { 0.9f, 40, 0.5f, 0.75f, 0.3f, 0.1f, D }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." },
                          { kOpenHat, { 0.9f, 380, 0.5f, 0.75f, 0.3f, 0.1f, D }, "..............X.", "..............X." } });
    }
    {
        const auto& p = find ("SLOW BELLOWS");
        expectGlobals (p, 2, 0, 16, 2, 0.5f, 96, 0.3f, 0.25f, -0.25f, -2);
        expectLanes (p, { { kKick, { 38, 2200, 0.2f, 0.45f, 0.6f, 0.3f, 0.95f }, "X.........x.....", "X.........x...x." },
                          { kTom, { 70, 1200, 0.25f, 0.5f, 0.6f, 0.2f, 0.6f }, "......x.........", "......x......x.." },
                          { kOpenHat, { 0.7f, 1200, 0.35f, 0.5f, 0.4f, 0, 0.35f }, "....x.......x...", "....x.......x..." } });
    }
    {
        const auto& p = find ("TWELVE");
        // At rate 1 and length 12 the texts still have 16 characters, with the last four as rests.
        expectGlobals (p, 1, 0, 12, 2, 0.5f, 122, 0.2f, 0.3f, 0, -2);
        expectLanes (p, { { kKick, { 50, 500, 0.35f, 0.5f, 0.25f, 0.3f, 0.85f }, "X.....X.x.......", "X.....X.x..x...." },
                          { kSnare, { 200, 200, 0.55f, 0.6f, 0.35f, 0.2f, D }, "...X.....X......", "...X.....X......" },
                          { kTom, { 100, 300, 0.3f, 0.3f, 0.3f, 0.1f, 0.5f }, "..........x.....", ".......x..x....." },
                          { kClosedHat, { 1, 35, 0.5f, 0.7f, 0.3f, 0, D }, "x.xx.xx.xx.x....", "x.xx.xx.xx.x...." } });
    }
    {
        const auto& p = find ("GLASS BEAD");
        expectGlobals (p, 2, 0.2f, 16, 2, 0.45f, 122, 0.05f, 0.3f, 0.25f, 1);
        expectLanes (p, { { kKick, { 66, 120, 0.65f, 0.25f, 0.05f, 0.1f, 0.7f }, "X.......X.......", "X.......X......." },
                          { kRim, { 2400, 30, 0.8f, 0.2f, 1, 0, 0.5f }, ".x...x.x...x.x..", ".x...x.x...x.x.." },
                          { kMetal, { 2, 200, 0.8f, 0, 0.9f, 0, 0.35f }, "...x.....x...x..", "...x.....x..xx.." } });
    }
}

// Covers the named presets, entries 1 to 39, by their shared rules. The maps hold only exceptions:
// a preset missing from a map must have the common value, so a new preset that differs needs an
// entry.
TEST (YembaPresets, WhatEveryNamedPresetSets)
{
    // Exceptions to rate 2, length 16, play 2, the default tempo and the default output.
    const std::map<std::string, float> rate { { "TWELVE", 1 }, { "WIRE", 3 }, { "SPARK", 3 } };
    const std::map<std::string, float> length { { "TWELVE", 12 }, { "LIMP", 14 } };
    const std::map<std::string, float> play { { "THE HAMMER", 3 }, { "COAL TRAIN", 3 }, { "WHITE HEAT", 3 },
                                              { "QUARRY", 3 },     { "PISTON", 3 },     { "THE LAST HIT", 3 } };
    const std::map<std::string, float> tempo { { "SLOW BELLOWS", 96 }, { "SHEET METAL", 132 }, { "ASH", 88 },
                                               { "SOOT", 92 },         { "CINDER STEPS", 84 }, { "DUST ROOM", 90 },
                                               { "UNDER THE FLOOR", 80 }, { "LEANING", 98 }, { "EMBER", 104 },
                                               { "ONE COAL", 100 },    { "NIGHT SHIFT", 116 }, { "COOLING", 92 },
                                               { "NEEDLES", 128 } };
    // Returns the exception for this name, or the common value if there is none. "LIMP" gives
    // length 14, while "THE HAMMER" isn't in that map and gives 16.
    const auto pick = [] (const std::map<std::string, float>& m, const std::string& n, float otherwise) {
        const auto it = m.find (n);
        return it == m.end() ? otherwise : it->second;
    };

    const State def = defaultState();
    const auto& list = getFactoryPresets();
    for (size_t i = 1; i < 40; ++i)
    {
        const auto& p = list[i];
        const std::string n = p.name.toStdString();
        SCOPED_TRACE (n);
        const auto& s = p.state;
        EXPECT_TRUE (presettest::validState (s, getParamSpec));
        EXPECT_EQ (s[slot::rate], pick (rate, n, 2));
        EXPECT_EQ (s[slot::length], pick (length, n, 16));
        EXPECT_EQ (s[slot::play], pick (play, n, 2));
        EXPECT_EQ (s[slot::tempo], pick (tempo, n, def[slot::tempo]));
        // "GLASS BEAD" is the one named preset that moves the output.
        EXPECT_EQ (s[slot::output], n == "GLASS BEAD" ? 1.0f : def[slot::output]);

        int played = 0;
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            EXPECT_EQ (s[(size_t) boxSlot (lane)], def[(size_t) boxSlot (lane)]);
            EXPECT_EQ (s[(size_t) laneSlot (lane, kPan)], def[(size_t) laneSlot (lane, kPan)]);
            EXPECT_EQ (s[(size_t) laneSlot (lane, kMute)], def[(size_t) laneSlot (lane, kMute)]);
            // C and D repeat A and B in every named preset, silent lanes included.
            EXPECT_EQ (laneText (s, lane, 2), laneText (s, lane, 0));
            EXPECT_EQ (laneText (s, lane, 3), laneText (s, lane, 1));

            bool knobsSet = false;
            for (int k = 0; k < kNumVoiceKnobs; ++k)
                knobsSet = knobsSet || s[(size_t) laneSlot (lane, k)] != def[(size_t) laneSlot (lane, k)];
            // Works in both directions: a lane with hits must have at least one voice knob off its
            // default, and a lane without hits must have none.
            EXPECT_EQ (knobsSet, laneHasSteps (s, lane)) << "knobs and texts go together, lane " << lane;
            if (! knobsSet)
            {
                // The level must not be changed on a lane that plays nothing.
                EXPECT_EQ (s[(size_t) laneSlot (lane, kLevel)], def[(size_t) laneSlot (lane, kLevel)]);
            }
            played += laneHasSteps (s, lane) ? 1 : 0;
        }
        // Every named preset has a kick and uses two to four lanes altogether.
        EXPECT_TRUE (laneHasSteps (s, kKick));
        EXPECT_GE (played, 2);
        EXPECT_LE (played, 4);
        // Only presets with a length of their own are checked here. Shifting the mask by that
        // length leaves the steps that would not sound: for "TWELVE" steps 12 to 15, for "LIMP" 14
        // and 15.
        if (length.count (n) != 0)
        {
            for (int lane = 0; lane < kNumLanes; ++lane)
                for (int pattern = 0; pattern < kNumPatterns; ++pattern)
                {
                    EXPECT_EQ (varo::orvata::maskOf (s[(size_t) stepsSlot (lane, pattern)]) >> (int) s[slot::length], 0)
                        << "no steps past the length, lane " << lane;
                }
        }
    }
}

// Each box preset has its box number on all lanes, that box's voicing in the knobs and levels, and
// a beat of its own. Patterns are compared for every lane, so the silent ones are proved empty.
TEST (YembaPresets, BoxPresetsVoiceEveryLaneAndPlayTheBoxBeat)
{
    // One row per box, in box number order, with the texts for kick, snare, closed hat and open
    // hat.
    const char* const beats[kNumBoxes][4] = {
        { "X...x...X...x...", "....X.......X...", "x.x.x.x.x.x.x.x.", "..............X." },
        { "X..x..x.X...x...", "....X.......X..x", "xxXxxxXxxxXxxxXx", "......X.......X." },
        { "X.....x...X.....", "....X..x....X...", "x.xxx.xxx.xxx.xx", "..X...X...X...X." },
        { "X...X...X...X...", "....X.......X...", "..x...x...x...x.", "..X...X...X...X." },
        { "X...x..xX...x...", "....X.......X.x.", "x.x.x.x.x.x.x.x.", "..............X." },
        { "X...X...X...X...", "................", "..x...x...x...x.", "................" },
        { "X..XX...X..XX.X.", "....X.......X...", "..x...x...x...x.", "..............X." },
        { "X.....X...X.....", "...x..X....x..X.", "x..x..x..x..x.x.", "........X......." },
        { "X...x...X...x.x.", "....X.......X...", "xxXxxxXxxxXxxxXx", "..X...X...X...X." },
        { "X...x...X...x...", "....X.......X...", "x.x.x.x.x.x.x.x.", "..............X." },
    };
    const auto& list = getFactoryPresets();
    for (int b = 0; b < kNumBoxes; ++b)
    {
        const auto& p = list[40 + (size_t) b];
        SCOPED_TRACE (p.name);
        const auto& s = p.state;
        EXPECT_TRUE (presettest::validState (s, getParamSpec));

        // Voicing is applied one drum at a time here, so the loop has to cover all of them before
        // the lanes are compared.
        State voiced = defaultState();
        for (int d = 0; d < kNumDrums; ++d)
            applyBoxVoicing (voiced, b, d);
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            EXPECT_EQ (s[(size_t) boxSlot (lane)], (float) b);
            for (int k = 0; k <= kLevel; ++k)
                EXPECT_EQ (s[(size_t) laneSlot (lane, k)], voiced[(size_t) laneSlot (lane, k)]);
        }

        // Pairs hold the texts of patterns A and B. The four main lanes use one text for both;
        // extra lanes are added below for the boxes that have them.
        std::map<int, std::pair<std::string, std::string>> want {
            { kKick, { beats[b][0], beats[b][0] } }, { kSnare, { beats[b][1], beats[b][1] } },
            { kClosedHat, { beats[b][2], beats[b][2] } }, { kOpenHat, { beats[b][3], beats[b][3] } },
        };
        // The tom of box 7 is the one lane whose B differs from its A: step 13 and step 14 are
        // added.
        if (b == 7)
        {
            want[kTom] = { "..x.....x..x....", "..x.....x..x.xx." };
            want[kRim] = { ".x...x.....x....", ".x...x.....x...." };
        }
        if (b == 1 || b == 2)
            want[kClap] = { "....x.......x...", "....x.......x..." };
        if (b == 3)
            want[kMetal] = { "X...............", "X..............." };
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            const auto it = want.find (lane);
            // A lane missing from the map must read as sixteen rests. That equals a row of dots in
            // the table, as with the snare of box 5.
            const std::string a = it == want.end() ? std::string (16, '.') : it->second.first;
            const std::string bb = it == want.end() ? std::string (16, '.') : it->second.second;
            EXPECT_EQ (laneText (s, lane, 0), a) << lane;
            EXPECT_EQ (laneText (s, lane, 1), bb) << lane;
            EXPECT_EQ (laneText (s, lane, 2), a) << lane;
            EXPECT_EQ (laneText (s, lane, 3), bb) << lane;
        }
        // Boxes 4 and 7 swing at 0.3 and the others at 0.05; the remaining globals are the same
        // for all ten.
        expectGlobals (p, 2, (b == 4 || b == 7) ? 0.3f : 0.05f, 16, 2, 0.55f, defaultState()[slot::tempo], 0.25f, 0.3f,
                       0, defaultState()[slot::output]);
    }
}

// The first write fills all sixteen steps, so the second shows its reach: "x..." sets step 0, puts
// rests on steps 1 to 3 and one more on step 4 where the text ends, and the eleven accents from
// step 5 on remain.
TEST (YembaPresets, BuilderWritesTheEndOfAShortTextAsARest)
{
    Builder b ("T", "G", false);
    b.write (2, 1, "XXXXXXXXXXXXXXXX");
    b.write (2, 1, "x...");
    EXPECT_EQ (laneText (b.state, 2, 1), "x....XXXXXXXXXXX");

    Builder cleared ("T", "G", true);
    for (int lane = 0; lane < kNumLanes; ++lane)
        for (int p = 0; p < kNumPatterns; ++p)
            EXPECT_EQ (laneText (cleared.state, lane, p), std::string (16, '.'));
    // Lane 11 becomes 7 and pattern 7 becomes 3, the last of each; negative numbers below become
    // 0.
    cleared.write (11, 7, "X...");
    EXPECT_EQ (laneText (cleared.state, 7, 3), "X...............") << "lane and pattern clamped";
    cleared.write (-2, -1, "..x");
    EXPECT_EQ (laneText (cleared.state, 0, 0), "..x.............");
}

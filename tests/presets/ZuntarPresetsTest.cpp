/*
 * Checks the Zuntar factory presets as finished states: names and groups in list order, then the
 * step texts, knobs, globals and songs held in their slots. Expected states are rebuilt from
 * defaultState(), voiced where a box calls for it and then migrated, or are written out as literal
 * numbers. Some tests pin a single preset slot by slot; others count values over the whole list,
 * so one changed recipe can fail both kinds. The helpers look presets up by name and turn step
 * slots into text. The last test drives Builder directly, without the list.
 */
#include "PresetTestUtil.h"

#include "houses/zuntar/ZuntarVoicings.h"
#include "presets/zuntar/ZuntarPresets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace varo::zuntar;
using presettest::textOf;

namespace
{
// A drum's steps for one pattern take two neighbouring slots, and the text needs both. Reading
// just the first gives the step mask, which is enough for plays() but not for telling "x" from
// "X".
std::string drumText (const State& s, int drum, int pattern)
{
    const int at = stepsSlot (drum, pattern);
    return textOf (s[(size_t) at], s[(size_t) at + 1]);
}

// True as soon as one pattern has a step set; the pattern need not be used in the song. A drum
// with knobs of its own but empty patterns counts as not playing.
bool plays (const State& s, int drum)
{
    for (int p = 0; p < kNumPatterns; ++p)
        if (varo::orvata::maskOf (s[(size_t) stepsSlot (drum, p)]) != 0)
            return true;
    return false;
}

// Returns a reference into the factory list, which stays valid because getFactoryPresets() hands
// out the same list on each call.
const Preset& find (const char* name)
{
    for (const auto& p : getFactoryPresets())
        if (p.name == name)
            return p;
    // ADD_FAILURE records the miss without returning, which a function with a return value needs,
    // since the fatal ASSERT and FAIL macros work only in void functions. The first preset then
    // stands in, so the caller still gets a valid reference; later mismatches in that test follow
    // from the missing name.
    ADD_FAILURE() << "no preset " << name;
    return getFactoryPresets().front();
}

/** The house default state after the migration every listed preset goes through. */
State migrated (State s)
{
    // The conversion works in place, so the state comes in by value and the caller's own copy
    // stays as it was.
    fromOldCurves (s);
    return s;
}

// A vector of pairs rather than a map, because the order is part of what is tested: groups and
// names are walked in step with the list. The sizes are 1 + 6 + 6 + 6 + 6 + 5 + 6 + 5 + 12 = 53,
// so adding a preset means changing this table and the count of 53 together.
const std::vector<std::pair<const char*, std::vector<const char*>>> kGroups = {
    { "INIT", { "INIT" } },
    { "TEMPLE", { "PYRAMID", "STAIRWAY", "CARVED STONE", "THE ALTAR", "SUN COURT", "SLOW PROCESSION" } },
    { "JADE", { "JADE", "POLISHED", "NEEDLE ROOM", "GLYPH", "GREEN CLOCK", "DRY SEASON" } },
    { "CENOTE", { "CENOTE", "UNDER THE WATER", "BLACK WELL", "LIMESTONE", "DRIP", "HOLLOW ROOT" } },
    { "OBSIDIAN", { "OBSIDIAN EDGE", "BLACK GLASS", "KNIFE", "VOLCANIC", "RITUAL MACHINE", "TWELVE BLADES" } },
    { "RAIN", { "RAIN", "FIRST STORM", "WET LEAVES", "PALM ROOF", "CLOUDBURST" } },
    { "SMOKE", { "COPAL", "ONE STONE", "NIGHT WATCH", "EMBERS OF COPAL", "LAST HIT", "THE LONG ROAD" } },
    { "STARS", { "STARS", "VENUS RISING", "MILKY WAY", "SWITCH OF STARS", "THE CALENDAR" } },
    { "THE BOXES", { "1976 ORGAN BOX", "1987 PROGRAM BOX", "1995 FIRST RACK", "2001 SECOND RACK", "2006 THIRD RACK",
                     "2010 KICK BOX", "2021 FOURTH RACK", "2026 ONE-VOICE BOX", "ALL EIGHT", "STONE AND WIRE",
                     "FIFTY YEARS", "THE KICK UNDER EVERYTHING" } },
};

// Presets that keep the table's patterns, song and globals.
bool untouched (const juce::String& n) { return n == "INIT" || n == "2006 THIRD RACK" || n == "ALL EIGHT"; }
} // namespace

TEST (ZuntarPresets, FiftyThreePresetsInGroupOrder)
{
    const auto& list = getFactoryPresets();
    ASSERT_EQ (list.size(), 53u);
    // Comparing addresses shows that the list is built once and shared; find() and the references
    // taken from it depend on that.
    EXPECT_EQ (&list, &getFactoryPresets());
    size_t i = 0;
    for (const auto& [group, names] : kGroups)
        for (const char* n : names)
        {
            // Fatal on purpose: were this table longer than the list, the next line would read
            // past its end. The check after the loops catches the opposite case, a list with more
            // presets than the table names.
            ASSERT_LT (i, list.size());
            EXPECT_EQ (list[i].name, n);
            EXPECT_EQ (list[i].group, group);
            ++i;
        }
    EXPECT_EQ (i, list.size());
    for (const auto& p : list)
        EXPECT_TRUE (presettest::validState (p.state, getParamSpec)) << p.name;
}

TEST (ZuntarPresets, UntouchedPresetsAreTheDefaultsVoiced)
{
    EXPECT_EQ (find ("INIT").state, defaultState()) << "the migration leaves the defaults alone";

    // Voicing comes first and the migration once at the end, over the whole state. The expected
    // state must follow that order to match the preset exactly, since the states are compared for
    // equality in every slot.
    State third = defaultState();
    for (int d = 0; d < kNumDrums; ++d)
        applyBoxVoicing (third, kThirdRack, d);
    EXPECT_EQ (find ("2006 THIRD RACK").state, migrated (third));

    State eight = defaultState();
    for (int d = 0; d < kNumDrums; ++d)
        applyBoxVoicing (eight, allEightModel (d), d);
    const auto& all = find ("ALL EIGHT").state;
    EXPECT_EQ (all, migrated (eight));
    // Written out because the comparison above uses allEightModel() for its expected side and
    // would follow a change made there. The numbers are a permutation of 0 to 7, so each box
    // voices exactly one drum; drum 0, for example, gets box 5.
    const int boxes[8] = { 5, 1, 2, 7, 3, 0, 6, 4 };
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (all[(size_t) modelSlot (d)], (float) boxes[d]);
}

TEST (ZuntarPresets, PyramidSlotBySlot)
{
    // Marks a knob the recipe leaves at its default. NaN can't be mistaken for a real knob value,
    // but it also compares unequal to itself, so it has to be found with std::isnan.
    const float D = std::nanf ("");
    struct Row
    {
        int drum;
        // Indexed by knob number from 0 to kLevel, so the order of the values is the order of the
        // knob slots.
        float knobs[7];
        const char* steps[4];
    };
    const Row rows[] = {
        { kBassDrum, { 48, 700, 0.4f, 0.5f, 0.3f, 0.25f, 0.9f }, { "X...x...X...x...", "X...x...X...x.x.", "X..x..x...X..x..", "X..x..x.X.x.xxxx" } },
        { kDrum1, { 92, 520, 0.25f, 0.45f, 0.35f, 0.1f, D }, { "................", "................", "......x.........", "........x.x.x..." } },
        { kDrum2, { 150, 380, 0.2f, 0.35f, 0.3f, 0.1f, D }, { "................", "................", "..........x.....", ".........x.x.xX." } },
        { kMulti, { 5200, 70, 0.3f, 0, 0.35f, 0, 0.4f }, { "..x...x...x...x.", "..x...x...x...x.", "xxXxxxXxxxXxxxXx", "xxXxxxXx........" } },
        { kSnare, { 185, 260, 0.5f, 0.55f, 0.4f, 0.15f, D }, { "....X.......X...", "....X.......X..x", "....X.......X...", "....X..x....X.XX" } },
        { kClosedHat, { 1, 45, 0.5f, 0.25f, 0.25f, 0, D }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.xxx.xxx.xxx.xx", "x.x.x.x........." } },
        { kOpenHat, { 1, 380, 0.5f, 0.25f, 0.25f, 0, D }, { "................", "..............X.", "..X.......X.....", "................" } },
    };
    const auto& s = find ("PYRAMID").state;
    const State def = defaultState();
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.drum);
        // For kDrum1, knobs 0 to 5 are compared with the row's numbers, while its last entry is D
        // and so the default level is expected.
        for (int k = 0; k <= kLevel; ++k)
            EXPECT_FLOAT_EQ (s[(size_t) drumSlot (r.drum, k)], std::isnan (r.knobs[k]) ? def[(size_t) drumSlot (r.drum, k)] : r.knobs[k]);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ (drumText (s, r.drum, p), r.steps[p]);
    }
    // The clap has no row above: its slots below kFirstMask must equal the defaults and its
    // patterns must be empty.
    for (int k = 0; k < kFirstMask; ++k)
        EXPECT_EQ (s[(size_t) drumSlot (kClap, k)], def[(size_t) drumSlot (kClap, k)]);
    EXPECT_FALSE (plays (s, kClap));
    // Box 4 is that of "2006 THIRD RACK", the fifth preset in THE BOXES.
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (s[(size_t) modelSlot (d)], 4.0f);
}

TEST (ZuntarPresets, TellingRows)
{
    struct Row
    {
        const char* name;
        float rate, swing, length, play, accent, tempo, heat, press, tilt, loop;
        std::vector<std::pair<int, int>> song; // empty: the table's start song
    };
    const float T = 124; // the table's tempo
    const std::vector<Row> rows = {
        { "PYRAMID", 2, 0, 16, 7, 0.55f, T, 0.25f, 0.3f, 0, 1, { { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 } } },
        { "THE ALTAR", 2, 0.1f, 16, 7, 0.5f, 104, 0.25f, 0.25f, -0.2f, 1, { { 1, 4 }, { 2, 2 }, { 3, 4 }, { 4, 2 } } },
        { "UNDER THE WATER", 2, 0, 16, 7, 0.4f, 80, 0.2f, 0.2f, -0.8f, 1, { { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 1 } } },
        { "KNIFE", 3, 0, 16, 7, 0.6f, 128, 0.35f, 0.4f, 0.2f, 1, { { 1, 4 }, { 3, 4 }, { 2, 1 }, { 4, 1 } } },
        { "VOLCANIC", 2, 0, 16, 7, 0.55f, 136, 0.75f, 0.55f, 0, 1, { { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 } } },
        { "TWELVE BLADES", 1, 0, 12, 7, 0.5f, 124, 0.4f, 0.4f, 0.05f, 1, { { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 } } },
        { "FIRST STORM", 2, 0.65f, 16, 7, 0.5f, 98, 0.25f, 0.35f, -0.1f, 1, { { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 } } },
        { "WET LEAVES", 2, 0.3f, 14, 7, 0.5f, T, 0.3f, 0.3f, 0, 1, { { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 } } },
        { "PALM ROOF", 2, 0.4f, 16, 5, 0.55f, T, 0.35f, 0.4f, 0.05f, 1, { { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 } } },
        { "EMBERS OF COPAL", 2, 0, 16, 4, 0.4f, 92, 0.15f, 0.15f, -0.45f, 1, {} },
        { "LAST HIT", 2, 0, 16, 5, 0.5f, T, 0.3f, 0.25f, -0.2f, 1, {} },
        { "THE LONG ROAD", 2, 0.1f, 16, 7, 0.4f, 108, 0.2f, 0.2f, -0.25f, 0, { { 1, 8 }, { 2, 4 }, { 3, 8 }, { 4, 1 } } },
        { "THE CALENDAR", 2, 0.05f, 16, 7, 0.45f, T, 0.1f, 0.25f, 0.15f, 1,
          { { 1, 4 }, { 2, 1 }, { 1, 3 }, { 3, 4 }, { 4, 1 }, { 3, 3 }, { 2, 1 } } },
        { "2010 KICK BOX", 2, 0, 16, 7, 0.5f, T, 0.25f, 0.35f, -0.05f, 1, { { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 1 } } },
    };
    const State def = defaultState();
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        const auto& s = find (r.name).state;
        // Pairs each global's slot with its expected value, so that one loop can check them and
        // name the failing parameter by its id.
        const std::pair<int, float> globals[] = { { slot::rate, r.rate }, { slot::swing, r.swing }, { slot::length, r.length },
                                                  { slot::play, r.play }, { slot::accent, r.accent }, { slot::tempo, r.tempo },
                                                  { slot::heat, r.heat }, { slot::press, r.press }, { slot::tilt, r.tilt },
                                                  { slot::songLoop, r.loop } };
        for (const auto& [at, v] : globals)
            EXPECT_FLOAT_EQ (s[(size_t) at], v) << getParamSpec (at).id;
        for (int i = 0; i < kNumSongSlots; ++i)
        {
            // A listed song must fill the slots from the first one, and the slots after it must
            // hold pattern 0 played 1 time. PYRAMID has four entries, so slot 2 expects pattern 2
            // once and slot 5 expects 0 and 1. With an empty list both values come from the
            // defaults instead.
            const bool own = ! r.song.empty() && i < (int) r.song.size();
            const float pattern = r.song.empty() ? def[(size_t) songPatternSlot (i)] : (own ? (float) r.song[(size_t) i].first : 0.0f);
            const float times = r.song.empty() ? def[(size_t) songTimesSlot (i)] : (own ? (float) r.song[(size_t) i].second : 1.0f);
            EXPECT_EQ (s[(size_t) songPatternSlot (i)], pattern) << "song slot " << i + 1;
            EXPECT_EQ (s[(size_t) songTimesSlot (i)], times) << "song slot " << i + 1;
        }
    }
}

TEST (ZuntarPresets, WhatTheBuildSetsCountTable)
{
    const auto& list = getFactoryPresets();
    const State def = defaultState();

    // Keyed by the exact float, which works because these settings are small whole numbers.
    // Looking up a value no preset has creates an empty set, so the checks at the end fail with a
    // readable difference.
    std::map<float, std::set<std::string>> rates, lengths, playModes;
    int swingZero = 0, tempoMoved = 0, songLoopOff = 0;
    // The starting bounds are inverted, so the first preset measured replaces both ends.
    float lo[4] = { 1e9f, 1e9f, 1e9f, 1e9f }, hi[4] = { -1e9f, -1e9f, -1e9f, -1e9f }; // swing, heat, press, tilt
    float accentLo = 1, accentHi = 0, tempoLo = 1e9f, tempoHi = 0;
    int knobDrums[kNumDrums] = {};

    for (const auto& p : list)
    {
        const std::string n = p.name.toStdString();
        SCOPED_TRACE (n);
        const auto& s = p.state;
        rates[s[slot::rate]].insert (n);
        lengths[s[slot::length]].insert (n);
        playModes[s[slot::play]].insert (n);
        swingZero += s[slot::swing] == 0 ? 1 : 0;
        songLoopOff += s[slot::songLoop] == 0 ? 1 : 0;
        // Counts by value, not by whether a recipe wrote the slot: a stored tempo equal to the
        // default is not counted and does not enter the tempo range.
        if (s[slot::tempo] != def[slot::tempo])
        {
            ++tempoMoved;
            tempoLo = std::min (tempoLo, s[slot::tempo]);
            tempoHi = std::max (tempoHi, s[slot::tempo]);
        }
        for (int d = 0; d < kNumDrums; ++d)
            EXPECT_EQ (s[(size_t) drumSlot (d, kPan)], def[(size_t) drumSlot (d, kPan)]);

        // Everything above this point covers all 53 presets, everything below only the 50 with
        // recipes of their own. Moving a count across this line changes its expected number; the
        // swing count, for instance, includes the three skipped here.
        if (untouched (p.name))
            continue;

        const float g[4] = { s[slot::swing], s[slot::heat], s[slot::press], s[slot::tilt] };
        for (int i = 0; i < 4; ++i)
        {
            lo[i] = std::min (lo[i], g[i]);
            hi[i] = std::max (hi[i], g[i]);
        }
        accentLo = std::min (accentLo, s[slot::accent]);
        accentHi = std::max (accentHi, s[slot::accent]);

        int played = 0;
        for (int d = 0; d < kNumDrums; ++d)
            played += plays (s, d) ? 1 : 0;
        EXPECT_GE (played, 2);
        // With eight drums, an upper bound of 7 means at least one stays silent in every preset
        // measured here.
        EXPECT_LE (played, 7);

        // Outside the boxes a drum's knobs are stored exactly when it plays; the rest keep the
        // table's knobs.
        if (p.group != "THE BOXES")
            for (int d = 0; d < kNumDrums; ++d)
            {
                EXPECT_EQ (s[(size_t) modelSlot (d)], 4.0f);
                bool stored = false;
                // Stored is inferred from a difference, so a recipe that wrote only default values
                // for a drum would look as if it had stored nothing, and the next check would fail
                // if that drum plays.
                for (int k = 0; k < kNumVoiceKnobs; ++k)
                    stored = stored || s[(size_t) drumSlot (d, k)] != def[(size_t) drumSlot (d, k)];
                EXPECT_EQ (stored, plays (s, d)) << "drum " << d;
                knobDrums[d] += stored ? 1 : 0;
            }

        // A song of its own from slot 1, then "-" once to the end.
        if (p.name != "EMBERS OF COPAL" && p.name != "LAST HIT")
        {
            // Latches at the first pattern 0, after which no slot may name a pattern again. A song
            // such as 1, 0, 3 fails at the third slot.
            bool ended = false;
            for (int i = 0; i < kNumSongSlots; ++i)
            {
                const float pattern = s[(size_t) songPatternSlot (i)];
                ended = ended || pattern == 0;
                if (ended)
                {
                    EXPECT_EQ (pattern, 0.0f) << "slot " << i + 1;
                    EXPECT_EQ (s[(size_t) songTimesSlot (i)], 1.0f) << "slot " << i + 1;
                }
            }
            // Without this, a song that is empty from its first slot would pass the loop above.
            EXPECT_NE (s[(size_t) songPatternSlot (0)], 0.0f);
        }
    }

    EXPECT_EQ (rates[3], (std::set<std::string> { "KNIFE", "STARS" }));
    EXPECT_EQ (rates[1], (std::set<std::string> { "TWELVE BLADES" }));
    // The set sizes add up to the whole list, 2 + 1 + 50 = 53 for the rates, so no preset can hold
    // a fourth value unnoticed. The lengths (1 + 1 + 51) and play modes (2 + 1 + 50) close in the
    // same way.
    EXPECT_EQ (rates[2].size(), 50u);
    EXPECT_EQ (lengths[12], (std::set<std::string> { "TWELVE BLADES" }));
    EXPECT_EQ (lengths[14], (std::set<std::string> { "WET LEAVES" }));
    EXPECT_EQ (lengths[16].size(), 51u);
    EXPECT_EQ (playModes[5], (std::set<std::string> { "PALM ROOF", "LAST HIT" }));
    EXPECT_EQ (playModes[4], (std::set<std::string> { "EMBERS OF COPAL" }));
    EXPECT_EQ (playModes[7].size(), 50u);

    EXPECT_EQ (swingZero, 22 + 3) << "22 recipes store 0, the three untouched keep the default 0";
    EXPECT_EQ (tempoMoved, 22) << "23 recipes store a tempo, TWELVE BLADES the default 124";
    EXPECT_EQ (tempoLo, 80.0f);
    EXPECT_EQ (tempoHi, 136.0f);
    EXPECT_EQ (songLoopOff, 1);
    EXPECT_FLOAT_EQ (lo[0], 0.0f);
    EXPECT_FLOAT_EQ (hi[0], 0.65f);
    EXPECT_FLOAT_EQ (lo[1], 0.05f);
    EXPECT_FLOAT_EQ (hi[1], 0.75f);
    EXPECT_FLOAT_EQ (lo[2], 0.1f);
    EXPECT_FLOAT_EQ (hi[2], 0.6f);
    EXPECT_FLOAT_EQ (lo[3], -0.8f);
    EXPECT_FLOAT_EQ (hi[3], 0.35f);
    EXPECT_FLOAT_EQ (accentLo, 0.4f);
    EXPECT_FLOAT_EQ (accentHi, 0.6f);

    // Drums with stored knobs outside THE BOXES; STONE AND WIRE and THE KICK UNDER EVERYTHING add
    // the rest of the published counts (BASS DRUM 42, DRUM 1 16, DRUM 2 19, MULTI 29, SNARE 15,
    // CLOSED HAT 28, OPEN HAT 9, CLAP 13).
    const int wantOutsideBoxes[kNumDrums] = { 40, 15, 18, 28, 14, 27, 8, 13 };
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (knobDrums[d], wantOutsideBoxes[d]) << "drum " << d;
}

TEST (ZuntarPresets, TheBoxesTable)
{
    const State def = defaultState();
    for (int box = 0; box < kNumBoxes; ++box)
    {
        // 41 presets come before THE BOXES, and its first entries follow the box numbers: box 0 is
        // at index 41 and box 4 at 45. Inserting a preset in an earlier group shifts this offset.
        const auto& p = getFactoryPresets()[41 + (size_t) box];
        SCOPED_TRACE (p.name);
        State voiced = def;
        for (int d = 0; d < kNumDrums; ++d)
            applyBoxVoicing (voiced, box, d);
        voiced = migrated (voiced);
        for (int d = 0; d < kNumDrums; ++d)
        {
            EXPECT_EQ (p.state[(size_t) modelSlot (d)], (float) box);
            for (int k = 0; k <= kLevel; ++k)
                EXPECT_EQ (p.state[(size_t) drumSlot (d, k)], voiced[(size_t) drumSlot (d, k)]) << d << "/" << k;
        }
    }

    struct Stored
    {
        const char* name;
        int boxes[8];
        std::vector<int> knobDrums; // drums whose knobs the recipe stores
    };
    const Stored stored[] = {
        { "STONE AND WIRE", { 5, 4, 4, 7, 0, 1, 1, 2 }, { kBassDrum, kMulti, kSnare, kClosedHat, kOpenHat } },
        { "FIFTY YEARS", { 0, 1, 2, 3, 4, 6, 6, 7 }, { kBassDrum } },
        { "THE KICK UNDER EVERYTHING", { 5, 5, 5, 5, 5, 6, 6, 5 }, { kBassDrum, kDrum1, kDrum2 } },
    };
    for (const auto& r : stored)
    {
        SCOPED_TRACE (r.name);
        const auto& s = find (r.name).state;
        // The baseline sets just the box numbers and then migrates, without applyBoxVoicing. The
        // boxes must be in place before the migration, because the home value of a knob can depend
        // on the drum's box. Drums not listed in knobDrums must match this baseline exactly.
        const State home = migrated ([&] {
            State t = def;
            for (int d = 0; d < kNumDrums; ++d)
                t[(size_t) modelSlot (d)] = (float) r.boxes[d];
            return t;
        }());
        for (int d = 0; d < kNumDrums; ++d)
        {
            EXPECT_EQ (s[(size_t) modelSlot (d)], (float) r.boxes[d]);
            const bool own = std::count (r.knobDrums.begin(), r.knobDrums.end(), d) != 0;
            bool differs = false;
            for (int k = 0; k < kNumVoiceKnobs; ++k)
                differs = differs || s[(size_t) drumSlot (d, k)] != home[(size_t) drumSlot (d, k)];
            EXPECT_EQ (differs, own) << "drum " << d;
        }
    }
    const auto& fifty = find ("FIFTY YEARS").state;
    // The recipe turns a single bass drum knob, kShapeA, to 0; the other knobs up to kLevel keep
    // their defaults although the drum is on box 0.
    for (int k = 0; k <= kLevel; ++k)
        EXPECT_EQ (fifty[(size_t) drumSlot (kBassDrum, k)], k == kShapeA ? 0.0f : def[(size_t) drumSlot (kBassDrum, k)]);

    const auto& kick = find ("THE KICK UNDER EVERYTHING").state;
    for (int p = 0; p < 4; ++p)
    {
        // The closed hat and the clap play here although their knobs stay at the box's home
        // values, so the rule that playing and stored knobs go together does not hold in THE
        // BOXES.
        EXPECT_EQ (drumText (kick, kClosedHat, p), "..x...x...x...x.");
        EXPECT_EQ (drumText (kick, kClap, p), "....X.......X...");
    }
    for (int d : { kMulti, kSnare, kOpenHat })
        EXPECT_FALSE (plays (kick, d));
}

TEST (ZuntarPresets, MigratedValues)
{
    const auto& kick = find ("THE KICK UNDER EVERYTHING").state;
    // Literal results of the migration. Tests that call migrated() for their expected side would
    // move along with a change in fromOldCurves(); these numbers would not.
    const float want[3][7] = { { 40, 1200, 0.55f, 0.75f, 0.5f, 0.3f, 0.9f },
                               { 62, 700, 0.3f, 0.8f, 0.3f, 0.2f, 0.55f }, // ShapeB moved to the box-5 home
                               { 120, 500, 0.25f, 0.7f, 0.2f, 0.2f, 0.45f } };
    for (int d = 0; d < 3; ++d)
        for (int k = 0; k <= kLevel; ++k)
            EXPECT_FLOAT_EQ (kick[(size_t) drumSlot (d, k)], want[d][k]) << d << "/" << k;

    EXPECT_FLOAT_EQ (find ("2010 KICK BOX").state[(size_t) drumSlot (kDrum2, kShapeA)], 0.6f);
    EXPECT_FLOAT_EQ (find ("SWITCH OF STARS").state[(size_t) drumSlot (kMulti, kDecay)], 12.0f);
}

TEST (ZuntarPresets, ShortStepStrings)
{
    const auto& twelve = find ("TWELVE BLADES").state;
    const auto& wet = find ("WET LEAVES").state;
    for (int d = 0; d < kNumDrums; ++d)
        for (int p = 0; p < kNumPatterns; ++p)
        {
            // Steps from the 13th on sit at bit 12 and above, so the shift leaves 0 only if they
            // are off. A stray 13th step would give 4096 >> 12 = 1. For the 14-step preset the
            // limit is bit 14.
            EXPECT_EQ (varo::orvata::maskOf (twelve[(size_t) stepsSlot (d, p)]) >> 12, 0) << d << "/" << p;
            EXPECT_EQ (varo::orvata::maskOf (wet[(size_t) stepsSlot (d, p)]) >> 14, 0) << d << "/" << p;
        }
    // The text still has 16 characters; the last four are dots because the pattern is 12 steps
    // long.
    EXPECT_EQ (drumText (twelve, kBassDrum, 0), "X.....X.x.......");
    EXPECT_EQ (drumText (twelve, kBassDrum, 3), "X.....X.x..x....");
    for (int p = 0; p < 4; ++p)
    {
        EXPECT_EQ (drumText (twelve, kSnare, p), "...X.....X......");
        EXPECT_EQ (drumText (twelve, kClosedHat, p), "x.xx.xx.xx.x....");
    }
    EXPECT_TRUE (plays (twelve, kDrum2));
}

TEST (ZuntarPresets, BuilderStopsAtTheEndOfTheText)
{
    Builder b ("T", "G", false);
    b.write (kSnare, 2, "XXXXXXXXXXXXXXXX");
    // Four characters change only steps 1 to 4. The "x" replaces the "X" there and the dots clear
    // steps, while steps 5 to 16 keep what the first write put in.
    b.write (kSnare, 2, "x...");
    EXPECT_EQ (drumText (b.state, kSnare, 2), "x...XXXXXXXXXXXX");

    // A null group becomes an empty string. The last argument set to true empties the steps of
    // every drum and pattern, but the song's pattern slots keep their defaults.
    Builder cleared ("T", nullptr, true);
    EXPECT_EQ (cleared.group, "");
    for (int d = 0; d < kNumDrums; ++d)
        for (int p = 0; p < kNumPatterns; ++p)
            EXPECT_EQ (drumText (cleared.state, d, p), std::string (16, '.'));
    for (int i = 0; i < kNumSongSlots; ++i)
        EXPECT_EQ (cleared.state[(size_t) songPatternSlot (i)], defaultState()[(size_t) songPatternSlot (i)]);
    // Drum 12 lands on drum 7 and pattern 9 on pattern 3, the last of each. The rest of the
    // expected text is dots only because the builder started with empty steps.
    cleared.write (12, 9, "..X");
    EXPECT_EQ (drumText (cleared.state, 7, 3), "..X.............") << "drum and pattern clamped";
}

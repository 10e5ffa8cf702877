/*
 * Holds the MAVESSA presets against expected values written out by hand, from the order of names
 * down to single steps. Two lists are used side by side: built() has the states as the recipes
 * wrote them, while getFactoryPresets() has the same states after one pass of fromOldCurves. Whole
 * recipes are compared through expectRecipe, which turns step texts into masks for hits and
 * accents. The last two tests leave the lists alone and try Builder itself, because the recipes
 * depend on how it clears patterns and on what write() does with a short text.
 */
#include "presets/mavessa/MavessaPresetBuilder.h"

#include "houses/mavessa/MavessaVoicings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace varo::mavessa;

const std::vector<Preset>& built()
{
    // Tests of exact recipe numbers use this list, since fromOldCurves may move knob values in the
    // other one.
    static const std::vector<Preset> list = build();
    return list;
}

const Preset& find (const std::vector<Preset>& list, const char* name)
{
    // A missing name marks the test as failed and returns the first preset, so the caller still
    // gets a valid reference and goes on, usually into further failures. The list must have at
    // least one entry.
    for (const auto& p : list)
        if (p.name == name)
            return p;
    ADD_FAILURE() << "no preset " << name;
    return list.front();
}

float at (const Preset& p, int index) { return p.state[(size_t) index]; }

float maskOf (const char* text)
{
    // masks() reports through two references, so this keeps the hits and accentsOf the accents.
    // Bit s stands for step s, and a capital X sets both: "X..x" gives steps 0b1001 and accents
    // 0b0001.
    float steps = 0.0f, accents = 0.0f;
    varo::orvata::masks (text, steps, accents);
    return steps;
}

float accentsOf (const char* text)
{
    float steps = 0.0f, accents = 0.0f;
    varo::orvata::masks (text, steps, accents);
    return accents;
}

/** A lane of a given recipe: seven knobs (NaN: the default stays) and its texts of A to D
    (null: the pattern stays empty). */
struct LaneRecipe
{
    int drum;
    float knobs[7];
    const char* steps[4];
};

// NaN marks a knob that stays at its default, because 0 is a real setting in the recipes. It
// equals nothing, itself included, so it has to be found with std::isnan.
constexpr float kDefault = NAN;

// Compares one preset lane by lane: listed lanes against their knobs and texts, the others against
// default knobs and empty patterns. A lane forgotten in the list therefore fails as soon as the
// preset plays or tunes it. The box number is checked on each lane, played or not.
void expectRecipe (const char* name, const int (&boxes)[8], std::initializer_list<LaneRecipe> lanes)
{
    SCOPED_TRACE (name);
    const auto& p = find (built(), name);
    bool played[kNumDrums] {};
    for (const auto& lane : lanes)
    {
        played[lane.drum] = true;
        for (int k = 0; k < 7; ++k)
        {
            const int index = drumSlot (lane.drum, kTune + k);
            const float expected = std::isnan (lane.knobs[k]) ? getParamSpec (index).def : lane.knobs[k];
            EXPECT_FLOAT_EQ (at (p, index), expected) << "lane " << lane.drum << " knob " << k;
        }
        for (int pattern = 0; pattern < 4; ++pattern)
        {
            // Texts left out of a recipe are null through aggregate initialisation; null and ""
            // both ask for an empty pattern, as maskOf then yields 0.
            const char* text = lane.steps[pattern] != nullptr ? lane.steps[pattern] : "";
            EXPECT_EQ (at (p, stepsSlot (lane.drum, pattern)), maskOf (text)) << "lane " << lane.drum << " pattern " << pattern;
            EXPECT_EQ (at (p, stepsSlot (lane.drum, pattern) + 1), accentsOf (text)) << "lane " << lane.drum << " pattern " << pattern;
        }
    }
    for (int d = 0; d < kNumDrums; ++d)
    {
        EXPECT_EQ (at (p, drumSlot (d, kModel)), (float) boxes[d]) << "lane " << d;
        if (played[d])
            continue;
        for (int k = kTune; k <= kLevel; ++k)
            EXPECT_EQ (at (p, drumSlot (d, k)), getParamSpec (drumSlot (d, k)).def) << "lane " << d << " knob " << k;
        for (int pattern = 0; pattern < kNumPatterns; ++pattern)
            EXPECT_EQ (at (p, stepsSlot (d, pattern)), 0.0f) << "lane " << d << " pattern " << pattern;
    }
}

struct Telling
{
    // NaN in one of the numbers leaves that slot unchecked for the row.
    const char* name;
    float rate, swing, length, play, accent, heat, press, tilt;
    const char* song;
};

std::string song (const Preset& p)
{
    std::string s;
    for (int i = 0; i < kNumSongSlots; ++i)
    {
        const float v = at (p, songSlot (i));
        s += v == 0.0f ? '-' : (char) ('A' + (int) v - 1);
    }
    return s;
}

std::string padded (const char* letters)
{
    // resize() fills up with dashes, because song() here keeps its empty slots at the end: "AB"
    // becomes A, B and a dash for each remaining slot. It would also cut a text longer than the
    // song.
    std::string s (letters);
    s.resize ((size_t) kNumSongSlots, '-');
    return s;
}
} // namespace

TEST (MavessaPresets, NamesGroupsAndOrder)
{
    const std::pair<const char*, const char*> expected[] = {
        { "INIT", "INIT" },
        { "BOX OF 1979", "THE BOXES" }, { "BOX OF 1980", "THE BOXES" }, { "BOX OF 1984", "THE BOXES" }, { "BOX OF 2004", "THE BOXES" },
        { "BOX OF 2007", "THE BOXES" }, { "BOX OF 2009", "THE BOXES" }, { "BOX OF 2013", "THE BOXES" }, { "BOX OF 2016", "THE BOXES" },
        { "FIRST LIGHT", "1979" }, { "SHOP WINDOW", "1979" }, { "SLOW TRAM", "1979" },
        { "THREE STEPS HOME", "1979" }, { "CORNER CAFE", "1979" }, { "NIGHT BUS", "1979" },
        { "BRIDGE", "1980" }, { "WOODEN STAIRS", "1980" }, { "DRUM IN THE CELLAR", "1980" },
        { "LANTERN", "1980" }, { "CLOCK TOWER", "1980" }, { "PAPER DOORS", "1980" },
        { "GRAIN OF THE SCREEN", "1984" }, { "CASSETTE ON THE DASH", "1984" }, { "ARCADE CLOSING", "1984" },
        { "PHONE BOX", "1984" }, { "8 BITS OF RAIN", "1984" }, { "THE LAST TRAIN", "1984" },
        { "POCKET", "2009" }, { "UNDER THE ARCHES", "2009" }, { "CONCRETE PSALM", "2009" },
        { "CHAIN LINK", "2009" }, { "RIVER FOG", "2009" }, { "STREETLIGHT HUM", "2009" },
        { "DANCING BEAR", "2013" }, { "NEON SIGN", "2013" }, { "STEEL SHUTTERS", "2013" },
        { "THE LATE SHIFT", "2013" }, { "WET ASPHALT", "2013" }, { "BRIGHT WINDOW", "2013" },
        { "FIVE STREETS", "MIXED" }, { "OLD AND NEW", "MIXED" }, { "PAWN SHOP", "MIXED" },
        { "THE WATCHMAN'S ROUND", "THE ROUNDS" }, { "FROM DUSK", "THE ROUNDS" }, { "TILL DAWN", "THE ROUNDS" },
        { "ONCE THROUGH THE TOWN", "THE ROUNDS" }, { "CALLING THE HOURS", "THE ROUNDS" },
    };
    const auto& list = getFactoryPresets();
    // Has to stop the test on a mismatch, because the loop indexes expected with positions of the
    // list. The 47 rows are INIT, eight boxes, thirty of one year, three mixed and five rounds.
    ASSERT_EQ (list.size(), std::size (expected));
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i].name, expected[i].first) << i;
        EXPECT_EQ (list[i].group, expected[i].second) << i;
    }
    EXPECT_EQ (&getFactoryPresets(), &list) << "one list, built once";
}

TEST (MavessaPresets, TheListIsTheBuildMovedOffTheOldCurvesExactlyOnce)
{
    const auto& list = getFactoryPresets();
    ASSERT_EQ (list.size(), built().size());
    // Counts the states a second pass still alters. With none, a list converted twice would look
    // the same as one converted once.
    int movedAgainBySecondPass = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        // Works on a copy, as fromOldCurves changes the state it is given and built() is shared by
        // the other tests.
        auto once = built()[i].state;
        fromOldCurves (once);
        EXPECT_EQ (list[i].state, once) << list[i].name;
        auto twice = once;
        fromOldCurves (twice);
        movedAgainBySecondPass += twice != once ? 1 : 0;
    }
    // The comparison above can tell one pass from two.
    EXPECT_GT (movedAgainBySecondPass, 0);
}

TEST (MavessaPresets, EveryPresetIsAValidHouseState)
{
    // Runs on the converted list, so it also proves that fromOldCurves leaves the values within
    // their limits.
    for (const auto& p : getFactoryPresets())
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto& spec = getParamSpec (i);
            const float v = at (p, i);
            ASSERT_TRUE (std::isfinite (v)) << p.name << " slot " << i;
            EXPECT_GE (v, spec.min) << p.name << " " << spec.id;
            EXPECT_LE (v, spec.max) << p.name << " " << spec.id;
            // Slots of a type other than kReal hold whole numbers in a float; a fraction such as
            // 1.5 would fail here.
            if (spec.type != varo::orvata::kReal)
            {
                EXPECT_EQ (v, std::round (v)) << p.name << " " << spec.id;
            }
        }
}

TEST (MavessaPresets, InitIsTheDefaultState)
{
    EXPECT_EQ (built()[0].state, defaultState());
    EXPECT_EQ (song (built()[0]), padded (""));
    EXPECT_NE (at (built()[0], stepsSlot (kKick, 0)), 0.0f) << "the start patterns stay";
}

TEST (MavessaPresets, NoPresetTouchesTheSlotsItLeavesToTheTable)
{
    // A recipe that sets one of these to another value fails, and so does a conversion that moves
    // one, because the converted list is read.
    std::vector<int> kept { slot::seqOn, slot::patternLock, slot::tempo, slot::pattern, slot::output };
    for (int d = 0; d < kNumDrums; ++d)
        kept.insert (kept.end(), { drumSlot (d, kPan), drumSlot (d, kMute), soloSlot (d) });
    for (const auto& p : getFactoryPresets())
        for (int index : kept)
            EXPECT_EQ (at (p, index), getParamSpec (index).def) << p.name << " " << getParamSpec (index).id;
}

TEST (MavessaPresets, TheBoxesDifferOnlyInNameAndVoicing)
{
    // The slots a box may set for itself: the knobs from kTune to kDrive and the box number of
    // each lane. A slot outside these, masks and song included, has to match the first box.
    const auto isVoiced = [] (int index)
    {
        for (int d = 0; d < kNumDrums; ++d)
            if (index >= drumSlot (d, kTune) && index <= drumSlot (d, kDrive))
                return true;
            else if (index == drumSlot (d, kModel))
                return true;
        return false;
    };

    const auto& first = built()[1];
    for (int k = 0; k < kNumBoxes; ++k)
    {
        // Preset 1 + k belongs to box k, as INIT takes position 0; for k = 0 the preset is
        // compared with itself in the slots that are not voiced.
        const auto& p = built()[(size_t) (1 + k)];
        EXPECT_EQ (p.group, "THE BOXES");
        auto voiced = defaultState();
        applyBoxVoicing (voiced, k);
        for (int i = 0; i < kNumParams; ++i)
        {
            if (isVoiced (i))
            {
                EXPECT_EQ (at (p, i), voiced[(size_t) i]) << p.name << " " << getParamSpec (i).id;
            }
            else
            {
                EXPECT_EQ (at (p, i), at (first, i)) << p.name << " " << getParamSpec (i).id;
            }
        }
    }

    // The shared beat: five lanes, A and B; rim, tom and metal stay empty.
    const struct
    {
        int drum;
        const char *a, *b;
    } beat[] = {
        { kKick, "X...x...X...x...", "X...x...X...x.x." },
        { kSnare, "....X.......X...", "....X.......X..x" },
        { kClosedHat, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." },
        { kOpenHat, "................", "..............X." },
        { kClap, "................", "............X..." },
        { kRim, "", "" }, { kTom, "", "" }, { kMetal, "", "" },
    };
    // One preset is enough here, as the loop above has already held the masks of the others
    // against it.
    for (const auto& lane : beat)
    {
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 0)), maskOf (lane.a)) << lane.drum;
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 0) + 1), accentsOf (lane.a)) << lane.drum;
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 1)), maskOf (lane.b)) << lane.drum;
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 1) + 1), accentsOf (lane.b)) << lane.drum;
    }
}

TEST (MavessaPresets, TellingRows)
{
    // Rates are choice numbers: 0 is 1/8, 1 is 1/16T, 2 is 1/16 and 3 is 1/32. The three rounds
    // with NaN are checked only for length, play mode, song and song loop.
    const Telling rows[] = {
        { "BOX OF 1979", 2, 0, 16, 1, 0.5f, 0.1f, 0.2f, 0, "AAAB" },
        { "BOX OF 2016", 2, 0, 16, 1, 0.5f, 0.1f, 0.2f, 0, "AAAB" },
        { "FIRST LIGHT", 2, 0, 16, 1, 0.5f, 0.1f, 0.15f, -0.1f, "AAAB" },
        { "SHOP WINDOW", 2, 0, 16, 1, 0.4f, 0.15f, 0.2f, 0, "AB" },
        { "THREE STEPS HOME", 0, 0, 12, 0, 0.5f, 0.05f, 0.1f, -0.2f, "" },
        { "PAPER DOORS", 1, 0, 12, 1, 0.5f, 0.05f, 0.2f, 0, "AB" },
        { "8 BITS OF RAIN", 3, 0, 16, 1, 0.5f, 0.1f, 0.2f, 0.15f, "AB" },
        { "FIVE STREETS", 2, 0, 16, 1, 0.5f, 0.2f, 0.3f, 0, "AAAB" },
        { "THE WATCHMAN'S ROUND", 2, 0, 16, 1, 0.5f, 0.15f, 0.3f, 0, "AABBBBCCCCBBCCCD" },
        { "FROM DUSK", NAN, NAN, 16, 1, NAN, NAN, NAN, NAN, "AABBCCCD" },
        { "TILL DAWN", NAN, NAN, 16, 1, NAN, NAN, NAN, NAN, "AAAABBBBCCCCDDCC" },
        { "ONCE THROUGH THE TOWN", 2, 0, 16, 1, 0.5f, 0.15f, 0.3f, 0, "ABBBBBBCD" },
        { "CALLING THE HOURS", NAN, NAN, 16, 1, NAN, NAN, NAN, NAN, "ABBBCCCDCCCD" },
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        const auto& p = find (getFactoryPresets(), r.name);
        const std::pair<int, float> values[] = {
            { slot::rate, r.rate }, { slot::swing, r.swing }, { slot::length, r.length }, { slot::play, r.play },
            { slot::accent, r.accent }, { slot::heat, r.heat }, { slot::press, r.press }, { slot::tilt, r.tilt },
        };
        for (const auto& v : values)
            if (! std::isnan (v.second))
            {
                EXPECT_FLOAT_EQ (at (p, v.first), v.second) << getParamSpec (v.first).id;
            }
        EXPECT_EQ (song (p), padded (r.song));
        EXPECT_EQ (at (p, slot::songLoop), p.name == "ONCE THROUGH THE TOWN" ? 0.0f : 1.0f);
    }
    EXPECT_EQ (getFactoryPresets()[0].state[slot::songLoop], 1.0f);
}

TEST (MavessaPresets, WholeRecipesSlotBySlot)
{
    const float D = kDefault;
    expectRecipe ("FIRST LIGHT", { 0, 0, 0, 0, 0, 0, 0, 0 },
                  { { kKick, { 58, 380, 0.3f, 0.4f, 0.3f, 0.1f, 0.9f }, { "X.......x.x.....", "X.......x.x...x." } },
                    { kSnare, { 210, 200, 0.5f, 0.7f, 0.4f, 0.1f, D }, { "....X.......X...", "....X.......X.XX" } },
                    { kClosedHat, { 1, 45, 0.5f, 0, 0.2f, 0, 0.6f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." } },
                    { kOpenHat, { 1, 300, 0.5f, 0, 0.2f, 0, 0.5f }, { "................", "..............X." } } });

    expectRecipe ("THREE STEPS HOME", { 0, 0, 0, 0, 0, 0, 0, 0 },
                  { { kKick, { 56, 400, 0.3f, 0.3f, 0.3f, 0.1f, 0.9f }, { "X.....x.....", "X.....x....." } },
                    { kSnare, { 200, 160, 0.4f, 0.6f, 0.3f, 0, 0.6f }, { "..x.x...x.x.", "..x.x...x.x." } },
                    { kRim, { 820, 40, 0.5f, 0.6f, 0.5f, 0, 0.5f }, { "...........x", "...........x" } },
                    { kClosedHat, { 1, 40, 0.5f, 0, 0.2f, 0, 0.55f }, { "xxxxxxxxxxxx", "xxxxxxxxxxxx" } } });

    expectRecipe ("FIVE STREETS", { 5, 1, 2, 6, 6, 0, 0, 6 },
                  { { kKick, { 45, 1100, 0.3f, 0.5f, 0.3f, 0.3f, 0.85f }, { "X...x...X...x...", "X...x...X...x..." } },
                    { kSnare, { 180, 260, 0.45f, 0.5f, 0.35f, 0.1f, 0.6f }, { "....X.......X...", "....X.......X.x." } },
                    { kClap, { 1200, 280, 0.5f, 0.4f, 0.3f, 0, 0.55f }, { "............X...", "............X..." } },
                    { kClosedHat, { 1, 45, 0.5f, 0, 0.3f, 0, 0.55f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } } });

    // The null entries are patterns in which the lane is silent: the snare skips A, the open hat
    // plays only in C and the tom only in D.
    expectRecipe ("THE WATCHMAN'S ROUND", { 5, 1, 1, 1, 1, 1, 1, 1 },
                  { { kKick, { 44, 1000, 0.3f, 0.5f, 0.3f, 0.2f, 0.85f },
                      { "X...............", "X...x...X...x...", "X...x...X...x...", "X...x...X......." } },
                    { kClosedHat, { 1, 45, 0.5f, 0.65f, 0.4f, 0, 0.5f },
                      { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "x.x.x.x." } },
                    { kSnare, { 180, 260, 0.45f, 0.5f, 0.35f, 0.1f, 0.6f },
                      { nullptr, "....X.......X...", "....X.......X...", "....X...x.x.xxxx" } },
                    { kOpenHat, { 1, 380, 0.5f, 0.65f, 0.4f, 0, 0.45f }, { nullptr, nullptr, "..x...x...x...x.", nullptr } },
                    { kTom, { 100, 500, 0.3f, 0.3f, 0.4f, 0, 0.6f }, { nullptr, nullptr, nullptr, "..........x.x.x." } } });
}

TEST (MavessaPresets, ShortAndLongPatternsWhereTheLengthCuts)
{
    // Shifting by 12 drops steps 0 to 11, so step 12 becomes bit 0 and step 15 bit 3: hits on 12
    // and 15 give 0b1001.
    const auto hitsFrom12 = [] (const Preset& p, int drum, int pattern)
    { return (int) at (p, stepsSlot (drum, pattern)) >> 12; };

    const auto& three = find (built(), "THREE STEPS HOME");
    for (int d = 0; d < kNumDrums; ++d)
        for (int pattern = 0; pattern < 2; ++pattern)
            EXPECT_EQ (hitsFrom12 (three, d, pattern), 0) << d;

    // Length 12 over 16-character texts: only these hits sit in steps 12 to 15.
    const auto& doors = find (built(), "PAPER DOORS");
    // Hits past the length of 12 are stored all the same; the length setting does not cut the
    // masks.
    for (int d = 0; d < kNumDrums; ++d)
        for (int pattern = 0; pattern < 2; ++pattern)
        {
            int expected = 0;
            if (d == kRim)
                expected = 0b1001; // steps 12 and 15
            else if (d == kClap)
                expected = 0b0001; // step 12
            else if (d == kKick && pattern == 1)
                expected = 0b0100; // step 14
            EXPECT_EQ (hitsFrom12 (doors, d, pattern), expected) << d << " " << pattern;
        }

    // An eight-character text over an empty pattern leaves steps 8 to 15 empty.
    EXPECT_EQ (at (find (built(), "THE WATCHMAN'S ROUND"), stepsSlot (kClosedHat, 3)), (float) 0b01010101);
}

TEST (MavessaPresetBuilder, StartsFromTheDefaultsAndClearsOnlyThePatterns)
{
    // The name is read as UTF-8 and the group byte by byte: C3 96 becomes one character, so the
    // name has four, while D6 in the group stands as a character of its own. With false as the
    // last argument, the default patterns stay in the state.
    const Builder kept ("K\xc3\x96LN", "GR\xd6UP", false);
    EXPECT_EQ (kept.name, juce::String::fromUTF8 ("K\xc3\x96LN"));
    EXPECT_EQ (kept.name.length(), 4);
    EXPECT_EQ (kept.group.length(), 5) << "one character a byte";
    EXPECT_EQ ((int) kept.group[2], 0xd6);
    EXPECT_EQ (kept.state, defaultState());

    const Builder cleared (nullptr, nullptr, true);
    EXPECT_TRUE (cleared.name.isEmpty());
    EXPECT_TRUE (cleared.group.isEmpty());
    for (int i = 0; i < kNumParams; ++i)
    {
        bool isMask = false;
        // A lane's masks span the slots from the steps of its first pattern to the accents of its
        // last, hence the + 1. Slots outside these spans, such as knobs and song, must keep their
        // defaults.
        for (int d = 0; d < kNumDrums; ++d)
            isMask = isMask || (i >= stepsSlot (d, 0) && i <= stepsSlot (d, kNumPatterns - 1) + 1);
        EXPECT_EQ (cleared.state[(size_t) i], isMask ? 0.0f : getParamSpec (i).def) << getParamSpec (i).id;
    }
}

TEST (MavessaPresetBuilder, WriteEndsAShortTextWithOneRest)
{
    struct Case
    {
        const char* text;
        int steps, accents; // over a pattern of sixteen accented hits
    };
    // write() replaces step by step and, when the text ends before sixteen, adds one rest and
    // stops. "x..." over 0xffff clears bits 1 to 4, so 0xffff - 0x001e = 0xffe1. What is stored
    // after that point stays, so a short text gives just its own hits only over a cleared pattern.
    // Characters other than x and X, such as q and -, count as rests.
    const Case cases[] = {
        { "x...", 0xffe1, 0xffe0 },                 // step 0 loses its accent, 1..4 cleared, 5..15 kept
        { "", 0xfffe, 0xfffe },                     // the end alone clears step 0
        { nullptr, 0xfffe, 0xfffe },
        { "X.x.Xxq-X..x...x", 0x8935, 0x0111 },     // all sixteen
        { "xxxxxxxxxxxxxxxx....", 0xffff, 0x0000 }, // past sixteen is never read
    };
    for (const auto& c : cases)
    {
        Builder b ("T", "T", true);
        b.state[(size_t) stepsSlot (kTom, 3)] = 65535.0f;
        b.state[(size_t) stepsSlot (kTom, 3) + 1] = 65535.0f;
        b.write (kTom, 3, c.text);
        EXPECT_EQ (b.state[(size_t) stepsSlot (kTom, 3)], (float) c.steps) << (c.text ? c.text : "null");
        EXPECT_EQ (b.state[(size_t) stepsSlot (kTom, 3) + 1], (float) c.accents) << (c.text ? c.text : "null");
    }

    Builder b ("T", "T", true);
    // Lane 99 becomes kMetal and pattern -4 becomes 0. The single X sets bit 0 in both masks,
    // hence 1 and 1.
    b.write (99, -4, "X");
    EXPECT_EQ (b.state[(size_t) stepsSlot (kMetal, 0)], 1.0f) << "lane and pattern are clamped";
    EXPECT_EQ (b.state[(size_t) stepsSlot (kMetal, 0) + 1], 1.0f);
}

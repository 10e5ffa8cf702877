/*
 * Pins the catalogue's tables and lookups: which box belongs to which house, and the names, year
 * labels, colours, tips and marks that go with an index. Most cases probe both ends of a range as
 * well as known entries, since lookups by house, box, sound or note clamp a stray index to the
 * nearest valid one. The kit test goes further and builds whole states, because a kit's model
 * depends on the box and sound slots of the eight lanes taken together.
 */
#include "model/Catalogue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

using namespace varo::orvata;

// Walking the houses in order, next holds the sum of the box counts so far. A house must start
// exactly there, so a gap or an overlap fails at the house where it begins.
TEST (Catalogue, HouseConstantsTileTheBoxes)
{
    int next = 0;
    for (int h = 0; h < kNumHouses; ++h)
    {
        EXPECT_EQ (kHouseFirstBox[h], next);
        next += kHouseBoxes[h];
        EXPECT_GE (kHouseHomeBox[h], kHouseFirstBox[h]);
        EXPECT_LT (kHouseHomeBox[h], next);
    }
    EXPECT_EQ (next, kNumBoxes);

    // The pairs sit on both sides of the house borders: boxes 0 to 9, 10 to 17, 18 to 25 and 26 to
    // 29. Box -4 counts as house 0 and box 55 as house 3.
    const std::pair<int, int> boxHouse[] = { { -4, 0 }, { 0, 0 }, { 9, 0 }, { 10, 1 }, { 17, 1 },
                                             { 18, 2 }, { 25, 2 }, { 26, 3 }, { 29, 3 }, { 55, 3 } };
    for (const auto& [box, house] : boxHouse)
        EXPECT_EQ (houseOfBox (box), house) << box;
}

TEST (Catalogue, DrumAndSoundNames)
{
    EXPECT_EQ (getDrumNames (0).joinIntoString ("|"), "KICK|SNARE|CLAP|RIM|TOM|CLOSED HAT|OPEN HAT|METAL");
    EXPECT_EQ (getDrumNames (1).joinIntoString ("|"), "BASS DRUM|DRUM 1|DRUM 2|MULTI|SNARE|CLOSED HAT|OPEN HAT|CLAP");
    // Houses 0 and 2 share one list of drum names. House 7 clamps to 3 and house -1 to 0.
    EXPECT_EQ (getDrumNames (2), getDrumNames (0));
    EXPECT_EQ (getDrumNames (7), getDrumNames (3));
    EXPECT_EQ (getDrumNames (-1), getDrumNames (0));

    // A sound number is eight times the house plus the drum, so 11 is house 1, drum 3, "MULTI".
    // Sound 40 clamps to 31 and -2 to 0.
    const std::pair<int, const char*> sounds[] = { { 0, "KICK" },  { 8, "BASS DRUM" }, { 11, "MULTI" },
                                                   { 12, "SNARE" }, { 13, "CLOSED HAT" }, { 15, "CLAP" },
                                                   { 31, "METAL" }, { 40, "METAL" }, { -2, "KICK" } };
    for (const auto& [sound, name] : sounds)
        EXPECT_EQ (getSoundName (sound), juce::String (name)) << sound;
}

TEST (Catalogue, BoxNamesYearsAndColours)
{
    const auto names = getModelNames();
    const auto years = getModelYears();
    ASSERT_EQ (names.size(), kNumBoxes);
    ASSERT_EQ (years.size(), kNumBoxes);

    // Every name but the last is its year label, a blank and the box's own words.
    for (int b = 0; b < kNumBoxes - 1; ++b)
        EXPECT_TRUE (names[b].startsWith (years[b] + " ")) << b;
    EXPECT_EQ (names[29], "TESKA DEZ ADOV");
    EXPECT_EQ (years[29], "TESKA");

    struct Box
    {
        int box;
        const char* name;
        juce::uint32 colour;
    };
    const Box boxes[] = {
        { 0, "1996 FIRST BOX", 0xFFC8C0AE },      { 7, "2013 PERCUSSION SYNTH", 0xFFE6DCC4 },
        { 9, "2025 ELEVEN VOICES II", 0xFFE7E5DF }, { 10, "1976 ORGAN BOX", 0xFF8A5A32 },
        { 17, "2026 ONE-VOICE BOX", 0xFFE9E6DE },  { 18, "1979 PRESET BOX", 0xFFC9C6BD },
        { 22, "2007 SCREEN BOX", 0xFF3F72D6 },     { 25, "2016 WHITE BOX", 0xFFF0F0EC },
        { 26, "2013 THE BEAR", 0xFF6A2E1E },       { 27, "2014 THE LIGHT ONE", 0xFFB8B4AA },
        { 29, "TESKA DEZ ADOV", 0xFFE8A87C },
    };
    for (const auto& b : boxes)
    {
        EXPECT_EQ (names[b.box], juce::String (b.name));
        EXPECT_EQ (getModelColour (b.box).getARGB(), b.colour) << b.box;
    }
    EXPECT_EQ (getModelColour (-1), getModelColour (0));
    EXPECT_EQ (getModelColour (30), getModelColour (29));
}

TEST (Catalogue, BoxTips)
{
    EXPECT_TRUE (getModelTip (0).startsWith ("1996: the first box, built from a passion"));
    EXPECT_TRUE (getModelTip (0).endsWith ("gritty, grainy, a little dull"));
    EXPECT_EQ (getModelTip (9), "2025: the eleven-voice box, second edition: YEMBA's own circuits as they are");
    EXPECT_EQ (getModelTip (29), "TESKA: QUELIMAR's own box, the dawn after the dance. A long low kick, dark skins, "
                                 "a big room, wood, slow singing metal");
    EXPECT_EQ (getModelTip (30), getModelTip (29));
    EXPECT_EQ (getModelTip (-1), getModelTip (0));

    // Each tip opens with its box's year label and ends without a full stop.
    const auto years = getModelYears();
    for (int b = 0; b < kNumBoxes; ++b)
    {
        EXPECT_TRUE (getModelTip (b).startsWith (years[b] + ": ")) << b;
        EXPECT_FALSE (getModelTip (b).endsWithChar ('.')) << b;
    }
}

TEST (Catalogue, HouseColoursAndMarks)
{
    const juce::uint32 colours[] = { 0xFFD8452F, 0xFFC9CCD0, 0xFFE23B3B, 0xFFE8A87C };
    const juce::juce_wchar marks[] = { 0x25CF, 0x25A0, 0x25B2, 0x25C6 };
    for (int h = 0; h < kNumHouses; ++h)
    {
        EXPECT_EQ (getHouseColour (h).getARGB(), colours[h]);
        EXPECT_EQ (getHouseMark (h), juce::String::charToString (marks[h]));
    }
    EXPECT_EQ (getHouseMark (-1), getHouseMark (0));
    EXPECT_EQ (getHouseColour (9), getHouseColour (3));
}

TEST (Catalogue, KitModel)
{
    // Puts all lanes on one box and gives them consecutive sounds from the given start. Starting
    // at 0, 8 or 24 therefore keeps the eight lanes within a single house.
    const auto withLanes = [] (float box, float sound) {
        auto s = defaultState();
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            s[(size_t) boxSlot (lane)] = box;
            s[(size_t) soundSlot (lane)] = sound + (float) lane;
        }
        return s;
    };

    EXPECT_EQ (kitModel (defaultState()), 9);
    EXPECT_EQ (kitModel (withLanes (3, 0)), 3);
    EXPECT_EQ (kitModel (withLanes (0, 8)), 14); // every lane falls back to ZUNTAR's home box
    // Box 27 lies in house 3, the house of sounds 24 to 31, so it stands without a fallback.
    EXPECT_EQ (kitModel (withLanes (27, 24)), 27);

    auto mixed = withLanes (3, 0);
    mixed[(size_t) soundSlot (4)] = 9; // lane 4's box becomes 14
    EXPECT_EQ (kitModel (mixed), -1);

    // Out-of-range and non-finite slots are read clamped.
    auto wild = withLanes (3, 0);
    // Both values round to 3, so the lanes still agree on one box.
    wild[(size_t) boxSlot (0)] = 2.6f;
    wild[(size_t) boxSlot (1)] = 3.4f;
    EXPECT_EQ (kitModel (wild), 3);
    // A NaN box does not read as 3, so lane 2 breaks the agreement and the result is -1.
    wild[(size_t) boxSlot (2)] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (kitModel (wild), -1);
    // Box 500 clamps to 29 and the sounds to 31. Both belong to house 3, so the kit is 29.
    auto high = withLanes (500, 100);
    EXPECT_EQ (kitModel (high), 29);
}

TEST (Catalogue, BassNoteNames)
{
    // Middle C, note 60, is C4, so the octave is the note divided by 12, less one: 127 gives 10 -
    // 1 = 9 with remainder 7, hence G9. Notes outside 0 to 127 clamp first.
    const std::pair<int, const char*> notes[] = { { 60, "C4" }, { 69, "A4" }, { 24, "C1" }, { 36, "C2" }, { 61, "C#4" },
                                                  { 127, "G9" }, { 200, "G9" }, { 0, "C-1" }, { 11, "B-1" }, { -5, "C-1" } };
    for (const auto& [note, name] : notes)
        EXPECT_EQ (bassNoteName (note), juce::String (name)) << note;
    for (int n = 0; n < 128; ++n)
        EXPECT_EQ (bassNoteName (n), juce::MidiMessage::getMidiNoteName (n, true, true, 4)) << n;
}

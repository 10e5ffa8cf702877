/*
 * Pins the varo::quelimar parameter table, a flat run of 331 records reached by slot number
 * through getParamSpec. A drum takes 26 slots from slot 10 on: ten knobs, then a steps mask and an
 * accents mask for each of eight patterns; bus, song, solo and bass slots follow. Sampled rows fix
 * exact values, while a pass over the whole table checks rules that the sample cannot reach.
 * defaultState is read through stepsSlot to verify the starting patterns, and bassLineRecords is
 * compared field by field with the table's tail. The tests only read, so none depends on another
 * having run.
 */
#include "houses/quelimar/QuelimarBassLine.h"
#include "houses/quelimar/QuelimarParams.h"

#include "fixtures/TableRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace varo::quelimar;
using varo::orvata::kChoice;
using varo::orvata::kInteger;
using varo::orvata::kReal;
using varo::orvata::kToggle;

using varo::tests::TableRow;

TEST (QuelimarTable, RowsAsLaidOut)
{
    // Columns are slot, id, name, type, min, max, default, unit and centre. The slot follows from
    // 10 + 26 * drum + knob, so the tom's Pan is 10 + 26 * 4 + 7 = 121. Inserting a record
    // anywhere but at the end shifts every later slot and breaks the rows after it. The mask
    // limits 65535 and 1048575 are 16 and 20 one-bits, both small enough for a float to hold
    // exactly.
    const TableRow rows[] = {
        { 0, "seqOn", "SEQUENCER", kToggle, 0, 1, 1, "", 0 },
        { 1, "rate", "RATE", kChoice, 0, 3, 2, "", 0 },
        { 2, "swing", "SWING", kReal, 0, 1, 0, "%", 0 },
        { 3, "length", "LENGTH", kInteger, 1, 16, 16, "", 0 },
        { 4, "play", "PLAY", kChoice, 0, 1, 0, "", 0 },
        { 5, "accent", "ACCENT", kReal, 0, 1, 0.5f, "%", 0 },
        { 6, "patternLock", "PATTERN LOCK", kToggle, 0, 1, 0, "", 0 },
        { 7, "tempo", "TEMPO", kReal, 40, 240, 122, "BPM", 122 },
        { 8, "pattern", "PATTERN", kChoice, 0, 7, 0, "", 0 },
        { 9, "songLoop", "SONG LOOP", kToggle, 0, 1, 1, "", 0 },
        // kick block
        { 10, "kickTune", "KICK TUNE", kReal, 25, 160, 50, "Hz", 60 },
        { 11, "kickDecay", "KICK DECAY", kReal, 40, 3000, 650, "ms", 500 },
        { 12, "kickTone", "KICK CLICK", kReal, 0, 1, 0.35f, "", 0 },
        { 13, "kickShapeA", "KICK BEND", kReal, 0, 1, 0.5f, "", 0 },
        { 14, "kickShapeB", "KICK BEND TIME", kReal, 0, 1, 0.3f, "", 0 },
        { 15, "kickDrive", "KICK DRIVE", kReal, 0, 1, 0.15f, "", 0 },
        { 16, "kickLevel", "KICK LEVEL", kReal, 0, 1, 0.85f, "", 0 },
        { 17, "kickPan", "KICK PAN", kReal, -1, 1, 0, "pan", 0 },
        { 18, "kickMute", "KICK MUTE", kToggle, 0, 1, 0, "", 0 },
        { 19, "kickModel", "KICK MODEL", kChoice, 0, 3, 0, "", 0 },
        { 20, "kickStepsA", "KICK STEPS A", kInteger, 0, 65535, 4369, "", 0 },
        { 21, "kickAccentsA", "KICK ACCENTS A", kInteger, 0, 65535, 257, "", 0 },
        { 35, "kickAccentsH", "KICK ACCENTS H", kInteger, 0, 65535, 0, "", 0 },
        // one row of every other drum's start
        { 36, "snareTune", "SNARE TUNE", kReal, 100, 450, 185, "Hz", 200 },
        { 63, "clapDecay", "CLAP DECAY", kReal, 40, 2000, 320, "ms", 400 },
        { 92, "rimShapeB", "RIM WOOD", kReal, 0, 1, 0.25f, "", 0 },
        { 95, "rimPan", "RIM PAN", kReal, -1, 1, 0.1f, "pan", 0 },
        { 118, "tomShapeB", "TOM CONGA", kReal, 0, 1, 0.4f, "", 0 },
        { 121, "tomPan", "TOM PAN", kReal, -1, 1, -0.15f, "pan", 0 },
        { 115, "tomDecay", "TOM DECAY", kReal, 40, 2500, 480, "ms", 450 },
        { 140, "closedHatTune", "CLOSED HAT TUNE", kReal, 0.5f, 2, 1, "x", 1 },
        { 143, "closedHatShapeA", "CLOSED HAT METAL", kReal, 0, 1, 0.65f, "", 0 },
        { 167, "openHatDecay", "OPEN HAT DECAY", kReal, 50, 3000, 420, "ms", 500 },
        { 170, "openHatShapeB", "OPEN HAT RING", kReal, 0, 1, 0.3f, "", 0 },
        { 192, "metalTune", "METAL TUNE", kReal, 0.5f, 2, 1, "x", 1 },
        { 193, "metalDecay", "METAL DECAY", kReal, 30, 4000, 700, "ms", 700 },
        { 195, "metalShapeA", "METAL BELL", kReal, 0, 1, 0.2f, "", 0 },
        { 197, "metalDrive", "METAL DRIVE", kReal, 0, 1, 0.1f, "", 0 },
        { 198, "metalLevel", "METAL LEVEL", kReal, 0, 1, 0.45f, "", 0 },
        { 199, "metalPan", "METAL PAN", kReal, -1, 1, -0.2f, "pan", 0 },
        { 217, "metalAccentsH", "METAL ACCENTS H", kInteger, 0, 65535, 0, "", 0 },
        // bus
        { 218, "heat", "HEAT", kReal, 0, 1, 0.15f, "", 0 },
        { 219, "press", "PRESS", kReal, 0, 1, 0.2f, "", 0 },
        { 220, "tilt", "TONE", kReal, -1, 1, 0, "pan", 0 },
        { 221, "output", "OUT", kReal, -24, 12, -2, "dB", 0 },
        // song and solos
        { 222, "song1", "SONG 1", kChoice, 0, 8, 0, "", 0 },
        { 253, "song32", "SONG 32", kChoice, 0, 8, 0, "", 0 },
        { 254, "kickSolo", "KICK SOLO", kToggle, 0, 1, 0, "", 0 },
        { 261, "metalSolo", "METAL SOLO", kToggle, 0, 1, 0, "", 0 },
        // bass line
        { 262, "bassOn", "BASS", kToggle, 0, 1, 1, "", 0 },
        { 263, "bassWave", "BASS WAVE", kChoice, 0, 2, 0, "", 0 },
        { 264, "bassOctave", "BASS OCTAVE", kChoice, 0, 3, 1, "", 0 },
        { 265, "bassTranspose", "BASS TRANSPOSE", kInteger, -12, 12, 0, "", 0 },
        { 266, "bassCutoff", "BASS CUTOFF", kReal, 40, 8000, 420, "Hz", 600 },
        { 267, "bassReso", "BASS RESO", kReal, 0, 1, 0.45f, "", 0 },
        { 268, "bassEnv", "BASS ENV", kReal, 0, 1, 0.5f, "", 0 },
        { 269, "bassDecay", "BASS DECAY", kReal, 20, 2000, 260, "ms", 300 },
        { 270, "bassGlide", "BASS GLIDE", kReal, 5, 400, 60, "ms", 60 },
        { 271, "bassDrive", "BASS DRIVE", kReal, 0, 1, 0.2f, "", 0 },
        { 272, "bassLevel", "BASS LEVEL", kReal, 0, 1, 0.6f, "", 0 },
        { 273, "bassPan", "BASS PAN", kReal, -1, 1, 0, "pan", 0 },
        { 274, "bassMute", "BASS MUTE", kToggle, 0, 1, 0, "", 0 },
        { 275, "bassStepsA", "BASS STEPS A", kInteger, 0, 65535, 0, "", 0 },
        { 277, "bassSlidesA", "BASS SLIDES A", kInteger, 0, 65535, 0, "", 0 },
        { 278, "bassNotesA1", "BASS NOTES A 1", kInteger, 0, 1048575, 0, "", 0 },
        { 324, "bassStepsH", "BASS STEPS H", kInteger, 0, 65535, 0, "", 0 },
        { 330, "bassNotesH4", "BASS NOTES H 4", kInteger, 0, 1048575, 0, "", 0 },
    };
    varo::tests::expectRows (getParamSpec, rows);
}

TEST (QuelimarTable, ChoiceLists)
{
    // Order matters as much as wording, because a choice parameter holds the position in its list:
    // the default rate of 2 means 1/16.
    EXPECT_EQ (getParamSpec (slot::rate).choices.joinIntoString (","), "1/8,1/16T,1/16,1/32");
    EXPECT_EQ (getParamSpec (slot::play).choices.joinIntoString (","), "PATTERN,SONG");
    EXPECT_EQ (getParamSpec (slot::pattern).choices.joinIntoString (""), "ABCDEFGH");
    // A song slot has one entry more than the pattern list, the leading dash at 0, so pattern A is
    // 1 here but 0 in the pattern slot. This is the last of the 32 song slots, 253.
    EXPECT_EQ (getParamSpec (slot::firstSong + 31).choices.joinIntoString (""), "-ABCDEFGH");
    EXPECT_EQ (getParamSpec (slot::bassWave).choices.joinIntoString (","), "SAW,SQUARE,PULSE");
    EXPECT_EQ (getParamSpec (slot::bassOctave).choices.joinIntoString (","), "C1,C2,C3,C4");
    // The drums share one list of boxes, and its positions 0 to 3 are the numbers that a Model
    // slot stores.
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (getParamSpec (drumSlot (d, kModel)).choices.joinIntoString (","),
                   "2013 THE BEAR,2014 THE LIGHT ONE,2016 THE MOUSE,TESKA DEZ ADOV");
}

TEST (QuelimarTable, EveryRecordIsConsistent)
{
    // Collects the ids seen so far; insert reports false in its second member when an id is
    // already there, which names the duplicate at the slot where it occurs.
    std::set<juce::String> ids;
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& s = getParamSpec (i);
        SCOPED_TRACE (i);
        EXPECT_TRUE (ids.insert (s.id).second) << s.id;
        EXPECT_TRUE (s.id.isNotEmpty() && s.name.isNotEmpty());
        // Together these two keep the default inside the range and also rule out a range whose
        // ends are swapped.
        EXPECT_LE (s.min, s.def);
        EXPECT_LE (s.def, s.max);
        if (s.type != kReal)
        {
            // Only real-valued records may carry a centre or a unit. For the others a centre of 0
            // stands for none, and default and maximum must be whole numbers.
            EXPECT_EQ (s.centre, 0.0f);
            EXPECT_TRUE (s.unit.isEmpty());
            EXPECT_EQ (s.def, std::round (s.def));
            EXPECT_EQ (s.max, std::round (s.max));
        }
        // The list length and the maximum have to move together: four rates give a maximum of 3.
        // Adding a choice without raising the maximum would leave the new entry out of range.
        if (s.type == kChoice)
            EXPECT_EQ (s.max, (float) (s.choices.size() - 1));
        else
            EXPECT_TRUE (s.choices.isEmpty());
    }
    // Equal only if the loop met kNumParams distinct ids.
    EXPECT_EQ (ids.size(), (size_t) kNumParams);
}

TEST (QuelimarTable, IndexClamped)
{
    // Out-of-range slots do not fail but return the nearest end of the table, so a wrong index
    // shows up as the first or last record rather than as a crash.
    EXPECT_EQ (getParamSpec (-1).id, "seqOn");
    EXPECT_EQ (getParamSpec (-100000).id, "seqOn");
    // The table ends at slot 330, so 331 is the first index past the end.
    EXPECT_EQ (getParamSpec (331).id, "bassNotesH4");
    EXPECT_EQ (getParamSpec (100000).id, "bassNotesH4");
    // Drum and knob are clamped separately, before the slot is worked out: -3 becomes the kick and
    // 99 becomes knob 9. Clamping only the final slot would land elsewhere.
    EXPECT_EQ (drumSlot (-3, 99), drumSlot (0, kModel));
    // Lane and pattern both become 7, giving 20 + 26 * 7 + 2 * 7 = 216, the metal drum's steps for
    // pattern H.
    EXPECT_EQ (stepsSlot (12, 12), 216);
    EXPECT_STREQ (laneId (8), "metal");
}

TEST (QuelimarTable, DefaultPatterns)
{
    // Masks hold step n in bit n. 4369 is bits 0, 4, 8 and 12, a kick on every fourth step, and
    // 257 accents steps 0 and 8. Pattern B's 20753 adds bit 14 to the same hits. In each row the
    // accented bits are also set in the steps mask.
    struct Case { int drum; int stepsA, accentsA, stepsB, accentsB; };
    const Case cases[] = {
        { 0, 4369, 257, 20753, 257 },  { 1, 4112, 4112, 36880, 4112 }, { 2, 0, 0, 32768, 32768 },
        { 3, 0, 0, 1024, 0 },          { 4, 0, 0, 16384, 0 },          { 5, 21845, 0, 5461, 0 },
        { 6, 0, 0, 16384, 16384 },     { 7, 0, 0, 0, 0 },
    };
    const auto state = defaultState();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.drum);
        EXPECT_EQ (state[(size_t) stepsSlot (c.drum, 0)], (float) c.stepsA);
        // The accents mask sits directly after the steps mask of the same pattern, hence the + 1.
        EXPECT_EQ (state[(size_t) stepsSlot (c.drum, 0) + 1], (float) c.accentsA);
        EXPECT_EQ (state[(size_t) stepsSlot (c.drum, 1)], (float) c.stepsB);
        EXPECT_EQ (state[(size_t) stepsSlot (c.drum, 1) + 1], (float) c.accentsB);
        // Patterns C to H start empty for every drum.
        for (int p = 2; p < kNumPatterns; ++p)
        {
            EXPECT_EQ (state[(size_t) stepsSlot (c.drum, p)], 0.0f);
            EXPECT_EQ (state[(size_t) stepsSlot (c.drum, p) + 1], 0.0f);
        }
    }
}

TEST (QuelimarTable, BassLineIsTheSharedSource)
{
    // The bass records also exist as a list of their own. Comparing each field catches a change
    // made to one side only, which would let the two drift apart.
    const auto bass = bassLineRecords();
    // An assertion that stops the test, since the loop below indexes the list up to
    // kNumBassRecords.
    ASSERT_EQ ((int) bass.size(), kNumBassRecords);
    for (int i = 0; i < kNumBassRecords; ++i)
    {
        // Record i of the list belongs at slot 262 + i, so the order has to match as well as the
        // content.
        const auto& mine = getParamSpec (slot::bassOn + i);
        SCOPED_TRACE (mine.id);
        EXPECT_EQ (bass[(size_t) i].id, mine.id);
        EXPECT_EQ (bass[(size_t) i].name, mine.name);
        EXPECT_EQ (bass[(size_t) i].type, mine.type);
        EXPECT_EQ (bass[(size_t) i].min, mine.min);
        EXPECT_EQ (bass[(size_t) i].max, mine.max);
        EXPECT_EQ (bass[(size_t) i].def, mine.def);
        EXPECT_EQ (bass[(size_t) i].centre, mine.centre);
        EXPECT_EQ (bass[(size_t) i].unit, mine.unit);
        EXPECT_EQ (bass[(size_t) i].choices, mine.choices);
    }
    EXPECT_EQ (bass.front().def, 1.0f);
    EXPECT_EQ (bass.back().id, "bassNotesH4");
    // Thirteen knob records come first, then seven for each pattern: steps, accents, slides and
    // four of notes. Pattern H therefore starts at 13 + 7 * 7 = 62, and its slides are two further
    // on, at 64, which is slot 326 of the table.
    EXPECT_EQ (bass[(size_t) (7 * 7 + 13 + 2)].id, "bassSlidesH");
}

TEST (QuelimarTable, KnobWordsAndTips)
{
    struct Case { int drum, knob; const char* word; const char* tipStart; };
    // Only knobs 2 to 4 have words that depend on the drum. The tip is matched by its beginning,
    // so the rest of its text can be reworded freely, but it must open with the knob's own word.
    const Case cases[] = {
        { 0, 2, "CLICK", "CLICK: the beater" },
        { 0, 4, "BEND TIME", "BEND TIME: how fast" },
        { 1, 3, "SNAPPY", "SNAPPY: the drum" },
        { 2, 4, "ROOM", "ROOM: the room" },
        { 3, 4, "WOOD", "WOOD: a rim shot" },
        { 4, 4, "CONGA", "CONGA: a tom" },
        { 5, 3, "METAL", "METAL: where it starts, this box's own mix of noise" },
        { 6, 4, "RING", "RING: how much the hat rings" },
        { 7, 3, "BELL", "BELL: where it starts, this box's own cowbell" },
        { 7, 4, "RING", "RING: how long and loud" },
        // clamped: drum past the end is the metal drum, knobs outside 2..4 the nearest of them
        { 12, 9, "RING", "RING: how long and loud" },
        { -1, 0, "CLICK", "CLICK: the beater" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.word);
        EXPECT_STREQ (getVoiceKnobName (c.drum, c.knob), c.word);
        EXPECT_TRUE (juce::String (getVoiceKnobTip (c.drum, c.knob)).startsWith (c.tipStart));
    }
    // Both hats give the same text for knob 3; the contents are compared, not the pointers.
    EXPECT_STREQ (getVoiceKnobTip (5, 3), getVoiceKnobTip (6, 3));
}

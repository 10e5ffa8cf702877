/*
 * Pins the product's parameter table, the functions that turn a lane, pattern or song entry into a
 * slot, and the default state. The tests check in three ways: against literal rows and slot
 * numbers, through rules that hold over the whole table, and against the tables of two houses
 * whose layouts the product shares. Slot numbers, ids and the order of choices are all fixed here,
 * so moving a parameter or inserting a choice shows up as a failure. Lookups clamp their indexes,
 * and several cases go past the ends on purpose.
 */
#include "model/OrvataParams.h"

#include "houses/quelimar/QuelimarParams.h"
#include "houses/yemba/YembaParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace varo::orvata;

namespace
{
// One expected table record. A row without choices has numChoices 0 and two empty strings, and a
// centre of 0 stands in rows that have no centre. Only the first and last choice are kept, so the
// order between them is checked separately for the lists that need it.
struct Row
{
    int slot;
    const char* id;
    const char* name;
    int type;
    float min, max, def;
    const char* unit;
    float centre;
    int numChoices;
    const char* firstChoice;
    const char* lastChoice;
};

// clang-format off
const Row kRows[] = {
    //  slot  id                 name                 type      min      max       def     unit   centre  choices
    {   0, "seqOn",           "SEQUENCER",          kToggle,   0,       1,        1,    "",     0,     0, "", "" },
    {   1, "rate",            "RATE",               kChoice,   0,       3,        2,    "",     0,     4, "1/8", "1/32" },
    {   2, "swing",           "SWING",              kReal,     0,       1,        0,    "%",    0,     0, "", "" },
    {   3, "length",          "LENGTH",             kInteger,  1,      16,       16,    "",     0,     0, "", "" },
    {   4, "play",            "PLAY",               kChoice,   0,      11,        0,    "",     0,    12, "A", "A B C D" },
    {   5, "accent",          "ACCENT",             kReal,     0,       1,        0.5f, "%",    0,     0, "", "" },
    {   6, "patternLock",     "PATTERN LOCK",       kToggle,   0,       1,        0,    "",     0,     0, "", "" },
    {   7, "tempo",           "TEMPO",              kReal,    40,     240,      122,    "BPM", 122,    0, "", "" },
    {   8, "kickTune",        "LANE 1 TUNE",        kReal,    25,     160,       50,    "Hz",  60,     0, "", "" },
    {   9, "kickDecay",       "LANE 1 DECAY",       kReal,    40,    3000,      650,    "ms", 500,     0, "", "" },
    {  10, "kickTone",        "LANE 1 TONE",        kReal,     0,       1,        0.35f, "",    0,     0, "", "" },
    {  11, "kickShapeA",      "LANE 1 SHAPE A",     kReal,     0,       1,        0.5f, "",     0,     0, "", "" },
    {  12, "kickShapeB",      "LANE 1 SHAPE B",     kReal,     0,       1,        0.3f, "",     0,     0, "", "" },
    {  13, "kickDrive",       "LANE 1 DRIVE",       kReal,     0,       1,        0.15f, "",    0,     0, "", "" },
    {  14, "kickLevel",       "LANE 1 LEVEL",       kReal,     0,       1,        0.85f, "",    0,     0, "", "" },
    {  15, "kickPan",         "LANE 1 PAN",         kReal,    -1,       1,        0,    "pan",  0,     0, "", "" },
    {  16, "kickMute",        "LANE 1 MUTE",        kToggle,   0,       1,        0,    "",     0,     0, "", "" },
    {  17, "kickStepsA",      "LANE 1 STEPS A",     kInteger,  0,   65535,     4369,    "",     0,     0, "", "" },
    {  18, "kickAccentsA",    "LANE 1 ACCENTS A",   kInteger,  0,   65535,      257,    "",     0,     0, "", "" },
    {  19, "kickStepsB",      "LANE 1 STEPS B",     kInteger,  0,   65535,    20753,    "",     0,     0, "", "" },
    {  22, "snareDecay",      "LANE 2 DECAY",       kReal,    30,    1500,      240,    "ms", 300,     0, "", "" },
    {  30, "snareStepsA",     "LANE 2 STEPS A",     kInteger,  0,   65535,     4112,    "",     0,     0, "", "" },
    {  34, "clapTune",        "LANE 3 TUNE",        kReal,   500,    3500,     1150,    "Hz", 1200,    0, "", "" },
    {  48, "rimDecay",        "LANE 4 DECAY",       kReal,     5,     400,       45,    "ms",  60,     0, "", "" },
    {  54, "rimPan",          "LANE 4 PAN",         kReal,    -1,       1,        0.1f, "pan",  0,     0, "", "" },
    {  60, "tomTune",         "LANE 5 TUNE",        kReal,    40,     500,      115,    "Hz", 140,     0, "", "" },
    {  67, "tomPan",          "LANE 5 PAN",         kReal,    -1,       1,       -0.15f, "pan", 0,     0, "", "" },
    {  73, "closedHatTune",   "LANE 6 TUNE",        kReal,     0.5f,    2,        1,    "x",    1,     0, "", "" },
    {  76, "closedHatShapeA", "LANE 6 SHAPE A",     kReal,     0,       1,        0.65f, "",    0,     0, "", "" },
    {  82, "closedHatStepsA", "LANE 6 STEPS A",     kInteger,  0,   65535,    21845,    "",     0,     0, "", "" },
    {  87, "openHatDecay",    "LANE 7 DECAY",       kReal,    50,    3000,      420,    "ms", 500,     0, "", "" },
    { 100, "metalDecay",      "LANE 8 DECAY",       kReal,    30,    4000,      700,    "ms", 700,     0, "", "" },
    { 106, "metalPan",        "LANE 8 PAN",         kReal,    -1,       1,       -0.2f, "pan",  0,     0, "", "" },
    { 111, "metalAccentsB",   "LANE 8 ACCENTS B",   kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 112, "heat",            "HEAT",               kReal,     0,       1,        0.15f, "",    0,     0, "", "" },
    { 113, "press",           "PRESS",              kReal,     0,       1,        0.2f, "",     0,     0, "", "" },
    { 114, "tilt",            "TONE",               kReal,    -1,       1,        0,    "pan",  0,     0, "", "" },
    { 115, "output",          "OUT",                kReal,   -24,      12,       -2,    "dB",   0,     0, "", "" },
    { 116, "kickStepsC",      "LANE 1 STEPS C",     kInteger,  0,   65535,     6417,    "",     0,     0, "", "" },
    { 119, "kickAccentsD",    "LANE 1 ACCENTS D",   kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 136, "closedHatStepsC", "LANE 6 STEPS C",     kInteger,  0,   65535,    65535,    "",     0,     0, "", "" },
    { 137, "closedHatAccentsC", "LANE 6 ACCENTS C", kInteger,  0,   65535,    17476,    "",     0,     0, "", "" },
    { 147, "metalAccentsD",   "LANE 8 ACCENTS D",   kInteger,  0,   65535,        1,    "",     0,     0, "", "" },
    { 148, "songLength",      "SONG LENGTH",        kInteger,  1,      32,        4,    "",     0,     0, "", "" },
    { 149, "songLoop",        "SONG LOOP",          kToggle,   0,       1,        1,    "",     0,     0, "", "" },
    { 150, "song1Pattern",    "SONG 1 PATTERN",     kChoice,   0,       7,        0,    "",     0,     8, "A", "H" },
    { 151, "song1Repeats",    "SONG 1 REPEATS",     kInteger,  1,      16,        3,    "",     0,     0, "", "" },
    { 172, "song12Pattern",   "SONG 12 PATTERN",    kChoice,   0,       7,        3,    "",     0,     8, "A", "H" },
    { 181, "song16Repeats",   "SONG 16 REPEATS",    kInteger,  1,      16,        1,    "",     0,     0, "", "" },
    { 182, "kickModel",       "LANE 1 BOX",         kChoice,   0,      29,        9,    "",     0,    30, "1996 FIRST BOX", "TESKA DEZ ADOV" },
    { 189, "metalModel",      "LANE 8 BOX",         kChoice,   0,      29,        9,    "",     0,    30, "1996 FIRST BOX", "TESKA DEZ ADOV" },
    { 190, "kickSolo",        "LANE 1 SOLO",        kToggle,   0,       1,        0,    "",     0,     0, "", "" },
    { 197, "metalSolo",       "LANE 8 SOLO",        kToggle,   0,       1,        0,    "",     0,     0, "", "" },
    { 198, "kickSound",       "LANE 1 DRUM",        kChoice,   0,      31,        0,    "",     0,    32, "YEMBA KICK", "QUELIMAR METAL" },
    { 205, "metalSound",      "LANE 8 DRUM",        kChoice,   0,      31,        7,    "",     0,    32, "YEMBA KICK", "QUELIMAR METAL" },
    { 206, "kickStepsE",      "LANE 1 STEPS E",     kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 269, "metalAccentsH",   "LANE 8 ACCENTS H",   kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 270, "song17Pattern",   "SONG 17 PATTERN",    kChoice,   0,       7,        0,    "",     0,     8, "A", "H" },
    { 271, "song17Repeats",   "SONG 17 REPEATS",    kInteger,  1,      16,        3,    "",     0,     0, "", "" },
    { 300, "song32Pattern",   "SONG 32 PATTERN",    kChoice,   0,       7,        3,    "",     0,     8, "A", "H" },
    { 301, "song32Repeats",   "SONG 32 REPEATS",    kInteger,  1,      16,        1,    "",     0,     0, "", "" },
    { 302, "bassOn",          "BASS",               kToggle,   0,       1,        0,    "",     0,     0, "", "" },
    { 303, "bassWave",        "BASS WAVE",          kChoice,   0,       2,        0,    "",     0,     3, "SAW", "PULSE" },
    { 304, "bassOctave",      "BASS OCTAVE",        kChoice,   0,       3,        1,    "",     0,     4, "C1", "C4" },
    { 305, "bassTranspose",   "BASS TRANSPOSE",     kInteger, -12,     12,        0,    "",     0,     0, "", "" },
    { 306, "bassCutoff",      "BASS CUTOFF",        kReal,    40,    8000,      420,    "Hz", 600,     0, "", "" },
    { 307, "bassReso",        "BASS RESO",          kReal,     0,       1,        0.45f, "",    0,     0, "", "" },
    { 309, "bassDecay",       "BASS DECAY",         kReal,    20,    2000,      260,    "ms", 300,     0, "", "" },
    { 310, "bassGlide",       "BASS GLIDE",         kReal,     5,     400,       60,    "ms",  60,     0, "", "" },
    { 313, "bassPan",         "BASS PAN",           kReal,    -1,       1,        0,    "pan",  0,     0, "", "" },
    { 314, "bassMute",        "BASS MUTE",          kToggle,   0,       1,        0,    "",     0,     0, "", "" },
    { 315, "bassStepsA",      "BASS STEPS A",       kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 317, "bassSlidesA",     "BASS SLIDES A",      kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 318, "bassNotesA1",     "BASS NOTES A 1",     kInteger,  0, 1048575,        0,    "",     0,     0, "", "" },
    { 365, "bassAccentsH",    "BASS ACCENTS H",     kInteger,  0,   65535,        0,    "",     0,     0, "", "" },
    { 370, "bassNotesH4",     "BASS NOTES H 4",     kInteger,  0, 1048575,        0,    "",     0,     0, "", "" },
};
// clang-format on
} // namespace

// Compares sampled slots with literal values instead of values worked out from the table, so a
// change in the way records are built cannot alter both sides at once. Slots without a row, such
// as 20, are reached by the loops in the other tests.
TEST (OrvataTable, RowsCarryTheirIdsNamesRangesAndChoices)
{
    for (const auto& r : kRows)
    {
        // Adds the slot number to a failure message, since the comparisons below look alike for
        // all rows.
        SCOPED_TRACE (r.slot);
        const auto& p = getParamSpec (r.slot);
        EXPECT_EQ (p.id, juce::String (r.id));
        EXPECT_EQ (p.name, juce::String (r.name));
        EXPECT_EQ (p.unit, juce::String (r.unit));
        EXPECT_EQ (p.type, r.type);
        EXPECT_EQ (p.min, r.min);
        EXPECT_EQ (p.max, r.max);
        EXPECT_EQ (p.def, r.def);
        EXPECT_EQ (p.centre, r.centre);
        // Stops at a wrong count, because the last choice is looked up by the expected number of
        // choices.
        ASSERT_EQ (p.choices.size(), r.numChoices);
        // Without this guard a row with no choices would look up entry -1.
        if (r.numChoices > 0)
        {
            EXPECT_EQ (p.choices[0], juce::String (r.firstChoice));
            EXPECT_EQ (p.choices[r.numChoices - 1], juce::String (r.lastChoice));
        }
    }
}

// A state holds a choice as its index, not its text, so an entry that moves would change what a
// saved state means.
TEST (OrvataTable, ChoiceEntriesThatStoredStatesRelyOn)
{
    const auto& play = getParamSpec (slot::play).choices;
    // The letters are not contiguous: C and D follow the two chains, E to H follow SONG, and "A B
    // C D" closes the list. The importers' Play numbers depend on these places, for instance E as
    // 7.
    EXPECT_EQ (play.joinIntoString ("|"), "A|B|A B|A A A B|C|D|SONG|E|F|G|H|A B C D");
    EXPECT_EQ (play[kPlaySong], "SONG");
    EXPECT_EQ (getParamSpec (slot::rate).choices.joinIntoString ("|"), "1/8|1/16T|1/16|1/32");

    // Entries 9 and 10 lie on either side of the border between the first two houses, and 26 is
    // the first box of the fourth.
    const auto& boxes = getParamSpec (boxSlot (3)).choices;
    EXPECT_EQ (boxes[9], "2025 ELEVEN VOICES II");
    EXPECT_EQ (boxes[10], "1976 ORGAN BOX");
    EXPECT_EQ (boxes[26], "2013 THE BEAR");

    // The index is eight times the house plus the drum: 21 is 2 * 8 + 5, the third house's closed
    // hat. The house name stands in front because drum names repeat between houses.
    const auto& drums = getParamSpec (soundSlot (0)).choices;
    EXPECT_EQ (drums[8], "ZUNTAR BASS DRUM");
    EXPECT_EQ (drums[11], "ZUNTAR MULTI");
    EXPECT_EQ (drums[15], "ZUNTAR CLAP");
    EXPECT_EQ (drums[21], "MAVESSA CLOSED HAT");
    EXPECT_EQ (drums[31], "QUELIMAR METAL");
}

TEST (OrvataTable, IdsAndNamesArePairwiseDistinct)
{
    // A set drops duplicates, so its size reaches kNumParams only if no id and no name occurs
    // twice.
    std::set<juce::String> ids, names;
    for (int i = 0; i < kNumParams; ++i)
    {
        ids.insert (getParamSpec (i).id);
        names.insert (getParamSpec (i).name);
    }
    EXPECT_EQ ((int) ids.size(), kNumParams);
    EXPECT_EQ ((int) names.size(), kNumParams);
}

TEST (OrvataTable, EveryRecordIsWellFormed)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        SCOPED_TRACE (i);
        const auto& p = getParamSpec (i);
        EXPECT_TRUE (p.id.isNotEmpty() && p.name.isNotEmpty());
        // Ids are plain ASCII letters and digits beginning with a lower-case letter, while names
        // are entirely upper case. A new parameter has to keep both forms.
        EXPECT_TRUE (p.id.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
        EXPECT_TRUE (juce::CharacterFunctions::isLowerCase (p.id[0]));
        EXPECT_EQ (p.name, p.name.toUpperCase());
        EXPECT_LT (p.min, p.max);
        EXPECT_GE (p.def, p.min);
        EXPECT_LE (p.def, p.max);
        // A real parameter may have a unit, a centre and fractional bounds, so the checks below do
        // not apply to it. It must not carry choices.
        if (p.type == kReal)
        {
            EXPECT_TRUE (p.choices.isEmpty());
            continue;
        }
        // Toggles, choices and integers take whole steps. They carry neither centre nor unit, and
        // their default and both bounds must be whole numbers.
        EXPECT_EQ (p.centre, 0.0f);
        EXPECT_TRUE (p.unit.isEmpty());
        EXPECT_EQ (p.def, std::round (p.def));
        EXPECT_EQ (p.min, std::round (p.min));
        EXPECT_EQ (p.max, std::round (p.max));
        if (p.type == kToggle)
            EXPECT_TRUE (p.min == 0.0f && p.max == 1.0f);
        // The maximum is the last valid index, so the four rates give 3. Adding a choice without
        // raising the maximum fails here. The else belongs to this test alone, so toggles and
        // integers are the ones that must have no choices.
        if (p.type == kChoice)
            EXPECT_EQ (p.max, (float) (p.choices.size() - 1));
        else
            EXPECT_TRUE (p.choices.isEmpty());
    }
}

TEST (OrvataTable, AccessorClampsTheIndex)
{
    EXPECT_EQ (getParamSpec (-1).id, "seqOn");
    EXPECT_EQ (getParamSpec (std::numeric_limits<int>::min()).id, "seqOn");
    // The last slot is 370, so 371 is the first index past the end, and it must give the last
    // record just as 100000 does.
    EXPECT_EQ (getParamSpec (371).id, "bassNotesH4");
    EXPECT_EQ (getParamSpec (100000).id, "bassNotesH4");
    // Comparing addresses shows that a clamped lookup returns the very same table record and not
    // an equal copy.
    EXPECT_EQ (&getParamSpec (0), &getParamSpec (-5));
}

// Goes from the slot functions to the ids, which ties the address arithmetic to the table. If
// either side shifts by one slot, the id found there no longer matches the lane, pattern or entry
// asked for.
TEST (OrvataSlots, AddressingMatchesTheIds)
{
    // The order of these words is the order of the knob numbers, from Tune at 0 to Mute at 8.
    const char* const knobs[] = { "Tune", "Decay", "Tone", "ShapeA", "ShapeB", "Drive", "Level", "Pan", "Mute" };
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const juce::String id (laneId (lane));
        for (int k = 0; k < kNumLaneKnobs; ++k)
            EXPECT_EQ (getParamSpec (laneSlot (lane, k)).id, id + knobs[k]);
        for (int p = 0; p < kNumPatterns; ++p)
        {
            EXPECT_EQ (getParamSpec (stepsSlot (lane, p)).id, id + "Steps" + patternLetter (p));
            // Accents sit directly after the steps of the same lane and pattern, so callers reach
            // them by adding one.
            EXPECT_EQ (getParamSpec (stepsSlot (lane, p) + 1).id, id + "Accents" + patternLetter (p));
        }
        EXPECT_EQ (getParamSpec (boxSlot (lane)).id, id + "Model");
        EXPECT_EQ (getParamSpec (soloSlot (lane)).id, id + "Solo");
        EXPECT_EQ (getParamSpec (soundSlot (lane)).id, id + "Sound");
    }
    for (int s = 0; s < kNumSongSlots; ++s)
    {
        // Song entries count from 0 in code and from 1 in ids, so entry 0 is "song1Pattern".
        const juce::String m (s + 1);
        EXPECT_EQ (getParamSpec (songSlot (s)).id, "song" + m + "Pattern");
        EXPECT_EQ (getParamSpec (songSlot (s) + 1).id, "song" + m + "Repeats");
    }
    for (int p = 0; p < kNumPatterns; ++p)
    {
        const auto letter = patternLetter (p);
        // A pattern's bass block holds steps, accents and slides, then the note words. Pattern A
        // has its steps at 315, accents at 316, slides at 317 and its first note word at 318.
        EXPECT_EQ (getParamSpec (bassSlot (p) + kBassSteps).id, "bassSteps" + letter);
        EXPECT_EQ (getParamSpec (bassSlot (p) + kBassAccents).id, "bassAccents" + letter);
        EXPECT_EQ (getParamSpec (bassSlot (p) + kBassSlides).id, "bassSlides" + letter);
        for (int k = 0; k < kNumBassNoteWords; ++k)
            EXPECT_EQ (getParamSpec (bassSlot (p) + kBassNotes + k).id, "bassNotes" + letter + juce::String (k + 1));
    }
}

// The steps lie in three separate regions. A and B are inside the lane's 13-slot block, so lane 7
// B is 8 + 7 * 13 + 9 + 2 = 110. C and D start at 116 with four slots a lane, so lane 5 C is 136.
// E to H start at 206 with eight slots a lane, so lane 7 H is 206 + 56 + 6 = 268. Song entries
// split too: the first 16 start at 150, the rest at 270.
TEST (OrvataSlots, FixedPlacesAndClamping)
{
    struct Case
    {
        int got, want;
    };
    const Case cases[] = {
        { stepsSlot (0, 0), 17 },    { stepsSlot (7, 1), 110 },   { stepsSlot (5, 2), 136 },
        { stepsSlot (7, 3), 146 },   { stepsSlot (0, 4), 206 },   { stepsSlot (7, 7), 268 },
        { songSlot (0), 150 },       { songSlot (15), 180 },      { songSlot (16), 270 },
        { songSlot (31), 300 },      { bassSlot (0), 315 },       { bassSlot (7), 364 },
        { laneSlot (3, kMute), 55 }, { boxSlot (7), 189 },        { soundSlot (0), 198 },
        // indexes outside their ranges land on the nearest valid slot
        { stepsSlot (-1, -1), 17 },  { stepsSlot (9, 12), 268 },  { songSlot (-3), 150 },
        { songSlot (40), 300 },      { bassSlot (8), 364 },       { laneSlot (8, 20), 107 },
        { soloSlot (-2), 190 },
    };
    // Each argument clamps by itself. For laneSlot (8, 20) the lane becomes 7 and the knob 8,
    // which gives 8 + 7 * 13 + 8 = 107.
    for (const auto& c : cases)
        EXPECT_EQ (c.got, c.want);
    // laneId gives a C string, so the text is compared and not the pointer.
    EXPECT_STREQ (laneId (-1), "kick");
    EXPECT_STREQ (laneId (99), "metal");
    EXPECT_EQ (patternLetter (9), "H");
}

TEST (OrvataDefaults, StartBeat)
{
    const auto s = defaultState();
    // Step and accent slots are 16-bit masks stored as floats, which hold whole numbers of this
    // size exactly. 4369 sets every fourth bit, 21845 every second one and 65535 all sixteen.
    const std::pair<int, float> expected[] = {
        { 17, 4369 }, { 18, 257 }, { 19, 20753 }, { 20, 257 }, { 82, 21845 }, { 83, 0 },
        { 136, 65535 }, { 137, 17476 }, { 144, 1 }, { 145, 1 }, { 146, 1 }, { 147, 1 },
        { 148, 4 }, { 149, 1 }, { 302, 0 },
    };
    for (const auto& [index, value] : expected)
        EXPECT_EQ (s[(size_t) index], value) << index;
    // These are the steps and accents of patterns E to H in all eight lanes, 8 * 4 * 2 = 64 slots,
    // and they start blank.
    for (int i = 206; i <= 269; ++i)
        EXPECT_EQ (s[(size_t) i], 0.0f) << i;
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        // All lanes share box 9, and lane n plays sound n, so the default kit lies wholly in the
        // first house, which owns boxes 0 to 9.
        EXPECT_EQ (s[(size_t) boxSlot (lane)], 9.0f);
        EXPECT_EQ (s[(size_t) soundSlot (lane)], (float) lane);
    }
}

// The four-entry song repeats through all 32 entries, although the default songLength is 4.
// Lengthening the song therefore continues the same cycle: entry 16 is A three times again, and
// entry 31 is D once.
TEST (OrvataDefaults, SongPlaysAThriceBOnceCThriceDOnce)
{
    const auto s = defaultState();
    const float patterns[] = { 0, 1, 2, 3 };
    const float repeats[] = { 3, 1, 3, 1 };
    for (int i = 0; i < kNumSongSlots; ++i)
    {
        EXPECT_EQ (s[(size_t) songSlot (i)], patterns[i % 4]) << i;
        EXPECT_EQ (s[(size_t) songSlot (i) + 1], repeats[i % 4]) << i;
    }
    // Literal slots back up the loop, which relies on songSlot. Slots 156 and 157 are the fourth
    // entry, 270 begins the second region of the song, and 301 is the repeats of the last entry.
    EXPECT_EQ (s[150], 0.0f);
    EXPECT_EQ (s[151], 3.0f);
    EXPECT_EQ (s[156], 3.0f);
    EXPECT_EQ (s[157], 1.0f);
    EXPECT_EQ (s[270], 0.0f);
    EXPECT_EQ (s[301], 1.0f);
}

TEST (OrvataTable, FrontSlotsFollowTheFirstHouseLayout)
{
    // A YEMBA state is copied over the front of a product state unchanged, so the two layouts
    // must agree slot for slot; only the ranges the product widened may differ.
    const std::set<int> widened = { slot::play, slot::songLength, 150, 152, 154, 156, 158, 160, 162, 164,
                                    166, 168, 170, 172, 174, 176, 178, 180, 182, 183, 184, 185, 186, 187, 188, 189 };
    for (int i = 0; i < varo::yemba::kNumParams; ++i)
    {
        SCOPED_TRACE (i);
        const auto& mine = getParamSpec (i);
        const auto& house = varo::yemba::getParamSpec (i);
        // The name is left out of this comparison, while id, unit, type, minimum, default and
        // centre must match even in a widened slot.
        EXPECT_EQ (mine.id, house.id);
        EXPECT_EQ (mine.unit, house.unit);
        EXPECT_EQ (mine.type, house.type);
        EXPECT_EQ (mine.min, house.min);
        EXPECT_EQ (mine.def, house.def);
        EXPECT_EQ (mine.centre, house.centre);
        if (widened.count (i) == 0)
        {
            EXPECT_EQ (mine.max, house.max);
            EXPECT_EQ (mine.choices, house.choices);
        }
        else
        {
            // The maximum must be strictly larger, so a slot that was not really widened cannot
            // stay in the set unnoticed. New choices may only be added behind the house's own, or
            // a copied index would point to a different entry.
            EXPECT_GT (mine.max, house.max);
            for (int c = 0; c < house.choices.size(); ++c)
                EXPECT_EQ (mine.choices[c], house.choices[c]); // older entries keep their places
        }
    }
}

// The bass block is the fourth house's, moved up by 40 slots: product slot 302 is that house's
// 262, and 370 is its 330. The import copies the values across unchanged, so ranges and choices
// have to be identical.
TEST (OrvataTable, BassLineIsTheFourthHousesButStartsOff)
{
    EXPECT_EQ (getParamSpec (slot::bassOn).def, 0.0f);
    EXPECT_EQ (varo::quelimar::getParamSpec (slot::bassOn - 40).def, 1.0f);
    for (int i = slot::bassOn; i < kNumParams; ++i)
    {
        SCOPED_TRACE (i);
        const auto& mine = getParamSpec (i);
        const auto& house = varo::quelimar::getParamSpec (i - 40);
        EXPECT_EQ (mine.id, house.id);
        EXPECT_EQ (mine.name, house.name);
        EXPECT_EQ (mine.unit, house.unit);
        EXPECT_EQ (mine.type, house.type);
        EXPECT_EQ (mine.min, house.min);
        EXPECT_EQ (mine.max, house.max);
        EXPECT_EQ (mine.centre, house.centre);
        EXPECT_EQ (mine.choices, house.choices);
        // The bass switch is the one default allowed to differ: off in the product, on in the
        // house, as the first two checks state.
        if (i != slot::bassOn)
            EXPECT_EQ (mine.def, house.def);
    }
}

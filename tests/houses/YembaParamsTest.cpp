/*
 * Pins down the yemba parameter table: what each slot holds, how out-of-range arguments behave,
 * and how slot numbers relate to ids. Most tests read records through getParamSpec by plain index,
 * and the addressing test then shows that the slot helpers land on records with the expected ids.
 * One test walks the yemba table beside the orvata table, because saved values are slot positions
 * and list indexes that both must read alike. The tests share no state of their own, so they can
 * run in any order.
 */
#include "houses/yemba/YembaParams.h"
#include "model/OrvataParams.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

namespace y = varo::yemba;
namespace o = varo::orvata;

namespace
{
// One expected record. The choice list is represented by its length only, with 0 for a slot that
// has none; the words themselves are compared in the ChoiceLists test.
struct RecordCase
{
    int index;
    const char* id;
    const char* name;
    const char* unit;
    int type;
    float min, max, def, centre;
    int choices;
};

// Tells which slots may have a smaller maximum than the same slot in the orvata table: play,
// songLength, the sixteen song patterns and the eight box models. The caller demands equality for
// the rest and a strictly smaller maximum for these, so a slot listed here by mistake fails as
// surely as one left out.
bool differsFromProduct (int i)
{
    // Song entries take two slots each, pattern first and repeats second, so only even slots from
    // 150 are patterns. Slot 156 is (156 - 150) / 2 + 1 = song 4's pattern; slot 157, its repeats,
    // is odd and must match exactly.
    const bool songPattern = i >= 150 && i <= 180 && i % 2 == 0;
    const bool box = i >= 182 && i <= 189;
    return i == y::slot::play || i == y::slot::songLength || songPattern || box;
}
} // namespace

TEST (YembaTable, IndexIsClamped)
{
    // The last valid index is 197, so 198 is the first one past the end. INT_MIN and INT_MAX would
    // expose a clamp that does arithmetic on the index before limiting it.
    const std::pair<int, const char*> cases[] = {
        { -1, "seqOn" }, { INT_MIN, "seqOn" }, { 0, "seqOn" },
        { 197, "metalSolo" }, { 198, "metalSolo" }, { 1000, "metalSolo" }, { INT_MAX, "metalSolo" },
    };
    for (const auto& [index, id] : cases)
        EXPECT_EQ (y::getParamSpec (index).id, id) << index;
}

TEST (YembaTable, Records)
{
    // clang-format off
    const RecordCase cases[] = {
        {   0, "seqOn",           "SEQUENCER",         "",    o::kToggle,  0,     1,     1,     0,    0 },
        {   1, "rate",            "RATE",              "",    o::kChoice,  0,     3,     2,     0,    4 },
        {   3, "length",          "LENGTH",            "",    o::kInteger, 1,    16,    16,     0,    0 },
        {   4, "play",            "PLAY",              "",    o::kChoice,  0,     6,     0,     0,    7 },
        {   7, "tempo",           "TEMPO",             "BPM", o::kReal,   40,   240,   122,   122,    0 },
        {   8, "kickTune",        "KICK TUNE",         "Hz",  o::kReal,   25,   160,    50,    60,    0 },
        {   9, "kickDecay",       "KICK DECAY",        "ms",  o::kReal,   40,  3000,   650,   500,    0 },
        {  10, "kickTone",        "KICK CLICK",        "",    o::kReal,    0,     1,  0.35f,    0,    0 },
        {  11, "kickShapeA",      "KICK BEND",         "",    o::kReal,    0,     1,  0.5f,     0,    0 },
        {  12, "kickShapeB",      "KICK BEND TIME",    "",    o::kReal,    0,     1,  0.3f,     0,    0 },
        {  15, "kickPan",         "KICK PAN",          "pan", o::kReal,   -1,     1,     0,     0,    0 },
        {  16, "kickMute",        "KICK MUTE",         "",    o::kToggle,  0,     1,     0,     0,    0 },
        {  17, "kickStepsA",      "KICK STEPS A",      "",    o::kInteger, 0, 65535,  4369,     0,    0 },
        {  18, "kickAccentsA",    "KICK ACCENTS A",    "",    o::kInteger, 0, 65535,   257,     0,    0 },
        {  19, "kickStepsB",      "KICK STEPS B",      "",    o::kInteger, 0, 65535, 20753,     0,    0 },
        {  24, "snareShapeA",     "SNARE SNAPPY",      "",    o::kReal,    0,     1,  0.6f,     0,    0 },
        {  38, "clapShapeB",      "CLAP ROOM",         "",    o::kReal,    0,     1,  0.3f,     0,    0 },
        {  49, "rimTone",         "RIM TONE",          "",    o::kReal,    0,     1,  0.55f,    0,    0 },
        {  51, "rimShapeB",       "RIM WOOD",          "",    o::kReal,    0,     1,  0.25f,    0,    0 },
        {  62, "tomTone",         "TOM SKIN",          "",    o::kReal,    0,     1,  0.35f,    0,    0 },
        {  67, "tomPan",          "TOM PAN",           "pan", o::kReal,   -1,     1, -0.15f,    0,    0 },
        {  73, "closedHatTune",   "CLOSED HAT TUNE",   "x",   o::kReal,  0.5f,    2,     1,     1,    0 },
        {  76, "closedHatShapeA", "CLOSED HAT METAL",  "",    o::kReal,    0,     1,  0.65f,    0,    0 },
        {  82, "closedHatStepsA", "CLOSED HAT STEPS A","",    o::kInteger, 0, 65535, 21845,     0,    0 },
        {  90, "openHatShapeB",   "OPEN HAT RING",     "",    o::kReal,    0,     1,  0.3f,     0,    0 },
        { 100, "metalDecay",      "METAL DECAY",       "ms",  o::kReal,   30,  4000,   700,   700,    0 },
        { 102, "metalShapeA",     "METAL BELL",        "",    o::kReal,    0,     1,  0.2f,     0,    0 },
        { 114, "tilt",            "TONE",              "pan", o::kReal,   -1,     1,     0,     0,    0 },
        { 115, "output",          "OUT",               "dB",  o::kReal,  -24,    12,    -2,     0,    0 },
        { 116, "kickStepsC",      "KICK STEPS C",      "",    o::kInteger, 0, 65535,  6417,     0,    0 },
        { 119, "kickAccentsD",    "KICK ACCENTS D",    "",    o::kInteger, 0, 65535,     0,     0,    0 },
        { 136, "closedHatStepsC", "CLOSED HAT STEPS C","",    o::kInteger, 0, 65535, 65535,     0,    0 },
        { 137, "closedHatAccentsC","CLOSED HAT ACCENTS C","", o::kInteger, 0, 65535, 17476,     0,    0 },
        { 147, "metalAccentsD",   "METAL ACCENTS D",   "",    o::kInteger, 0, 65535,     1,     0,    0 },
        { 148, "songLength",      "SONG LENGTH",       "",    o::kInteger, 1,    16,     4,     0,    0 },
        { 149, "songLoop",        "SONG LOOP",         "",    o::kToggle,  0,     1,     1,     0,    0 },
        { 150, "song1Pattern",    "SONG 1 PATTERN",    "",    o::kChoice,  0,     3,     0,     0,    4 },
        { 151, "song1Repeats",    "SONG 1 REPEATS",    "",    o::kInteger, 1,    16,     3,     0,    0 },
        { 156, "song4Pattern",    "SONG 4 PATTERN",    "",    o::kChoice,  0,     3,     3,     0,    4 },
        { 181, "song16Repeats",   "SONG 16 REPEATS",   "",    o::kInteger, 1,    16,     1,     0,    0 },
        { 182, "kickModel",       "KICK MODEL",        "",    o::kChoice,  0,     9,     9,     0,   10 },
        { 183, "snareModel",      "SNARE MODEL",       "",    o::kChoice,  0,     9,     9,     0,   10 },
        { 190, "kickSolo",        "KICK SOLO",         "",    o::kToggle,  0,     1,     0,     0,    0 },
        { 197, "metalSolo",       "METAL SOLO",        "",    o::kToggle,  0,     1,     0,     0,    0 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto& r = y::getParamSpec (c.index);
        // Adds the slot index to any failure below, since the expectations themselves don't say
        // which row they belong to.
        SCOPED_TRACE (c.index);
        EXPECT_EQ (r.id, c.id);
        EXPECT_EQ (r.name, c.name);
        EXPECT_EQ (r.unit, c.unit);
        EXPECT_EQ (r.type, c.type);
        // Float comparison with a tolerance of a few units in the last place, so a limit or
        // default that was computed instead of written out still passes.
        EXPECT_FLOAT_EQ (r.min, c.min);
        EXPECT_FLOAT_EQ (r.max, c.max);
        EXPECT_FLOAT_EQ (r.def, c.def);
        EXPECT_FLOAT_EQ (r.centre, c.centre);
        EXPECT_EQ (r.choices.size(), c.choices);
    }
}

TEST (YembaTable, ChoiceLists)
{
    // A stored choice is an index into this list, so the order matters as much as the words: a
    // saved 2 means "A B".
    EXPECT_EQ (y::getParamSpec (y::slot::play).choices,
               juce::StringArray ({ "A", "B", "A B", "A A A B", "C", "D", "SONG" }));
    // Ties the constant to the list. SONG is the last of seven entries, so kPlaySong has to be 6,
    // and inserting a choice before it without changing the constant fails here.
    EXPECT_EQ (y::getParamSpec (y::slot::play).choices[y::kPlaySong], "SONG");
    // Song entries are counted from 1, unlike lanes and patterns, which are counted from 0.
    for (int s = 1; s <= 16; ++s)
        EXPECT_EQ (y::getParamSpec (y::songSlot (s)).choices, juce::StringArray ({ "A", "B", "C", "D" })) << s;

    const juce::StringArray boxes { "1996 FIRST BOX",      "1999 THE RACK",         "2003 SECOND RACK",
                                    "2006 FILTER BOX",     "2007 PLAIN BOX",        "2008 KICK MODULE",
                                    "2012 KICK MODULE II", "2013 PERCUSSION SYNTH", "2015 ELEVEN VOICES",
                                    "2025 ELEVEN VOICES II" };
    // The eight lanes share one list of boxes, so a box number means the same on every drum.
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ (y::getParamSpec (y::boxSlot (lane)).choices, boxes) << lane;
    // Runs one step past each end: -1 must give the name of box 0 and 10 the name of box 9.
    for (int b = -1; b <= 10; ++b)
        EXPECT_EQ (juce::String (y::getBoxName (b)), boxes[juce::jlimit (0, 9, b)]) << b;
}

TEST (YembaTable, MatchesFrontOfProductTable)
{
    // The yemba count bounds the loop, so orvata slots beyond it are not compared. Inserting a
    // slot in the middle of either table shifts all later ids and fails from that index on.
    for (int i = 0; i < y::kNumParams; ++i)
    {
        const auto& a = y::getParamSpec (i);
        const auto& b = o::getParamSpec (i);
        SCOPED_TRACE (i);
        EXPECT_EQ (a.id, b.id);
        EXPECT_EQ (a.unit, b.unit);
        EXPECT_EQ (a.type, b.type);
        EXPECT_EQ (a.min, b.min);
        EXPECT_EQ (a.def, b.def);
        EXPECT_EQ (a.centre, b.centre);
        // Slots outside the exception list must agree in maximum and choices too, which makes them
        // identical in everything but the display name, which is not compared.
        if (! differsFromProduct (i))
        {
            EXPECT_EQ (a.max, b.max);
            EXPECT_EQ (a.choices, b.choices);
        }
        else
        {
            // A narrower range; a shortened list is the front of the product's, so stored
            // indexes keep their meaning.
            EXPECT_LT (a.max, b.max);
            // An assertion, not an expectation: a list longer than the orvata one ends the test
            // here, before the loop asks for entries the other list doesn't have.
            ASSERT_LE (a.choices.size(), b.choices.size());
            for (int c = 0; c < a.choices.size(); ++c)
                EXPECT_EQ (a.choices[c], b.choices[c]);
        }
    }
}

TEST (YembaTable, IdsAndNamesAreDistinctAndValuesValid)
{
    // Sets drop duplicates, so a repeated id or name shows up at the end as a size below
    // kNumParams.
    std::set<juce::String> ids, names;
    for (int i = 0; i < y::kNumParams; ++i)
    {
        const auto& r = y::getParamSpec (i);
        ids.insert (r.id);
        names.insert (r.name);
        EXPECT_LE (r.min, r.def) << i;
        EXPECT_LE (r.def, r.max) << i;
        if (r.type != o::kReal)
        {
            // Toggles, integers and choices hold whole numbers stored as floats; a default of 2.5
            // would lie between two settings.
            EXPECT_EQ (r.def, std::round (r.def)) << i;
        }
        if (r.type == o::kChoice)
        {
            // The maximum is the last list index. Play has 7 choices and a maximum of 6; adding a
            // choice without raising the maximum would leave it out of reach.
            EXPECT_EQ ((float) r.choices.size() - 1.0f, r.max) << i;
        }
    }
    EXPECT_EQ ((int) ids.size(), y::kNumParams);
    EXPECT_EQ ((int) names.size(), y::kNumParams);
}

TEST (YembaTable, DefaultState)
{
    // Runs before the state is read, so the defaults are checked as they stand after the tables
    // were built ahead of use.
    y::buildTablesAhead();
    const auto s = y::defaultState();
    // Pattern values are 16-bit masks with step n in bit n. 4369 is 0x1111, steps 0, 4, 8 and 12;
    // 257 is 0x101, steps 0 and 8; 21845 is 0x5555, every even step. A float holds whole numbers
    // up to 65535 exactly, so comparing with plain equality is sound.
    const std::pair<int, float> cases[] = {
        { 17, 4369 }, { 18, 257 }, { 19, 20753 }, { 82, 21845 }, { 136, 65535 }, { 137, 17476 },
        { 144, 1 }, { 145, 1 }, { 146, 1 }, { 147, 1 }, { 148, 4 }, { 149, 1 },
    };
    for (const auto& [slot, value] : cases)
        EXPECT_EQ (s[(size_t) slot], value) << slot;

    for (int n = 1; n <= 16; ++n)
    {
        // The default song cycles through the four patterns: entry 1 gives 0 (A), entry 4 gives 3
        // (D) and entry 5 is back at 0.
        EXPECT_EQ (s[(size_t) y::songSlot (n)], (float) ((n - 1) % 4)) << n;
        // The repeats sit one slot after the pattern. Odd entries repeat three times and even ones
        // once, so entry 1 holds 3 and entry 2 holds 1.
        EXPECT_EQ (s[(size_t) y::songSlot (n) + 1], n % 2 == 1 ? 3.0f : 1.0f) << n;
    }
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ (s[(size_t) y::boxSlot (lane)], (float) y::kHomeBox) << lane;
}

TEST (YembaTable, AddressingMatchesIds)
{
    for (int lane = 0; lane < 8; ++lane)
    {
        // Ids are put together from the lane id and a suffix, so this proves the helpers and the
        // table agree on the layout without repeating slot numbers.
        const juce::String lid (y::laneId (lane));
        // A lane's patterns are not contiguous: the kick has A at 17 and B at 19, but C at 116.
        // Code that needs a pattern's slot must go through stepsSlot and not add to the slot of
        // pattern A.
        for (int p = 0; p < 4; ++p)
        {
            const juce::String letter = juce::String::charToString ((juce::juce_wchar) ('A' + p));
            EXPECT_EQ (y::getParamSpec (y::stepsSlot (lane, p)).id, lid + "Steps" + letter);
            // Accents directly follow the steps of the same pattern; setStep relies on the same
            // pairing.
            EXPECT_EQ (y::getParamSpec (y::stepsSlot (lane, p) + 1).id, lid + "Accents" + letter);
        }
        EXPECT_EQ (y::getParamSpec (y::laneSlot (lane, y::kTune)).id, lid + "Tune");
        EXPECT_EQ (y::getParamSpec (y::laneSlot (lane, y::kMute)).id, lid + "Mute");
        EXPECT_EQ (y::getParamSpec (y::boxSlot (lane)).id, lid + "Model");
        EXPECT_EQ (y::getParamSpec (y::soloSlot (lane)).id, lid + "Solo");
    }
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ (y::getParamSpec (y::songSlot (n)).id, "song" + juce::String (n) + "Pattern");

    // Out-of-range arguments land on the nearest valid slot.
    const std::pair<int, int> clamped[] = {
        { y::laneSlot (-1, -1), 8 },      { y::laneSlot (9, 20), 111 },     { y::stepsSlot (-3, 0), 17 },
        { y::stepsSlot (12, 9), 146 },    { y::songSlot (0), 150 },         { y::songSlot (40), 180 },
        { y::boxSlot (-2), 182 },         { y::soloSlot (9), 197 },
    };
    // Each argument is clamped by itself. laneSlot (9, 20) becomes lane 7, offset 12: 8 + 13 * 7 +
    // 12 = 111. songSlot (40) becomes entry 16: 150 + 2 * 15 = 180.
    for (const auto& [got, want] : clamped)
        EXPECT_EQ (got, want);
    // Plain C strings, so the text has to be compared; EXPECT_EQ would compare the pointers.
    EXPECT_STREQ (y::laneId (-1), "kick");
    EXPECT_STREQ (y::drumName (8), "METAL");
}

TEST (YembaTable, KnobTips)
{
    const struct
    {
        // Knobs count from the start of the lane block: 2 is Tone, 3 ShapeA and 4 ShapeB. Only
        // these three have tips, so lower numbers read as 2 and higher ones as 4.
        int drum, knob;
        const char* starts;
    } cases[] = {
        { 0, 2, "CLICK: the beater on the skin" },
        { 0, 3, "BEND: how far the pitch falls into the note (0 .. 5 octaves)" },
        { 3, 4, "WOOD: a rim shot (0) to a clave of wood (100 %)" },
        { 4, 2, "SKIN: the stick on the skin" },
        { 6, 3, "METAL: noise (0) to six square waves" },
        { 7, 4, "RING: how long and loud the metal sings at its pitch" },
        { -5, 0, "CLICK: the beater" },      // drum 0, knob 2
        { 12, 9, "RING: how long and loud" }, // drum 7, knob 4
    };
    // Only the start of a tip is fixed, so its later wording can change without touching the test.
    for (const auto& c : cases)
        EXPECT_TRUE (juce::String (y::getVoiceKnobTip (c.drum, c.knob)).startsWith (c.starts))
            << c.drum << " " << c.knob;
    // Drums 5 and 6 are the closed and open hat, which have the same tips for all three knobs.
    for (int k = 2; k <= 4; ++k)
        EXPECT_STREQ (y::getVoiceKnobTip (5, k), y::getVoiceKnobTip (6, k));
}

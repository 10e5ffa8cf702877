/*
 * Pins down the parameter table behind getParamSpec: which record sits at which slot, and what
 * limits, default, unit, centre and choices it carries. A list of literal rows fixes chosen slots,
 * then loops over the whole table check rules that hold whatever the values are. Other tests reach
 * the same records through the slot helpers (drumSlot, stepsSlot, songSlot), so the helpers'
 * arithmetic and the table's order have to change together. The last two tests cover the curve
 * between a value and its knob position, and the words and tips of the voice knobs.
 */
#include "houses/mavessa/MavessaParams.h"

#include "fixtures/TableRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

using namespace varo::mavessa;
using varo::orvata::kChoice;
using varo::orvata::kInteger;
using varo::orvata::kReal;
using varo::orvata::kToggle;

using varo::tests::TableRow;

TEST (MavessaParams, RecordsAtTheirSlots)
{
    // A row gives slot, id, display name, type, minimum, maximum, default, unit and centre. The
    // leading slot number lets the list skip records. Drum blocks are 26 slots apart: kickTune is
    // 10, snareTune 36 and metalTune 192, which is 10 + 7 * 26. Within a block, steps and accents
    // alternate by pattern from offset 10, so snareStepsB is 36 + 10 + 2 = 48. Inserting a
    // parameter shifts the slots after it and breaks these rows.
    const TableRow cases[] = {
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
        { 10, "kickTune", "KICK TUNE", kReal, 25, 160, 50, "Hz", 60 },
        { 11, "kickDecay", "KICK DECAY", kReal, 40, 3000, 650, "ms", 500 },
        { 12, "kickTone", "KICK CLICK", kReal, 0, 1, 0.35f, "", 0 },
        { 13, "kickShapeA", "KICK BEND", kReal, 0, 1, 0.5f, "", 0 },
        { 14, "kickShapeB", "KICK BEND TIME", kReal, 0, 1, 0.3f, "", 0 },
        { 15, "kickDrive", "KICK DRIVE", kReal, 0, 1, 0.15f, "", 0 },
        { 16, "kickLevel", "KICK LEVEL", kReal, 0, 1, 0.85f, "", 0 },
        { 17, "kickPan", "KICK PAN", kReal, -1, 1, 0, "pan", 0 },
        { 18, "kickMute", "KICK MUTE", kToggle, 0, 1, 0, "", 0 },
        { 19, "kickModel", "KICK MODEL", kChoice, 0, 7, 6, "", 0 },
        { 20, "kickStepsA", "KICK STEPS A", kInteger, 0, 65535, 4369, "", 0 },
        { 21, "kickAccentsA", "KICK ACCENTS A", kInteger, 0, 65535, 257, "", 0 },
        { 22, "kickStepsB", "KICK STEPS B", kInteger, 0, 65535, 20753, "", 0 },
        { 23, "kickAccentsB", "KICK ACCENTS B", kInteger, 0, 65535, 257, "", 0 },
        { 24, "kickStepsC", "KICK STEPS C", kInteger, 0, 65535, 0, "", 0 },
        { 35, "kickAccentsH", "KICK ACCENTS H", kInteger, 0, 65535, 0, "", 0 },
        { 36, "snareTune", "SNARE TUNE", kReal, 100, 450, 185, "Hz", 200 },
        { 46, "snareStepsA", "SNARE STEPS A", kInteger, 0, 65535, 4112, "", 0 },
        { 48, "snareStepsB", "SNARE STEPS B", kInteger, 0, 65535, 36880, "", 0 },
        { 49, "snareAccentsB", "SNARE ACCENTS B", kInteger, 0, 65535, 4112, "", 0 },
        { 65, "clapShapeA", "CLAP SPREAD", kReal, 0, 1, 0.45f, "", 0 },
        { 75, "clapAccentsB", "CLAP ACCENTS B", kInteger, 0, 65535, 32768, "", 0 },
        { 92, "rimShapeB", "RIM WOOD", kReal, 0, 1, 0.25f, "", 0 },
        { 95, "rimPan", "RIM PAN", kReal, -1, 1, 0.1f, "pan", 0 },
        { 121, "tomPan", "TOM PAN", kReal, -1, 1, -0.15f, "pan", 0 },
        { 140, "closedHatTune", "CLOSED HAT TUNE", kReal, 0.5f, 2, 1, "x", 1 },
        { 141, "closedHatDecay", "CLOSED HAT DECAY", kReal, 5, 600, 55, "ms", 80 },
        { 143, "closedHatShapeA", "CLOSED HAT METAL", kReal, 0, 1, 0.65f, "", 0 },
        { 150, "closedHatStepsA", "CLOSED HAT STEPS A", kInteger, 0, 65535, 21845, "", 0 },
        { 152, "closedHatStepsB", "CLOSED HAT STEPS B", kInteger, 0, 65535, 5461, "", 0 },
        { 167, "openHatDecay", "OPEN HAT DECAY", kReal, 50, 3000, 420, "ms", 500 },
        { 178, "openHatStepsB", "OPEN HAT STEPS B", kInteger, 0, 65535, 16384, "", 0 },
        { 179, "openHatAccentsB", "OPEN HAT ACCENTS B", kInteger, 0, 65535, 16384, "", 0 },
        { 192, "metalTune", "METAL TUNE", kReal, 0.5f, 2, 1, "x", 1 },
        { 193, "metalDecay", "METAL DECAY", kReal, 30, 4000, 700, "ms", 700 },
        { 195, "metalShapeA", "METAL BELL", kReal, 0, 1, 0.2f, "", 0 },
        { 201, "metalModel", "METAL MODEL", kChoice, 0, 7, 6, "", 0 },
        { 217, "metalAccentsH", "METAL ACCENTS H", kInteger, 0, 65535, 0, "", 0 },
        { 218, "heat", "HEAT", kReal, 0, 1, 0.15f, "", 0 },
        { 219, "press", "PRESS", kReal, 0, 1, 0.2f, "", 0 },
        { 220, "tilt", "TONE", kReal, -1, 1, 0, "pan", 0 },
        { 221, "output", "OUT", kReal, -24, 12, -2, "dB", 0 },
        { 222, "song1", "SONG 1", kChoice, 0, 8, 0, "", 0 },
        { 253, "song32", "SONG 32", kChoice, 0, 8, 0, "", 0 },
        { 254, "kickSolo", "KICK SOLO", kToggle, 0, 1, 0, "", 0 },
        { 259, "closedHatSolo", "CLOSED HAT SOLO", kToggle, 0, 1, 0, "", 0 },
        { 261, "metalSolo", "METAL SOLO", kToggle, 0, 1, 0, "", 0 },
    };
    varo::tests::expectRows (getParamSpec, cases);
}

TEST (MavessaParams, IndexIsClamped)
{
    EXPECT_EQ (getParamSpec (-1).id, "seqOn");
    EXPECT_EQ (getParamSpec (INT_MIN).id, "seqOn");
    // The last record is at slot 261, so 262 is the first index past the end. The INT_MIN and
    // INT_MAX cases show that extreme indices are clamped as well.
    EXPECT_EQ (getParamSpec (262).id, "metalSolo");
    EXPECT_EQ (getParamSpec (999).id, "metalSolo");
    EXPECT_EQ (getParamSpec (INT_MAX).id, "metalSolo");
}

TEST (MavessaParams, EveryRecordIsWellFormed)
{
    const auto table = buildTable();
    // This has to stop the test on failure, because the loop below indexes the table up to
    // kNumParams.
    ASSERT_EQ ((int) table.size(), kNumParams);
    std::set<juce::String> ids;
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& r = table[(size_t) i];
        SCOPED_TRACE (r.id);
        // The set's insert reports false in its second member when the id is already present, so a
        // repeated id fails at its second appearance.
        EXPECT_TRUE (ids.insert (r.id).second) << "duplicate id";
        EXPECT_FALSE (r.name.isEmpty());
        EXPECT_LE (r.min, r.def);
        EXPECT_LE (r.def, r.max);
        // The accessor serves the same table the builder makes.
        EXPECT_EQ (getParamSpec (i).id, r.id);
        // Toggles, integers and choices move in whole steps, so a centre or a unit has no place on
        // them, and their default and maximum must be whole numbers.
        if (r.type != kReal)
        {
            EXPECT_EQ (r.centre, 0.0f);
            EXPECT_TRUE (r.unit.isEmpty());
            EXPECT_EQ (r.def, std::nearbyint (r.def));
            EXPECT_EQ (r.max, std::nearbyint (r.max));
        }
        // A choice's value is an index into its list, so the maximum is the last index: "rate" has
        // four entries and a maximum of 3.
        if (r.type == kChoice)
            EXPECT_EQ ((int) r.max, r.choices.size() - 1);
        else
            EXPECT_TRUE (r.choices.isEmpty());
    }
}

TEST (MavessaParams, Choices)
{
    EXPECT_EQ (getParamSpec (slot::rate).choices, juce::StringArray ({ "1/8", "1/16T", "1/16", "1/32" }));
    EXPECT_EQ (getParamSpec (slot::play).choices, juce::StringArray ({ "PATTERN", "SONG" }));
    EXPECT_EQ (getParamSpec (slot::pattern).choices, juce::StringArray ({ "A", "B", "C", "D", "E", "F", "G", "H" }));
    // A song slot's list starts with "-", which moves the letters up by one: A is 1 here but 0 in
    // the pattern parameter, and H is 8.
    EXPECT_EQ (getParamSpec (songSlot (17)).choices,
               juce::StringArray ({ "-", "A", "B", "C", "D", "E", "F", "G", "H" }));
    // The order matters, since the parameter holds only the index. The kick's default of 6 picks
    // the seventh entry, and reordering the list would change what that number selects.
    const juce::StringArray boxes { "1979 PRESET BOX", "1980 RHYTHM BOX", "1984 DIGITAL BOX", "2004 PAD BOX",
                                    "2007 SCREEN BOX", "2009 RED BOX",    "2013 WOOD BOX",    "2016 WHITE BOX" };
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (getParamSpec (drumSlot (d, kModel)).choices, boxes) << d;
}

TEST (MavessaParams, PatternsBeyondBAndMetalStartEmpty)
{
    for (int d = 0; d < kNumDrums; ++d)
        for (int p = 0; p < kNumPatterns; ++p)
            if (p >= 2 || d == kMetal)
            {
                EXPECT_EQ (getParamSpec (stepsSlot (d, p)).def, 0.0f) << d << " " << p;
                // A pattern's accents sit in the slot right after its steps, as with kickStepsA at
                // 20 and kickAccentsA at 21.
                EXPECT_EQ (getParamSpec (stepsSlot (d, p) + 1).def, 0.0f) << d << " " << p;
            }
}

TEST (MavessaParams, DefaultStateHoldsEveryDefault)
{
    const auto s = defaultState();
    // Exact equality is intended: the state should hold the very float stored in the record, with
    // no rounding through the knob curve.
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ (s[(size_t) i], getParamSpec (i).def) << i;
}

TEST (MavessaParams, KnobCurveOfKickTune)
{
    const auto& tune = getParamSpec (drumSlot (kKick, kTune));
    // The range is 25 to 160 Hz with its centre at 60, which lands at knob position 0.5. The
    // expected number fits a power curve: 60 lies 35/135 of the way up, and the exponent that
    // turns this into 0.5 is about 0.5135. For 50 Hz, 25/135 raised to that exponent gives 0.4207.
    EXPECT_NEAR (varo::orvata::toKnob (tune, 50.0f), 0.420666f, 1e-5f);
    EXPECT_NEAR (varo::orvata::fromKnob (tune, 0.5f), 60.0f, 1e-3f);
}

TEST (MavessaParams, VoiceKnobWordsAndTips)
{
    struct Case
    {
        int drum, knob;
        const char* word;
    };
    const Case cases[] = {
        { 0, 2, "CLICK" }, { 0, 3, "BEND" }, { 0, 4, "BEND TIME" }, { 1, 3, "SNAPPY" }, { 2, 4, "ROOM" },
        { 3, 4, "WOOD" },  { 4, 2, "SKIN" }, { 5, 3, "METAL" },     { 6, 4, "RING" },   { 7, 3, "BELL" },
        // clamped: drum into 0..7, knob into 2..4
        { -1, 0, "CLICK" }, { 9, 3, "BELL" }, { 3, 9, "WOOD" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getVoiceKnobName (c.drum, c.knob), c.word) << c.drum << " " << c.knob;

    EXPECT_EQ (getVoiceKnobTip (3, 4), "WOOD: a rim shot (0) to a clave of wood (100 %)");
    EXPECT_EQ (getVoiceKnobTip (7, 2), "TONE: how bright the metal is");
    // The closed and open hats share one tip for this knob.
    EXPECT_EQ (getVoiceKnobTip (5, 3), getVoiceKnobTip (6, 3));

    // Every tip opens with its own word, and the display names are built from the words.
    for (int d = 0; d < kNumDrums; ++d)
        for (int k = kTone; k <= kShapeB; ++k)
        {
            EXPECT_TRUE (getVoiceKnobTip (d, k).startsWith (getVoiceKnobName (d, k) + ": ")) << d << " " << k;
            // The leading space makes the match start at a word boundary, so "KICK BEND TIME" must
            // end in the whole of " BEND TIME".
            EXPECT_TRUE (getParamSpec (drumSlot (d, k)).name.endsWith (" " + getVoiceKnobName (d, k)));
        }
}

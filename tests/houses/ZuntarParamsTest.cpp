/*
 * Pins down the zuntar parameter table, its default state and the words on its shaping knobs. The
 * tests go from the general to the particular: rules that hold for each record, then chosen slots,
 * then each drum's block, the default song and patterns, and last the clamping of indexes. Some
 * slot numbers are worked out by hand and others come from the helpers, so a shift in the layout
 * shows even if table and helpers move together. Values are plain floats in a State, with patterns
 * held as bit masks.
 */
#include "houses/zuntar/ZuntarParams.h"

#include "fixtures/TableRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

using namespace varo::zuntar;

using varo::tests::TableRow;

TEST (ZuntarTable, ShapeAndUniqueIds)
{
    // The blocks add up to 197: 9 general slots, 16 song entries of 2, 8 drums of 17, 4 master
    // slots, 8 models and 8 solos.
    EXPECT_EQ (kNumParams, 197);
    // The size is part of the State type, so it is checked apart from the table that buildTable
    // returns; if the two drifted apart, a slot would lack a record or a record a value.
    EXPECT_EQ (std::tuple_size<State>::value, 197u);
    EXPECT_EQ (buildTable().size(), 197u);

    std::set<juce::String> ids;
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& r = getParamSpec (i);
        // insert reports false in second when the id was already there, which names the duplicate
        // at once where a count would only show that one exists.
        EXPECT_TRUE (ids.insert (r.id).second) << "duplicate id " << r.id;
        EXPECT_FALSE (r.id.isEmpty()) << i;
        EXPECT_LE (r.min, r.def) << r.id;
        EXPECT_LE (r.def, r.max) << r.id;
        // Stepped values have a centre of 0 and whole limits and default.
        if (r.type != varo::orvata::kReal)
        {
            EXPECT_EQ (r.centre, 0.0f) << r.id;
            EXPECT_EQ (r.min, std::floor (r.min)) << r.id;
            EXPECT_EQ (r.max, std::floor (r.max)) << r.id;
            EXPECT_EQ (r.def, std::floor (r.def)) << r.id;
        }
        if (r.type == varo::orvata::kChoice)
        {
            EXPECT_EQ (r.min, 0.0f) << r.id;
            // The maximum is the last list index, so the eight play modes go with a maximum of 7.
            // Records of other types must have no list at all.
            EXPECT_EQ ((int) r.max, r.choices.size() - 1) << r.id;
        }
        else
            EXPECT_TRUE (r.choices.isEmpty()) << r.id;
    }
}

TEST (ZuntarTable, RecordsAtLandmarkSlots)
{
    using namespace varo::orvata;
    // The rows pick the edges of the blocks and values that break a pattern, such as the two-way
    // MOD at 61 and 78. Here the unit comes after the default and the centre last. Steps are
    // masks: 1028 is 0x404, steps 2 and 10.
    const TableRow rows[] = {
        { 0, "seqOn", "SEQUENCER", kToggle, 0, 1, 1, "", 0 },
        { 1, "rate", "RATE", kChoice, 0, 3, 2, "", 0 },
        { 2, "swing", "SWING", kReal, 0, 1, 0, "%", 0 },
        { 3, "length", "LENGTH", kInteger, 1, 16, 16, "", 0 },
        { 4, "play", "PLAY", kChoice, 0, 7, 7, "", 0 },
        { 5, "accent", "ACCENT", kReal, 0, 1, 0.5f, "%", 0 },
        { 6, "patternLock", "PATTERN LOCK", kToggle, 0, 1, 0, "", 0 },
        { 7, "tempo", "TEMPO", kReal, 40, 240, 124, "BPM", 124 },
        { 8, "songLoop", "SONG LOOP", kToggle, 0, 1, 1, "", 0 },
        { 9, "song1Pattern", "SONG 1 PATTERN", kChoice, 0, 4, 1, "", 0 },
        { 10, "song1Times", "SONG 1 TIMES", kInteger, 1, 16, 3, "x", 0 },
        { 31, "song12Pattern", "SONG 12 PATTERN", kChoice, 0, 4, 0, "", 0 },
        { 40, "song16Times", "SONG 16 TIMES", kInteger, 1, 16, 1, "x", 0 },
        { 41, "bassTune", "BASS DRUM TUNE", kReal, 28, 120, 49, "Hz", 55 },
        { 42, "bassDecay", "BASS DRUM DECAY", kReal, 50, 3000, 620, "ms", 500 },
        { 43, "bassTone", "BASS DRUM ATTACK", kReal, 0, 1, 0.35f, "", 0 },
        { 49, "bassMute", "BASS DRUM MUTE", kToggle, 0, 1, 0, "", 0 },
        { 50, "bassStepsA", "BASS DRUM STEPS A", kInteger, 0, 65535, 4369, "", 0 },
        { 51, "bassAccentsA", "BASS DRUM ACCENTS A", kInteger, 0, 65535, 257, "", 0 },
        { 61, "drum1ShapeA", "DRUM 1 MOD", kReal, -1, 1, 0.35f, "mod", 0 },
        { 62, "drum1ShapeB", "DRUM 1 MOD TIME", kReal, 0, 1, 0.35f, "", 0 },
        { 78, "drum2ShapeA", "DRUM 2 MOD", kReal, -1, 1, 0.2f, "mod", 0 },
        { 94, "multiTone", "MULTI RES", kReal, 0, 1, 0.5f, "", 0 },
        { 93, "multiDecay", "MULTI DECAY", kReal, 5, 1500, 90, "ms", 120 },
        { 143, "openHatTune", "OPEN HAT TUNE", kReal, 0.5f, 2, 1, "x", 1 },
        { 150, "openHatPan", "OPEN HAT PAN", kReal, -1, 1, 0.12f, "pan", 0 },
        { 156, "openHatStepsC", "OPEN HAT STEPS C", kInteger, 0, 65535, 1028, "", 0 },
        { 163, "clapShapeA", "CLAP SPREAD", kReal, 0, 1, 0.45f, "", 0 },
        { 176, "clapAccentsD", "CLAP ACCENTS D", kInteger, 0, 65535, 4112, "", 0 },
        { 177, "heat", "HEAT", kReal, 0, 1, 0.15f, "", 0 },
        { 178, "press", "PRESS", kReal, 0, 1, 0.2f, "", 0 },
        { 179, "tilt", "TONE", kReal, -1, 1, 0, "pan", 0 },
        { 180, "output", "OUT", kReal, -24, 12, -2, "dB", 0 },
        { 181, "bassModel", "BASS DRUM MODEL", kChoice, 0, 7, 4, "", 0 },
        { 188, "clapModel", "CLAP MODEL", kChoice, 0, 7, 4, "", 0 },
        { 189, "bassSolo", "BASS DRUM SOLO", kToggle, 0, 1, 0, "", 0 },
        { 196, "clapSolo", "CLAP SOLO", kToggle, 0, 1, 0, "", 0 },
    };
    varo::tests::expectRows (getParamSpec, rows);

    // Joining the list checks words, order and count in one comparison, and a failure prints the
    // whole list.
    EXPECT_EQ (getParamSpec (1).choices.joinIntoString ("|"), "1/8|1/16T|1/16|1/32");
    EXPECT_EQ (getParamSpec (4).choices.joinIntoString ("|"), "A|B|C|D|A B|A A A B|A B C D|SONG");
    // Entry 0 is "-", so a song slot stores 1 for A up to 4 for D, while the play list above has A
    // at 0. Mixing up the two would be off by one.
    EXPECT_EQ (getParamSpec (9).choices.joinIntoString ("|"), "-|A|B|C|D");
    // Slot 185 is 181 + 4, the snare's model.
    EXPECT_EQ (getParamSpec (185).choices.joinIntoString ("|"),
               "1976 ORGAN BOX|1987 PROGRAM BOX|1995 FIRST RACK|2001 SECOND RACK|2006 THIRD RACK|2010 KICK BOX|"
               "2021 FOURTH RACK|2026 ONE-VOICE BOX");
}

TEST (ZuntarTable, PerDrumBlockValues)
{
    // One drum's expected values. Limits are given for tune and decay only, as these differ per
    // drum; the other knobs have limits that the last loop derives by rule.
    struct Row
    {
        const char* id;
        float tuneMin, tuneMax, tuneDef, tuneCentre;
        const char* tuneUnit;
        float decayMin, decayMax, decayDef, decayCentre;
        float tone, shapeA, shapeB, drive, level, pan;
    };
    const Row rows[] = {
        { "bass", 28, 120, 49, 55, "Hz", 50, 3000, 620, 500, 0.35f, 0.45f, 0.25f, 0.15f, 0.85f, 0 },
        { "drum1", 50, 400, 98, 120, "Hz", 40, 2500, 420, 400, 0.25f, 0.35f, 0.35f, 0.1f, 0.62f, -0.2f },
        { "drum2", 80, 900, 196, 220, "Hz", 30, 2000, 300, 300, 0.2f, 0.2f, 0.3f, 0.1f, 0.58f, 0.2f },
        { "multi", 100, 9000, 2400, 2000, "Hz", 5, 1500, 90, 120, 0.5f, 0.15f, 0.25f, 0, 0.48f, 0.15f },
        { "snare", 100, 400, 188, 200, "Hz", 30, 1500, 260, 300, 0.5f, 0.55f, 0.4f, 0.1f, 0.7f, 0 },
        { "closedHat", 0.5f, 2, 1, 1, "x", 5, 600, 50, 80, 0.5f, 0.3f, 0.25f, 0, 0.5f, 0.12f },
        { "openHat", 0.5f, 2, 1, 1, "x", 50, 3000, 400, 500, 0.5f, 0.3f, 0.25f, 0, 0.42f, 0.12f },
        { "clap", 500, 3500, 1100, 1200, "Hz", 40, 2000, 340, 400, 0.45f, 0.45f, 0.3f, 0.05f, 0.62f, 0 },
    };
    // The order is the layout of a drum's block: position k here is the offset k from the drum's
    // first slot.
    const char* suffixes[kNumDrumSlots] = { "Tune", "Decay", "Tone", "ShapeA", "ShapeB", "Drive", "Level", "Pan", "Mute",
                                            "StepsA", "AccentsA", "StepsB", "AccentsB", "StepsC", "AccentsC", "StepsD", "AccentsD" };
    for (int d = 0; d < kNumDrums; ++d)
    {
        const auto& row = rows[d];
        // Computes the slot by hand instead of through drumSlot, so that the helper is not checked
        // against itself. The open hat is drum 6: 41 + 17 * 6 = 143, its Tune.
        for (int k = 0; k < kNumDrumSlots; ++k)
            EXPECT_EQ (getParamSpec (41 + 17 * d + k).id, juce::String (row.id) + suffixes[k]);

        const auto& tune = getParamSpec (drumSlot (d, kTune));
        EXPECT_EQ (tune.min, row.tuneMin) << row.id;
        EXPECT_EQ (tune.max, row.tuneMax) << row.id;
        EXPECT_EQ (tune.def, row.tuneDef) << row.id;
        EXPECT_EQ (tune.centre, row.tuneCentre) << row.id;
        EXPECT_EQ (tune.unit, juce::String (row.tuneUnit)) << row.id;

        const auto& decay = getParamSpec (drumSlot (d, kDecay));
        EXPECT_EQ (decay.min, row.decayMin) << row.id;
        EXPECT_EQ (decay.max, row.decayMax) << row.id;
        EXPECT_EQ (decay.def, row.decayDef) << row.id;
        EXPECT_EQ (decay.centre, row.decayCentre) << row.id;

        // Must follow the order of the slots from Tone to Pan, since the loop picks defs[k -
        // kTone]; swapping two values would compare them with the wrong knobs.
        const float defs[] = { row.tone, row.shapeA, row.shapeB, row.drive, row.level, row.pan };
        for (int k = kTone; k <= kPan; ++k)
            EXPECT_EQ (getParamSpec (drumSlot (d, k)).def, defs[k - kTone]) << row.id << " knob " << k;

        // Only the two toms' MOD bends both ways; every other shaping knob is a plain amount.
        const bool twoWay = d == kDrum1 || d == kDrum2;
        for (int k = kTone; k <= kDrive; ++k)
        {
            const auto& r = getParamSpec (drumSlot (d, k));
            // True for ShapeA on the two toms alone. Their default of 0.35 or 0.2 is thus an
            // upward part of a -1 to 1 range, while the bass drum's ShapeA runs from 0 to 1.
            const bool mod = twoWay && k == kShapeA;
            EXPECT_EQ (r.min, mod ? -1.0f : 0.0f) << r.id;
            EXPECT_EQ (r.max, 1.0f) << r.id;
            EXPECT_EQ (r.unit, juce::String (mod ? "mod" : "")) << r.id;
            EXPECT_EQ (r.centre, 0.0f) << r.id;
        }
    }
}

TEST (ZuntarTable, DefaultStateSongAndPatterns)
{
    const State s = defaultState();

    // Pattern and times alternate from slot 9: A three times, B once, C three times, D once.
    const float song[] = { 1, 3, 2, 1, 3, 3, 4, 1 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (s[(size_t) (9 + i)], song[i]) << "slot " << 9 + i;
    // The twelve entries after the first four hold pattern 0, the "-", and times 1, the lowest
    // value that slot allows.
    for (int i = 4; i < kNumSongSlots; ++i)
    {
        EXPECT_EQ (s[(size_t) songPatternSlot (i)], 0.0f) << "song slot " << i + 1;
        EXPECT_EQ (s[(size_t) songTimesSlot (i)], 1.0f) << "song slot " << i + 1;
    }

    struct MaskRow
    {
        int drum, pattern, steps, accents;
    };
    // Step n is bit n, so 0x8000 is step 15, the last. The snare's pattern D has steps 4, 7, 12,
    // 14 and 15, in sum 53392; its accents are 53264, which is 128 less, so step 7 sounds without
    // an accent.
    const MaskRow masks[] = {
        { kBassDrum, 0, 4369, 257 },
        { kBassDrum, 3, 0x1 | 0x8 | 0x40 | 0x100 | 0x400 | 0x1000 | 0x2000 | 0x4000 | 0x8000, 0x1 | 0x100 },
        { kDrum1, 0, 0, 0 },
        { kDrum2, 3, 0x200 | 0x800 | 0x2000 | 0x4000, 0x4000 },
        { kMulti, 0, 17476, 0 },
        { kMulti, 2, 65535, 0x4 | 0x40 | 0x400 | 0x4000 },
        { kSnare, 3, 0x10 | 0x80 | 0x1000 | 0x4000 | 0x8000, 53264 },
        { kClosedHat, 0, 21845, 0 },
        { kOpenHat, 1, 0x4000, 0x4000 },
        { kClap, 1, 0x8000, 0x8000 },
    };
    for (const auto& m : masks)
    {
        EXPECT_EQ (s[(size_t) stepsSlot (m.drum, m.pattern)], (float) m.steps) << m.drum << "/" << m.pattern;
        // The accent mask lies one slot after the step mask of the same pattern.
        EXPECT_EQ (s[(size_t) stepsSlot (m.drum, m.pattern) + 1], (float) m.accents) << m.drum << "/" << m.pattern;
    }

    for (int d = 0; d < kNumDrums; ++d)
    {
        // By default each drum uses the home box, number 4 in the model records above, and no drum
        // is soloed.
        EXPECT_EQ (s[(size_t) modelSlot (d)], (float) kHomeBox);
        EXPECT_EQ (s[(size_t) soloSlot (d)], 0.0f);
    }
}

TEST (ZuntarTable, IndexesAreClamped)
{
    // 196 is the last slot, so 197 and above must fall back to it and negative numbers to slot 0.
    const std::pair<int, const char*> cases[] = {
        { -1, "seqOn" }, { INT_MIN, "seqOn" }, { 196, "clapSolo" }, { 197, "clapSolo" }, { 100000, "clapSolo" }, { INT_MAX, "clapSolo" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getParamSpec (c.first).id, juce::String (c.second)) << c.first;

    EXPECT_EQ (drumSlot (-4, -1), 41);
    // Drum and offset are clamped separately: drum 7, offset 16 gives 41 + 17 * 7 + 16 = 176.
    // Clamping only the sum would let a large offset run into the next drum's block.
    EXPECT_EQ (drumSlot (12, 40), 176);
    // Drum 7, pattern 3: the block starts at 160, its steps at offset 9, and each pattern takes
    // two slots, so 160 + 9 + 2 * 3 = 175.
    EXPECT_EQ (stepsSlot (9, 7), 175);
    EXPECT_EQ (songPatternSlot (-1), 9);
    // Entry 15 is the last: 10 + 2 * 15 = 40.
    EXPECT_EQ (songTimesSlot (99), 40);
    EXPECT_EQ (modelSlot (8), 188);
    EXPECT_EQ (soloSlot (-1), 189);
}

TEST (ZuntarKnobWords, NamesTipsAndTheirKnobNumbers)
{
    // Knobs are numbered as the voices number them: 2 Tone, 3 ShapeA, 4 ShapeB.
    const char* words[8][3] = {
        { "ATTACK", "PUNCH", "WAVE" }, { "NOISE", "MOD", "MOD TIME" }, { "NOISE", "MOD", "OVERTONE" },
        { "RES", "WAVE", "SWELL" },    { "TONE", "SNAPPY", "SNAP" },   { "TONE", "METAL", "RING" },
        { "TONE", "METAL", "RING" },   { "TONE", "SPREAD", "ROOM" },
    };
    for (int d = 0; d < kNumDrums; ++d)
        for (int k = kTone; k <= kShapeB; ++k)
        {
            // The table's columns start at knob 2, hence the shift by kTone.
            const juce::String word (words[d][k - kTone]);
            EXPECT_EQ (getVoiceKnobName (d, k), word) << d << "/" << k;
            // The colon is part of the check: without it a tip for MOD TIME would also pass for
            // the knob called MOD.
            EXPECT_TRUE (getVoiceKnobTip (d, k).startsWith (word + ": ")) << d << "/" << k;
            // The display name of the slot is composed from the same word.
            const auto& r = getParamSpec (drumSlot (d, k));
            // The leading space makes the word match as a whole, so a name that merely ends in the
            // same letters doesn't pass.
            EXPECT_TRUE (r.name.endsWith (" " + word)) << r.name;
        }

    // Out of range knobs and drums are clamped: knob 0 and 1 read as 2, 5 and up as 4.
    EXPECT_EQ (getVoiceKnobName (-1, 0), "ATTACK");
    // Knob 1 would be the Decay, which has no word of its own here, so it gives the Tone word of
    // drum 3.
    EXPECT_EQ (getVoiceKnobName (3, 1), "RES");
    EXPECT_EQ (getVoiceKnobName (9, 5), "ROOM");
    EXPECT_EQ (getVoiceKnobName (1, 100), "MOD TIME");
    // Drum 8 is clamped to the clap, and here the full text is compared, not just its start.
    EXPECT_EQ (getVoiceKnobTip (8, 4), "ROOM: the room after the clap");
    EXPECT_EQ (getVoiceKnobTip (1, 4), "MOD TIME: how long the MOD takes, 5 ms (a knock) to 300 ms (a long sweep)");

    // Checks two composed names in full, as the loop above looks only at how a name ends and would
    // miss a wrong drum name in front.
    EXPECT_EQ (getParamSpec (94).name, "MULTI RES");
    EXPECT_EQ (getParamSpec (163).name, "CLAP SPREAD");
}

/*
 * Pins the Quelimar presets slot by slot against texts and numbers written out here, then drives
 * the Builder with short, null, overlong and out-of-range input. Two lists are in play: the raw
 * result of build(), held by built(), and getFactoryPresets(), which must equal that result after
 * a single fromOldCurves(). Recipe checks read the raw list, so their knob numbers lie on the old
 * curves, while range checks and the telling rows read the finished list. Masks and packed notes
 * are whole numbers kept in float slots, small enough to be exact, so they are compared with
 * EXPECT_EQ.
 */
#include "presets/quelimar/QuelimarPresetBuilder.h"

#include "houses/quelimar/QuelimarVoicings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace varo::quelimar;

// The values index lanes in drumSlot() and stepsSlot(), and the boxes arrays below are read by the
// same position. Reordering them would change which box is expected for which drum.
enum : int
{
    kKick = 0,
    kSnare,
    kClap,
    kRim,
    kTom,
    kClosedHat,
    kOpenHat,
    kMetal
};

// Holds one raw build for the whole run. References that find() hands out point into this static
// list, so they stay valid between calls.
const std::vector<Preset>& built()
{
    static const std::vector<Preset> list = build();
    return list;
}

// ADD_FAILURE() fails the test without stopping it, so a reference must still come back: after an
// unknown name the caller goes on comparing against the first preset. The list must not be empty,
// because front() needs an element.
const Preset& find (const std::vector<Preset>& list, const char* name)
{
    for (const auto& p : list)
        if (p.name == name)
            return p;
    ADD_FAILURE() << "no preset " << name;
    return list.front();
}

float at (const Preset& p, int index) { return p.state[(size_t) index]; }

// Offset k inside one pattern's block is 0 for steps, 1 for accents, 2 for slides and 3 to 6 for
// the note words.
int bassSlot (int pattern, int k) { return slot::firstBassPattern + slot::bassPatternSlots * pattern + k; }

// Expected masks go through the same masks() text reader for each lane, so the tables below can
// stay readable as step texts. Bit i stands for step i.
float maskOf (const char* text)
{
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

// Unpacks one note from the four words behind the masks: each word carries four steps of 5 bits,
// the lowest step in the lowest bits. Step 13 is in word 3 + 13 / 4 = 6, shifted down by 5 * (13 %
// 4) = 5, and the & 31 drops the neighbours above it.
int noteAt (const Preset& p, int pattern, int step)
{
    const int word = (int) at (p, bassSlot (pattern, 3 + step / 4));
    return (word >> (5 * (step % 4))) & 31;
}

// Builds a mask from step numbers without any text reader, so a wrong reading of the texts can't
// hide in both sides of a comparison. Steps 2 and 10 give 4 + 1024 = 1028.
int bitsOf (std::initializer_list<int> steps)
{
    int mask = 0;
    for (int s : steps)
        mask |= 1 << s;
    return mask;
}

// One lane of a recipe: seven knobs in slot order from kTune on, then the texts of patterns A to
// D. Texts left out of the braces become nullptr and stand for an empty pattern.
struct LaneRecipe
{
    int drum;
    float knobs[7];
    const char* steps[4];
};

// Checks the drum side of one raw preset in full: listed lanes against their recipe, and lanes
// that aren't listed against the table defaults with no steps. A knob or hit written to the wrong
// lane therefore fails even when the intended lane is right.
void expectRecipe (const char* name, const int (&boxes)[8], std::initializer_list<LaneRecipe> lanes)
{
    SCOPED_TRACE (name);
    const auto& p = find (built(), name);
    bool played[kNumDrums] {};
    for (const auto& lane : lanes)
    {
        played[lane.drum] = true;
        // Relies on the seven knobs being consecutive slots, in the order the recipe rows are
        // written.
        for (int k = 0; k < 7; ++k)
            EXPECT_FLOAT_EQ (at (p, drumSlot (lane.drum, kTune + k)), lane.knobs[k]) << "lane " << lane.drum << " knob " << k;
        for (int pattern = 0; pattern < 4; ++pattern)
        {
            const char* text = lane.steps[pattern] != nullptr ? lane.steps[pattern] : "";
            EXPECT_EQ (at (p, stepsSlot (lane.drum, pattern)), maskOf (text)) << "lane " << lane.drum << " pattern " << pattern;
            // The accent mask sits in the slot right after the step mask.
            EXPECT_EQ (at (p, stepsSlot (lane.drum, pattern) + 1), accentsOf (text)) << "lane " << lane.drum << " pattern " << pattern;
        }
    }
    for (int d = 0; d < kNumDrums; ++d)
    {
        // The box is checked for silent lanes too, since a recipe chooses one for all eight.
        EXPECT_EQ (at (p, drumSlot (d, kModel)), (float) boxes[d]) << "lane " << d;
        if (played[d])
            continue;
        for (int k = kTune; k <= kLevel; ++k)
            EXPECT_EQ (at (p, drumSlot (d, k)), getParamSpec (drumSlot (d, k)).def) << "lane " << d << " knob " << k;
        // Runs over every pattern the house has, not just the four a recipe can name.
        for (int pattern = 0; pattern < kNumPatterns; ++pattern)
            EXPECT_EQ (at (p, stepsSlot (d, pattern)), 0.0f) << "lane " << d << " pattern " << pattern;
    }
}

/** What bassPattern leaves for one pattern written over an empty one. */
struct BassExpect
{
    const char* steps;
    const char* notes;
};

// Rebuilds the three masks from the characters, independently of bassPattern(), and compares each
// packed note. Both texts must have at least 16 characters, because the loop reads that many
// without looking for an end.
void expectBass (const Preset& p, int pattern, BassExpect e)
{
    int steps = 0, accents = 0, slides = 0;
    for (int i = 0; i < 16; ++i)
    {
        const char c = e.steps[i];
        // An 'S' sets its bit in all three masks, an 's' in steps and slides, an 'X' in steps and
        // accents, and an 'x' in steps alone.
        steps |= (c == 'x' || c == 'X' || c == 's' || c == 'S') ? 1 << i : 0;
        accents |= (c == 'X' || c == 'S') ? 1 << i : 0;
        slides |= (c == 's' || c == 'S') ? 1 << i : 0;
        // Notes are compared on rests as well, because a rest keeps the note written under it.
        EXPECT_EQ (noteAt (p, pattern, i), bassNoteValue (e.notes[i])) << p.name << " bass " << pattern << " step " << i;
    }
    EXPECT_EQ (at (p, bassSlot (pattern, 0)), (float) steps) << p.name << " bass " << pattern;
    EXPECT_EQ (at (p, bassSlot (pattern, 1)), (float) accents) << p.name << " bass " << pattern;
    EXPECT_EQ (at (p, bassSlot (pattern, 2)), (float) slides) << p.name << " bass " << pattern;
}

// One row of expected globals, song and bass voice. NaN marks a value the row doesn't check; the
// song text is compared for every row.
struct Telling
{
    const char* name;
    float rate, swing, length, play, accent, heat, press, tilt;
    const char* song;
    float voice[9]; // wave, octave, cutoff, reso, env, decay, glide, drive, level
};

// Spells the song slots as letters: 0 is an empty slot and becomes '-', 1 becomes 'A', and 4
// becomes 'A' + 4 - 1 = 'D'.
std::string song (const Preset& p)
{
    std::string s;
    for (int i = 0; i < kNumSongSlots; ++i)
    {
        const float v = at (p, slot::firstSong + i);
        s += v == 0.0f ? '-' : (char) ('A' + (int) v - 1);
    }
    return s;
}

// Fills a short song text up to the full slot count with '-', so comparing it with song() also
// proves that the remaining slots are empty.
std::string padded (const char* letters)
{
    std::string s (letters);
    s.resize ((size_t) kNumSongSlots, '-');
    return s;
}
} // namespace

// The order matters beyond this test: others take entry 0 as the default state and the entries
// from 1 on as the boxes.
TEST (QuelimarPresets, NamesGroupsAndOrder)
{
    const std::pair<const char*, const char*> expected[] = {
        { "INIT", "INIT" },
        { "BOX OF 2013", "THE BOXES" }, { "BOX OF 2014", "THE BOXES" }, { "BOX OF 2016", "THE BOXES" }, { "TESKA AS IT CAME", "THE BOXES" },
        { "THE BEAR STANDS UP", "2013" }, { "SQUARE AFTER MIDNIGHT", "2013" }, { "HARD FLOOR", "2013" }, { "THE LONG CORRIDOR", "2013" },
        { "PAPER LANTERNS", "2014" }, { "SMALL HOURS", "2014" }, { "TIN CUPS", "2014" }, { "THE LIGHT STEP", "2014" },
        { "MOUSE IN THE WALL", "2016" }, { "TWELVE BITS OF RAIN", "2016" }, { "WIRE AND SKIN", "2016" },
        { "FIRST BUS", "TESKA" }, { "FROST ON THE GLASS", "TESKA" }, { "DEEP GREEN WATER", "TESKA" },
        { "THE LAST DANCER", "TESKA" }, { "NORTH WINDOW", "TESKA" },
        { "BRASS BAND AT TWO", "2013" }, { "CHAINS ON THE DOOR", "2013" },
        { "CANDLE STUBS", "2014" }, { "WINDOW BOXES", "2014" },
        { "THE PANTRY", "2016" }, { "STATIC ON THE RADIO", "2016" },
        { "SLEEPERS ON THE STAIRS", "TESKA" }, { "BELLS UNDER SNOW", "TESKA" },
        { "HOLLOW TRUNK", "MIXED" },
        { "LAMPS GOING OUT", "THE ROUNDS" },
        { "ALL FOUR", "MIXED" }, { "THE BAND GOES HOME", "MIXED" }, { "CONGAS IN THE YARD", "MIXED" },
        { "FROM MIDNIGHT TO DAWN", "THE ROUNDS" }, { "THE DANCE ENDS", "THE ROUNDS" },
    };
    const auto& list = getFactoryPresets();
    // Has to be an ASSERT, since the loop indexes expected by the list's own size.
    ASSERT_EQ (list.size(), std::size (expected));
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i].name, expected[i].first) << i;
        EXPECT_EQ (list[i].group, expected[i].second) << i;
    }
    EXPECT_EQ (&getFactoryPresets(), &list) << "one list, built once";
}

// Converts a copy of each raw state here and demands exact equality with the finished list, which
// fails both when the move is left out and when it is run a second time.
TEST (QuelimarPresets, TheListIsTheBuildMovedOffTheOldCurvesExactlyOnce)
{
    const auto& list = getFactoryPresets();
    ASSERT_EQ (list.size(), built().size());
    int movedAgainBySecondPass = 0;
    for (size_t i = 0; i < list.size(); ++i)
    {
        auto once = built()[i].state;
        fromOldCurves (once);
        EXPECT_EQ (list[i].state, once) << list[i].name;
        // A second pass over the converted state has to change at least one preset. If it changed
        // none, the equality above would also hold for a list moved twice.
        auto twice = once;
        fromOldCurves (twice);
        movedAgainBySecondPass += twice != once ? 1 : 0;

        // The bass line and its voice are never moved.
        for (int s = slot::bassOn; s < kNumParams; ++s)
            EXPECT_EQ (list[i].state[(size_t) s], built()[i].state[(size_t) s]) << list[i].name << " slot " << s;
    }
    EXPECT_GT (movedAgainBySecondPass, 0) << "the comparison above can tell one pass from two";
}

// Reads the finished list, so values must still lie inside their ranges after the curve move.
// Finiteness is asserted first, because a NaN makes the range checks below meaningless.
TEST (QuelimarPresets, EveryPresetIsAValidHouseState)
{
    for (const auto& p : getFactoryPresets())
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto& spec = getParamSpec (i);
            const float v = at (p, i);
            ASSERT_TRUE (std::isfinite (v)) << p.name << " slot " << i;
            EXPECT_GE (v, spec.min) << p.name << " " << spec.id;
            EXPECT_LE (v, spec.max) << p.name << " " << spec.id;
            // Slots of the other types hold choices, switches or masks as floats, so a fraction
            // there would be no valid value.
            if (spec.type != varo::orvata::kReal)
            {
                EXPECT_EQ (v, std::round (v)) << p.name << " " << spec.id;
            }
        }
}

// The first entry is built without clearing, so the house's start patterns remain. The kick check
// makes sure the default state isn't simply empty, which would let the equality pass for a cleared
// preset too.
TEST (QuelimarPresets, InitIsTheDefaultState)
{
    EXPECT_EQ (built()[0].state, defaultState());
    EXPECT_EQ (song (built()[0]), padded (""));
    EXPECT_NE (at (built()[0], stepsSlot (kKick, 0)), 0.0f) << "the start patterns stay";
}

// Lists slots no recipe may write, and expects the exact table default in every finished preset. A
// preset that needs one of them must first be taken out of this rule.
TEST (QuelimarPresets, NoPresetTouchesTheSlotsItLeavesToTheTable)
{
    std::vector<int> kept { slot::seqOn, slot::patternLock, slot::tempo, slot::pattern, slot::output,
                            slot::bassOn, slot::bassTranspose, slot::bassPan, slot::bassMute };
    for (int d = 0; d < kNumDrums; ++d)
        kept.insert (kept.end(), { drumSlot (d, kPan), drumSlot (d, kMute), slot::firstSolo + d });
    for (const auto& p : getFactoryPresets())
        for (int index : kept)
            EXPECT_EQ (at (p, index), getParamSpec (index).def) << p.name << " " << getParamSpec (index).id;
}

// Splits the slots into two sets. Voiced ones must match the defaults after applyBoxVoicing(); all
// others must match the first box preset, so beat, bass, globals and levels are shared.
TEST (QuelimarPresets, TheBoxesDifferOnlyInNameAndVoicing)
{
    const auto isVoiced = [] (int index)
    {
        // The range test needs kTune to kDrive to be consecutive. kModel is asked for separately,
        // and kLevel is left out on purpose: it counts as shared between the boxes.
        for (int d = 0; d < kNumDrums; ++d)
            if ((index >= drumSlot (d, kTune) && index <= drumSlot (d, kDrive)) || index == drumSlot (d, kModel))
                return true;
        return false;
    };

    const auto& first = built()[1];
    for (int k = 0; k < kNumBoxes; ++k)
    {
        // Box k is expected at entry 1 + k, right after the default preset.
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

    // Columns a and b are patterns A and B. An empty text demands an empty lane, just as sixteen
    // dots do.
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
    for (const auto& lane : beat)
    {
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 0)), maskOf (lane.a)) << lane.drum;
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 0) + 1), accentsOf (lane.a)) << lane.drum;
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 1)), maskOf (lane.b)) << lane.drum;
        EXPECT_EQ (at (first, stepsSlot (lane.drum, 1) + 1), accentsOf (lane.b)) << lane.drum;
    }
    expectBass (first, 0, { "..x...x...x...x.", "0000000000000000" });
    // Step 12 slides on note 7 and step 14 plays note 7, so the last note word holds 7 + (7 << 10)
    // = 7175.
    expectBass (first, 1, { "..x...x...x.s.x.", "0000000000007070" });
}

// These rows are read from the finished list, so the globals must have exactly these numbers after
// fromOldCurves() too.
TEST (QuelimarPresets, TellingRowsAndBassVoices)
{
    const float N = NAN;
    const Telling rows[] = {
        { "BOX OF 2013", 2, 0, 16, 1, 0.5f, 0.1f, 0.2f, 0, "AAAB", { 0, 1, 260, 0.35f, 0.35f, 600, 90, 0.1f, 0.6f } },
        { "TESKA AS IT CAME", 2, 0, 16, 1, 0.5f, 0.1f, 0.2f, 0, "AAAB", { 0, 1, 260, 0.35f, 0.35f, 600, 90, 0.1f, 0.6f } },
        { "THE BEAR STANDS UP", 2, 0, 16, 1, 0.55f, 0.2f, 0.3f, 0, "AAAB", { 0, 1, 380, 0.55f, 0.6f, 220, 50, 0.3f, 0.6f } },
        { "SQUARE AFTER MIDNIGHT", 2, 0.1f, 16, 1, 0.5f, 0.25f, 0.35f, -0.1f, "AB", { 1, 1, 300, 0.6f, 0.55f, 180, 70, 0.25f, 0.55f } },
        { "TIN CUPS", 1, 0, 12, 1, 0.4f, 0.05f, 0.2f, 0.15f, "AB", { 2, 2, 700, 0.35f, 0.3f, 120, 30, 0, 0.45f } },
        { "ALL FOUR", 2, 0.1f, 16, 1, 0.5f, 0.15f, 0.25f, 0, "AAAB", { 0, 1, 320, 0.5f, 0.5f, 260, 60, 0.2f, 0.55f } },
        { "LAMPS GOING OUT", 2, 0.1f, 16, 1, 0.5f, 0.15f, 0.25f, -0.2f, "AAAABBBBCCCCDDDD", { 0, 1, 230, 0.45f, 0.4f, 500, 100, 0.15f, 0.5f } },
        { "FROM MIDNIGHT TO DAWN", N, N, 16, 1, N, N, N, N, "AABBBBCCCCBBCCCD", { N, N, N, N, N, N, N, N, N } },
        { "THE DANCE ENDS", 2, 0.15f, 16, 1, 0.5f, 0.1f, 0.2f, -0.2f, "AAABAAABCCD", { 2, 1, 220, 0.4f, 0.35f, 600, 120, 0.1f, 0.55f } },
    };
    // Must keep the order of the voice columns in Telling, since both are walked with the same k.
    const int voiceSlots[9] = { slot::bassWave, slot::bassOctave, slot::bassCutoff, slot::bassReso, slot::bassEnv,
                                slot::bassDecay, slot::bassGlide, slot::bassDrive, slot::bassLevel };
    for (const auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        const auto& p = find (getFactoryPresets(), r.name);
        const std::pair<int, float> values[] = {
            { slot::rate, r.rate }, { slot::swing, r.swing }, { slot::length, r.length }, { slot::play, r.play },
            { slot::accent, r.accent }, { slot::heat, r.heat }, { slot::press, r.press }, { slot::tilt, r.tilt },
        };
        // The isnan test is what makes N mean "not checked"; comparing with NaN would otherwise
        // fail each time.
        for (const auto& v : values)
            if (! std::isnan (v.second))
            {
                EXPECT_FLOAT_EQ (at (p, v.first), v.second) << getParamSpec (v.first).id;
            }
        for (int k = 0; k < 9; ++k)
            if (! std::isnan (r.voice[k]))
            {
                EXPECT_FLOAT_EQ (at (p, voiceSlots[k]), r.voice[k]) << getParamSpec (voiceSlots[k]).id;
            }
        EXPECT_EQ (song (p), padded (r.song));
        EXPECT_EQ (at (p, slot::songLoop), p.name == "THE DANCE ENDS" ? 0.0f : 1.0f);
    }
}

// Knob numbers here are the ones given to the builder, before the curve move, which is why
// expectRecipe() reads the raw list.
TEST (QuelimarPresets, WholeRecipesSlotBySlot)
{
    expectRecipe ("THE BEAR STANDS UP", { 0, 0, 0, 0, 0, 0, 0, 0 },
                  { { kKick, { 48, 750, 0.45f, 0.65f, 0.3f, 0.45f, 0.9f }, { "X...x...X...x...", "X...x...X...x..." } },
                    { kSnare, { 195, 220, 0.55f, 0.6f, 0.35f, 0.2f, 0.6f }, { "....X.......X...", "....X.......X.x." } },
                    { kClosedHat, { 1.1f, 40, 0.6f, 0.65f, 0.4f, 0, 0.5f }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx" } },
                    { kOpenHat, { 1.1f, 300, 0.6f, 0.65f, 0.4f, 0, 0.45f }, { "..x...x...x...x.", "..x...x...x...x." } } });

    expectRecipe ("SQUARE AFTER MIDNIGHT", { 0, 0, 0, 0, 0, 0, 0, 0 },
                  { { kKick, { 46, 900, 0.4f, 0.6f, 0.35f, 0.5f, 0.9f }, { "X...X...X...X...", "X...X...X...X..." } },
                    { kClap, { 1250, 300, 0.55f, 0.4f, 0.35f, 0.1f, 0.6f }, { "....X.......X...", "....X.......X..." } },
                    { kClosedHat, { 1, 35, 0.55f, 0.65f, 0.3f, 0, 0.5f }, { "..x...x...x...x.", "..x...x...x...x." } },
                    { kMetal, { 1, 120, 0.6f, 0.2f, 0.4f, 0, 0.4f }, { "...x.....x....x.", "...x.....x..x.x." } } });

    // The first array gives one box per lane: the kick takes 0, the snare 1 and the other six 3.
    // Patterns left as nullptr must be empty, so the snare falls silent from C on.
    expectRecipe ("LAMPS GOING OUT", { 0, 1, 3, 3, 3, 3, 3, 3 },
                  { { kKick, { 45, 1000, 0.35f, 0.5f, 0.4f, 0.3f, 0.9f }, { "X...x...X...x...", "X...x...X...x...", "X.......X.......", "X..............." } },
                    { kSnare, { 200, 220, 0.5f, 0.55f, 0.35f, 0.05f, 0.55f }, { "....X.......X...", "....X.......X...", nullptr, nullptr } },
                    { kClosedHat, { 0.9f, 55, 0.4f, 0.65f, 0.55f, 0, 0.45f }, { "xxxxxxxxxxxxxxxx", "x.x.x.x.x.x.x.x.", "x...x...x...x...", nullptr } },
                    { kMetal, { 0.75f, 3000, 0.3f, 0.2f, 0.8f, 0, 0.3f }, { nullptr, nullptr, "X...............", "X..............." } } });

    const auto& lamps = find (built(), "LAMPS GOING OUT");
    // Step 13 is a rest but carries note 5, between the slide to note 3 on step 12 and note 7 on
    // step 14.
    expectBass (lamps, 0, { "..x...x...x.s.x.", "0000000000003570" });
    expectBass (lamps, 1, { "..x...x...x...x.", "0000000000000000" });
    expectBass (lamps, 2, { "x.......s.x.....", "0000000035000000" });
    expectBass (lamps, 3, { "x...............", "0000000000000000" });
}

// States masks and notes as step numbers where it can, so the packing is pinned without relying on
// the text reading in expectBass().
TEST (QuelimarPresets, BassLinesOfTheGivenRecipes)
{
    // Pattern B of "THE BEAR STANDS UP": a rest at step 13 still carries note 5.
    const auto& bear = find (built(), "THE BEAR STANDS UP");
    expectBass (bear, 0, { "..X...x...X...x.", "0000000000000000" });
    // Steps 2, 6, 10, 12 and 14 make 4 + 64 + 1024 + 4096 + 16384 = 21572. Step 14 is in all three
    // masks, which is what an 'S' leaves.
    EXPECT_EQ (at (bear, bassSlot (1, 0)), (float) bitsOf ({ 2, 6, 10, 12, 14 }));
    EXPECT_EQ (at (bear, bassSlot (1, 1)), (float) bitsOf ({ 2, 10, 14 }));
    EXPECT_EQ (at (bear, bassSlot (1, 2)), (float) bitsOf ({ 12, 14 }));
    EXPECT_EQ (noteAt (bear, 1, 12), 3);
    EXPECT_EQ (noteAt (bear, 1, 13), 5);
    EXPECT_EQ (noteAt (bear, 1, 14), 12);
    // Words 0 to 2 cover steps 0 to 11, so a zero in each means note 0 on all twelve.
    for (int w = 0; w < 3; ++w)
        EXPECT_EQ (at (bear, bassSlot (1, 3 + w)), 0.0f);

    // No B texts: A and B are the same in all seven slots.
    const auto& square = find (built(), "SQUARE AFTER MIDNIGHT");
    expectBass (square, 0, { "x.sx..x.x.sx..x.", "0030070003300a07" });
    for (int k = 0; k < slot::bassPatternSlots; ++k)
        EXPECT_EQ (at (square, bassSlot (1, k)), at (square, bassSlot (0, k))) << k;
    EXPECT_EQ (at (square, bassSlot (0, 2)), (float) bitsOf ({ 2, 10 }));
    // Step 13 is a rest here; the 'a' beneath it is still stored as 10.
    EXPECT_EQ (noteAt (square, 0, 13), 10);

    const auto& all = find (built(), "ALL FOUR");
    expectBass (all, 0, { "..x...x...x...x.", "0000000000000000" });
    expectBass (all, 1, { "..x...x...x.s.x.", "0000000000007030" });
}

// Each lane must sound like its own box. The expected state is voiced whole with that lane's box,
// and then just this lane is read from it.
TEST (QuelimarPresets, AllFourVoicesEachLaneFromItsOwnBox)
{
    const auto& p = find (built(), "ALL FOUR");
    // Read by lane number: kick 0, snare 1, clap 0, rim 2, tom 3, closed hat 1, open hat 2, metal
    // 3.
    const int boxes[8] = { 0, 1, 0, 2, 3, 1, 2, 3 };
    for (int d = 0; d < kNumDrums; ++d)
    {
        auto voiced = defaultState();
        applyBoxVoicing (voiced, boxes[d]);
        for (int knob : { (int) kTune, (int) kDecay, (int) kTone, (int) kShapeA, (int) kShapeB, (int) kDrive, (int) kModel })
            EXPECT_EQ (at (p, drumSlot (d, knob)), voiced[(size_t) drumSlot (d, knob)]) << d << " " << knob;
        // The level comes from the table default, not from the box.
        EXPECT_EQ (at (p, drumSlot (d, kLevel)), getParamSpec (drumSlot (d, kLevel)).def) << d;
    }

    const struct
    {
        int drum;
        const char *a, *b;
    } beat[] = {
        { kKick, "X...x...X...x...", "X...x...X...x..." },
        { kSnare, "....X.......X...", "....X.......X..." },
        { kClosedHat, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." },
        { kOpenHat, "..............x.", "..............x." },
        { kTom, "..........x.....", "..........x..x.." },
        { kClap, "", "" }, { kRim, "", "" }, { kMetal, "", "" },
    };
    for (const auto& lane : beat)
    {
        EXPECT_EQ (at (p, stepsSlot (lane.drum, 0)), maskOf (lane.a)) << lane.drum;
        EXPECT_EQ (at (p, stepsSlot (lane.drum, 1)), maskOf (lane.b)) << lane.drum;
    }
}

TEST (QuelimarPresets, ShortAndLongPatternsWhereTheLengthCuts)
{
    // Shifting by 12 drops the steps that sound at length 12, so bit 0 of the result is step 12
    // and bit 3 is step 15.
    const auto hitsFrom12 = [] (const Preset& p, int drum, int pattern) { return (int) at (p, stepsSlot (drum, pattern)) >> 12; };

    // Length 12 over 16-character texts: only these hits sit in steps 12 to 15.
    const auto& tin = find (built(), "TIN CUPS");
    for (int d = 0; d < kNumDrums; ++d)
        for (int pattern = 0; pattern < 2; ++pattern)
        {
            int expected = 0;
            if (d == kKick || d == kClap || d == kRim)
                expected = 0b0001; // step 12
            else if (d == kMetal)
                expected = pattern == 0 ? 0b0110 : 0b0100; // steps 13 and 14, or 14
            EXPECT_EQ (hitsFrom12 (tin, d, pattern), expected) << d << " " << pattern;
        }

    // Bits 0, 2, 4 and 6 are set: hits on the even steps of the first half and nothing from step 8
    // on.
    EXPECT_EQ (at (find (built(), "FROM MIDNIGHT TO DAWN"), stepsSlot (kClosedHat, 3)), (float) 0b01010101);
}

// The name is read as UTF-8, so its five bytes make four characters, while the group is read byte
// by byte. Null texts give empty strings.
TEST (QuelimarPresetBuilder, StartsFromTheDefaultsAndClearsDrumAndBassPatterns)
{
    const Builder kept ("K\xc3\x96LN", "GR\xd6UP", false);
    EXPECT_EQ (kept.name, juce::String::fromUTF8 ("K\xc3\x96LN"));
    EXPECT_EQ (kept.group.length(), 5) << "one character a byte";
    EXPECT_EQ ((int) kept.group[2], 0xd6);
    EXPECT_EQ (kept.state, defaultState());

    const Builder cleared (nullptr, nullptr, true);
    EXPECT_TRUE (cleared.name.isEmpty());
    EXPECT_TRUE (cleared.group.isEmpty());
    for (int i = 0; i < kNumParams; ++i)
    {
        bool isPattern = i >= slot::firstBassPattern;
        // Each pattern takes two slots, so the + 1 brings in the accent mask of the last one. Bass
        // patterns run from firstBassPattern to the end of the table.
        for (int d = 0; d < kNumDrums; ++d)
            isPattern = isPattern || (i >= stepsSlot (d, 0) && i <= stepsSlot (d, kNumPatterns - 1) + 1);
        EXPECT_EQ (cleared.state[(size_t) i], isPattern ? 0.0f : getParamSpec (i).def) << getParamSpec (i).id;
    }
}

// Starting from full masks shows which steps write() touches. "x..." sets step 0, and clears steps
// 1 to 3 and also step 4, where the text ends; steps 5 to 15 stay, giving 0xffe1. Accents lose
// steps 0 to 4, giving 0xffe0.
TEST (QuelimarPresetBuilder, DrumWriteEndsAShortTextWithOneRest)
{
    Builder b ("T", "T", true);
    b.state[(size_t) stepsSlot (kRim, 5)] = 65535.0f;
    b.state[(size_t) stepsSlot (kRim, 5) + 1] = 65535.0f;
    b.write (kRim, 5, "x...");
    EXPECT_EQ (b.state[(size_t) stepsSlot (kRim, 5)], (float) 0xffe1);
    EXPECT_EQ (b.state[(size_t) stepsSlot (kRim, 5) + 1], (float) 0xffe0);
}

// Digits give 0 to 9 and lowercase letters go on from 10, held at 24, so 'o' is the last letter
// with a value of its own. Characters between '9' and 'a' give 9, and those below '0' give 0.
TEST (QuelimarPresetBuilder, NoteCharacters)
{
    const std::pair<char, int> cases[] = {
        { '0', 0 }, { '5', 5 }, { '9', 9 }, { 'a', 10 }, { 'c', 12 }, { 'o', 24 }, { 'p', 24 }, { 'z', 24 },
        { 'A', 9 }, { 'Z', 9 }, { ':', 9 }, { '_', 9 }, { '.', 0 }, { ' ', 0 }, { '/', 0 }, { '\0', 0 },
        { (char) 0xc3, 24 }, // a byte above ASCII reads unsigned
    };
    for (const auto& c : cases)
        EXPECT_EQ (bassNoteValue (c.first), c.second) << (int) (unsigned char) c.first;
}

// Unlike drum writes, a bass text stops at its end without adding a rest. The steps text decides
// how far the write goes; a notes text that ends sooner gives note 0 for the steps left.
TEST (QuelimarPresetBuilder, BassStepsNotesAndWhereTheTextsEnd)
{
    struct Case
    {
        const char *steps, *notes;
        int on, accents, slides;
        int notesOf[16]; // -1: the note that was there before stays
    };
    // Written over a pattern holding all three masks full and note 31 in every field.
    const Case cases[] = {
        { "x.XsS?..........", "0123456789abcdef", 0x001d, 0x0014, 0x0018, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
        { "xXsS", "c", 0xffff, 0xfffa, 0xfffc, { 12, 0, 0, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "", "777", 0xffff, 0xffff, 0xffff, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { nullptr, "777", 0xffff, 0xffff, 0xffff, { -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1 } },
        { "................", nullptr, 0x0000, 0x0000, 0x0000, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "sssssssssssssssssss", "ooooooooooooooooooo", 0xffff, 0x0000, 0xffff, { 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.steps != nullptr ? c.steps : "null");
        Builder b ("T", "T", true);
        const int pattern = 6;
        for (int k = 0; k < 3; ++k)
            b.state[(size_t) bassSlot (pattern, k)] = 65535.0f;
        // 1048575 is 20 one bits, four fields of 31. No character yields more than 24, so a 31
        // read back proves the field wasn't written.
        for (int w = 0; w < 4; ++w)
            b.state[(size_t) bassSlot (pattern, 3 + w)] = 1048575.0f;
        b.bassPattern (pattern, c.steps, c.notes);

        const Preset& p = b;
        EXPECT_EQ (at (p, bassSlot (pattern, 0)), (float) c.on);
        EXPECT_EQ (at (p, bassSlot (pattern, 1)), (float) c.accents);
        EXPECT_EQ (at (p, bassSlot (pattern, 2)), (float) c.slides);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (noteAt (p, pattern, i), c.notesOf[i] < 0 ? 31 : c.notesOf[i]) << "step " << i;
        // Writing one pattern must not spill into its neighbours, which were cleared by the
        // constructor.
        for (int other = 0; other < kNumPatterns; ++other)
            if (other != pattern)
            {
                EXPECT_EQ (at (p, bassSlot (other, 0)), 0.0f) << other;
            }
    }

    Builder b ("T", "T", true);
    // Pattern 42 lands on 7, the last one.
    b.bassPattern (42, "x", "7");
    EXPECT_EQ (b.state[(size_t) bassSlot (7, 0)], 1.0f) << "the pattern is clamped";
    EXPECT_EQ (noteAt (b, 7, 0), 7);

    Builder ab ("T", "T", true);
    // Only the steps of B fall back to A's. Its notes text is still its own, so step 0 gets 12 and
    // step 1, past the end of "c", gets 0.
    ab.bass ("x.x.", "35", nullptr, "c");
    EXPECT_EQ (ab.state[(size_t) bassSlot (1, 0)], ab.state[(size_t) bassSlot (0, 0)]) << "a null B steps text means A's";
    EXPECT_EQ (noteAt (ab, 0, 0), 3);
    EXPECT_EQ (noteAt (ab, 1, 0), 12);
    EXPECT_EQ (noteAt (ab, 1, 1), 0);
}

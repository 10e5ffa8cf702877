// The counts and ranges every QUELIMAR factory preset must keep. Most recipes are written by
// hand under these rules, so these tables are what guards them.

#include "presets/quelimar/QuelimarPresetBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{
using namespace varo::quelimar;

// The list is built on the first call and kept until the program ends, so the pointers that
// recipes() hands out stay valid across the tests.
const std::vector<Preset>& built()
{
    static const std::vector<Preset> list = build();
    return list;
}

/** Every preset but "INIT", as its recipe stored it. */
std::vector<const Preset*> recipes()
{
    // Starts at 1 because "INIT" is expected at the head of the list. The result holds pointers
    // into that list, not copies.
    std::vector<const Preset*> out;
    for (size_t i = 1; i < built().size(); ++i)
        out.push_back (&built()[i]);
    return out;
}

float at (const Preset& p, int index) { return p.state[(size_t) index]; }

// The tests below read k as 0 for steps, 1 for accents, 2 for slides and 3 to 6 for packed notes.
int bassSlot (int pattern, int k) { return slot::firstBassPattern + slot::bassPatternSlots * pattern + k; }

// Looks at steps alone, in any pattern, so one hit in a late pattern is enough for the lane to
// count.
bool plays (const Preset& p, int drum)
{
    for (int pattern = 0; pattern < kNumPatterns; ++pattern)
        if (at (p, stepsSlot (drum, pattern)) != 0.0f)
            return true;
    return false;
}

// Counts lanes over the whole preset and not per pattern: two lanes in A and two others in B make
// four.
int lanesPlayed (const Preset& p)
{
    int n = 0;
    for (int d = 0; d < kNumDrums; ++d)
        n += plays (p, d) ? 1 : 0;
    return n;
}

// Compares values, so a knob stored at exactly its default looks the same as one never stored. A
// recipe needs at least one knob off its default for the lane to count as tuned.
bool tuned (const Preset& p, int drum)
{
    for (int knob = kTune; knob <= kLevel; ++knob)
        if (at (p, drumSlot (drum, knob)) != getParamSpec (drumSlot (drum, knob)).def)
            return true;
    return false;
}

// Slot value 0 becomes '-', 1 becomes 'A', 2 becomes 'B'. Slots 1, 1, 1, 2 followed by zeros give
// "AAAB", since only trailing dashes are dropped; 1, 0, 2 would keep its gap as "A-B".
std::string song (const Preset& p)
{
    std::string s;
    for (int i = 0; i < kNumSongSlots; ++i)
    {
        const float v = at (p, slot::firstSong + i);
        s += v == 0.0f ? '-' : (char) ('A' + (int) v - 1);
    }
    while (! s.empty() && s.back() == '-')
        s.pop_back();
    return s;
}

bool isRound (const Preset& p) { return p.group == "THE ROUNDS"; }
// These presets are left out of the per-lane knob check, where tuned lanes must match played
// lanes.
bool voicedWhole (const Preset& p) { return p.group == "THE BOXES" || p.name == "ALL FOUR"; }

// Covers each slot of the pattern, so a differing accent, slide or note makes B count as its own
// even when the steps agree.
bool bassAEqualsB (const Preset& p)
{
    for (int k = 0; k < slot::bassPatternSlots; ++k)
        if (at (p, bassSlot (0, k)) != at (p, bassSlot (1, k)))
            return false;
    return true;
}

// The set makes comparisons independent of list order. It also merges equal names, so countWhere
// counts distinct names and relies on presets not sharing one.
std::set<std::string> namesWhere (const std::function<bool (const Preset&)>& test)
{
    std::set<std::string> out;
    for (auto* p : recipes())
        if (test (*p))
            out.insert (p->name.toStdString());
    return out;
}

int countWhere (const std::function<bool (const Preset&)>& test) { return (int) namesWhere (test).size(); }

struct Count
{
    const char* what;
    // std::function lets lambdas with and without captures stand in one table.
    std::function<bool (const Preset&)> test;
    int expected;
};

struct Range
{
    const char* what;
    int index;
    // Values that some recipe must actually reach, not merely limits to stay within.
    float lo, hi;
};
} // namespace

TEST (QuelimarPresetCounts, ValuesAcrossTheList)
{
    // The inner lambda copies index and value, because both parameters are gone by the time the
    // test is called.
    const auto slotIs = [] (int index, float value) { return [=] (const Preset& p) { return at (p, index) == value; }; };
    const auto songIs = [] (const char* s) { return [=] (const Preset& p) { return song (p) == s; }; };

    // Several rows divide the same 35 recipes, so moving a preset usually changes two counts: the
    // waves are 18 + 9 + 8, the octaves 3 + 28 + 4, and the lanes 28 + 7. The two rows on bass B
    // give 10 + 22 = 32, with the three rounds left out.
    const Count counts[] = {
        { "rate 1/16", slotIs (slot::rate, 2.0f), 34 },
        { "rate 1/16T", slotIs (slot::rate, 1.0f), 1 },
        { "no swing", slotIs (slot::swing, 0.0f), 10 },
        { "length 16", slotIs (slot::length, 16.0f), 34 },
        { "length 12", slotIs (slot::length, 12.0f), 1 },
        { "play SONG", slotIs (slot::play, 1.0f), 35 },
        { "accent 0.5", slotIs (slot::accent, 0.5f), 20 },
        { "song A A A B", songIs ("AAAB"), 20 },
        { "song A B", songIs ("AB"), 12 },
        { "song loop off", slotIs (slot::songLoop, 0.0f), 1 },
        { "four lanes", [] (const Preset& p) { return lanesPlayed (p) == 4; }, 28 },
        { "five lanes", [] (const Preset& p) { return lanesPlayed (p) == 5; }, 7 },
        { "bass SAW", slotIs (slot::bassWave, 0.0f), 18 },
        { "bass SQUARE", slotIs (slot::bassWave, 1.0f), 9 },
        { "bass PULSE", slotIs (slot::bassWave, 2.0f), 8 },
        { "bass C1", slotIs (slot::bassOctave, 0.0f), 3 },
        { "bass C2", slotIs (slot::bassOctave, 1.0f), 28 },
        { "bass C3", slotIs (slot::bassOctave, 2.0f), 4 },
        { "bass B of its own", [] (const Preset& p) { return ! isRound (p) && ! bassAEqualsB (p); }, 10 },
        { "bass B as A", [] (const Preset& p) { return ! isRound (p) && bassAEqualsB (p); }, 22 },
    };
    EXPECT_EQ (recipes().size(), 35u);
    for (const auto& c : counts)
        EXPECT_EQ (countWhere (c.test), c.expected) << c.what;
}

// Names the presets behind the small counts above, so that two presets swapping roles is noticed
// even though the totals stay equal.
TEST (QuelimarPresetCounts, TheExceptionsByName)
{
    using Names = std::set<std::string>;
    const auto slotIs = [] (int index, float value) { return [=] (const Preset& p) { return at (p, index) == value; }; };

    EXPECT_EQ (namesWhere (slotIs (slot::rate, 1.0f)), Names ({ "TIN CUPS" }));
    EXPECT_EQ (namesWhere (slotIs (slot::length, 12.0f)), Names ({ "TIN CUPS" }));
    EXPECT_EQ (namesWhere (slotIs (slot::songLoop, 0.0f)), Names ({ "THE DANCE ENDS" }));
    EXPECT_EQ (namesWhere ([] (const Preset& p) { return lanesPlayed (p) == 5; }),
               Names ({ "BOX OF 2013", "BOX OF 2014", "BOX OF 2016", "TESKA AS IT CAME", "ALL FOUR",
                        "THE BAND GOES HOME", "FROM MIDNIGHT TO DAWN" }));
    // Only membership is asked here; the full number of such songs is fixed at 20 in the counts.
    const auto aaab = namesWhere ([] (const Preset& p) { return song (p) == "AAAB"; });
    for (const char* name : { "BOX OF 2013", "BOX OF 2014", "BOX OF 2016", "TESKA AS IT CAME" })
        EXPECT_TRUE (aaab.count (name)) << name;
    const Names rounds = { "LAMPS GOING OUT", "FROM MIDNIGHT TO DAWN", "THE DANCE ENDS" };
    EXPECT_EQ (namesWhere (isRound), rounds);
}

// The smallest and largest value found must equal the row's ends. Moving the only preset with
// swing 0.3 down to 0.25 fails, although 0.25 is inside the range.
TEST (QuelimarPresetCounts, RangesAreKeptAndReachedAtBothEnds)
{
    const Range ranges[] = {
        { "swing", slot::swing, 0.0f, 0.3f },
        { "accent", slot::accent, 0.4f, 0.6f },
        { "heat", slot::heat, 0.05f, 0.35f },
        { "press", slot::press, 0.15f, 0.45f },
        { "tilt", slot::tilt, -0.4f, 0.15f },
        { "bass cutoff", slot::bassCutoff, 150.0f, 700.0f },
        { "bass reso", slot::bassReso, 0.3f, 0.7f },
        { "bass env", slot::bassEnv, 0.2f, 0.7f },
        { "bass decay", slot::bassDecay, 120.0f, 1500.0f },
        { "bass glide", slot::bassGlide, 30.0f, 220.0f },
        { "bass drive", slot::bassDrive, 0.0f, 0.5f },
        { "bass level", slot::bassLevel, 0.45f, 0.65f },
    };
    for (const auto& r : ranges)
    {
        // Both starts lie far outside the ranges, so the first recipe replaces them.
        float lo = 1e9f, hi = -1e9f;
        for (auto* p : recipes())
        {
            lo = std::min (lo, at (*p, r.index));
            hi = std::max (hi, at (*p, r.index));
        }
        EXPECT_FLOAT_EQ (lo, r.lo) << r.what;
        EXPECT_FLOAT_EQ (hi, r.hi) << r.what;
    }
}

// The match runs both ways: a playing lane must have a knob off its default, and a silent lane
// must have none.
TEST (QuelimarPresetCounts, KnobsAreStoredForExactlyTheLanesThatPlay)
{
    // The eight numbers add up to 122. That agrees with the lane counts: 28 * 4 + 7 * 5 = 147,
    // less 25 for the five presets voiced whole, which play five lanes each.
    const int expected[kNumDrums] = { 30, 11, 10, 12, 12, 26, 8, 13 };
    int tunedPresets[kNumDrums] {};
    for (auto* p : recipes())
    {
        if (voicedWhole (*p))
            continue;
        for (int d = 0; d < kNumDrums; ++d)
        {
            EXPECT_EQ (tuned (*p, d), plays (*p, d)) << p->name << " lane " << d;
            tunedPresets[d] += tuned (*p, d) ? 1 : 0;
        }
    }
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (tunedPresets[d], expected[d]) << "lane " << d;
}

TEST (QuelimarPresetCounts, DrumAndBassPatternsWrittenByGroup)
{
    for (auto* p : recipes())
    {
        // The rounds fill patterns A to D, the other recipes A and B; from this index on, drums
        // and bass must be empty.
        const int written = isRound (*p) ? 4 : 2;
        for (int pattern = 0; pattern < kNumPatterns; ++pattern)
        {
            int lanes = 0;
            for (int d = 0; d < kNumDrums; ++d)
            {
                const float steps = at (*p, stepsSlot (d, pattern)), accents = at (*p, stepsSlot (d, pattern) + 1);
                lanes += steps != 0.0f ? 1 : 0;
                EXPECT_EQ ((int) accents & ~(int) steps, 0) << p->name << " lane " << d << " pattern " << pattern;
                if (pattern >= written)
                {
                    EXPECT_EQ (steps + accents, 0.0f) << p->name << " lane " << d << " pattern " << pattern;
                }
            }
            // This limit is per pattern, so it does not clash with "FROM MIDNIGHT TO DAWN" playing
            // five lanes in total: no single pattern of it may use more than four.
            if (isRound (*p) && pattern < 4)
            {
                EXPECT_GE (lanes, 2) << p->name << " pattern " << pattern;
                EXPECT_LE (lanes, 4) << p->name << " pattern " << pattern;
            }

            // The bass plays what the drums play: A and B, or A to D in the rounds, never E to H.
            const float bassSteps = at (*p, bassSlot (pattern, 0));
            if (pattern < written)
            {
                EXPECT_NE (bassSteps, 0.0f) << p->name << " bass " << pattern;
            }
            else
                for (int k = 0; k < slot::bassPatternSlots; ++k)
                    EXPECT_EQ (at (*p, bassSlot (pattern, k)), 0.0f) << p->name << " bass " << pattern;
            // Accents and slides only on notes.
            EXPECT_EQ ((int) at (*p, bassSlot (pattern, 1)) & ~(int) bassSteps, 0) << p->name << " bass " << pattern;
            EXPECT_EQ ((int) at (*p, bassSlot (pattern, 2)) & ~(int) bassSteps, 0) << p->name << " bass " << pattern;
        }
    }
}

// Each word packs four notes of five bits. Notes 0, 3, 7 and 12 from the lowest field up make 0 +
// 96 + 7168 + 393216 = 400480, and shifting by 0, 5, 10 and 15 takes them out again. Fields are
// read whether or not their step plays, so empty patterns contribute 0.
TEST (QuelimarPresetCounts, BassNotesComeFromTheSevenNoteCharacters)
{
    std::set<int> used;
    for (auto* p : recipes())
        for (int pattern = 0; pattern < 4; ++pattern)
            for (int w = 0; w < 4; ++w)
            {
                const int word = (int) at (*p, bassSlot (pattern, 3 + w));
                for (int f = 0; f < 4; ++f)
                    used.insert ((word >> (5 * f)) & 31);
            }
    // Equality means that no other note may occur and that each of the seven must be used
    // somewhere.
    EXPECT_EQ (used, std::set<int> ({ 0, 3, 5, 7, 8, 10, 12 }));

    // Every kind of bass step is heard somewhere: plain, accented, sliding, both.
    int kinds[4] {};
    // The index is 1 for an accent plus 2 for a slide: 0 is plain, 1 accented, 2 sliding and 3
    // both.
    for (auto* p : recipes())
        for (int pattern = 0; pattern < 4; ++pattern)
        {
            const int steps = (int) at (*p, bassSlot (pattern, 0)), accents = (int) at (*p, bassSlot (pattern, 1)),
                      slides = (int) at (*p, bassSlot (pattern, 2));
            for (int i = 0; i < 16; ++i)
                if ((steps >> i) & 1)
                    ++kinds[((accents >> i) & 1) + 2 * ((slides >> i) & 1)];
        }
    for (int k = 0; k < 4; ++k)
        EXPECT_GT (kinds[k], 0) << k;
}

TEST (QuelimarPresetCounts, BoxesOfEveryPreset)
{
    struct Row
    {
        const char* name;
        int boxes[8];
    };
    // Presets whose boxes do not simply follow their group. A row is applied after the group's box
    // and overrides it in full.
    const Row rows[] = {
        { "HOLLOW TRUNK", { 0, 3, 3, 3, 3, 1, 3, 3 } },
        { "LAMPS GOING OUT", { 0, 1, 3, 3, 3, 3, 3, 3 } },
        { "ALL FOUR", { 0, 1, 0, 2, 3, 1, 2, 3 } },
        { "THE BAND GOES HOME", { 0, 1, 0, 0, 3, 1, 0, 3 } },
        { "CONGAS IN THE YARD", { 0, 2, 2, 2, 1, 2, 2, 2 } },
        { "FROM MIDNIGHT TO DAWN", { 0, 0, 0, 0, 0, 0, 0, 3 } },
        { "THE DANCE ENDS", { 3, 1, 1, 1, 1, 1, 1, 3 } },
    };
    const std::pair<const char*, int> groups[] = { { "2013", 0 }, { "2014", 1 }, { "2016", 2 }, { "TESKA", 3 } };

    int checked = 0;
    for (auto* p : recipes())
    {
        if (p->group == "THE BOXES")
            continue; // voiced whole; checked with the recipes
        int expected[8] {};
        bool known = false;
        for (const auto& g : groups)
            if (p->group == g.first)
            {
                std::fill (std::begin (expected), std::end (expected), g.second);
                known = true;
            }
        for (const auto& r : rows)
            if (p->name == r.name)
            {
                std::copy (std::begin (r.boxes), std::end (r.boxes), std::begin (expected));
                known = true;
            }
        // Stops the test for a preset with neither a group box nor a row, which would otherwise be
        // compared with the zeros that expected starts from.
        ASSERT_TRUE (known) << p->name;
        ++checked;
        for (int d = 0; d < kNumDrums; ++d)
            EXPECT_EQ (at (*p, drumSlot (d, kModel)), (float) expected[d]) << p->name << " lane " << d;
    }
    // The 35 recipes less the four in "THE BOXES". A preset that moves into or out of that group
    // changes this number.
    EXPECT_EQ (checked, 31);
}

// The counts and ranges every MAVESSA factory preset must keep. Most recipes are written by hand
// under these rules, so these tables are what guards them.

#include "presets/mavessa/MavessaPresetBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace
{
using namespace varo::mavessa;

// Calls build() and not getFactoryPresets(), so the tables are held against the numbers the
// recipes wrote, before fromOldCurves moves them. The static list is built on first use and lives
// to the end, which the pointers handed out by recipes() need.
const std::vector<Preset>& built()
{
    static const std::vector<Preset> list = build();
    return list;
}

/** Every preset but "INIT", as its recipe stored it. */
std::vector<const Preset*> recipes()
{
    std::vector<const Preset*> out;
    for (size_t i = 1; i < built().size(); ++i)
        out.push_back (&built()[i]);
    return out;
}

float at (const Preset& p, int index) { return p.state[(size_t) index]; }

// Looks at the stored hits of the lane in all patterns, so a pattern the song never names, or
// steps beyond the pattern length, still count as playing.
bool plays (const Preset& p, int drum)
{
    for (int pattern = 0; pattern < kNumPatterns; ++pattern)
        if (at (p, stepsSlot (drum, pattern)) != 0.0f)
            return true;
    return false;
}

int lanesPlayed (const Preset& p)
{
    int n = 0;
    for (int d = 0; d < kNumDrums; ++d)
        n += plays (p, d) ? 1 : 0;
    return n;
}

/** True when any of the lane's seven stored knobs differs from the table's default. */
bool tuned (const Preset& p, int drum)
{
    for (int knob = kTune; knob <= kLevel; ++knob)
        if (at (p, drumSlot (drum, knob)) != getParamSpec (drumSlot (drum, knob)).def)
            return true;
    return false;
}

std::string song (const Preset& p)
{
    // Slot values are 0 for empty and 1 upwards for A, B and so on, so 2 gives 'A' + 2 - 1 = 'B'.
    // Empty slots at the end are cut, one in the middle would stay as a dash, and a song with no
    // entries becomes the empty string.
    std::string s;
    for (int i = 0; i < kNumSongSlots; ++i)
    {
        const float v = at (p, songSlot (i));
        s += v == 0.0f ? '-' : (char) ('A' + (int) v - 1);
    }
    while (! s.empty() && s.back() == '-')
        s.pop_back();
    return s;
}

bool isBoxes (const Preset& p) { return p.group == "THE BOXES"; }

std::set<std::string> namesWhere (const std::function<bool (const Preset&)>& test)
{
    std::set<std::string> out;
    for (auto* p : recipes())
        if (test (*p))
            out.insert (p->name.toStdString());
    return out;
}

int countWhere (const std::function<bool (const Preset&)>& test)
{
    return (int) namesWhere (test).size();
}

struct Count
{
    const char* what;
    std::function<bool (const Preset&)> test;
    int expected;
};

struct Range
{
    const char* what;
    int index;
    float lo, hi;
};
} // namespace

TEST (MavessaPresetCounts, ValuesAcrossTheList)
{
    // The inner lambdas copy what they capture, because the Count entries call them after these
    // two have returned. Comparing floats with == works as the values asked for, whole numbers and
    // 0.5, are exact in a float.
    const auto slotIs = [] (int index, float value) { return [=] (const Preset& p) { return at (p, index) == value; }; };
    const auto songIs = [] (const char* s) { return [=] (const Preset& p) { return song (p) == s; }; };

    // Several rows split the list between them, so they move together: the four rates give 43 + 1
    // + 1 + 1 = 46, the lengths 44 + 2, the lanes 35 + 11. The three song rows reach 41; the
    // remaining five presets have other songs. Changing one recipe can therefore mean changing two
    // rows here.
    const Count counts[] = {
        { "rate 1/16", slotIs (slot::rate, 2.0f), 43 },
        { "rate 1/8", slotIs (slot::rate, 0.0f), 1 },
        { "rate 1/16T", slotIs (slot::rate, 1.0f), 1 },
        { "rate 1/32", slotIs (slot::rate, 3.0f), 1 },
        { "no swing", slotIs (slot::swing, 0.0f), 32 },
        { "length 16", slotIs (slot::length, 16.0f), 44 },
        { "length 12", slotIs (slot::length, 12.0f), 2 },
        { "play SONG", slotIs (slot::play, 1.0f), 42 },
        { "accent 0.5", slotIs (slot::accent, 0.5f), 37 },
        { "song A A A B", songIs ("AAAB"), 22 },
        { "song A B", songIs ("AB"), 15 },
        { "no song", songIs (""), 4 },
        { "song loop off", slotIs (slot::songLoop, 0.0f), 1 },
        { "four lanes", [] (const Preset& p) { return lanesPlayed (p) == 4; }, 35 },
        { "five lanes", [] (const Preset& p) { return lanesPlayed (p) == 5; }, 11 },
    };
    EXPECT_EQ (recipes().size(), 46u);
    for (const auto& c : counts)
        EXPECT_EQ (countWhere (c.test), c.expected) << c.what;
}

TEST (MavessaPresetCounts, TheExceptionsByName)
{
    using Names = std::set<std::string>;
    const auto slotIs = [] (int index, float value) { return [=] (const Preset& p) { return at (p, index) == value; }; };

    EXPECT_EQ (namesWhere (slotIs (slot::rate, 0.0f)), Names ({ "THREE STEPS HOME" }));
    EXPECT_EQ (namesWhere (slotIs (slot::rate, 1.0f)), Names ({ "PAPER DOORS" }));
    EXPECT_EQ (namesWhere (slotIs (slot::rate, 3.0f)), Names ({ "8 BITS OF RAIN" }));
    EXPECT_EQ (namesWhere (slotIs (slot::length, 12.0f)), Names ({ "THREE STEPS HOME", "PAPER DOORS" }));
    // The same four names must come back from the song test below: a preset that does not play its
    // song stores none, and the other way round.
    EXPECT_EQ (namesWhere (slotIs (slot::play, 0.0f)), Names ({ "THREE STEPS HOME", "NIGHT BUS", "CHAIN LINK", "DANCING BEAR" }));
    EXPECT_EQ (namesWhere ([] (const Preset& p) { return song (p).empty(); }),
               Names ({ "THREE STEPS HOME", "NIGHT BUS", "CHAIN LINK", "DANCING BEAR" }));
    EXPECT_EQ (namesWhere (slotIs (slot::songLoop, 0.0f)), Names ({ "ONCE THROUGH THE TOWN" }));
    EXPECT_EQ (namesWhere ([] (const Preset& p) { return lanesPlayed (p) == 5; }),
               Names ({ "BOX OF 1979", "BOX OF 1980", "BOX OF 1984", "BOX OF 2004", "BOX OF 2007", "BOX OF 2009",
                        "BOX OF 2013", "BOX OF 2016", "THE WATCHMAN'S ROUND", "TILL DAWN", "CALLING THE HOURS" }));
    for (const char* name : { "BOX OF 1979", "BOX OF 2016", "FIRST LIGHT", "FIVE STREETS" })
        EXPECT_TRUE (namesWhere ([] (const Preset& p) { return song (p) == "AAAB"; }).count (name)) << name;
}

TEST (MavessaPresetCounts, RangesAreKeptAndReachedAtBothEnds)
{
    const Range ranges[] = {
        { "swing", slot::swing, 0.0f, 0.3f },
        { "accent", slot::accent, 0.4f, 0.6f },
        { "heat", slot::heat, 0.05f, 0.35f },
        { "press", slot::press, 0.1f, 0.45f },
        { "tilt", slot::tilt, -0.45f, 0.2f },
    };
    for (const auto& r : ranges)
    {
        // Starts beyond the limits so the first preset sets both ends. Since the smallest and
        // largest value must equal the limits, one test proves that nothing lies outside and that
        // the limits are reached; taking away the only preset at an end fails it.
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

TEST (MavessaPresetCounts, KnobsAreStoredForExactlyTheLanesThatPlay)
{
    // Outside "THE BOXES" every preset tunes the lanes it plays and only those.
    const int expected[kNumDrums] = { 38, 17, 15, 17, 12, 35, 12, 9 };
    int tunedPresets[kNumDrums] {};
    for (auto* p : recipes())
    {
        if (isBoxes (*p))
            continue;
        for (int d = 0; d < kNumDrums; ++d)
        {
            // Checked both ways: a played lane left wholly at its defaults fails, and so does a
            // silent lane with a turned knob.
            EXPECT_EQ (tuned (*p, d), plays (*p, d)) << p->name << " lane " << d;
            tunedPresets[d] += tuned (*p, d) ? 1 : 0;
        }
    }
    for (int d = 0; d < kNumDrums; ++d)
        EXPECT_EQ (tunedPresets[d], expected[d]) << "lane " << d;

    // These four leave the snare's Level at its default.
    for (auto* p : recipes())
    {
        const bool keeps = at (*p, drumSlot (kSnare, kLevel)) == getParamSpec (drumSlot (kSnare, kLevel)).def;
        const bool listed = p->name == "FIRST LIGHT" || p->name == "BRIDGE" || p->name == "GRAIN OF THE SCREEN" || p->name == "POCKET";
        // A silent snare may keep its default Level and says nothing, so beyond the four listed
        // names only presets that play the snare are judged; those must have moved it.
        if (listed || (plays (*p, kSnare) && ! isBoxes (*p)))
        {
            EXPECT_EQ (keeps, listed) << p->name;
        }
    }
}

TEST (MavessaPresetCounts, PatternsWrittenByGroup)
{
    for (auto* p : recipes())
    {
        const bool round = p->group == "THE ROUNDS";
        for (int pattern = 0; pattern < kNumPatterns; ++pattern)
        {
            int lanes = 0;
            for (int d = 0; d < kNumDrums; ++d)
            {
                // The accent mask lies one slot after the step mask, and both hold bit s for step
                // s. Accents 0x0111 over steps 0x0035 would leave 0x0100, an accent at step 8
                // without a hit.
                const float steps = at (*p, stepsSlot (d, pattern)), accents = at (*p, stepsSlot (d, pattern) + 1);
                lanes += steps != 0.0f ? 1 : 0;
                // An accent only ever sits on a hit.
                EXPECT_EQ ((int) accents & ~(int) steps, 0) << p->name << " lane " << d << " pattern " << pattern;
                if (pattern >= (round ? 4 : 2))
                {
                    EXPECT_EQ (steps + accents, 0.0f) << p->name << " lane " << d << " pattern " << pattern;
                }
            }
            if (round && pattern < 4)
            {
                EXPECT_GE (lanes, 2) << p->name << " pattern " << pattern;
                EXPECT_LE (lanes, 5) << p->name << " pattern " << pattern;
            }
        }
    }
}

TEST (MavessaPresetCounts, BoxesOfEveryPreset)
{
    struct Row
    {
        const char* name;
        int boxes[8];
    };
    const Row rows[] = {
        { "FIVE STREETS", { 5, 1, 2, 6, 6, 0, 0, 6 } },
        { "OLD AND NEW", { 6, 0, 6, 0, 0, 0, 0, 0 } },
        { "PAWN SHOP", { 1, 2, 2, 2, 1, 2, 2, 2 } },
        { "THE WATCHMAN'S ROUND", { 5, 1, 1, 1, 1, 1, 1, 1 } },
        { "FROM DUSK", { 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "TILL DAWN", { 6, 6, 6, 6, 6, 5, 5, 6 } },
        { "ONCE THROUGH THE TOWN", { 2, 2, 2, 2, 2, 2, 2, 2 } },
        { "CALLING THE HOURS", { 6, 1, 1, 1, 1, 1, 1, 1 } },
    };
    const std::pair<const char*, int> years[] = { { "1979", 0 }, { "1980", 1 }, { "1984", 2 }, { "2009", 5 }, { "2013", 6 } };

    int checked = 0;
    for (auto* p : recipes())
    {
        int expected[8] {};
        bool known = false;
        for (const auto& y : years)
            if (p->group == y.first)
            {
                std::fill (std::begin (expected), std::end (expected), y.second);
                known = true;
            }
        for (const auto& r : rows)
            if (p->name == r.name)
            {
                std::copy (std::begin (r.boxes), std::end (r.boxes), std::begin (expected));
                known = true;
            }
        if (isBoxes (*p))
            continue; // voiced whole; checked with the recipes
        // Stops here because an unknown preset would otherwise be compared with the zeros in
        // expected, which is the same as box 0 on all lanes.
        ASSERT_TRUE (known) << p->name;
        ++checked;
        for (int d = 0; d < kNumDrums; ++d)
            EXPECT_EQ (at (*p, drumSlot (d, kModel)), (float) expected[d]) << p->name << " lane " << d;
    }
    // Five year groups of six and the eight rows make 38, which is also the 46 recipes less the
    // eight boxes.
    EXPECT_EQ (checked, 38);
}

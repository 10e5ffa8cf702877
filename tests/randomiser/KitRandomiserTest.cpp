/*
 * Exercises rollKit as a function of a start state, a list of keys, an amount and a random
 * generator, then the snapshot kept around a run of rolls. The first tests check hard rules over
 * many seeded start states: which slots a key may change, and the limits and pairings that must
 * hold afterwards. The next ones count outcomes over thousands of seeds and compare the shares
 * with the expected chances. Every generator is built from a fixed seed, so a result repeats from
 * run to run. The last tests use a small owner that calls the snapshot before and after each roll,
 * and apply what a swap returns.
 */
#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "processor/KitRandomiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace varo::orvata;

namespace
{
// These are the model's lane numbers and go straight into soundSlot, boxSlot and the like, so
// their order must match the model. For the open hat the tests also use the number as the drum's
// place within its house.
enum Lane : int
{
    kKick = 0, kSnare, kClap, kRim, kTom, kClosedHat, kOpenHat, kMetal
};

/** A generator for trial `seed`. The generator's first draws follow a small seed closely, so
    counted seeds are scrambled first (splitmix64) to make the trials independent. */
juce::Random generator (juce::int64 seed)
{
    // The arithmetic is done on unsigned values because it is meant to wrap round, which signed
    // overflow may not do.
    auto z = (juce::uint64) seed + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return juce::Random ((juce::int64) (z ^ (z >> 31)));
}

/** A start state with every slot valid but away from the defaults: random values, lanes on
    drums of all four houses with boxes of their own house. */
State randomStart (juce::int64 seed)
{
    auto r = generator (seed);
    State s {};
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& spec = getParamSpec (i);
        const float v = spec.min + (spec.max - spec.min) * r.nextFloat();
        s[(size_t) i] = sanitise (spec, v);
    }
    // The loop above draws sound and box independently, which would often pair a lane with a box
    // of another house. This second pass overwrites both with a matching pair.
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const int h = r.nextInt (kNumHouses);
        // Each house has eight drums in a row, so house 2 with role 5 gives drum 21, and houseOf
        // turns 21 back into 21 / 8 = 2.
        s[(size_t) soundSlot (lane)] = (float) (8 * h + roleType (h, lane));
        s[(size_t) boxSlot (lane)] = (float) (kHouseFirstBox[h] + r.nextInt (kHouseBoxes[h]));
    }
    return s;
}

int houseOf (const State& s, int lane) { return nearestInt (s[(size_t) soundSlot (lane)], 0, 31) / 8; }
int steps (const State& s, int lane, int pattern) { return maskOf (s[(size_t) stepsSlot (lane, pattern)]); }
// The accents sit in the slot directly after the steps of the same lane and pattern. In both masks
// bit 0 is step 1.
int accents (const State& s, int lane, int pattern) { return maskOf (s[(size_t) stepsSlot (lane, pattern) + 1]); }

// Builds a new generator on every call, so the same arguments give the same roll. Tests that
// compare two rolls of one seed depend on this.
State roll (const State& live, const juce::StringArray& keys, float amount, juce::int64 seed)
{
    auto r = generator (seed);
    return rollKit (live, keys, amount, r);
}

// A value is valid when sanitising leaves it unchanged. A failed ASSERT here returns from this
// helper only, and the calling test goes on with the failure recorded.
void expectValid (const State& s)
{
    for (int i = 0; i < kNumParams; ++i)
        ASSERT_EQ (s[(size_t) i], sanitise (getParamSpec (i), s[(size_t) i])) << "slot " << i;
}

/** The share of `n` trials for which `hit` holds. */
template <typename Trial>
double share (int n, Trial hit)
{
    // `hit` gets 0 to n - 1, and callers add 1 to make the seed. `n` must be above zero because
    // the count is divided by it.
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += hit (i) ? 1 : 0;
    return (double) count / n;
}

constexpr float kAmounts[] = { 0.0f, 0.4f, 1.0f };
} // namespace

//==============================================================================
TEST (KitRandomiser, KeysThatRollNothing)
{
    // Keys are matched exactly, so lower case or a leading space makes them unknown. "HOUSES"
    // alone does nothing because it only widens what a lane key may do.
    const juce::StringArray none[] = { {}, { "FOO" }, { "kick" }, { "HOUSES" }, { "Houses", "hats" }, { " KICK" } };
    for (const auto& keys : none)
        for (juce::int64 seed = 1; seed <= 20; ++seed)
        {
            const auto live = randomStart (seed);
            EXPECT_EQ (roll (live, keys, 1.0f, seed), live) << keys.joinIntoString (",");
        }
}

TEST (KitRandomiser, LabelJoinsTheKeysInTheirOrder)
{
    EXPECT_EQ (rollLabel ({ "KICK", "PATTERN" }), "RANDOM  KICK PATTERN");
    EXPECT_EQ (rollLabel ({ "PATTERN", "KICK", "WHATEVER" }), "RANDOM  PATTERN KICK WHATEVER");
    // With no keys the prefix keeps its two trailing spaces.
    EXPECT_EQ (rollLabel ({}), "RANDOM  ");
}

TEST (KitRandomiser, LaneKeysTouchOnlyTheirLanes)
{
    const std::pair<const char*, std::vector<int>> keys[] = {
        { "KICK", { kKick } }, { "SNARE", { kSnare } }, { "CLAP", { kClap } }, { "RIM", { kRim } },
        { "TOM", { kTom } }, { "HATS", { kClosedHat, kOpenHat } }, { "METAL", { kMetal } },
    };
    for (const auto& [key, lanes] : keys)
        for (const bool houses : { false, true })
        {
            // Collects every slot the key may change, and all others must come out exactly equal.
            // Knobs and box are open to any lane key, the sound only when "HOUSES" is there too.
            std::set<int> allowed;
            for (const int lane : lanes)
            {
                // Counts on the knob indices running without a gap from tune to drive.
                for (int k = kTune; k <= kDrive; ++k)
                    allowed.insert (laneSlot (lane, k));
                allowed.insert (boxSlot (lane));
                if (houses)
                    allowed.insert (soundSlot (lane));
            }
            juce::StringArray groups { key };
            if (houses)
                groups.add ("HOUSES");

            for (const float a : kAmounts)
                for (juce::int64 seed = 1; seed <= 60; ++seed)
                {
                    SCOPED_TRACE (juce::String (key) + (houses ? " HOUSES" : "") + " amount " + juce::String (a)
                                  + " seed " + juce::String (seed));
                    const auto live = randomStart (seed);
                    // The factor gives the roll another seed than the start state, so it does not
                    // repeat the draws that made its own input.
                    const auto s = roll (live, groups, a, seed * 7919);
                    expectValid (s);
                    for (int i = 0; i < kNumParams; ++i)
                        if (allowed.count (i) == 0)
                        {
                            ASSERT_EQ (s[(size_t) i], live[(size_t) i]) << "slot " << i;
                        }

                    for (const int lane : lanes)
                    {
                        // A lane that moved went to another house, onto the drum that plays its
                        // part there; every box belongs to its lane's house.
                        const int h = houseOf (s, lane);
                        if (h != houseOf (live, lane))
                        {
                            ASSERT_EQ (s[(size_t) soundSlot (lane)], (float) (8 * h + roleType (h, lane)));
                        }
                        else
                        {
                            // A lane that stays in its house must also keep its exact drum; only a
                            // change of house may pick another.
                            ASSERT_EQ (s[(size_t) soundSlot (lane)], live[(size_t) soundSlot (lane)]);
                        }
                        // The pairing is promised only for a lane that began with a box of its own
                        // house, so that is checked first.
                        if (houseOf (live, lane) == houseOfBox (nearestInt (live[(size_t) boxSlot (lane)], 0, 29)))
                        {
                            ASSERT_EQ (houseOfBox (nearestInt (s[(size_t) boxSlot (lane)], 0, 29)), h);
                        }
                    }
                }
        }
}

TEST (KitRandomiser, OpenHatFollowsTheClosedHat)
{
    // Counts the seeds in which the hats really changed house, as the test would prove little if
    // they stayed put.
    int moves = 0;
    for (juce::int64 seed = 1; seed <= 400; ++seed)
    {
        auto live = randomStart (seed);
        // Both hats in one house on one box, as a kit has them.
        live[(size_t) soundSlot (kOpenHat)] = (float) (8 * houseOf (live, kClosedHat) + kOpenHat);
        // randomStart draws a house for each hat lane separately, so the pair has to be brought
        // together before the roll.
        live[(size_t) boxSlot (kOpenHat)] = live[(size_t) boxSlot (kClosedHat)];

        const auto s = roll (live, { "HATS", "HOUSES" }, 0.6f, seed);
        const int h = houseOf (s, kClosedHat);
        moves += h != houseOf (live, kClosedHat) ? 1 : 0;
        ASSERT_EQ (houseOf (s, kOpenHat), h) << seed;
        ASSERT_EQ (s[(size_t) soundSlot (kOpenHat)], (float) (8 * h + kOpenHat)) << seed;
        ASSERT_EQ (s[(size_t) boxSlot (kOpenHat)], s[(size_t) boxSlot (kClosedHat)]) << seed;
    }
    // If hats move with the chance measured for the kick in LaneChances, 0.5 * 0.6 + 0.15 = 0.45,
    // about 180 of the 400 seeds move, well clear of this bound.
    EXPECT_GT (moves, 100);

    // Without "HATS" the houses key moves nothing.
    const auto live = randomStart (3);
    EXPECT_EQ (roll (live, { "HOUSES", "KICK" }, 1.0f, 5)[(size_t) soundSlot (kClosedHat)],
               live[(size_t) soundSlot (kClosedHat)]);
}

TEST (KitRandomiser, KickTuneStaysAtOrBelowNinety)
{
    for (const float a : kAmounts)
        for (juce::int64 seed = 1; seed <= 200; ++seed)
        {
            auto live = randomStart (seed);
            // The top of the range is the hardest start: at amount 0 a knob moves only a little,
            // so the tune would stay near its maximum unless the limit pulled it down. "HOUSES" is
            // included so that the limit is also tested on a kick that changes house.
            live[(size_t) laneSlot (kKick, kTune)] = getParamSpec (laneSlot (kKick, kTune)).max;
            const auto s = roll (live, { "KICK", "HOUSES" }, a, seed);
            ASSERT_LE (s[(size_t) laneSlot (kKick, kTune)], 90.0f) << seed;
        }
}

TEST (KitRandomiser, KnobsMoveWithinTheirSpread)
{
    for (const float a : kAmounts)
    {
        float largest = 0.0f;
        for (juce::int64 seed = 1; seed <= 300; ++seed)
        {
            const auto live = randomStart (seed);
            // The kick is left out because its tune limit can pull that knob further than the
            // spread allows.
            const auto s = roll (live, { "SNARE", "TOM", "METAL" }, a, seed);
            for (const int lane : { kSnare, kTom, kMetal })
                for (int k = kTune; k <= kDrive; ++k)
                {
                    const auto& spec = getParamSpec (laneSlot (lane, k));
                    // The spread is measured in knob travel, not in the slot's own unit. At amount
                    // 1 a knob may move 0.7 + 0.1 = 0.8, but drive only 0.7 * 0.6 + 0.1 = 0.52; at
                    // amount 0 both get 0.1.
                    const float reach = 0.7f * (k == kDrive ? 0.6f * a : a) + 0.1f;
                    const float moved = std::abs (toKnob (spec, s[(size_t) laneSlot (lane, k)])
                                                  - toKnob (spec, live[(size_t) laneSlot (lane, k)]));
                    ASSERT_LE (moved, reach + 1.0e-4f) << lane << " " << k << " amount " << a;
                    // Keeps the greatest share of the permitted travel used so far. The bound
                    // above would also pass if knobs hardly moved, and the check after the loop
                    // rules that out.
                    largest = std::max (largest, moved / reach);
                }
        }
        EXPECT_GT (largest, 0.9f) << "knobs use their whole reach, amount " << a;
    }
}

TEST (KitRandomiser, AmountIsClamped)
{
    const juce::StringArray all { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "METAL",
                                  "HOUSES", "GROOVE", "BELLOWS", "PATTERN" };
    // Each pair is a given amount and the one it must act as. NaN has to count as 0, and infinity
    // as 1.
    const std::pair<float, float> same[] = {
        { 5.0f, 1.0f }, { -3.0f, 0.0f }, { std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { std::numeric_limits<float>::infinity(), 1.0f },
    };
    for (const auto& [given, actsAs] : same)
        for (juce::int64 seed = 1; seed <= 10; ++seed)
        {
            const auto live = randomStart (seed);
            const auto s = roll (live, all, given, seed);
            // Both rolls use the same seed, so the states are equal only if the two amounts lead
            // to the same draws and the same results.
            EXPECT_EQ (s, roll (live, all, actsAs, seed)) << given;
            expectValid (s);
        }
}

//==============================================================================
// The chance table, measured over many seeds (each seed gives one fixed roll).

TEST (KitRandomiser, LaneChances)
{
    // At a chance of one half, 4000 trials have a standard deviation of about 0.008, so the
    // tolerance of 0.03 is nearly four of them.
    constexpr int n = 4000;
    for (const float a : { 0.0f, 1.0f })
    {
        const auto live = defaultState(); // the kick on its house's home box
        ASSERT_EQ (houseOf (live, kKick), houseOfBox (nearestInt (live[(size_t) boxSlot (kKick)], 0, 29)));
        const double moved = share (n, [&] (int i) {
            return houseOf (roll (live, { "KICK", "HOUSES" }, a, i + 1), kKick) != houseOf (live, kKick);
        });
        // The expected share of moves is 0.15 at amount 0 and 0.65 at amount 1.
        EXPECT_NEAR (moved, 0.5 * a + 0.15, 0.03) << a;

        // Another box of the house, which may be the same one: nine in ten of ten boxes differ.
        const auto box = (size_t) boxSlot (kKick);
        const double reboxed = share (n, [&] (int i) { return roll (live, { "KICK" }, a, i + 1)[box] != live[box]; });
        // A new box is drawn with chance 0.2 at amount 0 and 0.6 at amount 1. One draw in ten
        // gives the old box again, so the visible shares are 0.18 and 0.54.
        EXPECT_NEAR (reboxed, (0.4 * a + 0.2) * 0.9, 0.03) << a;
    }
}

TEST (KitRandomiser, GrooveChancesAndChoices)
{
    constexpr int n = 4000;
    auto live = defaultState();
    live[slot::rate] = 0.0f;
    // Rolled lengths lie between 12 and 16, so starting from 10 makes every change of length
    // visible. The swing starts above zero for the same reason.
    live[slot::length] = 10.0f;
    live[slot::swing] = 0.5f;

    for (const float a : { 0.0f, 1.0f })
    {
        int plays[12] {}, rateChanges = 0, lengthChanges = 0, lengthSixteen = 0, swingZero = 0;
        for (int i = 0; i < n; ++i)
        {
            const auto s = roll (live, { "GROOVE" }, a, i + 1);
            for (int k = 0; k < kNumParams; ++k)
                if (k < slot::rate || k > slot::accent)
                {
                    ASSERT_EQ (s[(size_t) k], live[(size_t) k]) << k;
                }
            ++plays[nearestInt (s[slot::play], 0, 11)];
            // Only a roll that ends on another rate counts. A redraw does so with 0.75 + 0.25 *
            // 0.75 = 0.9375, as the free choice among four can return the old rate. At amount 1
            // that makes 0.55 * 0.9375, about 0.516.
            rateChanges += s[slot::rate] != live[slot::rate] ? 1 : 0;
            const int length = nearestInt (s[slot::length], 0, 99);
            if (length != 10)
            {
                ++lengthChanges;
                lengthSixteen += length == 16 ? 1 : 0;
                ASSERT_TRUE (length >= 12 && length <= 16) << length;
            }
            swingZero += s[slot::swing] == 0.0f ? 1 : 0;
        }
        // "A", "A B", "A A A B" a fifth each, "SONG" two fifths, nothing else.
        for (int p = 0; p < 12; ++p)
        {
            // The four shares add up to 0.4 + 3 * 0.2 = 1, so nothing is left for the other play
            // modes. The shares do not depend on the amount.
            const double want = p == 6 ? 0.4 : (p == 0 || p == 2 || p == 3 ? 0.2 : 0.0);
            EXPECT_NEAR ((double) plays[p] / n, want, 0.03) << "play " << p << " amount " << a;
        }
        // From "1/8": "1/16" three times in four, else any of the four rates.
        EXPECT_NEAR ((double) rateChanges / n, (0.4 * a + 0.15) * (0.75 + 0.25 * 0.75), 0.03) << a;
        EXPECT_NEAR ((double) lengthChanges / n, 0.3 * a, 0.03) << a;
        // At amount 0 the length never changes, and this keeps the share below from dividing by
        // zero.
        if (lengthChanges > 0)
        {
            // Half of the changes go straight to 16 and the rest choose evenly among 12 to 16,
            // which gives 0.5 + 0.5 / 5 = 0.6. The tolerance is wider because only about 1200
            // rolls change the length.
            EXPECT_NEAR ((double) lengthSixteen / lengthChanges, 0.5 + 0.5 * 0.2, 0.05);
        }
        EXPECT_NEAR ((double) swingZero / n, 0.5, 0.03);
    }
}

TEST (KitRandomiser, BellowsMoveHeatPressTiltOnly)
{
    for (const float a : kAmounts)
        for (juce::int64 seed = 1; seed <= 200; ++seed)
        {
            auto live = randomStart (seed);
            // Heat starts at its maximum so that the limit has to act. The limit is 0.6 at amount
            // 0, 0.76 at 0.4 and 1 at full amount.
            live[slot::heat] = getParamSpec (slot::heat).max;
            const auto s = roll (live, { "BELLOWS" }, a, seed);
            ASSERT_LE (s[slot::heat], 0.4f * a + 0.6f);
            for (int k = 0; k < kNumParams; ++k)
                if (k != slot::heat && k != slot::press && k != slot::tilt)
                {
                    ASSERT_EQ (s[(size_t) k], live[(size_t) k]) << k;
                }
        }
}

//==============================================================================
TEST (KitRandomiser, PatternShapesTheFourPatternsAndTheSong)
{
    std::set<int> songsSeen;
    for (const float a : kAmounts)
        for (juce::int64 seed = 1; seed <= 300; ++seed)
        {
            SCOPED_TRACE ("amount " + juce::String (a) + " seed " + juce::String (seed));
            const auto live = randomStart (seed);
            const auto s = roll (live, { "PATTERN" }, a, seed);
            expectValid (s);

            // Masks with bit 0 as step 1: `fills` covers steps 13 to 16, `rimSteps` steps 3, 7, 11
            // and 15, and `late` steps 9 to 16.
            const int fills = 0xf000, rimSteps = (1 << 2) | (1 << 6) | (1 << 10) | (1 << 14), late = 0xff00;
            for (int lane = 0; lane < kNumLanes; ++lane)
            {
                const int aSteps = steps (s, lane, 0), aAcc = accents (s, lane, 0) & aSteps;
                // Pattern `pattern` is A plus hits within `room`, where A's accents may change too.
                const auto expectAPlus = [&] (int pattern, int room) {
                    const int p = steps (s, lane, pattern);
                    EXPECT_EQ (p & aSteps, aSteps) << "lane " << lane << " pattern " << pattern << " keeps A";
                    // With A at 0x1111 and room 0xf000, a pattern of 0x3111 passes, as its extra
                    // hit 0x2000 is inside the room. 0x1311 fails, as 0x0200 is outside.
                    EXPECT_EQ (p & ~aSteps & ~room, 0) << "lane " << lane << " pattern " << pattern;
                    EXPECT_EQ (accents (s, lane, pattern) & ~room, aAcc & ~room) << "lane " << lane << " pattern " << pattern;
                    // An accent may only stand on a step that plays in this pattern, even within
                    // the room.
                    EXPECT_EQ (accents (s, lane, pattern) & ~p, 0) << "lane " << lane << " pattern " << pattern;
                };

                // B: A with fills on steps 13 to 16 from the snare or the tom.
                expectAPlus (1, lane == kSnare || lane == kTom ? fills : 0);

                // C: A with closed hats where no hat plays, rim hits on 3, 7, 11, 15.
                if (lane == kClosedHat)
                {
                    // Hats may be added only where neither A's closed hat nor this pattern's open
                    // hat plays, so the two never gain a clash.
                    const int room = 0xffff & ~(aSteps | steps (s, kOpenHat, 2));
                    expectAPlus (2, room);
                    EXPECT_EQ (accents (s, lane, 2) & room, 0) << "hats added at level 1";
                }
                else
                    expectAPlus (2, lane == kRim ? rimSteps : 0);
                if (lane == kRim)
                {
                    // Unlike the hat room, the rim steps can include hits already in A, which may
                    // keep their accents. Only the new hits must be without one.
                    EXPECT_EQ (accents (s, lane, 2) & rimSteps & ~aSteps, 0) << "rims added at level 1";
                }

                // D: A, but the kick drops out, toms in the second half, the metal on step 1.
                if (lane == kKick)
                {
                    EXPECT_EQ (steps (s, lane, 3), 0);
                    EXPECT_EQ (accents (s, lane, 3), 0);
                }
                else if (lane == kMetal)
                {
                    // Bit 0 is set in both masks, so step 1 plays with an accent whether or not A
                    // had it.
                    EXPECT_EQ (steps (s, lane, 3), aSteps | 1);
                    EXPECT_EQ (accents (s, lane, 3), aAcc | 1);
                }
                else
                    expectAPlus (3, lane == kTom ? late : 0);
            }
            // The checks above use EXPECT, so one seed reports all its wrong lanes. This then
            // stops the test before the following seeds add more.
            ASSERT_FALSE (::testing::Test::HasFailure());

            // The song: one of the four, its slots from the first on; the rest stays.
            const int length = nearestInt (s[slot::songLength], 0, 99);
            int which = -1;
            for (int k = 0; k < 4; ++k)
            {
                const auto& song = rollTables::songs[k];
                bool same = song.length == length;
                // Each song slot is a pair, the pattern and then its repeats. The loop runs only
                // if the lengths agree and stops at the first difference; `which` stays -1 when no
                // table song fits.
                for (int i = 0; same && i < song.length; ++i)
                    same = s[(size_t) songSlot (i)] == (float) song.slots[i].pattern
                           && s[(size_t) songSlot (i) + 1] == (float) song.slots[i].repeats;
                which = same ? k : which;
            }
            ASSERT_GE (which, 0) << "song length " << length;
            songsSeen.insert (which);

            // Nothing else changes: play mode, patterns E..H, later song slots, the bass line.
            std::set<int> rolled { slot::songLength };
            for (int lane = 0; lane < kNumLanes; ++lane)
                for (int p = 0; p < 4; ++p)
                    rolled.insert ({ stepsSlot (lane, p), stepsSlot (lane, p) + 1 });
            // Only the slots within the new song's length may change; those after it must keep the
            // start values even though the song no longer reaches them.
            for (int i = 0; i < length; ++i)
                rolled.insert ({ songSlot (i), songSlot (i) + 1 });
            for (int k = 0; k < kNumParams; ++k)
                if (rolled.count (k) == 0)
                {
                    ASSERT_EQ (s[(size_t) k], live[(size_t) k]) << "slot " << k;
                }
        }
    EXPECT_EQ (songsSeen.size(), 4u);
}

TEST (KitRandomiser, PatternVariationChances)
{
    // Counted only where the added hit cannot already be there from A.
    constexpr int n = 3000;
    for (const float a : { 0.0f, 1.0f })
    {
        // Counters come in pairs: the room is the number of steps where a hit could be added, and
        // its partner the number where one was. Their quotient is the measured chance.
        int fillRoom = 0, fills = 0, rimRoom = 0, rims = 0, tomRoom = 0, toms = 0, hatRoom = 0, hats = 0;
        const auto live = defaultState();
        for (int i = 0; i < n; ++i)
        {
            const auto s = roll (live, { "PATTERN" }, a, i + 1);
            for (int step = 0; step < 16; ++step)
            {
                const int bit = 1 << step;
                // A fill may go to either the snare or the tom, so both must be silent in A for
                // the step to count, and a hit on either one counts as a fill.
                if (step >= 12 && (steps (s, kSnare, 0) & bit) == 0 && (steps (s, kTom, 0) & bit) == 0)
                {
                    ++fillRoom;
                    fills += ((steps (s, kSnare, 1) | steps (s, kTom, 1)) & bit) != 0 ? 1 : 0;
                }
                // Indices with remainder 2 are 2, 6, 10 and 14, the steps where a rim hit can be
                // added.
                if (step % 4 == 2 && (steps (s, kRim, 0) & bit) == 0)
                {
                    ++rimRoom;
                    rims += (steps (s, kRim, 2) & bit) != 0 ? 1 : 0;
                }
                if (step >= 8 && (steps (s, kTom, 0) & bit) == 0)
                {
                    ++tomRoom;
                    toms += (steps (s, kTom, 3) & bit) != 0 ? 1 : 0;
                }
                if (((steps (s, kClosedHat, 0) | steps (s, kOpenHat, 0)) & bit) == 0)
                {
                    ++hatRoom;
                    hats += (steps (s, kClosedHat, 2) & bit) != 0 ? 1 : 0;
                }
            }
        }
        // The shares mean something only with enough steps behind them, and this also keeps the
        // divisions below away from zero.
        ASSERT_GT (fillRoom, 1000);
        ASSERT_GT (rimRoom, 1000);
        ASSERT_GT (tomRoom, 1000);
        ASSERT_GT (hatRoom, 1000);
        // From amount 0 to 1 the expected chance rises from 0.4 to 0.8 for fills, 0.3 to 0.7 for
        // rims and 0.25 to 0.6 for toms. Added hats stay at 0.6 whatever the amount.
        EXPECT_NEAR ((double) fills / fillRoom, 0.4 * a + 0.4, 0.03) << a;
        EXPECT_NEAR ((double) rims / rimRoom, 0.4 * a + 0.3, 0.03) << a;
        EXPECT_NEAR ((double) toms / tomRoom, 0.35 * a + 0.25, 0.03) << a;
        EXPECT_NEAR ((double) hats / hatRoom, 0.6, 0.03) << a;
    }
}

//==============================================================================
// The snapshot around a run of rolls and the swap button.

namespace
{
// RollSnapshot takes the type of the names as a parameter, so a single string is enough to follow
// them here.
struct Names
{
    juce::String preset;
    bool operator== (const Names& o) const { return preset == o.preset; }
};

// Holds the state that outlives each snapshot object, together with the live values and names. One
// generator serves all its rolls, so a second roll goes on from the first one's draws.
struct Owner
{
    std::optional<State> unrolled;
    std::optional<Names> unrolledHeld;
    State rolled {};
    Names rolledHeld;
    bool showingUnrolled = false;
    juce::Random random { 99 };

    State live = randomStart (1);
    Names held { "FIRST" };

    // The returned object refers to the owner's fields and keeps nothing itself. It can be made
    // anew for every call, but must not outlive the owner.
    RollSnapshot<Names> snapshot() { return { unrolled, unrolledHeld, rolled, rolledHeld, showingUnrolled }; }

    /** What the processor's roll does around the applying of the values. */
    void roll (const juce::StringArray& keys, float amount)
    {
        // This must see the values and names before they change, as it may take them as the
        // snapshot. afterRoll then records the outcome, so the order of the three steps matters.
        snapshot().beforeRoll (live, held);
        live = rollKit (live, keys, amount, random);
        snapshot().afterRoll (live, held);
    }

    bool swap()
    {
        // The swap only returns what should be shown, and the caller has to put it in place. An
        // empty result means there is no run to swap within.
        const auto shown = snapshot().swap (live, held);
        if (! shown.has_value())
            return false;
        live = shown->values;
        held = shown->names;
        return true;
    }
};
} // namespace

TEST (KitRandomiserSnapshot, TwoRollsAndASwapGiveBackTheFirstState)
{
    Owner o;
    const auto first = o.live;
    EXPECT_FALSE (o.snapshot().canSwap());
    EXPECT_FALSE (o.swap()) << "nothing to swap before a roll";

    o.roll ({ "KICK", "PATTERN" }, 0.7f);
    const auto afterOne = o.live;
    o.held = { "EDITED" }; // a name change between the rolls belongs to the rolled side
    o.roll ({ "HATS", "HOUSES", "GROOVE" }, 1.0f);
    const auto afterTwo = o.live;
    // Both rolls must really have changed something, or the comparisons after the swaps could not
    // tell the three states apart.
    ASSERT_NE (afterOne, first);
    ASSERT_NE (afterTwo, afterOne);

    // The swap goes back to before the first roll, not to the state between the two.
    ASSERT_TRUE (o.swap());
    EXPECT_EQ (o.live, first);
    EXPECT_EQ (o.held.preset, "FIRST");
    EXPECT_TRUE (o.showingUnrolled);

    ASSERT_TRUE (o.swap());
    EXPECT_EQ (o.live, afterTwo);
    EXPECT_EQ (o.held.preset, "EDITED");
    EXPECT_FALSE (o.showingUnrolled);

    ASSERT_TRUE (o.swap()); // and back again
    EXPECT_EQ (o.live, first);
}

// After a swap back, the state on show counts as the user's own, so the next roll takes a new
// snapshot of it, edits and new name included. The old first state is given up.
TEST (KitRandomiserSnapshot, RollingAfterGoingBackStartsANewRun)
{
    Owner o;
    o.roll ({ "SNARE" }, 0.5f);
    ASSERT_TRUE (o.swap());
    auto edited = o.live;
    edited[slot::swing] = 0.125f; // the user edits the state brought back
    o.live = edited;
    o.held = { "SECOND" };

    o.roll ({ "BELLOWS" }, 0.5f);
    EXPECT_FALSE (o.showingUnrolled);
    ASSERT_TRUE (o.swap());
    EXPECT_EQ (o.live, edited);
    EXPECT_EQ (o.held.preset, "SECOND");
}

TEST (KitRandomiserSnapshot, ARollWithoutKeysStillTakesTheSnapshotAndDropEndsTheRun)
{
    Owner o;
    const auto first = o.live;
    // An empty key list leaves the values alone but still goes through both snapshot calls, so the
    // run begins and both of its sides hold the same state.
    o.roll ({}, 1.0f);
    EXPECT_EQ (o.live, first);
    ASSERT_TRUE (o.unrolled.has_value());
    EXPECT_EQ (*o.unrolled, first);
    EXPECT_EQ (o.rolled, first);

    o.snapshot().drop();
    // The names stay behind after the drop, so whether a swap is possible must depend on the
    // stored values and not on the names.
    EXPECT_FALSE (o.snapshot().canSwap());
    EXPECT_FALSE (o.showingUnrolled);
    EXPECT_TRUE (o.unrolledHeld.has_value()) << "the names of the last run stay";
}

/*
 * Rolls new sounds, step patterns and song order into a state, part by part. rollRandom takes the
 * ticked lanes in lane order, then groove, bellows and patterns, and they draw from one shared
 * generator, so adding, removing or moving a draw changes what follows for the same seed. Steps
 * also build on each other: a lane settles its house before its box, and patterns B, C and D start
 * as copies of A. rollKit does this on a copy of the live state.
 */
#include "processor/KitRandomiser.h"

#include "model/Catalogue.h"
#include "model/Randomiser.h"
#include "model/SoundMapping.h"

#include <algorithm>

namespace varo::orvata
{
namespace
{
enum Lane : int
{
    kKick = 0, kSnare, kClap, kRim, kTom, kClosedHat, kOpenHat, kMetal
};

enum Pattern : int
{
    kA = 0, kB, kC, kD
};

/** The branch runs when p exceeds the next float. Called only where the branch is reached, so
    that the draws keep their order. */
bool chance (float p, juce::Random& random)
{
    // nextFloat is at least 0 and below 1, so a p of 0 never passes and a p of 1 would pass each
    // time.
    return p > random.nextFloat();
}

int houseOfLane (const State& s, int lane) noexcept
{
    return nearestInt (s[(size_t) soundSlot (lane)], 0, kNumSounds - 1) / 8;
}

int randomBox (int house, juce::Random& random)
{
    return kHouseFirstBox[house] + random.nextInt (kHouseBoxes[house]);
}

/** Step `step` (0..15) of a lane's pattern at level 1 (on, not accented) or 2 (accented). */
void setStep (State& s, int lane, int pattern, int step, int level) noexcept
{
    const auto at = (size_t) stepsSlot (lane, pattern);
    const int bit = 1 << step;
    const int steps = maskOf (s[at]) | bit;
    // Hits and accents are bit masks in two neighbouring slots, step 12 being bit value 4096.
    // Level 1 also clears the accent bit, so a plain hit replaces an accented one.
    const int accents = level >= 2 ? (maskOf (s[at + 1]) | bit) : (maskOf (s[at + 1]) & ~bit);
    s[at] = (float) steps;
    s[at + 1] = (float) accents;
}

/** A lane's pattern A copied into another pattern: the same hits, accented where A is. */
void copyA (State& s, int lane, int pattern) noexcept
{
    const auto from = (size_t) stepsSlot (lane, kA);
    const auto to = (size_t) stepsSlot (lane, pattern);
    const int steps = maskOf (s[from]);
    s[to] = (float) steps;
    s[to + 1] = (float) (maskOf (s[from + 1]) & steps);
}

bool hasStep (const State& s, int lane, int pattern, int step) noexcept
{
    return (maskOf (s[(size_t) stepsSlot (lane, pattern)]) & (1 << step)) != 0;
}

void rollLane (State& s, int lane, float a, bool houses, juce::Random& random)
{
    // The chance runs from 0.15 at amount 0 to 0.65 at 1. The open hat is left out because the
    // closed hat's turn moves it.
    if (houses && lane != kOpenHat && chance (0.5f * a + 0.15f, random))
    {
        const int h0 = houseOfLane (s, lane);
        // The offset is 1 to 3, so with more than three houses the lane leaves its old one: from
        // house 2 of four, a draw of 1 gives (2 + 1 + 1) % 4 = 0.
        const int h = (h0 + 1 + random.nextInt (3)) % kNumHouses;
        const int box = randomBox (h, random);
        applySound (s, lane, h, roleType (h, lane), box, true);
        if (lane == kClosedHat)
            applySound (s, kOpenHat, h, kOpenHat, box, true);
    }

    for (int knob = kTune; knob <= kDrive; ++knob)
    {
        const int at = laneSlot (lane, knob);
        s[(size_t) at] = nudge (s[(size_t) at], at, knob == kDrive ? 0.6f * a : a, random);
    }

    // A rolled kick stays a low drum: its tuning never rises above 90 Hz.
    if (lane == kKick)
        s[(size_t) laneSlot (kKick, kTune)] = std::min (s[(size_t) laneSlot (kKick, kTune)], 90.0f);

    if (lane != kOpenHat && chance (0.4f * a + 0.2f, random))
    {
        // The house is read again since the move above may have changed it. The open hat shares
        // the new box only while it is in the same house.
        const int h = houseOfLane (s, lane);
        const int box = randomBox (h, random);
        s[(size_t) boxSlot (lane)] = (float) box;
        if (lane == kClosedHat && houseOfLane (s, kOpenHat) == h)
            s[(size_t) boxSlot (kOpenHat)] = (float) box;
    }
}

void rollGroove (State& s, float a, juce::Random& random)
{
    // When the rate is rolled, 2 comes from three rolls in four and from a quarter of the rest,
    // about 81% in all.
    if (chance (0.4f * a + 0.15f, random))
        s[slot::rate] = chance (0.75f, random) ? 2.0f : (float) random.nextInt (4);

    // Half of the rolls set the swing to 0, whatever the amount.
    if (chance (0.5f, random))
        s[slot::swing] = 0.0f;
    else
        s[slot::swing] = nudge (s[slot::swing], slot::swing, 0.6f * a, random);

    if (chance (0.3f * a, random))
        s[slot::length] = chance (0.5f, random) ? 16.0f : (float) (12 + random.nextInt (5));

    s[slot::play] = (float) rollTables::plays[random.nextInt (5)];
    s[slot::accent] = nudge (s[slot::accent], slot::accent, a, random);
}

void rollBellows (State& s, float a, juce::Random& random)
{
    // The cap is 0.6 at amount 0, 0.8 at 0.5 and 1 at 1, so a small amount can pull a high live
    // heat down.
    s[slot::heat] = std::min (nudge (s[slot::heat], slot::heat, a, random), 0.4f * a + 0.6f);
    s[slot::press] = nudge (s[slot::press], slot::press, a, random);
    s[slot::tilt] = nudge (s[slot::tilt], slot::tilt, 0.6f * a, random);
}

void rollPatterns (State& s, float a, juce::Random& random)
{
    rollPattern (s, kA, a, random);
    for (int lane = 0; lane < kNumLanes; ++lane)
        copyA (s, lane, kB);

    // The rest comes from a generator of its own, so that the beat of A does not depend on
    // how many fills and variations follow.
    juce::Random g (random.nextInt64());

    for (int step = 12; step < 16; ++step)
    {
        if (! chance (0.4f * a + 0.4f, g))
            continue;
        const int lane = g.nextInt (2) == 0 ? kSnare : kTom;
        const int level = g.nextFloat() < 0.4f ? 2 : 1;
        setStep (s, lane, kB, step, level);
    }

    // Copied from A, not from B, so the fills above stay in B alone.
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        copyA (s, lane, kC);
        copyA (s, lane, kD);
    }
    const auto kickD = (size_t) stepsSlot (kKick, kD);
    s[kickD] = 0.0f;
    s[kickD + 1] = 0.0f;

    for (int i = 0; i < 16; ++i)
    {
        // Fills about 60% of the steps where neither hat plays; the tests short-circuit, so a step
        // with a hat uses up no draw here.
        if (! hasStep (s, kClosedHat, kC, i) && ! hasStep (s, kOpenHat, kC, i) && chance (0.6f, g))
            setStep (s, kClosedHat, kC, i, 1);
        if ((i == 2 || i == 6 || i == 10 || i == 14) && chance (0.4f * a + 0.3f, g))
            setStep (s, kRim, kC, i, 1);
        if (i >= 8 && chance (0.35f * a + 0.25f, g))
            setStep (s, kTom, kD, i, g.nextFloat() < 0.3f ? 2 : 1);
    }

    setStep (s, kMetal, kD, 0, 2);

    // Song entries past the new length keep their old values; songLength, written last, sets where
    // the song ends.
    const auto& song = rollTables::songs[g.nextInt (4)];
    for (int i = 0; i < song.length; ++i)
    {
        const auto at = (size_t) songSlot (i);
        s[at] = (float) song.slots[i].pattern;
        s[at + 1] = (float) song.slots[i].repeats;
    }
    s[slot::songLength] = (float) song.length;
}
} // namespace

void rollRandom (State& s, const juce::StringArray& groups, float amount, juce::Random& random)
{
    const float a = amount >= 0.0f ? std::min (amount, 1.0f) : 0.0f; // NaN reads as 0
    const bool houses = groups.contains ("HOUSES");

    for (int lane = 0; lane < kNumLanes; ++lane)
        if (groups.contains (voicePart (lane)))
            rollLane (s, lane, a, houses, random);

    if (groups.contains ("GROOVE"))
        rollGroove (s, a, random);
    if (groups.contains ("BELLOWS"))
        rollBellows (s, a, random);
    if (groups.contains ("PATTERN"))
        rollPatterns (s, a, random);
}

State rollKit (const State& live, const juce::StringArray& groups, float amount, juce::Random& random)
{
    State s = live;
    rollRandom (s, groups, amount, random);
    for (int lane = 0; lane < kNumLanes; ++lane)
        s[(size_t) soloSlot (lane)] = live[(size_t) soloSlot (lane)];
    return s;
}

juce::String rollLabel (const juce::StringArray& groups)
{
    return "RANDOM  " + groups.joinIntoString (" ");
}

} // namespace varo::orvata

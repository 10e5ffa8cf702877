/*
 * Checks the pattern generator and the single-value nudge against seeded generators. Each roll
 * starts from a default state and a known seed, then both the masks written and the number of
 * draws consumed are compared, because either one changing would alter what a seed gives. Fixed
 * beats pin the exact output, and a sweep over many seeds checks the rules that hold for any roll.
 */
#include "model/Randomiser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varo::orvata;

namespace
{
/** The pattern of one lane as a step string: X accented, x plain, . empty. */
std::string laneText (const State& s, int lane, int pattern)
{
    // The accent mask sits in the slot right after the step mask of the same lane and pattern.
    const int steps = maskOf (s[(size_t) stepsSlot (lane, pattern)]);
    const int accents = maskOf (s[(size_t) stepsSlot (lane, pattern) + 1]);
    std::string text;
    // Bit 0 becomes the first character, so 4369 with accents 257 reads "X...x...X...x...". An
    // accent without its step prints as a dot, so this text alone cannot reveal one.
    for (int i = 0; i < 16; ++i)
        text += (steps >> i & 1) ? ((accents >> i & 1) ? 'X' : 'x') : '.';
    return text;
}

/** How many draws the generator has made since it was seeded with `seed`. */
int drawsSince (juce::Random random, juce::int64 seed)
{
    // The generator comes in by value, so looking at its next number leaves the caller's stream
    // where it was. That number is then searched for in a fresh stream: a match at index n means n
    // numbers were taken before it.
    juce::Random fresh (seed);
    const int next = random.nextInt();
    for (int n = 0; n < 1000; ++n)
        if (fresh.nextInt() == next)
            return n;
    // No match within 1000 numbers gives -1, which fails the callers' checks instead of passing
    // for a count.
    return -1;
}
} // namespace

TEST (Randomiser, SeededRollsGiveTheKnownBeats)
{
    struct Case
    {
        float amount;
        int draws;
        const char* lanes[kNumLanes];
    };
    // Both rows use seed 1, so they differ only through the amount. The beats depend on the order
    // in which the roll draws its numbers: one more draw early on shifts all that follow.
    const Case cases[] = {
        { 0.5f, 60, { "X...xx..X...x...", "x...Xx......X...", "................", ".........x......",
                      "..............x.", "x.xxxxxxxxx.xXXx", "................", "x..............." } },
        { 0.0f, 47, { "X...x...X...x...", "....x.......X...", "................", "................",
                      "................", "xxxxxxxxxxXxxxXx", "................", "................" } },
    };
    for (const auto& c : cases)
    {
        juce::Random random (1);
        auto s = defaultState();
        rollPattern (s, 0, c.amount, random);
        for (int lane = 0; lane < kNumLanes; ++lane)
            EXPECT_EQ (laneText (s, lane, 0), c.lanes[lane]) << c.amount << " lane " << lane;
        // The count catches a draw added or removed after the last one that shapes the beat, which
        // the lane texts would miss.
        EXPECT_EQ (drawsSince (random, 1), c.draws) << c.amount;
    }
}

TEST (Randomiser, RollTouchesOnlyTheChosenPattern)
{
    // The second number is the pattern that should change. Requests outside the range go to the
    // nearest end, 9 to 7 and -1 to 0.
    const std::pair<int, int> patterns[] = { { 0, 0 }, { 3, 3 }, { 6, 6 }, { 9, 7 }, { -1, 0 } };
    for (const auto& [asked, rolled] : patterns)
    {
        auto before = defaultState();
        for (int lane = 0; lane < kNumLanes; ++lane)
            before[(size_t) stepsSlot (lane, rolled)] = 65535.0f; // so a clear shows
        auto s = before;
        juce::Random random (77);
        rollPattern (s, asked, 0.7f, random);
        for (int i = 0; i < kNumParams; ++i)
        {
            // Only the step and accent slots of the rolled pattern may differ, over all lanes;
            // every other parameter has to match exactly.
            bool mask = false;
            for (int lane = 0; lane < kNumLanes; ++lane)
                mask = mask || i == stepsSlot (lane, rolled) || i == stepsSlot (lane, rolled) + 1;
            if (! mask)
                EXPECT_EQ (s[(size_t) i], before[(size_t) i]) << asked << " slot " << i;
        }
        // The full masks set beforehand are gone: a clap only ever lands on the backbeat.
        EXPECT_EQ (maskOf (s[(size_t) stepsSlot (2, rolled)]) & ~0x1010, 0) << asked;
    }
}

TEST (Randomiser, AmountIsLimited)
{
    for (const auto& [given, limited] : { std::pair<float, float> { 2.0f, 1.0f }, { -1.0f, 0.0f } })
    {
        // Two generators with the same seed let the limited and unlimited amounts be compared draw
        // for draw. The last check shows that both rolls also left their streams at the same
        // place.
        juce::Random a (5), b (5);
        auto sa = defaultState(), sb = defaultState();
        rollPattern (sa, 2, given, a);
        rollPattern (sb, 2, limited, b);
        EXPECT_EQ (sa, sb);
        EXPECT_EQ (a.nextInt(), b.nextInt());
    }
}

TEST (Randomiser, ShapeOfAnyRoll)
{
    // The steps on which a kick can fall when the amount adds none: the four beats plus 3, 6, 10
    // and 13, counted from 0.
    const int templateSteps = (1 << 0) | (1 << 4) | (1 << 8) | (1 << 12) | (1 << 6) | (1 << 10) | (1 << 3) | (1 << 13);
    for (int seed = 1; seed <= 300; ++seed)
    {
        // The two ends of the amount, since the rules differ there: at 0 nothing is added or
        // dropped, at 1 the draw count and the accent rule still have to hold.
        for (const float amount : { 0.0f, 1.0f })
        {
            juce::Random random (seed);
            auto s = defaultState();
            rollPattern (s, 0, amount, random);
            const int draws = drawsSince (random, seed);
            EXPECT_GE (draws, 1);
            EXPECT_LE (draws, 104);

            for (int lane = 0; lane < kNumLanes; ++lane)
            {
                const int steps = maskOf (s[(size_t) stepsSlot (lane, 0)]);
                const int accents = maskOf (s[(size_t) stepsSlot (lane, 0) + 1]);
                EXPECT_EQ (accents & ~steps, 0) << seed; // never an accent without its step
            }
            const int kick = maskOf (s[(size_t) stepsSlot (0, 0)]);
            const int snare = maskOf (s[(size_t) stepsSlot (1, 0)]);
            const int closed = maskOf (s[(size_t) stepsSlot (5, 0)]);
            const int open = maskOf (s[(size_t) stepsSlot (6, 0)]);
            EXPECT_TRUE (kick & 1) << seed; // every template starts on the one
            if (amount == 0.0f)
            {
                EXPECT_EQ (kick & ~templateSteps, 0) << seed; // no extra kicks
                EXPECT_EQ (snare & ~((1 << 4) | (1 << 12)), 0) << seed; // no ghost snares
                for (const int lane : { 3, 4, 7 })
                    EXPECT_LE (juce::countNumberOfBits ((juce::uint32) maskOf (s[(size_t) stepsSlot (lane, 0)])), 1);
            }
            EXPECT_EQ (open & ~0x4444, 0) << seed; // open hats only on 2, 6, 10 and 14
            // 0x5555 is every second step and 0xFFFF all sixteen. An empty lane is allowed as
            // well, but any other mask would mean a step had been dropped.
            if (amount == 0.0f)
                EXPECT_TRUE (closed == 0x5555 || closed == 0xFFFF || closed == 0) << seed; // no hat step dropped
        }
    }
}

TEST (Randomiser, Nudge)
{
    juce::Random random (3);
    for (int n = 0; n < 200; ++n)
    {
        const float rate = nudge (2.0f, slot::rate, 1.0f, random);
        EXPECT_TRUE (rate == 0.0f || rate == 1.0f || rate == 2.0f || rate == 3.0f) << rate;
        // With an amount of 0 the widest move is still 0.1 of the knob's travel, so a nudge is not
        // a no-op there.
        const float swing = nudge (0.5f, slot::swing, 0.0f, random);
        EXPECT_LE (std::abs (swing - 0.5f), 0.1f + 1e-6f);
        const float tempo = nudge (1000.0f, slot::tempo, 0.0f, random); // limited to 240 first
        EXPECT_GE (tempo, 40.0f);
        EXPECT_LE (tempo, 240.0f);
        // 1000 is first brought to 240, position 1, and a move of at most 0.1 then leaves it at
        // 0.9 or above. Moving before limiting would break this bound.
        EXPECT_GE (toKnob (getParamSpec (slot::tempo), tempo), 0.9f - 1e-6f);
        const float length = nudge (8.0f, 9999, 0.3f, random); // the last slot, an integer
        EXPECT_EQ (length, std::round (length));
    }

    // Exactly one draw, and the draw's worked example: r gives the position moved by (0.7a + 0.1)(2r - 1).
    juce::Random a (11), b (11);
    // The twin generator hands over the number that nudge is about to draw. With a = 0.2 the reach
    // is 0.7 * 0.2 + 0.1 = 0.24, so r = 0 would give 0.26 and r = 0.5 leaves the value at 0.5.
    const float r = b.nextFloat();
    const float moved = nudge (0.5f, slot::swing, 0.2f, a);
    EXPECT_NEAR (moved, 0.5f + 0.24f * (2.0f * r - 1.0f), 1e-6f);
    EXPECT_EQ (a.nextInt(), b.nextInt());

    // Whole-number slots round halves away from zero. This amount makes 0.7 a + 0.1 exactly 0
    // in single precision, so the value stays on its half whatever the draw.
    const float still = -0.14285715f;
    // The rows below mean something only if the move is exactly zero, hence an assert that ends
    // the test. The negative amount has to reach the formula as given; raised to 0 as in
    // rollPattern, it would allow a move of up to 0.1.
    ASSERT_EQ (0.7f * still + 0.1f, 0.0f);
    // This differs from nearestInt, which takes 2.5 to 2: here it goes to 3. Swapping one rounding
    // for the other would change results on halves only.
    const std::pair<float, float> halves[] = { { 2.5f, 3.0f }, { -2.5f, -3.0f }, { 0.5f, 1.0f }, { -0.5f, -1.0f }, { 0.4f, 0.0f } };
    for (const auto& [value, rounded] : halves)
        EXPECT_EQ (nudge (value, slot::bassTranspose, still, random), rounded) << value;
}

TEST (Randomiser, VoiceParts)
{
    const char* parts[] = { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "HATS", "METAL" };
    for (int lane = 0; lane < kNumLanes; ++lane)
        EXPECT_STREQ (voicePart (lane), parts[lane]);
    // Lane numbers outside the table read as its nearest end.
    EXPECT_STREQ (voicePart (-1), "KICK");
    EXPECT_STREQ (voicePart (8), "METAL");
}

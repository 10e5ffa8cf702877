/*
 * Rolls a random beat into one pattern of a state, moves single values by a random amount, and
 * names the part each lane plays. rollPattern collects hits in a Beat, lane group by lane group,
 * and writes the masks back at the end, replacing that pattern in all eight lanes and touching no
 * other slot. All chance comes from the caller's generator, so the order and number of draws
 * decide the result: adding, removing or moving one changes the beats a given seed produces.
 */
#include "model/Randomiser.h"

#include <cmath>

namespace varo::orvata
{
namespace
{
enum Lane : int
{
    kKick = 0, kSnare, kClap, kRim, kTom, kClosedHat, kOpenHat, kMetal
};

const char* const kKickTemplates[4] = {
    "x...x...x...x...",
    "x.....x...x.....",
    "x.........x.....",
    "x..x..x...x..x..",
};

/** The pattern being rolled, kept as whole masks until it is written back. */
struct Beat
{
    int steps[kNumLanes] {};
    int accents[kNumLanes] {};

    // The latest hit on a step decides its accent, so an unaccented hit clears an earlier one.
    // Accents stay a subset of steps.
    void set (int lane, int step, bool accented) noexcept
    {
        const int bit = 1 << step;
        steps[lane] |= bit;
        accents[lane] = accented ? (accents[lane] | bit) : (accents[lane] & ~bit);
    }
};
} // namespace

void rollPattern (State& state, int pattern, float amount, juce::Random& random)
{
    const int p = juce::jlimit (0, kNumPatterns - 1, pattern);
    const float x = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    // Both limits are cut, not rounded: an amount of 0.5 allows 2 extra kicks and 2 ghosts, and
    // only 1.0 reaches 4 and 5.
    const int extraKicks = cutInt (4.0f * x, 0, 4);
    const int ghosts = cutInt (5.0f * x, 0, 5);
    Beat beat;

    // Kick: a wider choice of templates above half, accents mostly on the downbeats.
    const char* kick = kKickTemplates[x > 0.5f ? random.nextInt (4) : random.nextInt (3)];
    for (int i = 0; i < 16; ++i)
    {
        if (kick[i] != 'x')
            continue;
        const float f = random.nextFloat();
        beat.set (kKick, i, f < (i == 0 || i == 8 ? 0.8f : 0.2f));
    }
    for (int n = random.nextInt (extraKicks + 1); n > 0; --n)
    {
        // Gives odd steps 1..15, the sixteenths between the eighths.
        const int s = 2 * random.nextInt (8) + 1;
        random.nextFloat(); // drawn and unused, which keeps the sequence of draws fixed
        beat.set (kKick, s, false);
    }

    // Backbeat on 4 and 12: snare, clap or both.
    const int backbeat = random.nextInt (3);
    for (const int s : { 4, 12 })
    {
        if (backbeat != 1)
            beat.set (kSnare, s, random.nextFloat() < 0.7f);
        if (backbeat != 0)
            beat.set (kClap, s, random.nextFloat() < 0.5f);
    }
    // Ghosts may land on 4 or 12, where they remove the backbeat's accent.
    for (int n = random.nextInt (ghosts + 1); n > 0; --n)
        beat.set (kSnare, random.nextInt (16), false);

    // Hats: eighths, sixteenths or offbeat open hats, thinned by the amount.
    const int figure = random.nextInt (3);
    for (int i = 0; i < 16; ++i)
    {
        // Figure 0 takes even steps, 1 all sixteen, and 2 takes 2, 6, 10 and 14, which go to the
        // open hat and leave the closed hat empty.
        const bool inFigure = figure == 0 ? i % 2 == 0 : (figure == 1 ? true : i % 4 == 2);
        if (! inFigure)
            continue;
        if (random.nextFloat() < 0.3f * x)
            continue;
        const float g = random.nextFloat();
        if (figure == 2)
            beat.set (kOpenHat, i, g < 0.3f);
        else if (i % 4 == 2)
            beat.set (kClosedHat, i, g < 0.5f);
        else
            beat.set (kClosedHat, i, i % 2 == 1 && g < 0.1f);
    }
    if (figure != 2 && random.nextFloat() < 0.4f + 0.4f * x)
    {
        // Separate variables fix the order of the two draws; as call arguments their order would
        // be unspecified.
        const float a = random.nextFloat();
        const float b = random.nextFloat();
        beat.set (kOpenHat, a < 0.5f ? 14 : 6, b < 0.3f);
    }

    // A few scattered rim, tom and metal hits.
    const float chance = 0.35f + 0.5f * x;
    for (const int lane : { kRim, kTom, kMetal })
    {
        if (! (random.nextFloat() < chance))
            continue;
        // Draws between 1 and ghosts + 1 hits, so a chosen lane never stays silent. Hits can
        // coincide, leaving fewer steps.
        for (int n = random.nextInt (ghosts + 1) + 1; n > 0; --n)
        {
            const int s = random.nextInt (16);
            beat.set (lane, s, random.nextFloat() < 0.2f);
        }
    }

    // Lanes without hits are written too, which clears their old masks.
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const auto at = (size_t) stepsSlot (lane, p);
        state[at] = (float) beat.steps[lane];
        state[at + 1] = (float) beat.accents[lane];
    }
}

float nudge (float value, int slot, float amount, juce::Random& random)
{
    const auto& spec = getParamSpec (slot);
    const float position = toKnob (spec, value);
    const float r = random.nextFloat();
    // The move happens in knob space, so skewed ranges shift evenly along the knob's travel. The
    // reach is 0.1 at amount 0 and 0.8 at amount 1, either way, and the clamp stops it at the
    // ends.
    const float q = juce::jlimit (0.0f, 1.0f, position + (0.7f * amount + 0.1f) * (r + r - 1.0f));
    float w = fromKnob (spec, q);
    // Whole-number records need this because fromKnob returns fractions: mid-knob on a 0..11
    // choice is 5.5, which becomes 6.
    if (spec.type != kReal)
        w = std::round (w);
    return w;
}

const char* voicePart (int lane) noexcept
{
    // Both hat lanes share one part name, so the name does not identify a lane.
    static const char* const parts[kNumLanes] = { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "HATS", "METAL" };
    return parts[juce::jlimit (0, kNumLanes - 1, lane)];
}

} // namespace varo::orvata

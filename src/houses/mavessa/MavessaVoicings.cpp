/*
 * Turns the rows of MavessaVoicingData.h into voiced states and carries values saved under the old
 * curves onto the current ones. applyBoxVoicing does the writing; buildHomes runs it over a
 * default state for each box, and getBoxHome reads those cached results. The old-curve functions
 * use the homes as their reference point, so changing a voicing row also changes how old states
 * migrate.
 */
#include "houses/mavessa/MavessaVoicings.h"

#include "houses/mavessa/MavessaVoicingData.h"

#include <cmath>

namespace varo::mavessa
{

namespace
{
constexpr int kRedBox = 5;
constexpr int kPresetBox = 0;

int clampBox (int box) noexcept { return clampIndex (box, 0, kNumBoxes - 1); }
int clampDrum (int drum) noexcept { return clampIndex (drum, 0, kNumDrums - 1); }

bool isMetalDrum (int drum) noexcept { return drum >= kClosedHat && drum <= kMetal; }

using Homes = std::array<State, kNumBoxes>;

// Runs inside the static initialiser of homes(), so nothing called from here, applyBoxVoicing
// included, may call homes() or getBoxHome: that would re-enter an unfinished initialisation.
Homes buildHomes()
{
    Homes homes;
    for (int b = 0; b < kNumBoxes; ++b)
    {
        homes[(size_t) b] = defaultState();
        applyBoxVoicing (homes[(size_t) b], b);
    }
    return homes;
}

const Homes& homes()
{
    // Built once under the language's guarded initialisation; read-only afterwards.
    static const Homes h = buildHomes();
    return h;
}

/** The old ring curve had a floor: nothing below it rang differently. Values at or under the
    floor land on the box's home ring, and the rest of the old travel is spread over home..1. */
float ringFromOld (int drum, int box, float value)
{
    const float r = data::oldRingFloor[box];
    const float h = getBoxHome (box, drum, kShapeB);
    const float m = juce::jmax (r, value);
    // A home at or above the floor needs no stretch. Box 5 has floor 0.2 and closed hat home 0.3:
    // 0.1 becomes 0.2, and 0.6 stays 0.6.
    if (h >= r)
        return m;
    if (value <= r)
        return h;
    // Box 1, closed hat: floor 0.85, home 0.4. An old 0.925 lies halfway from the floor to 1 and
    // gives 0.4 + 0.6 * 0.5 = 0.7. The divisor stays above zero because each floor is below 1.
    return juce::jlimit (0.0f, 1.0f, h + (1.0f - h) * (m - r) / (1.0f - r));
}

/** The old kick drive added a per-box offset before clipping at 1. The new curve keeps the
    old sound at the home drive and maps the old reachable travel either side of it. */
float kickDriveFromOld (int box, float value)
{
    const float o = data::oldKickDriveOffset[box];
    const float h = getBoxHome (box, kKick, kDrive);
    const float a = juce::jlimit (0.0f, 1.0f, value + o);
    const float c = juce::jlimit (0.0f, 1.0f, h + o);
    // Catches the home itself and values that clip together with it: on box 6 (offset 0.9, home
    // 0.4) an old 0.7 becomes 0.4.
    if (a == c)
        return h;
    if (a < c)
    {
        if (h + o <= 1.0f)
            return value;
        // Only a clipped home gets here, so c is 1. Box 6: 0.05 gives a = 0.95, then 0.05 * 0.4 /
        // 0.1 = 0.2.
        return juce::jlimit (0.0f, h, (a - o) * h / (c - o));
    }
    // Here c is h + o, so the divisor equals 1 - h and the value passes through until a clips: box
    // 4 (offset 0.15, home 0.15) turns 0.9 into 0.85.
    return juce::jlimit (h, 1.0f, h + (1.0f - h) * (a - c) / (1.0f + o - c));
}
} // namespace

void applyBoxVoicing (State& state, int box)
{
    const int b = clampBox (box);
    for (int d = 0; d < kNumDrums; ++d)
    {
        const auto& row = data::voicings[kNumDrums * b + d];
        const auto put = [&state] (int index, float value)
        {
            const auto& spec = getParamSpec (index);
            state[(size_t) index] = juce::jlimit (spec.min, spec.max, value);
        };

        put (drumSlot (d, kModel), (float) b);
        put (drumSlot (d, kShapeA), isMetalDrum (d) ? getMetalHome (d, b) : row[kShapeA]);
        for (const int knob : { (int) kTune, (int) kDecay, (int) kTone, (int) kShapeB, (int) kDrive })
            put (drumSlot (d, knob), row[knob]);
    }
}

float getMetalHome (int drum, int box)
{
    const int b = clampBox (box);
    if (b == kPresetBox)
        return 0.0f;
    if (b == kRedBox)
        return 1.0f;
    return getParamSpec (drumSlot (clampDrum (drum), kShapeA)).def;
}

float getBoxHome (int box, int drum, int knob)
{
    const auto& home = homes()[(size_t) clampBox (box)];
    return home[(size_t) drumSlot (clampDrum (drum), clampIndex (knob, 0, kModel))];
}

float fromOldCurve (int drum, int box, int knob, float value)
{
    if (std::isnan (value))
        return value;
    const int b = clampBox (box);
    if (isMetalDrum (drum) && knob == kShapeB)
        return ringFromOld (drum, b, value);
    // Boxes below 4 have a zero drive offset, so their value needs no move.
    if (drum == kKick && knob == kDrive && b >= 4)
        return kickDriveFromOld (b, value);
    return value;
}

void fromOldCurves (State& state)
{
    const auto boxOf = [&state] (int drum)
    { return varo::orvata::nearestInt (state[(size_t) drumSlot (drum, kModel)], 0, kNumBoxes - 1); };

    const int kickBox = boxOf (kKick);
    if (kickBox >= 4)
    {
        auto& drive = state[(size_t) drumSlot (kKick, kDrive)];
        drive = fromOldCurve (kKick, kickBox, kDrive, drive);
    }

    for (int d = kClosedHat; d <= kMetal; ++d)
    {
        auto& ring = state[(size_t) drumSlot (d, kShapeB)];
        ring = fromOldCurve (d, boxOf (d), kShapeB, ring);
    }
}

void setStep (State& state, int lane, int pattern, int step, int level)
{
    const int s = stepsSlot (clampDrum (lane), clampIndex (pattern, 0, kNumPatterns - 1));
    const int bit = 1 << clampIndex (step, 0, kNumSteps - 1);

    int steps = varo::orvata::maskOf (state[(size_t) s]);
    int accents = varo::orvata::maskOf (state[(size_t) s + 1]);
    steps = level > 0 ? (steps | bit) : (steps & ~bit);
    accents = level > 1 ? (accents | bit) : (accents & ~bit);
    state[(size_t) s] = (float) steps;
    state[(size_t) s + 1] = (float) accents;
}

int allEightModel (int lane)
{
    return data::allEightPick[clampIndex (lane, 0, kNumDrums - 1)];
}

void buildTablesAhead()
{
    (void) getParamSpec (0);
    (void) homes();
}

} // namespace varo::mavessa

#include "houses/quelimar/QuelimarVoicings.h"

#include <cmath>

namespace varo::quelimar
{

namespace
{

// Two columns of each box's character: the Ring a hat or the metal drum settles to, and the
// offset the kick's drive stage adds. The old curves were drawn against these, so moving a
// value onto the current curve needs them.
// clang-format off
constexpr float ringTarget[kNumBoxes]  = { 0.3f, 0.25f, 0.3f, 0.55f };
constexpr float driveOffset[kNumBoxes] = { 0.9f, 0.3f,  0.2f, 0.25f };
// clang-format on

constexpr int kKick = 0;

/** Old Ring values at or below the box's target all sounded like the target: they map onto the
    home; above it the rest of the travel is stretched from the home up to 1. */
float ringFromOld (int box, int drum, float value)
{
    const float t = ringTarget[box];
    const float h = getBoxHome (box, drum, kShapeB);
    const float m = value > t ? value : t; // a NaN value counts as the target
    if (h >= t)
        return m;
    if (t >= m)
        return h;
    return juce::jlimit (0.0f, 1.0f, h + (1.0f - h) * (m - t) / (1.0f - t));
}

/** The old drive knob fed the stage with value + offset, saturating at 1: the travel below
    the home keeps its place (or is rescaled when home + offset saturated), the travel above
    is stretched from the home up to 1. */
float driveFromOld (int box, float value)
{
    const float t = driveOffset[box];
    const float h = getBoxHome (box, kKick, kDrive);
    if (std::isnan (value))
        return h; // nothing to move; the box's home is the sound value
    const float o = juce::jlimit (0.0f, 1.0f, value + t);
    const float oh = juce::jlimit (0.0f, 1.0f, h + t);
    if (o == oh)
        return h;
    if (o < oh)
    {
        if (h + t <= 1.0f)
            return value;
        const float w = (o - t) * h / (oh - t);
        return w < 0.0f ? 0.0f : juce::jmin (h, w);
    }
    const float r = h + (1.0f - h) * (o - oh) / (t + 1.0f - oh);
    return r < h ? h : juce::jmin (1.0f, r);
}

} // namespace

float fromOldCurve (int drum, int box, int knob, float value)
{
    const int b = juce::jlimit (0, kNumBoxes - 1, box);
    if ((drum == 5 || drum == 6 || drum == 7) && knob == kShapeB)
        return ringFromOld (b, drum, value);
    if (drum == kKick && knob == kDrive)
        return driveFromOld (b, value);
    return value;
}

void fromOldCurves (State& state)
{
    using varo::orvata::nearestInt;

    auto& drive = state[(size_t) drumSlot (kKick, kDrive)];
    drive = fromOldCurve (kKick, nearestInt (state[(size_t) drumSlot (kKick, kModel)], 0, kNumBoxes - 1), kDrive, drive);

    for (int d = 5; d <= 7; ++d)
    {
        auto& ring = state[(size_t) drumSlot (d, kShapeB)];
        ring = fromOldCurve (d, nearestInt (state[(size_t) drumSlot (d, kModel)], 0, kNumBoxes - 1), kShapeB, ring);
    }
}

} // namespace varo::quelimar

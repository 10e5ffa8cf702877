#pragma once

#include "engine/mavessa/DrumParts.h"

#include <algorithm>

/** How a box bends the knobs around its homes, so that a knob at its home plays the box's own
    setting while the knob's ends still reach the ends of the range. */
namespace varo::mavessa::knobs
{

using drumparts::unit;

/** The kick's Drive, bent around the box's home: boxes 4..7 put the home where the box's own
    offset drive sits, and stretch the rest of the knob to reach 0 and 1 + offset at its ends. */
inline float kickDrive (int box, float d, float home, float o) noexcept
{
    if (box < 4)
        return unit (d + o);
    const float c = unit (home + o);
    if (d < home)
    {
        if (home + o <= 1.0f)
            return unit (d + o);
        // Below a home of 0 there is no range left to stretch: the offset drive holds.
        return home > 0.0f ? o + (c - o) * std::max (d, 0.0f) / home : c;
    }
    if (d > home)
    {
        // A home at full drive leaves nothing above it: the offset drive holds.
        return home < 1.0f ? c + (std::min (d, 1.0f) - home) * (1.0f + o - c) / (1.0f - home) : c;
    }
    return c;
}

/** METAL of the hats, BELL of the metal: the knob's home gives the box's own mix m, the ends
    stay at 0 and 1, and the knob runs linearly between. */
inline float mix (float a, float home, float m) noexcept
{
    if (a < home)
        return home > 0.0f ? m * std::max (a, 0.0f) / home : m;
    if (a > home)
        return home < 1.0f ? m + (std::min (a, 1.0f) - home) * (1.0f - m) / (1.0f - home) : m;
    return m;
}

/** RING of the hats and the metal: a box whose home sits below its ring reference r starts
    ringing at r and spreads the knob around it; otherwise the knob is used as it is. */
inline float ring (float b, float home, float r) noexcept
{
    if (home >= r)
        return b;
    if (b < home)
        return home > 0.0f ? r * std::max (b, 0.0f) / home : r;
    if (b > home)
        return r + (std::min (b, 1.0f) - home) * (1.0f - r) / (1.0f - home);
    return r;
}

} // namespace varo::mavessa::knobs

#pragma once

#include "engine/mavessa/DrumParts.h"

#include <algorithm>

/** How a box bends the knobs around its homes, so that a knob at its home plays the box's own
    setting while the knob's ends still reach the ends of the range. */
namespace varo::quelimar::knobs
{

using drumparts::unit;

/** The kick's Drive, bent around the box's home: the home plays the box's offset drive, the
    knob's ends give 0 and 1 + offset, linearly between. */
inline float kickDrive (float w, float home, float o) noexcept
{
    const float e = unit (home + o);
    if (home > w)
    {
        if (home + o <= 1.0f)
            return unit (w + o);
        // Below a home of 0 there is no range left to stretch: the offset drive holds.
        return home > 0.0f ? (e - o) * std::max (w, 0.0f) / home + o : e;
    }
    if (w > home)
    {
        // A home at full drive leaves nothing above it: the offset drive holds.
        return home < 1.0f ? e + (std::min (w, 1.0f) - home) * (o + 1.0f - e) / (1.0f - home) : e;
    }
    return e;
}

/** METAL of the hats, BELL of the metal: the knob's home gives the box's target, the ends
    stay at 0 and 1, and the knob runs linearly between. */
inline float mix (float x, float home, float target) noexcept
{
    if (home > x)
        return home > 0.0f ? std::max (x, 0.0f) * target / home : target;
    if (home < x && home < 1.0f)
        return target + (std::min (x, 1.0f) - home) * (1.0f - target) / (1.0f - home);
    return target;
}

/** RING of the hats and the metal: a box whose home sits below its ring target starts ringing
    at the target and spreads the knob around it; otherwise the knob is used as it is. */
inline float ring (float y, float home, float target) noexcept
{
    if (home >= target)
        return y;
    if (home > y)
        return home > 0.0f ? std::max (y, 0.0f) * target / home : target;
    if (y > home)
        return (std::min (y, 1.0f) - home) * (1.0f - target) / (1.0f - home) + target;
    return target;
}

} // namespace varo::quelimar::knobs

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace varo::pad
{

/** Where a drive shape stands at a phase (in cycles): the centre plus half the size times the
    shape's offset, each coordinate clamped to [0, 1]. CIRCLE, FIGURE 8, SWEEP, BOUNCE and SQUARE
    have their own offsets; any other shape, DRIFT included, goes round as CIRCLE (the engine
    walks DRIFT itself; the panel draws its guide as this circle). Pure; any thread. */
juce::Point<float> drivePoint (int shape, double phase, double size, double centreX, double centreY) noexcept;

} // namespace varo::pad

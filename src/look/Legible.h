#pragma once

#include <juce_graphics/juce_graphics.h>

namespace varo::legible
{

/** Relative luminance of a colour (its alpha ignored), 0 for black to 1 for white. */
double luminance (juce::Colour colour) noexcept;

/** Contrast ratio of two colours (alphas ignored): 1 for equal luminances up to 21. */
double contrast (juce::Colour a, juce::Colour b) noexcept;

/** The colour, opaque, moved in lightness only as far as it takes to reach the target contrast
    against the background: lighter over dark backgrounds, darker over light ones. Hue and
    saturation stay. When no lightness reaches the target, white or black. Pure; any thread. */
juce::Colour reach (juce::Colour colour, juce::Colour background, float target) noexcept;

} // namespace varo::legible

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace varo::orvata::ui
{

/** The drawn span of step i (0..15) in a row of sixteen steps of width `cellWidth` starting at
    `left`: a beat step (every fourth) leaves a wider gap in front, so the bar reads in fours. */
inline juce::Range<float> stepCellSpan (int i, float left, float cellWidth) noexcept
{
    const bool beat = i % 4 == 0;
    const float start = left + (float) i * cellWidth + (beat ? 4.0f : 2.0f);
    return { start, start + cellWidth - (beat ? 6.0f : 4.0f) };
}

/** An opacity 0..1 as an alpha byte: 0 at or below 0, 255 from 1, else the nearest byte
    (halves to even). */
inline juce::uint8 alphaByte (float alpha) noexcept
{
    if (! (alpha > 0.0f))
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return (juce::uint8) std::nearbyint (alpha * 255.0f);
}

} // namespace varo::orvata::ui

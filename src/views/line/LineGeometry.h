#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace varo::orvata::ui
{

/** THE LINE's perspective, shared by the hit tests and the picture: eight wires run from the
    near left edge (depth 0) to a vanishing point on the horizon (depth 0.92), under a sun that
    stands right of it. w and h are the view's size. */
struct LineGeometry
{
    static constexpr float kHorizon = 0.44f;   // of the height
    static constexpr float kVanishX = 0.83f;   // of the width
    static constexpr float kNearX = 0.035f;    // of the width
    static constexpr float kFar = 0.92f;       // the depth of the far end
    static constexpr float kFarPerspective = 0.2535497f; // perspective (kFar)
    static constexpr float kPostHeight = 0.74f; // of the height, at depth 0
    static constexpr float kLaneSpacing = 0.085f; // of a post, between neighbouring wires
    static constexpr float kArc = 0.0613333f;  // depth of one of the wires' 15 little arcs

    float w = 0.0f;
    float h = 0.0f;

    float horizon() const noexcept { return kHorizon * h; }
    float vanishX() const noexcept { return kVanishX * w; }
    float nearX() const noexcept { return kNearX * w; }
    float groundY() const noexcept { return h - 5.0f; }

    /** 1 at the near end, shrinking with depth. */
    static float perspective (float d) noexcept { return 1.0f / (3.2f * d + 1.0f); }

    float x (float d) const noexcept { return vanishX() + (nearX() - vanishX()) * perspective (d); }
    float ground (float d) const noexcept { return horizon() + (groundY() - horizon()) * perspective (d); }

    /** The wires and marks bob in little arcs along the depth. */
    static float ripple (float d) noexcept
    {
        return 2.4f * perspective (d) * std::sin (juce::MathConstants<float>::pi * std::fmod (d, kArc) / kArc);
    }

    /** A post's height at depth d. */
    float post (float d) const noexcept { return kPostHeight * h * perspective (d); }

    /** Lane L's wire at depth d: lane 0 highest, lane 7 lowest. */
    float wireY (int lane, float d) const noexcept
    {
        return ground (d) - post (d) * (kFar - kLaneSpacing * (float) lane) + ripple (d);
    }

    /** The sun, from the bus tone's plain value (-1..1): low and small when dark. */
    static float toneShare (float tone) noexcept { return juce::jlimit (0.0f, 1.0f, (tone + 1.0f) * 0.5f); }
    juce::Point<float> sunCentre (float tone) const noexcept
    {
        return { nearX() + vanishX(), horizon() - (0.2f * toneShare (tone) + 0.05f) * h };
    }
    float sunRadius (float tone) const noexcept { return (0.2f + 0.06f * toneShare (tone)) * h; }
    float sunReach() const noexcept { return 0.15f * h + 6.0f; }
};

} // namespace varo::orvata::ui

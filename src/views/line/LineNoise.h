#pragma once

#include <juce_core/juce_core.h>

#include <cmath>

// The randoms of THE LINE's picture: one integer hash family gives the value noise of the ridges
// and the horizon, the jitter of the ridge points, the tearing bands and the split bars. Each
// use adds its own offset, so the uses do not echo one another.

namespace varo::orvata::ui::linenoise
{

constexpr juce::uint32 kLattice = 0u;
constexpr juce::uint32 kRidgePoint = 0x9E3779B9u;
constexpr juce::uint32 kBandChance = 0x85EBCA6Bu;
constexpr juce::uint32 kBandShift = 0x27D4EB2Fu;
constexpr juce::uint32 kSplit = 0xC2B2AE35u;

/** A value in 0..1 for a lattice point; wraps around in 32 bits like the arithmetic it is. */
inline float hash (int x, int y, int z, juce::uint32 offset) noexcept
{
    const juce::uint32 s = (juce::uint32) x * 374761393u + (juce::uint32) y * 668265263u
                         + (juce::uint32) z * 2048144777u + offset;
    const juce::uint32 h = (s ^ (s >> 13)) * 1274126177u;
    return (float) ((h ^ (h >> 16)) & 0xFFFFFFu) / 16777215.0f;
}

/** Value noise in 0..1: the lattice values blended with 3t^2 - 2t^3 along each axis. */
inline float valueNoise (float x, float y, float z) noexcept
{
    const float fx = std::floor (x), fy = std::floor (y), fz = std::floor (z);
    const int ix = (int) fx, iy = (int) fy, iz = (int) fz;
    const auto smooth = [] (float t) noexcept { return t * t * (3.0f - 2.0f * t); };
    const float tx = smooth (x - fx), ty = smooth (y - fy), tz = smooth (z - fz);
    const auto lerp = [] (float a, float b, float t) noexcept { return a + (b - a) * t; };
    const auto at = [] (int a, int b, int c) noexcept { return hash (a, b, c, kLattice); };

    const float near = lerp (lerp (at (ix, iy, iz), at (ix + 1, iy, iz), tx),
                             lerp (at (ix, iy + 1, iz), at (ix + 1, iy + 1, iz), tx), ty);
    const float far = lerp (lerp (at (ix, iy, iz + 1), at (ix + 1, iy, iz + 1), tx),
                            lerp (at (ix, iy + 1, iz + 1), at (ix + 1, iy + 1, iz + 1), tx), ty);
    return lerp (near, far, tz);
}

} // namespace varo::orvata::ui::linenoise

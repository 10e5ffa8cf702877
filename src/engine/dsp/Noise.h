#pragma once

#include <cstdint>

namespace varo::dsp
{

/** Seed of every bank's noise generator at construction; never reseeded afterwards. */
constexpr std::uint32_t kNoiseSeed = 625341585u; // 0x2545F491

/** One draw of the 32-bit xorshift generator (13, 17, 5): advances `state` and returns the new
    state read as a signed 32-bit integer times 2^-31, in [-1, 1). */
inline float noiseDraw (std::uint32_t& state) noexcept
{
    std::uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return (float) (std::int32_t) x * 4.6566128730773926e-10f; // 2^-31
}

} // namespace varo::dsp

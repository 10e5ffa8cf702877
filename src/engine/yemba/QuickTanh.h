#pragma once

#include "engine/dsp/Inline.h"

#include <algorithm>

// tanh for the drive and the saturators of the drum banks (YEMBA and ZUNTAR both use it).
namespace varo::dsp
{

/** tanh x within 4e-7 of the exact value everywhere (a few float roundings; NaN stays NaN).
    A rational function of x (odd degree 13 over even degree 6), its polynomials evaluated in
    halves so that the chain of dependent operations stays short: the drive sits on every
    voice's sample path, and there its latency is what costs. Past 7.9 it holds the value it has
    there, within 3.6e-7 of 1. */
VARO_ALWAYS_INLINE float quickTanh (float x) noexcept
{
    constexpr float kEdge = 7.90531110763549805f;
    const float a = std::min (std::max (x, -kEdge), kEdge); // NaN goes through max and min as x
    const float x2 = a * a;
    const float x4 = x2 * x2;
    const float x8 = x4 * x4;
    const float p01 = 6.37261928875436e-04f * x2 + 4.89352455891786e-03f;
    const float p23 = 5.12229709037114e-08f * x2 + 1.48572235717979e-05f;
    const float p45 = 2.00018790482477e-13f * x2 - 8.60467152213735e-11f;
    const float p = ((-2.76076847742355e-16f * x4 + p45) * x8 + (p23 * x4 + p01)) * a;
    const float q01 = 2.26843463243900e-03f * x2 + 4.89352518554385e-03f;
    const float q23 = 1.19825839466702e-06f * x2 + 1.18534705686654e-04f;
    return p / (q23 * x4 + q01);
}

} // namespace varo::dsp

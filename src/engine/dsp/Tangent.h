#pragma once

#include <cmath>

#include "engine/dsp/FastMath.h"
#include "engine/dsp/Inline.h"
#include "engine/dsp/Vectors.h"

namespace varo::dsp
{

/** tan x for |x| up to kTangentLimit, as sin x / cos x from their series in double, rounded to
    float once: within a float's last place of the library's tanf there (the series have
    converged far below a float's precision by their x^17 and x^18 terms, and cos x stays above
    0.07). For one value, or lane by lane for a vector of them (tangentRun). */
constexpr float kTangentLimit = 1.5f;

template <typename D>
VARO_ALWAYS_INLINE D tangentCore (D x) noexcept
{
    const D x2 = x * x;
    // sin x = x (1 - x^2/3! + x^4/5! ...), cos x = 1 - x^2/2! + x^4/4! ..., each by Horner.
    D s = x2 * (1.0 / 355687428096000.0) - 1.0 / 1307674368000.0; // 1/17!, -1/15!
    s = s * x2 + 1.0 / 6227020800.0;                               //  1/13!
    s = s * x2 - 1.0 / 39916800.0;                                 // -1/11!
    s = s * x2 + 1.0 / 362880.0;                                   //  1/9!
    s = s * x2 - 1.0 / 5040.0;                                     // -1/7!
    s = s * x2 + 1.0 / 120.0;                                      //  1/5!
    s = s * x2 - 1.0 / 6.0;                                        // -1/3!
    s = s * x2 + 1.0;
    D c = x2 * (1.0 / 6402373705728000.0) - 1.0 / 20922789888000.0; // 1/18!, -1/16!
    c = c * x2 + 1.0 / 87178291200.0;                               //  1/14!
    c = c * x2 - 1.0 / 479001600.0;                                 // -1/12!
    c = c * x2 + 1.0 / 3628800.0;                                   //  1/10!
    c = c * x2 - 1.0 / 40320.0;                                     // -1/8!
    c = c * x2 + 1.0 / 720.0;                                       //  1/6!
    c = c * x2 - 1.0 / 24.0;                                        // -1/4!
    c = c * x2 + 1.0 / 2.0;                                         //  1/2!
    c = 1.0 - c * x2;
    return x * s / c;
}

/** tan x of `count` values from `x` into `out`, four at a time; values beyond kTangentLimit
    either side, and not-a-number, go to the library. */
VARO_ALWAYS_INLINE void tangentRun (const float* x, float* out, int count) noexcept
{
    const auto scalar = [] (float v) noexcept { return (float) tangentCore ((double) v); };
    const auto library = [] (float v) noexcept { return std::tan (v); };
#if defined(__GNUC__)
    using namespace vec;
    rangedRun<F4> (x, out, count, kTangentLimit,
                   [] (F4 v) VARO_INLINE_NOEXCEPT { return __builtin_convertvector (tangentCore (__builtin_convertvector (v, D4)), F4); },
                   scalar, library);
#else
    rangedRun<float> (x, out, count, kTangentLimit, nullptr, scalar, library);
#endif
}

} // namespace varo::dsp

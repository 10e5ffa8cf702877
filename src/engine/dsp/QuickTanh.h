#pragma once

#include "engine/dsp/Inline.h"
#include "engine/dsp/Vectors.h"

#include <algorithm>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

// tanh for the drive and the saturators of the drum banks (YEMBA and ZUNTAR both use it).
namespace varo::dsp
{

/** tanh x within 4e-7 of the exact value everywhere (a few float roundings; NaN stays NaN).
    A rational function of x (odd degree 13 over even degree 6), its polynomials evaluated in
    halves so that the chain of dependent operations stays short: the drive sits on every
    voice's sample path, and there its latency is what costs. Past 7.9 it holds the value it has
    there, within 3.6e-7 of 1. Written once for a float and for a vector of them (quickTanh8),
    lane by lane the same operations. */
template <typename T>
VARO_ALWAYS_INLINE T quickTanhOf (T x) noexcept
{
    constexpr float kEdge = 7.90531110763549805f;
    const T low = T {} - kEdge, high = T {} + kEdge;
    const T below = low > x ? low : x;       // as std::max (x, -edge): NaN goes through as x
    const T a = high < below ? high : below; // as std::min (that, edge)
    const T x2 = a * a;
    const T x4 = x2 * x2;
    const T x8 = x4 * x4;
    const T p01 = 6.37261928875436e-04f * x2 + 4.89352455891786e-03f;
    const T p23 = 5.12229709037114e-08f * x2 + 1.48572235717979e-05f;
    const T p45 = 2.00018790482477e-13f * x2 - 8.60467152213735e-11f;
    const T p = ((-2.76076847742355e-16f * x4 + p45) * x8 + (p23 * x4 + p01)) * a;
    const T q01 = 2.26843463243900e-03f * x2 + 4.89352518554385e-03f;
    const T q23 = 1.19825839466702e-06f * x2 + 1.18534705686654e-04f;
    return p / (q23 * x4 + q01);
}

VARO_ALWAYS_INLINE float quickTanh (float x) noexcept { return quickTanhOf (x); }

#if defined(__SSE2__)
/** quickTanh of four values at once: the very operations of quickTanh, so each lane gives the
    bits one call would give. */
VARO_ALWAYS_INLINE __m128 quickTanh4 (__m128 x) noexcept
{
    const __m128 edge = _mm_set1_ps (7.90531110763549805f);
    // As std::max (x, -edge) and std::min (that, edge), NaN going through as x.
    const __m128 a = _mm_min_ps (edge, _mm_max_ps (_mm_set1_ps (-7.90531110763549805f), x));
    const auto c = [] (float k) { return _mm_set1_ps (k); };
    const __m128 x2 = _mm_mul_ps (a, a);
    const __m128 x4 = _mm_mul_ps (x2, x2);
    const __m128 x8 = _mm_mul_ps (x4, x4);
    const __m128 p01 = _mm_add_ps (_mm_mul_ps (c (6.37261928875436e-04f), x2), c (4.89352455891786e-03f));
    const __m128 p23 = _mm_add_ps (_mm_mul_ps (c (5.12229709037114e-08f), x2), c (1.48572235717979e-05f));
    const __m128 p45 = _mm_sub_ps (_mm_mul_ps (c (2.00018790482477e-13f), x2), c (8.60467152213735e-11f));
    const __m128 high = _mm_add_ps (_mm_mul_ps (c (-2.76076847742355e-16f), x4), p45);
    const __m128 p = _mm_mul_ps (_mm_add_ps (_mm_mul_ps (high, x8), _mm_add_ps (_mm_mul_ps (p23, x4), p01)), a);
    const __m128 q01 = _mm_add_ps (_mm_mul_ps (c (2.26843463243900e-03f), x2), c (4.89352518554385e-03f));
    const __m128 q23 = _mm_add_ps (_mm_mul_ps (c (1.19825839466702e-06f), x2), c (1.18534705686654e-04f));
    return _mm_div_ps (p, _mm_add_ps (_mm_mul_ps (q23, x4), q01));
}
#endif

#if defined(__GNUC__)
/** quickTanh of eight values at once. (A build without AVX takes them four at a time.) */
VARO_ALWAYS_INLINE vec::F8 quickTanh8 (vec::F8 x) noexcept { return quickTanhOf (x); }
#endif

/** A voice's drive over a run of samples, in place: x + mix (tanh (gain x) norm - x), the
    normalised tanh mixed in. Eight samples go at a time, then four, each as the one-sample form
    gives it. */
inline void driveRun (float* x, int count, float gain, float norm, float mix) noexcept
{
    int i = 0;
#if defined(__GNUC__)
    for (; i + 8 <= count; i += 8)
    {
        vec::F8 u;
        __builtin_memcpy (&u, x + i, sizeof u);
        const vec::F8 t = quickTanh8 (gain * u);
        u = u + mix * (t * norm - u);
        __builtin_memcpy (x + i, &u, sizeof u);
    }
#endif
#if defined(__SSE2__)
    const __m128 g = _mm_set1_ps (gain), nm = _mm_set1_ps (norm), mx = _mm_set1_ps (mix);
    for (; i + 4 <= count; i += 4)
    {
        const __m128 u = _mm_loadu_ps (x + i);
        const __m128 t = quickTanh4 (_mm_mul_ps (g, u));
        _mm_storeu_ps (x + i, _mm_add_ps (u, _mm_mul_ps (mx, _mm_sub_ps (_mm_mul_ps (t, nm), u))));
    }
#endif
    for (; i < count; ++i)
        x[i] += mix * (quickTanh (gain * x[i]) * norm - x[i]);
}

} // namespace varo::dsp

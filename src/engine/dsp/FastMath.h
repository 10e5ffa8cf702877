#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/dsp/Inline.h"
#include "engine/dsp/Vectors.h"

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

// Single-precision exp2, log2 and tanh for the per-sample paths, within a few float roundings of
// the library functions (relative error below 1e-6 for exp2 and log2, absolute error below 1e-7
// for tanh) at a fraction of their cost. Not-a-number goes through as not-a-number.
namespace varo::dsp
{

/** 2^x. Results below 2^-126 are 0; above 2^127 infinity. */
VARO_ALWAYS_INLINE float fastExp2 (float x) noexcept
{
    if (! (x > -126.0f))
        return x != x ? x : 0.0f;
    if (x > 127.0f)
        return HUGE_VALF;
    // x = i + f with f in [-0.5, 0.5]: 2^f = e^(f ln 2) from its series, which has converged to
    // float precision by the eighth term on that range.
    const int i = (int) (x + 126.5f) - 126; // nearest, without a branch: x + 126.5 > 0 here
    const float f = x - (float) i;
    float p = 1.52527338e-5f;            // ln2^7 / 7!
    p = p * f + 1.54035304e-4f;          // ln2^6 / 6!
    p = p * f + 1.33335581e-3f;          // ln2^5 / 5!
    p = p * f + 9.61812911e-3f;          // ln2^4 / 4!
    p = p * f + 5.55041087e-2f;          // ln2^3 / 3!
    p = p * f + 2.40226507e-1f;          // ln2^2 / 2!
    p = p * f + 6.93147181e-1f;          // ln2
    p = p * f + 1.0f;
    const std::uint32_t bits = (std::uint32_t) (i + 127) << 23;
    float scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}

/** exp2Run's 2^x of one value, without its range test; a vector of values works the same. */
template <typename D, typename U>
VARO_ALWAYS_INLINE D exp2Core (D v) noexcept
{
    // Adding 1.5 * 2^52 rounds v to a whole number k, which lands in the low bits.
    const D shifted = v + 6755399441055744.0;
    const D r = v - (shifted - 6755399441055744.0);
    D p = r * 4.4455382718708116e-10 + 7.054911620801123e-09; // ln2^11 / 11!, ln2^10 / 10!
    p = p * r + 1.01780860092397e-07;                          // ln2^9 / 9!
    p = p * r + 1.321548679014431e-06;                         // ln2^8 / 8!
    p = p * r + 1.5252733804059841e-05;                        // ln2^7 / 7!
    p = p * r + 0.0001540353039338161;                         // ln2^6 / 6!
    p = p * r + 0.0013333558146428443;                         // ln2^5 / 5!
    p = p * r + 0.009618129107628477;                          // ln2^4 / 4!
    p = p * r + 0.05550410866482158;                           // ln2^3 / 3!
    p = p * r + 0.24022650695910072;                           // ln2^2 / 2!
    p = p * r + 0.6931471805599453;                            // ln2
    p = p * r + 1.0;
    U bits;
    std::memcpy (&bits, &shifted, sizeof bits);
    bits = (bits + 1023u) << 52; // 2^k: k sits in the low bits, two's complement
    D scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * scale;
}

/** A function of `count` values from `x` into `out`: those within +-limit by `vector`, several at
    a time on the compiler's vector type V (where there is one; `vector` is always inlined, see
    engine/dsp/Vectors.h), and by `scalar` one by one for the rest of the run; those beyond it,
    and not-a-number, by `library`. The shared loop of the exponential and tangent runs. */
template <typename V, typename Vector, typename Scalar, typename Library>
VARO_ALWAYS_INLINE void rangedRun (const float* x, float* out, int count, float limit, Vector vector, Scalar scalar,
                                   Library library) noexcept
{
    int j = 0;
    bool outside = false; // a value for the library among those taken several at a time
#if defined(__GNUC__)
    constexpr int kWidth = (int) (sizeof (V) / sizeof (float));
    decltype (V {} < V {}) beyond {};
    for (; j + kWidth <= count; j += kWidth)
    {
        V v;
        std::memcpy (&v, x + j, sizeof v);
        beyond |= ! (v <= limit && v >= -limit);
        const V y = vector (v);
        std::memcpy (out + j, &y, sizeof y);
    }
    for (int i = 0; i < kWidth; ++i)
        outside = outside || beyond[i] != 0;
#endif
    const int vectors = j;
    for (; j < count; ++j)
        out[j] = std::abs (x[j]) <= limit ? scalar (x[j]) : library (x[j]);
    if (outside)
        for (j = 0; j < vectors; ++j)
            if (! (std::abs (x[j]) <= limit))
                out[j] = library (x[j]);
}

/** b^x of `count` values from `x` into `out`, for b = 2^scale, worked out in double and rounded
    to float once, four at a time; values whose power of two lies beyond +-125, and
    not-a-number, go to `library`. The shared loop of exp2Run and expRun. */
template <typename Library>
VARO_ALWAYS_INLINE void powerRun (const float* x, float* out, int count, double scale, Library library) noexcept
{
    const float limit = (float) (125.0 / scale); // |x| <= limit keeps |scale x| within 125
    const auto scalar = [scale] (float v) noexcept { return (float) exp2Core<double, std::uint64_t> ((double) v * scale); };
#if defined(__GNUC__)
    using namespace vec;
    rangedRun<F4> (x, out, count, limit,
                   [scale] (F4 v) VARO_INLINE_NOEXCEPT { return __builtin_convertvector (exp2Core<D4, U4> (__builtin_convertvector (v, D4) * scale), F4); },
                   scalar, library);
#else
    rangedRun<float> (x, out, count, limit, nullptr, scalar, library);
#endif
}

/** 2^x of `count` values from `x` into `out`, worked out in double and rounded to float once: the
    library's exp2f to the bit but where its own rounding is off by a hair (its result is within
    0.502 of a last place; this one is the double result, within 1e-14 of exact, rounded), for a
    fraction of its cost, four values at a time. x = k + r with k whole and r in [-0.5, 0.5]; 2^r from its series, which
    has converged to double precision by the twelfth term on that range. Values beyond +-125 and
    not-a-number go to the library. */
VARO_ALWAYS_INLINE void exp2Run (const float* x, float* out, int count) noexcept
{
    powerRun (x, out, count, 1.0, [] (float v) noexcept { return std::exp2 (v); });
}

/** e^x of `count` values from `x` into `out`, as exp2Run gives 2^x (x log2 e is taken in double,
    whose rounding stays far below a float's): the library's expf but where its rounding is off
    by a hair. Values beyond +-86 and not-a-number go to the library. */
VARO_ALWAYS_INLINE void expRun (const float* x, float* out, int count) noexcept
{
    powerRun (x, out, count, 1.4426950408889634, [] (float v) noexcept { return std::exp (v); });
}

/** e^r 2^k, for |r| at most ln 2 / 2 and `shifted` = 1.5 * 2^23 + k as a float: e^r from a
    polynomial fitted on that range, and 2^k put into its exponent. The shared end of
    quickExpCore and quickExp2Core. */
template <typename T, typename I>
VARO_ALWAYS_INLINE T quickExpOfReduced (T r, T shifted) noexcept
{
    T p = 1.9875691500e-4f * r + 1.3981999507e-3f;
    p = p * r + 8.3334519073e-3f;
    p = p * r + 4.1665795894e-2f;
    p = p * r + 1.6666665459e-1f;
    p = p * r + 5.0000001201e-1f;
    const T y = (p * r) * r + r + 1.0f;
    I bits;
    std::memcpy (&bits, &shifted, sizeof bits);
    bits = (bits - 0x4b400000 + 127) << 23; // 2^k: k sits in the low bits of 1.5 * 2^23 + k
    T scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return y * scale;
}

/** e^x in float arithmetic, for x within +-86 (where e^x is a normal float): x = k ln 2 + r
    with k whole and |r| at most ln 2 / 2 (ln 2 in two parts, so r is exact to a float's
    rounding), then quickExpOfReduced. Within two last places of exact. For a float, or lane by
    lane for a vector of them (quickExpRun). */
template <typename T, typename I>
VARO_ALWAYS_INLINE T quickExpCore (T x) noexcept
{
    // Adding 1.5 * 2^23 rounds x log2 e to a whole number k, which lands in the low bits.
    const T shifted = x * 1.44269504f + 12582912.0f;
    const T k = shifted - 12582912.0f;
    T r = x - k * 0.693359375f;
    r = r - k * -2.12194440e-4f;
    return quickExpOfReduced<T, I> (r, shifted);
}

/** 2^x in float arithmetic, for x within +-125: x = k + f with k whole (f exact), e^(f ln 2)
    by quickExpOfReduced. Within two last places of exact. For a float, or lane by lane for a
    vector of them (quickExp2Run). */
template <typename T, typename I>
VARO_ALWAYS_INLINE T quickExp2Core (T x) noexcept
{
    const T shifted = x + 12582912.0f;
    const T f = x - (shifted - 12582912.0f);
    return quickExpOfReduced<T, I> (f * 0.693147181f, shifted);
}

/** 2^x of `count` values from `x` into `out`, eight at a time in float arithmetic
    (quickExp2Core), within two last places of exact, as quickExpRun gives e^x. Values beyond
    +-125, and not-a-number, go to the library. */
VARO_ALWAYS_INLINE void quickExp2Run (const float* x, float* out, int count) noexcept
{
    const auto scalar = [] (float v) noexcept { return quickExp2Core<float, std::int32_t> (v); };
    const auto library = [] (float v) noexcept { return std::exp2 (v); };
#if defined(__GNUC__)
    using namespace vec;
    rangedRun<F8> (x, out, count, 125.0f, [] (F8 v) VARO_INLINE_NOEXCEPT { return quickExp2Core<F8, I8> (v); }, scalar, library);
#else
    rangedRun<float> (x, out, count, 125.0f, nullptr, scalar, library);
#endif
}

/** e^x of `count` values from `x` into `out`, eight at a time in float arithmetic
    (quickExpCore), within two last places of exact: for the AVX2 build's loops, which may
    differ from the baseline build's library exponentials by float rounding. Values beyond +-86,
    and not-a-number, go to the library. */
VARO_ALWAYS_INLINE void quickExpRun (const float* x, float* out, int count) noexcept
{
    const auto scalar = [] (float v) noexcept { return quickExpCore<float, std::int32_t> (v); };
    const auto library = [] (float v) noexcept { return std::exp (v); };
#if defined(__GNUC__)
    using namespace vec;
    rangedRun<F8> (x, out, count, 86.0f, [] (F8 v) VARO_INLINE_NOEXCEPT { return quickExpCore<F8, I8> (v); }, scalar, library);
#else
    rangedRun<float> (x, out, count, 86.0f, nullptr, scalar, library);
#endif
}

/** tanh x from one exponential, (1 - e^-2|x|) / (1 + e^-2|x|) with the sign of x: within about
    1e-7 of the library's tanh at a fraction of its cost. */
VARO_ALWAYS_INLINE float tanhOfExp (float x) noexcept
{
    const float t = std::exp (-2.0f * std::abs (x));
    return std::copysign ((1.0f - t) / (1.0f + t), x);
}

/** tanhOfExp of `count` values from `x` into `out` (which may be `x`). `Wide` (the AVX2 build's
    loops) takes the exponentials as a run (quickExpRun), within two last places; otherwise
    they are the library's, one by one, and each value is tanhOfExp's to the bit. */
template <bool Wide>
VARO_ALWAYS_INLINE void tanhOfExpRun (const float* x, float* out, int count) noexcept
{
    if constexpr (! Wide)
    {
        for (int j = 0; j < count; ++j)
            out[j] = tanhOfExp (x[j]);
    }
    else
    {
        constexpr int kPiece = 64;
        for (int at = 0; at < count; at += kPiece)
        {
            const int n = std::min (kPiece, count - at);
            const float* in = x + at;
            float u[kPiece], t[kPiece];
            for (int j = 0; j < n; ++j)
                u[j] = -2.0f * std::abs (in[j]);
            quickExpRun (u, t, n);
            for (int j = 0; j < n; ++j)
                out[at + j] = std::copysign ((1.0f - t[j]) / (1.0f + t[j]), in[j]);
        }
    }
}

/** log2 x for positive normal x; anything else goes to the library. */
VARO_ALWAYS_INLINE float fastLog2 (float x) noexcept
{
    if (! (x >= 1.17549435e-38f) || x > 3.40282347e38f)
        return std::log2 (x);
    std::uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    int e = (int) (bits >> 23) - 127;
    bits = (bits & 0x007fffffu) | 0x3f800000u;
    float m;
    std::memcpy (&m, &bits, sizeof m);
    if (m > 1.41421354f)
    {
        m *= 0.5f;
        ++e;
    }
    // ln m = 2 atanh s with s = (m - 1) / (m + 1), |s| < 0.172: five terms of its series.
    const float s = (m - 1.0f) / (m + 1.0f);
    const float s2 = s * s;
    float p = 1.0f / 9.0f;
    p = p * s2 + 1.0f / 7.0f;
    p = p * s2 + 1.0f / 5.0f;
    p = p * s2 + 1.0f / 3.0f;
    p = p * s2 + 1.0f;
    return (float) e + 2.88539008f * s * p; // 2 / ln 2
}

/** tanh x. */
VARO_ALWAYS_INLINE float fastTanh (float x) noexcept
{
    // Both forms are worked out and one is picked: audio crosses the quarter all the time, and a
    // branch on it would be mispredicted as often.
    const float a = std::min (std::abs (x), 10.0f); // tanh 10 is 1 in float; NaN stays NaN
    const float a2 = a * a;
    // The odd series, converged to float precision below a quarter ...
    float p = 62.0f / 2835.0f;
    p = p * a2 - 17.0f / 315.0f;
    p = p * a2 + 2.0f / 15.0f;
    p = p * a2 - 1.0f / 3.0f;
    const float near = a + a * a2 * p;
    // ... and from e^(2a) = 2^(2a / ln 2) above.
    const float far = 1.0f - 2.0f / (fastExp2 (2.88539008f * a) + 1.0f);
    return std::copysign (a < 0.25f ? near : far, x);
}

#if defined(__SSE2__)
/** fastExp2 of four values at once, by its very operations, for values known to lie in
    (-126, 127], where its range tests never fire. */
VARO_ALWAYS_INLINE __m128 fastExp2x4InRange (__m128 x) noexcept
{
    const __m128i i = _mm_sub_epi32 (_mm_cvttps_epi32 (_mm_add_ps (x, _mm_set1_ps (126.5f))), _mm_set1_epi32 (126));
    const __m128 f = _mm_sub_ps (x, _mm_cvtepi32_ps (i));
    __m128 p = _mm_set1_ps (1.52527338e-5f);
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (1.54035304e-4f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (1.33335581e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (9.61812911e-3f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (5.55041087e-2f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (2.40226507e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (6.93147181e-1f));
    p = _mm_add_ps (_mm_mul_ps (p, f), _mm_set1_ps (1.0f));
    const __m128 scale = _mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (i, _mm_set1_epi32 (127)), 23));
    return _mm_mul_ps (p, scale);
}

/** fastTanh of four values at once: the very operations of fastTanh, so each lane gives the bits
    one call would give (not-a-number stays not-a-number, its payload aside). */
VARO_ALWAYS_INLINE __m128 fastTanh4 (__m128 x) noexcept
{
    const __m128 signBit = _mm_set1_ps (-0.0f);
    const __m128 a = _mm_min_ps (_mm_set1_ps (10.0f), _mm_andnot_ps (signBit, x)); // NaN stays NaN
    const __m128 a2 = _mm_mul_ps (a, a);
    __m128 p = _mm_set1_ps (62.0f / 2835.0f);
    p = _mm_sub_ps (_mm_mul_ps (p, a2), _mm_set1_ps (17.0f / 315.0f));
    p = _mm_add_ps (_mm_mul_ps (p, a2), _mm_set1_ps (2.0f / 15.0f));
    p = _mm_sub_ps (_mm_mul_ps (p, a2), _mm_set1_ps (1.0f / 3.0f));
    const __m128 near = _mm_add_ps (a, _mm_mul_ps (_mm_mul_ps (a, a2), p));

    // fastExp2 of 2a / ln 2, which lies in 0..29 here: its range tests never fire.
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 e = fastExp2x4InRange (_mm_mul_ps (_mm_set1_ps (2.88539008f), a));
    const __m128 far = _mm_sub_ps (one, _mm_div_ps (_mm_set1_ps (2.0f), _mm_add_ps (e, one)));

    const __m128 small = _mm_cmplt_ps (a, _mm_set1_ps (0.25f));
    const __m128 r = _mm_or_ps (_mm_and_ps (small, near), _mm_andnot_ps (small, far));
    return _mm_or_ps (_mm_andnot_ps (signBit, r), _mm_and_ps (signBit, x));
}

/** fastLog2 of four values at once, by its very operations, for values that are all positive
    and normal: `ok` is false when one is not (the caller then takes fastLog2 one at a time). */
VARO_ALWAYS_INLINE __m128 fastLog2x4 (__m128 x, bool& ok) noexcept
{
    const __m128 inRange = _mm_and_ps (_mm_cmpge_ps (x, _mm_set1_ps (1.17549435e-38f)), _mm_cmple_ps (x, _mm_set1_ps (3.40282347e38f)));
    ok = _mm_movemask_ps (inRange) == 0xf;
    const __m128i bits = _mm_castps_si128 (x);
    __m128i e = _mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_set1_epi32 (127));
    __m128 m = _mm_castsi128_ps (_mm_or_si128 (_mm_and_si128 (bits, _mm_set1_epi32 (0x007fffff)), _mm_set1_epi32 (0x3f800000)));
    const __m128 high = _mm_cmpgt_ps (m, _mm_set1_ps (1.41421354f));
    m = _mm_or_ps (_mm_and_ps (high, _mm_mul_ps (m, _mm_set1_ps (0.5f))), _mm_andnot_ps (high, m));
    e = _mm_sub_epi32 (e, _mm_castps_si128 (high)); // a true lane is -1
    const __m128 one = _mm_set1_ps (1.0f);
    const __m128 s = _mm_div_ps (_mm_sub_ps (m, one), _mm_add_ps (m, one));
    const __m128 s2 = _mm_mul_ps (s, s);
    __m128 p = _mm_set1_ps (1.0f / 9.0f);
    p = _mm_add_ps (_mm_mul_ps (p, s2), _mm_set1_ps (1.0f / 7.0f));
    p = _mm_add_ps (_mm_mul_ps (p, s2), _mm_set1_ps (1.0f / 5.0f));
    p = _mm_add_ps (_mm_mul_ps (p, s2), _mm_set1_ps (1.0f / 3.0f));
    p = _mm_add_ps (_mm_mul_ps (p, s2), one);
    return _mm_add_ps (_mm_cvtepi32_ps (e), _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (2.88539008f), s), p));
}

/** fastExp2 of four values at once, by its very operations, for values in (-126, 127]: `ok` is
    false when one is not (or is not a number). */
VARO_ALWAYS_INLINE __m128 fastExp2x4 (__m128 x, bool& ok) noexcept
{
    const __m128 inRange = _mm_and_ps (_mm_cmpgt_ps (x, _mm_set1_ps (-126.0f)), _mm_cmple_ps (x, _mm_set1_ps (127.0f)));
    ok = _mm_movemask_ps (inRange) == 0xf;
    return fastExp2x4InRange (x);
}
#endif

/** std::fmod (t, d), without the library's call when t lies in [0, 4 d): there the result is
    t less 0 to 3 times d, and each subtraction below is exact (its operands lie within a factor
    of two of each other), as fmod's result always is. So the result is fmod's to the bit;
    anything else goes to the library. For the claps' repeats, whose age stays below three. */
VARO_ALWAYS_INLINE float fmodOfFew (float t, float d) noexcept
{
    if (t >= 0.0f && t < d)
        return t;
    if (t >= d && t < 2.0f * d)
        return t - d;
    if (t >= 2.0f * d && t < 4.0f * d)
    {
        const float r = t - 2.0f * d;
        return r < d ? r : r - d;
    }
    return std::fmod (t, d);
}

/** sin(2 pi q) for q within a quarter cycle either side of 0, from the series of sin, which has
    converged to float precision there by its x^11 term. For a float, or lane by lane for a
    vector of them (sineRun). */
template <typename T>
VARO_ALWAYS_INLINE T sineOfQuarter (T q) noexcept
{
    const T x = 6.28318531f * q;
    const T x2 = x * x;
    T s = -2.50521084e-8f * x2 + 2.75573192e-6f; // -1/11!, 1/9!
    s = s * x2 - 1.98412698e-4f;                 // -1/7!
    s = s * x2 + 8.33333333e-3f;                 //  1/5!
    s = s * x2 - 1.66666667e-1f;                 // -1/3!
    return x + x * x2 * s;
}

/** sin(2 pi p): the sine of a phase counted in cycles, for |p| below 2^31. */
VARO_ALWAYS_INLINE float sineOfCycle (float p) noexcept
{
    if (! (std::abs (p) < 2147483520.0f))
        return std::sin (6.28318531f * p);
    // Fold into a quarter cycle either side of 0, without branches: the fold would be
    // mispredicted every quarter cycle.
    float q = p - (float) (int) (p + std::copysign (0.5f, p)); // -0.5 .. 0.5
    const float m = std::abs (q);
    q = std::copysign (std::min (m, 0.5f - m), q);             // sin 2pi(1/2 - q) = sin 2pi q
    return sineOfQuarter (q);
}

/** sineOfCycle of `count` phases from `p` into `out`, by its very operations, eight at a time
    (phases from 2^31 up go to the library, as there). */
VARO_ALWAYS_INLINE void sineRun (const float* p, float* out, int count) noexcept
{
    int j = 0;
    bool outside = false; // a phase for the library among those taken eight at a time
#if defined(__GNUC__)
    using namespace vec;
    const I8 signBit = I8 {} + (std::int32_t) 0x80000000;
    I8 beyond {};
    const auto bits = [] (F8 v) { I8 b; std::memcpy (&b, &v, sizeof b); return b; };
    const auto floats = [] (I8 b) { F8 v; std::memcpy (&v, &b, sizeof v); return v; };
    for (; j + 8 <= count; j += 8)
    {
        F8 v;
        std::memcpy (&v, p + j, sizeof v);
        beyond |= ! (floats (bits (v) & ~signBit) < 2147483520.0f);
        const F8 nearest = v + floats ((bits (v) & signBit) | bits (F8 {} + 0.5f)); // p + copysign (0.5, p)
        F8 q = v - __builtin_convertvector (__builtin_convertvector (nearest, I8), F8);
        const F8 m = floats (bits (q) & ~signBit);
        const F8 h = 0.5f - m;
        q = floats (bits (h < m ? h : m) | (bits (q) & signBit));
        const F8 y = sineOfQuarter (q);
        std::memcpy (out + j, &y, sizeof y);
    }
    const L4 wide = (L4) beyond;
    outside = (wide[0] | wide[1] | wide[2] | wide[3]) != 0;
#endif
    const int vectors = j;
    for (; j < count; ++j)
        out[j] = sineOfCycle (p[j]);
    if (outside)
        for (j = 0; j < vectors; ++j)
            if (! (std::abs (p[j]) < 2147483520.0f))
                out[j] = std::sin (6.28318531f * p[j]);
}

} // namespace varo::dsp

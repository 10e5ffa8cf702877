#pragma once

#include "engine/zuntar/ZuntarEngine.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

// Building blocks of the ZUNTAR drum models: filter and resonator set-up, filter outputs and
// envelopes. Single precision throughout; phases are doubles.
namespace varo::zuntar::blocks
{

using Voice = Engine::Drum;
using Svf = dsp::Svf;

constexpr float kPi = 3.14159265f;

/** What a drum model gives for one sample: the sound and the level the end test reads. */
struct Out
{
    float x;
    float level;
};

/** The lane's shaping knobs as the trigger read them, before any box changed the voice's copy. */
struct Knobs
{
    float tone, shapeA, shapeB;
};

/** A cutoff kept between 10 Hz and 0.45 fs (NaN counts as too low). */
inline float cutoff (float f, float fs) noexcept
{
    if (! (f >= 10.0f))
        return 10.0f;
    return std::min (f, 0.45f * fs);
}

/** Filter set-up at a clamped cutoff; the integrator states are kept. */
inline void setFilter (Svf& s, float f, float k, float fs) noexcept { s.set (cutoff (f, fs), k, fs); }

/** tan of an angle from 0 to 1.42 (a cutoff up to 0.45 of the rate) rounded from double
    precision, which is what the library's tan gives too, but for one last place in about one
    case in a hundred; faster. The eighth convergent of Lambert's continued fraction,
    tan x = x P(x^2) / Q(x^2), within 2e-13 of tan over that range; P and Q side by side in one
    register. Other angles go to the library. */
VARO_ALWAYS_INLINE float tanOfAngle (float angle) noexcept
{
    if (! (angle >= 0.0f && angle <= 1.42f))
        return std::tan (angle);
    const double x = (double) angle;
    const double z = x * x;
    // Coefficients of z^4 down to z^0: P's in the low half, Q's in the high half (all exact).
    static constexpr double kFraction[5][2] = {
        { 1.0, 45.0 },
        { -990.0, -13860.0 },
        { 135135.0, 945945.0 },
        { -4729725.0, -16216200.0 },
        { 34459425.0, 34459425.0 },
    };
#if defined(__SSE2__)
    const __m128d zz = _mm_set1_pd (z);
    __m128d acc = _mm_loadu_pd (kFraction[0]);
    for (int i = 1; i < 5; ++i)
        acc = _mm_add_pd (_mm_mul_pd (acc, zz), _mm_loadu_pd (kFraction[i]));
    const double p = _mm_cvtsd_f64 (acc);
    const double q = _mm_cvtsd_f64 (_mm_unpackhi_pd (acc, acc));
#else
    double p = kFraction[0][0], q = kFraction[0][1];
    for (int i = 1; i < 5; ++i)
    {
        p = p * z + kFraction[i][0];
        q = q * z + kFraction[i][1];
    }
#endif
    return (float) (x * p / q);
}

/** The filter set-up of `setFilter` for coefficients that move every sample (a pitch bend, a
    sweep), with the faster tan. What stays for the rest of a note is set with `setFilter`, so the
    tan's rare last-place difference never lasts. */
VARO_ALWAYS_INLINE void moveFilter (Svf& s, float f, float k, float fs) noexcept
{
    s.setG (tanOfAngle (kPi * cutoff (f, fs) / fs), k);
}

/** A resonator is a filter with its damping held between a near-endless ring and heavy damping. */
inline float resonatorDamping (float d) noexcept { return d < 0.0005f ? 0.0005f : std::min (d, 2.0f); }

inline void setResonator (Svf& s, float f, float d, float fs) noexcept { setFilter (s, f, resonatorDamping (d), fs); }

/** pi f, with frequencies below 10 Hz counted as 10 Hz, so a damping stays finite. */
inline float angular (float f) noexcept { return f > 10.0f ? kPi * f : 10.0f * kPi; }

/** Damping that lets a resonator at f ring down by 60 dB in T seconds. */
inline float ringDamping (float T, float f) noexcept { return 6.9f / (std::max (T, 0.005f) * angular (f)); }

/** 1/x as a damping, at most 10. */
inline float quality (float x) noexcept { return x > 0.1f ? 1.0f / x : 10.0f; }

VARO_ALWAYS_INLINE float bp (Svf& s, float u) noexcept { return s.tick (u).band; }
VARO_ALWAYS_INLINE float lp (Svf& s, float u) noexcept { return s.tick (u).low; }
VARO_ALWAYS_INLINE float hp (Svf& s, float u) noexcept { return s.tick (u).high; }
/** Band-pass scaled by k: unity gain at the centre. */
VARO_ALWAYS_INLINE float nbp (Svf& s, float u) noexcept { return s.k * s.tick (u).band; }

/** The noise click of the bass drum and the toms on one sample of noise `n`: noise through
    filter 1 (a normalised band-pass) on the voice's click fall, times `gain`. Once the fall has
    reached zero the filter no longer matters. */
VARO_ALWAYS_INLINE float click (Voice& v, float n, float gain) noexcept
{
    const float fall = v.clickFall.next();
    return gain * (fall == 0.0f ? 0.0f : fall * nbp (v.filter[1], n));
}

inline float ramp (float t) noexcept { return std::min (t / 0.0004f, 1.0f); }

/** The rate of an exponential fall to 1/1000 in T seconds, for a dsp::Fall. */
inline double envRate (float T) noexcept { return (double) 6.9f / (double) std::max (T, 0.001f); }

/** The rate of exp(-t / tau). */
inline double timeRate (float tau) noexcept { return 1.0 / (double) tau; }

/** An exponent below this gives exp2 = 1 exactly in single precision. */
constexpr float kNoBend = 1.4e-8f;

inline void wrap (double& phase) noexcept
{
    if (phase >= 1.0)
        phase -= std::floor (phase);
}

} // namespace varo::zuntar::blocks

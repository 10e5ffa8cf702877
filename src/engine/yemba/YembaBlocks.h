#pragma once

#include "engine/dsp/FastMath.h"
#include "engine/yemba/YembaEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Building blocks of the YEMBA drum models: filter set-up and outputs, envelopes, oscillators.
// Everything is single precision; phases are doubles so long notes do not drift.
namespace varo::yemba::blocks
{

using Drum = Engine::Drum;
using Svf = dsp::Svf;


/** What a drum model gives for one sample: the sound and the level the end test reads. */
struct Out
{
    float x;
    float level;
};

/** A cutoff kept between 10 Hz and 0.45 fs (NaN counts as too low). */
inline float cutoff (float fc, float fs) noexcept
{
    if (! (fc >= 10.0f))
        return 10.0f;
    return std::min (fc, 0.45f * fs);
}

/** A damping given as 1/x: x at or below 0.1 would ring too hard, so it stops at 10. */
inline float inverse (float x) noexcept { return x <= 0.1f ? 10.0f : 1.0f / x; }

inline void setFilter (Svf& f, float fc, float k, float fs) noexcept { f.set (cutoff (fc, fs), k, fs); }

VARO_ALWAYS_INLINE float low (Svf& f, float u) noexcept { return f.tick (u).low; }
/** Band-pass scaled by k: unity gain at the centre. */
VARO_ALWAYS_INLINE float band (Svf& f, float u) noexcept { return f.k * f.tick (u).band; }
VARO_ALWAYS_INLINE float high (Svf& f, float u) noexcept { return f.tick (u).high; }

/** The rate of an exponential fall to 1/1000 in T seconds, for a dsp::Fall. */
inline double envRate (float T) noexcept { return (double) 6.9f / (double) std::max (T, 0.001f); }

/** The rate of exp(-t / tau). */
inline double timeRate (float tau) noexcept { return 1.0 / (double) tau; }

/** 0.4 ms fade-in that takes the click out of a sine starting at full level. */
inline float ramp (float t) noexcept { return t >= 0.0004f ? 1.0f : t / 0.0004f; }

/** Back into 0..1 once the phase has passed 1, as phase - floor(phase); without a branch, which
    the once-a-cycle wrap would mispredict. */
VARO_ALWAYS_INLINE void wrap (double& phase) noexcept
{
    const double whole = phase < 9.0e15 ? (double) (std::int64_t) phase : std::floor (phase);
    phase = phase >= 1.0 ? phase - whole : phase;
}

/** Sine moving by `step` cycles a sample: the phase moves first, then it is read. */
VARO_ALWAYS_INLINE float sineStep (double& phase, float step) noexcept
{
    phase += (double) step;
    wrap (phase);
    return dsp::sineOfCycle ((float) phase);
}

/** Sine at f Hz. */
VARO_ALWAYS_INLINE float sine (double& phase, float f, float fs) noexcept { return sineStep (phase, f / fs); }

/** The six square partials of the hats and the metal, relative to the tuning ratio. */
constexpr float kMetalPartials[6] = { 205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f };

inline void setMetalSteps (Drum& v, float fs) noexcept
{
    for (int i = 0; i < 6; ++i)
    {
        v.step[(size_t) i] = v.freq * kMetalPartials[i] / fs;
        v.squares.setStep (i, v.step[(size_t) i]);
    }
}

} // namespace varo::yemba::blocks

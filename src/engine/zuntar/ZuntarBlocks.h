#pragma once

#include "engine/zuntar/ZuntarEngine.h"

#include <algorithm>
#include <cmath>

// Building blocks of the ZUNTAR drum models: filter and resonator set-up, filter outputs,
// envelopes and the band-limited square. Single precision throughout; phases are doubles.
namespace varo::zuntar::blocks
{

using Voice = Engine::Drum;
using Svf = dsp::Svf;

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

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

/** A resonator is a filter with its damping held between a near-endless ring and heavy damping. */
inline void setResonator (Svf& s, float f, float d, float fs) noexcept
{
    const float k = d < 0.0005f ? 0.0005f : std::min (d, 2.0f);
    setFilter (s, f, k, fs);
}

/** pi f, with frequencies below 10 Hz counted as 10 Hz, so a damping stays finite. */
inline float angular (float f) noexcept { return f > 10.0f ? kPi * f : 10.0f * kPi; }

/** Damping that lets a resonator at f ring down by 60 dB in T seconds. */
inline float ringDamping (float T, float f) noexcept { return 6.9f / (std::max (T, 0.005f) * angular (f)); }

/** 1/x as a damping, at most 10. */
inline float quality (float x) noexcept { return x > 0.1f ? 1.0f / x : 10.0f; }

inline float bp (Svf& s, float u) noexcept { return s.tick (u).band; }
inline float lp (Svf& s, float u) noexcept { return s.tick (u).low; }
inline float hp (Svf& s, float u) noexcept { return s.tick (u).high; }
/** Band-pass scaled by k: unity gain at the centre. */
inline float nbp (Svf& s, float u) noexcept { return s.k * s.tick (u).band; }

inline float env (float t, float T) noexcept { return std::exp (-6.9f * t / std::max (T, 0.001f)); }
inline float ramp (float t) noexcept { return std::min (t / 0.0004f, 1.0f); }

/** The rate of `env` for a fall time T, for a dsp::Fall that follows it sample by sample. */
inline double envRate (float T) noexcept { return (double) 6.9f / (double) std::max (T, 0.001f); }

/** The rate of exp(-t / tau). */
inline double timeRate (float tau) noexcept { return 1.0 / (double) tau; }

/** An exponent below this gives exp2 = 1 exactly in single precision. */
constexpr float kNoBend = 1.4e-8f;

/** The pitch bend of this sample: up to 2^depth at the strike, falling into the note. Once the
    bend rounds to exactly 1 it stays there (the fall only shrinks), so `bendDone` is set and the
    callers keep their resonators as they are. */
inline float bend (Voice& v) noexcept
{
    if (v.bendDone)
        return 1.0f;
    const float e = v.bendDepth * v.bendFall.next();
    if (std::abs (e) < kNoBend)
    {
        v.bendDone = true;
        return 1.0f;
    }
    return std::exp2 (e);
}

inline void wrap (double& phase) noexcept
{
    if (phase >= 1.0)
        phase -= std::floor (phase);
}

/** Polynomial correction that rounds off a step edge over one sample. */
inline float blep (float u, float dt) noexcept
{
    if (u < dt)
    {
        const float r = u / dt;
        return 2.0f * r - r * r - 1.0f;
    }
    if (u > 1.0f - dt)
    {
        const float r = (u - 1.0f) / dt;
        return r * r + 2.0f * r + 1.0f;
    }
    return 0.0f;
}

/** Band-limited square: read at the phase, then the phase moves on by `dt`. */
inline float square (double& phase, float dt) noexcept
{
    const float p = (float) phase;
    float q = p + 0.5f;
    if (q >= 1.0f)
        q -= 1.0f;
    const float s = (p < 0.5f ? 1.0f : -1.0f) + blep (p, dt) - blep (q, dt);
    phase += (double) dt;
    wrap (phase);
    return s;
}

} // namespace varo::zuntar::blocks

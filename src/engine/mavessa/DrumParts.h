#pragma once

#include "engine/dsp/Fall.h"
#include "engine/dsp/SquareBank.h"
#include "engine/dsp/Svf.h"
#include "houses/mavessa/MavessaParams.h"

#include <array>
#include <cmath>

/** Small pieces the MAVESSA and QUELIMAR drum circuits share: the cutoff guard, filter set-up,
    oscillator phases, the six squares of the hats and the metal, and the drive stage. */
namespace varo::drumparts
{

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

/** sin (2 pi p) of an oscillator phase p. */
inline float sinCycle (float p) noexcept { return std::sin (kTwoPi * p); }

/** A voice's transients that fall by one multiplication a sample from the trigger on, each read
    once a sample, in place of the exponential of the age: exp (-t / tau), started with 1 / tau. */
using Fades = std::array<dsp::Fall, 4>; // a voice's `fades`

/** Which of the fades each transient of the kick, the rim and the tom runs on. */
enum Fade : int
{
    kBendFade = 0,     // kick, tom: the pitch bend
    kSweepFade = 1,    // kick: the click's pitch sweep
    kBeaterFade = 2,   // kick: the beater's burst
    kHarmonicFade = 3, // kick: the decaying second harmonic
    kStickFade = 1,    // rim, tom: the stick
    kSlapFade = 2,     // tom: the slapped skin
    kPartialFade = 3   // tom: the upper partial
};

/** Starts the fades of a kick, rim or tom (`drum` in the houses' drum order) for a bend rate of
    `bendRate` (-1 / its time) and samples of `step` seconds; the other drums have none. */
inline void startFades (Fades& fade, int drum, float bendRate, double step) noexcept
{
    switch (drum)
    {
        case mavessa::kKick:
            fade[kBendFade].start ((double) -bendRate, step);
            fade[kSweepFade].start ((double) (1.0f / 0.0025f), step);
            fade[kBeaterFade].start ((double) (1.0f / 0.0015f), step);
            fade[kHarmonicFade].start ((double) (1.0f / 0.05f), step);
            break;
        case mavessa::kRim:
            fade[kStickFade].start ((double) (1.0f / 0.0008f), step);
            break;
        case mavessa::kTom:
            fade[kBendFade].start ((double) -bendRate, step);
            fade[kStickFade].start ((double) (1.0f / 0.02f), step);
            break;
        default:
            break;
    }
}

/** The 0.4 ms attack ramp min (t / 0.4 ms, 1), with no division once it has run. */
inline float attackRamp (float t) noexcept { return t < 0.0004f ? t / 0.0004f : 1.0f; }

/** 2^octaves, skipping the power once a bend has died away to nothing. */
inline float octaves (float x) noexcept { return x != 0.0f ? std::exp2 (x) : 1.0f; }

/** A cutoff kept between 10 Hz and 0.45 fs, so the filter stays below Nyquist whatever the
    knobs and the pitch (NaN goes to 10 Hz). */
inline float cutoff (float fc, float fs) noexcept
{
    if (! (fc >= 10.0f))
        return 10.0f;
    const float top = 0.45f * fs;
    return fc < top ? fc : top;
}

/** Sets a filter's coefficients for cutoff fc (guarded) and damping k. */
inline void tune (dsp::Svf& filter, float fc, float k, float fs) noexcept
{
    filter.setG (std::tan (kPi * cutoff (fc, fs) / fs), k);
}

/** Damping 1/q of a resonance amount q, held at 10 for q at 0.1 or below. */
inline float damping (float q) noexcept { return q > 0.1f ? 1.0f / q : 10.0f; }

/** A value held inside 0..1; NaN gives 0. */
inline float unit (float x) noexcept { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }

/** Advances a phase by `inc` cycles and wraps it into 0..1; returns it as float. */
inline float advance (double& phase, double inc) noexcept
{
    phase += inc;
    if (phase >= 1.0)
    {
        phase -= 1.0; // increments stay below one cycle, so this is the whole part...
        if (phase >= 1.0)
            phase -= std::floor (phase); // ...unless a pitch runs past the sample rate
    }
    return (float) phase;
}

/** Hyperbolic tangent from one exponential: within about 1e-7 of the library's, at a fraction of
    its cost, which matters because every driven voice saturates every sample. */
inline float tanh (float x) noexcept
{
    const float t = std::exp (-2.0f * std::abs (x));
    return std::copysign ((1.0f - t) / (1.0f + t), x);
}

/** The six square oscillators of the hats and the metal, Hz at pitch factor 1: inharmonic
    enough to beat against each other like a struck plate. */
constexpr float kMetalHz[6] { 205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f };

/** Tunes the six squares to pitch factor `pitch`. */
inline void tuneMetal (dsp::SquareBank& squares, float pitch, float fs) noexcept
{
    for (int i = 0; i < 6; ++i)
        squares.setStep (i, pitch * kMetalHz[i] / fs);
}

/** One sample of the six squares into out[0..5] (out has room for 8), and their mean. */
inline float metalMean (dsp::SquareBank& squares, float* out) noexcept
{
    squares.render (out);
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i)
        sum += out[i];
    return sum / 6.0f;
}

/** The drive stage: a normalised tanh blended in by `mix` (0 leaves the sample alone). */
inline float drive (float x, float gain, float norm, float mix) noexcept
{
    return mix > 0.0f ? x + (norm * drumparts::tanh (gain * x) - x) * mix : x;
}

} // namespace varo::drumparts

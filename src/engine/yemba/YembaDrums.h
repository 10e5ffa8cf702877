#pragma once

#include "engine/yemba/YembaBlocks.h"

// The eight YEMBA drum models. Each has a set-up, run once at the strike from the voice's tuning,
// decay and knobs (filters, oscillator steps, times), a start of its envelopes once the box has
// set the final times (`step` is the age step of a sample), and a render of one sample with the
// sample's noise draw n. The clap reads the voice's age; the others the strike's fade-in at that
// age, `fade` (blocks::ramp), which is 1 once a run lies past 5 ms. `cutoffFactor` is the box's
// shift of the drum's tone filters (1 leaves them as built; the clap and the metal keep theirs in
// every box). The box's colour, the drive and the choke are the bank's, not the drum's.
namespace varo::yemba::drums
{

using blocks::Drum;
using blocks::Out;

/** The kick's and the tom's phase steps for the next `count` samples into `step`: the tuning
    bent by the pitch fall (falls[0]), which moves on by `count` samples, over the rate. Apart
    from the sample loop, as the exponential's call would otherwise make the loop keep all its
    values in memory, and the divisions then go several at a time. The AVX2 build takes the
    exponentials several at a time too (dsp::exp2Run). */
template <bool Wide>
VARO_ALWAYS_INLINE void bentSteps (Drum& v, float* step, int count, float fs) noexcept
{
    if constexpr (Wide)
    {
        float bend[Engine::kRunLength];
        for (int j = 0; j < count; ++j)
            bend[j] = v.bendDepth * v.falls[0].next();
        dsp::exp2Run (bend, step, count);
        for (int j = 0; j < count; ++j)
            step[j] = v.freq * step[j];
    }
    else
    {
        for (int j = 0; j < count; ++j)
            step[j] = v.freq * std::exp2 (v.bendDepth * v.falls[0].next());
    }
    for (int j = 0; j < count; ++j)
        step[j] = step[j] / fs;
}

/** The kick's and the tom's body for the next `count` samples into `body`, from their phase
    steps (bentSteps): the phase moves by each step and is read, as blocks::sineStep gives it,
    and the sines then go several at a time. */
VARO_ALWAYS_INLINE void bodySines (Drum& v, const float* step, float* body, int count) noexcept
{
    float phase[Engine::kRunLength];
    for (int j = 0; j < count; ++j)
    {
        v.phase[0] += (double) step[j];
        blocks::wrap (v.phase[0]);
        phase[j] = (float) v.phase[0];
    }
    dsp::sineRun (phase, body, count);
}

/** The snare's two sines for the next `count` samples into `first` and `second`, as
    blocks::sine gives each: both bent by the strike's fall (falls[0], which moves on by
    `count` samples), their phases moving by their steps. */
VARO_ALWAYS_INLINE void snareSines (Drum& v, float* first, float* second, int count, float fs) noexcept
{
    float step0[Engine::kRunLength], step1[Engine::kRunLength];
    for (int j = 0; j < count; ++j)
        step1[j] = 1.0f + 0.5f * v.falls[0].next();
    for (int j = 0; j < count; ++j)
    {
        const float m = step1[j];
        step0[j] = v.freq * m / fs;
        step1[j] = 1.63f * v.freq * m / fs;
    }
    for (int j = 0; j < count; ++j)
    {
        v.phase[0] += (double) step0[j];
        blocks::wrap (v.phase[0]);
        step0[j] = (float) v.phase[0];
        v.phase[1] += (double) step1[j];
        blocks::wrap (v.phase[1]);
        step1[j] = (float) v.phase[1];
    }
    dsp::sineRun (step0, first, count);
    dsp::sineRun (step1, second, count);
}

/** The rim's two sines for the next `count` samples, their phases moving by the fixed steps
    step[0] and step[1]. */
VARO_ALWAYS_INLINE void rimSines (Drum& v, float* first, float* second, int count) noexcept
{
    float phase0[Engine::kRunLength], phase1[Engine::kRunLength];
    for (int j = 0; j < count; ++j)
    {
        v.phase[0] += (double) v.step[0];
        blocks::wrap (v.phase[0]);
        phase0[j] = (float) v.phase[0];
        v.phase[1] += (double) v.step[1];
        blocks::wrap (v.phase[1]);
        phase1[j] = (float) v.phase[1];
    }
    dsp::sineRun (phase0, first, count);
    dsp::sineRun (phase1, second, count);
}

void setUpKick (Drum& v, float fs, float cutoffFactor) noexcept;
void startKick (Drum& v, double step) noexcept;
/** `body` is the sample of the body's sine (bodySines). */
Out kick (Drum& v, float fade, float n, float body) noexcept;

void setUpSnare (Drum& v, float fs, float cutoffFactor) noexcept;
void startSnare (Drum& v, double step) noexcept;
/** `first` and `second` are the samples of its two sines (snareSines). */
Out snare (Drum& v, float fade, float n, float first, float second) noexcept;

void setUpClap (Drum& v, float fs, float cutoffFactor) noexcept;
void startClap (Drum& v, double step) noexcept;
/** One sample; `repeat` is the level of the hand claps (dsp::clapRepeats), read while they last. */
Out clap (Drum& v, double age, float n, double step, float repeat) noexcept;

void setUpRim (Drum& v, float fs, float cutoffFactor) noexcept;
void startRim (Drum& v, double step) noexcept;
/** `first` and `second` are the samples of its two sines (rimSines). */
Out rim (Drum& v, float fade, float n, float first, float second) noexcept;

void setUpTom (Drum& v, float fs, float cutoffFactor) noexcept;
void startTom (Drum& v, double step) noexcept;
/** `body` is the sample of the body's sine, as for the kick. */
Out tom (Drum& v, float fade, float n, float body) noexcept;

void setUpHat (Drum& v, float fs, float cutoffFactor) noexcept;
void startHat (Drum& v, double step) noexcept;
/** `q` holds the sample of the six squares (the voice's square bank). */
Out hat (Drum& v, float fade, float n, const float* q) noexcept;

void setUpMetal (Drum& v, float fs, float cutoffFactor) noexcept;
void startMetal (Drum& v, double step) noexcept;
/** `q` holds the sample of the six squares, as for the hats. */
Out metal (Drum& v, float fade, float n, const float* q) noexcept;

} // namespace varo::yemba::drums

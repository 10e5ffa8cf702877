#pragma once

#include "engine/yemba/YembaBlocks.h"

// The eight YEMBA drum models. Each has a set-up, run once at the strike from the voice's tuning,
// decay and knobs (filters, oscillator steps, times), a start of its envelopes once the box has
// set the final times (`step` is the age step of a sample), and a render of one sample at age t with the
// sample's noise draw n. `cutoffFactor` is the box's shift of the drum's tone filters (1 leaves
// them as built; the clap and the metal keep theirs in every box). The box's colour, the drive
// and the choke are the bank's, not the drum's.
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

void setUpKick (Drum& v, float fs, float cutoffFactor) noexcept;
void startKick (Drum& v, double step) noexcept;
Out kick (Drum& v, float t, float n, float step) noexcept;

void setUpSnare (Drum& v, float fs, float cutoffFactor) noexcept;
void startSnare (Drum& v, double step) noexcept;
Out snare (Drum& v, float t, float n, float fs) noexcept;

void setUpClap (Drum& v, float fs, float cutoffFactor) noexcept;
void startClap (Drum& v, double step) noexcept;
/** One sample; `repeat` is the level of the hand claps (dsp::clapRepeats), read while they last. */
Out clap (Drum& v, double age, float n, double step, float repeat) noexcept;

void setUpRim (Drum& v, float fs, float cutoffFactor) noexcept;
void startRim (Drum& v, double step) noexcept;
Out rim (Drum& v, float t, float n) noexcept;

void setUpTom (Drum& v, float fs, float cutoffFactor) noexcept;
void startTom (Drum& v, double step) noexcept;
Out tom (Drum& v, float t, float n, float step) noexcept;

void setUpHat (Drum& v, float fs, float cutoffFactor) noexcept;
void startHat (Drum& v, double step) noexcept;
/** `q` holds the sample of the six squares (the voice's square bank). */
Out hat (Drum& v, float t, float n, const float* q) noexcept;

void setUpMetal (Drum& v, float fs, float cutoffFactor) noexcept;
void startMetal (Drum& v, double step) noexcept;
/** `q` holds the sample of the six squares, as for the hats. */
Out metal (Drum& v, float t, float n, const float* q) noexcept;

} // namespace varo::yemba::drums

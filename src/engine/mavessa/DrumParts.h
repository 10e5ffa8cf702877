#pragma once

#include "engine/dsp/Fall.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/Inline.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/SquareBank.h"
#include "engine/dsp/Svf.h"
#include "houses/mavessa/MavessaParams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

/** Small pieces the MAVESSA and QUELIMAR drum circuits share: what a core reads of the moment,
    the cutoff guard, filter set-up, oscillator phases, the six squares of the hats and the metal,
    the clap's falls and the end of a voice's run (drive, output filter, choke, declick).

    A voice renders a run of samples at a time, on a copy of the voice, which the compiler can
    keep apart from the buffers: first the oscillators over the run (Oscillators; their sines
    go several at a time), then the drum and the box sample by sample (each holds filters from
    sample to sample) up to the voice's end (drumRun), then what holds nothing from sample to
    sample (the box's saturators, the drive) as a run, and the output filter, choke and declick
    (finishRun). Oscillators that ran past the voice's end are left so: an ended voice's phases
    and pitch falls are set anew by its next trigger, and dsp::renderChunk renders the run again
    up to that end.

    It does so in two builds (engine/dsp/Isa.h). `Wide` (the
    AVX2 build) takes the sines, the powers of two and the exponentials from the fast forms in
    engine/dsp/FastMath.h, within float rounding of the library's; the baseline build keeps the
    library's calls, so its samples stay those of the first implementation to the bit. */
namespace varo::drumparts
{

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

/** The most samples a voice renders in one run. */
constexpr int kMaxRun = 256;

/** A run's oscillators, worked out ahead of the drum's sample loop (each house's
    circuit::oscillators) from what moves them alone (their phases, the falls of their pitch):
    each sample's pitch (the kick's and the tom's bent frequency, the snare's pitch factor) and
    the sines of the drum's two phases, which then go as a run (sinesRun). Indexed by the
    sample in the run. */
struct Oscillators
{
    float pitch[kMaxRun];
    float sine[2][kMaxRun];
};

/** What a core needs of the moment: the time since the trigger, the 0.4 ms attack ramp, the
    sample rate, the sample's noise draws (of the unit that sounds), made ahead of it, the clap's
    falls of this sample (clapFalls), and the run's oscillators with the sample's place in them. */
struct Moment
{
    float t;
    float ramp;
    float fs;
    mutable const float* drawn; // the draws made ahead
    float clapHands = 0.0f;
    float clapRoom = 0.0f;
    const Oscillators* osc = nullptr;
    int at = 0;

    float pitch() const noexcept { return osc->pitch[at]; }
    float sine (int i) const noexcept { return osc->sine[i][at]; }

    /** The sample's next draw of the noise that sounds. */
    float draw() const noexcept { return *drawn++; }
};

/** The draws of a run none were made ahead for, which is a lone sample (a bank's `render`):
    the `count` draws the drum makes of the bank's noise `noise` (dsp::noiseDraw of unit
    `level`) into `own`, before anything else of the sample draws, as the drum's own draws come
    first. So every run reads its drum's noise from draws made ahead. */
inline const float* drawsOfLoneSample (std::uint32_t& noise, float level, float* own, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        own[i] = dsp::noiseDraw (noise, level);
    return own;
}

/** sin (2 pi p) of an oscillator phase p. */
template <bool Wide = false>
VARO_ALWAYS_INLINE float sinCycle (float p) noexcept
{
    if constexpr (Wide)
        return dsp::sineOfCycle (p);
    else
        return std::sin (kTwoPi * p);
}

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
template <bool Wide = false>
VARO_ALWAYS_INLINE float metalMean (dsp::SquareBank& squares, float* out) noexcept
{
    squares.renderFor<Wide> (out);
    float sum = 0.0f;
    for (int i = 0; i < 6; ++i)
        sum += out[i];
    return sum / 6.0f;
}

/** sinCycle of `count` phases from `p` into `out`: eight at a time (dsp::sineRun) where `Wide`. */
template <bool Wide>
VARO_ALWAYS_INLINE void sinesRun (const float* p, float* out, int count) noexcept
{
    if constexpr (Wide)
        dsp::sineRun (p, out, count);
    else
        for (int j = 0; j < count; ++j)
            out[j] = sinCycle<false> (p[j]);
}

/** octaves of `count` values in `x`, in place: eight at a time (dsp::quickExp2Run) where `Wide`. */
template <bool Wide>
VARO_ALWAYS_INLINE void octavesRun (float* x, int count) noexcept
{
    if constexpr (Wide)
    {
        float e[kMaxRun];
        dsp::quickExp2Run (x, e, count);
        for (int j = 0; j < count; ++j)
            x[j] = x[j] != 0.0f ? e[j] : 1.0f;
    }
    else
    {
        for (int j = 0; j < count; ++j)
            x[j] = octaves (x[j]);
    }
}

/** An oscillator's sines over a run of `n` samples into `out`: its phase moves on by
    `step (j)` cycles at sample j (advance). Where `twice` is not null, the sines at twice the
    phase go there too. */
template <bool Wide, typename Step>
VARO_ALWAYS_INLINE void oscillatorSines (double& phase, float* out, float* twice, int n, Step step) noexcept
{
    float p[kMaxRun];
    for (int j = 0; j < n; ++j)
        p[j] = advance (phase, step (j));
    sinesRun<Wide> (p, out, n);
    if (twice != nullptr)
    {
        for (int j = 0; j < n; ++j)
            p[j] = 2.0f * p[j];
        sinesRun<Wide> (p, twice, n);
    }
}

/** A pitch falling from `depth` octaves above `base` by `fall` over a run of `n` samples into
    `pitch` (only `base` where there is no bend); `Floored` as dsp::Fall::next's. */
template <bool Wide, bool Floored = true>
VARO_ALWAYS_INLINE void bentPitch (dsp::Fall& fall, float depth, float base, float* pitch, int n) noexcept
{
    if (depth == 0.0f)
    {
        std::fill_n (pitch, n, base);
        return;
    }
    for (int j = 0; j < n; ++j)
        pitch[j] = depth * fall.next<Floored>();
    octavesRun<Wide> (pitch, n);
    for (int j = 0; j < n; ++j)
        pitch[j] = base * pitch[j];
}

/** The clap's falls for the samples of a run, from a voice's time `time` on, which moves by
    `step` a sample, as its core reads them: while the burst of hand claps lasts (up to `end`),
    each clap falls from the last `spacing` (exp (-(t mod spacing) / 3.5 ms)) and the room swells
    (t / end); then both decay (exp (rate (t - end)) and exp (roomRate (t - end))). The
    exponentials go as a run, apart from the filters' sample loop. */
template <bool Wide>
VARO_ALWAYS_INLINE void clapFalls (double time, float step, float end, float spacing, float rate, float roomRate,
                                   float* hands, float* room, int count) noexcept
{
    bool swell[kMaxRun];
    for (int j = 0; j < count; ++j)
    {
        const float t = (float) time;
        time += (double) step;
        swell[j] = t < end;
        if (swell[j])
        {
            hands[j] = -dsp::fmodOfFew (t, spacing) * (1.0f / 0.0035f);
            room[j] = t / end;
        }
        else
        {
            hands[j] = rate * (t - end);
            room[j] = roomRate * (t - end);
        }
    }
    if constexpr (Wide)
    {
        float e[kMaxRun];
        dsp::quickExpRun (hands, e, count);
        std::copy_n (e, count, hands);
        if (count > 0 && ! swell[count - 1])
        {
            dsp::quickExpRun (room, e, count);
            for (int j = 0; j < count; ++j)
                room[j] = swell[j] ? room[j] : e[j];
        }
    }
    else
    {
        for (int j = 0; j < count; ++j)
        {
            hands[j] = std::exp (hands[j]);
            if (! swell[j])
                room[j] = std::exp (room[j]);
        }
    }
}

/** Whether every fall of a voice (its envelopes and fades) stays clear of dsp::Fall's floor
    over the next run, which is at most kMaxRun samples, each read once a sample at most: then
    its oscillators and core may read them with next<false>. Checked once a run, before
    anything of the run reads them. */
template <typename Drum>
inline bool fallsClearOfFloor (const Drum& v) noexcept
{
    static_assert (kMaxRun <= dsp::Fall::kClearSpan);
    bool clear = v.envFall.clearOfFloor() && v.envFall2.clearOfFloor() && v.shortFall.clearOfFloor();
    for (const auto& fade : v.fades)
        clear = clear && fade.clearOfFloor();
    return clear;
}

/** A voice's drum and box sample by sample from `from` towards `to`, up to its end:
    `sample (j, t, ramp)` renders sample j (whose time is t and attack ramp `ramp`) into the
    bank's buffer and returns the level the end test reads. Then a choked voice fades (its 4 ms
    choke gain by `chokeFall`, which goes into `choke[j]`, and the level falls with it), the
    voice's `time` moves on by `step`, and the end test reads the level (12 s, or below 0.0001
    after 5 ms). Returns the sample after the one at which the voice ended, or `to`.

    Most runs lie past 5 ms and well short of 12 s, in a voice that is not choked and whose
    falls stay clear of their floor over the run (`fallsClear`, see fallsClearOfFloor): there the
    ramp is 1, the falls need no floor and only the level is left to test, and a loop of their
    own skips the rest. `sample` gets a fourth argument, std::bool_constant<Floored>, false in
    that loop: the core reads its falls with dsp::Fall::next<Floored>. */
template <typename Drum, typename Sample>
VARO_ALWAYS_INLINE int drumRun (Drum& v, double& time, float step, float chokeFall, float* choke, int from, int to,
                                bool fallsClear, Sample sample) noexcept
{
    const auto loop = [&] (auto settledConstant) noexcept {
        constexpr bool settled = decltype (settledConstant)::value;
        for (int j = from; j < to; ++j)
        {
            const float t = (float) time;
            float level = sample (j, t, settled ? 1.0f : attackRamp (t), std::bool_constant<! settled> {});
            if constexpr (! settled)
                if (v.choked)
                {
                    v.chokeGain *= chokeFall;
                    level *= v.chokeGain;
                    choke[j] = v.chokeGain;
                }
            time += (double) step;
            if (settled ? level < 0.0001f : (t > 12.0f || (t > 0.005f && level < 0.0001f)))
            {
                v.active = false;
                return j + 1;
            }
        }
        return to;
    };
    // Past 0.0051 s the time as a float is past 0.005; a second's room for the sum's rounding.
    const bool settled =
        fallsClear && ! v.choked && time > 0.0051 && time + (double) (to - from) * (double) step < 11.0;
    return settled ? loop (std::true_type {}) : loop (std::false_type {});
}

/** The rest of a voice's run once its samples after the box are in `x[from..end)` (and the
    choke's gains in `choke`, see drumRun): the box's trim, the drive (a normalised tanh blended
    in by driveMix; it holds nothing from sample to sample, so its exponentials go as a run), the
    kick's and the tom's output low-pass (`lowPassed`), the choke and the velocity, and the
    declick tail on top, into `y`. */
template <bool Wide, typename Drum>
VARO_ALWAYS_INLINE void finishRun (Drum& v, bool lowPassed, float* x, const float* choke, float* y, int from,
                                   int end) noexcept
{
    const int n = end - from;
    x += from;
    for (int j = 0; j < n; ++j)
        x[j] *= v.trim;
    if (v.driveMix > 0.0f)
    {
        float t[kMaxRun];
        for (int j = 0; j < n; ++j)
            t[j] = v.driveGain * x[j];
        dsp::tanhOfExpRun<Wide> (t, t, n);
        for (int j = 0; j < n; ++j)
            x[j] = x[j] + (v.driveNorm * t[j] - x[j]) * v.driveMix;
    }
    if (lowPassed)
        for (int j = 0; j < n; ++j)
            x[j] = v.filter[0].tick (x[j]).low;
    if (v.choked)
        for (int j = 0; j < n; ++j)
            x[j] *= choke[from + j];
    if (v.tail == 0.0f)
    {
        // No declick tail (most runs): it stays as it is, and the loop goes several samples at a time.
        const float tail = v.tail;
        for (int j = 0; j < n; ++j)
            y[from + j] = tail + x[j] * v.outGain;
    }
    else
    {
        for (int j = 0; j < n; ++j)
        {
            const float out = x[j] * v.outGain;
            if (v.tail != 0.0f)
            {
                v.tail *= v.tailFall;
                if (std::abs (v.tail) < 0.00001f)
                    v.tail = 0.0f;
            }
            y[from + j] = v.tail + out;
        }
    }
    if (n > 0)
        v.lastOut = x[n - 1] * v.outGain;
}

} // namespace varo::drumparts

#pragma once

#include "engine/dsp/Inline.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/QuickTanh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace varo::dsp
{

/** The most samples a bank's voices render in one run. The longer the run, the less each run's
    own work (setting up, working out what hangs on nothing but the voice a run ahead) costs a
    sample, while a voice that ends early in a run wastes more of what was worked out ahead. */
inline constexpr int kLongestRun = 256;

/** Room a bank keeps for rendering its voices a chunk at a time: the chunk's noise (for voices
    that draw up to MaxDraws values a sample), each lane's samples, and a copy of the voices to go
    back to. */
template <typename Drum, int MaxChunk, int MaxDraws = 1>
struct VoiceChunk
{
    static constexpr int kMaxChunk = MaxChunk;
    static constexpr int kMaxDraws = MaxDraws;

    float noise[8 * MaxDraws * MaxChunk] {};
    float out[8][MaxChunk] {};
    std::array<Drum, 8> saved {};
};

/** One lane's declick tail alone (its voice no longer plays) from sample `from` to `to` into
    `y`: returns the sample after the one at which the tail reached zero, or `to`. A lane whose
    tail is already zero gives one zero sample. */
template <typename Drum>
inline int renderTail (Drum& v, float* y, int from, int to) noexcept
{
    for (int j = from; j < to; ++j)
    {
        if (v.tail != 0.0f)
        {
            v.tail *= v.tailFall;
            if (std::abs (v.tail) < 0.00001f)
                v.tail = 0.0f;
        }
        y[j] = v.tail;
        if (v.tail == 0.0f)
            return j + 1;
    }
    return to;
}

/** Calls `f` with drum `d` (0..7, anything else counts as 7) as a compile-time constant, so
    that the code `f` stands for is built once for each drum. */
template <typename F>
VARO_ALWAYS_INLINE decltype (auto) withDrum (int d, F&& f)
{
    switch (d)
    {
        case 0: return f (std::integral_constant<int, 0> {});
        case 1: return f (std::integral_constant<int, 1> {});
        case 2: return f (std::integral_constant<int, 2> {});
        case 3: return f (std::integral_constant<int, 3> {});
        case 4: return f (std::integral_constant<int, 4> {});
        case 5: return f (std::integral_constant<int, 5> {});
        case 6: return f (std::integral_constant<int, 6> {});
        default: return f (std::integral_constant<int, 7> {});
    }
}

/** Calls `f` with `flag` as a compile-time constant (std::true_type or std::false_type), so
    that the code `f` stands for is built once for each. */
template <typename F>
VARO_ALWAYS_INLINE decltype (auto) withFlag (bool flag, F&& f)
{
    return flag ? f (std::true_type {}) : f (std::false_type {});
}

/** The level below which a voice past its first 5 ms ends. */
inline constexpr float kEndLevel = 0.0001f;

/** What follows each sample of a drum in a voice: a choked voice fades (its 4 ms choke gain
    goes into `choke[j]`, and the level falls with it), the age moves on, and the end test reads
    the level (12 s, or below 0.0001 after 5 ms). True when the voice ends on this sample.
    `Settled` says that the run lies past 5 ms and well short of 12 s and that the voice is not
    choked, so that only the level is left to test. */
template <bool Settled, typename Drum>
VARO_ALWAYS_INLINE bool endsHere (Drum& v, double age, float level, float* choke, int j) noexcept
{
    if constexpr (! Settled)
        if (v.choked)
        {
            v.chokeGain *= v.chokeFall;
            choke[j] = v.chokeGain;
            level *= v.chokeGain;
        }
    v.age += v.ageStep;
    if (Settled ? level < kEndLevel : (age > 12.0 || (age > 0.005 && level < kEndLevel)))
    {
        v.active = false;
        return true;
    }
    return false;
}

/** True when every age of the voice's next `count` samples lies past 5 ms and short of 12 s
    (with a second's room for the rounding of the age's sum), and the voice is not choked. */
template <typename Drum>
VARO_ALWAYS_INLINE bool settledFor (const Drum& v, int count) noexcept
{
    return ! v.choked && v.age > 0.005 && v.age + (double) count * v.ageStep < 11.0;
}

/** True when the end test cannot end the voice over its next `count` samples (at most
    kLongestRun): it is not choked, every age stays short of 11 s (as in settledFor), and
    `lowest`, a bound below every level its drum reads over kLongestRun samples, lies above the
    end level by a hundredth, far more than the rounding of the levels' products. */
template <typename Drum>
VARO_ALWAYS_INLINE bool lastsThrough (const Drum& v, int count, double lowest) noexcept
{
    return ! v.choked && v.age + (double) count * v.ageStep < 11.0 && lowest > 1.01 * (double) kEndLevel;
}

/** The drum of an active voice from sample `from` towards `to` into `x`, one sample at a time:
    `strike (voice, age, noise, settled)` gives the drum's `x` and the `level` the end test
    reads; `settled` (std::true_type or std::false_type) says whether the run is settled. Sample
    j's noise is `noise[(j - from) * stride]`. Returns the sample after the one at which the
    voice ended, or `to`. Most runs are settled (see settledFor) and take a loop that tests the
    level alone. */
template <typename Drum, typename Strike>
VARO_ALWAYS_INLINE int strikeRun (Drum& v, const float* noise, int stride, float* x, float* choke, int from, int to,
                                  Strike strike) noexcept
{
    const auto loop = [&] (auto settled) noexcept {
        int end = from;
        while (end < to)
        {
            const double age = v.age;
            const auto s = strike (v, age, *noise, settled);
            noise += stride;
            x[end] = s.x;
            if (endsHere<decltype (settled)::value> (v, age, s.level, choke, end++))
                break;
        }
        return end;
    };
    return settledFor (v, to - from) ? loop (std::true_type {}) : loop (std::false_type {});
}

/** The rest of a voice's run once its drum is in `x[from..end)`: the voice's drive (a
    normalised tanh mixed in, which holds nothing from sample to sample, so it goes four samples
    at a time), then what the bank's `finish (voice, x, age)` makes of it (a tone filter, the
    box), then the choke, the velocity and any declick tail, into `y`. `firstAge` is the voice's
    age at `from`. */
template <typename Drum, typename Finish>
VARO_ALWAYS_INLINE void finishRun (Drum& v, float* x, const float* choke, float* y, int from, int end, double firstAge,
                                   Finish finish) noexcept
{
    if (v.driveMix > 0.0f)
        driveRun (x + from, end - from, v.driveGain, v.driveNorm, v.driveMix);

    const auto loop = [&] (auto choked) noexcept {
        double age = firstAge;
        for (int j = from; j < end; ++j)
        {
            float u = finish (v, x[j], age);
            if constexpr (decltype (choked)::value)
                u *= choke[j];
            y[j] = u * v.velocityGain;
            age += v.ageStep;
        }
    };
    if (v.choked)
        loop (std::true_type {});
    else
        loop (std::false_type {});
    if (end > from)
        v.lastOut = y[end - 1];

    // The declick tail of a voice struck while it sounded, until it has fallen away.
    for (int j = from; j < end && v.tail != 0.0f; ++j)
    {
        v.tail *= v.tailFall;
        if (std::abs (v.tail) < 0.00001f)
            v.tail = 0.0f;
        y[j] = v.tail + y[j];
    }
}

/** A run of the active voice of `lane` of `bank` from sample `from` to `to` into `y`, one
    sample at a time with the bank's own sample step: the declick tail decays (by `tailFall`),
    then `bank.renderVoice (voice, drum, draws)` gives the voice's sample from sample j's noise
    at `draws + (j - from) * stride`, and the sample is the tail plus that. The run goes on a copy
    of the voice, which the compiler can keep apart from the noise and the buffers, with the
    drum known outside the sample loop. Returns the sample after the one at which the voice
    ended, or `to`: a `renderRun` for renderChunk, for banks whose sample step stays as it is. */
template <typename Bank>
VARO_ALWAYS_INLINE int renderSampleByStep (Bank& bank, int lane, const float* draws, int stride, float* y, int from,
                                           int to) noexcept
{
    auto v = bank.voices[(size_t) lane];
    const int ended = withDrum (std::clamp ((int) bank.drum[(size_t) lane], 0, 7), [&] (auto d) noexcept {
        for (int j = from; j < to; ++j)
        {
            if (v.tail != 0.0f)
            {
                v.tail *= v.tailFall;
                if (std::abs (v.tail) < 0.00001f)
                    v.tail = 0.0f;
            }
            y[j] = v.tail + bank.renderVoice (v, decltype (d)::value, draws + (j - from) * stride);
            if (! v.active)
                return j + 1;
        }
        return to;
    });
    bank.voices[(size_t) lane] = v;
    return ended;
}

/** One sample of voice `lane` of `bank`, with its declick: the tail decays (1.5 ms) and an
    active voice renders (drawing its noise from the bank's generator) and may end; the result is
    the tail plus the rendered sample. A silent voice gives 0. */
template <typename Bank>
float renderSample (Bank& bank, int lane) noexcept
{
    auto& v = bank.voices[(size_t) lane];
    float y = 0.0f;
    if (v.active)
    {
        const float n = noiseDraw (bank.noise, bank.noiseLevel);
        bank.renderRun (lane, &n, 1, &y, 0, 1);
    }
    else if (v.tail != 0.0f)
    {
        renderTail (v, &y, 0, 1);
    }
    return y;
}

/** Renders the sounding voices `lanes[0..count)` of `bank` (in lane order) over `m` samples
    (at most the scratch's kMaxChunk), adding each lane's samples into `out[lane]`, and raises
    `sounded[lane]` to the samples up to the last the voice sounded (m if it still sounds). A
    lane whose bit (1 << lane) is set in `fresh` holds nothing yet: its samples are written
    rather than added (all m of them), and its bit is cleared. Returns the lanes (bit 1 << lane)
    whose voice still sounds (is active or has a tail left) at the chunk's end.

    The samples, the voices and the noise come out as from calling `bank.render (lane)` for each
    lane in turn, sample by sample (to the bit in the baseline build; within float rounding in
    the AVX2 build, see engine/dsp/Isa.h): every playing voice draws the same number of noise
    values every sample, in lane order. The chunk's noise is therefore drawn ahead for the voices
    that play, and each voice renders the whole run at once with its drum known outside the
    sample loop. When a voice ends before the run's last sample, the later draws belong to fewer
    voices: the run stops there, and the rest follows as a new run. A voice rendered before the
    end was known ran past it on draws that were not its own: it goes back to its copy and
    renders again up to the end (the draws up to there are the same). So that this happens
    seldom, the choked voices, which end within milliseconds, go first, and the voices that
    cannot end in the run go last and need no copy.

    The bank gives `voices` (with `active`, `choked`, `tail` and `tailFall`), `noise` with
    the unit of its draws `noiseLevel` (dsp::noiseUnit of its rate), `scratch` (a VoiceChunk),
    `drawsPerSample (lane)`, the noise values the voice of `lane` draws each sample (at most the
    scratch's kMaxDraws), and `renderRun (lane, noise, stride, y, from, to)`: the active voice of
    `lane` from sample `from` to `to` into `y` (tail included), drawing sample j's noise from
    `noise[(j - from) * stride]` on; it returns the sample after the one at which the voice
    ended, or `to`; and `lastsThrough (lane, count)`, true only when the active voice of `lane`
    cannot end within its next `count` samples (false whenever that is not known). */
template <typename Bank>
unsigned renderChunk (Bank& bank, const int* lanesIn, int count, int m, float* const* out, int* sounded,
                      unsigned& fresh) noexcept
{
    auto& s = bank.scratch;
    int lanes[8];
    int reach[8] = {};
    std::copy_n (lanesIn, count, lanes);
    // A lane whose samples hold nothing yet is rendered straight into them.
    float* y[8];
    unsigned direct = 0;
    unsigned given = 0; // the lanes this bank renders into
    for (int k = 0; k < count; ++k)
    {
        const int l = lanes[k];
        given |= 1u << l;
        direct |= fresh & (1u << l);
        y[l] = (fresh & (1u << l)) != 0 ? out[l] : s.out[l];
    }
    fresh &= ~direct;

    for (int from = 0; from < m && count > 0;)
    {
        int playing[8];
        int numPlaying = 0;
        unsigned played = 0;
        for (int k = 0; k < count; ++k)
            if (bank.voices[(size_t) lanes[k]].active)
            {
                played |= 1u << lanes[k];
                playing[numPlaying++] = lanes[k];
            }

        int to = m;
        if (numPlaying > 0)
        {
            // Each sample's draws lie side by side, voice after voice in lane order.
            int first[8];
            int perSample = 0;
            for (int k = 0; k < numPlaying; ++k)
            {
                first[k] = perSample;
                perSample += bank.drawsPerSample (playing[k]);
            }
            const std::uint32_t seed = bank.noise;
            noiseDraws (bank.noise, s.noise, perSample * (m - from), bank.noiseLevel);

            // The order the voices render in: choked ones first, then those that may end in
            // the run, then those that cannot (see lastsThrough), otherwise lane order.
            int order[8], rank[8];
            int mayEnd = 0; // how many voices at the front of the order may end
            for (int k = 0; k < numPlaying; ++k)
            {
                const int l = playing[k];
                rank[k] = bank.voices[(size_t) l].choked ? 0 : bank.lastsThrough (l, to - from) ? 2 : 1;
                mayEnd += rank[k] < 2 ? 1 : 0;
                int i = k;
                for (; i > 0 && rank[order[i - 1]] > rank[k]; --i)
                    order[i] = order[i - 1];
                order[i] = k;
            }

            // Each voice goes up to the earliest end so far. Only a voice that a later one may
            // end before needs a copy to go back to: none of those that follow the last voice
            // that may end.
            int ran[8];
            for (int i = 0; i < numPlaying; ++i)
            {
                const int k = order[i];
                const int l = playing[k];
                if (i + 1 < mayEnd)
                    s.saved[(size_t) k] = bank.voices[(size_t) l];
                ran[k] = bank.renderRun (l, s.noise + first[k], perSample, y[l], from, to);
                to = std::min (to, ran[k]);
            }

            if (to < m)
            {
                // The generator moves on only by the draws up to the end.
                bank.noise = seed;
                noiseDraws (bank.noise, s.noise, perSample * (to - from), bank.noiseLevel);
                for (int k = 0; k < numPlaying; ++k)
                    if (ran[k] > to)
                    {
                        const int l = playing[k];
                        bank.voices[(size_t) l] = s.saved[(size_t) k];
                        bank.renderRun (l, s.noise + first[k], perSample, y[l], from, to);
                    }
            }
        }

        int kept = 0;
        for (int k = 0; k < count; ++k)
        {
            const int l = lanes[k];
            auto& v = bank.voices[(size_t) l];
            reach[l] = (played & (1u << l)) != 0 ? to : renderTail (v, y[l], from, to);
            if (! v.active && v.tail == 0.0f)
                sounded[l] = std::max (sounded[l], reach[l]);
            else
                lanes[kept++] = l;
        }
        count = kept;
        from = to;
    }

    unsigned still = 0;
    for (int k = 0; k < count; ++k)
    {
        sounded[lanes[k]] = m;
        still |= 1u << lanes[k];
    }
    for (; given != 0; given &= given - 1)
    {
        const int l = __builtin_ctz (given);
        if ((direct & (1u << l)) != 0)
            std::fill (out[l] + reach[l], out[l] + m, 0.0f);
        else
            for (int j = 0; j < reach[l]; ++j)
                out[l][j] += s.out[l][j];
    }
    return still;
}

} // namespace varo::dsp

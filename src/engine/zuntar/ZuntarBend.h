#pragma once

#include "engine/dsp/FastMath.h"
#include "engine/dsp/Vectors.h"
#include "engine/zuntar/ZuntarBlocks.h"

#include <cstring>

// The pitch bend of the resonator drums (bass drum, toms, snare), worked out for a whole run
// before its sample loop. While the pitch falls into the note, each sample retunes the
// resonators: an exponential, a tangent and the filter's divisions, none of which depends on the
// sound. Taken out of the sample loop they go several samples at a time, and the loop only loads
// the coefficients. The values are those the per-sample form gives: the same operations in the
// same order (in the AVX2 build the exponentials come from dsp::exp2Run, within float rounding).
namespace varo::zuntar::blocks
{

/** The samples of a run on which the bend moves the resonators. */
struct BendRun
{
    int moving = 0;     // samples 0..moving-1 retune by the fast tangent (moveFilter) ...
    bool ends = false;  // ... and sample `moving` is the last, where the pitch settles (setResonator)

    int count() const noexcept { return moving + (ends ? 1 : 0); }
};

#if defined(__GNUC__)
/** True when every lane of an eight-lane comparison holds. */
VARO_ALWAYS_INLINE bool allOf (dsp::vec::I8 m) noexcept
{
    using namespace dsp::vec;
    const auto both = (L2) (__builtin_shufflevector (m, m, 0, 1, 2, 3) & __builtin_shufflevector (m, m, 4, 5, 6, 7));
    return (both[0] & both[1]) == -1;
}
#endif

/** The first of `count` exponents that rounds to no bend (|e| below kNoBend), or `count`. */
VARO_ALWAYS_INLINE int firstWithout (const float* e, int count) noexcept
{
    int j = 0;
#if defined(__GNUC__)
    using namespace dsp::vec;
    for (; j + 8 <= count; j += 8)
    {
        F8 x;
        std::memcpy (&x, e + j, sizeof x);
        const F8 size = x < 0.0f ? -x : x;
        if (! allOf (! (size < kNoBend)))
            break;
    }
#endif
    for (; j < count; ++j)
        if (std::abs (e[j]) < kNoBend)
            return j;
    return count;
}

/** The bend of the voice's next `count` samples (at most N): `p[j]` for the moving samples
    (2^depth at the strike falling to 1), and where the bend rounds to no change, as blocks::bend
    decides it. The voice's bend fall moves on by the samples that bend; once it has ended,
    `bendDone` is set. */
template <bool Wide, int N>
VARO_ALWAYS_INLINE BendRun bendAhead (Voice& v, float* p, int count) noexcept
{
    BendRun run;
    if (v.bendDone)
        return run;
    // The exponents of the whole run first, then the first that rounds to no bend: two loops
    // without a test that leaves each sample's. The fall moves on to just past that sample.
    float e[N];
    const dsp::Fall start = v.bendFall;
    for (int j = 0; j < count; ++j)
        e[j] = v.bendDepth * v.bendFall.next();
    run.moving = firstWithout (e, count);
    if (run.moving < count)
    {
        v.bendFall = start;
        for (int j = 0; j <= run.moving; ++j)
            v.bendFall.next();
        v.bendDone = true;
        run.ends = true;
    }
    if constexpr (Wide)
        dsp::exp2Run (e, p, run.moving);
    else
        for (int j = 0; j < run.moving; ++j)
            p[j] = std::exp2 (e[j]);
    return run;
}

/** A resonator's coefficients for each sample of a run that bends. */
template <int N>
struct BentResonator
{
    float g[N], k[N], a1[N], a2[N], a3[N];

    /** What the resonator's band-pass output reads of sample j's coefficients. The other two
        (g, and k, which only the high-pass output reads) are set by `settle`. */
    VARO_ALWAYS_INLINE void applyTo (Svf& s, int j) const noexcept
    {
        s.a1 = a1[j];
        s.a2 = a2[j];
        s.a3 = a3[j];
    }

    /** Sample j's coefficients, all of them, for the resonator to keep from the last sample of a
        run that bent. */
    void settle (Svf& s, int j) const noexcept
    {
        s.g = g[j];
        s.k = k[j];
        applyTo (s, j);
    }

    /** Samples `to` .. `to + count - 1` take sample `from`'s coefficients. */
    VARO_ALWAYS_INLINE void repeat (int from, int to, int count) noexcept
    {
        for (float* c : { g, k, a1, a2, a3 })
            std::fill_n (c + to, count, c[from]);
    }

    void store (const Svf& s, int j) noexcept
    {
        g[j] = s.g;
        k[j] = s.k;
        a1[j] = s.a1;
        a2[j] = s.a2;
        a3[j] = s.a3;
    }
};


/** The coefficients of a resonator tuned to `base` times the bend with a damping of `damping`
    over the bend, as blocks::bendResonator sets them sample by sample. */
template <int N>
VARO_ALWAYS_INLINE void bendResonatorRun (BentResonator<N>& r, const BendRun& run, const float* p, float base,
                                          float damping, float fs) noexcept
{
    int j = 0;
#if defined(__GNUC__)
    // Eight at a time, by the operations of cutoff, resonatorDamping, tanOfAngle and Svf::setG.
    using namespace dsp::vec;
    const float limit = 0.45f * fs;
    for (; j + 8 <= run.moving; j += 8)
    {
        F8 bend;
        std::memcpy (&bend, p + j, sizeof bend);
        // Late in the fall the bend rounds to one value for many samples in a row; eight of the
        // last sample's bend take its coefficients again, which are what working them out gives.
        if (j > 0 && allOf (bend == p[j - 1]))
        {
            r.repeat (j - 1, j, 8);
            continue;
        }
        const F8 f = base * bend;
        const F8 d = damping / bend;
        F8 c = f >= 10.0f ? f : F8 {} + 10.0f;
        c = limit < c ? F8 {} + limit : c;
        const F8 k = d < 0.0005f ? F8 {} + 0.0005f : (2.0f < d ? F8 {} + 2.0f : d);
        const F8 angle = kPi * c / fs;
        // A cutoff within 10 Hz .. 0.45 fs gives an angle within tanOfAngle's range; anything
        // else (a rate of no sense) goes one at a time, to the library.
        if (! allOf (angle >= 0.0f && angle <= 1.42f))
            break;
        const auto tangent = [] (F4 half) noexcept {
            const D4 x = __builtin_convertvector (half, D4);
            const D4 z = x * x;
            D4 num = z * 1.0 - 990.0, den = z * 45.0 - 13860.0;
            num = num * z + 135135.0;
            den = den * z + 945945.0;
            num = num * z - 4729725.0;
            den = den * z - 16216200.0;
            num = num * z + 34459425.0;
            den = den * z + 34459425.0;
            return __builtin_convertvector (x * num / den, F4);
        };
        const F8 g = __builtin_shufflevector (tangent (__builtin_shufflevector (angle, angle, 0, 1, 2, 3)),
                                              tangent (__builtin_shufflevector (angle, angle, 4, 5, 6, 7)), 0, 1, 2,
                                              3, 4, 5, 6, 7);
        const F8 a1 = 1.0f / (1.0f + g * (g + k));
        const F8 a2 = g * a1;
        const F8 a3 = g * a2;
        std::memcpy (r.g + j, &g, sizeof g);
        std::memcpy (r.k + j, &k, sizeof k);
        std::memcpy (r.a1 + j, &a1, sizeof a1);
        std::memcpy (r.a2 + j, &a2, sizeof a2);
        std::memcpy (r.a3 + j, &a3, sizeof a3);
    }
#endif
    Svf s;
    for (; j < run.moving; ++j)
    {
        moveFilter (s, base * p[j], resonatorDamping (damping / p[j]), fs);
        r.store (s, j);
    }
    if (run.ends)
    {
        setResonator (s, base, damping, fs);
        r.store (s, run.moving);
    }
}

/** One sample of a resonator that bends: its band-pass with sample j's coefficients from `r`,
    which the resonator itself does not keep. */
template <int N>
VARO_ALWAYS_INLINE float bentBand (Svf& s, const BentResonator<N>& r, int j, float u) noexcept
{
    Svf bentNow = s;
    r.applyTo (bentNow, j);
    const float band = bentNow.tick (u).band;
    s.ic1 = bentNow.ic1;
    s.ic2 = bentNow.ic2;
    return band;
}

/** Rings resonator `s` over the `count` samples of a run, sample j struck by `input (j)`, its
    band-pass into `out[j]`. The first `bentCount` samples take their coefficients from `r`
    (bendResonatorRun), and the resonator keeps the last of them. A resonator whose input does
    not hang on the drum's envelope rings ahead of the run's sample loop this way: a loop of its
    own, which reads the bent coefficients where they lie. `also (j)` does the drum's other work
    of sample j that does not wait on the resonator (its filtered noise), in the same loop, so
    that the chains of both overlap. */
template <int N, typename Input, typename Also>
VARO_ALWAYS_INLINE void ringRun (Svf& s, const BentResonator<N>& r, int bentCount, float* out, int count, Input input,
                                 Also also) noexcept
{
    int j = 0;
    for (; j < bentCount; ++j)
    {
        out[j] = bentBand (s, r, j, input (j));
        also (j);
    }
    if (bentCount > 0)
        r.settle (s, bentCount - 1);
    for (; j < count; ++j)
    {
        out[j] = s.tick (input (j)).band;
        also (j);
    }
}

/** ringRun of two resonators side by side in one loop (`s` struck by `input`, `s2` by nothing):
    two chains that do not wait on each other. */
template <int N, typename Input, typename Also>
VARO_ALWAYS_INLINE void ringRunTwo (Svf& s, const BentResonator<N>& r, float* out, Svf& s2, const BentResonator<N>& r2,
                                    float* out2, int bentCount, int count, Input input, Also also) noexcept
{
    int j = 0;
    for (; j < bentCount; ++j)
    {
        out[j] = bentBand (s, r, j, input (j));
        out2[j] = bentBand (s2, r2, j, 0.0f);
        also (j);
    }
    if (bentCount > 0)
    {
        r.settle (s, bentCount - 1);
        r2.settle (s2, bentCount - 1);
    }
    for (; j < count; ++j)
    {
        out[j] = s.tick (input (j)).band;
        out2[j] = s2.tick (0.0f).band;
        also (j);
    }
}

} // namespace varo::zuntar::blocks

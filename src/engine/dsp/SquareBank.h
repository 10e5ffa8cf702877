#pragma once

#include "engine/dsp/Blep.h"
#include "engine/dsp/Inline.h"
#include "engine/dsp/Vectors.h"

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace varo::dsp
{

/** Six band-limited squares side by side, the metallic source of the hats and the cymbals. Each
    is read at its phase (its step edges rounded off over one sample by the polynomial
    correction) and then its phase moves on by its step; phases are doubles so long notes keep
    their pitch. The six run four at a time in vector registers (all eight slots at once in
    renderWide), with the very operations of one square alone, so the result does not depend on
    how they are grouped. */
struct SquareBank
{
    static constexpr int kSquares = 6;

    alignas (32) double phase[8] = {};
    alignas (32) double step[8] = {};   // cycles per sample, widened from stepOf
    alignas (32) float stepOf[8] = {};
    // Every step below one cycle: a phase in 0..1 then stays below 2 as it moves, so its wrap
    // takes one cycle off, which is what taking its whole part off comes to.
    bool narrow = true;

    void setStep (int i, float d) noexcept
    {
        stepOf[i] = d;
        step[i] = (double) d;
        narrow = true;
        for (const double each : step)
            narrow = narrow && each < 1.0;
    }

    void clearPhases() noexcept
    {
        for (double& p : phase)
            p = 0.0;
    }

    /** One sample of every square into out[0..5] (out needs room for 8). */
    void render (float* out) noexcept
    {
#if defined(__SSE2__)
        for (int g = 0; g < 8; g += 4)
        {
            const __m128 t = _mm_movelh_ps (_mm_cvtpd_ps (_mm_load_pd (phase + g)), _mm_cvtpd_ps (_mm_load_pd (phase + g + 2)));
            const __m128 d = _mm_load_ps (stepOf + g);
            const __m128 one = _mm_set1_ps (1.0f);
            const __m128 half = _mm_set1_ps (0.5f);
            __m128 t2 = _mm_add_ps (t, half);
            t2 = _mm_sub_ps (t2, _mm_and_ps (_mm_cmpge_ps (t2, one), one));
            const __m128 sign = _mm_or_ps (_mm_and_ps (_mm_cmplt_ps (t, half), one),
                                           _mm_andnot_ps (_mm_cmplt_ps (t, half), _mm_set1_ps (-1.0f)));
            // Most samples lie more than a step away from both edges of all four squares: there
            // every correction is 0 and the square is its sign, so the divisions are skipped.
            const __m128 top = _mm_sub_ps (one, d);
            const __m128 near = _mm_or_ps (_mm_or_ps (_mm_cmplt_ps (t, d), _mm_cmpgt_ps (t, top)),
                                           _mm_or_ps (_mm_cmplt_ps (t2, d), _mm_cmpgt_ps (t2, top)));
            if (_mm_movemask_ps (near) == 0)
                _mm_storeu_ps (out + g, sign);
            else
                _mm_storeu_ps (out + g, _mm_sub_ps (_mm_add_ps (sign, blep (t, d)), blep (t2, d)));
        }
        for (int g = 0; g < 8; g += 2)
        {
            __m128d p = _mm_add_pd (_mm_load_pd (phase + g), _mm_load_pd (step + g));
            const __m128d one = _mm_set1_pd (1.0);
            const __m128d whole = narrow ? one : _mm_cvtepi32_pd (_mm_cvttpd_epi32 (p));
            p = _mm_sub_pd (p, _mm_and_pd (_mm_cmpge_pd (p, one), whole));
            _mm_store_pd (phase + g, p);
        }
#else
        for (int i = 0; i < kSquares; ++i)
        {
            const float t = (float) phase[i];
            float t2 = t + 0.5f;
            if (t2 >= 1.0f)
                t2 -= 1.0f;
            out[i] = (t < 0.5f ? 1.0f : -1.0f) + blep (t, stepOf[i]) - blep (t2, stepOf[i]);
            phase[i] += step[i];
            if (phase[i] >= 1.0)
                phase[i] -= std::floor (phase[i]);
        }
#endif
    }

#if defined(__GNUC__)
    /** render's very operations on all eight slots at once, in the compiler's 32-byte vectors:
        for the AVX2 build of a voice's loop, which takes them in single operations. (A build
        without AVX takes them piece by piece, slower than render.) */
    VARO_ALWAYS_INLINE void renderWide (float* out) noexcept
    {
        const D4 p0 = load (phase), p1 = load (phase + 4);
        const F8 t = __builtin_shufflevector (__builtin_convertvector (p0, F4), __builtin_convertvector (p1, F4),
                                              0, 1, 2, 3, 4, 5, 6, 7);
        const F8 d = load (stepOf);
        F8 t2 = t + 0.5f;
        t2 = t2 >= 1.0f ? t2 - 1.0f : t2;
        const F8 sign = t < 0.5f ? F8 {} + 1.0f : F8 {} - 1.0f;
        // Most samples lie more than a step away from both edges of every square: there every
        // correction is 0 and the square is its sign, so the divisions are skipped.
        const F8 top = 1.0f - d;
        const I8 near = (t < d) | (t > top) | (t2 < d) | (t2 > top);
        const L2 any = (L2) (__builtin_shufflevector (near, near, 0, 1, 2, 3) | __builtin_shufflevector (near, near, 4, 5, 6, 7));
        const F8 y = (any[0] | any[1]) == 0 ? sign : sign + blep (t, d) - blep (t2, d);
        __builtin_memcpy (out, &y, sizeof y);

        if (narrow)
        {
            store (phase, wrappedOnce (p0 + load (step)));
            store (phase + 4, wrappedOnce (p1 + load (step + 4)));
        }
        else
        {
            store (phase, wrapped (p0 + load (step)));
            store (phase + 4, wrapped (p1 + load (step + 4)));
        }
    }
#else
    void renderWide (float* out) noexcept { render (out); }
#endif

    /** render in a baseline build's loop, renderWide in an AVX2 build's. */
    template <bool Wide>
    VARO_ALWAYS_INLINE void renderFor (float* out) noexcept
    {
        if constexpr (Wide)
            renderWide (out);
        else
            render (out);
    }

private:
    static float blep (float u, float d) noexcept { return blepCorrection (u, d); }

#if defined(__SSE2__)
    static __m128 blep (__m128 u, __m128 d) noexcept
    {
        const __m128 one = _mm_set1_ps (1.0f);
        const __m128 two = _mm_set1_ps (2.0f);
        const __m128 rising = _mm_cmplt_ps (u, d);
        const __m128 falling = _mm_andnot_ps (rising, _mm_cmpgt_ps (u, _mm_sub_ps (one, d)));
        // One division serves both edges: w = u / d after the rising one, (u - 1) / d before it.
        const __m128 w = _mm_div_ps (_mm_sub_ps (u, _mm_and_ps (falling, one)), d);
        const __m128 w2 = _mm_mul_ps (w, w);
        const __m128 tw = _mm_mul_ps (two, w);
        const __m128 early = _mm_sub_ps (_mm_sub_ps (tw, w2), one);
        const __m128 late = _mm_add_ps (_mm_add_ps (w2, tw), one);
        return _mm_or_ps (_mm_and_ps (rising, early), _mm_and_ps (falling, late));
    }
#endif

#if defined(__GNUC__)
    using F8 = vec::F8;
    using F4 = vec::F4;
    using I8 = vec::I8;
    using I4 = vec::I4;
    using D4 = vec::D4;
    using L2 = vec::L2;

    VARO_ALWAYS_INLINE static D4 load (const double* from) noexcept
    {
        D4 v;
        __builtin_memcpy (&v, from, sizeof v);
        return v;
    }

    VARO_ALWAYS_INLINE static F8 load (const float* from) noexcept
    {
        F8 v;
        __builtin_memcpy (&v, from, sizeof v);
        return v;
    }

    VARO_ALWAYS_INLINE static void store (double* to, D4 v) noexcept { __builtin_memcpy (to, &v, sizeof v); }

    /** Phases past 1 back into 0..1, as phase - floor(phase) for phases below 2^31. */
    VARO_ALWAYS_INLINE static D4 wrapped (D4 p) noexcept
    {
        const D4 whole = __builtin_convertvector (__builtin_convertvector (p, I4), D4);
        return p >= 1.0 ? p - whole : p;
    }

    /** wrapped for phases below 2. */
    VARO_ALWAYS_INLINE static D4 wrappedOnce (D4 p) noexcept { return p >= 1.0 ? p - 1.0 : p; }

    /** blepCorrection of every slot: one division serves both edges, w = u / d after the
        rising one, (u - 1) / d before the falling one. */
    VARO_ALWAYS_INLINE static F8 blep (F8 u, F8 d) noexcept
    {
        const I8 rising = u < d;
        const I8 falling = ~rising & (u > 1.0f - d);
        const F8 w = (falling != 0 ? u - 1.0f : u) / d;
        const F8 w2 = w * w;
        const F8 tw = 2.0f * w;
        const F8 early = (tw - w2) - 1.0f;
        const F8 late = (w2 + tw) + 1.0f;
        return rising != 0 ? early : (falling != 0 ? late : F8 {});
    }
#endif
};

} // namespace varo::dsp

#pragma once

#include "engine/dsp/Blep.h"

#include <cmath>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace varo::dsp
{

/** Six band-limited squares side by side, the metallic source of the hats and the cymbals. Each
    is read at its phase (its step edges rounded off over one sample by the polynomial
    correction) and then its phase moves on by its step; phases are doubles so long notes keep
    their pitch. The six run four at a time in vector registers, with the very operations of one
    square alone, so the result does not depend on how they are grouped. */
struct SquareBank
{
    static constexpr int kSquares = 6;

    alignas (16) double phase[8] = {};
    alignas (16) double step[8] = {};   // cycles per sample, widened from stepOf
    alignas (16) float stepOf[8] = {};

    void setStep (int i, float d) noexcept
    {
        stepOf[i] = d;
        step[i] = (double) d;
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
            const __m128d whole = _mm_cvtepi32_pd (_mm_cvttpd_epi32 (p));
            p = _mm_sub_pd (p, _mm_and_pd (_mm_cmpge_pd (p, _mm_set1_pd (1.0)), whole));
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
};

} // namespace varo::dsp

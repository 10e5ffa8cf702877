#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace varo::dsp
{

/** Seed of every bank's noise generator at construction; never reseeded afterwards. */
constexpr std::uint32_t kNoiseSeed = 625341585u; // 0x2545F491

/** What a draw's integer is multiplied by: 2^-31, so that a draw lies in [-1, 1). */
constexpr float kNoiseUnit = 4.6566128730773926e-10f;

/** The unit of the noise that sounds in a voice at `sampleRate`. Noise of one variance a sample
    spreads its power evenly up to half the rate, so every band of it a filter picks out would
    lose 3 dB each time the rate doubles (and gain as much when it halves). Scaled by the square
    root of the rate over 48 kHz, a band holds the same power at every rate: the drums sound as
    they do at 48 kHz, where the unit is exactly kNoiseUnit. */
inline float noiseUnit (double sampleRate) noexcept
{
    const double fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    return (float) ((double) kNoiseUnit * std::sqrt (fs / 48000.0));
}

/** One draw of the 32-bit xorshift generator (13, 17, 5): advances `state` and returns the new
    state read as a signed 32-bit integer times `unit` (2^-31: a value in [-1, 1)). */
inline float noiseDraw (std::uint32_t& state, float unit = kNoiseUnit) noexcept
{
    std::uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return (float) (std::int32_t) x * unit;
}

/** `count` draws into `out`: the very values, and the very state after them, that `count` calls
    of noiseDraw with the same unit give. Four draws are made at a time: lane k of a vector holds
    the state k draws on from lane 0, and four steps of every lane give the next four states. */
inline void noiseDraws (std::uint32_t& state, float* out, int count, float unit = kNoiseUnit) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    if (count >= 8)
    {
        alignas (16) std::uint32_t first[4];
        std::uint32_t x = state;
        for (auto& f : first)
        {
            noiseDraw (x);
            f = x;
        }
        __m128i v = _mm_load_si128 (reinterpret_cast<const __m128i*> (first));
        __m128i last = v;
        const __m128 scale = _mm_set1_ps (unit);
        for (; i + 4 <= count; i += 4)
        {
            _mm_storeu_ps (out + i, _mm_mul_ps (_mm_cvtepi32_ps (v), scale));
            last = v;
            for (int step = 0; step < 4; ++step)
            {
                v = _mm_xor_si128 (v, _mm_slli_epi32 (v, 13));
                v = _mm_xor_si128 (v, _mm_srli_epi32 (v, 17));
                v = _mm_xor_si128 (v, _mm_slli_epi32 (v, 5));
            }
        }
        state = (std::uint32_t) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (last, 3));
    }
#endif
    for (; i < count; ++i)
        out[i] = noiseDraw (state, unit);
}

} // namespace varo::dsp

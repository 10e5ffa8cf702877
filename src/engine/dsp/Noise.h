#pragma once

#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
    #include <emmintrin.h>
    #include <xmmintrin.h>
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

/** One step of the generator on the state alone. */
constexpr std::uint32_t noiseStep (std::uint32_t x) noexcept
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

/** One draw of the 32-bit xorshift generator (13, 17, 5): advances `state` and returns the new
    state read as a signed 32-bit integer times `unit` (2^-31: a value in [-1, 1)). */
inline float noiseDraw (std::uint32_t& state, float unit = kNoiseUnit) noexcept
{
    state = noiseStep (state);
    return (float) (std::int32_t) state * unit;
}

/** The generator's state `Steps` steps on, in four table look-ups. Each step shifts and xors
    bits, so the state after `Steps` steps is the xor, over the state's four bytes, of where each
    byte alone would have gone: `table[b][v]` is that for the byte value v in byte b. */
template <int Steps>
struct NoiseJump
{
    std::uint32_t table[4][256] {};

    constexpr NoiseJump() noexcept
    {
        for (int b = 0; b < 4; ++b)
            for (std::uint32_t v = 0; v < 256; ++v)
            {
                std::uint32_t x = v << (8 * b);
                for (int step = 0; step < Steps; ++step)
                    x = noiseStep (x);
                table[b][v] = x;
            }
    }

    std::uint32_t operator() (std::uint32_t x) const noexcept
    {
        return table[0][x & 255u] ^ table[1][(x >> 8) & 255u] ^ table[2][(x >> 16) & 255u] ^ table[3][x >> 24];
    }
};

/** Draws a run of noise takes at a time: four blocks of this many consecutive draws. */
constexpr int kNoiseBlock = 16;

inline constexpr NoiseJump<kNoiseBlock> noiseBlockJump {};

/** `count` draws into `out`: the very values, and the very state after them, that `count` calls
    of noiseDraw with the same unit give.

    Runs of 4 * kNoiseBlock draws go as four blocks side by side: lane k of a vector holds the
    state that starts block k (kNoiseBlock steps on from lane k - 1, by the jump table), so each
    step of the vector gives one draw of every block, and four steps turned on their side give
    four draws in a row of each. The rest goes four draws at a time (lane k holds the state k
    draws on from lane 0, and four steps of every lane give the next four), then one by one. */
inline void noiseDraws (std::uint32_t& state, float* out, int count, float unit = kNoiseUnit) noexcept
{
    int i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps (unit);
    const auto step = [] (__m128i v) noexcept {
        v = _mm_xor_si128 (v, _mm_slli_epi32 (v, 13));
        v = _mm_xor_si128 (v, _mm_srli_epi32 (v, 17));
        return _mm_xor_si128 (v, _mm_slli_epi32 (v, 5));
    };

    constexpr int run = 4 * kNoiseBlock;
    for (; i + run <= count; i += run)
    {
        const std::uint32_t s1 = noiseBlockJump (state);
        const std::uint32_t s2 = noiseBlockJump (s1);
        const std::uint32_t s3 = noiseBlockJump (s2);
        __m128i v = _mm_set_epi32 ((int) s3, (int) s2, (int) s1, (int) state);
        float* o = out + i;
        for (int t = 0; t < kNoiseBlock; t += 4)
        {
            v = step (v);
            __m128 f0 = _mm_mul_ps (_mm_cvtepi32_ps (v), scale);
            v = step (v);
            __m128 f1 = _mm_mul_ps (_mm_cvtepi32_ps (v), scale);
            v = step (v);
            __m128 f2 = _mm_mul_ps (_mm_cvtepi32_ps (v), scale);
            v = step (v);
            __m128 f3 = _mm_mul_ps (_mm_cvtepi32_ps (v), scale);
            _MM_TRANSPOSE4_PS (f0, f1, f2, f3);
            _mm_storeu_ps (o + t, f0);
            _mm_storeu_ps (o + kNoiseBlock + t, f1);
            _mm_storeu_ps (o + 2 * kNoiseBlock + t, f2);
            _mm_storeu_ps (o + 3 * kNoiseBlock + t, f3);
        }
        // The last block's last state is where the run's next draw starts.
        state = (std::uint32_t) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (v, 3));
    }

    if (count - i >= 8)
    {
        alignas (16) std::uint32_t first[4];
        std::uint32_t x = state;
        for (auto& f : first)
            f = x = noiseStep (x);
        __m128i v = _mm_load_si128 (reinterpret_cast<const __m128i*> (first));
        __m128i last = v;
        for (; i + 4 <= count; i += 4)
        {
            _mm_storeu_ps (out + i, _mm_mul_ps (_mm_cvtepi32_ps (v), scale));
            last = v;
            v = step (step (step (step (v))));
        }
        state = (std::uint32_t) _mm_cvtsi128_si32 (_mm_shuffle_epi32 (last, 3));
    }
#endif
    for (; i < count; ++i)
        out[i] = noiseDraw (state, unit);
}

} // namespace varo::dsp

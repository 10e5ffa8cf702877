#include "engine/zuntar/ZuntarDrums.h"

#include <cstring>

namespace varo::zuntar::drums
{

using namespace blocks;

namespace
{
// The six square partials at a tuning of 1, in Hz.
constexpr float kPartials[6] = { 205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f };
} // namespace

// Both hats: six detuned squares mixed against noise ("METAL"), through a resonant band-pass
// ("RING"), a high-pass and a low-pass the tone knob moves.
void setUpHat (Voice& v, const Knobs& k, float fs) noexcept
{
    for (int i = 0; i < 6; ++i)
        v.squares.setStep (i, v.freq * kPartials[i] / fs);
    setFilter (v.filter[0], 7500.0f * std::sqrt (v.freq), quality (0.7f + 5.0f * k.shapeB), fs);
    setFilter (v.filter[1], 3000.0f * std::exp2 (2.0f * k.tone), 1.66666663f, fs);
    setFilter (v.filter[2], 9000.0f * std::exp2 (0.9f * k.tone), 1.66666663f, fs);
}

void hatMetal (const Voice& v, const float (*squares)[8], float* metal, int count) noexcept
{
    const float a = v.shapeA;
    int j = 0;
#if defined(__GNUC__)
    // Eight samples at a time: their squares turned from rows (one a sample) into columns (one
    // a square), so the sums of the pairs go eight samples to a vector.
    using dsp::vec::F8;
    for (; j + 8 <= count; j += 8)
    {
        F8 r[8];
        std::memcpy (r, squares + j, sizeof r);
        F8 t[8], u[8];
        for (int i = 0; i < 8; i += 2)
        {
            t[i] = __builtin_shufflevector (r[i], r[i + 1], 0, 8, 1, 9, 4, 12, 5, 13);
            t[i + 1] = __builtin_shufflevector (r[i], r[i + 1], 2, 10, 3, 11, 6, 14, 7, 15);
        }
        for (int i = 0; i < 8; i += 4)
            for (int h = 0; h < 2; ++h)
            {
                u[i + 2 * h] = __builtin_shufflevector (t[i + h], t[i + h + 2], 0, 1, 8, 9, 4, 5, 12, 13);
                u[i + 2 * h + 1] = __builtin_shufflevector (t[i + h], t[i + h + 2], 2, 3, 10, 11, 6, 7, 14, 15);
            }
        // Column c of the eight samples: u[c] and u[c + 4] hold rows 0..3 and 4..7 of squares c
        // (low half) and c + 4 (high half).
        const auto low = [] (F8 x, F8 y) noexcept { return __builtin_shufflevector (x, y, 0, 1, 2, 3, 8, 9, 10, 11); };
        const auto high = [] (F8 x, F8 y) noexcept { return __builtin_shufflevector (x, y, 4, 5, 6, 7, 12, 13, 14, 15); };
        const F8 q0 = low (u[0], u[4]), q1 = low (u[1], u[5]), q2 = low (u[2], u[6]), q3 = low (u[3], u[7]);
        const F8 q4 = high (u[0], u[4]), q5 = high (u[1], u[5]);
        const F8 m = a * (((q0 + q1) + (q2 + q3) + (q4 + q5)) / 6.0f);
        std::memcpy (metal + j, &m, sizeof m);
    }
#endif
    for (; j < count; ++j)
    {
        const float* q = squares[j];
        metal[j] = a * (((q[0] + q[1]) + (q[2] + q[3]) + (q[4] + q[5])) / 6.0f);
    }
}

void hatSound (Voice& v, const float* n, int stride, float* sound, int count) noexcept
{
    const float noise = 0.7f * (1.0f - v.shapeA);
    const float ring = v.shapeB + 0.5f, dry = 0.5f * (1.0f - v.shapeB);
    for (int j = 0; j < count; ++j)
    {
        const float mix = sound[j] + noise * n[j * stride];
        const float b = nbp (v.filter[0], mix);
        const float u = ring * b + dry * mix;
        sound[j] = lp (v.filter[2], hp (v.filter[1], u));
    }
}

Out hat (Voice& v, float fade, float sound) noexcept
{
    const float level = v.levelFall.next();
    return { 2.8f * fade * level * sound, level };
}

} // namespace varo::zuntar::drums

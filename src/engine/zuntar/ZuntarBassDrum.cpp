#include "engine/dsp/QuickTanh.h"
#include "engine/zuntar/ZuntarDrums.h"

#include <cstring>

namespace varo::zuntar::drums
{

using namespace blocks;

// The bass drum: a resonator struck by its own initial state and nudged by a 0.6 ms beater pulse,
// its pitch falling into the note ("PUNCH", harder with velocity), shaped by an asymmetric
// waveshaper ("WAVE"), with a filtered noise click on top; the bank then closes a low-pass the
// tone knob opens.
void setUpBassDrum (Voice& v, const Knobs& k, float fs) noexcept
{
    v.bendDepth = (0.75f + 0.25f * v.velocity) * 3.0f * k.shapeA;
    v.bendTime = 0.006f + 0.018f * k.shapeA;
    v.damp1 = ringDamping (v.decay, v.freq);
    v.res1.ic2 = 1.0f;
    setFilter (v.filter[0], 2200.0f * std::exp2 (2.2f * k.tone), 1.41442716f, fs);
    setFilter (v.filter[1], 3200.0f, 1.25f, fs);
    // The wave shaper's offset and scale stay for the note.
    v.waveBias = std::tanh (0.35f * v.shapeB);
    v.waveScale = std::tanh (1.0f + 4.0f * v.shapeB);
}

Out bassDrum (Voice& v, float body) noexcept
{
    return { body, v.levelFall.next() };
}

float bassDrumClick (Voice& v, float n) noexcept
{
    return click (v, n, 0.9f * v.clickTone);
}

namespace
{
// The asymmetric wave shaper ("WAVE") on one sample or a vector of them, lane by lane the same.
template <typename T>
VARO_ALWAYS_INLINE T waveShape (T y, float amount, float offset, float scale) noexcept
{
    if (amount > 0.001f)
    {
        const float drive = 1.0f + 4.0f * amount;
        const float bias = 0.35f * amount;
        const T shaped = 1.15f * (dsp::quickTanhOf (drive * y + bias) - offset) / scale;
        y += amount * (shaped - y);
    }
    return y;
}
} // namespace

void shapeBassDrum (const Voice& v, float* x, const float* fade, const float* click, int count) noexcept
{
    const float amount = v.shapeB;
    int j = 0;
#if defined(__GNUC__)
    using dsp::vec::F8;
    for (; j + 8 <= count; j += 8)
    {
        F8 y, f, c;
        std::memcpy (&y, x + j, sizeof y);
        std::memcpy (&f, fade + j, sizeof f);
        std::memcpy (&c, click + j, sizeof c);
        y = f * waveShape (y, amount, v.waveBias, v.waveScale) + c;
        std::memcpy (x + j, &y, sizeof y);
    }
#endif
    for (; j < count; ++j)
        x[j] = fade[j] * waveShape (x[j], amount, v.waveBias, v.waveScale) + click[j];
}

} // namespace varo::zuntar::drums

#include "engine/dsp/FastMath.h"
#include "engine/zuntar/ZuntarDrums.h"

#include <algorithm>
#include <cstring>

namespace varo::zuntar::drums
{

using namespace blocks;

// The multi: noise through a resonator ("RES" narrows it) crossed with a tonal sine-triangle
// (shape A), swelling in over "SWELL" and falling with the decay, under a 12 kHz low-pass.
void setUpMulti (Voice& v, const Knobs& k, float fs) noexcept
{
    v.damp1 = 1.0f / (40.0f * k.tone * k.tone + 0.8f);
    v.auxTime = 0.0005f + 0.09f * k.shapeB * k.shapeB;
    setFilter (v.filter[0], 12000.0f, 1.41442716f, fs);
    v.step[0] = v.freq / fs;
}

float multiPhase (Voice& v) noexcept
{
    v.phase[0] += (double) v.step[0];
    wrap (v.phase[0]);
    return (float) v.phase[0];
}

namespace
{
// The tonal sine-triangle, from the sample's phase and its sine, scaled for the mix by `a`.
template <typename T>
VARO_ALWAYS_INLINE T tonalWave (T phase, T sine, float a) noexcept
{
    T d = phase - 0.5f;
    d = d < 0.0f ? -d : d;
    return a * (0.6f * sine + 0.4f * (1.0f - 4.0f * d));
}

// The swell at age t: t / rise, at most 1.
template <typename T>
VARO_ALWAYS_INLINE T swellAt (T t, float rise) noexcept
{
    const T rising = t / rise;
    return 1.0f < rising ? T {} + 1.0f : rising;
}
} // namespace

void multiAhead (const Voice& v, const float* phase, const float* sine, const float* times, float* tonal, float* swell,
                 int count) noexcept
{
    const float a = 0.8f * v.shapeA;
    int j = 0;
#if defined(__GNUC__)
    using dsp::vec::F8;
    for (; j + 8 <= count; j += 8)
    {
        F8 ph, sn;
        std::memcpy (&ph, phase + j, sizeof ph);
        std::memcpy (&sn, sine + j, sizeof sn);
        const F8 w = tonalWave (ph, sn, a);
        std::memcpy (tonal + j, &w, sizeof w);
    }
#endif
    for (; j < count; ++j)
        tonal[j] = tonalWave (phase[j], sine[j], a);

    // Ages no younger than the swell's time give a swell of 1 (t / rise rounds to 1 or more).
    if (times == nullptr)
    {
        std::fill_n (swell, count, 1.0f);
        return;
    }
    const float rise = v.auxTime;
    j = 0;
#if defined(__GNUC__)
    for (; j + 8 <= count; j += 8)
    {
        F8 t;
        std::memcpy (&t, times + j, sizeof t);
        t = swellAt (t, rise);
        std::memcpy (swell + j, &t, sizeof t);
    }
#endif
    for (; j < count; ++j)
        swell[j] = swellAt (times[j], rise);
}

void multiSound (Voice& v, const float* n, int stride, const float* tonal, float* sound, int count) noexcept
{
    // A narrower resonator passes less noise; sqrt of the damping evens out the loudness.
    const float gain = 3.0f * std::sqrt (v.damp1);
    const float noise = 1.0f - v.shapeA;
    for (int j = 0; j < count; ++j)
    {
        const float band = gain * bp (v.res1, n[j * stride]);
        sound[j] = lp (v.filter[0], tonal[j] + noise * band);
    }
}

Out multi (Voice& v, float sound, float swell) noexcept
{
    const float level = v.levelFall.next() * swell;
    return { level * sound, level };
}

} // namespace varo::zuntar::drums

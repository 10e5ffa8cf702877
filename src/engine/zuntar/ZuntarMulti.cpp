#include "engine/dsp/FastMath.h"
#include "engine/zuntar/ZuntarDrums.h"

#include <cstring>
#include <utility>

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

void multiAhead (const Voice& v, const float* phase, const float* sine, const float* times, float* tonal, float* swell,
                 int count) noexcept
{
    const float a = 0.8f * v.shapeA;
    const float rise = v.auxTime;
    const auto both = [a, rise] (auto ph, auto sn, auto t) noexcept {
        auto d = ph - 0.5f;
        d = d < 0.0f ? -d : d;
        const auto wave = 0.6f * sn + 0.4f * (1.0f - 4.0f * d);
        const auto rising = t / rise;
        return std::pair { a * wave, 1.0f < rising ? 1.0f : rising };
    };
    int j = 0;
#if defined(__GNUC__)
    using dsp::vec::F8;
    for (; j + 8 <= count; j += 8)
    {
        F8 ph, sn, t;
        std::memcpy (&ph, phase + j, sizeof ph);
        std::memcpy (&sn, sine + j, sizeof sn);
        std::memcpy (&t, times + j, sizeof t);
        const auto [w, s] = both (ph, sn, t);
        std::memcpy (tonal + j, &w, sizeof w);
        std::memcpy (swell + j, &s, sizeof s);
    }
#endif
    for (; j < count; ++j)
    {
        const auto [w, s] = both (phase[j], sine[j], times[j]);
        tonal[j] = w;
        swell[j] = s;
    }
}

Out multi (Voice& v, float n, float tonal, float swell) noexcept
{
    const float level = v.levelFall.next() * swell;
    // A narrower resonator passes less noise; sqrt of the damping evens out the loudness.
    const float band = 3.0f * std::sqrt (v.damp1) * bp (v.res1, n);
    return { level * lp (v.filter[0], tonal + (1.0f - v.shapeA) * band), level };
}

} // namespace varo::zuntar::drums

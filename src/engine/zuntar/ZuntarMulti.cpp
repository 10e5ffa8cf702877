#include "engine/dsp/FastMath.h"
#include "engine/zuntar/ZuntarDrums.h"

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

Out multi (Voice& v, float tf, float n, float ph, float sine) noexcept
{
    const float level = v.levelFall.next() * std::min (tf / v.auxTime, 1.0f);
    // A narrower resonator passes less noise; sqrt of the damping evens out the loudness.
    const float band = 3.0f * std::sqrt (v.damp1) * bp (v.res1, n);

    const float tonal = 0.6f * sine + 0.4f * (1.0f - 4.0f * std::abs (ph - 0.5f));

    const float a = v.shapeA;
    return { level * lp (v.filter[0], 0.8f * a * tonal + (1.0f - a) * band), level };
}

} // namespace varo::zuntar::drums

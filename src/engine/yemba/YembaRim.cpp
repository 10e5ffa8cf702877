#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// The rim: a ringing sine with a lower partial at 0.274 of it (shape B lengthens the ring and
// takes the partial out), a very short noise click (shape A), all through a high-pass the tone
// knob raises.
void setUpRim (Drum& v, float fs, float cutoffFactor) noexcept
{
    setFilter (v.filter[0], 2500.0f, 1.42857146f, fs);
    setFilter (v.filter[1], 100.0f * std::exp2 (5.0f * v.tone) * cutoffFactor, 1.42857146f, fs);
    v.step[0] = v.freq / fs;
    v.step[1] = 0.274f * v.freq / fs;
    v.blend[0] = (1.0f - v.shapeB) * 0.8f;
}

void startRim (Drum& v, double step) noexcept
{
    v.falls[0].start (envRate ((1.0f + 2.0f * v.shapeB) * v.decay), step);
    v.falls[1].start (envRate (0.7f * v.decay), step);
    v.falls[2].start (timeRate (0.0008f), step);
}

Out rim (Drum& v, float fade, float n, float s0, float s1) noexcept
{
    const float e1 = v.falls[0].next();
    const float e2 = v.falls[1].next();
    const float ring = s0 * e1 + v.blend[0] * s1 * e2; // the second sine weighed (1 - shape B) 0.8
    const float clickFall = v.falls[2].next();
    const float click = clickFall == 0.0f ? 0.0f : high (v.filter[0], n) * clickFall * v.shapeA * 1.2f * v.clickGain;
    return { high (v.filter[1], fade * ring + click), std::max (e2, e1) };
}

} // namespace varo::yemba::drums

#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// The kick: a sine whose pitch drops from up to 32 times its tuning into the note (shape A the
// depth, shape B its time), a noise click at the strike, and afterwards (in the bank) a low-pass
// that the tone knob opens.
void setUpKick (Drum& v, float fs, float cutoffFactor) noexcept
{
    setFilter (v.filter[0], 150.0f * std::exp2 (6.0f * v.tone) * cutoffFactor, 1.41442716f, fs);
    setFilter (v.filter[1], 1800.0f, 1.42857146f, fs);
    v.bendDepth = 5.0f * v.shapeA;
    v.bendTime = 0.002f * std::pow (100.0f, v.shapeB);
    v.clickTone = std::pow (v.tone, 1.2f);
}

void startKick (Drum& v, double step) noexcept
{
    v.falls[0].start (timeRate (v.bendTime), step);
    v.falls[1].start (envRate (v.decay), step);
    v.falls[2].start (timeRate (0.0015f), step);
}

Out kick (Drum& v, float fade, float n, float body) noexcept
{
    const float a = v.falls[1].next();
    // Once the click has fallen away its filter is no longer heard.
    const float clickFall = v.falls[2].next();
    const float click = clickFall == 0.0f ? 0.0f : band (v.filter[1], n) * clickFall * v.clickTone * 1.4f * v.clickGain;
    return { body * a * fade + click, a };
}

} // namespace varo::yemba::drums

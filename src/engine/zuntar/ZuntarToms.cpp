#include "engine/zuntar/ZuntarDrums.h"

namespace varo::zuntar::drums
{

using namespace blocks;

// Drum 1 and drum 2: a struck resonator whose pitch sweeps into the note ("MOD", up or down;
// "MOD TIME" on drum 1), fed a little noise that the tone knob raises, with a noise click filtered
// at 3.2 times the pitch. Drum 2 also rings an overtone resonator at 1.593 times the pitch,
// struck as hard as "OVERTONE" says and dying in 45 % of the decay. The bank closes a low-pass
// afterwards.
void setUpTom (Voice& v, const Knobs& k, bool withOvertone, float fs) noexcept
{
    v.bendDepth = (0.8f + 0.2f * v.velocity) * 2.0f * k.shapeA;
    v.bendTime = withOvertone ? 0.022f : 0.005f * std::pow (60.0f, k.shapeB);
    v.damp1 = ringDamping (v.decay, v.freq);
    v.res1.ic2 = 1.0f;
    if (withOvertone)
    {
        v.damp2 = ringDamping (0.45f * v.decay, 1.593f * v.freq);
        v.res2.ic2 = k.shapeB;
    }
    setFilter (v.filter[0], 5000.0f + 4000.0f * k.tone, 1.41442716f, fs);
    setFilter (v.filter[1], 3.2f * v.freq, 0.8333333f, fs);
}

Out tom (float fade, float body, float click, float level) noexcept
{
    return { fade * body + click, level };
}

float tomClick (Voice& v, float n) noexcept
{
    return click (v, n, 0.55f * v.tone);
}

} // namespace varo::zuntar::drums

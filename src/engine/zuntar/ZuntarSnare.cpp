#include "engine/zuntar/ZuntarDrums.h"

namespace varo::zuntar::drums
{

using namespace blocks;

// The snare: two resonators a ratio of 1.47 apart struck by 1 and 0.55, bent a third of an
// octave sharp at the strike, and the wires, noise through a high-pass and a low-pass that fall
// on their own time ("SNAP"). Shape A moves the balance from the body to the wires.
void setUpSnare (Voice& v, const Knobs& k, float fs) noexcept
{
    v.bendDepth = 0.35f;
    v.bendTime = 0.008f;
    v.damp1 = ringDamping (0.5f * v.decay, v.freq);
    v.damp2 = ringDamping (0.32f * v.decay, 1.47f * v.freq);
    v.res1.ic2 = 1.0f;
    v.res2.ic2 = 0.55f;
    setFilter (v.filter[0], 500.0f * std::exp2 (3.0f * k.tone), 1.42857146f, fs);
    setFilter (v.filter[1], 3000.0f * std::exp2 (2.3f * k.tone), 1.42857146f, fs);
    v.auxTime = (0.25f + 1.5f * k.shapeB) * v.decay;
}

float snareWires (Voice& v, float n) noexcept
{
    return lp (v.filter[1], hp (v.filter[0], n));
}

Out snare (Voice& v, float fade, float y1, float y2, float wires) noexcept
{
    const float body = 0.62f * y1 + 0.38f * y2;

    const float ea = v.levelFall.next();
    const float eb = v.auxFall.next();

    const float a = v.shapeA;
    return { fade * ((1.0f - 0.6f * a) * body + (0.25f + 1.2f * a) * (eb * wires)), std::max (ea, eb) };
}

} // namespace varo::zuntar::drums

#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// Both hats: six detuned squares (shape A mixes them against noise) through a resonant band-pass
// (shape B its ring), a high-pass and a low-pass the tone knob moves. The closed and the open hat
// differ only in their decay and in the choke.
void setUpHat (Drum& v, float fs, float cutoffFactor) noexcept
{
    setFilter (v.filter[0], 8000.0f * std::sqrt (v.freq), inverse (5.0f * v.shapeB + 0.7f), fs);
    setFilter (v.filter[1], 3000.0f * std::exp2 (2.0f * v.tone) * cutoffFactor, 1.66666663f, fs);
    setFilter (v.filter[2], 9000.0f * std::exp2 (0.9f * v.tone) * cutoffFactor, 1.66666663f, fs);
    setMetalSteps (v, fs);
    v.blend = { (1.0f - v.shapeA) * 0.7f, v.shapeB + 0.5f, 0.5f * (1.0f - v.shapeB) };
}

void startHat (Drum& v, double step) noexcept { v.falls[0].start (envRate (v.decay), step); }

Out hat (Drum& v, float fade, float n, const float* q) noexcept
{
    // Summed in pairs: the squares start each sample's chain, and three levels of additions
    // wait less than five.
    const float s = ((q[0] + q[1]) + (q[2] + q[3]) + (q[4] + q[5])) / 6.0f;
    // y = m s + (1 - m) 0.7 n and u = (r + 0.5) b + 0.5 (1 - r) y for the shapes m and r, their
    // weights set at the strike.
    const float y = v.shapeA * s + v.blend[0] * n;
    const float b = band (v.filter[0], y);
    const float u = v.blend[1] * b + v.blend[2] * y;
    const float l = low (v.filter[2], high (v.filter[1], u));
    const float a = v.falls[0].next();
    return { 2.2f * fade * l * a, a };
}

} // namespace varo::yemba::drums

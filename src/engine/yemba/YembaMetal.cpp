#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// The metal: from the same six squares as the hats, a cowbell (the two top partials through a
// band-pass, a fast knock then a slower fall) and a cymbal (all six and some noise through a
// band-pass and a high-pass). Shape A crosses from the bell to the cymbal, shape B narrows both
// band-passes. Its filters do not follow the box's cutoff.
void setUpMetal (Drum& v, float fs, float) noexcept
{
    setFilter (v.filter[0], 2640.0f * v.freq * std::exp2 (0.6f * (v.tone - 0.5f)), inverse (6.0f * v.shapeB + 2.0f), fs);
    setFilter (v.filter[1], 7000.0f * v.freq, inverse (3.0f * v.shapeB + 0.8f), fs);
    setFilter (v.filter[2], 3000.0f * std::exp2 (1.6f * v.tone), 1.66666663f, fs);
    setMetalSteps (v, fs);
    v.blend[0] = 1.0f - v.shapeA;
}

void startMetal (Drum& v, double step) noexcept
{
    v.falls[0].start (timeRate (0.012f), step);
    v.falls[1].start (envRate (0.5f * v.decay), step);
    v.falls[2].start (envRate (v.decay), step);
}

Out metal (Drum& v, float fade, float n, const float* q) noexcept
{
    // Summed in pairs, as in the hats.
    const float top = q[4] + q[5];
    const float sum = (q[0] + q[1]) + (q[2] + q[3]) + top;
    const float eb = 0.6f * v.falls[0].next() + 0.4f * v.falls[1].next();
    const float cow = band (v.filter[0], top / 2.0f) * eb * 1.4f;
    const float ec = v.falls[2].next();
    const float cym = high (v.filter[2], band (v.filter[1], 0.3f * n + sum / 6.0f)) * ec * 1.6f;
    const float b = v.shapeA;
    const float bell = v.blend[0]; // 1 - b, set at the strike
    return { fade * (bell * cow + b * cym), std::max (ec * b, eb * bell) };
}

} // namespace varo::yemba::drums

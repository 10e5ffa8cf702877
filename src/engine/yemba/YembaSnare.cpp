#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// The snare: two sines a ratio of 1.63 apart, bent half an octave sharp at the strike, and the
// snares, noise through a high-pass and a low-pass, decaying on their own time (shape B). Shape A
// moves the balance from the body to the snares.
void setUpSnare (Drum& v, float fs, float cutoffFactor) noexcept
{
    setFilter (v.filter[0], 500.0f * std::exp2 (3.0f * v.tone), 1.42857146f, fs);
    setFilter (v.filter[1], 3000.0f * std::exp2 (2.3f * v.tone) * cutoffFactor, 1.42857146f, fs);
    v.noiseTime = (1.5f * v.shapeB + 0.25f) * v.decay;
    v.blend[0] = 1.2f * v.shapeA + 0.25f;
    v.blend[1] = 1.0f - 0.6f * v.shapeA;
}

void startSnare (Drum& v, double step) noexcept
{
    v.falls[0].start (timeRate (0.01f), step);
    v.falls[1].start (envRate (0.5f * v.decay), step);
    v.falls[2].start (envRate (v.noiseTime), step);
}

Out snare (Drum& v, float fade, float n, float first, float second) noexcept
{
    const float drum = 0.65f * first + 0.35f * second;
    const float eb = v.falls[1].next();
    const float en = v.falls[2].next();
    const float snares = low (v.filter[1], high (v.filter[0], n)) * en;
    // (1.2 a + 0.25) snares + (1 - 0.6 a) drum eb for shape a, its weights set at the strike.
    const float x = fade * (v.blend[0] * snares + v.blend[1] * drum * eb);
    return { x, std::max (en, eb) };
}

} // namespace varo::yemba::drums

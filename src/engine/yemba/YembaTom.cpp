#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// The tom: a sine falling up to four times its tuning into the note, a short noise skin on the
// strike filtered around four times the pitch, and afterwards (in the bank) a low-pass.
void setUpTom (Drum& v, float fs, float cutoffFactor) noexcept
{
    setFilter (v.filter[0], 300.0f * std::exp2 (4.5f * v.tone) * cutoffFactor, 1.41442716f, fs);
    setFilter (v.filter[1], 4.0f * v.freq, 1.0f, fs);
    v.bendDepth = 2.0f * v.shapeA;
    v.bendTime = 0.004f * std::pow (75.0f, v.shapeB);
}

void startTom (Drum& v, double step) noexcept
{
    v.falls[0].start (timeRate (v.bendTime), step);
    v.falls[1].start (envRate (v.decay), step);
    v.falls[2].start (timeRate (0.02f), step);
}

Out tom (Drum& v, float fade, float n, float body) noexcept
{
    const float a = v.falls[1].next();
    const float skinFall = v.falls[2].next();
    const float skin = skinFall == 0.0f ? 0.0f : band (v.filter[1], n) * skinFall * v.tone * 0.6f;
    return { body * a * fade + skin, a };
}

} // namespace varo::yemba::drums

#include "engine/yemba/YembaDrums.h"

namespace varo::yemba::drums
{

using namespace blocks;

// The clap: three hand claps `noiseTime` apart (shape A the spread), each a burst of band-passed
// noise falling in 3.5 ms, then a last clap that falls with the decay, under a room of low-passed
// noise that swells over the claps and fades 2.5 times slower (shape B its level). The clap's
// filters do not follow the box's cutoff.
void setUpClap (Drum& v, float fs, float) noexcept
{
    setFilter (v.filter[0], v.freq, inverse (3.0f * v.tone + 0.8f), fs);
    setFilter (v.filter[1], 350.0f, 1.42857146f, fs);
    setFilter (v.filter[2], 2200.0f + 3000.0f * v.tone, 1.66666663f, fs);
    v.noiseTime = 0.018f * v.shapeA + 0.004f;
}

void startClap (Drum& v, double) noexcept { v.stage = 0; }

Out clap (Drum& v, double age, float n, double step, float repeat) noexcept
{
    const float t = (float) age;
    const float gap = v.noiseTime;
    const float claps = 3.0f * gap;
    float ec, er;
    if (t < claps)
    {
        ec = repeat;
        er = t / claps;
    }
    else
    {
        // The last clap and the room fall from the sample the claps end on.
        if (v.stage == 0)
        {
            const double after = (double) (float) (age - (double) claps);
            v.falls[0].start (envRate (v.decay), step, after);
            v.falls[1].start (envRate (2.5f * v.decay), step, after);
            v.stage = 1;
        }
        ec = v.falls[0].next();
        er = v.falls[1].next();
    }
    const float hands = high (v.filter[1], band (v.filter[0], n)) * ec * 1.6f;
    const float room = low (v.filter[2], n) * er * v.shapeB * 0.5f;
    return { hands + room, std::max (er * v.shapeB, ec) };
}

} // namespace varo::yemba::drums

#include "engine/zuntar/ZuntarDrums.h"

namespace varo::zuntar::drums
{

using namespace blocks;

// The clap: three hand claps `auxTime` apart ("SPREAD"), each a burst of band-passed noise that
// falls in 3.5 ms, then a last one that falls with the decay, over a room of low-passed noise that
// swells through the claps and fades 2.5 times slower ("ROOM"). Once the claps are over, the
// voice's level fall follows the last clap and its aux fall the room.
void setUpClap (Voice& v, const Knobs& k, float fs) noexcept
{
    setFilter (v.filter[0], v.freq, quality (0.8f + 3.0f * k.tone), fs);
    setFilter (v.filter[1], 350.0f, 1.42857146f, fs);
    setFilter (v.filter[2], 2200.0f + 3000.0f * k.tone, 1.66666663f, fs);
    v.auxTime = 0.004f + 0.018f * k.shapeA;
}

void clapNoise (Voice& v, const float* n, int stride, float* claps, float* room, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const float u = n[j * stride];
        claps[j] = hp (v.filter[1], nbp (v.filter[0], u));
        room[j] = lp (v.filter[2], u);
    }
}

Out clap (Voice& v, double t, double step, float repeat, float band, float room) noexcept
{
    const float tf = (float) t;
    const float gap = v.auxTime;
    const float claps = 3.0f * gap;
    float ec, r;
    if (tf < claps)
    {
        ec = repeat;
        r = tf / claps;
    }
    else
    {
        // The last clap and the room fall from the sample the claps end on.
        if (! v.clapsDone)
        {
            const double after = (double) (float) (t - (double) claps);
            v.levelFall.start (envRate (v.decay), step, after);
            v.auxFall.start (envRate (2.5f * v.decay), step, after);
            v.clapsDone = true;
        }
        ec = v.levelFall.next();
        r = v.auxFall.next();
    }
    const float body = 1.6f * ec * band;
    const float x = body + 0.5f * v.shapeB * r * room;
    return { x, std::max (v.shapeB * r, ec) };
}

} // namespace varo::zuntar::drums

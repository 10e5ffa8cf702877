#include "engine/dsp/QuickTanh.h"
#include "engine/zuntar/ZuntarDrums.h"

namespace varo::zuntar::drums
{

using namespace blocks;

// The bass drum: a resonator struck by its own initial state and nudged by a 0.6 ms beater pulse,
// its pitch falling into the note ("PUNCH", harder with velocity), shaped by an asymmetric
// waveshaper ("WAVE"), with a filtered noise click on top; the bank then closes a low-pass the
// tone knob opens.
void setUpBassDrum (Voice& v, const Knobs& k, float fs) noexcept
{
    v.bendDepth = (0.75f + 0.25f * v.velocity) * 3.0f * k.shapeA;
    v.bendTime = 0.006f + 0.018f * k.shapeA;
    v.damp1 = ringDamping (v.decay, v.freq);
    v.res1.ic2 = 1.0f;
    setFilter (v.filter[0], 2200.0f * std::exp2 (2.2f * k.tone), 1.41442716f, fs);
    setFilter (v.filter[1], 3200.0f, 1.25f, fs);
    // The wave shaper's offset and scale stay for the note.
    v.waveBias = std::tanh (0.35f * v.shapeB);
    v.waveScale = std::tanh (1.0f + 4.0f * v.shapeB);
}

Out bassDrum (Voice& v, float tf, float fade, float n) noexcept
{
    const float beater = tf < 0.0006f ? 0.35f * v.tone : 0.0f;
    float y = bp (v.res1, beater);

    if (v.shapeB > 0.001f)
    {
        const float drive = 1.0f + 4.0f * v.shapeB;
        const float bias = 0.35f * v.shapeB;
        const float shaped = 1.15f * (dsp::quickTanh (drive * y + bias) - v.waveBias) / v.waveScale;
        y += v.shapeB * (shaped - y);
    }

    const float level = v.levelFall.next();
    // Once the click's fall has reached zero its filter no longer matters.
    const float clickFall = v.clickFall.next();
    const float click = clickFall == 0.0f ? 0.0f : clickFall * nbp (v.filter[1], n);
    return { fade * y + 0.9f * v.clickTone * click, level };
}

} // namespace varo::zuntar::drums

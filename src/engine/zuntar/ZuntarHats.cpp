#include "engine/zuntar/ZuntarDrums.h"

namespace varo::zuntar::drums
{

using namespace blocks;

namespace
{
// The six square partials at a tuning of 1, in Hz.
constexpr float kPartials[6] = { 205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f };
} // namespace

// Both hats: six detuned squares mixed against noise ("METAL"), through a resonant band-pass
// ("RING"), a high-pass and a low-pass the tone knob moves.
void setUpHat (Voice& v, const Knobs& k, float fs) noexcept
{
    for (int i = 0; i < 6; ++i)
        v.squares.setStep (i, v.freq * kPartials[i] / fs);
    setFilter (v.filter[0], 7500.0f * std::sqrt (v.freq), quality (0.7f + 5.0f * k.shapeB), fs);
    setFilter (v.filter[1], 3000.0f * std::exp2 (2.0f * k.tone), 1.66666663f, fs);
    setFilter (v.filter[2], 9000.0f * std::exp2 (0.9f * k.tone), 1.66666663f, fs);
}

Out hat (Voice& v, float fade, float n, const float* q) noexcept
{
    // Summed in pairs: three levels of additions on each sample's chain instead of five.
    const float metal = ((q[0] + q[1]) + (q[2] + q[3]) + (q[4] + q[5])) / 6.0f;
    const float mix = v.shapeA * metal + 0.7f * (1.0f - v.shapeA) * n;
    const float b = nbp (v.filter[0], mix);
    const float u = (v.shapeB + 0.5f) * b + 0.5f * (1.0f - v.shapeB) * mix;
    const float y = lp (v.filter[2], hp (v.filter[1], u));
    const float level = v.levelFall.next();
    return { 2.8f * fade * level * y, level };
}

} // namespace varo::zuntar::drums

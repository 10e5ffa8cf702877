#include "engine/yemba/YembaBox.h"

namespace varo::yemba
{

namespace
{
constexpr int kBoxes = kNumBoxes;

// Drum order in every per-drum column: kick, snare, clap, rim, tom, closed hat, open hat, metal.
struct BoxRow
{
    float clickGain;
    float trimBase;
    float decayFactor;
    float bendDepthFactor, bendTimeFactor;
    float cutoff[8];
    float body[8];
    float ring[8];
    bool sweep;
    float crushBits, crushRate;
    bool crush[8];
    float snareNoiseFactor;
};

// clang-format off
constexpr BoxRow kBoxTable[kBoxes] = {
 //  click trim  decay bend depth, time  cutoff U                                          body                                               ring                                  sweep  bits  rate     crushed drums                                        snare noise
    { 1.3f, 1.05f, 1.0f,  0.7f, 1.0f, { .85f,.85f,.85f,.85f,.85f,.85f,.85f,.85f }, { 0,0,0,0,0,0,0,0 },                              { 0,0,0,0,0,0,0,0 },                 false, 8.0f,  30000.0f, { false,false,true,true,false,true,true,true }, 1.0f },
    { 1.2f, 1.0f,  1.0f,  0.8f, 1.0f, { .92f,.92f,.92f,.92f,.92f,.92f,.92f,.92f }, { 0,0,0,0,0,0,0,0 },                              { 0,0,0,0,0,0,0,0 },                 false, 12.0f, 36000.0f, { false,false,true,true,false,true,true,true }, 1.0f },
    { 1.2f, 1.0f,  0.85f, 1.0f, 0.8f, { 1.2f,1.2f,1.2f,1.2f,1.2f,1.2f,1.2f,1.2f }, { 0,0,0,0,0,0,0,0 },                              { 0,0,0,0,0,0,0,0 },                 false, 12.0f, 40000.0f, { false,false,false,false,false,true,true,true }, 1.0f },
    { 1.0f, 1.1f,  1.0f,  1.0f, 1.0f, { 1,1,1,1,1,1,1,1 },                         { 0,0,0,0,0,0,0,0 },                              { 0,0,0,0,0,0,0,0 },                 true,  0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.0f },
    { 1.0f, 1.0f,  1.0f,  1.0f, 1.0f, { .95f,.95f,.95f,.95f,.95f,.95f,.95f,.95f }, { 0,0,0,0,0,0,0,0 },                              { 0,0,0,0,0,0,0,0 },                 false, 0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.4f },
    { 1.5f, 0.9f,  1.0f,  1.5f, 1.3f, { 1,1,1,1,1,1,1,1 },                         { 0,.7f,.7f,.7f,.7f,.21f,.21f,.21f },             { 0,0,0,0,0,0,0,0 },                 false, 0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.0f },
    { 1.4f, 0.85f, 1.1f,  1.7f, 1.5f, { 1,1,1,1,1,1,1,1 },                         { 0,.9f,.9f,.9f,.9f,.27f,.27f,.27f },             { 0,0,0,0,0,0,0,0 },                 false, 0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.0f },
    { 1.0f, 1.0f,  1.0f,  1.0f, 0.8f, { 1,1,1.1f,1,1,1.1f,1.1f,1.1f },             { 0,0,0,0,0,0,0,0 },                              { 1,1,0,1,1,0,0,0 },                 false, 0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.0f },
    { 1.0f, 1.0f,  1.0f,  1.0f, 1.0f, { 1.05f,1.05f,1.05f,1.05f,1.05f,1.05f,1.05f,1.05f }, { 0,0,0,0,0,0,0,0 },                      { 0,.4f,0,.4f,.4f,0,0,0 },           false, 0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.0f },
    { 1.0f, 1.0f,  1.0f,  1.0f, 1.0f, { 1,1,1,1,1,1,1,1 },                         { 0,0,0,0,0,0,0,0 },                              { 0,0,0,0,0,0,0,0 },                 false, 0.0f,  0.0f,     { false,false,false,false,false,false,false,false }, 1.0f },
};

// Output trim of each drum in each box, so every box sits at a like loudness.
constexpr float kBoxTrim[kBoxes][8] = {
    //  kick   snare  clap   rim    tom    chat   ohat   metal
    { 0.88f, 0.86f, 0.84f, 0.88f, 0.87f, 0.94f, 0.95f, 0.69f },
    { 0.76f, 0.67f, 0.59f, 0.78f, 0.75f, 0.69f, 0.7f,  0.56f },
    { 1.07f, 1.02f, 1.13f, 1.55f, 1.1f,  1.37f, 1.31f, 1.03f },
    { 0.72f, 0.58f, 0.58f, 0.72f, 0.71f, 0.6f,  0.58f, 0.61f },
    { 0.83f, 0.69f, 0.81f, 0.8f,  0.83f, 1.1f,  1.11f, 0.86f },
    { 0.73f, 0.51f, 0.46f, 0.75f, 0.68f, 0.57f, 0.58f, 0.46f },
    { 0.63f, 0.45f, 0.3f,  0.64f, 0.55f, 0.36f, 0.5f,  0.46f },
    { 1.02f, 0.88f, 0.97f, 1.02f, 0.98f, 1.06f, 1.06f, 1.09f },
    { 0.9f,  0.87f, 0.96f, 1.01f, 0.93f, 1.02f, 1.01f, 0.91f },
    { 1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f,  1.0f  },
};
// clang-format on

// The plain box adds no colour at all.
constexpr int kPlainBox = kHomeBox;

int clampBox (int b) noexcept { return clampIndex (b, 0, kBoxes - 1); }
int clampDrum (int d) noexcept { return clampIndex (d, 0, kNumDrums - 1); }

bool isMetallic (int drum) noexcept { return drum >= kClosedHat; }
} // namespace

float box::cutoffFactor (int b, int drum) noexcept
{
    const float u = kBoxTable[clampBox (b)].cutoff[clampDrum (drum)];
    return std::abs (u - 1.0f) > 0.001f ? u : 1.0f;
}

void Engine::voiceBox (Drum& v, int drumIndex) noexcept
{
    const int d = clampDrum (drumIndex);
    const BoxRow& row = kBoxTable[clampBox (v.box)];

    v.clickGain = row.clickGain;
    v.bodyAmount = row.body[d];
    v.ringAmount = row.ring[d];
    v.sweepOn = row.sweep;
    v.crushBits = row.crush[d] ? row.crushBits : 0.0f;
    v.crushRate = row.crush[d] ? row.crushRate : 0.0f;
    v.crushPhase = 1.0f;
    v.crushHeld = 0.0f;
    v.sweepCountdown = 0;
    v.sweep.clear();
    v.bodyPhase = 0.0;
    v.ringPhase = {};
    v.trim = row.trimBase * kBoxTrim[clampBox (v.box)][d];
    v.decay *= row.decayFactor;
    v.bendDepth *= row.bendDepthFactor;
    v.bendTime *= row.bendTimeFactor;
    if (d == kSnare)
        v.noiseTime *= row.snareNoiseFactor;

    // The sweep falls from 14 kHz to a floor the tone knob sets, over a third of the decay.
    if (v.sweepOn)
    {
        v.sweepEnd = 250.0f * std::exp2 (5.5f * v.tone);
        v.sweepTime = std::max (0.3f * v.decay, 0.01f);
    }
}

void box::startFalls (blocks::Drum& v, double step) noexcept
{
    using namespace blocks;
    v.boxFalls[0].start (timeRate (0.012f), step);
    v.boxFalls[1].start (timeRate (0.11f), step);
    v.boxFalls[2].start (timeRate (0.02f), step);
    v.boxFalls[3].start (envRate (std::max (0.45f * v.decay, 0.02f)), step);
}

float box::colour (blocks::Drum& v, int drum, float x, float t, float fs) noexcept
{
    using namespace blocks;
    if (v.box == kPlainBox)
        return x;

    // A low body that drops into place in the first 12 ms and dies in about 110 ms.
    if (v.bodyAmount > 0.0f)
    {
        const float f0 = isMetallic (drum) ? 70.0f : 0.5f * v.freq + 30.0f;
        const float body = sine (v.bodyPhase, f0 * (1.0f + 2.0f * v.boxFalls[0].next()), fs);
        x += v.bodyAmount * 0.55f * body * v.boxFalls[1].next();
    }

    // Two inharmonic partials above the pitch, slightly sharp at the strike.
    if (v.ringAmount > 0.0f)
    {
        const float m = 1.0f + 0.15f * v.boxFalls[2].next();
        const float first = sine (v.ringPhase[0], 1.59f * v.freq * m, fs);
        const float second = sine (v.ringPhase[1], 2.14f * v.freq * m, fs);
        const float er = v.boxFalls[3].next();
        x += v.ringAmount * 0.4f * er * (0.6f * first + 0.4f * second);
    }

    // The sweep's coefficients move every 17th sample: slow enough to be cheap, fast enough to be
    // smooth against its time constant of at least 10 ms.
    if (v.sweepOn)
    {
        if (v.sweepCountdown-- <= 0)
        {
            v.sweepCountdown = 16;
            const float fc = v.sweepEnd + (14000.0f - v.sweepEnd) * std::exp (-t / v.sweepTime);
            setFilter (v.sweep, fc, 0.454545438f, fs);
        }
        x = low (v.sweep, x);
    }

    // Sample and hold at the box's converter rate, then quantise to its bit depth.
    if (v.crushBits > 0.0f)
    {
        v.crushPhase += v.crushRate / fs;
        if (v.crushPhase >= 1.0f)
        {
            v.crushPhase -= std::floor (v.crushPhase);
            const float q = std::exp2 (v.crushBits - 1.0f);
            v.crushHeld = std::round (std::clamp (x, -1.0f, 1.0f) * q) / q;
        }
        x = v.crushHeld;
    }

    return x * v.trim;
}

} // namespace varo::yemba

#include "houses/yemba/YembaVoicings.h"

namespace varo::yemba
{
namespace
{
// clang-format off
const BoxVoicing boxes[kNumBoxes] = {
    //  Tune x  Decay x  Tone +  ShapeA + ShapeB + Drive +
    {   1.0f,   0.8f,   -0.1f,   0.0f,   -0.05f,   0.1f  },  // 1996 FIRST BOX
    {   1.0f,   0.85f,  -0.05f,  0.05f,   0.0f,    0.12f },  // 1999 THE RACK
    {   1.05f,  0.7f,    0.12f,  0.05f,  -0.1f,    0.05f },  // 2003 SECOND RACK
    {   1.0f,   1.1f,    0.0f,   0.05f,   0.05f,   0.15f },  // 2006 FILTER BOX
    {   0.98f,  1.15f,   0.0f,   0.1f,    0.15f,   0.08f },  // 2007 PLAIN BOX
    {   0.92f,  1.3f,    0.1f,   0.2f,    0.15f,   0.25f },  // 2008 KICK MODULE
    {   0.9f,   1.45f,   0.12f,  0.25f,   0.2f,    0.35f },  // 2012 KICK MODULE II
    {   1.1f,   1.0f,    0.08f,  0.0f,    0.1f,    0.0f  },  // 2013 PERCUSSION SYNTH
    {   1.0f,   1.0f,    0.05f,  0.0f,    0.0f,    0.05f },  // 2015 ELEVEN VOICES
    {   1.0f,   1.0f,    0.0f,   0.0f,    0.0f,    0.0f  },  // 2025 ELEVEN VOICES II
};

const juce::uint32 kModelColours[kNumBoxes] = {
    0xffc8c0ae, 0xffb9bcbf, 0xffd5675e, 0xff2b2622, 0xff433c36,
    0xff141414, 0xff36414a, 0xffe6dcc4, 0xfff0eee9, 0xffe7e5df,
};

// Boxes 4 and 5 are left out of the one-of-each kit.
const int kOneOfEach[kNumLanes] = { 6, 3, 0, 1, 7, 2, 8, 9 };
// clang-format on

float clampTo (const ParamSpec& spec, float value) noexcept
{
    return juce::jlimit (spec.min, spec.max, value);
}
} // namespace

const BoxVoicing& boxVoicing (int box) noexcept
{
    return boxes[clampIndex (box, 0, kNumBoxes - 1)];
}

void applyBoxVoicing (State& state, int box, int drum)
{
    const int b = clampIndex (box, 0, kNumBoxes - 1);
    const int d = clampIndex (drum, 0, kNumDrums - 1);

    const auto boxAt = boxSlot (d);
    state[(size_t) boxAt] = clampTo (getParamSpec (boxAt), (float) b);

    // From the defaults, never from the held values: voicing always lands on the box's own start.
    const auto& row = boxes[b];
    for (int k = 0; k < kNumVoiceKnobs; ++k)
    {
        const auto at = laneSlot (d, k);
        const auto& spec = getParamSpec (at);
        const float value = k <= kDecay ? spec.def * row[(size_t) k] : spec.def + row[(size_t) k];
        state[(size_t) at] = clampTo (spec, value);
    }
}

void setStep (State& state, int lane, int pattern, int step, int level)
{
    const auto stepsAt = (size_t) stepsSlot (lane, pattern);
    const auto accentsAt = stepsAt + 1;
    const int bit = 1 << clampIndex (step, 0, kNumSteps - 1);

    int steps = varo::orvata::maskOf (state[stepsAt]);
    int accents = varo::orvata::maskOf (state[accentsAt]);
    steps = level > 0 ? (steps | bit) : (steps & ~bit);
    accents = level > 1 ? (accents | bit) : (accents & ~bit);

    state[stepsAt] = (float) steps;
    state[accentsAt] = (float) accents;
}

juce::uint32 getModelColour (int box) noexcept
{
    return kModelColours[clampIndex (box, 0, kNumBoxes - 1)];
}

int oneOfEachModel (int lane) noexcept
{
    return kOneOfEach[clampIndex (lane, 0, kNumLanes - 1)];
}

} // namespace varo::yemba

#include "houses/zuntar/ZuntarVoicings.h"

#include "houses/zuntar/ZuntarVoicingData.h"

namespace varo::zuntar
{

using varo::orvata::maskOf;
using varo::orvata::nearestInt;

namespace
{
/** Below the minimum gives the minimum, otherwise the smaller of the value and the maximum. */
float clampToRecord (int slotIndex, float value)
{
    const auto& spec = getParamSpec (slotIndex);
    return value < spec.min ? spec.min : (spec.max < value ? spec.max : value);
}

using Homes = std::array<State, kNumBoxes>;

Homes buildHomes()
{
    Homes homes {};
    const State defaults = defaultState();
    for (int b = 0; b < kNumBoxes; ++b)
    {
        homes[(size_t) b] = defaults;
        for (int d = 0; d < kNumDrums; ++d)
            applyBoxVoicing (homes[(size_t) b], b, d);
    }
    return homes;
}

const Homes& homes()
{
    // Built once under the language's guarded initialisation; read-only afterwards.
    static const Homes built = buildHomes();
    return built;
}

int boxOf (const State& state, int drum) noexcept
{
    return nearestInt (state[(size_t) modelSlot (drum)], 0, kNumBoxes - 1);
}
} // namespace

void applyBoxVoicing (State& state, int box, int drum)
{
    box = clampIndex (box, 0, kNumBoxes - 1);
    drum = clampIndex (drum, 0, kNumDrums - 1);

    const int model = modelSlot (drum);
    state[(size_t) model] = clampToRecord (model, (float) box);

    for (int k = 0; k < kNumVoiceKnobs; ++k)
    {
        const int s = drumSlot (drum, k);
        state[(size_t) s] = clampToRecord (s, data::voicings[box][drum][k]);
    }
}

float getBoxHome (int box, int drum, int knob)
{
    const auto& home = homes()[(size_t) clampIndex (box, 0, kNumBoxes - 1)];
    return home[(size_t) drumSlot (drum, clampIndex (knob, 0, kNumVoiceKnobs - 1))];
}

void fromOldCurves (State& state)
{
    // The old curve gave the KICK BOX's toms too little pitch bend: lift MOD to at least 0.6,
    // and on drum 1 put MOD TIME back to the box's own.
    if (boxOf (state, kDrum1) == kKickBox)
    {
        auto& mod = state[(size_t) drumSlot (kDrum1, kShapeA)];
        mod = 0.6f < mod ? mod : 0.6f;
        state[(size_t) drumSlot (kDrum1, kShapeB)] = getBoxHome (kKickBox, kDrum1, kShapeB);
    }

    if (boxOf (state, kDrum2) == kKickBox)
    {
        auto& mod = state[(size_t) drumSlot (kDrum2, kShapeA)];
        mod = 0.6f < mod ? mod : 0.6f;
    }

    // The multi's short decays: old 8 ms and below land on the new 5 ms floor, 12 ms and above
    // are unchanged, and in between the new value grows 1.75 ms per old millisecond.
    auto& decay = state[(size_t) drumSlot (kMulti, kDecay)];
    if (decay >= 12.0f)
        return;
    if (decay <= 8.0f)
    {
        decay = 5.0f;
        return;
    }
    const float moved = 5.0f + 1.75f * (decay - 8.0f);
    decay = moved < 12.0f ? moved : 12.0f; // a NaN lands on 12
}

void setStep (State& state, int lane, int pattern, int step, int level) noexcept
{
    const int s = stepsSlot (clampIndex (lane, 0, kNumDrums - 1), clampIndex (pattern, 0, kNumPatterns - 1));
    const int bit = 1 << clampIndex (step, 0, kNumSteps - 1);

    int steps = maskOf (state[(size_t) s]);
    int accents = maskOf (state[(size_t) s + 1]);
    steps = level > 0 ? (steps | bit) : (steps & ~bit);
    accents = level > 1 ? (accents | bit) : (accents & ~bit);

    state[(size_t) s] = (float) steps;
    state[(size_t) s + 1] = (float) accents;
}

std::uint32_t getModelColour (int box) noexcept
{
    return data::modelColours[clampIndex (box, 0, kNumBoxes - 1)];
}

int allEightModel (int drum) noexcept
{
    return data::allEight[clampIndex (drum, 0, kNumDrums - 1)];
}

void buildTablesAhead()
{
    getParamSpec (0);
    homes();
}

} // namespace varo::zuntar

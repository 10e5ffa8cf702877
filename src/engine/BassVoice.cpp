#include "engine/BassVoice.h"

namespace varo::quelimar
{

void BassVoice::reset() noexcept { *this = BassVoice {}; }

void BassVoice::note (float, float, int, bool, double) noexcept {}

float BassVoice::gain (const State& state) noexcept { return state[kOnSlot] >= 0.5f ? state[kLevelSlot] : 0.0f; }

float BassVoice::render (const State&, double, float meterDecay) noexcept
{
    meter *= meterDecay;
    return 0.0f;
}

void BassVoice::updateFilter (const State&, float) noexcept {}

} // namespace varo::quelimar

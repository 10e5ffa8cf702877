#pragma once

#include "model/OrvataParams.h"

namespace varo::orvata
{

/** Writes a fresh random beat into pattern `pattern` (clamped to 0..7, A..H) of all eight lanes:
    a kick template with extra kicks, a backbeat with ghost snares, a hat figure, an open hat and
    scattered rim, tom and metal hits, all shaped by `amount` (limited to 0..1). Only that
    pattern's sixteen masks change. The draws come in a fixed order, so a generator state gives
    one beat. */
void rollPattern (State& state, int pattern, float amount, juce::Random& random);

/** `value` moved at random along slot `slot`'s knob travel by up to 0.1 + 0.7 amount of it, on
    the knob's own curve; whole (halves away from zero) for a slot that is not real. One draw. */
float nudge (float value, int slot, float amount, juce::Random& random);

/** The randomiser's key of a lane: "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "HATS",
    "METAL"; lane clamped. */
const char* voicePart (int lane) noexcept;

} // namespace varo::orvata

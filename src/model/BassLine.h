#pragma once

#include "model/OrvataParams.h"

namespace varo::orvata
{

/** One step of a bass pattern as the state holds it. */
struct BassStep
{
    int value = 0;      // 0 off, 1 on, 2 on and accented
    int note = 0;       // 0..24 above the line's lowest note; kept while the step is off
    bool slide = false; // glides into the next step
};

/** Step 0..15 of bass pattern 0..7 (both clamped), read from the masks and note words. */
BassStep bassStep (const State& state, int pattern, int step) noexcept;

/** The MIDI note of bass note 0: transpose + 12 octave + 24 (C1 for octave 0, transpose 0). */
int bassLowNote (const State& state) noexcept;

} // namespace varo::orvata

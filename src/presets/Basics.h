#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::beats
{

/** One of the twelve basic beats: a beat for pattern A (and C to H) and its fill for B.

    Step strings are sixteen characters, one per step: "x" a hit, "X" an accented hit, anything
    else (and any position past the end of a shorter string) a rest. A lane whose beat string
    is empty rests; a lane whose fill string is empty plays its beat in B as well. */
struct Basic
{
    juce::String name;
    juce::StringArray beat; // eight strings, lanes kick .. metal
    juce::StringArray fill; // eight strings; an empty one means B plays the beat
    float swing = 0.0f;
    float accent = 0.5f;
};

/** The twelve beats, in the order the SEQUENCES menu lists them; built on the first call. */
const std::vector<Basic>& basics();

/** A fill of sixteen rests: a lane that plays in A but not in B. */
inline const char* const kRests = "................";

/** Writes `basic` into the beat slots of `state`: every pattern's step and accent masks of the
    eight lanes (B from the fill, A and C to H from the beat), the swing and the accent, the rate
    1/16, the length 16 and the play mode A A A B. The song and the bass line are left alone. */
void writeBasic (orvata::State& state, const Basic& basic);

} // namespace varo::beats

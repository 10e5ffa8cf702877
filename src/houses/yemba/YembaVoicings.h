#pragma once

#include "houses/yemba/YembaParams.h"

#include <array>

namespace varo::yemba
{

/** A box's starting point for a drum's six voice knobs: Tune and Decay are factors on the
    knob's default, Tone, ShapeA, ShapeB and Drive offsets added to it. The same row serves
    all eight drums. */
using BoxVoicing = std::array<float, kNumVoiceKnobs>;

/** The voicing row of box 0..9; box clamped. Box 9 (the home box) is the identity. */
const BoxVoicing& boxVoicing (int box) noexcept;

/** Voices drum `drum` (0..7) with box `box` (0..9), both clamped: writes the drum's box slot and
    resets its six voice knobs to the box's starting point, computed from the slot defaults and
    clamped into each knob's range. Nothing else of the state changes. */
void applyBoxVoicing (State& state, int box, int drum);

/** Sets step `step` (0..15) of pattern `pattern` (0..3, A..D) of lane `lane` (0..7), all clamped:
    level 0 or below clears the step, 1 sets it without accent, 2 or more sets it with accent.
    Masks are read back as whole numbers in 0..65535, so a stray or non-finite value in the
    slot still yields a valid 16-bit mask. */
void setStep (State& state, int lane, int pattern, int step, int level);

/** Colour of box 0..9 (clamped) on box chips and in the drum picker, as ARGB. */
juce::uint32 getModelColour (int box) noexcept;

/** The box that lane 0..7 (clamped) takes in a kit built from one of each box. */
int oneOfEachModel (int lane) noexcept;

} // namespace varo::yemba

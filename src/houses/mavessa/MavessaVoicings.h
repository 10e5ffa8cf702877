#pragma once

#include "houses/mavessa/MavessaParams.h"

namespace varo::mavessa
{

/** Voices all eight drums with box clamp(box, 0, 7): writes the box into every Model slot and
    its Tune, Decay, Tone, ShapeA, ShapeB and Drive, each clamped into its slot's range.
    Level, Pan, Mute and the patterns are left as they are. */
void applyBoxVoicing (State& state, int box);

/** Start of the hat and metal mix (ShapeA) of a drum for a box: 0 for the "1979 PRESET BOX",
    1 for the "2009 RED BOX", the drum's ShapeA default for every other box. Drum and box are
    clamped to 0..7. */
float getMetalHome (int drum, int box);

/** Slot `knob` (0..9) of drum `drum` in the home state of `box`: the default state voiced by
    that box. Box and drum are clamped to 0..7, knob to 0..9. */
float getBoxHome (int box, int drum, int knob);

/** One knob value saved under the house's old curves, carried onto the current curve: the
    ring (ShapeB) of the hats and the metal drum, and the kick's Drive on boxes 4..7. Every
    other drum, knob or box gives the value unchanged, and so does a NaN. */
float fromOldCurve (int drum, int box, int knob, float value);

/** Migrates a whole state in place: the kick's Drive and the rings of drums 5..7, each under
    the box of its own Model slot. Meant to run once on a state saved under the old curves:
    a second pass moves some values again. */
void fromOldCurves (State& state);

/** Sets one step: level 0 clears the step and its accent, 1 sets the step without accent,
    2 (or more) sets it with accent. Lane and pattern are clamped to 0..7, step to 0..15. */
void setStep (State& state, int lane, int pattern, int step, int level);

/** House box of lane 0..7 (clamped) in a kit that takes all eight boxes at once. */
int allEightModel (int lane);

/** Builds the parameter table and the box homes now, so that no later call (in particular
    none on the audio thread) runs their first-use initialisation. */
void buildTablesAhead();

} // namespace varo::mavessa

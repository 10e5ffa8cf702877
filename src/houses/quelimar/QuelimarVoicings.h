#pragma once

#include "houses/quelimar/QuelimarParams.h"

namespace varo::quelimar
{

/** House boxes, in Model-choice order; product box = 26 + house box. */
enum Box : int
{
    kTheBear = 0,   // the house's home box
    kTheLightOne,
    kTheMouse,
    kTeskaDezAdov
};

/** Voices all eight drums of `state` with box clamp(box, 0, 3): Model, Tune, Decay, Tone,
    ShapeA, ShapeB and Drive of every drum; Level, Pan, Mute, patterns and all other slots stay. */
void applyBoxVoicing (State& state, int box);

/** Where the hat and metal mix (ShapeA) of a drum starts: its table default. The box does not
    change it; the drum is clamped. */
float getMetalHome (int drum, int box);

/** Knob 0..9 of drum 0..7 in the home state of box 0..3 (every index clamped). The four homes
    are built on first use; call buildTablesAhead() before the audio thread runs. */
float getBoxHome (int box, int drum, int knob);

/** Builds the parameter table and the box homes now, so no later call (from the audio thread
    in particular) runs a first-use initialisation. Safe to call any number of times. */
void buildTablesAhead();

/** One knob value saved under the old knob curves, moved onto the current one: the Ring
    (ShapeB) of the hats and the metal drum and the kick's Drive. Other knobs pass through. */
float fromOldCurve (int drum, int box, int knob, float value);

/** Migrates every affected knob of a whole state in place, each under the box its Model holds. */
void fromOldCurves (State& state);

/** Sets step `step` of drum `lane`'s pattern: level 0 off, 1 on, 2 accented (indexes clamped).
    The masks are read back as valid 16-bit masks first, so a bad slot never spreads. */
void setStep (State& state, int lane, int pattern, int step, int level) noexcept;

/** The house box lane 0..7 (clamped) takes in a kit of eight QUELIMAR drums. */
int allEightModel (int lane) noexcept;

} // namespace varo::quelimar

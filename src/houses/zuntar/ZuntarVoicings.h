#pragma once

#include "houses/zuntar/ZuntarParams.h"

#include <cstdint>

namespace varo::zuntar
{

/** House boxes, in Model-choice order; product box = 10 + house box. */
enum Box : int
{
    kOrganBox = 0,  // "1976 ORGAN BOX"
    kProgramBox,    // "1987 PROGRAM BOX"
    kFirstRack,     // "1995 FIRST RACK"
    kSecondRack,    // "2001 SECOND RACK"
    kThirdRack,     // "2006 THIRD RACK", the home box
    kKickBox,       // "2010 KICK BOX"
    kFourthRack,    // "2021 FOURTH RACK"
    kOneVoiceBox    // "2026 ONE-VOICE BOX"
};

/** Gives drum clamp(drum, 0, 7) the voicing of box clamp(box, 0, 7): writes the box into the
    drum's Model slot and the box's Tune, Decay, Tone, ShapeA, ShapeB and Drive into its six voice
    knobs, each clamped into its slot's range. No other slot changes. */
void applyBoxVoicing (State& state, int box, int drum);

/** Voice knob `knob` (0 Tune .. 5 Drive) of drum `drum` in the home state of `box`: the default
    state with every drum voiced by that box. Box and drum are clamped to 0..7, knob to 0..5.
    The homes are built on first use; buildTablesAhead() builds them sooner. */
float getBoxHome (int box, int drum, int knob);

/** Migrates a state saved under the house's old knob curves, in place: drum 1's and drum 2's
    MOD (and drum 1's MOD TIME) on the KICK BOX, and the multi's short decays. Meant to run once
    on a state: a second pass moves a multi Decay between 8 and 12 ms again. */
void fromOldCurves (State& state);

/** Sets one step of one pattern of one drum: level 0 clears the step and its accent, 1 sets the
    step without accent, 2 (or more) sets it with accent. Lane is clamped to 0..7, pattern to
    0..3, step to 0..15; both masks are read back as valid 16-bit masks first, so a damaged slot
    is repaired rather than spread. */
void setStep (State& state, int lane, int pattern, int step, int level) noexcept;

/** ARGB colour of box 0..7 (clamped). */
std::uint32_t getModelColour (int box) noexcept;

/** House box of drum 0..7 (clamped) in a kit that shows all eight boxes once. */
int allEightModel (int drum) noexcept;

/** Builds the parameter table and the box homes now, so that no later call (in particular
    none on the audio thread) runs their first-use initialisation. Safe to call any number of
    times. */
void buildTablesAhead();

} // namespace varo::zuntar

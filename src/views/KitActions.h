#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

#include <array>

class VaroOrvataProcessor;

// What the sound-choosing overlays ask for, carried out: the drum picker's choice, and the
// boxes wall's box, ONE OF EACH and THREE HOUSES kits. The overlays only report a choice; the
// editor hands it to these, and each applies a whole new state as one named undo step through
// the processor and returns the text for the status line. The kit builders are plain functions
// of a state. Message thread only.

namespace varo::orvata::ui
{

/** The box lane 0..7 plays (its box slot rounded and clamped), or, when that box belongs to
    another house than the lane's drum, the drum's house's home box. */
int shownBox (const State& state, int lane) noexcept;

/** The drum (0..7) of the lane's sound, and its house (0..3). */
int laneDrum (const State& state, int lane) noexcept;
int laneHouse (const State& state, int lane) noexcept;

/** The eight lanes' box slots, each rounded (the wall clamps them itself). */
std::array<int, kNumLanes> laneBoxes (const State& state) noexcept;

/** The house all eight lanes' drums come from, or -1 when they come from more than one. The
    kit is judged by its drums: a box slot that names a box of another house plays that drum's
    home box, so it does not take the kit out of its house. */
int kitHouse (const State& state) noexcept;

//==============================================================================
/** Every lane plays box `box` (clamped into 0..29) with its role's drum there; voiced unless
    circuitsOnly. Only the lanes' drum, box and (voiced) six sound knobs change. */
State kitOfBox (const State& state, int box, bool circuitsOnly);

/** Eight drums of house `house` (clamped into 0..3), each from the box the house's table gives
    its drum, voiced. */
State kitOneOfEach (const State& state, int house);

/** A house for each lane, all eight drawn again until at least three houses are among them,
    then for each lane in order a box of its house; every lane keeps its role, voiced. */
State kitThreeHouses (const State& state, juce::Random& random);

//==============================================================================
// The actions: each is one undo step named HistoryPanel::name (label) and returns the status
// line's text.

/** The picker's choice for a lane; also plays the lane once at velocity 0.8. */
juce::String pickDrum (VaroOrvataProcessor& processor, int lane, int house, int drum, int box, bool asItCame);

/** A box tile of the wall: the whole kit becomes that box, as it came or its circuits only. */
juce::String pickBox (VaroOrvataProcessor& processor, int box, bool circuitsOnly);

/** ONE OF EACH of a house. */
juce::String oneOfEach (VaroOrvataProcessor& processor, int house);

/** THREE HOUSES, rolled with `random` (the editor gives a randomly seeded one). */
juce::String threeHouses (VaroOrvataProcessor& processor, juce::Random& random);

} // namespace varo::orvata::ui

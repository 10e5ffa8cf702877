#pragma once

#include "houses/mavessa/MavessaParams.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/zuntar/ZuntarParams.h"
#include "model/OrvataParams.h"

namespace varo::orvata
{

// Foreign states into the product's. Each conversion starts from the product's default state,
// carries the house's globals, drums, boxes, knobs, patterns and song (QUELIMAR: its bass line
// too), and ends with every slot inside its record's range: whole numbers where the slot is
// not real, and a non-finite value replaced by the slot's default. A YEMBA state needs none of
// this: its 198 slots are the front of a product state.

State fromZuntar (const varo::zuntar::State& z);
State fromMavessa (const varo::mavessa::State& m);
State fromQuelimar (const varo::quelimar::State& q);

/** Moves the knobs of every lane that plays a ZUNTAR, MAVESSA or QUELIMAR drum from the knob
    curves in use before version 0.2.8 onto the current ones, in place, and brings every slot
    into its record's range. Lanes on YEMBA drums keep their knobs. */
void fromOldCurves (State& s);

/** True when a state stored with this version text predates the current knob curves (0.2.8):
    an empty text, or major.minor.patch below 0.2.8, a missing or non-numeric field reading 0. */
bool savedBeforeNewCurves (const juce::String& version);

} // namespace varo::orvata

#pragma once

#include "model/OrvataParams.h"

namespace varo::orvata
{

// A lane's six voice knobs (Tune .. Drive) and the same knobs of the house drum the lane plays
// share one knob position: a value crosses over by turning it into a position on its own
// record's curve and back into a value on the other record's curve.
//
// Knob numbers address the lane block (8 + 13 lane + knob) and the drum's block in its house's
// table. House numbers: 0 YEMBA, 1 ZUNTAR, 2 MAVESSA, anything else QUELIMAR (applySound alone
// clamps the house into 0..3 first).

/** The lane's record of a knob; lane clamped, slot clamped into the table. */
const ParamSpec& laneRecord (int lane, int knob) noexcept;

/** The house drum's record of a knob; drum clamped, slot clamped into the house's table. */
const ParamSpec& houseRecord (int house, int drum, int knob) noexcept;

/** The drum's slot of a knob in its house's state (unclamped knob, clamped drum). */
int houseSlot (int house, int drum, int knob) noexcept;

/** Display word of a drum's knob: "TUNE", "DECAY", the house's shaping words, "DRIVE",
    "LEVEL", "PAN", "MUTE", "MODEL" for the house's box knob; empty for any other number. */
juce::String getKnobName (int house, int drum, int knob);

/** A house knob value written with its unit ("50.0 Hz", "1.15 kHz", "650 ms", "1.50 s",
    "1.00 x", "35 %"); a choice shows its entry, a toggle "ON" or "OFF", an integer its number. */
juce::String soundText (int house, int drum, int knob, float value);

/** The value of the drum's knob that lane knob `knob` holding `value` stands for. Knobs outside
    0..5 pass unchanged. Safe on the audio thread: it only reads the built tables. */
float soundValue (int lane, int house, int drum, int knob, float value) noexcept;

/** The inverse of soundValue: the lane value that stands for house value `value`, searched so
    that soundValue of the result gives the house value back exactly whenever some float does. */
float laneValue (int lane, int house, int drum, int knob, float value) noexcept;

/** Puts drum `drum` of house `house` into lane `lane` with box `box` (replaced by the house's
    home box when it belongs to another house). When voiced, also sets the lane's six voice knobs
    to that box's voicing of the drum. Writes nothing else. */
void applySound (State& state, int lane, int house, int drum, int box, bool voiced);

/** The drum of a house that plays a lane's part: the lane itself, except in ZUNTAR, whose lanes
    0..7 take drums 0, 4, 7, 3, 1, 5, 6, 2 (the table is its own inverse). */
int roleType (int house, int lane) noexcept;

} // namespace varo::orvata

#pragma once

#include "model/ParamSpec.h"

#include <array>

namespace varo::yemba
{

using varo::orvata::ParamSpec;
using varo::orvata::ParamTable;

/** YEMBA's whole sound and pattern state: one float per record of its table, in table order.
    The layout is slot for slot the first 198 slots of the product's state, so a YEMBA state
    can be copied over the front of a product state unchanged. */
constexpr int kNumParams = 198;
using State = std::array<float, kNumParams>;

constexpr int kNumLanes = 8;   // lane L plays YEMBA drum L
constexpr int kNumDrums = 8;
constexpr int kNumBoxes = 10;
constexpr int kNumPatterns = 4;   // A, B, C, D
constexpr int kNumSongSlots = 16; // numbered 1..16
constexpr int kNumSteps = 16;
constexpr int kNumVoiceKnobs = 6;

/** The house's home box, "2025 ELEVEN VOICES II": the default of every box slot, and the box
    whose voicing leaves the knob defaults as they are. */
constexpr int kHomeBox = 9;

/** Drums (and lanes) in block order. */
enum DrumIndex : int
{
    kKick = 0,
    kSnare,
    kClap,
    kRim,
    kTom,
    kClosedHat,
    kOpenHat,
    kMetal
};

/** Slots of a lane block, counted from the block's first slot. Tune..Drive are the six voice
    knobs; patterns A and B follow the mute, steps then accents. */
enum LaneKnob : int
{
    kTune = 0,
    kDecay,
    kTone,
    kShapeA,
    kShapeB,
    kDrive,
    kLevel,
    kPan,
    kMute,
    kStepsA,
    kAccentsA,
    kStepsB,
    kAccentsB,
    kNumLaneSlots
};

/** Named slots and block starts. */
namespace slot
{
constexpr int seqOn = 0, rate = 1, swing = 2, length = 3, play = 4, accent = 5, patternLock = 6, tempo = 7;
constexpr int firstLane = 8;       // lane L at 8 + 13 L
constexpr int heat = 112, press = 113, tilt = 114, output = 115;
constexpr int firstPatternCD = 116; // lane L's C and D masks at 116 + 4 L
constexpr int songLength = 148, songLoop = 149;
constexpr int firstBox = 182, firstSolo = 190;
} // namespace slot

/** The "play" entry that plays the song. */
constexpr int kPlaySong = 6;

using varo::orvata::clampIndex;

// Slot addressing of YEMBA's layout. Every argument is clamped into its range, so the result is
// always a slot of the state.

/** Slot `knob` (a LaneKnob, 0..12) of lane 0..7: 8 + 13 lane + knob. */
constexpr int laneSlot (int lane, int knob) noexcept
{
    return slot::firstLane + kNumLaneSlots * clampIndex (lane, 0, kNumLanes - 1)
           + clampIndex (knob, 0, kNumLaneSlots - 1);
}

/** The steps mask of lane 0..7 in pattern 0..3 (A..D); its accents mask is always the next slot. */
constexpr int stepsSlot (int lane, int pattern) noexcept
{
    const int p = clampIndex (pattern, 0, kNumPatterns - 1);
    return p < 2 ? laneSlot (lane, kStepsA + 2 * p)
                 : slot::firstPatternCD + 4 * clampIndex (lane, 0, kNumLanes - 1) + 2 * (p - 2);
}

/** The pattern slot of song slot `number`, counted from 1 as the house does (1..16): 148 + 2 number.
    Its repeats slot is the next one. */
constexpr int songSlot (int number) noexcept
{
    return slot::songLength + 2 * clampIndex (number, 1, kNumSongSlots);
}

/** Box (Model) and solo slot of lane 0..7. */
constexpr int boxSlot (int lane) noexcept { return slot::firstBox + clampIndex (lane, 0, kNumLanes - 1); }
constexpr int soloSlot (int lane) noexcept { return slot::firstSolo + clampIndex (lane, 0, kNumLanes - 1); }

/** The prefix of a lane's ids: "kick" .. "metal"; lane clamped. */
const char* laneId (int lane) noexcept;

/** The drum's display name: "KICK" .. "METAL"; drum clamped. */
const char* drumName (int drum) noexcept;

/** Box 0..9's name, "1996 FIRST BOX" .. "2025 ELEVEN VOICES II"; box clamped. YEMBA's boxes
    come first in the product's box list, so the index is also the product's box index. */
const char* getBoxName (int box) noexcept;

/** Tooltip of shaping knob 2, 3 or 4 (Tone, ShapeA, ShapeB) of drum 0..7; both clamped. */
const char* getVoiceKnobTip (int drum, int knob) noexcept;

/** Builds the 198 records; called once, by the accessor. */
ParamTable buildTable();

/** Record `index` of YEMBA's table, the index clamped into 0..197. The first call builds the table. */
const ParamSpec& getParamSpec (int index);

/** The `def` column in slot order. */
State defaultState();

/** Builds every table of this house that is otherwise built on first use, so that later calls
    (the audio thread's among them) only read. Call it from a constructor on the message thread. */
void buildTablesAhead();

} // namespace varo::yemba

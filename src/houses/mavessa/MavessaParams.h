#pragma once

#include "model/ParamSpec.h"

#include <array>

namespace varo::mavessa
{

using varo::orvata::ParamSpec;
using varo::orvata::ParamTable;
using varo::orvata::real;

/** MAVESSA's whole state: one float per record of its table, in table order. Choices,
    toggles and integers are held as whole-number floats. */
constexpr int kNumParams = 262;
using State = std::array<float, kNumParams>;

constexpr int kNumDrums = 8;
constexpr int kNumBoxes = 8;
constexpr int kNumPatterns = 8;
constexpr int kNumSongSlots = 32;
constexpr int kNumSteps = 16;

/** The house's home box, "2013 WOOD BOX": the default of every Model slot. */
constexpr int kHomeBox = 6;

/** Drums in block order. */
enum Drum : int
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

/** Slots of a drum block, counted from the block's first slot. Tune..Drive are the six voice
    knobs; the pattern masks follow Model, steps then accents for each pattern A..H. */
enum DrumKnob : int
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
    kModel,
    kFirstMask,
    kNumDrumSlots = 26
};

/** Named slots outside the drum blocks. */
namespace slot
{
constexpr int seqOn = 0, rate = 1, swing = 2, length = 3, play = 4, accent = 5, patternLock = 6, tempo = 7,
              pattern = 8, songLoop = 9;
constexpr int firstDrum = 10;
constexpr int heat = 218, press = 219, tilt = 220, output = 221;
constexpr int firstSong = 222;
constexpr int firstSolo = 254;
} // namespace slot

using varo::orvata::clampIndex;

/** Slot of slot `knob` (0..25) of drum `drum` (0..7); both are clamped. */
constexpr int drumSlot (int drum, int knob) noexcept
{
    return slot::firstDrum + kNumDrumSlots * clampIndex (drum, 0, kNumDrums - 1)
           + clampIndex (knob, 0, kNumDrumSlots - 1);
}

/** The steps mask slot of a drum's pattern (0..7, clamped); its accents mask is the next slot. */
constexpr int stepsSlot (int drum, int pattern) noexcept
{
    return drumSlot (drum, kFirstMask + 2 * clampIndex (pattern, 0, kNumPatterns - 1));
}

/** Song slot i (0..31, clamped). */
constexpr int songSlot (int i) noexcept { return slot::firstSong + clampIndex (i, 0, kNumSongSlots - 1); }

/** Solo slot of drum 0..7 (clamped). */
constexpr int soloSlot (int drum) noexcept { return slot::firstSolo + clampIndex (drum, 0, kNumDrums - 1); }

/** Builds the 262 records in slot order. */
ParamTable buildTable();

/** The record of slot `index`, clamped to 0..261. The first call builds the table. */
const ParamSpec& getParamSpec (int index);

/** Every slot at its record's default. */
State defaultState();

/** Display word of knob 2, 3 or 4 (Tone, ShapeA, ShapeB) of drum 0..7; drum and knob are
    clamped into that range. */
juce::String getVoiceKnobName (int drum, int knob);

/** Tooltip of knob 2, 3 or 4 of drum 0..7, clamped as for the name. */
juce::String getVoiceKnobTip (int drum, int knob);

} // namespace varo::mavessa

#pragma once

#include "model/ParamSpec.h"

#include <array>

namespace varo::zuntar
{

using varo::orvata::ParamSpec;
using varo::orvata::ParamTable;
using varo::orvata::real;
using varo::orvata::integer;

/** ZUNTAR's whole state: one float per record of its table, in table order. Choices,
    toggles, integers and step masks are held as whole-number floats. */
constexpr int kNumParams = 197;
using State = std::array<float, kNumParams>;

constexpr int kNumDrums = 8;
constexpr int kNumBoxes = 8;
constexpr int kNumPatterns = 4;
constexpr int kNumSongSlots = 16;
constexpr int kNumSteps = 16;
constexpr int kNumVoiceKnobs = 6;

/** The house's home box, "2006 THIRD RACK": the default of every Model slot. */
constexpr int kHomeBox = 4;

/** Drums in block order. */
enum Drum : int
{
    kBassDrum = 0,
    kDrum1,
    kDrum2,
    kMulti,
    kSnare,
    kClosedHat,
    kOpenHat,
    kClap
};

/** Slots of a drum block, counted from the block's first slot. Tune..Drive are the six voice
    knobs; the pattern masks follow Mute, steps then accents for each pattern A..D. The house
    keeps its boxes outside the drum blocks. */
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
    kFirstMask,
    kNumDrumSlots = 17
};

/** Named slots outside the drum blocks. */
namespace slot
{
constexpr int seqOn = 0, rate = 1, swing = 2, length = 3, play = 4, accent = 5, patternLock = 6, tempo = 7,
              songLoop = 8;
constexpr int firstSong = 9;
constexpr int firstDrum = 41;
constexpr int heat = 177, press = 178, tilt = 179, output = 180;
constexpr int firstModel = 181;
constexpr int firstSolo = 189;
} // namespace slot

using varo::orvata::clampIndex;

/** Slot of slot `knob` (0..16) of drum `drum` (0..7); both are clamped. */
constexpr int drumSlot (int drum, int knob) noexcept
{
    return slot::firstDrum + kNumDrumSlots * clampIndex (drum, 0, kNumDrums - 1)
           + clampIndex (knob, 0, kNumDrumSlots - 1);
}

/** The steps mask slot of a drum's pattern (0..3, clamped); its accents mask is the next slot. */
constexpr int stepsSlot (int drum, int pattern) noexcept
{
    return drumSlot (drum, kFirstMask + 2 * clampIndex (pattern, 0, kNumPatterns - 1));
}

/** Pattern slot of song slot i (0..15, clamped): 0 empty, 1..4 patterns A..D. */
constexpr int songPatternSlot (int i) noexcept { return slot::firstSong + 2 * clampIndex (i, 0, kNumSongSlots - 1); }

/** Repeat-count slot of song slot i (0..15, clamped): 1..16 times. */
constexpr int songTimesSlot (int i) noexcept { return songPatternSlot (i) + 1; }

/** Box ("Model") slot of drum 0..7 (clamped). */
constexpr int modelSlot (int drum) noexcept { return slot::firstModel + clampIndex (drum, 0, kNumDrums - 1); }

/** Solo slot of drum 0..7 (clamped). */
constexpr int soloSlot (int drum) noexcept { return slot::firstSolo + clampIndex (drum, 0, kNumDrums - 1); }

/** Builds the 197 records in slot order. */
ParamTable buildTable();

/** The record of slot `index`, clamped to 0..196. The first call builds the table. */
const ParamSpec& getParamSpec (int index);

/** Every slot at its record's default. */
State defaultState();

/** Display word of voice knob 2, 3 or 4 (Tone, ShapeA, ShapeB) of drum 0..7; drum and knob are
    clamped into those ranges. */
juce::String getVoiceKnobName (int drum, int knob);

/** Tooltip of voice knob 2, 3 or 4 of drum 0..7, clamped as for the name. */
juce::String getVoiceKnobTip (int drum, int knob);

} // namespace varo::zuntar

#pragma once

#include "model/ParamSpec.h"

#include <array>

namespace varo::quelimar
{

using varo::orvata::ParamSpec;
using varo::orvata::ParamTable;

/** QUELIMAR's state: one float per record of its table, in table order. */
constexpr int kNumParams = 331;
using State = std::array<float, kNumParams>;

constexpr int kNumDrums = 8;
constexpr int kNumPatterns = 8;
constexpr int kNumSongSlots = 32;
constexpr int kNumBoxes = 4;

/** Drum blocks: drum d's first slot is kFirstDrumSlot + kDrumSlots * d. */
constexpr int kFirstDrumSlot = 10;
constexpr int kDrumSlots = 26;

/** Named slots outside the drum blocks. */
namespace slot
{
constexpr int seqOn = 0, rate = 1, swing = 2, length = 3, play = 4, accent = 5, patternLock = 6, tempo = 7,
              pattern = 8, songLoop = 9;
constexpr int heat = 218, press = 219, tilt = 220, output = 221;
constexpr int firstSong = 222;  // song slot i (0..31) at firstSong + i
constexpr int firstSolo = 254;  // solo of drum d at firstSolo + d
constexpr int bassOn = 262, bassWave = 263, bassOctave = 264, bassTranspose = 265, bassCutoff = 266,
              bassReso = 267, bassEnv = 268, bassDecay = 269, bassGlide = 270, bassDrive = 271,
              bassLevel = 272, bassPan = 273, bassMute = 274;
constexpr int firstBassPattern = 275; // bass pattern P at firstBassPattern + 7 P
constexpr int bassPatternSlots = 7;
} // namespace slot

/** Knobs of a drum block, in slot order from the drum's first slot. After Model come the
    steps and accents masks of patterns A..H (kFirstSteps + 2 p, accents one slot later). */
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
    kFirstSteps
};

/** Slot of knob 0..9 of drum 0..7 (both clamped): 10 + 26 drum + knob. */
int drumSlot (int drum, int knob) noexcept;

/** The steps mask slot of drum 0..7 in pattern 0..7 (both clamped); accents one slot later. */
int stepsSlot (int drum, int pattern) noexcept;

/** The lane id prefixing the ids of a drum's slots ("kick" .. "metal"); drum clamped. */
const char* laneId (int drum) noexcept;

/** Builds the 331 records; called once, by the accessor. */
ParamTable buildTable();

/** Record `index` of QUELIMAR's table, the index clamped into 0..330. The first call builds it. */
const ParamSpec& getParamSpec (int index);

/** The `def` column in slot order. */
State defaultState();

/** Word shown for knob 2, 3 or 4 (Tone, ShapeA, ShapeB) of drum 0..7; both clamped. */
const char* getVoiceKnobName (int drum, int knob) noexcept;

/** Tooltip of the same knob; both clamped. */
const char* getVoiceKnobTip (int drum, int knob) noexcept;

} // namespace varo::quelimar

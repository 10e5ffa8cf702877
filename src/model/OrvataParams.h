#pragma once

#include "model/ParamSpec.h"

#include <array>

namespace varo::orvata
{

/** The instrument's whole sound and pattern state: one float per record of the product's
    table, in table order, and one host parameter per slot. */
constexpr int kNumParams = 371;
using State = std::array<float, kNumParams>;

constexpr int kNumLanes = 8;
constexpr int kNumPatterns = 8;
constexpr int kNumSongSlots = 32;
constexpr int kNumBassNoteWords = 4;

/** Named slots outside the per-lane, per-pattern and per-song-slot blocks. */
namespace slot
{
constexpr int seqOn = 0, rate = 1, swing = 2, length = 3, play = 4, accent = 5, patternLock = 6, tempo = 7;
constexpr int heat = 112, press = 113, tilt = 114, output = 115;
constexpr int songLength = 148, songLoop = 149;
constexpr int bassOn = 302, bassWave = 303, bassOctave = 304, bassTranspose = 305, bassCutoff = 306,
              bassReso = 307, bassEnv = 308, bassDecay = 309, bassGlide = 310, bassDrive = 311,
              bassLevel = 312, bassPan = 313, bassMute = 314;
} // namespace slot

/** The "play" entry that plays the song. */
constexpr int kPlaySong = 6;

/** Knobs of a lane block, in slot order from the lane's first slot. Tune..Drive are the six
    voice knobs the sound mapping carries onto the lane's drum. */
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
    kNumLaneKnobs
};
constexpr int kNumVoiceKnobs = 6;

// Slot addressing of the product layout. Every index is clamped into its range, so the result
// is always a slot of the state. Song slots are counted from 0 here.

/** Knob `knob` (a LaneKnob, 0..8) of lane 0..7: 8 + 13 lane + knob. */
int laneSlot (int lane, int knob) noexcept;

/** The steps mask of lane 0..7 in pattern 0..7 (A..H); its accents mask is the next slot. */
int stepsSlot (int lane, int pattern) noexcept;

/** The pattern slot of song slot 0..31; its repeats slot is the next one. The first sixteen
    lie at 150.., the last sixteen at 270.. */
int songSlot (int songIndex) noexcept;

/** Box (Model), solo and drum (Sound) of lane 0..7. */
int boxSlot (int lane) noexcept;
int soloSlot (int lane) noexcept;
int soundSlot (int lane) noexcept;

/** The first of the seven slots of bass pattern 0..7: steps, accents, slides, four note words. */
int bassSlot (int pattern) noexcept;

/** Offsets within a bass pattern's seven slots. */
enum BassPatternSlot : int
{
    kBassSteps = 0,
    kBassAccents = 1,
    kBassSlides = 2,
    kBassNotes = 3
};

/** The lane id that prefixes the ids of the lane's slots ("kick" .. "metal"); lane clamped. */
const char* laneId (int lane) noexcept;

/** "A" .. "H"; pattern clamped. */
juce::String patternLetter (int pattern);

/** Builds the 371 records; called once, by the accessor. */
ParamTable buildTable();

/** Record `index` of the product's table, the index clamped into 0..370. */
const ParamSpec& getParamSpec (int index);

/** The `def` column in slot order. */
State defaultState();

} // namespace varo::orvata

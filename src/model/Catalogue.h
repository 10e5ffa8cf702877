#pragma once

#include "model/OrvataParams.h"

#include <juce_graphics/juce_graphics.h>

namespace varo::orvata
{

// Houses 0..3: YEMBA, ZUNTAR, MAVESSA, QUELIMAR.
// Sound index 0..31 = house x 8 + drum. Box index 0..29: house 0's boxes first, then 1, 2, 3.

constexpr int kNumHouses = 4;
constexpr int kNumSounds = 32;
constexpr int kNumBoxes = 30;

/** Box index of each house's first box. */
constexpr int kHouseFirstBox[kNumHouses] = { 0, 10, 18, 26 };
/** Number of boxes of each house. */
constexpr int kHouseBoxes[kNumHouses] = { 10, 8, 8, 4 };
/** The box a lane uses when its Model slot holds a box of another house than its drum's. */
constexpr int kHouseHomeBox[kNumHouses] = { 9, 14, 24, 26 };

/** The house a box belongs to; box clamped into 0..29. */
int houseOfBox (int box) noexcept;

/** The eight drum names of a house (house clamped into 0..3), drum 0 first. */
juce::StringArray getDrumNames (int house);

/** The drum name of a sound (clamped into 0..31), without its house. */
juce::String getSoundName (int sound);

/** The 30 box names, in box order. */
juce::StringArray getModelNames();

/** The 30 year labels, in box order. */
juce::StringArray getModelYears();

/** The one-paragraph description of a box; box clamped. */
juce::String getModelTip (int box);

/** The colour of a box; box clamped. */
juce::Colour getModelColour (int box);

/** Colour and mark of a house; house clamped. */
juce::Colour getHouseColour (int house);
juce::String getHouseMark (int house);

/** The box all eight lanes play, or -1 when they differ. A lane whose box belongs to another
    house than its sound plays that house's home box. */
int kitModel (const State& state) noexcept;

/** A MIDI note's name with sharps, middle C "C4"; note clamped into 0..127. */
juce::String bassNoteName (int note);

} // namespace varo::orvata

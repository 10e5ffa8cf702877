#pragma once

#include <juce_graphics/juce_graphics.h>

// The pictograms of the header keys, each drawn in the graphics' current colour inside a 14 by
// 14 box whose top-left corner is `o`. Angles follow the framework: 0 points up, positive is
// clockwise.

namespace varo::orvata::ui::pictograms
{

/** The box every pictogram is drawn in. */
constexpr float kBox = 14.0f;

/** The top-left corner of the pictogram box centred in an area of the given size. */
juce::Point<float> boxCorner (float width, float height) noexcept;

void die (juce::Graphics& g, juce::Point<float> o);           // RANDOM: a die showing five
void undoArrow (juce::Graphics& g, juce::Point<float> o);     // UNDO: an arrow turning left
void redoArrow (juce::Graphics& g, juce::Point<float> o);     // REDO: its mirror image
void clock (juce::Graphics& g, juce::Point<float> o);         // HISTORY
void startKnob (juce::Graphics& g, juce::Point<float> o);     // RESET: a knob turned to its start
void socket (juce::Graphics& g, juce::Point<float> o);        // MIDI: a five-pin socket
void pad (juce::Graphics& g, juce::Point<float> o);           // VARO PAD: a pad with its puck
void boxes (juce::Graphics& g, juce::Point<float> o);         // BOXES: three boxes
void jacks (juce::Graphics& g, juce::Point<float> o);         // OUTS: four jacks with a cable
void halfMoon (juce::Graphics& g, juce::Point<float> o);      // the skin key: a half-filled circle

/** The pictogram of an icon key's number (0..9; 6 and any other number draw nothing). Returns
    whether anything was drawn. */
bool draw (juce::Graphics& g, int icon, juce::Point<float> o);

} // namespace varo::orvata::ui::pictograms

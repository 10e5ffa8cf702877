#pragma once

#include <juce_graphics/juce_graphics.h>

// The pictures of the thirty boxes: small vector drawings of the machines, each with a row of
// LEDs (and some a display or a knob) that the glow lights, 0 dark to 1 fully lit. One function
// a house; the box is its index within the house. The pictures are fixed artwork in their own
// colours, whatever the skin. Each stays inside the area, scales with it, and leaves the
// graphics context's clip and transform as it found them. Message thread only.

namespace varo::yemba::pictures
{
/** YEMBA boxes 0..9; another index draws nothing. The glow is clamped into 0..1. */
void drawBox (juce::Graphics& g, int box, juce::Rectangle<float> area, float glow);
}

namespace varo::zuntar::pictures
{
/** ZUNTAR boxes 0..7; the index is clamped into 0..7. The glow is clamped into 0..1. */
void drawBox (juce::Graphics& g, int box, juce::Rectangle<float> area, float glow);

/** A knob's rim: each channel of its fill moved 20 % of the way to white, truncated. */
juce::Colour rimOf (juce::Colour fill);

/** The screw slots of a rack rail: each channel of the rail at 150/255, truncated. */
juce::Colour slotOf (juce::Colour rail);
}

namespace varo::mavessa::pictures
{
/** MAVESSA boxes 0..7; another index draws nothing. Each light derived from the glow is
    clamped into 0..1, so a glow above 1 lights more of a row fully. */
void drawBox (juce::Graphics& g, int box, juce::Rectangle<float> area, float glow);
}

namespace varo::quelimar::pictures
{
/** QUELIMAR boxes 0..3; another index draws nothing. Each light derived from the glow is
    clamped into 0..1. */
void drawBox (juce::Graphics& g, int box, juce::Rectangle<float> area, float glow);
}

namespace varo::orvata
{
/** The picture of box 0..29 by the function of its house; another box draws nothing. */
void drawBoxPicture (juce::Graphics& g, int box, juce::Rectangle<float> area, float glow);
}

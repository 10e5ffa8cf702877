#pragma once

#include <juce_graphics/juce_graphics.h>

// The drawing steps the box pictures share.

namespace varo::pictures
{

/** A knob: a disc of diameter d about c in `fill`, its rim in `rim` (line 0.6) and a pointer
    in `pointer` from the centre out to 0.42 d at `angle` (radians, 0 straight up, clockwise). */
void knob (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour fill, juce::Colour rim,
           juce::Colour pointer, float angle);

/** A knob seen from above as a dot with a tick: a disc of diameter d and a line of thickness 1
    from its centre straight up by `tick`. */
void dotKnob (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour fill, juce::Colour tickColour, float tick);

/** An LED of diameter d about c, its off colour moved towards its on colour by the intensity
    (clamped into 0..1). */
void led (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour off, juce::Colour on, float intensity);

/** A rectangle whose negative sizes become 0. */
juce::Rectangle<float> box (float x, float y, float w, float h);

/** A colour with its alpha set to `alpha` (clamped into 0..1) as a byte rounded to nearest. */
juce::Colour withAlphaOf (juce::Colour c, float alpha);

/** Item k of n spread evenly from u to v (u itself when n is 1). */
float spread (float u, float v, int k, int n);

} // namespace varo::pictures

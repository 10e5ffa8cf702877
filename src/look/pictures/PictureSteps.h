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

/** A body of the aspect (width : height) as large as fits the area, centred in it and standing
    on its bottom edge. */
juce::Rectangle<float> standing (juce::Rectangle<float> area, float aspect);

/** A rounded case filled in `outer` (corner 3) with a panel 2 inside it in `inner` (corner 2);
    returns the panel. */
juce::Rectangle<float> caseWithPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour outer, juce::Colour inner);

/** The area of a flat QUELIMAR or MAVESSA case: 4 in from the sides, 6 from the top and the
    bottom. */
juce::Rectangle<float> flatCaseArea (juce::Rectangle<float> area);

/** The LEDs of the flat QUELIMAR and MAVESSA cases. */
inline const juce::Colour kCaseLedOff { 0xFF3A0A07 };
inline const juce::Colour kCaseLedOn { 0xFFFF3020 };

/** A rectangle whose negative sizes become 0. */
juce::Rectangle<float> box (float x, float y, float w, float h);

/** A colour with its alpha set to `alpha` (clamped into 0..1) as a byte rounded to nearest. */
juce::Colour withAlphaOf (juce::Colour c, float alpha);

/** Item k of n spread evenly from u to v (u itself when n is 1). */
float spread (float u, float v, int k, int n);

} // namespace varo::pictures

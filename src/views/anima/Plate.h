#pragma once

#include <juce_graphics/juce_graphics.h>

namespace varo::anima
{

/** The colours a custom-drawn view draws with, filled from the current palette. */
struct Ink
{
    juce::Colour plate;   // plate fill, and the view's ground
    juce::Colour text;    // plate text
    juce::Colour accent;  // highlights
    juce::Colour red;     // the two colours of a split glitch
    juce::Colour cyan;
    bool light = false;   // the palette is a light one
    juce::Colour glow;    // a warm highlight
};

namespace plates
{

/** Draws a text on a small translucent plate whose text area ends at `y`, starting at `x` (or
    ending there, right-aligned). An accent text is a softened ink kept at a contrast of 3; a
    plain one is kept at 5. The font is raised to 10 (small) or 14. Nothing for an empty text. */
void plate (juce::Graphics& g, const juce::String& text, float x, float y, juce::Font font,
            const Ink& ink, bool rightAligned, bool accent, bool small);

} // namespace plates

} // namespace varo::anima

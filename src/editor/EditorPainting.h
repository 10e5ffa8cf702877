#pragma once

// What the canvas painting decides, apart from the drawing: the texts and colours that depend
// on the engine's snapshot and the palette. Tests call them directly.

#include "engine/View.h"
#include "look/Skins.h"

#include <juce_graphics/juce_graphics.h>

namespace varo::editor::painting
{

/** The transport line: STOPPED or SEQUENCER OFF, THE SONG HAS ENDED, or what plays and where,
    each with the tempo ("PLAYING SONG 2   B   STEP 5 / 16   120.0 BPM"). */
juce::String transportText (const orvata::View& view, bool sequencerOn);

/** The first header word's ink: colour 7 moved a sixth of the way to white. */
juce::Colour headerInk (const orvata::Palette& p) noexcept;

/** The second header word's ink: on a dark palette colour 8 glowing towards colour 10 with the
    output level (at most 60 %); on a light one colour 9. */
juce::Colour glowInk (const orvata::Palette& p, float masterPeak) noexcept;

/** Dim text made readable on the panels: colour 7 against colour 1 (contrast 6 on light
    palettes, 5 on dark ones). */
juce::Colour legibleInk (const orvata::Palette& p) noexcept;

/** The OUT meter's bar: colour 11 above 0.98, else colour 10 at alpha 0xcc. */
juce::Colour meterInk (const orvata::Palette& p, float masterPeak) noexcept;

} // namespace varo::editor::painting

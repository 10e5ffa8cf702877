#pragma once

#include "look/Skins.h"
#include "pad/PadPanel.h"

namespace varo::pad
{

/** The Style the editor gives the pad panel, from a palette (the editor passes the current one,
    and builds a new panel when the skin or the followed box changes): the panel stays dark on
    the light skins, titled "WXYZ", in the product's lettering, framed as the editor's panels. */
Style paletteStyle (const orvata::Palette& palette);

/** The editor's panel painter for a palette: on a light palette a rounded frame with the title,
    on any other the look and feel's panel. */
void paintPanelFrame (const orvata::Palette& palette, juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title);

} // namespace varo::pad

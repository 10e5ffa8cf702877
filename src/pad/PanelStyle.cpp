/*
 * Turns a palette into the pad panel's Style and paints the frame around that panel. The Style
 * carries the painter as a callback, so paletteStyle picks the colours once and paintPanelFrame
 * runs at each paint with the same palette. Both branch on the palette's light flag.
 */
#include "pad/PanelStyle.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"

namespace varo::pad
{

Style paletteStyle (const orvata::Palette& p)
{
    Style s;
    s.title = "WXYZ";
    s.backgroundColour = p.light ? p.c4 : p.c0;
    s.fieldColour = p.c3;
    s.textColour = p.text;
    s.dimColour = legible::reach (p.header, p.c3, 5.0f);
    s.accentColour = p.c9;
    s.lineColour = p.light ? p.c5 : p.c6;
    s.font = [] (float h) { return orvata::LookAndFeel::font (h); };
    // The palette is captured by value because the callback outlives this call, and the caller's
    // reference may not.
    s.paintPanel = [p] (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title) {
        paintPanelFrame (p, g, area, title);
    };
    return s;
}

void paintPanelFrame (const orvata::Palette& p, juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title)
{
    if (! p.light)
    {
        orvata::LookAndFeel::drawPanel (g, area, 0.0f, title, true);
        return;
    }
    g.setColour (p.c4);
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (p.c5);
    // A one-pixel stroke is centred on its path, so the half-pixel inset keeps it inside the area:
    // a width of 100 runs from 0.5 to 99.5 and the stroke covers 0 to 100. The floor of zero stops
    // a tiny area from giving a negative size.
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (area.getWidth() - 1.0f, 0.0f),
                            juce::jmax (area.getHeight() - 1.0f, 0.0f), 4.0f, 1.0f);
    // 0xD9 is 217 of 255, about 85 % opaque. The cast selects the 8-bit overload of withAlpha; a
    // plain int would be ambiguous with the float one.
    g.setColour (p.text.withAlpha ((juce::uint8) 0xD9));
    g.setFont (orvata::LookAndFeel::heading (10.5f));
    g.drawText (title, juce::Rectangle<float> (area.getX() + 12.0f, area.getY() + 9.0f, juce::jmax (area.getWidth() - 24.0f, 0.0f), 15.0f),
                juce::Justification::centredLeft, true);
}

} // namespace varo::pad

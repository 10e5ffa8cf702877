#pragma once

#include <juce_graphics/juce_graphics.h>

// Text that may hold the house marks (●, ■, ▲, ◆). The product's typefaces have no such glyphs
// and this platform's text drawing has no fallback face, so a mark would draw as nothing or as a
// box. These helpers split a line into runs: the runs of ordinary text go to the font, each mark
// is drawn as a path of its own, sized and placed by the font. Text without marks goes straight
// to the framework's text drawing.

namespace varo::orvata
{

/** Where one line of text `width` wide, set in the font, goes within the area by the
    justification: its left edge and the top of its line (the baseline lies an ascent below). */
juce::Point<float> placeLine (const juce::Font& font, float width, juce::Rectangle<float> area,
                              juce::Justification justification) noexcept;

/** Whether the character is one of the four house marks. */
bool isHouseMark (juce::juce_wchar c) noexcept;

/** Whether the text holds a house mark. */
bool hasHouseMark (const juce::String& text) noexcept;

/** The advance of a house mark set in the font. */
float markAdvance (const juce::Font& font) noexcept;

/** The outline of a house mark set in the font, its advance starting at x, on the baseline. */
juce::Path houseMarkPath (juce::juce_wchar mark, const juce::Font& font, float x, float baseline);

/** The width of one line of text in the font, the house marks included. */
float markedTextWidth (const juce::Font& font, const juce::String& text);

/** Draws one line of text in the graphics' current font and colour within the area, placed by
    the justification; a line too wide is cut, ending in "..." with useEllipsis. */
void drawMarkedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, bool useEllipsis);

/** Draws one line of text (trimmed) within the area, squeezed sideways down to
    minimumHorizontalScale when it is too wide, and cut with "..." when even that is too wide. */
void drawMarkedFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                           juce::Justification justification, float minimumHorizontalScale);

} // namespace varo::orvata

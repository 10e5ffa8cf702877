#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// GLOSTA, the deciphering text effect: armed with a text at a moment, each character first
// flickers through symbols, digits and, for letters, a katakana sign before it settles, the
// characters settling one after another from left to right. The effect carries its own katakana
// font (the platform's text drawing has no fallback face), and the drawing below sets each
// katakana in it. Message thread only.

namespace varo::glosta
{

/** The process-wide switch, true at start; the editor sets it from its settings. A change
    affects only texts armed afterwards. */
bool& enabled();

/** The symbol alphabet, 13 characters: Ø · : / + × = # % ° * < > */
const juce::String& marks();

/** "0123456789" */
const juce::String& digits();

/** The typeface made from the embedded katakana font, or null when that fails; made once, on
    the first call. */
juce::Typeface::Ptr kanaTypeface();

namespace kana
{
/** The embedded TrueType font "VARO GLOSTA Kana": the 26 katakana the effect shows. */
extern const char* const data;
extern const int size;
} // namespace kana

/** The katakana that stands for a character, 0 for none. Only A..Z, a..z and the capitals
    Á É Í Ó Ø Ú Ñ have one (lower-case letters through their C-locale upper case). */
juce::juce_wchar kanaOf (juce::juce_wchar c) noexcept;

/** Whether a character lies in the katakana block, and so is drawn in the kana face. */
bool isKana (juce::juce_wchar c) noexcept;

/** A text armed at a moment (milliseconds of the high-resolution counter). */
class Text
{
public:
    /** Each glyph shows for this long before the next one. */
    static constexpr double kGlyphMs = 95.0;

    struct Cell
    {
        juce::juce_wchar character = 0;
        double start = 0.0;                 // when the cell begins to step
        std::vector<juce::juce_wchar> glyphs; // the sequence shown, the character last
    };

    juce::String text;
    std::vector<Cell> cells;  // empty when the effect is off or the text is empty
    double end = 0.0;         // when the last cell settles; 0 when nothing runs

    /** Arms the effect with a text at `now`. */
    void set (const juce::String& newText, double now);

    /** What to draw at `now`: the stepping cells while the effect runs, else the text. */
    juce::String shown (double now) const;

    /** Whether the effect still changes what it shows at `now`. */
    bool running (double now) const noexcept { return ! cells.empty() && now < end; }
};

/** The width of one line of text in the font, each katakana in the kana face at the font's
    height and the house marks drawn as marks. */
float textWidth (const juce::Font& font, const juce::String& text);

/** Draws one line of text in the font and the graphics' colour within the area, placed by the
    justification, each katakana in the kana face on the font's baseline. Never cut. */
void drawText (juce::Graphics& g, const juce::Font& font, const juce::String& text,
               juce::Rectangle<float> area, juce::Justification justification);

} // namespace varo::glosta

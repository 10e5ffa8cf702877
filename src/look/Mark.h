#pragma once

#include <juce_graphics/juce_graphics.h>

#include <set>
#include <vector>

// The product's own lettering: capitals drawn as stroked paths on a fixed grid rather than set
// in a font, with a second colour for highlighted letters and accents, an optional thin hand
// stroke on the letter E, and the product's symbol. The header words and the credits page's
// title are drawn with it.
//
// Glyph units: capitals run from the cap line at y = 6 to the baseline at y = 54 (48 units of
// cap height) and from about x = 2 to 60; accents lie above the cap line.

namespace varo::mark
{

/** The two colours of the lettering: ordinary letters, and highlighted letters, accents and
    the symbol's half disc. */
struct Colours
{
    juce::Colour ink;
    juce::Colour accent;
};

/** The colour of the thin hand stroke on the letter E. */
struct Hand
{
    juce::Colour colour;
};

/** One letter: its strokes in glyph units, the distance to the next letter's origin, and its
    own extent (which closes a word). */
struct Glyph
{
    juce::Path strokes;
    float advance = 34.0f;
    float width = 61.0f;
};

/** The glyph of a capital A to Z; any other character gives the empty glyph (advance 34,
    width 61). */
const Glyph& glyph (juce::juce_wchar character);

/** The accent stroke of the accented capitals the lettering knows (acute, tilde, the slash of
    the O), in glyph units of their base letter; empty for every other character. */
const juce::Path& markOf (juce::juce_wchar character);

/** The code points of `size` bytes of UTF-8; each malformed sequence (a stray or missing
    continuation byte, an overlong form, a surrogate, a value past U+10FFFF) gives U+FFFD. */
std::vector<juce::juce_wchar> codePoints (const char* utf8, size_t size);

/** The text's code points, read from its UTF-8 as above. */
std::vector<juce::juce_wchar> codePoints (const juce::String& text);

/** The letter a character draws as: the base letter of an accented capital, a to z in upper
    case, anything else unchanged (so it draws as a blank). */
juce::juce_wchar drawnLetter (juce::juce_wchar character) noexcept;

/** The width of a word in glyph units: the advances of all its letters but the last plus the
    last one's width; 0 for an empty text. */
float wordUnits (const juce::String& text);

/** Where letter `index` (a code point index) of a word lies, in glyph units from the word's
    left edge: its origin and its origin plus its glyph's width; empty outside the word. */
juce::Range<float> letterSpan (const juce::String& text, int index);

/** Draws a word with its left edge at x and its baseline at y, capitals `size` units tall, and
    returns its width in pixels (wordUnits × size / 48).

    The letters whose indices are in `highlighted` are drawn in the accent colour, and so is the
    last letter with `highlightLast`, unless the text holds an accented capital (its accents are
    the word's accent then). With `handOnE` the first plain E gets the hand stroke; a word
    without one gets none. */
float word (juce::Graphics& g, const juce::String& text, float x, float y, float size,
            Colours colours, Hand hand, bool highlightLast, std::set<int> highlighted, bool handOnE);

/** Draws the product's symbol, a rounded frame holding half-circle arcs over a half disc, split
    by a thin gap down its middle, in the square of the box's width at the box's top left. Only
    the two colours are used; the hand is not. */
void symbol (juce::Graphics& g, juce::Rectangle<float> box, Colours colours, Hand hand);

} // namespace varo::mark

#include "Painting.h"

#include "look/Mark.h"
#include "look/Utf8.h"

namespace varo::mark
{
namespace
{

using orvata::testing::paint;

const juce::Colour ink (0xFFFF0000), accent (0xFF00FF00), handColour (0xFF0000FF);
const Colours colours { ink, accent };
const Hand hand { handColour };

/** Pixels of the area in which the channel of the colour dominates: red ink, green accent,
    blue hand. */
int countOf (const juce::Image& image, juce::Colour c, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto p = image.getPixelAt (x, y);
            const int r = p.getRed(), gr = p.getGreen(), b = p.getBlue();
            n += (c == ink ? r > 40 && r > gr + b
                : c == accent ? gr > 40 && gr > r + b
                              : b > 40 && b > r + gr) ? 1 : 0;
        }
    return n;
}

/** The word drawn at size 48 (one glyph unit a pixel), origin (20, 80). */
juce::Image drawnWord (const juce::String& text, bool highlightLast, std::set<int> set, bool handOnE)
{
    return paint (1000, 120, [&] (juce::Graphics& g)
    {
        word (g, text, 20.0f, 80.0f, 48.0f, colours, hand, highlightLast, set, handOnE);
    });
}

/** The column of letter i's cell, its whole height, at size 48 from x = 20. */
juce::Rectangle<int> cellOf (const juce::String& text, int i, int top = 0, int bottom = 120)
{
    const auto span = letterSpan (text, i);
    return { 20 + (int) span.getStart() - 2, top, (int) span.getLength() + 4, bottom - top };
}

TEST (MarkTest, TheGlyphTableHasItsMetricsAndStaysInItsCell)
{
    for (juce::juce_wchar c = 'A'; c <= 'Z'; ++c)
    {
        const auto& gl = glyph (c);
        const auto bounds = gl.strokes.getBounds();
        const float advance = c == 'I' ? 24.0f : c == 'W' ? 76.0f : c == 'F' || c == 'K' || c == 'T' ? 72.0f : 74.0f;
        const float width = c == 'I' ? 11.0f : c == 'W' ? 65.0f : c == 'Q' || c == 'T' ? 63.0f : 61.0f;

        EXPECT_FLOAT_EQ (gl.advance, advance) << (char) c;
        EXPECT_FLOAT_EQ (gl.width, width) << (char) c;
        EXPECT_FALSE (gl.strokes.isEmpty()) << (char) c;
        // Capitals stand between the cap line and the baseline; only the tail of the Q leaves it.
        EXPECT_GE (bounds.getX(), 2.0f) << (char) c;
        EXPECT_LE (bounds.getRight(), c == 'Q' ? 58.0f : 60.0f) << (char) c;
        EXPECT_FLOAT_EQ (bounds.getY(), 6.0f) << (char) c;
        EXPECT_FLOAT_EQ (bounds.getBottom(), c == 'Q' ? 60.0f : 54.0f) << (char) c;
    }

    // The strokes read as their letters: the E's three arms and its spine, the I's one stroke.
    EXPECT_EQ (glyph ('E').strokes.getBounds(), juce::Rectangle<float> (6.0f, 6.0f, 50.0f, 48.0f));
    EXPECT_EQ (glyph ('I').strokes.getBounds(), juce::Rectangle<float> (6.0f, 6.0f, 0.0f, 48.0f));

    for (const auto c : { (juce::juce_wchar) 'a', (juce::juce_wchar) '1', (juce::juce_wchar) ' ', (juce::juce_wchar) 0x00C9 })
    {
        EXPECT_TRUE (glyph (c).strokes.isEmpty());
        EXPECT_FLOAT_EQ (glyph (c).advance, 34.0f);
        EXPECT_FLOAT_EQ (glyph (c).width, 61.0f);
    }
}

TEST (MarkTest, AccentsSitAboveTheirLetters)
{
    for (const auto c : { 0x00C1, 0x00C9, 0x00D3, 0x00DA })
        EXPECT_EQ (markOf (c).getBounds(), juce::Rectangle<float> (26.0f, -12.0f, 14.0f, 10.0f)) << c;

    EXPECT_EQ (markOf (0x00CD).getBounds(), juce::Rectangle<float> (2.0f, -12.0f, 12.0f, 10.0f));
    EXPECT_EQ (markOf (0x00D8).getBounds(), juce::Rectangle<float> (5.0f, 1.0f, 52.0f, 58.0f));
    EXPECT_LT (markOf (0x00D1).getBounds().getBottom(), 0.0f);   // the tilde stays above the cap line

    for (const auto c : { (juce::juce_wchar) 'A', (juce::juce_wchar) 'E', (juce::juce_wchar) 0x00E9, (juce::juce_wchar) 0x00F1 })
        EXPECT_TRUE (markOf (c).isEmpty()) << c;

    EXPECT_EQ (drawnLetter (0x00D8), 'O');
    EXPECT_EQ (drawnLetter (0x00D1), 'N');
    EXPECT_EQ (drawnLetter ('q'), 'Q');
    EXPECT_EQ (drawnLetter (0x00E9), 0x00E9);   // a lowercase accented letter stays itself: a blank
}

TEST (MarkTest, WordUnitsAddTheAdvancesAndTheLastWidth)
{
    struct Case { const char* text; float units; };
    const Case cases[] = {
        { "", 0.0f },
        { "A", 61.0f }, { "I", 11.0f }, { "W", 65.0f }, { "7", 61.0f },
        { "VARO", 74.0f * 3 + 61.0f },
        { "varo", 74.0f * 3 + 61.0f },
        { "ORVATA", 74.0f + 74.0f + 74.0f + 74.0f + 72.0f + 61.0f },
        { "A 1", 74.0f + 34.0f + 61.0f },
        { "IW", 24.0f + 65.0f },
        { "\xc3\x91" "A", 74.0f + 61.0f },   // Ñ advances as its N
        { "\xc3\xb1" "A", 34.0f + 61.0f },   // ñ is a blank
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (wordUnits (varo::utf8 (c.text)), c.units) << c.text;

    EXPECT_EQ (letterSpan ("VARO", 3), juce::Range<float> (222.0f, 283.0f));
    EXPECT_TRUE (letterSpan ("VARO", 4).isEmpty());
    EXPECT_TRUE (letterSpan ("VARO", -1).isEmpty());
}

TEST (MarkTest, MalformedUtf8ReadsAsReplacementCharacters)
{
    using Points = std::vector<juce::juce_wchar>;
    const juce::juce_wchar bad = 0xFFFD;
    struct Case { std::string bytes; Points points; };
    const Case cases[] = {
        { "AB", { 'A', 'B' } },
        { "\xc3\x91", { 0x00D1 } },
        { "\xe2\x97\x8f", { 0x25CF } },
        { "\xf0\x9f\x8e\xb5", { 0x1F3B5 } },
        { "\x80" "A", { bad, 'A' } },                 // a stray continuation byte
        { "\xc3" "A", { bad, 'A' } },                 // a sequence cut short
        { "\xe2\x97", { bad } },                      // cut short at the end
        { "\xc0\xaf", { bad, bad } },                 // an overlong slash
        { "\xed\xa0\x80", { bad, bad, bad } },        // a surrogate
        { "\xf4\x90\x80\x80", { bad, bad, bad, bad } }, // past U+10FFFF
        { "\xff", { bad } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (codePoints (c.bytes.data(), c.bytes.size()), c.points) << c.bytes;

    EXPECT_TRUE (codePoints (nullptr, 4).empty());
}

TEST (MarkTest, WordDrawsItsWidthInInkAndHighlightsInAccent)
{
    // Returned width, at three sizes.
    for (const float size : { 48.0f, 15.0f, 5.0f })
    {
        paint (10, 10, [&] (juce::Graphics& g)
        {
            EXPECT_FLOAT_EQ (word (g, "VARO", 0.0f, 10.0f, size, colours, hand, false, {}, false), 283.0f * size / 48.0f);
        });
    }

    // With the last letter highlighted, only the O is in the accent colour.
    const auto lastLit = drawnWord ("VARO", true, {}, false);
    EXPECT_GT (countOf (lastLit, accent, cellOf ("VARO", 3)), 200);
    EXPECT_EQ (countOf (lastLit, ink, cellOf ("VARO", 3)), 0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_GT (countOf (lastLit, ink, cellOf ("VARO", i)), 100) << i;
        EXPECT_EQ (countOf (lastLit, accent, cellOf ("VARO", i)), 0) << i;
    }

    // A set of indices is highlighted as given, and the caller's set is left as it was.
    std::set<int> set { 1 };
    const auto secondLit = drawnWord ("VARO", true, set, false);
    EXPECT_EQ (set, std::set<int> { 1 });
    EXPECT_GT (countOf (secondLit, accent, cellOf ("VARO", 1)), 100);
    EXPECT_GT (countOf (secondLit, accent, cellOf ("VARO", 3)), 100);
    EXPECT_EQ (countOf (secondLit, accent, cellOf ("VARO", 0)), 0);

    // Digits and spaces draw nothing.
    const auto blanks = drawnWord ("A 1", false, {}, false);
    EXPECT_EQ (countOf (blanks, ink, { 20 + 74 + 4, 0, 34 + 61 - 8, 120 }), 0);
}

TEST (MarkTest, AnAccentedWordKeepsItsLastLetterPlain)
{
    // "AÑA": the tilde over the Ñ is the word's accent; the last A stays in ink.
    const auto text = varo::utf8 ("AÑA");
    const auto image = drawnWord (text, true, {}, false);
    const int capLine = 80 - 48;

    EXPECT_EQ (countOf (image, accent, cellOf (text, 2)), 0);
    EXPECT_GT (countOf (image, ink, cellOf (text, 2)), 100);
    EXPECT_GT (countOf (image, accent, cellOf (text, 1, 0, capLine)), 20);
    EXPECT_EQ (countOf (image, accent, cellOf (text, 1, capLine + 1, 120)), 0);
}

TEST (MarkTest, TheHandStrokeGoesOnTheFirstPlainE)
{
    // Below the baseline (y 80) only the hand stroke can be drawn.
    const auto below = [] (const juce::Image& image, const juce::String& text, int i)
    {
        return countOf (image, handColour, cellOf (text, i, 84, 100));
    };

    const juce::String eve ("EVE");
    const auto image = drawnWord (eve, false, {}, true);
    EXPECT_GT (below (image, eve, 0), 5);
    EXPECT_EQ (below (image, eve, 2), 0);

    EXPECT_EQ (countOf (drawnWord (eve, false, {}, false), handColour, { 0, 0, 1000, 120 }), 0);
    EXPECT_EQ (countOf (drawnWord (varo::utf8 ("ÉVE"), false, {}, true), handColour, cellOf (varo::utf8 ("ÉVE"), 0)), 0);
    EXPECT_GT (below (drawnWord (varo::utf8 ("ÉVE"), false, {}, true), varo::utf8 ("ÉVE"), 2), 5);

    // A word without an E, such as "VARO", takes the flag and draws no hand at all.
    EXPECT_EQ (countOf (drawnWord ("VARO", false, { 3 }, true), handColour, { 0, 0, 1000, 120 }), 0);
}

TEST (MarkTest, StrokesScaleWithTheSizeButNeverGoBelowOnePixel)
{
    // The summed coverage across a row through the I's spine is the stroke's thickness.
    const auto thickness = [] (float size, int row)
    {
        const auto image = paint (60, 80, [size] (juce::Graphics& g)
        {
            word (g, "I", 10.0f, 70.0f, size, { juce::Colours::white, juce::Colours::white }, hand, false, {}, false);
        });

        float sum = 0.0f;
        for (int x = 0; x < image.getWidth(); ++x)
            sum += image.getPixelAt (x, row).getFloatRed();
        return sum;
    };

    EXPECT_NEAR (thickness (48.0f, 40), 6.4f, 0.1f);
    EXPECT_NEAR (thickness (5.0f, 67), 1.0f, 0.1f);
}

TEST (MarkTest, TheSymbolSplitsItsArcsAndDashesOnlyWhenLarge)
{
    const auto drawn = [] (float side)
    {
        return paint (220, 220, [side] (juce::Graphics& g) { symbol (g, { 10.0f, 10.0f, side, side }, colours, hand); });
    };

    // Box 200: k = 2. A point of the symbol at (u, v).
    const auto big = drawn (200.0f);
    const auto at = [] (float u, float v, float k = 2.0f) { return juce::Point<int> ((int) (10 + u * k), (int) (10 + v * k)); };
    const auto inkAt = [] (const juce::Image& image, juce::Point<int> p) { return countOf (image, ink, { p.x - 1, p.y - 1, 3, 3 }) > 0; };

    EXPECT_TRUE (inkAt (big, at (15.0f, 50.0f)));    // the frame's left side
    EXPECT_TRUE (inkAt (big, at (27.0f, 53.0f)));    // the heavy arc, radius 23, at 9 o'clock
    EXPECT_GT (countOf (big, accent, { at (41, 44).x, at (41, 44).y, 36, 18 }), 150);   // the half disc
    EXPECT_EQ (countOf (big, accent, { at (41, 54).x, at (41, 54).y, 36, 16 }), 0);     // only its upper half
    EXPECT_EQ (countOf (big, accent, { at (49.2f, 40).x, at (49.2f, 40).y, 3, 40 }), 0); // the gap down the middle
    EXPECT_EQ (countOf (big, handColour, big.getBounds()), 0);

    // The outer arc, radius 30: dashed at k 2, so some of its points are bare; solid at k 1.
    const auto outerInked = [&] (const juce::Image& image, float k)
    {
        int inked = 0, n = 0;
        for (float a = -1.2f; a <= 1.2f; a += 0.02f, ++n)
        {
            const juce::Point<float> p (10 + (50 + 30 * std::sin (a)) * k, 10 + (53 - 30 * std::cos (a)) * k);
            inked += image.getPixelAt ((int) p.x, (int) p.y).getRed() > 60 ? 1 : 0;
        }
        return (float) inked / (float) n;
    };

    EXPECT_LT (outerInked (big, 2.0f), 0.7f);
    EXPECT_GT (outerInked (drawn (100.0f), 1.0f), 0.9f);
}

} // namespace
} // namespace varo::mark

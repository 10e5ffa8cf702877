// GLOSTA, the deciphering text: when each character starts and settles, what it runs through,
// the switch, and the embedded katakana face that draws the kana.

#include "views/glosta/Glosta.h"

#include "look/Utf8.h"
#include "views/ViewHarness.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace glosta = varo::glosta;
using glosta::Text;

namespace
{
// Guards the shared switch for one test. The destructor turns it on again whatever the test left,
// even when an ASSERT returns early, so a test that switches it off can't change the outcome of
// the next one.
struct SwitchOn
{
    SwitchOn() { glosta::enabled() = true; }
    ~SwitchOn() { glosta::enabled() = true; }
};

bool isMark (juce::juce_wchar c) { return glosta::marks().containsChar (c); }
bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }
} // namespace

TEST (Glosta, AlphabetsAndKanaTable)
{
    EXPECT_EQ (glosta::marks().length(), 13);
    EXPECT_EQ (glosta::marks(), varo::utf8 ("\xc3\x98\xc2\xb7:/+\xc3\x97=#%\xc2\xb0*<>"));
    EXPECT_EQ (glosta::digits(), "0123456789");

    // Zero means no kana. An accented letter is found only as a capital: 0xC1 gives the kana of A,
    // while 0xE1 gives 0. A character that is already katakana has no kana of its own either.
    const struct { juce::juce_wchar c; juce::juce_wchar kana; } cases[] = {
        { 'A', 0x30A2 }, { 'a', 0x30A2 }, { 0xC1, 0x30A2 }, { 'G', 0x30B8 }, { 'J', 0x30B8 },
        { 'O', 0x30AA }, { 0xD8, 0x30AA }, { 'Q', 0x30AD }, { 'V', 0x30F4 }, { 'Z', 0x30BC },
        { 0xD1, 0x30CB }, { 0xF1, 0 } /* ñ: C-locale upper-casing leaves it */, { 0xE1, 0 },
        { '1', 0 }, { ' ', 0 }, { '-', 0 }, { 0x30A2, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (glosta::kanaOf (c.c), c.kana) << (int) c.c;
}

TEST (Glosta, TheKanaFaceHoldsEveryKatakanaOfTheTable)
{
    auto face = glosta::kanaTypeface();
    ASSERT_NE (face, nullptr);
    EXPECT_EQ (face->getName(), "VARO GLOSTA Kana");
    EXPECT_EQ (face, glosta::kanaTypeface()); // made once
    EXPECT_GT (glosta::kana::size, 1000);
    EXPECT_GT (BinaryData::VaroGlostaKanaOFL_txtSize, 1000);
    EXPECT_TRUE (juce::String (BinaryData::VaroGlostaKanaOFL_txt, 200).contains ("SIL Open Font License"));

    const juce::Font font (face);
    // Goes from letter to kana to glyph number to outline, because a face can load and still lack
    // a single glyph. Exactly one glyph is demanded before glyphs[0] is read.
    for (juce::juce_wchar c = 'A'; c <= 'Z'; ++c)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        font.getGlyphPositions (juce::String::charToString (glosta::kanaOf (c)), glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        juce::Path outline;
        face->getOutlineForGlyph (glyphs[0], outline);
        EXPECT_FALSE (outline.isEmpty()) << (char) c;
    }
}

TEST (Glosta, AnEmptyTextArmsNothingAndTheSwitchOffShowsTheTextAtOnce)
{
    SwitchOn on;
    Text t;
    t.set ({}, 1000.0);
    EXPECT_TRUE (t.cells.empty());
    EXPECT_EQ (t.end, 0.0);
    EXPECT_EQ (t.shown (1001.0), "");

    glosta::enabled() = false;
    t.set ("DECAY", 1000.0);
    EXPECT_TRUE (t.cells.empty());
    EXPECT_EQ (t.end, 0.0);
    // With the switch off, set keeps the text but makes no cells, so the whole word is there at
    // the very moment of arming.
    EXPECT_EQ (t.shown (1000.0), "DECAY");
    EXPECT_FALSE (t.running (1000.0));
}

TEST (Glosta, OneLetterStartsAfterItsLeadAndSettlesThroughItsKatakana)
{
    SwitchOn on;
    for (double now : { 1000.0, 5432.5, 98765.0 })
    {
        Text t;
        t.set ("A", now);
        ASSERT_EQ (t.cells.size(), 1u);
        const auto& cell = t.cells[0];
        // The lead is 120 ms and the jitter stays under 160 ms, which puts the start 120 to 280 ms
        // after arming. The jitter depends on the moment, hence the three arming times.
        EXPECT_GE (cell.start, now + 120.0);
        EXPECT_LT (cell.start, now + 280.0);
        // Seven passing glyphs of 95 ms each make 665 ms; the eighth is the letter itself and has
        // no duration.
        EXPECT_DOUBLE_EQ (t.end, cell.start + 665.0);
        ASSERT_EQ (cell.glyphs.size(), 8u);

        // Symbol, symbol, symbol, digit, digit, katakana, katakana for 95 ms each, then the letter.
        EXPECT_EQ (t.shown (now), juce::String::charToString (cell.glyphs[0]));
        const juce::String expected[] = { "m", "m", "m", "d", "d", "k", "k" };
        for (int i = 0; i < 7; ++i)
        {
            // Samples 1 ms inside each glyph's 95 ms, so rounding can't land on the one before.
            // For i = 2 that is 191 ms after the start, within 190 to 285.
            const auto c = t.shown (cell.start + 95.0 * i + 1.0)[0];
            const auto kind = isMark (c) ? "m" : isDigit (c) ? "d" : c == 0x30A2 ? "k" : "?";
            EXPECT_EQ (juce::String (kind), expected[i]) << i;
        }
        // The last katakana holds until just before the end, and the end itself already counts as
        // settled.
        EXPECT_EQ (t.shown (t.end - 0.5), juce::String::charToString (0x30A2));
        EXPECT_EQ (t.shown (t.end), "A");
    }
}

TEST (Glosta, StartsAreSpreadByTheTextLength)
{
    SwitchOn on;
    // Twelve characters have eleven gaps, so the step is 550 / 11 = 50 ms. Three would get 550 / 2
    // = 275 ms and take the cap of 55 instead.
    const struct { const char* text; double step; } cases[] = {
        { "TWELVE CHARS", 50.0 }, // 550 / 11
        { "ABC", 55.0 },          // capped
    };
    for (const auto& c : cases)
    {
        Text t;
        t.set (c.text, 2000.0);
        ASSERT_EQ ((int) t.cells.size(), juce::String (c.text).length());
        // The slots begin at 2120, the arming time of 2000 plus the 120 ms lead. With a step of 50
        // the twelfth slot is 2120 + 11 * 50 = 2670.
        for (size_t i = 0; i < t.cells.size(); ++i)
        {
            // Each start is its slot plus a jitter of 0..160 ms.
            const double slot = 2120.0 + (double) i * c.step;
            EXPECT_GE (t.cells[i].start, slot) << c.text << i;
            EXPECT_LT (t.cells[i].start, slot + 160.0) << c.text << i;
        }
    }
}

TEST (Glosta, SpacesStayDigitsRunSymbolsAndDigitsLettersTheirKatakana)
{
    SwitchOn on;
    Text t;
    t.set ("LANE 1  TUNE", 3000.0);
    ASSERT_EQ (t.cells.size(), 12u);
    for (const auto& cell : t.cells)
    {
        const auto c = cell.character;
        ASSERT_EQ (cell.glyphs.back(), c);
        // The glyph count follows from the kind of character: a space has only itself, a digit has
        // three symbols, two digits and itself, and a letter has two katakana more, which makes
        // eight.
        if (c == ' ')
            EXPECT_EQ (cell.glyphs.size(), 1u);
        else if (c == '1')
            EXPECT_EQ (cell.glyphs.size(), 6u);
        else
        {
            ASSERT_EQ (cell.glyphs.size(), 8u);
            EXPECT_EQ (cell.glyphs[5], glosta::kanaOf (c));
            EXPECT_EQ (cell.glyphs[6], glosta::kanaOf (c));
        }
        // Stops before the last glyph, which is the settled character and was checked above. A
        // space has nothing before it, so the loop doesn't run.
        for (size_t i = 0; i + 1 < cell.glyphs.size() && cell.glyphs.size() > 1; ++i)
            EXPECT_TRUE (i < 3 ? isMark (cell.glyphs[i]) : i < 5 ? isDigit (cell.glyphs[i]) : glosta::isKana (cell.glyphs[i]));
    }
    // A space shows itself all along; the whole text settles at the end.
    EXPECT_EQ (t.shown (3000.0)[4], ' ');
    EXPECT_EQ (t.shown (t.end), "LANE 1  TUNE");
    EXPECT_TRUE (t.running (t.end - 1.0));
}

TEST (Glosta, TheSameTextArmedAtAnotherMomentFlickersDifferently)
{
    SwitchOn on;
    Text a, b;
    a.set ("LANE 4  DECAY", 10000.0);
    b.set ("LANE 4  DECAY", 10001.0);
    int differing = 0;
    for (size_t i = 0; i < a.cells.size(); ++i)
        differing += a.cells[i].glyphs != b.cells[i].glyphs || a.cells[i].start != b.cells[i].start ? 1 : 0;
    EXPECT_GT (differing, 5);

    Text again;
    // The flicker is worked out from the text and the moment alone, so arming at the same moment
    // must give the same glyphs again.
    again.set ("LANE 4  DECAY", 10000.0);
    for (size_t i = 0; i < a.cells.size(); ++i)
        EXPECT_EQ (a.cells[i].glyphs, again.cells[i].glyphs);
}

TEST (Glosta, KatakanaAreDrawnInTheKanaFaceOnTheLine)
{
    const juce::Font font (14.0f);
    const auto kana = juce::String::charToString (0x30A2) + juce::String::charToString (0x30C8);
    EXPECT_GT (glosta::textWidth (font, kana), 10.0f);
    // Mixed text is as wide as its parts measured apart, the letters in the given font and the
    // kana in their own face.
    EXPECT_FLOAT_EQ (glosta::textWidth (font, "AB" + kana), glosta::textWidth (font, "AB") + glosta::textWidth (font, kana));

    const auto picture = varo::test::Picture::draw (120, 30, 1.0f, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        glosta::drawText (g, font, "A" + kana, { 10, 5, 100, 20 }, juce::Justification::centredLeft);
    });
    const float a = glosta::textWidth (font, "A");
    // The text starts at x = 10, so the kana begin after the width of the A. Left of x = 9 nothing
    // may be painted.
    EXPECT_GT (picture.countPainted ({ 10 + a, 5, glosta::textWidth (font, kana), 20 }), 20);
    EXPECT_EQ (picture.countPainted ({ 0, 0, 9, 30 }), 0);
}

#include "views/glosta/Glosta.h"

#include "look/MarkedText.h"
#include "look/Utf8.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>

namespace varo::glosta
{

namespace kana
{
const char* const data = BinaryData::VaroGlostaKana_ttf;
const int size = BinaryData::VaroGlostaKana_ttfSize;
} // namespace kana

namespace
{

// The upper-case form of a character and its katakana, read as a sound rather than a spelling.
struct KanaRow
{
    juce::juce_wchar character;
    juce::juce_wchar katakana;
};

constexpr KanaRow kKana[] = {
    { 'A', 0x30A2 }, { 0xC1, 0x30A2 },   // ア
    { 'B', 0x30D3 },                     // ビ
    { 'C', 0x30B7 },                     // シ
    { 'D', 0x30C7 },                     // デ
    { 'E', 0x30A8 }, { 0xC9, 0x30A8 },   // エ
    { 'F', 0x30D5 },                     // フ
    { 'G', 0x30B8 }, { 'J', 0x30B8 },    // ジ
    { 'H', 0x30CF },                     // ハ
    { 'I', 0x30A4 }, { 0xCD, 0x30A4 },   // イ
    { 'K', 0x30B1 },                     // ケ
    { 'L', 0x30EB },                     // ル
    { 'M', 0x30E0 },                     // ム
    { 'N', 0x30F3 },                     // ン
    { 'O', 0x30AA }, { 0xD3, 0x30AA }, { 0xD8, 0x30AA }, // オ
    { 'P', 0x30D4 },                     // ピ
    { 'Q', 0x30AD },                     // キ
    { 'R', 0x30E9 },                     // ラ
    { 'S', 0x30B9 },                     // ス
    { 'T', 0x30C8 },                     // ト
    { 'U', 0x30A6 }, { 0xDA, 0x30A6 },   // ウ
    { 'V', 0x30F4 },                     // ヴ
    { 'W', 0x30EF },                     // ワ
    { 'X', 0x30AF },                     // ク
    { 'Y', 0x30E4 },                     // ヤ
    { 'Z', 0x30BC },                     // ゼ
    { 0xD1, 0x30CB },                    // ニ
};

// Arming: cells start 120 ms after the text arrives, spread over at most 550 ms (55 ms apart at
// most), each a little late by up to 160 ms so the row does not settle like a wipe.
constexpr double kLeadMs = 120.0;
constexpr double kSpreadMs = 550.0;
constexpr double kMaxStepMs = 55.0;
constexpr double kJitterMs = 160.0;

// A katakana beside capitals reads best a shade taller than them.
constexpr float kKanaOverCapital = 1.08f;

/** A run of a line: katakana set in the kana face, or anything else set in the line's font. */
struct Run
{
    juce::String text;
    bool kana = false;
};

std::vector<Run> runsOf (const juce::String& text)
{
    std::vector<Run> runs;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        const bool k = isKana (c);
        if (runs.empty() || runs.back().kana != k)
            runs.push_back ({ {}, k });
        runs.back().text += juce::String::charToString (c);
    }
    return runs;
}

/** The height of a character's outline as a share of the font's height, 0 when it has none. */
float inkShare (const juce::Font& font, juce::juce_wchar c)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, juce::String::charToString (c), 0.0f, 0.0f);
    if (glyphs.getNumGlyphs() == 0 || font.getHeight() <= 0.0f)
        return 0.0f;
    juce::Path outline;
    glyphs.getGlyph (0).createPath (outline);
    return outline.getBounds().getHeight() / font.getHeight();
}

/** The kana face sized so a katakana stands a little taller than the line font's capitals:
    faces differ widely in how much of their height a capital takes. */
juce::Font kanaFont (const juce::Font& font)
{
    const auto face = kanaTypeface();
    if (face == nullptr)
        return font;

    static const float kanaShare = inkShare (juce::Font (face).withHeight (100.0f), 0x30A2);
    const float capitalShare = inkShare (font, 'H');
    const float scale = kanaShare > 0.0f && capitalShare > 0.0f ? kKanaOverCapital * capitalShare / kanaShare : 1.0f;
    return juce::Font (face).withHeight (font.getHeight() * scale);
}

float runWidth (const juce::Font& font, const Run& run)
{
    return run.kana ? kanaFont (font).getStringWidthFloat (run.text) : orvata::markedTextWidth (font, run.text);
}

} // namespace

bool& enabled()
{
    static bool on = true;
    return on;
}

const juce::String& marks()
{
    static const juce::String alphabet = utf8 ("\xc3\x98\xc2\xb7:/+\xc3\x97=#%\xc2\xb0*<>");
    return alphabet;
}

const juce::String& digits()
{
    static const juce::String all ("0123456789");
    return all;
}

juce::Typeface::Ptr kanaTypeface()
{
    static const juce::Typeface::Ptr face = juce::Typeface::createSystemTypefaceFor (kana::data, (size_t) kana::size);
    return face;
}

juce::juce_wchar kanaOf (juce::juce_wchar c) noexcept
{
    const auto upper = c >= 'a' && c <= 'z' ? (juce::juce_wchar) (c - 'a' + 'A') : c;
    for (const auto& row : kKana)
        if (row.character == upper)
            return row.katakana;
    return 0;
}

bool isKana (juce::juce_wchar c) noexcept
{
    return c >= 0x30A0 && c <= 0x30FF;
}

//==============================================================================
void Text::set (const juce::String& newText, double now)
{
    text = newText;
    cells.clear();

    if (! enabled() || text.isEmpty())
    {
        end = 0.0;
        return;
    }

    const int n = text.length();
    end = now;
    const double step = n >= 2 ? std::min (kSpreadMs / (double) (n - 1), kMaxStepMs) : kMaxStepMs;
    const double base = now + kLeadMs;

    // Seeded by the moment and the text: the same name armed again flickers differently.
    juce::Random random ((juce::int64) (7.0 * now) ^ (juce::int64) text.hashCode64());

    const auto& symbols = marks();
    const auto& figures = digits();
    cells.reserve ((size_t) n);

    int i = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++i)
    {
        const auto c = p.getAndAdvance();
        Cell cell;
        cell.character = c;
        const double jitter = random.nextDouble() * kJitterMs;

        if (juce::CharacterFunctions::isWhitespace (c))
        {
            cell.glyphs = { c };
        }
        else
        {
            cell.glyphs.reserve (8);
            for (int k = 0; k < 3; ++k)
                cell.glyphs.push_back (symbols[random.nextInt (symbols.length())]);
            for (int k = 0; k < 2; ++k)
                cell.glyphs.push_back (figures[random.nextInt (figures.length())]);

            const auto katakana = kanaOf (c);
            if (katakana != 0 && kanaTypeface() != nullptr)
            {
                cell.glyphs.push_back (katakana);
                cell.glyphs.push_back (katakana);
            }
            cell.glyphs.push_back (c);
        }

        cell.start = base + i * step + jitter;
        end = std::max (end, cell.start + (double) (cell.glyphs.size() - 1) * kGlyphMs);
        cells.push_back (std::move (cell));
    }
}

juce::String Text::shown (double now) const
{
    if (! running (now))
        return text;

    juce::String out;
    out.preallocateBytes (cells.size() * 3);
    for (const auto& cell : cells)
    {
        const int last = (int) cell.glyphs.size() - 1;
        const int index = now < cell.start ? 0 : juce::jlimit (0, last, (int) std::floor ((now - cell.start) / kGlyphMs));
        out += juce::String::charToString (cell.glyphs[(size_t) index]);
    }
    return out;
}

//==============================================================================
float textWidth (const juce::Font& font, const juce::String& text)
{
    float w = 0.0f;
    for (const auto& run : runsOf (text))
        w += runWidth (font, run);
    return w;
}

void drawText (juce::Graphics& g, const juce::Font& font, const juce::String& text,
               juce::Rectangle<float> area, juce::Justification justification)
{
    const auto runs = runsOf (text);
    float width = 0.0f;
    for (const auto& run : runs)
        width += runWidth (font, run);

    // Every run sits on the line font's baseline, placed as the marked-text drawing places it.
    const auto origin = orvata::placeLine (font, width, area, justification);
    auto x = origin.x;
    const auto top = origin.y;

    const juce::Graphics::ScopedSaveState saved (g);
    for (const auto& run : runs)
    {
        const auto w = runWidth (font, run);
        if (run.kana)
        {
            juce::GlyphArrangement glyphs;
            glyphs.addLineOfText (kanaFont (font), run.text, x, top + font.getAscent());
            glyphs.draw (g);
        }
        else
        {
            // Room to spare on the right, so rounding never cuts the run's last glyph.
            g.setFont (font);
            orvata::drawMarkedText (g, run.text, { x, top, w + font.getHeight(), font.getHeight() },
                                    juce::Justification::centredLeft, false);
        }
        x += w;
    }
}

} // namespace varo::glosta

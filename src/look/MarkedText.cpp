/*
 * Measures and draws single lines in which four geometric characters appear as filled shapes
 * instead of font glyphs. Text without them goes straight to the ordinary text calls. Other text
 * is split into runs and marks, measured piece by piece, shortened or squeezed if too wide, then
 * placed and drawn in one pass. The drawing functions use the context's current font, so the
 * caller sets it beforehand. Measuring and drawing must take a mark's room from the same function,
 * or the pieces would drift apart.
 */
#include "look/MarkedText.h"

#include "look/FontCompat.h"

#include <vector>

namespace varo::orvata
{

namespace
{

constexpr juce::juce_wchar kCircle = 0x25CF;   // ● YEMBA
constexpr juce::juce_wchar kSquare = 0x25A0;   // ■ ZUNTAR
constexpr juce::juce_wchar kTriangle = 0x25B2; // ▲ MAVESSA
constexpr juce::juce_wchar kDiamond = 0x25C6;  // ◆ QUELIMAR

// A mark's geometry in font heights: its nominal size, about the height of a capital, and the
// room it takes in a line.
constexpr float kMarkSize = 0.46f;
// At font height 20 a mark is nominally 9.2 across in a slot of 13.6, leaving 2.2 on either side.
constexpr float kMarkAdvance = 0.68f;
// The marks sit centred on the capitals, whose height is close to this share of the ascent.
constexpr float kCapitalShare = 0.72f;

/** One piece of a line: a run of ordinary text, or one mark. */
struct Piece
{
    juce::String run;
    // Zero means the piece is a run; otherwise `run` is empty.
    juce::juce_wchar mark = 0;
};

// "A●B" gives the run A, the mark and the run B, in that order. Empty runs are not stored, so
// neighbouring marks simply follow one another, and spaces stay in their runs.
std::vector<Piece> split (const juce::String& text)
{
    std::vector<Piece> pieces;
    juce::String run;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (isHouseMark (c))
        {
            if (run.isNotEmpty())
                pieces.push_back ({ run, 0 });

            pieces.push_back ({ {}, c });
            run.clear();
        }
        else
        {
            run += juce::String::charToString (c);
        }
    }

    // The last run has no mark after it to store it.
    if (run.isNotEmpty())
        pieces.push_back ({ run, 0 });

    return pieces;
}

float widthOf (const juce::Font& font, const Piece& piece)
{
    return piece.mark != 0 ? markAdvance (font) : font.getStringWidthFloat (piece.run);
}

/** Keeps the longest start of the line that fits the width, ending in "..." with ellipsis. */
std::vector<Piece> curtail (const juce::Font& font, const std::vector<Piece>& pieces, float width, bool ellipsis)
{
    const juce::String dots ("...");
    // The dots' width is set aside first, so they still fit after the cut. If the area is narrower
    // than the dots, this is negative, no text is kept and the dots alone remain, wider than the
    // area.
    const auto room = width - (ellipsis ? font.getStringWidthFloat (dots) : 0.0f);

    std::vector<Piece> kept;
    float x = 0.0f;

    for (const auto& piece : pieces)
    {
        if (piece.mark != 0)
        {
            // A mark is kept whole or not at all, and the first piece that does not fit ends the
            // line, even if a later one would.
            if (x + markAdvance (font) > room)
                break;

            kept.push_back (piece);
            x += markAdvance (font);
            continue;
        }

        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        font.getGlyphPositions (piece.run, glyphs, offsets);

        // `offsets` has one entry more than `glyphs`, and entry i + 1 is the right edge of glyph
        // i. With offsets 0, 8, 16, 24, x = 10 and room 30, the edges fall at 18, 26 and 34, so
        // two glyphs fit.
        int fits = 0;
        while (fits < glyphs.size() && x + offsets[fits + 1] <= room)
            ++fits;

        if (fits > 0)
            kept.push_back ({ piece.run.substring (0, fits), 0 });

        if (fits < glyphs.size())
            break;

        // Reached only when the whole run fitted; the last offset is its full width.
        x += offsets[glyphs.size()];
    }

    if (ellipsis)
        kept.push_back ({ dots, 0 });

    return kept;
}

float totalWidth (const juce::Font& font, const std::vector<Piece>& pieces)
{
    float w = 0.0f;
    for (const auto& piece : pieces)
        w += widthOf (font, piece);
    return w;
}

/** Draws the pieces as one line within the area, placed by the justification. */
void drawPieces (juce::Graphics& g, const juce::Font& font, const std::vector<Piece>& pieces,
                 juce::Rectangle<float> area, juce::Justification justification)
{
    // The origin is the line's top left corner, while glyphs and marks are placed from the
    // baseline, one ascent lower.
    const auto origin = placeLine (font, totalWidth (font, pieces), area, justification);
    auto x = origin.x;
    const auto baseline = origin.y + font.getAscent();

    juce::GlyphArrangement glyphs;
    juce::Path marks;

    for (const auto& piece : pieces)
    {
        if (piece.mark != 0)
            marks.addPath (houseMarkPath (piece.mark, font, x, baseline));
        else
            glyphs.addLineOfText (font, piece.run, x, baseline);

        // Steps by the same widths that were summed for the justification, so the line ends where
        // placeLine expected.
        x += widthOf (font, piece);
    }

    // Drawing glyphs sets their font on the context; the caller's font stays as it was.
    const juce::Graphics::ScopedSaveState saved (g);
    // Text and marks both take the context's current colour.
    glyphs.draw (g);
    g.fillPath (marks);
}

} // namespace

juce::Point<float> placeLine (const juce::Font& font, float width, juce::Rectangle<float> area,
                              juce::Justification justification) noexcept
{
    auto x = area.getX();
    if (justification.testFlags (juce::Justification::right))
        x = area.getRight() - width;
    else if (justification.testFlags (juce::Justification::horizontallyCentred))
        x = area.getX() + (area.getWidth() - width) * 0.5f;

    auto top = area.getY();
    if (justification.testFlags (juce::Justification::bottom))
        top = area.getBottom() - font.getHeight();
    else if (justification.testFlags (juce::Justification::verticallyCentred))
        top = area.getY() + (area.getHeight() - font.getHeight()) * 0.5f;

    return { x, top };
}

bool isHouseMark (juce::juce_wchar c) noexcept
{
    return c == kCircle || c == kSquare || c == kTriangle || c == kDiamond;
}

bool hasHouseMark (const juce::String& text) noexcept
{
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (isHouseMark (p.getAndAdvance()))
            return true;

    return false;
}

// Includes the horizontal scale, so a mark's slot shrinks along with the text around it: height 20
// at scale 0.5 gives 6.8.
float markAdvance (const juce::Font& font) noexcept
{
    return kMarkAdvance * font.getHeight() * font.getHorizontalScale();
}

// `x` is the left edge of the mark's slot, and the shape is centred in it. Any other character
// gives an empty path.
juce::Path houseMarkPath (juce::juce_wchar mark, const juce::Font& font, float x, float baseline)
{
    const auto size = kMarkSize * font.getHeight();
    const auto cx = x + markAdvance (font) * 0.5f;
    // With an ascent of 15 the centre lies 15 × 0.72 / 2 = 5.4 above the baseline; y grows
    // downwards.
    const auto cy = baseline - font.getAscent() * kCapitalShare * 0.5f;

    // Sized by eye against one another: a circle and a diamond look smaller than a square of
    // the same size, so they are drawn a little larger.
    juce::Path path;

    switch (mark)
    {
        case kCircle:
        {
            const auto d = size * 1.08f;
            path.addEllipse (cx - d * 0.5f, cy - d * 0.5f, d, d);
            break;
        }
        case kSquare:
        {
            const auto s = size * 0.96f;
            path.addRectangle (cx - s * 0.5f, cy - s * 0.5f, s, s);
            break;
        }
        case kTriangle:
        {
            const auto w = size * 1.12f, h = size * 0.98f;
            path.addTriangle (cx - w * 0.5f, cy + h * 0.5f, cx + w * 0.5f, cy + h * 0.5f, cx, cy - h * 0.5f);
            break;
        }
        case kDiamond:
        {
            // Half the diamond's height, so it stands 1.32 times the nominal size tall and about
            // 1.08 times wide.
            const auto r = size * 0.66f;
            path.startNewSubPath (cx, cy - r);
            path.lineTo (cx + r * 0.82f, cy);
            path.lineTo (cx, cy + r);
            path.lineTo (cx - r * 0.82f, cy);
            path.closeSubPath();
            break;
        }
        default:
            return path;
    }

    // A squeezed font squeezes its marks with it.
    const auto squeeze = font.getHorizontalScale();
    // Scaling about the mark's own centre narrows it in place; scaling about zero would also shift
    // it along the line.
    if (squeeze != 1.0f)
        path.applyTransform (juce::AffineTransform::scale (squeeze, 1.0f, cx, cy));

    return path;
}

// Gives the width at the font as it stands, before any cutting or squeezing.
float markedTextWidth (const juce::Font& font, const juce::String& text)
{
    if (! hasHouseMark (text))
        return compat::getStringWidth (font, text);

    return totalWidth (font, split (text));
}

void drawMarkedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     juce::Justification justification, bool useEllipsis)
{
    if (! hasHouseMark (text))
    {
        g.drawText (text, area, justification, useEllipsis);
        return;
    }

    const auto font = g.getCurrentFont();
    auto pieces = split (text);

    // A line may run over by up to one unit before it is cut: in an area 100 wide, 100.8 is drawn
    // whole, while 101.2 is curtailed to fit 100.
    if (totalWidth (font, pieces) > area.getWidth() + 1.0f)
        pieces = curtail (font, pieces, area.getWidth(), useEllipsis);

    drawPieces (g, font, pieces, area, justification);
}

// Squeezes the line first and cuts it only if it is still too wide at the smallest scale allowed.
void drawMarkedFittedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                           juce::Justification justification, float minimumHorizontalScale)
{
    if (! hasHouseMark (text))
    {
        g.drawFittedText (text, area, justification, 1, minimumHorizontalScale);
        return;
    }

    auto font = g.getCurrentFont();
    // Spaces at either end would count towards the width and squeeze the line for nothing visible.
    auto pieces = split (text.trim());
    const auto room = (float) area.getWidth();
    const auto width = totalWidth (font, pieces);

    // The second test keeps the division from a zero width, which could get here if the area's
    // width were negative.
    if (width > room && width > 0.0f)
    {
        const auto squeeze = juce::jmax (minimumHorizontalScale, room / width);
        font = font.withHorizontalScale (font.getHorizontalScale() * squeeze);

        // The same pieces can be measured again because they hold no widths; these are worked out
        // from the font passed in.
        if (totalWidth (font, pieces) > room + 1.0f)
            pieces = curtail (font, pieces, room, true);
    }

    drawPieces (g, font, pieces, area.toFloat(), justification);
}

} // namespace varo::orvata

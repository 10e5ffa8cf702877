/*
 * Decodes text to code points, then measures it or draws it letter by letter as stroked paths, and
 * separately draws a symbol. Measuring and drawing each walk the decoded list and look a letter up
 * with drawnLetter before glyph, so widths, spans and drawn positions agree only while they add up
 * advances in the same way. Letter indices therefore count code points, not bytes. The symbol
 * shares nothing with the lettering but the colours: it scales a design 100 units wide to its box.
 */
#include "look/Mark.h"

#include <cmath>

namespace varo::mark
{
namespace
{

// A size divided by this gives the scale from glyph units to pixels, so size 24 draws at 0.5. It
// has to match the glyph table, whose capitals run from 6 to 54.
constexpr float kCapHeight = 48.0f;
// Subtracted from the glyphs' y, so that the foot of a capital lands on the caller's baseline.
constexpr float kBaseline = 54.0f;

constexpr juce::juce_wchar kReplacement = 0xFFFD;

bool hasMark (juce::juce_wchar c)
{
    return ! markOf (c).isEmpty();
}

} // namespace

std::vector<juce::juce_wchar> codePoints (const juce::String& text)
{
    // The byte count leaves out the terminating zero, so no code point 0 is added at the end.
    return codePoints (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

// Reads exactly `size` bytes, so a zero byte inside them becomes code point 0 and does not end the
// text. A null pointer gives an empty list whatever the size.
std::vector<juce::juce_wchar> codePoints (const char* utf8, size_t size)
{
    // Decoded here rather than by the framework's UTF-8 pointer, which reads a malformed
    // sequence as whatever its bits say.
    const auto* bytes = reinterpret_cast<const unsigned char*> (utf8);
    if (bytes == nullptr)
        size = 0;

    std::vector<juce::juce_wchar> result;
    // Each code point uses up at least one byte, so the list cannot outgrow this.
    result.reserve (size);

    // The bounds test comes first, so a sequence cut off by the end of the data reads nothing past
    // it.
    const auto continuation = [bytes, size] (size_t at) { return at < size && (bytes[at] & 0xC0) == 0x80; };

    for (size_t i = 0; i < size;)
    {
        const unsigned lead = bytes[i];

        if (lead < 0x80)
        {
            result.push_back ((juce::juce_wchar) lead);
            ++i;
            continue;
        }

        // The length of the sequence and the range its second byte must lie in (which rules out
        // overlong forms, surrogates and values above U+10FFFF).
        size_t length = 0;
        unsigned low = 0x80, high = 0xBF;

        if (lead >= 0xC2 && lead <= 0xDF)      length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) { length = 3; if (lead == 0xE0) low = 0xA0; if (lead == 0xED) high = 0x9F; }
        else if (lead >= 0xF0 && lead <= 0xF4) { length = 4; if (lead == 0xF0) low = 0x90; if (lead == 0xF4) high = 0x8F; }

        // A stray continuation byte, C0, C1 or anything from F5 up cannot start a sequence; one
        // byte is replaced and reading resumes at the next.
        if (length == 0)
        {
            result.push_back (kReplacement);
            ++i;
            continue;
        }

        // Keeps the payload bits of the lead byte: five, four or three for lengths 2, 3 and 4. For
        // C3 89 this leaves 3, and the loop makes it 3 << 6 | 9 = 0xC9, which is É.
        auto value = (juce::juce_wchar) (lead & (0xFFu >> (length + 1)));
        size_t taken = 1;

        for (; taken < length; ++taken)
        {
            const auto at = i + taken;
            if (! continuation (at) || (taken == 1 && (bytes[at] < low || bytes[at] > high)))
                break;

            value = (juce::juce_wchar) ((value << 6) | (bytes[at] & 0x3Fu));
        }

        // A sequence cut short gives one replacement for the part that was valid.
        result.push_back (taken == length ? value : kReplacement);
        // The byte that broke a sequence is not consumed and is read again as a lead: E2 82 41
        // gives one replacement and then A. As `taken` is at least 1, the loop always moves on.
        i += taken;
    }

    return result;
}

float wordUnits (const juce::String& text)
{
    const auto letters = codePoints (text);
    if (letters.empty())
        return 0.0f;

    float units = 0.0f;
    for (size_t i = 0; i + 1 < letters.size(); ++i)
        units += glyph (drawnLetter (letters[i])).advance;

    return units + glyph (drawnLetter (letters.back())).width;
}

// The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
// Letter 1 of "IT" spans 24 to 87.
juce::Range<float> letterSpan (const juce::String& text, int index)
{
    const auto letters = codePoints (text);
    if (index < 0 || (size_t) index >= letters.size())
        return {};

    float origin = 0.0f;
    for (int i = 0; i < index; ++i)
        origin += glyph (drawnLetter (letters[(size_t) i])).advance;

    return { origin, origin + glyph (drawnLetter (letters[(size_t) index])).width };
}

// Takes `highlighted` by value because it may add the last letter to it. The context's colour is
// left at whatever was set last.
float word (juce::Graphics& g, const juce::String& text, float x, float y, float size,
            Colours colours, Hand hand, bool highlightLast, std::set<int> highlighted, bool handOnE)
{
    const auto letters = codePoints (text);
    const int count = (int) letters.size();

    // A word with accents shows them in the accent colour, so its last letter stays plain.
    bool accented = false;
    for (auto c : letters)
        accented = accented || hasMark (c);

    if (! accented && highlightLast && count > 0)
        highlighted.insert (count - 1);

    // Compares the character as typed, so neither e nor É counts, though both draw with the shape
    // of an E.
    int eIndex = -1;
    if (handOnE)
        for (int i = 0; i < count && eIndex < 0; ++i)
            if (letters[(size_t) i] == 'E')
                eIndex = i;

    // strokePath applies its transform to the points but not to the thickness, so every thickness
    // is multiplied by this scale by hand. The lower limits keep small sizes visible.
    const float s = size / kCapHeight;
    const juce::PathStrokeType letterStroke (juce::jmax (6.4f * s, 1.0f), juce::PathStrokeType::mitered, juce::PathStrokeType::square);
    const juce::PathStrokeType handStroke (juce::jmax (0.7f * s, 0.6f), juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    // Replaces the alpha of the given colour, whatever it was, with 217 of 255, about 85 %.
    const auto handColour = hand.colour.withAlpha ((juce::uint8) 0xD9);

    // The spine of the E continued below the baseline and its middle bar to the left, as a pen
    // would overshoot them.
    static const juce::Path handPath = []
    {
        juce::Path p;
        // These points continue strokes of the E in the glyph table, its spine at x = 6 and its
        // bar at y = 30, and have to move with them.
        p.startNewSubPath (6.0f, 54.0f);
        p.lineTo (6.0f, 68.0f);
        p.startNewSubPath (-4.0f, 30.0f);
        p.lineTo (6.0f, 30.0f);
        return p;
    }();

    float pen = 0.0f;

    for (int i = 0; i < count; ++i)
    {
        const auto c = letters[(size_t) i];
        const auto& shape = glyph (drawnLetter (c));
        // The order matters: `pen` is in glyph units, so it is applied before the scale, and x and
        // y are in pixels, so they come after. At size 24 and x = 100 the T of "IT" starts at 100
        // + 24 × 0.5 = 112.
        const auto place = juce::AffineTransform::translation (pen, -kBaseline).scaled (s).translated (x, y);

        // A character without a glyph draws nothing here, but the pen still moves on by its
        // advance.
        if (! shape.strokes.isEmpty())
        {
            g.setColour (highlighted.count (i) > 0 ? colours.accent : colours.ink);
            g.strokePath (shape.strokes, letterStroke, place);
        }

        // Looked up by the original character, since drawnLetter has already dropped the accent.
        if (const auto& accent = markOf (c); ! accent.isEmpty())
        {
            const float k = c == 0x00D8 ? 3.4f : 6.0f;
            g.setColour (colours.accent);
            g.strokePath (accent, juce::PathStrokeType (juce::jmax (k * s, 0.8f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded), place);
        }

        if (i == eIndex)
        {
            g.setColour (handColour);
            g.strokePath (handPath, handStroke, place);
        }

        pen += shape.advance;
    }

    // `pen` now includes the last letter's advance and would be too wide: 96 for "IT" against 87.
    return wordUnits (text) * s;
}

void symbol (juce::Graphics& g, juce::Rectangle<float> box, Colours colours, Hand)
{
    // Both axes scale by the box's width. Its height limits only the clip bands below, so a box
    // lower than it is wide can cut off the arcs but not the frame.
    const float k = box.getWidth() / 100.0f;
    const auto at = [box, k] (float u, float v) { return juce::Point<float> (box.getX() + u * k, box.getY() + v * k); };
    const auto centre = at (50.0f, 53.0f);
    const juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::mitered;
    const juce::PathStrokeType::EndCapStyle cap = juce::PathStrokeType::butt;

    // The frame.
    juce::Path frame;
    frame.addRoundedRectangle (juce::Rectangle<float> (at (15.0f, 14.0f), at (85.0f, 86.0f)), 20.0f * k);
    g.setColour (colours.ink);
    g.strokePath (frame, juce::PathStrokeType (juce::jmax (5.0f * k, 1.0f), joint, cap));

    {
        // The arcs and the half disc are split by a gap 2.4 units wide down the centre line.
        juce::Graphics::ScopedSaveState state (g);
        // The clip lasts until this block ends, which lets the centre line be drawn inside the gap
        // afterwards.
        juce::Path bands;
        bands.addRectangle (box.getX(), box.getY(), 48.8f * k, box.getHeight());
        bands.addRectangle (box.getX() + 51.2f * k, box.getY(), juce::jmax (0.0f, box.getWidth() - 51.2f * k), box.getHeight());
        g.reduceClipRegion (bands);

        const auto arc = [&] (float radius)
        {
            juce::Path p;
            // Angles run clockwise from twelve o'clock, so this range is the upper half of the
            // circle.
            p.addCentredArc (centre.x, centre.y, radius * k, radius * k, 0.0f,
                             -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, true);
            return p;
        };

        const auto fine = juce::jmax (0.6f * k, 0.6f);
        g.setColour (colours.ink);

        // Reached from a box width of 120, where a dash is 0.96 long and a gap 2.64.
        // createDashedStroke returns an outline, which is why it is filled and not stroked.
        if (k >= 1.2f)
        {
            // Dashed only where the dashes are big enough to read as dashes.
            const float dashes[] = { 0.8f * k, 2.2f * k };
            juce::Path dashed;
            juce::PathStrokeType (fine, joint, cap).createDashedStroke (dashed, arc (30.0f), dashes, 2);
            g.fillPath (dashed);
        }
        else
        {
            g.strokePath (arc (30.0f), juce::PathStrokeType (fine, joint, cap));
        }

        g.strokePath (arc (23.0f), juce::PathStrokeType (juce::jmax (3.4f * k, 0.6f), joint, cap));

        // Boxes narrower than 60 leave out this inner arc and the centre line.
        if (k >= 0.6f)
            g.strokePath (arc (15.0f), juce::PathStrokeType (fine, joint, cap));

        juce::Path disc;
        // Centred on (50, 53) like the arcs, with a radius of 9 units.
        const auto discBox = juce::Rectangle<float> (at (41.0f, 44.0f), at (59.0f, 62.0f));
        disc.addPieSegment (discBox, -juce::MathConstants<float>::halfPi, juce::MathConstants<float>::halfPi, 0.0f);
        g.setColour (colours.accent);
        g.fillPath (disc);
    }

    if (k >= 0.6f)
    {
        g.setColour (colours.ink.withMultipliedAlpha (0.7f));
        g.drawLine ({ at (50.0f, 26.0f), at (50.0f, 76.0f) }, juce::jmax (0.6f * k, 0.6f));
    }
}

} // namespace varo::mark

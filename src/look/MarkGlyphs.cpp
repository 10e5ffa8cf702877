/*
 * Holds the shapes of the letters and accents and maps characters to the letters they draw as. The
 * constant tables keep shapes as strings; the first call of glyph or markOf parses its whole table
 * into static paths, and later calls return references into them that stay valid until the program
 * exits. An accented capital needs two lookups, its base shape through drawnLetter and glyph and
 * its accent through markOf, so an accent added to one side must be added to the other.
 */
#include "look/Mark.h"

#include <array>
#include <cstdlib>
#include <iterator>

// The lettering's glyph table and accent marks, as stroke strings in glyph units:
// M starts a stroke at x,y; L draws a line to x,y; C a cubic curve through the control points
// x1,y1 and x2,y2 to x,y; Z closes the stroke back to its start.

namespace varo::mark
{
namespace
{

struct Row
{
    // Has to be A to Z, as its distance from A is used as an array index without a check.
    char key;
    float advance;
    // Leaves room for the stroke's thickness: the right stem of the H is centred on 56 and half of
    // a 6.4 stroke ends at 59.2, inside 61.
    float width;
    const char* strokes;
};

// The outline shared by O and Q; the Q appends its tail through joining of adjacent string
// literals.
#define VARO_MARK_O "M20,6 L42,6 C51,6 56,11 56,20 L56,40 C56,49 51,54 42,54 L20,54 C11,54 6,49 6,40 L6,20 C6,11 11,6 20,6 Z"

// The order of rows is free, since each is stored by its key. A letter left out would keep the
// default Glyph and draw as a blank.
constexpr Row kRows[] = {
    { 'A', 74, 61, "M6,54 L6,20 C6,11 11,6 20,6 L42,6 C51,6 56,11 56,20 L56,54 M6,32 L56,32" },
    { 'B', 74, 61, "M6,54 L6,6 L40,6 C48,6 52,10 52,18 C52,26 48,30 40,30 L6,30 M40,30 L44,30 C52,30 56,34 56,42 C56,50 52,54 44,54 L6,54" },
    { 'C', 74, 61, "M56,6 L20,6 C11,6 6,11 6,20 L6,40 C6,49 11,54 20,54 L56,54" },
    { 'D', 74, 61, "M6,6 L40,6 C50,6 56,12 56,22 L56,38 C56,48 50,54 40,54 L6,54 Z" },
    { 'E', 74, 61, "M56,6 L6,6 L6,54 L56,54 M6,30 L48,30" },
    { 'F', 72, 61, "M56,6 L6,6 L6,54 M6,30 L48,30" },
    { 'G', 74, 61, "M56,6 L20,6 C11,6 6,11 6,20 L6,40 C6,49 11,54 20,54 L56,54 L56,32 L34,32" },
    { 'H', 74, 61, "M6,6 L6,54 M56,6 L56,54 M6,30 L56,30" },
    { 'I', 24, 11, "M6,6 L6,54" },
    { 'J', 74, 61, "M56,6 L56,40 C56,49 51,54 42,54 L6,54" },
    { 'K', 72, 61, "M6,6 L6,54 M6,30 L24,30 L52,6 M24,30 L54,54" },
    { 'L', 74, 61, "M6,6 L6,54 L56,54" },
    { 'M', 74, 61, "M6,54 L6,6 L18,6 L31,38 L44,6 L56,6 L56,54" },
    { 'N', 74, 61, "M6,54 L6,6 L20,6 L42,54 L56,54 L56,6" },
    { 'O', 74, 61, VARO_MARK_O },
    { 'P', 74, 61, "M6,54 L6,6 L42,6 C51,6 56,11 56,19 C56,27 51,32 42,32 L6,32" },
    { 'Q', 74, 63, VARO_MARK_O " M38,40 L58,60" },
    { 'R', 74, 61, "M6,54 L6,6 L42,6 C51,6 56,11 56,19 C56,27 51,32 42,32 L6,32 M36,32 L56,54" },
    { 'S', 74, 61, "M56,6 L18,6 C10,6 6,10 6,18 C6,26 10,30 18,30 L44,30 C52,30 56,34 56,42 C56,50 52,54 44,54 L4,54" },
    { 'T', 72, 63, "M2,6 L58,6 M30,6 L30,54" },
    { 'U', 74, 61, "M6,6 L6,40 C6,49 11,54 20,54 L42,54 C51,54 56,49 56,40 L56,6" },
    { 'V', 74, 61, "M4,6 L27,54 L35,54 L58,6" },
    { 'W', 76, 65, "M2,6 L14,54 L20,54 L31,20 L42,54 L48,54 L60,6" },
    { 'X', 74, 61, "M4,6 L58,54 M58,6 L4,54" },
    { 'Y', 74, 61, "M4,6 L31,30 L58,6 M31,30 L31,54" },
    { 'Z', 74, 61, "M6,6 L56,6 L6,54 L56,54" },
};

#undef VARO_MARK_O

struct MarkRow
{
    juce::juce_wchar character;
    const char* stroke;
};

constexpr MarkRow kMarks[] = {
    { 0x00C1, "M26,-2 L40,-12" },  // Á acute
    { 0x00C9, "M26,-2 L40,-12" },  // É
    { 0x00D3, "M26,-2 L40,-12" },  // Ó
    { 0x00DA, "M26,-2 L40,-12" },  // Ú
    { 0x00CD, "M2,-2 L14,-12" },   // Í: the acute over the narrow I
    { 0x00D1, "M12,-5 C20,-13 28,-1 36,-7 C42,-11 46,-11 50,-6" },  // Ñ tilde
    { 0x00D8, "M5,59 L57,1" },     // Ø: the slash through the O
};

/** Reads a stroke string into a path. */
juce::Path parse (const char* text)
{
    juce::Path path;
    auto p = text;

    // Moves the shared cursor past the number it reads, so successive calls give successive
    // coordinates. Nothing checks that a number is there; the strings must be well formed.
    const auto number = [&p]
    {
        while (*p == ' ' || *p == ',')
            ++p;

        char* end = nullptr;
        const auto value = std::strtof (p, &end);
        p = end;
        return value;
    };

    while (*p != 0)
    {
        const char command = *p++;

        switch (command)
        {
            // x is read into a variable first because C++ does not fix the order in which
            // arguments are evaluated; two calls in one argument list could swap x and y.
            case 'M': { const auto x = number(); path.startNewSubPath (x, number()); break; }
            case 'L': { const auto x = number(); path.lineTo (x, number()); break; }
            case 'C':
            {
                // Filled in reading order for the same reason: two control points, then the end
                // point.
                float v[6];
                for (auto& value : v)
                    value = number();
                path.cubicTo (v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            }
            case 'Z': path.closeSubPath(); break;
            default: break;   // the spaces between commands
        }
    }

    return path;
}

} // namespace

// Does not change case or strip accents, so callers pass the character through drawnLetter first.
// The range test comes before the subtraction, which keeps the index within 0 to 25.
const Glyph& glyph (juce::juce_wchar character)
{
    static const auto table = []
    {
        std::array<Glyph, 26> glyphs;
        for (const auto& row : kRows)
            glyphs[(size_t) (row.key - 'A')] = Glyph { parse (row.strokes), row.advance, row.width };
        return glyphs;
    }();

    static const Glyph blank;

    return character >= 'A' && character <= 'Z' ? table[(size_t) (character - 'A')] : blank;
}

// The paths are parsed in the order of kMarks, so one index serves both: the row that matches the
// character also names its path.
const juce::Path& markOf (juce::juce_wchar character)
{
    static const auto table = []
    {
        std::array<juce::Path, std::size (kMarks)> marks;
        for (size_t i = 0; i < marks.size(); ++i)
            marks[i] = parse (kMarks[i].stroke);
        return marks;
    }();

    static const juce::Path none;

    for (size_t i = 0; i < table.size(); ++i)
        if (kMarks[i].character == character)
            return table[i];

    return none;
}

// q becomes 0x71 - 0x61 + 0x41 = 0x51, which is Q. Small accented letters such as é are not mapped
// and come back unchanged.
juce::juce_wchar drawnLetter (juce::juce_wchar c) noexcept
{
    switch (c)
    {
        case 0x00C1: return 'A';
        case 0x00C9: return 'E';
        case 0x00CD: return 'I';
        case 0x00D1: return 'N';
        case 0x00D3: case 0x00D8: return 'O';
        case 0x00DA: return 'U';
        default: break;
    }

    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

} // namespace varo::mark

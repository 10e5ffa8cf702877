// The lettering: the header's two words at the sizes the header and the credits use, the whole
// alphabet, the accents and the hand stroke, and the product's symbol at several sizes, in the
// colours of each skin.

#include "Gallery.h"

#include "look/Mark.h"
#include "look/Utf8.h"

namespace varo::gallery
{
namespace
{

void paintWords (juce::Graphics& g, const Shot&)
{
    constexpr int w = 1100, h = 640;
    orvata::LookAndFeel::drawBackground (g, { 0, 0, w, h });

    const auto& p = orvata::currentPalette();
    const mark::Colours colours { p.c8, p.c9 };
    const mark::Hand hand { p.c7 };

    // The header's words as the editor draws them (15 units), then larger.
    float y = 24.0f;
    for (const float size : { 15.0f, 24.0f, 48.0f, 64.0f })
    {
        const float baseline = y + size;
        label (g, juce::String (size, 0), { 16, (int) y, 40, (int) size });
        const auto x = 64.0f + mark::word (g, "VARO", 64.0f, baseline, size, colours, hand, false, { 3 }, true) + 0.8f * size;
        mark::word (g, "ORVATA", x, baseline, size, colours, hand, true, {}, false);
        y = baseline + 0.45f * size + 18.0f;
    }

    y += 40.0f;

    label (g, "A TO Z", { 16, (int) y - 24, 60, 24 });
    mark::word (g, "ABCDEFGHIJKLM", 90.0f, y, 30.0f, colours, hand, false, {}, false);
    mark::word (g, "NOPQRSTUVWXYZ", 90.0f, y + 46.0f, 30.0f, colours, hand, false, {}, false);
    y += 110.0f;

    label (g, "ACCENTS, HAND", { 16, (int) y - 24, 80, 24 });
    mark::word (g, varo::utf8 ("ÁÉÍÓÚ ÑØ  ENERO"), 110.0f, y, 30.0f, colours, hand, true, {}, true);
    mark::word (g, "12 34", 640.0f, y, 30.0f, colours, hand, true, {}, false);
}

void paintSymbols (juce::Graphics& g, const Shot&)
{
    constexpr int w = 760, h = 300;
    orvata::LookAndFeel::drawBackground (g, { 0, 0, w, h });

    const auto& p = orvata::currentPalette();
    float x = 24.0f;
    for (const float side : { 224.0f, 112.0f, 64.0f, 40.0f, 24.0f, 16.0f })
    {
        mark::symbol (g, { x, 40.0f, side, side }, { p.c8, p.c9 }, { p.c7 });
        label (g, juce::String (side, 0), { (int) x, 270, 60, 16 });
        x += side + 28.0f;
    }
}

const Family family ("lettering", []
{
    return std::vector<Page> {
        { "words", 1100, 640, paintWords },
        { "symbol", 760, 300, paintSymbols },
    };
});

} // namespace
} // namespace varo::gallery

// The thirty box pictures in tiles as the boxes wall shows them, one shelf a house, at the
// wall's smallest and largest tile, each shelf dark (glow 0) and lit (glow 1).

#include "Gallery.h"

#include "look/pictures/BoxPictures.h"
#include "model/Catalogue.h"

namespace varo::gallery
{
namespace
{

constexpr int kLeft = 16, kTop = 16;

/** A tile of the wall: its fill, the lighter window behind the picture, the picture, the name. */
void tile (juce::Graphics& g, int box, juce::Rectangle<float> t, float pictureHeight, float glow, const juce::String& name)
{
    const auto& p = orvata::currentPalette();
    g.setColour (p.c3);
    g.fillRoundedRectangle (t, 4.0f);

    const auto window = juce::Rectangle<float> (t.getX(), t.getY(), t.getWidth(), pictureHeight + 8.0f).reduced (2.0f);
    g.setGradientFill (juce::ColourGradient (p.c3, window.getCentreX(), window.getY(),
                                             p.c3.brighter (0.9f).withMultipliedSaturation (0.4f), window.getCentreX(), window.getBottom(), false));
    g.fillRoundedRectangle (window, 3.0f);

    orvata::drawBoxPicture (g, box, { t.getX() + 5.0f, t.getY() + 6.0f, juce::jmax (t.getWidth() - 10.0f, 0.0f), pictureHeight }, glow);

    g.setColour (p.text.withAlpha ((juce::uint8) 0xE6));
    g.setFont (orvata::LookAndFeel::font (9.5f));
    g.drawFittedText (name.fromFirstOccurrenceOf (" ", false, false), juce::Rectangle<float> (t.getX() + 6.0f, t.getY() + pictureHeight + 10.0f, t.getWidth() - 12.0f, 32.0f).toNearestInt(),
                      juce::Justification::topLeft, 2, 0.8f);
}

/** The tile width T of the wall; the picture is min(tile height - 64, 0.9 T) high. */
std::function<void (juce::Graphics&, const Shot&)> shelves (float T)
{
    return [T] (juce::Graphics& g, const Shot&)
    {
        const float th = 189.0f;   // the wall's tiles at its one height
        const float ph = juce::jmin (th - 64.0f, 0.9f * T);
        const float rowH = ph + 54.0f;
        const auto names = orvata::getModelNames();

        orvata::LookAndFeel::drawBackground (g, { 0, 0, (int) (2 * kLeft + 10 * (T + 6)), (int) (2 * kTop + 8 * rowH) });

        for (int house = 0; house < orvata::kNumHouses; ++house)
            for (int lit = 0; lit < 2; ++lit)
                for (int i = 0; i < orvata::kHouseBoxes[house]; ++i)
                {
                    const int box = orvata::kHouseFirstBox[house] + i;
                    const juce::Rectangle<float> t ((float) kLeft + (T + 6.0f) * (float) i, (float) kTop + rowH * (float) (2 * house + lit), T, rowH - 6.0f);
                    tile (g, box, t, ph, (float) lit, names[box]);
                }
    };
}

int widthFor (float T) { return (int) (2 * kLeft + 10 * (T + 6)); }
int heightFor (float T) { return (int) (2 * kTop + 8 * (juce::jmin (125.0f, 0.9f * T) + 54.0f)); }

const Family family ("boxes", []
{
    return std::vector<Page> {
        { "wall-smallest", widthFor (73.4f), heightFor (73.4f), shelves (73.4f) },
        { "wall-largest", widthFor (153.4f), heightFor (153.4f), shelves (153.4f) },
    };
});

} // namespace
} // namespace varo::gallery

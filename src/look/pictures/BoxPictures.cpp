/*
 * Routes a box number to the drawing function of its house, passing the glow on unchanged because
 * the houses clamp it differently.
 */
#include "look/pictures/BoxPictures.h"

#include "model/Catalogue.h"

namespace varo::orvata
{

void drawBoxPicture (juce::Graphics& g, int box, juce::Rectangle<float> area, float glow)
{
    if (box < 0 || box >= kNumBoxes)
        return;

    const int house = houseOfBox (box);
    // The first box of a house becomes index 0.
    const int index = box - kHouseFirstBox[house];

    switch (house)
    {
        case 0: yemba::pictures::drawBox (g, index, area, glow); break;
        case 1: zuntar::pictures::drawBox (g, index, area, glow); break;
        case 2: mavessa::pictures::drawBox (g, index, area, glow); break;
        default: quelimar::pictures::drawBox (g, index, area, glow); break;
    }
}

} // namespace varo::orvata

// The look's pictures: the boxes wall repaints all thirty box pictures on every 33 ms tick while
// it is open, and the credits page repaints itself whole on every frame of its fade.

#include "Bench.h"

#include "look/LookAndFeel.h"
#include "look/pictures/BoxPictures.h"
#include "look/thanks/Page.h"
#include "model/Catalogue.h"

#include <cstdio>

VARO_BENCH (box_pictures)
{
    // The wall's tiles at the editor's default width: 93.4 wide, pictures 83.4 x 84.
    juce::Image image (juce::Image::ARGB, 1000, 800, true);
    juce::Graphics g (image);
    float glow = 0.0f;

    const auto micros = varo::bench::medianMicros (200, [&]
    {
        for (int box = 0; box < varo::orvata::kNumBoxes; ++box)
        {
            const int house = varo::orvata::houseOfBox (box);
            const float x = 5.0f + 99.4f * (float) (box - varo::orvata::kHouseFirstBox[house]);
            varo::orvata::drawBoxPicture (g, box, { x, 6.0f + 197.0f * (float) house, 83.4f, 84.0f }, glow);
        }
        glow = glow > 0.9f ? 0.0f : glow + 0.13f;
    });

    std::printf ("box_pictures_wall %.1f us\n", micros);
}

VARO_BENCH (credits_paint)
{
    varo::orvata::LookAndFeel look;
    juce::Desktop::getInstance().setDefaultLookAndFeel (&look);
    {
        varo::thanks::Page page ("VARO ORVATA");
        page.setSize (1200, 1000);
        page.elapsed = 1.2f;   // in the middle of the fade: every line drawn, most partly
        juce::Image image (juce::Image::ARGB, 1200, 1000, true);
        juce::Graphics g (image);

        const auto micros = varo::bench::medianMicros (30, [&] { page.paintEntireComponent (g, false); });
        std::printf ("credits_paint %.1f us\n", micros);

        const auto layout = varo::bench::medianMicros (30, [&] { page.setSize (1200, page.getHeight() == 1000 ? 999 : 1000); });
        std::printf ("credits_layout %.1f us\n", layout);
    }
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}

#include "Painting.h"

#include "look/pictures/BoxPictures.h"
#include "model/Catalogue.h"

namespace varo::orvata
{
namespace
{

using testing::samePixels;

constexpr float kMargin = 20.0f;

/** Box b's picture drawn into the area on a transparent image with a margin all round, at a
    scale; the area is in the image's units before scaling. */
juce::Image picture (int box, juce::Rectangle<float> area, float glow, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((area.getRight() + kMargin) * scale),
                       juce::roundToInt ((area.getBottom() + kMargin) * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    drawBoxPicture (g, box, area, glow);
    return image;
}

/** The smallest rectangle holding every painted pixel; empty when nothing is painted. */
juce::Rectangle<int> paintedBounds (const juce::Image& image)
{
    int left = image.getWidth(), top = image.getHeight(), right = -1, bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                left = juce::jmin (left, x); right = juce::jmax (right, x);
                top = juce::jmin (top, y); bottom = juce::jmax (bottom, y);
            }
    return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1);
}

/** Pixels of the colour, give or take the rounding of blending. */
int countNear (const juce::Image& image, juce::Colour c)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += testing::near (image.getPixelAt (x, y), c, 2) ? 1 : 0;
    return n;
}

bool isBlank (const juce::Image& image)
{
    return paintedBounds (image).isEmpty();
}

TEST (BoxPicturesTest, EveryPictureStaysInsideItsArea)
{
    // The wall's smallest and largest picture areas (tiles 73.4 and 153.4 wide), and a wide and
    // a tall area of other aspects, at 100 % and 175 %.
    const juce::Rectangle<float> areas[] = { { kMargin, kMargin, 63.4f, 66.06f },
                                             { kMargin + 0.3f, kMargin + 0.6f, 143.4f, 125.0f },
                                             { kMargin, kMargin, 240.0f, 80.0f },
                                             { kMargin, kMargin, 80.0f, 160.0f } };

    for (int box = 0; box < kNumBoxes; ++box)
        for (const auto& area : areas)
            for (const float scale : { 1.0f, 1.75f })
            {
                const auto image = picture (box, area, 1.0f, scale);
                const auto bounds = paintedBounds (image);
                const auto allowed = (area * scale).getSmallestIntegerContainer();

                EXPECT_TRUE (allowed.contains (bounds)) << "box " << box << " in " << area.toString() << " at " << scale
                                                        << " paints " << bounds.toString();
                // Each picture fills a good part of its area's width or height.
                EXPECT_TRUE ((float) bounds.getWidth() > 0.5f * area.getWidth() * scale
                             || (float) bounds.getHeight() > 0.5f * area.getHeight() * scale) << "box " << box;
            }
}

TEST (BoxPicturesTest, PicturesKeepTheContextsClipAndTransform)
{
    juce::Image image (juce::Image::ARGB, 200, 200, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::translation (3.0f, 5.0f));
    g.reduceClipRegion (0, 0, 180, 170);

    for (int box = 0; box < kNumBoxes; ++box)
    {
        drawBoxPicture (g, box, { 10.0f, 10.0f, 143.4f, 125.0f }, 0.7f);
        EXPECT_EQ (g.getClipBounds(), juce::Rectangle<int> (0, 0, 180, 170)) << box;
    }
}

TEST (BoxPicturesTest, BodiesFitTheirAspectCentredOnTheBottomEdge)
{
    struct Case { int box; juce::Rectangle<float> area; juce::Rectangle<float> body; };
    const Case cases[] = {
        // A YEMBA desk (1.75 : 1) in a wide area and in a tall one.
        { 0, { 0, 0, 300, 40 }, { 115, 0, 70, 40 } },
        { 0, { 0, 0, 100, 1000 }, { 0, 1000 - 100 / 1.75f, 100, 100 / 1.75f } },
        // The YEMBA rack hangs from the middle of the area downwards.
        { 1, { 0, 0, 110, 100 }, { 0, 50, 110, 20 } },
        // The ZUNTAR organ box (1.9 : 1), and the kick box in its narrowed area.
        { 10, { 0, 0, 1000, 100 }, { 405, 0, 190, 100 } },
        { 10, { 0, 0, 100, 1000 }, { 0, 1000 - 100 / 1.9f, 100, 100 / 1.9f } },
        { 15, { 0, 0, 100, 1000 }, { 12, 1000 - 76 / 1.3f, 76, 76 / 1.3f } },
        // MAVESSA stretches, inside 4 at the sides and 6 at the top and bottom.
        { 18, { 0, 0, 300, 200 }, { 4, 6, 292, 188 } },
    };

    for (const auto& c : cases)
    {
        const auto at = c.area.translated (kMargin, kMargin);
        const auto bounds = paintedBounds (picture (c.box, at, 0.5f)).toFloat();
        const auto expected = c.body.translated (kMargin, kMargin);

        EXPECT_NEAR (bounds.getX(), expected.getX(), 1.0f) << c.box << " " << c.area.toString();
        EXPECT_NEAR (bounds.getRight(), expected.getRight(), 1.0f) << c.box << " " << c.area.toString();
        EXPECT_NEAR (bounds.getY(), expected.getY(), 1.0f) << c.box << " " << c.area.toString();
        EXPECT_NEAR (bounds.getBottom(), expected.getBottom(), 1.0f) << c.box << " " << c.area.toString();
    }
}

TEST (BoxPicturesTest, ShadowsAndWideRacksStayInside)
{
    // The YEMBA modules and the ZUNTAR one-voice box drop a shadow 2 below their body; their body
    // stands 2 higher, so the shadow still lies on the area's bottom edge and no lower.
    for (const int box : { 5, 6, 7, 17 })
    {
        const juce::Rectangle<float> area (kMargin, kMargin, 400.0f, 100.0f);
        EXPECT_EQ (paintedBounds (picture (box, area, 0.0f)).getBottom(), (int) area.getBottom()) << box;
    }

    // A rack in an area wider than 2.75 : 1 keeps to the lower half: 5.5 times half the height.
    for (const int box : { 1, 2 })
    {
        const juce::Rectangle<float> area (kMargin, kMargin, 400.0f, 40.0f);
        EXPECT_EQ (paintedBounds (picture (box, area, 0.0f)), juce::Rectangle<int> (20 + 145, 20 + 20, 110, 20)) << box;
    }
}

TEST (BoxPicturesTest, TheGlowLightsEveryPicture)
{
    const juce::Rectangle<float> area (kMargin, kMargin, 143.4f, 125.0f);

    for (int box = 0; box < kNumBoxes; ++box)
    {
        const auto dark = picture (box, area, 0.0f);
        const auto lit = picture (box, area, 1.0f);
        EXPECT_FALSE (samePixels (dark, lit)) << box;

        // YEMBA and ZUNTAR clamp the glow once; MAVESSA and QUELIMAR clamp each light, so a
        // glow below 0 leaves their LEDs off but only TESKA's sun is then still darker.
        if (box < 18)
        {
            EXPECT_TRUE (samePixels (picture (box, area, 3.0f), lit)) << box;
            EXPECT_TRUE (samePixels (picture (box, area, -1.0f), dark)) << box;
        }
        else if (box != 29)
        {
            EXPECT_TRUE (samePixels (picture (box, area, -1.0f), dark)) << box;
        }
    }
}

TEST (BoxPicturesTest, LedRowsFallOffFromTheLeft)
{
    // YEMBA's desk LEDs: off at glow 0; at full glow the first of each group of eight is fully on
    // and the others dimmer. Drawn large, each LED's centre pixel is its own colour.
    const juce::Colour off (0xFF4F120D), on (0xFFFF3A2C);
    const juce::Rectangle<float> area (0, 0, 700, 400);

    const auto ledColour = [&] (float glow, int i)
    {
        const auto image = picture (0, area, glow);
        // The desk fills the width: body 700 x 400, cheeks 31.5, panel from x 65.7, step 35.4.
        const float bodyW = 700.0f - 2.0f * 31.5f;
        const float px = 31.5f + 0.05f * bodyW, pw = 0.9f * bodyW, ph = 0.84f * 400.0f, py = 0.08f * 400.0f;
        const float step = pw / 16.0f;
        return image.getPixelAt ((int) (px + ((float) i + 0.5f) * step), (int) (py + 0.74f * ph - 3.0f));
    };

    EXPECT_TRUE (testing::near (ledColour (0.0f, 0), off));
    EXPECT_TRUE (testing::near (ledColour (1.0f, 0), on));
    EXPECT_TRUE (testing::near (ledColour (1.0f, 8), on));
    EXPECT_TRUE (testing::near (ledColour (1.0f, 7), off.interpolatedWith (on, 1.0f - 0.42f)));

    // MAVESSA at glow 2: the first seven of eight LEDs are fully lit; at glow 1 only the first.
    const auto preset = [] (float glow) { return countNear (picture (18, { 0, 0, 300, 200 }, glow), juce::Colour (0xFFFF3020)); };
    EXPECT_GT (preset (1.0f), 0);
    EXPECT_GT (preset (2.0f), 5 * preset (1.0f));
}

TEST (BoxPicturesTest, IndicesOutsideAHouseDrawNothingButZuntarClamps)
{
    const juce::Rectangle<float> area (kMargin, kMargin, 143.4f, 125.0f);

    const auto drawnBy = [&] (void (*draw) (juce::Graphics&, int, juce::Rectangle<float>, float), int index)
    {
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        juce::Graphics g (image);
        draw (g, index, area, 1.0f);
        return image;
    };

    for (const int index : { -1, 10 })
        EXPECT_TRUE (isBlank (drawnBy (yemba::pictures::drawBox, index))) << index;
    for (const int index : { -1, 8 })
        EXPECT_TRUE (isBlank (drawnBy (mavessa::pictures::drawBox, index))) << index;
    for (const int index : { -1, 4 })
        EXPECT_TRUE (isBlank (drawnBy (quelimar::pictures::drawBox, index))) << index;

    EXPECT_TRUE (samePixels (drawnBy (zuntar::pictures::drawBox, -1), drawnBy (zuntar::pictures::drawBox, 0)));
    EXPECT_TRUE (samePixels (drawnBy (zuntar::pictures::drawBox, 9), drawnBy (zuntar::pictures::drawBox, 7)));

    for (const int box : { -1, 30 })
        EXPECT_TRUE (isBlank (picture (box, area, 1.0f))) << box;

    // MAVESSA's wood and white boxes are QUELIMAR's bear and mouse.
    EXPECT_TRUE (samePixels (drawnBy (mavessa::pictures::drawBox, 6), drawnBy (quelimar::pictures::drawBox, 0)));
    EXPECT_TRUE (samePixels (drawnBy (mavessa::pictures::drawBox, 7), drawnBy (quelimar::pictures::drawBox, 2)));
}

TEST (BoxPicturesTest, ZuntarKnobRimsAndScrewSlotsFollowTheirRules)
{
    struct Case { juce::uint32 from, rim; };
    for (const auto& c : { Case { 0xFF1D1E20, 0xFF4A4B4C }, Case { 0xFFB9BCC0, 0xFFC7C9CC }, Case { 0xFF2B2522, 0xFF55504E },
                           Case { 0xFF1C1D20, 0xFF494A4C }, Case { 0xFF8A8D91, 0xFFA1A3A7 }, Case { 0xFF222325, 0xFF4E4F50 } })
        EXPECT_EQ (zuntar::pictures::rimOf (juce::Colour (c.from)), juce::Colour (c.rim)) << std::hex << c.from;

    EXPECT_EQ (zuntar::pictures::slotOf (juce::Colour (0xFF2A2D33)), juce::Colour (0xFF181A1D));
    EXPECT_EQ (zuntar::pictures::slotOf (juce::Colour (0x80FFFFFF)), juce::Colour (0x80959595));
}

} // namespace
} // namespace varo::orvata

#include "Painting.h"

#include "look/LookAndFeel.h"

namespace varo::orvata
{
namespace
{

using testing::at;
using testing::near;
using testing::paint;

class BackgroundTest : public testing::LookTest
{
protected:
    static juce::Image body (int w, int h)
    {
        return paint (w, h, [&] (juce::Graphics& g) { LookAndFeel::drawBackground (g, { 0, 0, w, h }); });
    }

    /** Whether a pixel is wood: red well above blue. */
    static bool woody (juce::Colour c) { return c.getRed() > c.getBlue() + 30; }

    /** The number of pixels in the column (x) that stand apart from the one above them. */
    static int changesDown (const juce::Image& image, int x, int from, int to)
    {
        int n = 0;
        for (int y = from + 1; y < to; ++y)
            n += near (image.getPixelAt (x, y), image.getPixelAt (x, y - 1), 1) ? 0 : 1;
        return n;
    }
};

TEST_F (BackgroundTest, EverySkinRepaintsIdentically)
{
    for (int s = 0; s < kNumSkins; ++s)
    {
        useSkin (static_cast<Skin> (s));
        EXPECT_TRUE (testing::samePixels (body (300, 200), body (300, 200))) << s;
    }

    followedBox() = boxLook (10);
    EXPECT_TRUE (testing::samePixels (body (300, 200), body (300, 200)));
}

TEST_F (BackgroundTest, TheGradientRunsFromBrighterToDarkerBackground)
{
    useSkin (Skin::SILVER);
    const auto& p = currentPalette();
    const auto image = body (300, 400);

    // Rows 1 and 398 lie between the rules (every third row from 0).
    EXPECT_TRUE (near (at (image, 150, 1), p.c0.brighter (0.06f), 2));
    EXPECT_TRUE (near (at (image, 150, 398), p.c0.darker (0.25f), 2));

    // Drawn from the origin whatever the bounds' position.
    const auto moved = paint (300, 400, [] (juce::Graphics& g) { LookAndFeel::drawBackground (g, { 50, 70, 300, 400 }); });
    EXPECT_TRUE (testing::samePixels (image, moved));
}

TEST_F (BackgroundTest, EachSkinHasItsFinish)
{
    struct Case { Skin skin; bool rules, wood, specks; };
    const Case cases[] = {
        { Skin::VARO,   false, false, true },
        { Skin::NOCHE,  false, false, true },
        { Skin::BLANCO, true,  true,  false },
        { Skin::SILVER, true,  false, false },
        { Skin::BERLIN, false, true,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (skinName (c.skin));
        useSkin (c.skin);
        const auto image = body (400, 300);

        EXPECT_EQ (woody (at (image, 6, 150)), c.wood);
        EXPECT_EQ (woody (at (image, 393, 150)), c.wood);
        EXPECT_FALSE (woody (at (image, 200, 150)));

        // Rules: rows 0, 3, 6 ... stand out from the rows between them, all the way across.
        EXPECT_EQ (changesDown (image, 100, 30, 60) >= 15, c.rules);

        // Specks: somewhere in the middle, pixels that are neither the gradient nor a rule.
        int marked = 0;
        for (int y = 20; y < 280; ++y)
            for (int x = 20; x < 380; ++x)
                marked += near (at (image, x, y), at (image, 15, y), 2) ? 0 : 1;
        EXPECT_EQ (marked > 20, c.specks) << marked;
    }
}

TEST_F (BackgroundTest, BoxLooksFollowTheirOwnFinish)
{
    followedBox() = boxLook (10);   // ZUNTAR 1976: light, with dark wood
    const auto image = body (400, 300);
    EXPECT_TRUE (woody (at (image, 6, 150)));
    EXPECT_LT (at (image, 6, 150).getBrightness(), 0.45f);
    EXPECT_GE (changesDown (image, 100, 30, 60), 15);

    followedBox() = boxLook (0);   // YEMBA 1996: light, finish by the flag, so light wood
    EXPECT_GT (at (body (400, 300), 6, 150).getBrightness(), 0.45f);
}

TEST_F (BackgroundTest, ANarrowAreaSeedsItsRightStripAsTheLeftOne)
{
    // At 12 wide both strips stand at x = 0 with the left strip's grain, so they draw what the
    // left strip of a wider area draws.
    useSkin (Skin::BLANCO);
    const auto narrow = body (12, 200);
    const auto wide = body (40, 200);

    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ (at (narrow, x, y), at (wide, x, y)) << x << " " << y;
}

TEST_F (BackgroundTest, EmptyAreasDrawNothing)
{
    useSkin (Skin::BLANCO);
    const auto image = paint (20, 20, [] (juce::Graphics& g) { LookAndFeel::drawBackground (g, {}); });
    EXPECT_EQ (testing::countOther (image, juce::Colours::black), 0);
}

} // namespace
} // namespace varo::orvata

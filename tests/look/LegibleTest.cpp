/*
 * Checks the luminance and contrast sums and the search that shifts a colour's lightness until it
 * reads against a background. A colour that already reads comes back as it is, only made opaque;
 * otherwise it moves in hundredths, lighter over dark backgrounds and darker over light ones, and
 * ends at white or black when the target can't be met. The tests use worked colours on both sides
 * of the point where the direction turns.
 */
#include "look/Legible.h"

#include <gtest/gtest.h>

namespace varo::legible
{
namespace
{

const juce::Colour black (0xFF000000), white (0xFFFFFFFF);

bool isGrey (juce::Colour c)
{
    return c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
}

TEST (LegibleTest, LuminanceAndContrastFollowTheWorkedValues)
{
    EXPECT_DOUBLE_EQ (luminance (black), 0.0);
    EXPECT_DOUBLE_EQ (luminance (white), 1.0);
    // Contrast is the lighter luminance plus 0.05 over the darker plus 0.05, here 1.05 / 0.05 =
    // 21. The order of the arguments makes no difference.
    EXPECT_NEAR (contrast (white, black), 21.0, 1e-9);
    EXPECT_NEAR (contrast (black, white), 21.0, 1e-9);
    EXPECT_DOUBLE_EQ (contrast (juce::Colour (0xFF777777), juce::Colour (0xFF777777)), 1.0);

    // Pure red: 0.2126 of white; a mid grey 0x77 sits near 0.184.
    EXPECT_NEAR (luminance (juce::Colour (0xFFFF0000)), 0.2126, 1e-9);
    EXPECT_NEAR (luminance (juce::Colour (0xFF777777)), 0.18447, 1e-4);

    // Alpha plays no part.
    EXPECT_DOUBLE_EQ (luminance (juce::Colour (0x10FF0000)), luminance (juce::Colour (0xFFFF0000)));
}

TEST (LegibleTest, AColourThatReadsComesBackOpaqueOnly)
{
    EXPECT_EQ (reach (juce::Colour (0x40FFFFFF), black, 5.0f), white);
    EXPECT_EQ (reach (juce::Colour (0xFF204060), white, 4.5f), juce::Colour (0xFF204060));
    // Even a fully transparent colour is judged by its red, green and blue and comes back opaque.
    EXPECT_EQ (reach (juce::Colour (0x00E4E2DA), juce::Colour (0xFF1F1E1B), 5.0f), juce::Colour (0xFFE4E2DA));
}

TEST (LegibleTest, GreyMovesAwayFromTheBackgroundAsFarAsNeeded)
{
    const juce::Colour grey (0xFF777777);

    struct Case { juce::Colour background; bool lighter; };
    for (const auto& c : { Case { black, true }, Case { white, false } })
    {
        const auto result = reach (grey, c.background, 5.0f);
        SCOPED_TRACE (result.toDisplayString (true));

        EXPECT_TRUE (isGrey (result));
        EXPECT_EQ (result.getAlpha(), 255);
        EXPECT_EQ (result.getRed() > grey.getRed(), c.lighter);
        EXPECT_NE (result.getRed(), grey.getRed());
        EXPECT_GE (contrast (result, c.background), 5.0);

        // A hundredth of the way less does not read: the move stops at the first step that does.
        const auto l = 0x77 / 255.0f;
        // The step is a hundredth of the way from the grey's lightness, 0.467, to the end it moves
        // towards: about +0.0053 towards white and -0.0047 towards black. Subtracting it undoes
        // one step in either case.
        const auto step = c.lighter ? (1.0f - l) / 100.0f : -l / 100.0f;
        const auto back = juce::Colour::fromHSL (0.0f, 0.0f, result.getLightness() - step, 1.0f);
        EXPECT_LT (contrast (back, c.background), 5.0);
    }
}

TEST (LegibleTest, HueAndSaturationStay)
{
    const juce::Colour dim (0xFF77756B);   // VARO's dim text over its panel fill
    const juce::Colour panel (0xFF1F1E1B);
    const auto result = reach (dim, panel, 5.0f);

    EXPECT_GE (contrast (result, panel), 5.0);
    EXPECT_GT (result.getLightness(), dim.getLightness());
    // The tolerance allows for rounding to whole channel values.
    EXPECT_NEAR (result.getHue(), dim.getHue(), 0.02f);
}

TEST (LegibleTest, UnreachableTargetsGiveWhiteOrBlack)
{
    EXPECT_EQ (reach (juce::Colour (0xFF3366CC), black, 21.0f), white);
    EXPECT_EQ (reach (juce::Colour (0xFF3366CC), white, 21.0f), black);
    // 30 is above the highest possible contrast of 21. The background's luminance is about 0.216,
    // past the turning point of 0.18, so the search ends at black.
    EXPECT_EQ (reach (juce::Colour (0xFF808080), juce::Colour (0xFF808080), 30.0f), black);
}

TEST (LegibleTest, BlackOverADarkBackgroundBecomesAGrey)
{
    const auto result = reach (black, juce::Colour (0xFF202020), 4.0f);
    EXPECT_TRUE (isGrey (result));
    // A contrast of 4 over this background needs a grey of about 0x7E, well clear of the bound.
    EXPECT_GT (result.getRed(), 0x60);
    EXPECT_GE (contrast (result, juce::Colour (0xFF202020)), 4.0);
}

TEST (LegibleTest, BackgroundsFromLuminance018Darken)
{
    // Grey 0x76 is the first grey at or above 0.18, grey 0x75 the last below it.
    ASSERT_GE (luminance (juce::Colour (0xFF767676)), 0.18);
    ASSERT_LT (luminance (juce::Colour (0xFF757575)), 0.18);

    const juce::Colour grey (0xFF808080);
    // Near 0.18 black and white contrast about equally with the background, some 4.6 each. The
    // direction depends on the background alone, so this grey, though lighter than 0x76, passes
    // through it to the dark side.
    EXPECT_LT (reach (grey, juce::Colour (0xFF767676), 3.0f).getRed(), 0x76);
    EXPECT_GT (reach (grey, juce::Colour (0xFF757575), 3.0f).getRed(), 0x80);
}

} // namespace
} // namespace varo::legible

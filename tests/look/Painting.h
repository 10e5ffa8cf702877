#pragma once

#include "look/LookAndFeel.h"
#include "look/Skins.h"

#include <gtest/gtest.h>

#include <functional>

namespace varo::orvata::testing
{

/** Paints into a new opaque-black image of w x h pixels, the drawing scaled by scale. */
inline juce::Image paint (int w, int h, const std::function<void (juce::Graphics&)>& draw, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) w * scale), juce::roundToInt ((float) h * scale), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::black);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}

inline juce::Colour at (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

/** Whether some pixel of the image, within the area when one is given, is exactly the colour. */
inline bool contains (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) == colour)
                return true;

    return false;
}

/** Whether two colours agree within tol in every channel (blending rounds differently from
    colour maths by a unit or two). */
inline bool near (juce::Colour a, juce::Colour b, int tol = 2)
{
    return std::abs (a.getRed() - b.getRed()) <= tol && std::abs (a.getGreen() - b.getGreen()) <= tol
        && std::abs (a.getBlue() - b.getBlue()) <= tol && std::abs (a.getAlpha() - b.getAlpha()) <= tol;
}

/** The number of pixels in the area that differ from the colour by more than blending rounds. */
inline int countOther (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();

    int n = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += near (image.getPixelAt (x, y), colour) ? 0 : 1;

    return n;
}

inline bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** The colour c drawn over an opaque background. */
inline juce::Colour over (juce::Colour background, juce::Colour c)
{
    return background.overlaidWith (c);
}

/** Each test starts on a skin with no lent look, and leaves the process as it found it. */
class LookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSkin = currentSkin();
        savedLook = followedBox();
        followedBox() = nullptr;
    }

    void TearDown() override
    {
        currentSkin() = savedSkin;
        followedBox() = savedLook;
    }

    void useSkin (Skin skin)
    {
        currentSkin() = static_cast<int> (skin);
        followedBox() = nullptr;
    }

private:
    int savedSkin = 1;
    const Palette* savedLook = nullptr;
};

} // namespace varo::orvata::testing

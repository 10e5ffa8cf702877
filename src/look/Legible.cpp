#include "look/Legible.h"

#include <cmath>

namespace varo::legible
{

namespace
{

double linear (juce::uint8 channel) noexcept
{
    const auto c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow ((c + 0.055) / 1.055, 2.4);
}

// Backgrounds darker than this get lighter text; from it on, darker text.
constexpr double kDarkBackground = 0.18;

} // namespace

double luminance (juce::Colour colour) noexcept
{
    return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen()) + 0.0722 * linear (colour.getBlue());
}

double contrast (juce::Colour a, juce::Colour b) noexcept
{
    const auto la = luminance (a);
    const auto lb = luminance (b);
    return (juce::jmax (la, lb) + 0.05) / (juce::jmin (la, lb) + 0.05);
}

juce::Colour reach (juce::Colour colour, juce::Colour background, float target) noexcept
{
    const auto opaque = colour.withAlpha ((juce::uint8) 255);

    if (contrast (opaque, background) >= target)
        return opaque;

    // The hue and saturation of HSB, the lightness of HSL, from the 8-bit channels: the
    // candidates keep the colour's hue and saturation and only change its lightness.
    const int r = opaque.getRed(), g = opaque.getGreen(), b = opaque.getBlue();
    const int hi = juce::jmax (r, g, b), lo = juce::jmin (r, g, b);
    const auto span = (float) (hi - lo);

    float hue = 0.0f;

    if (hi != lo)
    {
        if (hi == r)      hue = (float) (g - b) / span;
        else if (hi == g) hue = 2.0f + (float) (b - r) / span;
        else              hue = 4.0f + (float) (r - g) / span;

        hue /= 6.0f;

        if (hue < 0.0f)
            hue += 1.0f;
    }

    const auto saturation = hi == 0 ? 0.0f : span / (float) hi;
    const auto lightness = (float) (hi + lo) / 2.0f / 255.0f;
    const auto lighten = luminance (background) < kDarkBackground;

    for (int i = 1; i <= 100; ++i)
    {
        const auto step = (float) i / 100.0f;
        const auto l = lighten ? lightness + (1.0f - lightness) * step : lightness * (1.0f - step);
        const auto candidate = juce::Colour::fromHSL (hue, saturation, l, 1.0f);

        if (contrast (candidate, background) >= target)
            return candidate;
    }

    return lighten ? juce::Colour (0xFFFFFFFF) : juce::Colour (0xFF000000);
}

} // namespace varo::legible

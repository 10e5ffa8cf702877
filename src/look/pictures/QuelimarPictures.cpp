#include "look/pictures/BoxPictures.h"
#include "look/pictures/PictureSteps.h"

// The four QUELIMAR boxes: a black desk between wooden strips, a light grey one with sixteen
// keys, a white one with a screen frame, and TESKA, a sun rising over water. Knobs are seen from
// above as dots with a tick. The glow is taken as it comes: each LED clamps its own light, so a
// glow above 1 lights more of the row fully.

namespace varo::quelimar::pictures
{
namespace
{

using juce::Colour;
using namespace varo::pictures;

// 2013 THE BEAR
void bear (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    g.setColour (Colour (0xFF5A2618));
    g.fillRoundedRectangle (box (a.getX(), a.getY(), 7.0f, a.getHeight()), 1.5f);
    g.fillRoundedRectangle (box (a.getRight() - 7.0f, a.getY(), 7.0f, a.getHeight()), 1.5f);

    const auto k = box (a.getX() + 5.0f, a.getY() + 1.0f, a.getWidth() - 10.0f, a.getHeight() - 2.0f);
    g.setColour (Colour (0xFF141414));
    g.fillRect (k);

    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 7; ++i)
            dotKnob (g, { spread (k.getX() + 6.0f, k.getRight() - 6.0f, i, 7), k.getY() + 7.0f + 9.0f * (float) r },
                     6.0f, Colour (0xFF2B2B2B), Colour (0xFFD8D6CF), 2.7f);

    for (int i = 0; i < 8; ++i)
        led (g, { spread (k.getX() + 6.0f, k.getRight() - 6.0f, i, 8), k.getBottom() - 5.0f }, 2.6f, kCaseLedOff, kCaseLedOn,
             glow * (1.0f - 0.08f * (float) i));
}

// 2014 THE LIGHT ONE
void lightOne (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    const auto p = caseWithPanel (g, box (a.getX(), a.getY() + 0.12f * a.getHeight(), a.getWidth(), 0.88f * a.getHeight()),
                                  Colour (0xFF6E6B64), Colour (0xFFB8B4AA));

    for (const auto y : { p.getY() + 7.0f, p.getY() + 16.0f })
        for (int i = 0; i < 8; ++i)
            dotKnob (g, { spread (p.getX() + 6.0f, p.getRight() - 6.0f, i, 8), y }, 5.5f, Colour (0xFF141414), Colour (0xFFEEEEEA), 2.475f);

    // Sixteen step keys, each with its LED; the row falls off by 4 % a key.
    for (int i = 0; i < 16; ++i)
    {
        const float x = spread (p.getX() + 5.0f, p.getRight() - 5.0f, i, 16);
        g.setColour (Colour (0xFF3A3833));
        g.fillRect (x - 1.6f, p.getBottom() - 9.0f, 3.2f, 5.0f);
        led (g, { x, p.getBottom() - 11.4f }, 2.2f, Colour (0xFF4A2408), Colour (0xFFFF8A2A), glow * (1.0f - 0.04f * (float) i));
    }
}

// 2016 THE MOUSE
void mouse (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    const auto p = caseWithPanel (g, a, Colour (0xFF2A2A2A), Colour (0xFFEEEEEA));

    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 6; ++i)
            dotKnob (g, { spread (p.getX() + 7.0f, p.getRight() - 7.0f, i, 6), p.getY() + 7.0f + 9.5f * (float) r },
                     6.5f, Colour (0xFF141414), Colour (0xFFEEEEEA), 2.925f);

    // The frame of its screen.
    g.setColour (Colour (0xFF555555));
    g.drawRect (juce::Rectangle<float> (p.getX() + 0.5f * p.getWidth(), p.getY() + 21.0f, 0.48f * p.getWidth(), 12.0f), 0.6f);

    for (int i = 0; i < 8; ++i)
        led (g, { spread (p.getX() + 6.0f, p.getRight() - 6.0f, i, 8), p.getBottom() - 4.5f }, 2.4f, kCaseLedOff, kCaseLedOn,
             glow * (1.0f - 0.08f * (float) i));
}

// TESKA: a sun rising over water, warming and brightening with the glow.
void teska (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    const auto p = caseWithPanel (g, a, Colour (0xFF0A1315), Colour (0xFF132326));

    const float pw = p.getWidth(), ph = p.getHeight();
    const float horizon = p.getY() + 0.55f * ph;
    const float sun = 0.42f * ph;
    const float cx = p.getX() + pw / 2.0f;
    const auto s = Colour (0xFF6A4A3A).interpolatedWith (Colour (0xFFF3C79A), juce::jlimit (0.0f, 1.0f, glow + 0.35f));

    {
        // Only the half above the water shows.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (juce::Rectangle<float> (p.getX(), p.getY(), pw, 0.55f * ph).toNearestInt());

        const auto ring = [&] (float radius, Colour c, float line)
        {
            g.setColour (c);
            g.drawEllipse (juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre ({ cx, horizon }), line);
        };

        ring (0.5f * sun, s, 1.0f);
        ring (0.78f * sun, s.withAlpha ((juce::uint8) 0x59), 0.6f);
        ring (1.06f * sun, s.withAlpha ((juce::uint8) 0x2D), 0.6f);
        ring (1.34f * sun, s.withAlpha ((juce::uint8) 0x1E), 0.6f);
    }

    g.setColour (Colour (0xFF9FB8B4));
    g.drawLine (p.getX() + 4.0f, horizon, p.getRight() - 4.0f, horizon, 0.7f);

    // The sun's reflection, shorter and fainter further down.
    const struct { float half, dy; juce::uint8 alpha; } reflections[] = { { 0.4f, 4.0f, 0x66 }, { 0.3f, 7.5f, 0x4C }, { 0.2f, 11.0f, 0x33 } };
    for (const auto& r : reflections)
    {
        g.setColour (s.withAlpha (r.alpha));
        g.drawLine (cx - r.half * sun, horizon + r.dy, cx + r.half * sun, horizon + r.dy, 0.6f);
    }

    for (int i = 0; i < 8; ++i)
        led (g, { spread (p.getX() + 6.0f, p.getRight() - 6.0f, i, 8), p.getBottom() - 3.7f }, 2.6f,
             Colour (0xFF2B4446), Colour (0xFFF3C79A), glow * (1.0f - 0.08f * (float) i));
}

} // namespace

void drawBox (juce::Graphics& g, int index, juce::Rectangle<float> area, float glow)
{
    const auto a = flatCaseArea (area);

    switch (index)
    {
        case 0: bear (g, a, glow); break;
        case 1: lightOne (g, a, glow); break;
        case 2: mouse (g, a, glow); break;
        case 3: teska (g, a, glow); break;
        default: break;
    }
}

} // namespace varo::quelimar::pictures

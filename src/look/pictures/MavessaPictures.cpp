#include "look/pictures/BoxPictures.h"
#include "look/pictures/PictureSteps.h"

// The eight MAVESSA boxes, flat cases that stretch with the tile: a preset box with a row of
// lamps, a rhythm box of nine columns, a digital box, a pad box with faders, a screen box, a red
// box with pads, and the wood and white boxes, which are drawn as QUELIMAR's bear and mouse.
// Knobs are dots with a tick; the LEDs light from the left, 8 % dimmer each, every light
// clamped on its own so a glow above 1 lights more of a row fully.

namespace varo::mavessa::pictures
{
namespace
{

using juce::Colour;
using namespace varo::pictures;

const Colour kTick { 0xFFD8D6CF };
const Colour kDot { 0xFF2A2A2A };

float fallOff (float glow, int k) { return glow * (1.0f - 0.08f * (float) k); }

void mavKnob (juce::Graphics& g, juce::Point<float> c, float d, Colour fill, Colour tick = kTick)
{
    dotKnob (g, c, d, fill, tick, 0.45f * d);
}

void rounded (juce::Graphics& g, juce::Rectangle<float> r, float corner, Colour c)
{
    g.setColour (c);
    g.fillRoundedRectangle (r, corner);
}

// 1979 PRESET BOX: a light case with a black strip of lamps and one knob.
void presetBox (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    rounded (g, a, 3.0f, Colour (0xFFC9C6BD));

    const auto p = box (a.getX() + 3.0f, a.getY() + 0.55f * a.getHeight() + 2.0f, a.getWidth() - 6.0f, 0.45f * a.getHeight() - 4.0f);
    rounded (g, p, 1.5f, Colour (0xFF141414));

    for (int k = 0; k < 8; ++k)
        led (g, { spread (p.getX() + 6.0f, p.getRight() - 16.0f, k, 8), p.getCentreY() }, 3.0f, kCaseLedOff, kCaseLedOn, fallOff (glow, k));

    mavKnob (g, { p.getRight() - 7.0f, p.getCentreY() + 1.0f }, 8.0f, kDot);
}

// 1980 RHYTHM BOX: nine marked columns with their LEDs and a big knob on a black panel.
void rhythmBox (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    rounded (g, a, 3.0f, Colour (0xFFA9ABAD));

    const auto p = box (a.getX() + 5.0f, a.getY() + 6.0f, a.getWidth() - 10.0f, a.getHeight() - 12.0f);
    g.setColour (Colour (0xFF141414));
    g.fillRect (p);

    for (int k = 0; k < 9; ++k)
    {
        const float cx = spread (p.getX() + 5.0f, p.getRight() - 21.0f, k, 9);
        g.setColour (Colour (0xFFD0D0D0));
        g.fillRect (cx - 1.0f, p.getY() + 5.0f, 2.0f, 6.0f);
        led (g, { cx, p.getBottom() - 6.0f }, 2.6f, kCaseLedOff, kCaseLedOn, fallOff (glow, k));
    }

    mavKnob (g, { p.getRight() - 9.0f, p.getCentreY() }, 11.0f, Colour (0xFF222222));
}

// 1984 DIGITAL BOX: six marked columns with LEDs over three knobs.
void digitalBox (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    rounded (g, a, 4.0f, Colour (0xFFBDB6A4));

    const auto p = box (a.getX() + 6.0f, a.getY() + 0.18f * a.getHeight() + 5.0f, a.getWidth() - 12.0f, 0.82f * a.getHeight() - 10.0f);
    rounded (g, p, 2.0f, Colour (0xFF141414));

    for (int k = 0; k < 6; ++k)
    {
        const float cx = spread (p.getX() + 6.0f, p.getRight() - 6.0f, k, 6);
        g.setColour (Colour (0xFFCFCFCF));
        g.fillRect (cx - 1.0f, p.getY() + 3.0f, 2.0f, 5.0f);
        led (g, { cx, p.getY() + 11.0f }, 2.4f, kCaseLedOff, kCaseLedOn, fallOff (glow, k));
    }

    for (int j = 1; j <= 3; ++j)
        mavKnob (g, { p.getX() + (float) j * p.getWidth() / 4.0f, p.getBottom() - 7.0f }, 8.0f, kDot);
}

// 2004 PAD BOX: eight fader slots over eight pads that brighten towards white.
void padBox (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    const auto k = box (a.getX(), a.getY() + 0.15f * a.getHeight(), a.getWidth(), 0.85f * a.getHeight());
    rounded (g, k, 5.0f, Colour (0xFF252525));

    for (int i = 0; i < 8; ++i)
    {
        const float cx = spread (k.getX() + 9.0f, k.getRight() - 9.0f, i, 8);
        g.setColour (Colour (0xFF050505));
        g.fillRect (cx - 1.0f, k.getY() + 5.0f, 2.0f, 0.38f * k.getHeight());

        g.setColour (Colour (0xFFE6DFCA).interpolatedWith (Colour (0xFFFFFFFF), juce::jlimit (0.0f, 1.0f, fallOff (glow, i))));
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre ({ cx, k.getBottom() - 6.5f }));
    }

    // Two lamps that stay as they are.
    g.setColour (Colour (0xFFC8302A));
    g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ k.getX() + 4.0f, k.getY() + 6.0f }));
    g.setColour (Colour (0xFFD8C040));
    g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre ({ k.getX() + 4.0f, k.getY() + 12.0f }));
}

// 2007 SCREEN BOX: a blue screen that lightens with the glow, four knobs, a row of LEDs.
void screenBox (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    rounded (g, a, 3.0f, Colour (0xFF212121));

    const auto d = box (a.getX() + 0.18f * a.getWidth(), a.getY() + 6.0f, 0.64f * a.getWidth(), 0.28f * a.getHeight());
    g.setColour (Colour (0xFF2C5CC4).interpolatedWith (Colour (0xFF7FA6FF), juce::jlimit (0.0f, 1.0f, glow)));
    g.fillRect (d);
    g.setColour (Colour (0xCCD8E4FF));
    g.fillRect (box (d.getX() + 4.0f, d.getY() + 0.38f * d.getHeight(), d.getWidth() - 8.0f, 0.24f * d.getHeight()));

    for (int j = 1; j <= 4; ++j)
        mavKnob (g, { a.getX() + 0.2f * (float) j * a.getWidth(), d.getBottom() + 9.0f }, 8.0f, kDot);

    for (int k = 0; k < 8; ++k)
        led (g, { spread (a.getX() + 8.0f, a.getRight() - 8.0f, k, 8), a.getBottom() - 5.0f }, 2.4f, kCaseLedOff, kCaseLedOn, fallOff (glow, k));
}

// 2009 RED BOX: a red panel in a black case, two rows of knobs over six pads.
void redBox (juce::Graphics& g, juce::Rectangle<float> a, float glow)
{
    rounded (g, a, 7.0f, Colour (0xFF141414));

    const auto p = box (a.getX() + 5.0f, a.getY() + 4.0f, a.getWidth() - 10.0f, a.getHeight() - 8.0f);
    rounded (g, p, 2.0f, Colour (0xFFB0362A));

    for (const auto y : { p.getY() + 7.0f, p.getY() + 17.0f })
        for (int k = 0; k < 6; ++k)
            mavKnob (g, { spread (p.getX() + 7.0f, p.getRight() - 7.0f, k, 6), y }, 6.5f, Colour (0xFF141414));

    for (int k = 0; k < 6; ++k)
    {
        g.setColour (Colour (0xFFE6DFCA).interpolatedWith (Colour (0xFFEEEEEA), juce::jlimit (0.0f, 1.0f, fallOff (glow, k))));
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre ({ spread (p.getX() + 7.0f, p.getRight() - 7.0f, k, 6), p.getBottom() - 5.5f }));
    }
}

} // namespace

void drawBox (juce::Graphics& g, int index, juce::Rectangle<float> area, float glow)
{
    const auto a = flatCaseArea (area);

    switch (index)
    {
        case 0: presetBox (g, a, glow); break;
        case 1: rhythmBox (g, a, glow); break;
        case 2: digitalBox (g, a, glow); break;
        case 3: padBox (g, a, glow); break;
        case 4: screenBox (g, a, glow); break;
        case 5: redBox (g, a, glow); break;
        // 2013 WOOD BOX and 2016 WHITE BOX are the same machines as QUELIMAR's bear and mouse.
        case 6: quelimar::pictures::drawBox (g, 0, area, glow); break;
        case 7: quelimar::pictures::drawBox (g, 2, area, glow); break;
        default: break;
    }
}

} // namespace varo::mavessa::pictures

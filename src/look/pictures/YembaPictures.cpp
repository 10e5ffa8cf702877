#include "look/pictures/BoxPictures.h"
#include "look/pictures/PictureSteps.h"

#include "look/LookAndFeel.h"

#include <iterator>

// The ten YEMBA boxes in four styles: desks with three rows of knobs over sixteen step keys,
// rack units, tall kick and percussion modules, and the wide eleven-voice desks with a row of
// pads. The LEDs over the keys, pads or scales light with the glow, six per cent dimmer for
// each step in a group of eight; the displays brighten from 55 % to full.

namespace varo::yemba::pictures
{
namespace
{

using juce::Colour;
using namespace varo::pictures;

const Colour kLedOff { 0xFF4F120D };
const Colour kLedOn { 0xFFFF3A2C };

// The dark knobs of the modules and the voices desks.
const Colour kKnobFill { 0xFF151516 };
const Colour kKnobRim { 0xFF4B4B4B };
const Colour kKnobPointer { 0xFFEEEEEE };

/** Wooden end cheeks on both sides of a body; returns the body between them. */
juce::Rectangle<float> woodCheeks (juce::Graphics& g, juce::Rectangle<float> b)
{
    const auto cw = juce::jmax (0.045f * b.getWidth(), 0.0f);

    for (const auto cheek : { juce::Rectangle<float> (b.getX(), b.getY(), cw, b.getHeight()),
                              juce::Rectangle<float> (b.getRight() - cw, b.getY(), cw, b.getHeight()) })
    {
        g.setGradientFill (juce::ColourGradient (Colour (0xFFA8683A), cheek.getX(), cheek.getY(),
                                                 Colour (0xFF6E4220), cheek.getRight(), cheek.getY(), false));
        g.fillRoundedRectangle (cheek, 2.0f);
    }

    return { b.getX() + cw, b.getY(), b.getWidth() - 2.0f * cw, b.getHeight() };
}

/** A dark display window with a short text lit in `lit`, brighter with the glow. */
void litDisplay (juce::Graphics& g, juce::Rectangle<float> d, const juce::String& text, Colour lit, float glow)
{
    g.setColour (Colour (0xFF0B0C0C));
    g.fillRoundedRectangle (d, 1.0f);
    g.setFont (orvata::LookAndFeel::data (0.7f * d.getHeight()));
    g.setColour (withAlphaOf (lit, 0.55f + 0.45f * glow));
    g.drawText (text, d, juce::Justification::centred, true);
}

/** The inner panel: the body inset by fractions of its width (each side) and height. */
juce::Rectangle<float> inset (juce::Rectangle<float> b, float sideShare, float topShare)
{
    return box (b.getX() + sideShare * b.getWidth(), b.getY() + topShare * b.getHeight(),
                (1.0f - 2.0f * sideShare) * b.getWidth(), (1.0f - 2.0f * topShare) * b.getHeight());
}

//==============================================================================
struct Desk
{
    Colour body, line, keys, display, knobs;
    bool redRules;
};

void desk (juce::Graphics& g, juce::Rectangle<float> a, float glow, const Desk& c)
{
    auto b = woodCheeks (g, standing (a, 1.75f));

    g.setColour (c.body);
    g.fillRoundedRectangle (b, 2.5f);
    g.setColour (c.body.brighter (0.15f));
    g.fillRect (b.getX(), b.getY(), b.getWidth(), 1.5f);

    const auto p = inset (b, 0.05f, 0.08f);
    const float pw = p.getWidth(), ph = p.getHeight();
    const float column = pw / 10.0f;
    const float d = 0.62f * column;
    const auto rim = c.knobs.brighter (0.3f), pointer = c.knobs.contrasting (0.8f);

    // Three rows of six sound knobs.
    const float rowShare[] = { 0.1f, 0.25f, 0.4f };
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 6; ++col)
            knob (g, { p.getX() + ((float) col + 0.5f) * column, p.getY() + rowShare[r] * ph }, d,
                  c.knobs, rim, pointer, 0.3f * (float) ((5 * col + 3 * r) % 7) - 0.9f);

    if (c.redRules)
    {
        g.setColour (Colour (0xFFD23A2C));
        for (const auto f : { 0.18f, 0.33f, 0.48f })
            g.fillRect (p.getX(), p.getY() + f * ph, 6.0f * column, 0.9f);
    }

    litDisplay (g, { p.getX() + 6.6f * column, p.getY() + 0.06f * ph, 3.2f * column, 0.18f * ph }, "122.0", c.display, glow);

    // The tempo and master knobs under the display.
    for (const auto x : { 6.9f, 7.75f, 8.6f, 9.45f })
        knob (g, { p.getX() + x * column, p.getY() + 0.42f * ph }, 0.5f * column, c.knobs, rim, pointer, -0.6f);

    g.setColour (c.line.withAlpha ((juce::uint8) 0x99));
    g.fillRect (p.getX(), p.getY() + 0.56f * ph, 0.5f * pw, 0.8f);

    // Sixteen step keys, every fourth a little brighter, each with its LED.
    const float step = pw / 16.0f;
    for (int i = 0; i < 16; ++i)
    {
        g.setColour (c.keys.withMultipliedBrightness (i % 4 == 0 ? 1.1f : 1.0f));
        g.fillRoundedRectangle (box (p.getX() + (float) i * step + 1.0f, p.getY() + 0.74f * ph, step - 2.0f, 0.18f * ph), 1.0f);
    }

    for (int i = 0; i < 16; ++i)
        led (g, { p.getX() + ((float) i + 0.5f) * step, p.getY() + 0.74f * ph - 3.0f }, 2.2f, kLedOff, kLedOn,
             glow * (1.0f - 0.06f * (float) (i % 8)));
}

//==============================================================================
struct Rack
{
    Colour body, knobs, display;
};

void rack (juce::Graphics& g, juce::Rectangle<float> a, float glow, const Rack& c)
{
    // A 5.5 : 1 unit hanging from the middle of the area; its height is held to the lower
    // half, so a wide area cannot push it out below.
    const float rh = juce::jmin (a.getHeight() / 2.0f, a.getWidth() / 5.5f);
    const float rw = 5.5f * rh;
    const juce::Rectangle<float> r (a.getCentreX() - rw / 2.0f, a.getCentreY(), rw, rh);

    // Rack ears with their screw holes.
    const float e = 0.035f * rw;
    for (const auto x : { r.getX(), r.getRight() - e })
    {
        g.setColour (c.body.darker (0.15f));
        g.fillRect (x, r.getY(), e, rh);
        g.setColour (c.body.darker (0.7f));
        g.fillRoundedRectangle (juce::Rectangle<float> (0.45f * e, 0.6f * e).withCentre ({ x + e / 2.0f, r.getCentreY() }), 0.2f * e);
    }

    const auto face = box (r.getX() + e, r.getY(), rw - 2.0f * e, rh);
    g.setColour (c.body);
    g.fillRect (face);
    g.setColour (c.body.brighter (0.2f));
    g.fillRect (face.getX(), face.getY(), face.getWidth(), 1.5f);

    const auto p = inset (face, 0.02f, 0.18f);
    const float pw = p.getWidth(), ph = p.getHeight();

    litDisplay (g, { p.getX() + 0.32f * pw, p.getY() + 0.15f * ph, 0.18f * pw, 0.55f * ph }, "Pr1", c.display, glow);

    for (int i = 0; i < 6; ++i)
        knob (g, { p.getX() + (0.06f + 0.042f * (float) i) * pw, p.getY() + 0.5f * ph }, 0.55f * ph,
              c.knobs, c.knobs.brighter (0.3f), c.knobs.contrasting (0.8f), -0.6f);

    for (int j = 0; j < 8; ++j)
        led (g, { p.getX() + (0.58f + 0.045f * (float) j) * pw, p.getY() + 0.5f * ph }, 2.6f, kLedOff, kLedOn,
             glow * (1.0f - 0.06f * (float) j));

    g.setColour (c.body.contrasting (0.6f));
    g.fillRect (p.getX() + 0.88f * pw, p.getY() + 2.0f, 0.1f * pw, 0.8f);
    g.fillRect (p.getX() + 0.88f * pw, p.getY() + 5.0f, 0.06f * pw, 0.8f);
}

//==============================================================================
struct Module
{
    Colour body, marks;
    const char* display;
};

void module (juce::Graphics& g, juce::Rectangle<float> a, float glow, const Module& c)
{
    // The module stands 2 above the bottom edge, so its drop shadow stays inside the area.
    const auto b = standing (a.withTrimmedBottom (juce::jmin (2.0f, a.getHeight())), 1.05f);

    g.setColour (c.body.darker (0.3f));
    g.fillRoundedRectangle (b.translated (0.0f, 2.0f), 4.0f);
    g.setColour (c.body);
    g.fillRoundedRectangle (b, 4.0f);

    const float edge = 0.08f * b.getWidth();
    const auto p = box (b.getX() + edge, b.getY() + edge, b.getWidth() - 2.0f * edge, b.getHeight() - 2.0f * edge);
    const float pw = p.getWidth(), ph = p.getHeight(), cx = p.getCentreX();

    litDisplay (g, juce::Rectangle<float> (0.34f * pw, 0.16f * ph).withCentre ({ cx, p.getY() + 0.3f * ph }), c.display, kLedOn, glow);

    // The level scale down both sides, with a column of LEDs beside the left one.
    for (int i = 0; i < 7; ++i)
    {
        const float y = p.getY() + (0.12f + 0.1f * (float) i) * ph;
        g.setColour (c.marks.withAlpha ((juce::uint8) 0xCC));
        g.fillRect (p.getX(), y, 0.22f * pw, 0.8f);
        g.fillRect (p.getX() + 0.78f * pw, y, 0.22f * pw, 0.8f);
        led (g, { p.getX() + 0.27f * pw, p.getY() + (0.13f + 0.1f * (float) i) * ph }, 2.4f, kLedOff, kLedOn,
             glow * (1.0f - 0.06f * (float) i));
    }

    knob (g, { cx, p.getY() + 0.52f * ph }, 0.12f * pw, kKnobFill, kKnobRim, kKnobPointer, -0.6f);
    // The big knob turns with the glow, by up to a radian.
    knob (g, { cx, p.getY() + 0.8f * ph }, 0.22f * pw, kKnobFill, kKnobRim, kKnobPointer, glow - 0.4f);

    g.setColour (kLedOn);
    g.fillRect (cx - 0.1f * pw, p.getY(), 0.2f * pw, 1.5f);
}

//==============================================================================
struct Voices
{
    Colour display;
    bool second;   // the later desk: a lit tempo display in place of the blue kit screen
};

void voices (juce::Graphics& g, juce::Rectangle<float> a, float glow, const Voices& c)
{
    const auto b = woodCheeks (g, standing (a, 1.9f));
    g.setColour (Colour (0xFFEEECE6));
    g.fillRoundedRectangle (b, 2.0f);

    const auto p = inset (b, 0.04f, 0.08f);
    const float pw = p.getWidth(), ph = p.getHeight();
    const float column = pw / 14.0f;
    const float d = 0.6f * column;

    const auto knobAt = [&] (int col, float rowShare, int angleIndex)
    {
        knob (g, { p.getX() + ((float) col + 0.5f) * column, p.getY() + rowShare * ph }, d,
              kKnobFill, kKnobRim, kKnobPointer, 0.3f * (float) angleIndex - 0.9f);
    };

    for (int i = 0; i < 14; ++i)
        knobAt (i, 0.1f, (3 * i) % 7);

    // The second row leaves columns 5 to 9 to the display.
    const int columns[] = { 0, 1, 2, 3, 4, 10, 11, 12, 13 };
    const int angles[] = { 1, 4, 0, 3, 6, 3, 6, 2, 5 };
    for (size_t k = 0; k < std::size (columns); ++k)
        knobAt (columns[k], 0.3f, angles[k]);

    const juce::Rectangle<float> screen (p.getX() + 5.3f * column, p.getY() + 0.25f * ph, 3.4f * column, 0.17f * ph);
    if (c.second)
    {
        litDisplay (g, screen, "122.0", c.display, glow);
    }
    else
    {
        g.setColour (Colour (0xFF2A5FD0));
        g.fillRect (screen);
        g.setFont (orvata::LookAndFeel::data (0.7f * screen.getHeight()));
        g.setColour (withAlphaOf (Colour (0xFFD8E6FF), 0.6f + 0.4f * glow));
        g.drawText ("KIT 01", screen, juce::Justification::centred, true);
    }

    g.setColour (Colour (0xFFC8302A));
    g.fillRect (p.getX(), p.getY() + 0.52f * ph, pw, 0.9f);
    g.fillRect (p.getX(), p.getY() + 0.6f * ph, 0.4f * pw, 0.9f);

    // Sixteen round pads, each with its LED.
    const auto off = c.second ? kLedOff : Colour (0xFF4F1914);
    const auto on = c.second ? kLedOn : Colour (0xFFFF5040);
    const float step = pw / 16.0f;
    for (int k = 0; k < 16; ++k)
    {
        const float x = p.getX() + ((float) k + 0.5f) * step;
        g.setColour (kKnobFill);
        g.fillEllipse (juce::Rectangle<float> (0.62f * step, 0.62f * step).withCentre ({ x, p.getY() + 0.72f * ph + 0.4f * step }));
        led (g, { x, p.getY() + 0.72f * ph - 3.0f }, 2.2f, off, on, glow * (1.0f - 0.06f * (float) (k % 8)));
    }
}

} // namespace

void drawBox (juce::Graphics& g, int index, juce::Rectangle<float> area, float glow)
{
    glow = juce::jlimit (0.0f, 1.0f, glow);

    switch (index)
    {
        // 1996 FIRST BOX, 2006 FILTER BOX, 2007 PLAIN BOX
        case 0: desk (g, area, glow, { Colour (0xFFC8C0AE), Colour (0xFF151516), Colour (0xFF2A2826), Colour (0xFF8FE36A), Colour (0xFF151516), true }); break;
        case 3: desk (g, area, glow, { Colour (0xFF2B2622), Colour (0xFFD8D2C4), Colour (0xFFD9883A), Colour (0xFF8FE36A), Colour (0xFF1A1817), false }); break;
        case 4: desk (g, area, glow, { Colour (0xFF433C36), Colour (0xFFD8D2C4), Colour (0xFFC8402E), Colour (0xFF8FE36A), Colour (0xFF1A1817), false }); break;
        // 1999 THE RACK, 2003 SECOND RACK
        case 1: rack (g, area, glow, { Colour (0xFFB9BCBF), Colour (0xFF151516), Colour (0xFF8FE36A) }); break;
        case 2: rack (g, area, glow, { Colour (0xFFD5675E), Colour (0xFF151516), Colour (0xFF8FE36A) }); break;
        // 2008 KICK MODULE, 2012 KICK MODULE II, 2013 PERCUSSION SYNTH
        case 5: module (g, area, glow, { Colour (0xFF141414), Colour (0xFFD8402E), "123" }); break;
        case 6: module (g, area, glow, { Colour (0xFF36414A), Colour (0xFFE8E8E8), "Pr1" }); break;
        case 7: module (g, area, glow, { Colour (0xFFE6DCC4), Colour (0xFFC8402E), "Pr1" }); break;
        // 2015 ELEVEN VOICES, 2025 ELEVEN VOICES II
        case 8: voices (g, area, glow, { Colour(), false }); break;
        case 9: voices (g, area, glow, { Colour (0xFFCFE4FF), true }); break;
        default: break;
    }
}

} // namespace varo::yemba::pictures

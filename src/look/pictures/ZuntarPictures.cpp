#include "look/pictures/BoxPictures.h"
#include "look/pictures/PictureSteps.h"

#include "look/LookAndFeel.h"

#include <cmath>

// The eight ZUNTAR boxes: the wooden organ box with its coloured keys, the grey program box with
// two rows of step keys, four rack units with a grid of 32 knobs over a row of LEDs, the orange
// kick box, and the white one-voice unit with its waveform screen. Every picture fits a body of
// its own aspect into the area, centred and standing on the bottom edge.

namespace varo::zuntar::pictures
{

/** A knob's rim: its fill lightened to 20 % of the way from white, each channel truncated. */
juce::Colour rimOf (juce::Colour fill)
{
    // (255 + 4 c) / 5 is 255 - 0.8 (255 - c) in whole numbers, so no rounding error can drop a
    // channel by one.
    const auto lighten = [] (juce::uint8 c) { return (juce::uint8) ((255 + 4 * (int) c) / 5); };
    return juce::Colour (lighten (fill.getRed()), lighten (fill.getGreen()), lighten (fill.getBlue()), fill.getAlpha());
}

/** The colour of the screw slots in a rail: each channel of the rail at 150/255, truncated. */
juce::Colour slotOf (juce::Colour rail)
{
    const auto darken = [] (juce::uint8 c) { return (juce::uint8) ((float) c * 0.58823526f); };
    return juce::Colour (darken (rail.getRed()), darken (rail.getGreen()), darken (rail.getBlue()), rail.getAlpha());
}

namespace
{

using juce::Colour;
using namespace varo::pictures;

const Colour kLedOff { 0xFF4F100B };
const Colour kLedOn { 0xFFFF3424 };

void zKnob (juce::Graphics& g, juce::Point<float> c, float d, Colour fill, Colour pointer, float angle)
{
    knob (g, c, d, fill, rimOf (fill), pointer, angle);
}

/** The display's lit alpha: 55 % dark, full at full glow. */
float litAlpha (float glow) { return 0.55f + 0.45f * glow; }

//==============================================================================
// 1976 ORGAN BOX: a wooden box with a sloped top and a row of coloured rhythm keys.
void organBox (juce::Graphics& g, juce::Rectangle<float> b, float glow)
{
    const float bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();

    // The slope runs the same way round as the rounded body, so the two parts join without a
    // seam under the non-zero fill.
    juce::Path body;
    body.addRoundedRectangle (bx, by + 0.18f * bh, bw, 0.82f * bh, 3.0f);
    body.startNewSubPath (bx + 10.0f, by);
    body.lineTo (bx + bw - 10.0f, by);
    body.lineTo (bx + bw - 4.0f, by + 0.2f * bh);
    body.lineTo (bx + 4.0f, by + 0.2f * bh);
    body.closeSubPath();
    g.setColour (Colour (0xFF7A4C29));
    g.fillPath (body);

    g.setColour (Colour (0xFF5A3519));
    for (int i = 0; i < 5; ++i)
        g.fillRect (box (bx + 2.0f, by + (0.34f + 0.14f * (float) i) * bh, bw - 4.0f, 1.0f));

    const auto p = box (bx + 0.06f * bw, by + 0.24f * bh, 0.88f * bw, 0.62f * bh);
    const float pw = p.getWidth(), ph = p.getHeight();
    g.setColour (Colour (0xFFE9DFC4));
    g.fillRoundedRectangle (p, 2.0f);

    const Colour keys[] = { Colour (0xFFD8412F), Colour (0xFFE58A2C), Colour (0xFFE8C43A), Colour (0xFFF2EEE2),
                            Colour (0xFF3C8A56), Colour (0xFFD8412F), Colour (0xFFE58A2C), Colour (0xFFE8C43A),
                            Colour (0xFFF2EEE2), Colour (0xFF3C8A56), Colour (0xFFD8412F), Colour (0xFFE8C43A) };
    const float s = 0.72f * pw / 12.0f;
    for (int i = 0; i < 12; ++i)
    {
        g.setColour (keys[i]);
        g.fillRoundedRectangle (box (p.getX() + 6.0f + (float) i * s, p.getY() + 0.22f * ph, s - 1.5f, 0.42f * ph), 1.0f);
    }

    g.setColour (Colour (0xFF6B5B45));
    g.fillRect (box (p.getX() + 6.0f, p.getBottom() - 8.0f, 0.6f * pw, 0.8f));
    g.fillRect (box (p.getX() + 6.0f, p.getBottom() - 5.0f, 0.36f * pw, 0.8f));

    knob (g, { p.getX() + 0.88f * pw, p.getY() + 0.5f * ph }, 0.45f * ph, Colour (0xFF2B2522), Colour (0xFF55504E), Colour (0xFFE9DFC4), -0.6f);
    led (g, { p.getX() + 0.76f * pw, p.getY() + 6.0f }, 4.0f, kLedOff, kLedOn, glow);
}

//==============================================================================
// 1987 PROGRAM BOX: a grey desk with a tempo display and two rows of sixteen keys.
void programBox (juce::Graphics& g, juce::Rectangle<float> b, float glow)
{
    const float bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();

    g.setColour (Colour (0xFF4F5256));
    g.fillRoundedRectangle (b, 4.0f);
    g.setColour (Colour (0xFF3D4044));
    g.fillRect (bx, by + 0.88f * bh, bw, 0.12f * bh);

    const juce::Rectangle<float> p (bx + 0.05f * bw, by + 0.08f * bh, 0.9f * bw, 0.84f * bh);
    const float pw = p.getWidth(), ph = p.getHeight();

    const juce::Rectangle<float> screen (p.getX(), p.getY(), 0.26f * pw, 0.2f * ph);
    g.setColour (Colour (0xFF1A0806));
    g.fillRect (screen);
    g.setFont (orvata::LookAndFeel::data (0.75f * screen.getHeight()));
    g.setColour (withAlphaOf (Colour (0xFFFF3A24), litAlpha (glow)));
    g.drawText ("120", screen, juce::Justification::centred, true);

    for (int i = 0; i < 5; ++i)
        zKnob (g, { p.getX() + (0.38f + 0.13f * (float) i) * pw, p.getY() + 0.1f * ph }, 0.17f * ph,
               Colour (0xFF1D1E20), Colour (0xFFE09040), -0.6f);

    const float s = pw / 16.0f;
    for (const auto rowShare : { 0.42f, 0.7f })
    {
        for (int i = 0; i < 16; ++i)
        {
            g.setColour (Colour (0xFFC7C9CB).withMultipliedBrightness (i % 4 == 0 ? 1.0f : 0.92f));
            g.fillRoundedRectangle (box (p.getX() + (float) i * s + 1.0f, p.getY() + rowShare * ph, s - 2.0f, 0.16f * ph), 1.0f);

            if (rowShare < 0.5f)
                led (g, { p.getX() + ((float) i + 0.5f) * s, p.getY() + 0.42f * ph - 3.5f }, 2.4f,
                     Colour (0xFF4F2B0D), Colour (0xFFFF8A2A), glow * (1.0f - 0.07f * (float) (i % 8)));
        }
    }

    g.setColour (Colour (0xFFDCDCDC));
    g.fillRect (p.getX(), p.getBottom() - 4.0f, 0.5f * pw, 0.8f);
}

//==============================================================================
// The rack units: rails with screw slots, a face, and eight columns of four knobs over LEDs.
struct Rack
{
    Colour rail, face;
    float margin;        // of the body's height, above and below the knob grid
    float knobShare;     // knob diameter, of the grid's height
    Colour knobFill, pointer;
    bool strips;         // coloured strips over the columns
    Colour dividers;     // lines between the columns, when not transparent
};

void rackBox (juce::Graphics& g, juce::Rectangle<float> b, float glow, int index, const Rack& c)
{
    const float bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();

    const float e = 0.035f * bw;
    for (const auto x : { bx, bx + bw - e })
    {
        g.setColour (c.rail);
        g.fillRect (x, by, e, bh);
        g.setColour (slotOf (c.rail));
        for (const auto share : { 0.18f, 0.82f })
            g.fillRoundedRectangle (juce::Rectangle<float> (0.45f * e, 0.8f * e).withCentre ({ x + e / 2.0f, by + share * bh }), 0.2f * e);
    }

    const auto face = box (bx + e, by, bw - 2.0f * e, bh);
    g.setColour (c.face);
    g.fillRect (face);

    const float gx = face.getX() + 0.03f * face.getWidth(), gw = 0.94f * face.getWidth();
    const float gy = by + c.margin * bh, gh = (1.0f - 2.0f * c.margin) * bh;
    const float pitch = gw / 8.0f;

    switch (index)
    {
        case 2:
            g.setColour (Colour (0xFFD8D8D8));
            g.fillRect (gx, by + 0.04f * bh, 0.3f * gw, 0.8f);
            break;
        case 3:
            g.setColour (Colour (0xFFB0B8BF));
            g.fillRect (face.getX(), by, face.getWidth(), 2.0f);
            break;
        case 4:
            // Brushed metal: a light line every second pixel, the last one cut at the body's
            // bottom edge.
            g.setColour (Colour (0xFFD6D7D8));
            for (int j = 0; 2.0f * (float) j < bh; ++j)
                g.fillRect (face.getX(), by + 2.0f * (float) j, face.getWidth(), juce::jmin (1.0f, bh - 2.0f * (float) j));
            break;
        default: break;
    }

    if (! c.dividers.isTransparent())
    {
        g.setColour (c.dividers);
        for (int col = 1; col < 8; ++col)
            g.fillRect (gx + (float) col * pitch, gy, 0.6f, gh);
    }

    const Colour stripColours[] = { Colour (0xFFD04A32), Colour (0xFFD88A2E), Colour (0xFFD8C23A), Colour (0xFF5AA04C),
                                    Colour (0xFF3C84C0), Colour (0xFF6A5CC0), Colour (0xFF6A5CC0), Colour (0xFFC04A90) };
    const float d = c.knobShare * gh;
    const float t = juce::jmax (0.3f * d, 2.0f);

    for (int col = 0; col < 8; ++col)
    {
        const float cx = gx + ((float) col + 0.5f) * pitch;

        if (c.strips)
        {
            g.setColour (stripColours[col]);
            g.fillRect (cx - 0.38f * pitch, gy, 0.76f * pitch, 2.0f);
        }

        for (int k = 0; k < 4; ++k)
            zKnob (g, { cx, gy + 7.0f + (float) k * (gh - 16.0f) / 4.0f }, d, c.knobFill, c.pointer,
                   0.37f * (float) ((3 * col + 5 * k) % 6) - 0.9f);

        led (g, { cx, gy + gh - 4.0f }, t, kLedOff, kLedOn, glow * (1.0f - 0.07f * (float) col));
    }

    if (index == 6)
    {
        g.setColour (Colour (0xFF4A4C50));
        g.fillRect (face.getX() + 0.97f * face.getWidth(), by + 0.4f * bh, 0.018f * face.getWidth(), 0.08f * bh);
    }
}

//==============================================================================
// 2010 KICK BOX: an orange module between wooden cheeks with one big knob.
void kickBox (juce::Graphics& g, juce::Rectangle<float> b, float glow)
{
    const float bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();

    g.setColour (Colour (0xFF6E4424));
    g.fillRoundedRectangle (bx, by, 0.08f * bw, bh, 2.0f);
    g.fillRoundedRectangle (bx + 0.92f * bw, by, 0.08f * bw, bh, 2.0f);

    const juce::Rectangle<float> face (bx + 0.08f * bw, by, 0.84f * bw, bh);
    g.setColour (Colour (0xFFD8642A));
    g.fillRect (face);
    g.setColour (Colour (0xFFE57A42));
    g.fillRect (face.getX(), by, face.getWidth(), 2.0f);

    const Colour fill (0xFF1C1C1C), pointer (0xFFF0E8DC);
    // The big knob turns with the glow, by up to a radian.
    zKnob (g, { bx + 0.5f * bw, by + 0.36f * bh }, 0.36f * face.getWidth(), fill, pointer, glow - 0.3f);

    for (int k = 0; k < 4; ++k)
        zKnob (g, { face.getX() + (0.16f + 0.68f * (float) k / 3.0f) * face.getWidth(), by + 0.78f * bh },
               0.13f * face.getWidth(), fill, pointer, -0.6f);

    led (g, { face.getX() + 0.88f * face.getWidth(), by + 0.1f * bh }, 5.0f, kLedOff, kLedOn, glow);

    g.setColour (Colour (0xFF2A1A10));
    g.fillRect (box (face.getX() + 6.0f, by + 6.0f, 0.35f * face.getWidth(), 0.8f));
}

//==============================================================================
// 2026 ONE-VOICE BOX: a white desktop unit with a waveform screen and sixteen pads.
void oneVoiceBox (juce::Graphics& g, juce::Rectangle<float> b, float glow)
{
    const float bx = b.getX(), by = b.getY(), bw = b.getWidth(), bh = b.getHeight();

    g.setColour (Colour (0xFFCFCBC1));
    g.fillRoundedRectangle (b.translated (0.0f, 2.0f), 5.0f);
    g.setColour (Colour (0xFFE9E6DE));
    g.fillRoundedRectangle (b, 5.0f);

    const juce::Rectangle<float> p (bx + 0.06f * bw, by + 0.09f * bh, 0.88f * bw, 0.82f * bh);
    const float pw = p.getWidth(), ph = p.getHeight();
    const juce::Rectangle<float> screen (p.getX(), p.getY(), 0.42f * pw, 0.3f * ph);
    g.setColour (Colour (0xFF141618));
    g.fillRoundedRectangle (screen, 2.0f);

    // A decaying sine that starts on the centre line and first swings up.
    juce::Path wave;
    for (int i = 0; i <= 40; ++i)
    {
        const float t = (float) i / 40.0f;
        const juce::Point<float> at (screen.getX() + 4.0f + t * (screen.getWidth() - 8.0f),
                                     screen.getCentreY() - 0.32f * screen.getHeight() * std::exp (-3.0f * t) * std::sin (22.0f * t));
        if (i == 0)
            wave.startNewSubPath (at);
        else
            wave.lineTo (at);
    }
    g.setColour (withAlphaOf (Colour (0xFF7FD39A), litAlpha (glow)));
    g.strokePath (wave, juce::PathStrokeType (1.0f));

    for (int k = 0; k < 4; ++k)
        zKnob (g, { p.getX() + (0.55f + 0.13f * (float) k) * pw, screen.getCentreY() }, 0.62f * screen.getHeight(),
               Colour (0xFF222325), Colour (0xFFE9E6DE), -0.6f);

    // Two rows of eight pads turning green with the glow, the lower row at 40 %.
    const float s = pw / 8.0f;
    const struct { float share, weight; } rows[] = { { 0.46f, 1.0f }, { 0.73f, 0.4f } };
    for (const auto& row : rows)
        for (int k = 0; k < 8; ++k)
        {
            g.setColour (Colour (0xFFBDB9AF).interpolatedWith (Colour (0xFF7FD39A), row.weight * glow * (1.0f - 0.1f * (float) k)));
            g.fillRoundedRectangle (box (p.getX() + (float) k * s + 1.5f, p.getY() + row.share * ph, s - 3.0f, 0.22f * ph), 2.0f);
        }
}

} // namespace

void drawBox (juce::Graphics& g, int index, juce::Rectangle<float> area, float glow)
{
    index = juce::jlimit (0, 7, index);
    glow = juce::jlimit (0.0f, 1.0f, glow);

    const Colour none;

    switch (index)
    {
        case 0: organBox (g, standing (area, 1.9f), glow); break;
        case 1: programBox (g, standing (area, 1.65f), glow); break;
        // 1995 FIRST RACK, 2001 SECOND RACK, 2006 THIRD RACK, 2021 FOURTH RACK
        case 2: rackBox (g, standing (area, 2.2f), glow, index, { Colour (0xFF2A2D33), Colour (0xFF1E2127), 0.1f, 0.17f, Colour (0xFFB9BCC0), Colour (0xFF1E2127), false, none }); break;
        case 3: rackBox (g, standing (area, 2.2f), glow, index, { Colour (0xFF8A939B), Colour (0xFF9AA3AB), 0.12f, 0.18f, Colour (0xFF1C1D20), Colour (0xFFE8E8E8), true, none }); break;
        case 4: rackBox (g, standing (area, 2.2f), glow, index, { Colour (0xFFB4B7BA), Colour (0xFFC9CACB), 0.12f, 0.18f, Colour (0xFF1A1B1D), Colour (0xFFEEEEEC), false, Colour (0x80141516) }); break;
        case 6: rackBox (g, standing (area, 2.2f), glow, index, { Colour (0xFF222326), Colour (0xFF17181A), 0.12f, 0.18f, Colour (0xFF8A8D91), Colour (0xFF111111), false, Colour (0x59EEEEEE) }); break;
        case 5:
        {
            const auto narrowed = box (area.getX() + 0.12f * area.getWidth(), area.getY(), 0.76f * area.getWidth(), area.getHeight());
            kickBox (g, standing (narrowed, 1.3f), glow);
            break;
        }
        default:
            // It stands 2 above the bottom edge, so its drop shadow stays inside the area.
            oneVoiceBox (g, standing (area.withTrimmedBottom (juce::jmin (2.0f, area.getHeight())), 1.55f), glow);
            break;
    }
}

} // namespace varo::zuntar::pictures

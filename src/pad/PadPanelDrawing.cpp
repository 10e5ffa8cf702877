// How the pad panel paints itself: the frame and hints, and the field with its grid, trail,
// drive path, dot, and either the corner lines or the crosshair, gauges and readout.

#include "pad/PadPanel.h"

#include "look/MarkedText.h"
#include "pad/PadMotion.h"

#include <cmath>

namespace varo::pad
{

namespace
{
constexpr float kCorner = 3.0f;
constexpr float kPi = juce::MathConstants<float>::pi;
constexpr int kPathPoints = 96; // segments of the drawn drive path; 97 points close it

/** A real alpha as the byte round(255 a), 0 at or below 0, 255 at or above 1. */
juce::Colour withAlpha (juce::Colour c, float a)
{
    return c.withAlpha ((juce::uint8) (a <= 0.0f ? 0 : (a >= 1.0f ? 255 : (int) std::lround (255.0f * a))));
}

void text (juce::Graphics& g, const juce::String& s, juce::Rectangle<float> box, juce::Justification j)
{
    orvata::drawMarkedText (g, s, box, j, true);
}

/** The nearest whole number, ties to the even one. */
float even (float v)
{
    return std::nearbyint (v);
}
/** Where the corner and axis labels go: the inner field less 4, on whole pixels. */
juce::Rectangle<float> labelAreaOf (juce::Rectangle<float> inner)
{
    const auto r = inner.reduced (4.0f);
    return { even (r.getX()), even (r.getY()), juce::jmax (0.0f, even (r.getWidth())), juce::jmax (0.0f, even (r.getHeight())) };
}
} // namespace

juce::String Panel::hintLine()
{
    const auto name = engine.templateName();
    return (name.isNotEmpty() ? name + "   " : juce::String())
         + "DRAG X / Y   OPTION-DRAG Z   SHIFT-DRAG W   RIGHT-CLICK: MIDI LEARN";
}

juce::String Panel::sizeLabel()
{
    return "SIZE  " + juce::String ((int) even (100.0f * engine.driveSize())) + "%";
}

juce::String Panel::cornerLabel (int corner)
{
    const int k = juce::jlimit (0, 3, corner);
    return juce::String (cornerLetter (k)) + (engine.cornerDown (k) ? " - " : " + ") + targetName (engine.cornerTarget (k));
}

Panel::Readout Panel::readout (juce::Point<float> dot)
{
    const auto part = [this] (int t) {
        const bool known = t < (int) engine.params.size();
        return targetName (t) + " " + engine.valueText (t, known ? engine.params[(size_t) t]->getValue() : 0.0f);
    };
    const int a = engine.axisTarget (0), b = engine.axisTarget (1);
    Readout r;
    if (a >= 0)
        r.text << part (a);
    if (b >= 0)
        r.text << "   " << part (b);

    // Above the dot unless that leaves the field; on the side of the field with more room.
    const auto inner = innerField().toFloat();
    const float top = dot.y - 34.0f < inner.getY() + 14.0f ? inner.getY() + 14.0f
                                                           : juce::jmin (dot.y - 34.0f, inner.getBottom() - 30.0f);
    const bool onRight = dot.x > inner.getX() + inner.getWidth() / 2.0f;
    r.box = { even (onRight ? dot.x - 262.0f : dot.x + 26.0f), even (top), 236.0f, 12.0f };
    r.justification = onRight ? juce::Justification::centredRight : juce::Justification::centredLeft;
    return r;
}

void Panel::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float w = bounds.getWidth(), h = bounds.getHeight();

    g.setColour (style.backgroundColour.withAlpha ((juce::uint8) 0xF5));
    g.fillRoundedRectangle (bounds, kCorner);

    if (style.paintPanel)
    {
        style.paintPanel (g, bounds, style.title);
    }
    else
    {
        g.setColour (style.lineColour);
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), kCorner, 1.0f);
        g.setColour (style.textColour);
        g.setFont (style.makeFont (14.0f));
        text (g, style.title, { 14.0f, 12.0f, 200.0f, 24.0f }, juce::Justification::centredLeft);
    }

    g.setFont (style.makeFont (11.0f));
    g.setColour (style.dimColour);
    text (g, hintLine(), { 64.0f, 12.0f, w - 150.0f, 24.0f }, juce::Justification::centredLeft);

    const auto slider = sizeSlider.getBounds().toFloat();
    text (g, sizeLabel(), { slider.getX(), slider.getY() - 16.0f, slider.getWidth(), 14.0f }, juce::Justification::centredLeft);

    paintPad (g);
}

void Panel::paintPad (juce::Graphics& g)
{
    const auto area = padArea.toFloat();
    const auto inner = innerField();
    const float ix = (float) inner.getX(), iy = (float) inner.getY();
    const float iw = (float) inner.getWidth(), ih = (float) inner.getHeight();

    g.setColour (style.fieldColour);
    g.fillRoundedRectangle (area, kCorner);
    g.setColour (style.lineColour);
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f, juce::jmax (area.getWidth() - 1.0f, 0.0f),
                            juce::jmax (area.getHeight() - 1.0f, 0.0f), kCorner, 1.0f);

    // A 4 x 4 grid over the inner field; the border has none.
    g.setColour (style.lineColour.withAlpha ((juce::uint8) 0x80));
    for (int k = 1; k <= 3; ++k)
    {
        if (ih > 0.0f)
            g.fillRect (std::trunc (ix + (float) k * iw / 4.0f), iy, 1.0f, ih);
        if (iw > 0.0f)
            g.fillRect (ix, std::trunc (iy + (float) k * ih / 4.0f), iw, 1.0f);
    }

    const float x = engine.axisNow (0), y = engine.axisNow (1);
    const auto dot = pointOf (x, y);

    for (const auto& p : trail)
        if (p.age < 1.0f)
        {
            g.setColour (withAlpha (style.accentColour, (1.0f - p.age) * 0.35f));
            const auto at = pointOf (p.x, p.y);
            g.fillEllipse (at.x - 2.5f, at.y - 2.5f, 5.0f, 5.0f);
        }

    if (engine.isDriveOn())
    {
        const int shape = engine.driveShape() == kDrift ? 0 : engine.driveShape();
        const float size = engine.driveSize();
        juce::Path path;
        for (int i = 0; i <= kPathPoints; ++i)
        {
            const auto q = drivePoint (shape, (double) i / kPathPoints, size, engine.driveCentre[0], engine.driveCentre[1]);
            const auto at = pointOf (q.x, q.y);
            if (i == 0)
                path.startNewSubPath (at);
            else
                path.lineTo (at);
        }
        g.setColour (style.accentColour.withAlpha ((juce::uint8) 0x40));
        g.strokePath (path, juce::PathStrokeType (1.0f));
    }

    g.setFont (style.makeFont (10.5f));
    if (engine.isCorners())
        paintCorners (g, dot, x, y);
    else
        paintAxes (g, dot);

    g.setColour (engine.handDown ? style.accentColour : style.textColour);
    g.fillEllipse (dot.x - 6.0f, dot.y - 6.0f, 12.0f, 12.0f);

    if (! engine.isOn())
    {
        g.setColour (style.backgroundColour.withAlpha ((juce::uint8) 0xB2));
        g.fillRoundedRectangle (area, kCorner);
        g.setFont (style.makeFont (14.0f));
        g.setColour (style.dimColour);
        text (g, "PAD OFF  |  press ON", area, juce::Justification::centred);
    }
}

void Panel::paintCorners (juce::Graphics& g, juce::Point<float> dot, float x, float y)
{
    const auto inner = innerField().toFloat();
    const auto labelArea = labelAreaOf (inner);
    const juce::Point<float> corner[4] { inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(), inner.getBottomRight() };
    const float weight[4] { (1.0f - x) * y, x * y, (1.0f - x) * (1.0f - y), x * (1.0f - y) };
    const juce::Justification place[4] { juce::Justification::topLeft, juce::Justification::topRight,
                                         juce::Justification::bottomLeft, juce::Justification::bottomRight };

    // The corner the dot is nearest shows a thick, strong line and a bright label.
    for (int k = 0; k < 4; ++k)
    {
        const float wk = weight[k];
        g.setColour (withAlpha (style.accentColour, 0.08f + 0.6f * wk));
        g.drawLine ({ dot, corner[k] }, 1.0f + 2.0f * wk);

        g.setColour (withAlpha (style.textColour, 0.4f + 0.6f * wk));
        text (g, cornerLabel (k), labelArea, place[k]);
    }
}

void Panel::paintAxes (juce::Graphics& g, juce::Point<float> dot)
{
    const auto inner = innerField().toFloat();
    const auto labelArea = labelAreaOf (inner);

    g.setColour (style.textColour.withAlpha ((juce::uint8) 0x2E));
    if (inner.getHeight() > 0.0f)
        g.fillRect (std::trunc (dot.x), inner.getY(), 1.0f, inner.getHeight());
    if (inner.getWidth() > 0.0f)
        g.fillRect (inner.getX(), std::trunc (dot.y), inner.getWidth(), 1.0f);

    const int a = engine.axisTarget (0), b = engine.axisTarget (1);
    g.setColour (style.dimColour);
    text (g, "X  " + targetName (a), labelArea, juce::Justification::bottomRight);
    text (g, "Y  " + targetName (b), labelArea, juce::Justification::topLeft);

    g.setColour (style.textColour);
    paintGauge (g, dot, engine.axisNow (2), 0.85f * kPi, -0.7f * kPi, "Z");
    paintGauge (g, dot, engine.axisNow (3), 1.15f * kPi, 0.7f * kPi, "W");

    const auto r = readout (dot);
    g.setColour (style.textColour);
    text (g, r.text, r.box, r.justification);
}

void Panel::paintGauge (juce::Graphics& g, juce::Point<float> dot, float value, float start, float sweep, const juce::String& label)
{
    constexpr float radius = 16.0f;
    const auto colour = style.textColour;

    juce::Path track;
    track.addCentredArc (dot.x, dot.y, radius, radius, 0.0f, start, start + sweep, true);
    g.setColour (colour.withAlpha ((juce::uint8) 0x4C));
    g.strokePath (track, juce::PathStrokeType (2.5f));

    juce::Path filled;
    filled.addCentredArc (dot.x, dot.y, radius, radius, 0.0f, start, start + juce::jlimit (0.0f, 1.0f, value) * sweep, true);
    g.setColour (colour);
    g.strokePath (filled, juce::PathStrokeType (3.5f));

    const float d = sweep < 0.0f ? 25.0f : -25.0f;
    text (g, label, { dot.x + d - 5.0f, dot.y - 6.0f, 10.0f, 12.0f }, juce::Justification::centred);
}

} // namespace varo::pad

/*
 * Paints the stock controls, tooltips and panels from the current palette, steered by properties
 * set on the components. A button is painted by two methods, background and caption, which both
 * derive their choices from the same style, lit state and lit colour helpers, so a change to one
 * usually needs its match in the other. The "heard" property separates what is sounding from what
 * is set: fills follow the first, while thumbs and pointers stay on the second. Each draw method
 * reads the palette anew and stores nothing in the look and feel, so a repaint is enough to show a
 * new palette.
 */
#include "look/LookAndFeel.h"

#include "look/Legible.h"
#include "look/MarkedText.h"

#include <cmath>

namespace varo::orvata
{

namespace
{

using juce::uint8;

// A component without the property counts as "pill", a name none of the comparisons below test
// for, so it falls through to their last branch.
juce::String styleOf (const juce::Component& c)
{
    const auto* style = c.getProperties().getVarPointer ("style");
    return style != nullptr ? style->toString() : juce::String ("pill");
}

// The caption code asks this too, to make room for the dot, so a style added here changes both the
// background and the text position.
bool hasDot (const juce::String& style)
{
    return style == "roll" || style == "player" || style == "light" || style == "rec";
}

/** The lit colour of a pill-drawn button style. */
juce::Colour litColour (const juce::String& style, const Palette& p)
{
    // The solo and rec colours are fixed, the same on every palette; the other styles take theirs
    // from the palette.
    if (style == "solo")  return juce::Colour (0xFFFFC23A);
    if (style == "rec")   return juce::Colour (0xFFE8463C);
    if (style == "light") return p.c10;
    if (style == "roll" || style == "player") return p.c9;
    return p.light ? p.c9 : p.c8;
}

/** Dim text over panels and tabs: stronger contrast on light palettes. */
juce::Colour dimText (const Palette& p)
{
    // Measured against c1 because that is the fill drawPanel puts under its titles.
    return legible::reach (p.c7, p.c1, p.light ? 6.0f : 5.0f);
}

/** The perceived brightness of a colour, 0..1. */
float brightnessOf (juce::Colour c)
{
    // The weights add up to 1, so white gives 1 and black 0; alpha plays no part. The rec red
    // (232, 70, 60) gives about 0.51, which is above the 0.45 limit in drawButtonText, so its lit
    // caption is drawn in c3.
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

juce::Rectangle<float> innerRect (int w, int h)
{
    // The half pixel inset puts a 1 px outline exactly on the outermost pixels: at w = 60 the
    // edges lie at 0.5 and 59.5, and the strokes cover 0 to 1 and 59 to 60. A size of 0 gives an
    // empty rectangle, not a negative one.
    return { 0.5f, 0.5f, (float) juce::jmax (w - 1, 0), (float) juce::jmax (h - 1, 0) };
}

/** A point at an angle (0 up, clockwise) and a radius from the centre. */
juce::Point<float> atAngle (juce::Point<float> centre, float angle, float radius)
{
    // Screen y grows downwards, hence the minus before the cosine: angle 0 lands straight above
    // the centre and a quarter turn to its right.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void radialLine (juce::Graphics& g, juce::Point<float> centre, float angle, float from, float to, float thickness)
{
    g.drawLine (juce::Line<float> (atAngle (centre, angle, from), atAngle (centre, angle, to)), thickness);
}

} // namespace

//==============================================================================
bool LookAndFeel::shownOn (const juce::Button& button)
{
    // The pointer is null only when the property is absent, so a "heard" of false still overrides
    // a toggle that is on.
    if (const auto* heard = button.getProperties().getVarPointer ("heard"))
        return (bool) *heard;

    return button.getToggleState();
}

void LookAndFeel::drawField (juce::Graphics& g, juce::Rectangle<float> r, bool highlighted)
{
    const auto& p = currentPalette();
    g.setColour (highlighted ? p.c4.brighter (0.06f) : p.c3);
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (highlighted ? p.c8.withAlpha ((uint8) 0x73) : p.c2);
    g.drawRoundedRectangle (r, 3.0f, 1.0f);
}

//==============================================================================
void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                        bool highlighted, bool down)
{
    const auto& p = currentPalette();
    const auto style = styleOf (button);
    const auto w = button.getWidth(), h = button.getHeight();
    const auto r0 = innerRect (w, h);

    // Tabs go by the toggle state alone and ignore "heard". The 20 px underline is centred, since
    // 0.5 + (w - 1) / 2 is w / 2: at w = 80 it runs from 30 to 50.
    if (style == "tab")
    {
        if (button.getToggleState())
        {
            g.setColour (p.c8);
            g.fillRect (0.5f + (float) (w - 1) / 2.0f - 10.0f, (float) h - 2.5f, 20.0f, 2.0f);
        }
        return;
    }

    // Presets have no background in any state; hover shows only in the caption colour.
    if (style == "preset")
        return;

    if (style == "icon")
    {
        if (highlighted || down)
        {
            g.setColour (p.c8.withAlpha ((uint8) 0x14));
            g.fillRect (r0);
        }
        return;
    }

    const auto lit = litColour (style, p);
    const auto on = shownOn (button);

    if (on)
    {
        g.setColour (lit.withAlpha ((uint8) 0xD9));
        g.fillRoundedRectangle (r0, 3.0f);
    }
    else
    {
        drawField (g, r0, highlighted);
    }

    if (hasDot (style))
    {
        // On a lit button the dot switches to c3, because the lit colour would vanish into the
        // fill of the same colour.
        g.setColour (on ? p.c3 : lit.withAlpha ((uint8) 0x73));
        g.fillEllipse (4.5f, (float) h / 2.0f - 2.0f, 4.0f, 4.0f);
    }

    // What is heard disagrees with the switch: the outline says so.
    if (on != button.getToggleState())
    {
        // Reached only with a "heard" property, as shownOn otherwise returns the toggle state
        // itself. A style already lit in c10 gets a c8 outline so that the mark stands out from
        // the fill.
        g.setColour (lit == p.c10 ? p.c8 : p.c10);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (w - 2, 0), (float) juce::jmax (h - 2, 0), 3.0f, 1.4f);
    }
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool)
{
    const auto& p = currentPalette();
    const auto style = styleOf (button);

    juce::Colour colour;

    // Tabs read the toggle state here as their background does, while the pill styles go through
    // shownOn. A lit pill picks its caption by the brightness of its fill: c3 on bright ones, the
    // text colour on dark ones, and a fixed dark brown for solo.
    if (style == "tab")
        colour = button.getToggleState() ? p.c8 : highlighted ? p.c8.withAlpha ((uint8) 0xCC) : dimText (p);
    else if (style == "icon")
        colour = highlighted ? p.c8 : dimText (p);
    else if (style == "preset")
        colour = highlighted ? p.text : p.text.withAlpha ((uint8) 0xE6);
    else if (shownOn (button))
        colour = style == "solo" ? juce::Colour (0xFF1C1708)
                                 : brightnessOf (litColour (style, p)) > 0.45f ? p.c3 : p.text;
    else
        colour = highlighted ? p.text : legible::reach (p.header, p.c4, 5.0f);

    // A disabled caption ignores its style: the header colour drawn towards the button fill,
    // kept just readable.
    if (! button.isEnabled())
    {
        // Alpha is forced to full first because the contrast check below ignores alpha and would
        // otherwise judge a colour that is not the one seen.
        colour = p.header.withAlpha ((uint8) 255).interpolatedWith (p.c4, 0.35f);

        if (legible::contrast (colour, p.c4) < 3.0)
            colour = legible::reach (colour, p.c4, 3.0f);
    }

    // The minimum heights of the font helpers apply: 12 becomes 14 here. A tab gets 8.66 with the
    // heading face, as 0.72 * 11 is below its floor, and 1.3 * 14 = 18.2 without it.
    juce::Font captionFont = font (12.0f);
    if (style == "tab")         captionFont = heading (p.heading ? 11.0f : 14.0f);
    else if (style == "preset") captionFont = font (15.5f);
    else if (style == "icon")   captionFont = font (16.0f);

    const auto w = button.getWidth(), h = button.getHeight();
    // Centring in what remains right of the inset moves the caption 3 px to the right, away from
    // the dot. The limit to w keeps the remaining width from going negative on a tiny button.
    const auto inset = hasDot (style) ? juce::jmin (w, 6) : 0;

    g.setColour (colour);
    g.setFont (captionFont);
    drawMarkedFittedText (g, button.getButtonText(), { inset, 0, w - inset, h }, juce::Justification::centred, 0.75f);
}

//==============================================================================
void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& p = currentPalette();
    g.fillAll (p.c3);
    g.setColour (p.text.withAlpha ((uint8) 0x4C));
    g.drawRect (0, 0, width, height, 1);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return font (15.0f);
}

int LookAndFeel::getPopupMenuBorderSize()
{
    return 4;
}

//==============================================================================
void LookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto& p = currentPalette();
    // Passing true counts the mouse over child components as well; the box's text label is one and
    // covers most of it.
    drawField (g, innerRect (width, height), box.isMouseOver (true));

    if ((bool) box.getProperties().getWithDefault ("heard", false))
    {
        g.setColour (p.c10);
        g.drawRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0), 3.0f, 1.2f);
    }

    // The arrow spans from 12.5 to 6.5 px before the right edge. positionComboBoxText ends the
    // label 12 px before that edge, so the two need to move together.
    const auto cx = (float) width - 9.5f, cy = (float) height / 2.0f;
    juce::Path arrow;
    arrow.addTriangle (cx - 3.0f, cy - 1.5f, cx + 3.0f, cy - 1.5f, cx, cy + 2.0f);
    g.setColour (box.isEnabled() ? p.text.withAlpha ((uint8) 0x99) : p.header.withAlpha ((uint8) 0x66));
    g.fillPath (arrow);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return font (12.5f);
}

void LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    label.setBounds (4, 0, box.getWidth() - 16, box.getHeight());
    label.setFont (getComboBoxFont (box));
    // The label stores this colour, so a repaint alone does not bring its text to a new palette.
    label.setColour (juce::Label::textColourId, currentPalette().text);
    label.setJustificationType (juce::Justification::centredLeft);
}

//==============================================================================
void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                    float position, float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto& p = currentPalette();
    const auto fx = (float) x, fy = (float) y, fw = (float) width, fh = (float) height;
    const auto* heard = slider.getProperties().getVarPointer ("heard");

    const auto vertical = style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
                       || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;

    if (vertical)
    {
        const auto cx = fx + fw / 2.0f;
        g.setColour (p.c3);
        g.fillRoundedRectangle (cx - 3.0f, fy, 6.0f, fh, 3.0f);

        // y runs downwards, so a level is measured up from the bottom: with y = 0, a height of 100
        // and a level of 0.25, the fill starts at 75 and is 25 tall. Without "heard" it starts at
        // the thumb.
        const auto top = heard != nullptr ? fy + fh - juce::jlimit (0.0f, 1.0f, (float) (double) *heard) * fh : position;

        g.setColour (slider.isEnabled() ? p.c9.withAlpha ((uint8) 0xBF) : p.c7.withAlpha ((uint8) 0x66));
        g.fillRoundedRectangle (cx - 2.0f, top, 4.0f, fy + fh - top, 2.0f);

        if (heard != nullptr)
        {
            // The marker sits on the end of the c9 fill, so a palette where c10 equals c9 needs
            // another colour to show it.
            g.setColour (p.c10 == p.c9 ? p.c8 : p.c10);
            g.fillRect (cx - 6.0f, top - 1.0f, 12.0f, 2.0f);
        }

        g.setColour (slider.isMouseOverOrDragging() ? p.c8 : p.c8.withAlpha ((uint8) 0xD9));
        g.fillRoundedRectangle (cx - 9.0f, position - 3.0f, 18.0f, 6.0f, 2.0f);
        return;
    }

    const auto cy = fy + fh / 2.0f;
    g.setColour (p.c6);
    g.fillRect (fx, cy - 0.5f, fw, 1.0f);

    // A range that starts below zero fills from its middle.
    const auto origin = slider.getMinimum() < 0.0 ? fx + fw / 2.0f : fx;

    // The position may lie on either side of the origin, hence the minimum and the absolute value:
    // on a 100 px track from x = 0 with a range of -1 to 1, a position of 30 fills from 30 to 50.
    g.setColour (p.c8.withAlpha ((uint8) 0xCC));
    g.fillRect (juce::jmin (position, origin), cy - 1.5f, std::abs (position - origin), 3.0f);
    g.fillRect (position - 1.0f, cy - 5.5f, 2.0f, 11.0f);
}

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                    float proportion, float a0, float a1, juce::Slider& slider)
{
    const auto& p = currentPalette();
    const auto& props = slider.getProperties();

    const auto side = props.getWithDefault ("side", "text").toString();
    const auto arc = side == "light" ? p.c10 : side == "roll" ? p.c9 : p.c8.withAlpha ((uint8) 0xCC);

    const juce::Rectangle<float> area ((float) x + 2.0f, (float) y + 2.0f,
                                       (float) juce::jmax (width - 4, 0), (float) juce::jmax (height - 4, 0));
    const auto d = juce::jmin (area.getWidth(), area.getHeight());
    const auto centre = area.getCentre();
    const auto radius = d / 2.0f;

    const auto* heard = props.getVarPointer ("heard");
    // Two angles are kept apart from here on: `value`, where the control is set, turns the knob's
    // pointer, and `shown`, the heard level if there is one, decides the lit ticks and the marker.
    const auto value = a0 + proportion * (a1 - a0);
    const auto origin = (bool) props.getWithDefault ("bipolar", false) ? (a0 + a1) / 2.0f : a0;
    const auto shown = heard != nullptr ? a0 + juce::jlimit (0.0f, 1.0f, (float) (double) *heard) * (a1 - a0) : value;
    const auto enabled = slider.isEnabled();

    const int ticks = d > 44.0f ? 28 : 20;
    const auto unlit = p.light ? p.c6 : p.c6.brighter (0.3f);

    for (int i = 0; i < ticks; ++i)
    {
        // Ticks sit in the middle of equal steps, so none falls on either end. With 20 ticks and a
        // proportion of 0.5 the first ten are lit; at 0 none is. Both tick counts are even, so no
        // tick falls on the middle either, and a bipolar slider at its centre lights nothing.
        const auto t = a0 + ((float) i + 0.5f) * (a1 - a0) / (float) ticks;

        if (enabled && juce::jmin (shown, origin) <= t && t <= juce::jmax (shown, origin))
        {
            g.setColour (arc);
            radialLine (g, centre, t, radius - 1.0f, radius - 6.0f, 2.0f);
        }
        else
        {
            g.setColour (unlit);
            radialLine (g, centre, t, radius - 1.0f, radius - 3.5f, 1.0f);
        }
    }

    if (heard != nullptr)
    {
        g.setColour (arc == p.c10 ? p.c8 : p.c10);
        // Longer than a lit tick at both ends. The 2 px margin taken off the area above leaves
        // room for the part outside the radius.
        radialLine (g, centre, shown, radius + 1.0f, radius - 7.0f, 2.2f);
    }

    // Too small for a knob inside the ticks: the ticks alone show the value.
    const auto knob = radius - 9.0f;
    // With the margin and the 9 px ring of ticks, a 22 px slider ends here (18 / 2 - 9 = 0), while
    // a 40 px one gets a knob of radius 9.
    if (knob <= 0.0f)
        return;

    g.setColour (p.c3);
    g.fillEllipse (centre.x - knob, centre.y - knob, 2.0f * knob, 2.0f * knob);
    g.setColour (slider.isMouseOverOrDragging() ? p.c8.withAlpha ((uint8) 0x99) : p.c2.brighter (0.2f));
    g.drawEllipse (centre.x - knob, centre.y - knob, 2.0f * knob, 2.0f * knob, 1.0f);

    g.setColour (p.text.withAlpha ((uint8) (enabled ? 0xF2 : 0x59)));
    radialLine (g, centre, value, 0.25f * knob, 0.92f * knob, 1.6f);
}

//==============================================================================
juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                    juce::Rectangle<int> parentArea)
{
    // The 22 and 16 added below are the margins drawTooltip takes off again, 11 at each side and 8
    // above and below. Both methods must use the same numbers, or the text is laid out to a
    // different width than was measured. Rounding up keeps fractions of a pixel from being cut
    // off.
    const auto layout = tooltipLayout (tipText, 300.0f);
    const auto w = (int) std::ceil (layout.getWidth()) + 22;
    const auto h = (int) std::ceil (layout.getHeight()) + 16;

    // Away from the mouse, towards the middle of the screen.
    const auto x = screenPos.x > parentArea.getCentreX() ? screenPos.x - (w + 12) : screenPos.x + 16;
    const auto y = screenPos.y > parentArea.getCentreY() ? screenPos.y - (h + 8) : screenPos.y + 20;

    // Last, because the offsets can still push the box over an edge; a box larger than the parent
    // area is shrunk to it.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto& p = currentPalette();
    g.setColour (p.c3);
    g.fillRect (0, 0, width, height);

    g.setColour (p.text.withAlpha ((uint8) 0x66));
    g.drawRect (0, 0, width, height, 1);
    g.fillRect (0, 0, 3, height);

    tooltipLayout (text, (float) (width - 22))
        .draw (g, { 11.0f, 8.0f, (float) juce::jmax (width - 22, 0), (float) juce::jmax (height - 16, 0) });
}

//==============================================================================
void LookAndFeel::drawPanel (juce::Graphics& g, juce::Rectangle<float> area, float, const juce::String& title, bool active)
{
    const auto& p = currentPalette();

    g.setColour (p.c1.withAlpha ((uint8) 0xDB));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (active ? p.c2 : p.c2.withAlpha ((uint8) 0x80));
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f,
                            juce::jmax (area.getWidth() - 1.0f, 0.0f), juce::jmax (area.getHeight() - 1.0f, 0.0f), 4.0f, 1.0f);

    if (title.isEmpty())
        return;

    // "01  THE LINE": a number before the first space is a badge, the rest the name.
    auto badge = title.upToFirstOccurrenceOf (" ", false, false);
    // Without a space the whole title lands in `badge` and the name is empty, which the check
    // below sorts out.
    auto name = title.fromFirstOccurrenceOf (" ", false, false).trim();

    // Text that is not a number goes back into the name: "LOW CUT" splits into "LOW" and "CUT" and
    // is restored whole. A title with a leading space has an empty first part and keeps its
    // trimmed rest. A number alone stays a badge without a name.
    if (badge.isEmpty() || ! badge.containsOnly ("0123456789"))
    {
        name = badge.isEmpty() ? name : title;
        badge.clear();
    }

    const auto px = area.getX() + 12.0f, py = area.getY() + 10.0f;
    auto nameX = px;

    if (badge.isNotEmpty())
    {
        const juce::Rectangle<float> box (px, py, 20.0f, 13.0f);
        g.setColour (active ? p.c8.withAlpha ((uint8) 0xD1) : p.c7.withAlpha ((uint8) 0x99));
        g.fillRoundedRectangle (box, 2.0f);

        g.setColour (p.light ? p.c1 : p.c3);
        g.setFont (data (10.0f));
        drawMarkedText (g, badge, box, juce::Justification::centred, true);
        nameX = px + 26.0f;
    }

    // Kept in a variable because the rule below measures the name with it; a different font there
    // would misplace the rule.
    const auto nameFont = heading (10.5f);
    g.setColour (active ? p.c8.withAlpha ((uint8) 0xD9) : dimText (p));
    g.setFont (nameFont);
    drawMarkedText (g, name, { nameX, py - 1.0f, 300.0f, 15.0f }, juce::Justification::centredLeft, true);

    // Light palettes draw a rule after the name of a tall panel.
    if (p.light && area.getHeight() > 90.0f)
    {
        // The rule starts 10 px after the name and is half the panel wide, but stops 12 px before
        // the right edge. In a 200 px panel at x = 0 with a badge and a 60 px name, it runs from
        // 108 to 188 instead of 208. A name that leaves no room gets no rule.
        const auto x0 = nameX + markedTextWidth (nameFont, name) + 10.0f;
        const auto x1 = juce::jmin (x0 + area.getWidth() / 2.0f, area.getRight() - 12.0f);

        if (x1 > x0)
        {
            g.setColour (p.c9.withAlpha ((uint8) (active ? 0xE6 : 0x66)));
            g.fillRect (x0, py + 6.0f, x1 - x0, 1.5f);
        }
    }
}

} // namespace varo::orvata

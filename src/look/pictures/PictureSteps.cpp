/*
 * Gives the box pictures their shared shapes and arithmetic. The painting steps set the graphics'
 * colour and leave it set, so callers choose their own colour again afterwards; the geometry and
 * colour helpers only return values.
 */
#include "look/pictures/PictureSteps.h"

#include <cmath>

namespace varo::pictures
{

void knob (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour fill, juce::Colour rim,
           juce::Colour pointer, float angle)
{
    const auto disc = juce::Rectangle<float> (d, d).withCentre (c);
    g.setColour (fill);
    g.fillEllipse (disc);
    g.setColour (rim);
    g.drawEllipse (disc, 0.6f);

    // Screen y grows downwards, hence the minus: angle 0 gives (0, -1), straight up, and a quarter
    // turn gives (1, 0), to the right.
    const auto tip = c + juce::Point<float> (std::sin (angle), -std::cos (angle)) * (0.42f * d);
    g.setColour (pointer);
    // The 0.8 floor keeps the pointer visible on knobs less than about 8.9 across.
    g.drawLine ({ c, tip }, juce::jmax (0.09f * d, 0.8f));
}

void dotKnob (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour fill, juce::Colour tickColour, float tick)
{
    g.setColour (fill);
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c));
    g.setColour (tickColour);
    g.drawLine (c.x, c.y, c.x, c.y - tick, 1.0f);
}

void led (juce::Graphics& g, juce::Point<float> c, float d, juce::Colour off, juce::Colour on, float intensity)
{
    g.setColour (off.interpolatedWith (on, juce::jlimit (0.0f, 1.0f, intensity)));
    g.fillEllipse (juce::Rectangle<float> (d, d).withCentre (c));
}

juce::Rectangle<float> standing (juce::Rectangle<float> a, float aspect)
{
    // The tighter side decides: 100 by 40 at aspect 1.75 gives 70 by 40. The aspect must be above
    // 0.
    const auto w = juce::jmin (a.getWidth(), aspect * a.getHeight());
    const auto h = juce::jmin (a.getHeight(), a.getWidth() / aspect);
    return { a.getCentreX() - w / 2.0f, a.getBottom() - h, w, h };
}

juce::Rectangle<float> caseWithPanel (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour outer, juce::Colour inner)
{
    g.setColour (outer);
    g.fillRoundedRectangle (area, 3.0f);

    const auto panel = area.reduced (2.0f);
    g.setColour (inner);
    g.fillRoundedRectangle (panel, 2.0f);
    return panel;
}

juce::Rectangle<float> flatCaseArea (juce::Rectangle<float> area)
{
    // Going through box turns an area narrower than 8 or lower than 12 into an empty size, not a
    // negative one.
    return box (area.getX() + 4.0f, area.getY() + 6.0f, area.getWidth() - 8.0f, area.getHeight() - 12.0f);
}

juce::Rectangle<float> box (float x, float y, float w, float h)
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}

juce::Colour withAlphaOf (juce::Colour c, float alpha)
{
    return c.withAlpha ((juce::uint8) juce::roundToInt (255.0f * juce::jlimit (0.0f, 1.0f, alpha)));
}

float spread (float u, float v, int k, int n)
{
    // Both ends are reached, so 0 to 70 with 8 items steps by 10; the test avoids dividing by zero
    // for a single item.
    return n > 1 ? u + (v - u) * (float) k / (float) (n - 1) : u;
}

} // namespace varo::pictures

/*
 * Draws small icons from lines, rings and dots in a box 14 units square whose top left corner is
 * the point passed in. The functions set no colour: they draw with whatever the caller has set on
 * the graphics context. Callers can find a centred corner with boxCorner, then call an icon by
 * name or by number through draw. All sizes are fixed, so a larger icon needs a transform on the
 * context.
 */
#include "views/Pictograms.h"

#include <cmath>

namespace varo::orvata::ui::pictograms
{

namespace
{
using P = juce::Point<float>;

constexpr float kPi = juce::MathConstants<float>::pi;

/** The point at angle a on an ellipse of radii rx, ry about c. */
P onEllipse (P c, float rx, float ry, float a) noexcept
{
    // Angle 0 is twelve o'clock and angles grow clockwise, with y pointing down: a = pi / 2 gives
    // the rightmost point. JUCE's addCentredArc counts the same way, and turningArrow relies on it
    // to put the head on the arc's end.
    return { c.x + rx * std::sin (a), c.y - ry * std::cos (a) };
}

P onCircle (P c, float r, float a) noexcept
{
    return onEllipse (c, r, r, a);
}

void dot (juce::Graphics& g, float diameter, P centre)
{
    g.fillEllipse (centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter);
}

void ring (juce::Graphics& g, float x, float y, float w, float h, float thickness)
{
    // The stroke is centred on the ellipse, so a ring 14 wide and 1.3 thick reaches 0.65 beyond
    // the icon box on each side. A tight clip would shave it.
    g.drawEllipse (x, y, w, h, thickness);
}

void frame (juce::Graphics& g, float x, float y, float w, float h, float corner, float thickness)
{
    g.drawRoundedRectangle (x, y, w, h, corner, thickness);
}

void line (juce::Graphics& g, P from, P to, float thickness)
{
    g.drawLine ({ from, to }, thickness);
}

/** A turning arrow: an arc about `centre` from one angle to the other, stroked with round
    ends, and a filled head at its end; `s` mirrors the head (1 for UNDO, -1 for REDO). */
void turningArrow (juce::Graphics& g, P o, float from, float to, float s)
{
    const auto centre = o + P (7.0f, 8.5f);
    constexpr float rx = 5.5f, ry = 5.0f;

    juce::Path arc;
    arc.addCentredArc (centre.x, centre.y, rx, ry, 0.0f, from, to, true);
    g.strokePath (arc, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // For UNDO the arc ends at -1.9, about (1.8, 10.1) in the box; REDO ends at 1.9, its mirror
    // image about x = 7. The head's x offsets are multiplied by s to match.
    const auto t = onEllipse (centre, rx, ry, to);
    juce::Path head;
    head.addTriangle (t + P (-3.2f * s, -2.6f), t + P (1.2f * s, 1.4f), t + P (-3.4f * s, 2.4f));
    g.fillPath (head);
}
} // namespace

juce::Point<float> boxCorner (float width, float height) noexcept
{
    // In an area smaller than the box the corner turns negative, and the icon hangs over equally
    // on both sides.
    return { (width - kBox) / 2, (height - kBox) / 2 };
}

void die (juce::Graphics& g, P o)
{
    frame (g, o.x, o.y, 14, 14, 2.5f, 1.3f);
    // The outer pips mirror each other about the centre at 7, since 3.92 + 10.08 = 14.
    for (const auto pip : { P (3.92f, 3.92f), P (10.08f, 3.92f), P (7, 7), P (3.92f, 10.08f), P (10.08f, 10.08f) })
        dot (g, 2.4f, o + pip);
}

void undoArrow (juce::Graphics& g, P o)
{
    turningArrow (g, o, 1.2f, -1.9f, 1.0f);
}

void redoArrow (juce::Graphics& g, P o)
{
    turningArrow (g, o, -1.2f, 1.9f, -1.0f);
}

void clock (juce::Graphics& g, P o)
{
    const auto c = o + P (7, 7);
    ring (g, o.x, o.y, 14, 14, 1.3f);
    line (g, c, { c.x, o.y + 3 }, 1.3f);       // the minute hand at twelve
    line (g, c, c + P (3.5f, 1.5f), 1.3f);     // the hour hand past three
}

void startKnob (juce::Graphics& g, P o)
{
    const auto c = o + P (7, 7);
    // The angle points to the lower left. The pointer inside the ring and the dot outside share
    // it, so they stay on one line if it changes.
    constexpr float start = -2.4f;             // where a knob's travel begins
    ring (g, o.x + 2, o.y + 2, 10, 10, 1.3f);
    line (g, c, onCircle (c, 4.0f, start), 1.4f);
    dot (g, 2.2f, onCircle (c, 7.4f, start));
}

void socket (juce::Graphics& g, P o)
{
    const auto c = o + P (7, 7);
    ring (g, o.x, o.y, 14, 14, 1.3f);
    // Five pins spread evenly from the bottom, 1.1 radians apart, which leaves the top free for
    // the notch.
    for (const float a : { kPi, kPi - 1.1f, kPi + 1.1f, kPi - 2.2f, kPi + 2.2f })
        dot (g, 2.2f, onCircle (c, 4.0f, a));
    g.fillRect (juce::Rectangle<float> (c.x - 1.3f, o.y + 0.6f, 2.6f, 2.0f));   // the notch
}

void pad (juce::Graphics& g, P o)
{
    // Both cross lines take their position from the puck, so moving this point moves the whole
    // cross.
    const auto puck = o + P (9.24f, 5.04f);
    frame (g, o.x + 0.5f, o.y + 0.5f, 13, 13, 2.0f, 1.3f);
    line (g, { o.x + 2, puck.y }, { o.x + 12, puck.y }, 0.7f);
    line (g, { puck.x, o.y + 2 }, { puck.x, o.y + 12 }, 0.7f);
    dot (g, 4.0f, puck);
}

void boxes (juce::Graphics& g, P o)
{
    frame (g, o.x, o.y + 0.5f, 14, 5, 1.0f, 1.2f);          // the long box on top
    frame (g, o.x, o.y + 7.5f, 6, 5.5f, 1.0f, 1.2f);
    frame (g, o.x + 8, o.y + 7.5f, 6, 5.5f, 1.0f, 1.2f);
    // Three knobs lie along the middle of the top box, and one near the middle of each lower box.
    for (const auto knob : { P (3.5f, 3), P (7, 3), P (10.5f, 3), P (3, 10.3f), P (11, 10.3f) })
        dot (g, 1.8f, o + knob);
}

void jacks (juce::Graphics& g, P o)
{
    frame (g, o.x, o.y + 1, 14, 7, 1.0f, 1.1f);
    constexpr float jack = 2.6f;
    // The jacks are 3.2 apart and symmetrical about x = 7; 4.5 is the middle of the panel, 1 + 7 /
    // 2.
    for (const float x : { 2.2f, 5.4f, 8.6f, 11.8f })
        ring (g, o.x + x - jack / 2, o.y + 4.5f - jack / 2, jack, jack, 1.0f);

    juce::Path cable;
    // The cable leaves the lower rim of the last jack, so x must follow the last jack's 11.8.
    cable.startNewSubPath (o + P (11.8f, 6));
    cable.cubicTo (o + P (11.8f, 11), o + P (6, 9), o + P (4, 13.5f));
    g.strokePath (cable, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void halfMoon (juce::Graphics& g, P o)
{
    ring (g, o.x, o.y, 14, 14, 1.3f);
    juce::Path right;
    // From 0 to pi clockwise is the right half; the last 0 leaves no hole in the middle.
    right.addPieSegment (o.x, o.y, 14, 14, 0.0f, kPi, 0.0f);
    g.fillPath (right);
}

bool draw (juce::Graphics& g, int icon, P o)
{
    // Number 6 has no icon, nor has any number outside 0..9. False tells the caller that nothing
    // was drawn.
    switch (icon)
    {
        case 0: die (g, o); return true;
        case 1: undoArrow (g, o); return true;
        case 2: redoArrow (g, o); return true;
        case 3: clock (g, o); return true;
        case 4: startKnob (g, o); return true;
        case 5: socket (g, o); return true;
        case 7: pad (g, o); return true;
        case 8: boxes (g, o); return true;
        case 9: jacks (g, o); return true;
        default: return false;
    }
}

} // namespace varo::orvata::ui::pictograms

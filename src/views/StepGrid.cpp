/*
 * Draws one drum pattern as eight lanes by sixteen steps and turns mouse gestures into step edits.
 * Press, drag and hover find their cell through hit, which shares its cell width and row height
 * with paint, so clicks land on what is drawn. A press picks a value, opens an undo step and
 * writes the cell; the drag repeats that value inside the same undo step until the release clears
 * the gesture. Step values stay in the processor and are read afresh for each paint, while the
 * playhead and lane flashes come from view.
 */
#include "views/StepGrid.h"

#include "look/LookAndFeel.h"
#include "model/Catalogue.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/StepCells.h"
#include "views/ViewKit.h"

namespace varo::orvata::ui
{

StepGrid::StepGrid (VaroOrvataProcessor& p)
    : processor (p)
{
}

StepGrid::~StepGrid() = default;

// The name column is taken off before dividing: a grid 386 wide leaves 320, so each step gets 20.
float StepGrid::cellWidth() const noexcept { return (float) (getWidth() - kNameWidth) / 16.0f; }
float StepGrid::rowHeight() const noexcept { return (float) (getHeight() - kNumberHeight) / 8.0f; }

StepGrid::Cell StepGrid::hit (juce::Point<int> at) const noexcept
{
    // A grid squeezed to nothing still maps every point somewhere in 0..15 and 0..7.
    const float cw = cellWidth(), rh = rowHeight();
    // The size check keeps a zero or negative cell size out of the division. With cells 20 wide, x
    // = 106 lies 40 past the names, giving 40 / 20 = step 2.
    const auto index = [] (float offset, float size, int last) {
        return size > 0.0f ? cutInt (offset / size, 0, last) : 0;
    };
    // Points outside the cells land on the nearest edge, so callers test for the name column and
    // number strip themselves; a drag past the right edge keeps addressing step 15.
    return { index ((float) (at.x - kNameWidth), cw, 15), index ((float) (at.y - kNumberHeight), rh, 7) };
}

juce::String StepGrid::letter() const { return patternLetter (pattern); }

//==============================================================================
void StepGrid::mouseMove (const juce::MouseEvent& e)
{
    const auto at = e.getPosition();
    Cell now;
    if (at.y >= kNumberHeight)
    {
        // Over the number strip the cell keeps its -1, -1 default. Over a name the step becomes -1
        // but the lane stays, which is how paint tells a hovered name from a hovered cell.
        now = hit (at);
        if (at.x < kNameWidth)
            now.step = -1;
    }
    // Repainting only when the cell changes spares a redraw for each pixel of movement.
    if (now.step != hoverStep || now.lane != hoverLane)
    {
        hoverStep = now.step;
        hoverLane = now.lane;
        repaint();
    }
}

void StepGrid::mouseExit (const juce::MouseEvent&)
{
    hoverStep = hoverLane = -1;
    repaint();
}

void StepGrid::mouseDown (const juce::MouseEvent& e)
{
    // Menus over the grid are the editor's.
    if (isPopupClick (e))
        return;

    const auto at = e.getPosition();
    if (at.y < kNumberHeight)
        return;

    const auto cell = hit (at);
    if (at.x < kNameWidth)
    {
        // A lane's name plays its drum, running or not; nothing is written.
        pressedLane = cell.lane;
        // Shift plays at 1.0, the level of a newly placed ACCENT; a plain click plays at 0.75,
        // like ON. Since paintValue stays -1 here, dragging off a name paints nothing.
        processor.auditionLane (cell.lane, e.mods.isShiftDown() ? 1.0f : 0.75f);
        repaint();
        return;
    }

    // Cycles OFF, ON, ACCENT and back to OFF: a cell at 2 gives (2 + 1) % 3 = 0, so the drag that
    // follows erases.
    paintValue = (processor.getStep (cell.lane, pattern, cell.step) + 1) % 3;
    // The undo step must be open before paintStep, or the write would join the previous one.
    openStep (processor, "LANE " + juce::String (cell.lane + 1) + "  " + letter() + juce::String (cell.step + 1)
                             + "  " + words[paintValue]);
    processor.paintStep (cell.lane, pattern, cell.step, paintValue);
    lastStep = cell.step;
    lastLane = cell.lane;

    // A placed step sounds once, only while the sequencer is stopped: while it runs, the step
    // is heard when the sequencer reaches it.
    if (paintValue > 0 && ! processor.engine.isRunning())
        processor.auditionLane (cell.lane, paintValue == 2 ? 1.0f : 0.75f);
    repaint();
}

void StepGrid::mouseDrag (const juce::MouseEvent& e)
{
    // Still -1 after a popup click or a press on a name or the number strip, so those drags write
    // nothing.
    if (paintValue < 0)
        return;
    const auto at = e.getPosition();
    if (at.x < kNameWidth || at.y < kNumberHeight)
        return;

    const auto cell = hit (at);
    if (cell.step == lastStep && cell.lane == lastLane)
        return;
    // Remembered before the value is compared, so a cell that already matches is looked up once
    // per visit, and the step is not renamed for it.
    lastStep = cell.step;
    lastLane = cell.lane;
    if (processor.getStep (cell.lane, pattern, cell.step) == paintValue)
        return;

    processor.paintStep (cell.lane, pattern, cell.step, paintValue);
    // The drag stays the step its click opened; from the second cell on it is named a paint.
    renameStep (processor, "PAINT  " + letter());
    repaint();
}

void StepGrid::mouseUp (const juce::MouseEvent&)
{
    endGesture();
    repaint();
}

void StepGrid::endGesture() noexcept
{
    // With paintValue back at -1, later drags are ignored until a press on a cell sets it again.
    paintValue = pressedLane = lastStep = lastLane = -1;
}

//==============================================================================
void StepGrid::paint (juce::Graphics& g)
{
    const auto& pal = currentPalette();
    const State state = processor.liveValues();
    const int len = cutInt (state[slot::length], 1, 16);
    // The playhead shows only while the edited pattern is the one playing; otherwise playStep is
    // -1 and matches no column.
    const bool playing = view.running && view.pattern == pattern;
    const int playStep = playing ? view.step : -1;

    const float cw = cellWidth(), rh = rowHeight();
    const auto strong = pal.c4.brighter (0.12f);

    g.setFont (LookAndFeel::data (9.0f));
    for (int i = 0; i < 16; ++i)
    {
        const auto span = stepCellSpan (i, (float) kNameWidth, cw);
        if (i == playStep)
            g.setColour (pal.c10);
        else if (i < len)
            g.setColour (i % 4 == 0 ? pal.c8.withAlpha ((juce::uint8) 0xB2) : pal.c7);
        else
            g.setColour (pal.c6);
        g.drawText (juce::String (i + 1), juce::Rectangle<float> (span.getStart(), 0.0f, span.getLength(), 12.0f),
                    juce::Justification::centred, false);
    }

    for (int lane = 0; lane < 8; ++lane)
    {
        const float y0 = (float) kNumberHeight + (float) lane * rh + 2.0f;
        const float h0 = rh - 4.0f;
        const bool muted = isOn (state[(size_t) laneSlot (lane, kMute)]);

        LookAndFeel::drawField (g, { 0.0f, y0, 58.0f, h0 }, lane == pressedLane || (hoverStep == -1 && lane == hoverLane));

        // The lane's last hit glows in its name field as it fades.
        const float m = view.flash[lane];
        // The glow's opacity runs from about 0.26 just above the cutoff to 0.75 at a full flash,
        // while its colour moves from c11 to c10.
        if (m > 0.02f)
        {
            g.setColour (pal.c11.interpolatedWith (pal.c10, m).withAlpha (alphaByte (m * 0.5f + 0.25f)));
            g.fillRoundedRectangle (1.0f, y0 + 1.0f, 56.0f, juce::jmax (h0 - 2.0f, 0.0f), 3.0f);
        }

        g.setFont (LookAndFeel::font (11.0f));
        g.setColour (muted ? pal.header.withAlpha ((juce::uint8) 0x99) : pal.text.withAlpha ((juce::uint8) 0xE6));
        g.drawFittedText (getSoundName (nearestInt (state[(size_t) soundSlot (lane)], 0, kNumSounds - 1)),
                          juce::Rectangle<int> (5, juce::roundToInt (y0), 48, juce::roundToInt (juce::jmax (h0, 0.0f))),
                          juce::Justification::centredLeft, 1, 0.7f);

        if (muted)
        {
            g.setFont (LookAndFeel::data (8.0f));
            g.setColour (pal.c11.withAlpha ((juce::uint8) 0xCC));
            g.drawText ("M", juce::Rectangle<float> (4.0f, y0, 50.0f, h0), juce::Justification::centredRight, false);
        }

        const int steps = maskOf (state[(size_t) stepsSlot (lane, pattern)]);
        // A lane's accent mask sits in the slot right after its step mask; bit 0 is the first
        // step.
        const int accents = maskOf (state[(size_t) stepsSlot (lane, pattern) + 1]);
        for (int i = 0; i < 16; ++i)
        {
            const auto span = stepCellSpan (i, (float) kNameWidth, cw);
            const juce::Rectangle<float> r (span.getStart(), y0, span.getLength(), h0);
            const int bit = 1 << i;
            // An accent bit counts only where the step bit is set: steps 0101 with accents 0110
            // draws step 1 as ON, step 3 as ACCENT and step 2 as OFF.
            const int v = (steps & bit) == 0 ? 0 : ((accents & bit) != 0 ? 2 : 1);

            g.setColour (i == playStep ? strong : pal.c3);
            g.fillRoundedRectangle (r, 2.5f);
            if (i == hoverStep && lane == hoverLane)
                g.setColour (pal.c8.withAlpha ((juce::uint8) 0x99));
            else
                g.setColour (i < len ? pal.c2 : pal.c6);
            g.drawRoundedRectangle (r, 2.5f, 1.0f);

            if (v == 0)
                continue;

            // The playing column swaps the dots to the strong colours; dim ones stay dim.
            auto dot = v == 2 ? pal.c10 : pal.text.withAlpha ((juce::uint8) 0xB8);
            // Muted lanes and steps past the pattern's length keep their dots, faintly, so their
            // content stays visible.
            if (muted || i >= len)
                dot = dot.withAlpha ((juce::uint8) 0x40);
            else if (i == playStep)
                dot = v == 2 ? pal.text : pal.c10;
            // The smaller inset gives an accent the larger dot, so it differs from ON by size as
            // well as colour.
            const float d = v == 2 ? 2.0f : 3.5f;
            g.setColour (dot);
            g.fillRoundedRectangle (r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f),
                                    juce::jmax (r.getHeight() - 2.0f * d, 0.0f), 1.5f);
            if (v == 2)
            {
                g.setColour (pal.c3.withAlpha ((juce::uint8) 0xCC));
                g.fillRect (r.getX() + r.getWidth() / 2.0f - 1.0f, r.getY() + 3.0f, 2.0f, 4.0f);
            }
        }
    }
}

} // namespace varo::orvata::ui

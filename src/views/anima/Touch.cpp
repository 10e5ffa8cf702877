#include "views/anima/Touch.h"

#include "views/ViewKit.h"

#include <algorithm>
#include <cmath>

namespace varo::anima
{

namespace
{
// Movement (in scaled pixels) before a drag chooses its axis: a two-axis zone waits longer so
// that the first few pixels can tell sideways from up and down.
constexpr float kOneAxisThreshold = 2.0f;
constexpr float kTwoAxesThreshold = 5.0f;
// Sideways wins only when it clearly dominates.
constexpr float kHorizontalBias = 1.4f;
} // namespace

int Touch::hitTest (juce::Point<float> at) const
{
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i].hit && zones[i].hit (at))
            return (int) i;

    return none;
}

const Zone* Touch::zone (int index) const noexcept
{
    return index >= 0 && index < (int) zones.size() ? &zones[(size_t) index] : nullptr;
}

Zone* Touch::zone (int index) noexcept
{
    return index >= 0 && index < (int) zones.size() ? &zones[(size_t) index] : nullptr;
}

void Touch::touchParameter (juce::AudioProcessorParameter& parameter)
{
    if (std::find (touched.begin(), touched.end(), &parameter) != touched.end())
        return;

    touched.push_back (&parameter);
    parameter.beginChangeGesture();
}

void Touch::endGestures()
{
    // The list is taken first: a host listener reacting to the end may move a parameter again.
    const auto ending = std::move (touched);
    touched.clear();
    for (auto* parameter : ending)
        parameter->endChangeGesture();
}

void Touch::mouseMove (Host& host, const juce::MouseEvent& e)
{
    const int found = hitTest (e.position);
    const auto* z = zone (found);
    host.showCursor (z != nullptr ? z->cursor : juce::MouseCursor::NormalCursor);

    if (found == hover)
        return;

    hover = found;
    host.hoverChanged();
    host.redraw();
}

void Touch::mouseExit (Host& host)
{
    if (active != none || hover == none)
        return;

    hover = none;
    host.redraw();
}

void Touch::mouseDown (Host& host, const juce::MouseEvent& e)
{
    host.resetGesture (false);
    const int found = hitTest (e.position);

    if (orvata::ui::isPopupClick (e))
    {
        const auto* z = zone (found);
        if (z != nullptr && z->param && onMenu)
            onMenu (z->param (1), e);
        return;
    }

    active = found;
    hover = found;
    named = false;
    drag = Drag {};
    drag.start = e.position;
    drag.position = e.position;

    if (auto* z = zone (found))
    {
        if (z->press)
            z->press (e.position);
        host.redraw();
    }
}

void Touch::mouseDrag (Host& host, const juce::MouseEvent& e)
{
    const auto* z = zone (active);
    if (z == nullptr || orvata::ui::isPopupClick (e))
        return;

    // Whole pixels first, then the fine factor: the thresholds apply to the scaled movement.
    const auto moved = e.position - e.mouseDownPosition;
    const float scale = e.mods.isShiftDown() ? fine : 1.0f;
    const juce::Point<float> d ((float) juce::roundToInt (moved.x) * scale, (float) juce::roundToInt (moved.y) * scale);

    if (drag.axis == 0)
    {
        const float length = std::sqrt (d.x * d.x + d.y * d.y);
        if (z->twoAxes)
        {
            if (length < kTwoAxesThreshold)
                return;
            drag.axis = std::abs (d.x) > kHorizontalBias * std::abs (d.y) ? 2 : 1;
        }
        else
        {
            if (length < kOneAxisThreshold)
                return;
            drag.axis = 1;
        }
    }

    if (! named)
    {
        named = true;
        if (onStep && z->label)
            onStep (z->label (drag.axis));
    }

    drag.delta = d;
    drag.position = drag.start + d;
    drag.wheel = false;

    // The zone's callback may reach the host, which only reads the zone list.
    if (z->drag)
        z->drag (drag, *this);

    host.redraw();
}

void Touch::mouseUp (Host& host, const juce::MouseEvent& e)
{
    endGestures();
    readout.clear();
    named = false;
    active = none;
    hover = hitTest (e.position);
    host.resetGesture (true);
    host.redraw();
}

void Touch::mouseDoubleClick (Host& host, const juce::MouseEvent& e)
{
    if (onHold && hitTest (e.position) != none)
    {
        onHold();
        return;
    }

    host.doubleClicked();
}

void Touch::mouseWheelMove (Host& host, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    host.resetGesture (false);

    const auto* z = zone (hitTest (e.position));
    if (z == nullptr || ! z->drag)
        return;

    const float scale = e.mods.isShiftDown() ? fine : 1.0f;
    Drag step;
    step.start = e.position;
    step.position = e.position;
    step.delta = { 0.0f, -wheel.deltaY * wheelStep * scale };
    step.axis = 1;
    step.wheel = true;

    // One wheel event is one whole gesture, and so one undo step of its own.
    if (z->press)
        z->press (e.position);
    if (onStep && z->label)
        onStep (z->label (1));
    z->drag (step, *this);

    endGestures();
    readout.clear();
    named = false;
    host.resetGesture (true);
    host.redraw();
}

} // namespace varo::anima

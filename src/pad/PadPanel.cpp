// The pad panel: its children, layout, refresh, timer and the hand's gestures on the field.

#include "pad/PadPanel.h"

#include "views/ViewKit.h"

namespace varo::pad
{

namespace
{
// About 30 ticks a second, so the 25 ticks of a fading trail point last roughly 0.8 s.
constexpr int kTickMs = 33;
constexpr float kTrailFade = 0.04f; // a trail point fades out over 25 ticks

void setTextIfChanged (juce::Button& b, const juce::String& text)
{
    if (b.getButtonText() != text)
        b.setButtonText (text);
}
} // namespace

juce::Font Style::makeFont (float height) const
{
    return font ? font (height) : juce::Font (height, juce::Font::plain);
}

Panel::Panel (Engine& e, Style s, MidiCallback midi, StatusCallback status)
    : engine (e), style (std::move (s)), onMidi (std::move (midi)), onStatus (std::move (status)), random (1)
{
    random.setSeedRandomly();

    // The callbacks capture the panel itself, which holds because the buttons are its members and
    // go with it. Empty texts and tooltips passed in below are filled by refresh().
    const auto add = [this] (juce::Button& b, const juce::String& text, const juce::String& tip, std::function<void()> click) {
        b.setButtonText (text);
        b.setTooltip (tip);
        b.onClick = std::move (click);
        addAndMakeVisible (b);
    };

    for (int k = 0; k < 4; ++k)
    {
        add (slotButtons[k], {}, {}, [this, k] { showTargetMenu (k); });
        add (signButtons[k], {}, "+ pulls this corner's control up as the dot comes near, - pulls it down",
             [this, k] { flipSign (k); });
    }
    add (onButton, "ON", "The pad ON / OFF (OFF: moving it changes nothing; every setting stays)", [this] { toggleOn(); });
    add (axesButton, "AXES", "AXES: X, Y, Z and W each move one control.  CORNERS: W X Y Z are four corners; the dot blends them",
         [this] { toggleAxes(); });
    add (holdButton, "HOLD", "HOLD off: let go and the controls spring back.  On: they stay where you leave them",
         [this] { toggleHold(); });
    add (resetButton, "RESET", "RESET: the dot back to the middle, Z and W to 0, DRIVE off (the targets stay; UNDO takes it back)",
         [this] { resetPad(); });
    add (templatesButton, "TEMPLATES", "TEMPLATES: ready-made pad setups, and yours (SAVE THIS PAD AS A TEMPLATE)",
         [this] { showTemplates(); });
    add (randomButton, "RANDOM", "RANDOM: four new targets for the pad (UNDO takes them back)", [this] { randomTargets(); });
    add (closeButton, "CLOSE", "Close the pad (ESC). It keeps working: MIDI and the DAW still move it", [this] { close(); });
    add (driveButton, "DRIVE",
         "DRIVE: the dot moves by itself in a shape, in time with the song. Touch the pad: your hand takes over; let go and the drive carries on from there",
         [this] { toggleDrive(); });
    add (shapeButton, {}, "The shape the dot draws: CIRCLE, FIGURE 8, SWEEP, BOUNCE, SQUARE (corner to corner), DRIFT (wanders)",
         [this] {
             showChoice (shapeButton, "DRIVE SHAPE", engine.driveShape(), kNumShapes, driveShapeName, [this] (int k) { pickShape (k); });
         });
    add (rateButton, {}, "How long one turn of the shape takes, in time with the tempo: 1/4 note .. 8 bars", [this] {
        showChoice (rateButton, "ONE TURN TAKES", engine.driveRate(), kNumRates, driveRateName, [this] (int k) { pickRate (k); });
    });
    // Must follow the add call, which makes the button visible. It is read once here, so the
    // engine's randomTargets has to be set before the panel is built.
    randomButton.setVisible (engine.randomTargets);

    sizeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    sizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    sizeSlider.setRange (0.1, 1.0, 0.0);
    sizeSlider.setTooltip ("DRIVE SIZE: how far the shape reaches from where the dot was");
    // One drag of the slider is one undo step.
    sizeSlider.onDragStart = [this] {
        // The flag stays up from here until onDragEnd, so a value change during a drag can be told
        // from one outside it.
        sizeDragging = true;
        engine.openStep ("PAD  SIZE");
    };
    sizeSlider.onDragEnd = [this] { sizeDragging = false; };
    sizeSlider.onValueChange = [this] { sizeChanged (sizeSlider.getValue()); };
    addAndMakeVisible (sizeSlider);

    setWantsKeyboardFocus (true);
    // Fills the labels left empty above before the first tick can run.
    refresh();
    startTimer (kTickMs);
}

Panel::~Panel()
{
    stopTimer();
    // Does nothing when no hand is down. Otherwise it ends the hand's gestures, and either the
    // drive carries on or, with HOLD off, the controls spring back. The engine must therefore
    // outlive the panel.
    engine.releaseHand();
}

//==============================================================================
juce::Rectangle<int> Panel::innerField() const
{
    // Below 16 units the width or height becomes 0, never negative; moveDotTo relies on that to
    // skip the axis.
    return { padArea.getX() + 8, padArea.getY() + 8, juce::jmax (padArea.getWidth() - 16, 0),
             juce::jmax (padArea.getHeight() - 16, 0) };
}

juce::Point<float> Panel::pointOf (float x, float y) const
{
    const auto f = innerField().toFloat();
    // The reverse of moveDotTo's mapping: with the field's bottom at 300 and a height of 200, y =
    // 0.25 lands at 250.
    return { f.getX() + x * f.getWidth(), f.getBottom() - y * f.getHeight() };
}

juce::String Panel::targetName (int index) const
{
    // A slot without a target has a negative index and shows as "-".
    if (index < 0 || index >= (int) engine.params.size() || engine.params[(size_t) index] == nullptr)
        return "-";
    return engine.params[(size_t) index]->getName (40).toUpperCase();
}

void Panel::say (const juce::String& text)
{
    if (onStatus)
        onStatus (text);
}

// Closes an open touch with the targets where they stand: endTouch writes no values, so nothing
// springs back as it can in releaseHand. The engine's handDown is left as it is.
void Panel::endAnyTouch()
{
    if (engine.touching)
        engine.endTouch();
}

//==============================================================================
void Panel::resized()
{
    // Each take is clipped to what is left, as the rectangle's remove calls are.
    auto area = getLocalBounds().reduced (12);
    auto header = area.removeFromTop (24);
    closeButton.setBounds (header.removeFromRight (64).reduced (0, 1));
    area.removeFromTop (6);

    auto left = area.removeFromLeft (196);
    for (int k = 0; k < 4; ++k)
    {
        auto row = left.removeFromTop (28);
        // Reads the mode that refresh() last stored, not the engine's, so the layout changes
        // together with the labels and the sign buttons' visibility.
        if (layoutCorners)
        {
            signButtons[k].setBounds (row.removeFromRight (28).withTrimmedLeft (3).reduced (0, 2));
            slotButtons[k].setBounds (row.reduced (0, 2));
        }
        else
        {
            slotButtons[k].setBounds (row.reduced (0, 2));
        }
    }

    auto row = left.removeFromTop (26);
    // Whole-number division can lose up to three units; RESET takes whatever remains, so the row
    // is filled.
    const int q = row.getWidth() / 4;
    onButton.setBounds (row.removeFromLeft (q).reduced (1, 2));
    axesButton.setBounds (row.removeFromLeft (q).reduced (1, 2));
    holdButton.setBounds (row.removeFromLeft (q).reduced (1, 2));
    resetButton.setBounds (row.reduced (1, 2));

    row = left.removeFromTop (26);
    // The same test as the button's visibility, so TEMPLATES takes the full row when RANDOM is
    // hidden.
    if (engine.randomTargets)
    {
        templatesButton.setBounds (row.removeFromLeft (row.getWidth() / 2).reduced (1, 2));
        randomButton.setBounds (row.reduced (1, 2));
    }
    else
    {
        templatesButton.setBounds (row.reduced (1, 2));
    }

    auto right = area.removeFromRight (128);
    driveButton.setBounds (right.removeFromTop (30));
    right.removeFromTop (6);
    shapeButton.setBounds (right.removeFromTop (24));
    right.removeFromTop (4);
    rateButton.setBounds (right.removeFromTop (24));
    right.removeFromTop (22); // the SIZE label
    sizeSlider.setBounds (right.removeFromTop (22));

    area.removeFromRight (10);
    area.removeFromLeft (10);
    // The field gets what the columns leave: a panel of 800 by 300 gives 776 - 196 - 128 - 20 =
    // 432 wide and 276 - 30 = 246 high.
    padArea = area;
}

void Panel::refresh()
{
    const bool corners = engine.isCorners();
    for (int k = 0; k < 4; ++k)
    {
        const juce::String letter (corners ? cornerLetter (k) : axisLetter (k));
        setTextIfChanged (slotButtons[k], letter + "   " + targetName (engine.target (k)));
        slotButtons[k].setTooltip ("What " + letter + " moves (click to choose; MIDI LEARN is in the same menu)");
        signButtons[k].setVisible (corners);
        setTextIfChanged (signButtons[k], engine.cornerDown (k) ? "-" : "+");
    }

    const bool on = engine.isOn();
    setTextIfChanged (onButton, on ? "ON" : "OFF");
    onButton.setToggleState (on, juce::dontSendNotification);
    setTextIfChanged (axesButton, corners ? "CORNERS" : "AXES");
    holdButton.setToggleState (engine.isHold(), juce::dontSendNotification);
    const bool drive = engine.isDriveOn();
    setTextIfChanged (driveButton, drive ? "DRIVE ON" : "DRIVE");
    driveButton.setToggleState (drive, juce::dontSendNotification);
    setTextIfChanged (shapeButton, driveShapeName (engine.driveShape()));
    setTextIfChanged (rateButton, driveRateName (engine.driveRate()));
    // With a notification this would run onValueChange and hand the engine's own value to
    // sizeChanged as if the user had moved the slider.
    sizeSlider.setValue (engine.driveSize(), juce::dontSendNotification);

    if (corners != layoutCorners)
    {
        // Stored before the call because resized() chooses the slot layout from it.
        layoutCorners = corners;
        resized();
    }
    repaint();
}

void Panel::timerCallback()
{
    const float x = engine.axisNow (0), y = engine.axisNow (1);
    // A dot at rest adds no points, so its trail fades away. lastDot starts at -1, outside the
    // axis range, so the first tick always adds one.
    if (x != lastDot[0] || y != lastDot[1])
    {
        lastDot[0] = x;
        lastDot[1] = y;
        trail[trailHead] = { x, y, 0.0f };
        // The ring overwrites its oldest entry. At one point per tick an entry is reused after 32
        // ticks, by when its 25 ticks of fading are over.
        trailHead = (trailHead + 1) % kTrailLength;
    }
    // The point just added ages in this pass too, so it is first drawn at 0.04.
    for (auto& p : trail)
        p.age = juce::jmin (p.age + kTrailFade, 1.0f);

    // Compared for difference, not order, so any change of the counter counts. refresh() repaints
    // the whole panel, which covers the field as well.
    if (engine.changes != seenChanges)
    {
        seenChanges = engine.changes;
        refresh();
        return;
    }
    // Limits the steady repaint to the field and a 4-unit rim, so the buttons are not redrawn on
    // each tick.
    const auto field = padArea.expanded (4).getIntersection (getLocalBounds());
    if (! field.isEmpty())
        repaint (field);
}

//==============================================================================
void Panel::moveDotTo (juce::Point<float> at)
{
    // Writes only the axis parameters; the engine's tick takes the move on to the targets. A drag
    // may leave the field, so the result is clamped: with the left edge at 20 and a width of 400,
    // x = 120 gives 0.25 and x = 500 gives 1.
    const auto f = innerField().toFloat();
    // A field without width or height has no point to map to: the value stays.
    if (auto* px = engine.axisParam[0]; px != nullptr && f.getWidth() > 0.0f)
        px->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, (at.x - f.getX()) / f.getWidth()));
    if (auto* py = engine.axisParam[1]; py != nullptr && f.getHeight() > 0.0f)
        py->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, (f.getBottom() - at.y) / f.getHeight()));
}

void Panel::mouseDown (const juce::MouseEvent& e)
{
    if (! padArea.contains (e.getPosition()))
        return;

    // Tested before the ON check, so the MIDI menu for all four axes opens even while the pad is
    // off. No hand is pressed on this path.
    if (orvata::ui::isPopupClick (e))
    {
        if (onMidi)
            onMidi ({ 0, 1, 2, 3 }, "THE PAD", this);
        return;
    }

    if (! engine.isOn())
    {
        say ("PAD IS OFF  |  PRESS ON");
        return;
    }

    const bool corners = engine.isCorners();
    // Alt drags Z and Shift drags W, Alt winning when both are down. CORNERS ignores both keys,
    // since Z and W move no target in that mode.
    dragAxis = ! corners && e.mods.isAltDown() ? 2 : (! corners && e.mods.isShiftDown() ? 3 : -1);
    engine.openStep (dragAxis < 0 ? "PAD  X / Y" : juce::String ("PAD  ") + axisLetter (dragAxis));
    // Must come before the first move: it records the dot and the target values that releaseHand
    // puts back with HOLD off. Moving first would make the dot spring back to the pressed point. A
    // touch already open keeps its earlier start.
    engine.pressHand();

    if (dragAxis >= 0)
    {
        // Z and W move relative to the press, so pressing alone does not make the value jump.
        dragStartValue = engine.axisNow (dragAxis);
        dragStartY = e.getPosition().y;
        return;
    }
    moveDotTo (e.position);
}

void Panel::mouseDrag (const juce::MouseEvent& e)
{
    // Also turns away drags whose press was refused: outside the field, a popup click, or with the
    // pad off.
    if (! engine.handDown)
        return;
    if (dragAxis < 0)
    {
        moveDotTo (e.position);
        return;
    }
    if (auto* p = engine.axisParam[dragAxis])
    {
        // One field height is the axis's whole range: in a field 200 high, 50 units up adds 0.25.
        // The minimum of 1 avoids a division by zero.
        const int ph = padArea.getHeight() < 2 ? 1 : padArea.getHeight();
        p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, dragStartValue + (float) (dragStartY - e.getPosition().y) / (float) ph));
    }
}

void Panel::mouseUp (const juce::MouseEvent&)
{
    // Reached after refused presses too; releaseHand then returns at once because no hand is down.
    dragAxis = -1;
    engine.releaseHand();
}

void Panel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! padArea.contains (e.getPosition()) || engine.isCorners())
        return;
    const int axis = e.mods.isShiftDown() ? 3 : 2;
    auto* p = engine.axisParam[axis];
    if (p == nullptr)
        return;
    // Some systems turn a Shift + wheel into horizontal movement, so the larger of the two deltas
    // is used; W would otherwise not respond there.
    const float d = std::abs (wheel.deltaY) > std::abs (wheel.deltaX) ? wheel.deltaY : wheel.deltaX;
    engine.openStep (juce::String ("PAD  ") + axisLetter (axis));
    // No hand is pressed here, so HOLD's spring-back does not apply: the engine's tick opens the
    // touch and closes it once the axis has been idle. A delta of 0.2 moves the axis by 0.1.
    p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, p->getValue() + 0.5f * d));
}

bool Panel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Only a bare Escape is taken; returning false lets the key travel on to the parent component.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown()
        || mods.isCommandDown())
        return false;
    // With no owner listening, Escape is reported as unused instead of being swallowed.
    if (! onClose)
        return false;
    onClose();
    return true;
}

} // namespace varo::pad

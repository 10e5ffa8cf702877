// The pad panel: its layout in both modes, what it shows, its timer, and the hand's gestures on
// the field through built mouse events.

#include "PadRig.h"

#include "pad/PadPanel.h"
#include "views/HistoryPanel.h"
#include "views/ViewHarness.h"

using padtest::PadRig;
using varo::test::Mouse;

namespace
{
// Drives a pad panel over a working engine and checks both ends: what the panel shows, and what
// the hand's gestures leave in the engine. A gesture goes in as a built mouse event, the panel
// turns it into axis values, and the tests read these back from the processor's parameters and the
// host log. Time is stepped by hand: tick moves the engine, while the panel's own timerCallback
// makes it catch up with engine state. A check on what the panel shows after an engine change
// therefore needs that call first.
constexpr int kKickDecay = 9;

/** A panel of the editor's size on a rig's engine, recording its callbacks. */
struct PanelRig : PadRig
{
    struct MidiCall
    {
        juce::Array<int> axes;
        juce::String name;
        // Compared by address only; the record does not own the component.
        juce::Component* anchor;
    };
    std::vector<MidiCall> midiCalls;
    juce::StringArray statuses;
    int closes = 0;
    std::unique_ptr<varo::pad::Panel> panel;

    PanelRig()
    {
        // The callbacks write into this rig, so the panel must not outlive it.
        panel = std::make_unique<varo::pad::Panel> (
            pad(), varo::pad::Style {},
            [this] (const juce::Array<int>& a, const juce::String& n, juce::Component* c) { midiCalls.push_back ({ a, n, c }); },
            [this] (const juce::String& s) { statuses.add (s); });
        panel->onClose = [this] { ++closes; };
        panel->setBounds (0, 0, 700, 300);
    }

    // The panel has to go before the engine it refers to, which PadRig's destructor deletes after
    // this one. A test may already have reset the pointer; a second reset does nothing.
    ~PanelRig() { panel.reset(); }

    // Dereferences the panel, so it must not be called once a test has reset it.
    Mouse mouse() { return Mouse (*panel); }
};

juce::ModifierKeys withKeys (int flags)
{
    return Mouse::with (Mouse::left(), flags);
}
} // namespace

TEST (PadPanel, LaysOutAsTheEditorShowsItInBothModes)
{
    PanelRig rig;
    auto& p = *rig.panel;
    struct Case
    {
        const char* what;
        juce::Component* c;
        juce::Rectangle<int> axes, corners;
    };
    // The slot rows are 28 pixels apart, so slot 3 sits at 44 + 3 * 28 = 128. In corners mode a
    // slot gives up 28 pixels of width to a sign button: 12 + 168 + 3 = 183, and the sign ends at
    // 208, where the wide slot ended. An empty axes rectangle marks a control that is hidden in
    // axes mode.
    const Case cases[] = {
        { "CLOSE", &p.closeButton, { 624, 13, 64, 22 }, { 624, 13, 64, 22 } },
        { "slot 0", &p.slotButtons[0], { 12, 44, 196, 24 }, { 12, 44, 168, 24 } },
        { "slot 3", &p.slotButtons[3], { 12, 128, 196, 24 }, { 12, 128, 168, 24 } },
        { "sign 2", &p.signButtons[2], {}, { 183, 100, 25, 24 } },
        { "ON", &p.onButton, { 13, 156, 47, 22 }, { 13, 156, 47, 22 } },
        { "AXES", &p.axesButton, { 62, 156, 47, 22 }, { 62, 156, 47, 22 } },
        { "HOLD", &p.holdButton, { 111, 156, 47, 22 }, { 111, 156, 47, 22 } },
        { "RESET", &p.resetButton, { 160, 156, 47, 22 }, { 160, 156, 47, 22 } },
        { "TEMPLATES", &p.templatesButton, { 13, 182, 96, 22 }, { 13, 182, 96, 22 } },
        { "RANDOM", &p.randomButton, { 111, 182, 96, 22 }, { 111, 182, 96, 22 } },
        { "DRIVE", &p.driveButton, { 560, 42, 128, 30 }, { 560, 42, 128, 30 } },
        { "shape", &p.shapeButton, { 560, 78, 128, 24 }, { 560, 78, 128, 24 } },
        { "rate", &p.rateButton, { 560, 106, 128, 24 }, { 560, 106, 128, 24 } },
        { "size", &p.sizeSlider, { 560, 152, 128, 22 }, { 560, 152, 128, 22 } },
    };
    for (const auto& c : cases)
        if (! c.axes.isEmpty())
            EXPECT_EQ (c.c->getBounds(), c.axes) << c.what;
    EXPECT_EQ (p.padArea, juce::Rectangle<int> (218, 42, 332, 246));
    // The inner field is the pad area less 8 pixels on each side; presses are scaled to it, not to
    // the pad area.
    EXPECT_EQ (p.innerField(), juce::Rectangle<int> (226, 50, 316, 230));
    EXPECT_FALSE (p.signButtons[0].isVisible());

    // A template in corners mode reaches the layout at the panel's next tick.
    rig.pad().applyTemplate (rig.pad().factoryTemplates[9], true);
    // Still the axes width: applying the template changes the engine, not the panel.
    EXPECT_EQ (p.slotButtons[0].getWidth(), 196);
    p.timerCallback();
    for (const auto& c : cases)
        EXPECT_EQ (c.c->getBounds(), c.corners) << c.what << " in corners mode";
    for (auto& sign : p.signButtons)
        EXPECT_TRUE (sign.isVisible());
}

TEST (PadPanel, ShowsWhatTheEngineHolds)
{
    PanelRig rig;
    auto& p = *rig.panel;
    // The fresh pad's X target is the kick decay, which later tests rely on when they move X and
    // watch that slot.
    EXPECT_EQ (p.slotButtons[0].getButtonText(), "X   " + rig.p().slotParams[kKickDecay]->getName (40).toUpperCase());
    EXPECT_EQ (p.slotButtons[3].getTooltip(), "What W moves (click to choose; MIDI LEARN is in the same menu)");
    EXPECT_EQ (p.onButton.getButtonText(), "ON");
    EXPECT_TRUE (p.onButton.getToggleState());
    EXPECT_EQ (p.axesButton.getButtonText(), "AXES");
    EXPECT_EQ (p.driveButton.getButtonText(), "DRIVE");
    EXPECT_EQ (p.shapeButton.getButtonText(), "CIRCLE");
    EXPECT_EQ (p.rateButton.getButtonText(), "1 BAR");
    EXPECT_NEAR (p.sizeSlider.getValue(), 0.7, 1.0e-6);
    EXPECT_TRUE (p.randomButton.isVisible());

    auto& pad = rig.pad();
    pad.applyTemplate (pad.factoryTemplates[11], false); // DARK FORGE: W pulls tilt down
    // An empty target has to show as a dash after the axis letter.
    pad.padNode().setProperty ("c2", "", nullptr);
    pad.set ("on", false);
    pad.setDrive (true);
    pad.set ("shape", 17); // stored out of range: shown clamped
    pad.set ("rate", -3);
    pad.set ("size", 0.25);
    // Taken after the changes above, which may themselves write to the host, so that only writes
    // made by the panel's refresh would raise the count.
    const int writes = rig.log.writes[kKickDecay];
    p.timerCallback();

    EXPECT_TRUE (p.slotButtons[0].getButtonText().startsWith ("W   "));
    EXPECT_EQ (p.slotButtons[2].getButtonText(), "Y   -");
    // A corner that pulls down shows a minus: this template has d0 true and d3 false.
    EXPECT_EQ (p.signButtons[0].getButtonText(), "-");
    EXPECT_EQ (p.signButtons[3].getButtonText(), "+");
    EXPECT_EQ (p.onButton.getButtonText(), "OFF");
    EXPECT_FALSE (p.onButton.getToggleState());
    EXPECT_EQ (p.axesButton.getButtonText(), "CORNERS");
    EXPECT_EQ (p.driveButton.getButtonText(), "DRIVE ON");
    EXPECT_TRUE (p.driveButton.getToggleState());
    EXPECT_EQ (p.shapeButton.getButtonText(), "DRIFT");
    EXPECT_EQ (p.rateButton.getButtonText(), "1/4");
    EXPECT_DOUBLE_EQ (p.sizeSlider.getValue(), 0.25);
    EXPECT_DOUBLE_EQ ((double) pad.padNode()["size"], 0.25); // showing it wrote nothing back
    EXPECT_EQ (rig.log.writes[kKickDecay], writes);
}

TEST (PadPanel, TheTimerKeepsATrailOfTheDot)
{
    PanelRig rig;
    auto& p = *rig.panel;
    p.timerCallback();
    // trailHead is the slot the next point will take, so the newest point is one behind it. Adding
    // 31 modulo 32 steps back without going negative: head 0 gives 31.
    const int head = p.trailHead;
    EXPECT_FLOAT_EQ (p.trail[(head + 31) % 32].x, 0.5f);

    p.timerCallback(); // the dot stands: nothing new, the old points fade
    EXPECT_EQ (p.trailHead, head);
    // A point ages 0.04 a tick, so two ticks make 0.08.
    EXPECT_NEAR (p.trail[(head + 31) % 32].age, 0.08f, 1.0e-6f); // aged at its own tick as well

    rig.moveAxis (0, 0.9f);
    p.timerCallback();
    EXPECT_EQ (p.trailHead, (head + 1) % 32);
    // The new point went into the slot the old head named, and the head then moved on by one.
    EXPECT_FLOAT_EQ (p.trail[head].x, 0.9f);
    for (int i = 0; i < 30; ++i)
        p.timerCallback();
    // With its own tick the point has aged 31 times, which would be 1.24; age stops at 1.
    EXPECT_FLOAT_EQ (p.trail[head].age, 1.0f);
}

TEST (PadPanel, APressPutsTheDotUnderThePointerWithinTheField)
{
    struct Case
    {
        const char* what;
        juce::Point<float> at;
        bool hits;
        float x, y;
    };
    // A press counts anywhere in the pad area but is scaled to the inner field and clamped. The
    // quarter case is 79 / 316 = 0.25 across and 57.5 / 230 = 0.25 up, y being measured from the
    // bottom edge at 280. The 8 pixel border lets the hand reach exact 0 and 1. Right and bottom
    // edges are exclusive: 218 + 332 = 550 and 42 + 246 = 288 already miss.
    const Case cases[] = {
        { "the centre of the inner field", { 384.0f, 165.0f }, true, 0.5f, 0.5f },
        { "the field's left edge", { 218.0f, 165.0f }, true, 0.0f, 0.5f },
        { "the border at the top right", { 546.0f, 44.0f }, true, 1.0f, 1.0f },
        { "a quarter from the bottom left", { 226.0f + 79.0f, 280.0f - 57.5f }, true, 0.25f, 0.25f },
        { "just right of the field", { 550.0f, 165.0f }, false, 0.3f, 0.3f },
        { "under the field", { 300.0f, 288.0f }, false, 0.3f, 0.3f },
    };
    for (const auto& c : cases)
    {
        PanelRig rig;
        // Starting at 0.3 rather than at the centre makes a miss visible as an unchanged value,
        // and a hit at the centre as a real move.
        rig.moveAxis (0, 0.3f);
        rig.moveAxis (1, 0.3f);
        auto m = rig.mouse();
        m.down (c.at);
        EXPECT_EQ (rig.pad().handDown, c.hits) << c.what;
        EXPECT_NEAR (rig.axis (0).getValue(), c.x, 1.0e-5f) << c.what;
        EXPECT_NEAR (rig.axis (1).getValue(), c.y, 1.0e-5f) << c.what;
        m.up (c.at);
        EXPECT_FALSE (rig.pad().handDown) << c.what;
    }
}

TEST (PadPanel, TheHandPlaysThePadAndLetsGo)
{
    for (const bool hold : { false, true })
    {
        PanelRig rig;
        rig.pad().set ("hold", hold);
        rig.tick (500);
        // The resting value, read before the press, is what a release without hold must bring
        // back.
        const float decay = rig.slot (kKickDecay);
        auto m = rig.mouse();

        m.down ({ 300.0f, 165.0f });
        EXPECT_EQ (rig.lastStep(), "PAD  X / Y");
        m.drag ({ 700.0f, 10.0f }); // outside the field the values clamp
        EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 1.0f);
        EXPECT_FLOAT_EQ (rig.axis (1).getValue(), 1.0f);
        rig.tick();
        // A long second tick gives the target time to arrive at the value the axis already has.
        rig.tick (1000);
        EXPECT_FLOAT_EQ (rig.slot (kKickDecay), 1.0f);
        EXPECT_GT (rig.log.stillOpen(), 4); // the four axes and the targets
        m.up ({ 700.0f, 10.0f });

        // No tick runs between the mouse-up and these checks, so the release itself must close the
        // open gestures and, without hold, put the axis and its target back.
        EXPECT_EQ (rig.log.stillOpen(), 0);
        EXPECT_FLOAT_EQ (rig.slot (kKickDecay), hold ? 1.0f : decay) << hold;
        EXPECT_FLOAT_EQ (rig.axis (0).getValue(), hold ? 1.0f : 0.5f) << hold;
    }
}

TEST (PadPanel, ModifierDragsMoveZOrWInAxesModeOnly)
{
    PanelRig rig;
    auto m = rig.mouse();
    m.down ({ 300.0f, 200.0f }, withKeys (juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.5f); // the dot stays
    // The drag is measured from the press against the pad area's full height: 123 / 246 = 0.5 on a
    // Z that starts at 0.
    m.drag ({ 300.0f, 200.0f - 123.0f }, withKeys (juce::ModifierKeys::altModifier));
    EXPECT_NEAR (rig.axis (2).getValue(), 0.5f, 1.0e-6f);
    // 400 / 246 is more than the whole range, so Z stops at 1.
    m.drag ({ 300.0f, 200.0f - 400.0f }, withKeys (juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ (rig.axis (2).getValue(), 1.0f);
    m.up ({ 300.0f, -200.0f });
    EXPECT_FLOAT_EQ (rig.axis (2).getValue(), 1.0f); // Z is not sprung back

    m.down ({ 300.0f, 200.0f }, withKeys (juce::ModifierKeys::shiftModifier));
    m.drag ({ 300.0f, 200.0f - 246.0f }, withKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_FLOAT_EQ (rig.axis (3).getValue(), 1.0f);
    m.up ({ 300.0f, 0.0f });

    rig.pad().set ("corners", true);
    // Z was left at 1 above; back at 0, a stray upward move would show.
    rig.moveAxis (2, 0.0f);
    m.down ({ 384.0f, 165.0f }, withKeys (juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.5f);
    // In corners mode alt is ignored and the dot follows the pointer: (280 - 50) / 230 = 1 for Y.
    m.drag ({ 384.0f, 50.0f }, withKeys (juce::ModifierKeys::altModifier));
    EXPECT_FLOAT_EQ (rig.axis (1).getValue(), 1.0f);
    EXPECT_FLOAT_EQ (rig.axis (2).getValue(), 0.0f);
    m.up ({ 384.0f, 50.0f });
}

TEST (PadPanel, APopupClickOnTheFieldAsksForMidiLearnOfAllFour)
{
    PanelRig rig;
    auto m = rig.mouse();
    // Three presses must each ask once: the right button, ctrl with the left button, and the right
    // button again with the pad off. Asking to learn does not depend on the pad being on.
    m.down ({ 300.0f, 100.0f }, Mouse::right());
    m.down ({ 300.0f, 100.0f }, withKeys (juce::ModifierKeys::ctrlModifier));
    rig.pad().set ("on", false);
    m.down ({ 300.0f, 100.0f }, Mouse::right());
    m.down ({ 100.0f, 100.0f }, Mouse::right()); // outside the field: nothing
    ASSERT_EQ (rig.midiCalls.size(), 3u);
    for (const auto& call : rig.midiCalls)
    {
        EXPECT_EQ (call.axes, juce::Array<int> ({ 0, 1, 2, 3 }));
        EXPECT_EQ (call.name, "THE PAD");
        EXPECT_EQ (call.anchor, rig.panel.get());
    }
    // A popup click must not begin a touch, or the engine would hold gestures open while a menu is
    // up.
    EXPECT_FALSE (rig.pad().handDown);
    EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.5f);

    // A plain press on a pad that is off writes nothing and says so.
    m.down ({ 300.0f, 100.0f });
    EXPECT_FALSE (rig.pad().handDown);
    EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.5f);
    EXPECT_EQ (rig.statuses, juce::StringArray ("PAD IS OFF  |  PRESS ON"));
}

TEST (PadPanel, TheWheelTurnsZOrWInAxesMode)
{
    PanelRig rig;
    auto m = rig.mouse();
    // The wheel's delta is halved before it is added: 0.2 turns Z by 0.1.
    m.wheel ({ 300.0f, 100.0f }, 0.2f);
    EXPECT_NEAR (rig.axis (2).getValue(), 0.1f, 1.0e-6f);
    EXPECT_EQ (rig.lastStep(), "PAD  Z");
    m.wheel ({ 300.0f, 100.0f }, 0.4f, juce::ModifierKeys::shiftModifier);
    EXPECT_NEAR (rig.axis (3).getValue(), 0.2f, 1.0e-6f);
    // 0.1 - 1.5 would be below the range, so Z stops at 0.
    m.wheel ({ 300.0f, 100.0f }, -3.0f);
    EXPECT_FLOAT_EQ (rig.axis (2).getValue(), 0.0f);

    // Z stands at 0 here, so an upward turn that got through would show in the final check.
    m.wheel ({ 100.0f, 100.0f }, 0.2f); // outside the field
    rig.pad().set ("corners", true);
    m.wheel ({ 300.0f, 100.0f }, 0.2f);
    EXPECT_FLOAT_EQ (rig.axis (2).getValue(), 0.0f);
}

TEST (PadPanel, EscapeAsksToCloseUnlessAModifierIsHeld)
{
    PanelRig rig;
    auto& p = *rig.panel;
    // Returning false lets JUCE offer the key to the parent components, so shortcuts still work
    // while the panel has focus.
    EXPECT_FALSE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_FALSE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (p.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (rig.closes, 0);
    EXPECT_TRUE (p.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (rig.closes, 1);
    // The button and the Escape key go through the same onClose callback.
    p.closeButton.onClick();
    EXPECT_EQ (rig.closes, 2);
    EXPECT_TRUE (p.getWantsKeyboardFocus());
}

TEST (PadPanel, ClosingItWithTheHandDownLetsGo)
{
    PanelRig rig;
    auto m = rig.mouse();
    const float decay = rig.slot (kKickDecay);
    m.down ({ 500.0f, 100.0f });
    rig.tick();
    // Without an open gesture here the checks after the reset would prove nothing.
    ASSERT_GT (rig.log.stillOpen(), 0);

    // The panel's destructor has to end the touch itself, while the engine is still alive. The
    // mouse helper was built on this panel and is not used again.
    rig.panel.reset(); // the mouse-up never comes
    EXPECT_FALSE (rig.pad().handDown);
    EXPECT_FALSE (rig.pad().touching);
    EXPECT_EQ (rig.log.stillOpen(), 0);
    EXPECT_FLOAT_EQ (rig.slot (kKickDecay), decay);
}

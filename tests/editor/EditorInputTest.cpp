// Mouse, keys and undo naming: a gesture on the window's controls is one undo step named after
// what it changed, popup clicks open menus instead of steps, the keys undo and redo through the
// processor's undo manager, Space plays the Standalone only, and Escape closes one thing at a
// time. REC and STOP keep the recording passes apart.

#include "EditorRig.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
using varo::test::Mouse;
namespace orvata = varo::orvata;
using orvata::ui::HistoryPanel;

namespace
{

/** A press and release on one of the window's children, as the canvas's listener hears them;
    `during` is what the control does in between. */
void gesture (VaroOrvataEditor& e, juce::Component& on, const std::function<void()>& during,
              juce::ModifierKeys mods = Mouse::left())
{
    Mouse m (on);
    e.mouseDown (m.event ({ 2.0f, 2.0f }, mods));
    during();
    e.mouseUp (m.event ({ 2.0f, 2.0f }, mods));
}

/** A click at a point of the canvas itself. */
void canvasClick (VaroOrvataEditor& e, juce::Point<float> at, juce::ModifierKeys mods)
{
    Mouse m (e.content);
    e.mouseDown (m.event (at, mods));
    e.mouseUp (m.event (at, mods));
}

juce::String lastLabel (VaroOrvataProcessor& p)
{
    return HistoryPanel::labelOf (p.undoManager.getUndoDescription());
}

void setSlot (VaroOrvataProcessor& p, int slot, float value)
{
    auto* param = p.slotParams[(size_t) slot];
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

juce::KeyPress key (int code, int mods = 0) { return juce::KeyPress (code, juce::ModifierKeys (mods), 0); }

constexpr int command = juce::ModifierKeys::commandModifier, shift = juce::ModifierKeys::shiftModifier;

} // namespace

TEST (EditorInput, AGestureIsNamedAfterWhatItChanged)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    struct Case
    {
        const char* what;
        std::function<void()> during;
        const char* label;   // null: no new undo step
    };
    const Case cases[] = {
        { "one knob", [&] { e.heatKnob.setValue (0.8, juce::sendNotificationSync); }, "HEAT  15% > 80%" },
        { "three slots", [&] {
              e.outKnob.setValue (0.2, juce::sendNotificationSync);
              e.strips[2].knobs[0].setValue (e.strips[2].knobs[0].getMaximum(), juce::sendNotificationSync);
              e.swingKnob.setValue (e.swingKnob.getMaximum(), juce::sendNotificationSync);
          }, "SWING + 2 MORE" },
        { "there and back", [&] {
              const double was = e.pressKnob.getValue();
              e.pressKnob.setValue (e.pressKnob.getMaximum(), juce::sendNotificationSync);
              p.flushToTree();   // the tree takes both moves, so the step holds actions
              e.pressKnob.setValue (was, juce::sendNotificationSync);
          }, "CHANGE" },
        { "nothing", [] {}, nullptr },
    };

    for (const auto& c : cases)
    {
        const auto before = p.undoManager.getUndoDescriptions();
        gesture (e, e.heatKnob, c.during);
        if (c.label == nullptr)
        {
            EXPECT_EQ (p.undoManager.getUndoDescriptions(), before) << c.what;
            continue;
        }
        EXPECT_EQ (lastLabel (p), c.label) << c.what;
        EXPECT_EQ (p.undoManager.getUndoDescriptions().size(), before.size() + 1) << c.what;
    }
}

TEST (EditorInput, TheDelayedNamingCatchesLateChangesUnlessANewGestureBegan)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    Mouse m (e.outKnob);

    // The change reaches the parameter only after the release: the second naming finds it.
    e.mouseDown (m.event ({}, Mouse::left()));
    e.mouseUp (m.event ({}, Mouse::left()));
    setSlot (p, 115, 0.25f);
    varo::test::pumpMessages (450);
    EXPECT_TRUE (lastLabel (p).startsWith ("OUT  ")) << lastLabel (p);

    // A new press within 300 ms: the first gesture's late call leaves the step alone.
    e.mouseDown (m.event ({}, Mouse::left()));
    e.mouseUp (m.event ({}, Mouse::left()));
    e.mouseDown (m.event ({}, Mouse::left()));
    setSlot (p, 115, 0.75f);
    p.flushToTree();
    varo::test::pumpMessages (450);
    EXPECT_TRUE (p.undoManager.getCurrentTransactionName().isEmpty()) << "named by a call of an older gesture";
    e.mouseUp (m.event ({}, Mouse::left()));
    EXPECT_TRUE (lastLabel (p).startsWith ("OUT  ")) << lastLabel (p);
}

TEST (EditorInput, UndoAndRedoKeysWalkTheStepsWithTheirNames)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    p.undoManager.clearUndoHistory();

    // Four edits of four kinds: a knob gesture, a module menu's reset, a switch gesture and a
    // preset, which also changes the shown preset name.
    struct Point
    {
        orvata::State values;
        juce::String shown, label;
    };
    std::vector<Point> points { { p.liveValues(), p.held.presetName, {} } };
    const auto mark = [&] { points.push_back ({ p.liveValues(), p.held.presetName, lastLabel (p) }); };
    gesture (e, e.heatKnob, [&] { e.heatKnob.setValue (0.6, juce::sendNotificationSync); });
    mark();
    e.moduleMenuChosen ("THE BELLOWS", { 112, 113, 114, 115 }, -1, 1);
    mark();
    gesture (e, e.strips[4].mute, [&] { e.strips[4].mute.triggerClick(); varo::test::pumpMessages (5); });
    mark();
    p.loadFactoryPreset (3);
    mark();
    ASSERT_EQ (points[2].label, "RESET  THE BELLOWS");
    ASSERT_EQ (points[3].label, "LANE 5 MUTE  Off > On");
    ASSERT_NE (points[4].shown, points[3].shown);

    for (size_t i = points.size() - 1; i > 0; --i)
    {
        EXPECT_EQ (lastLabel (p), points[i].label);
        EXPECT_TRUE (e.keyPressed (key ('Z', command)));
        EXPECT_EQ (p.liveValues(), points[i - 1].values) << "after undoing " << points[i].label;
        EXPECT_EQ (p.held.presetName, points[i - 1].shown) << "after undoing " << points[i].label;
        EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getRedoDescription()), points[i].label);
    }
    // Both redo keys, lower and upper case letters alike.
    const juce::KeyPress redoKeys[] = { key ('z', command | shift), key ('Y', command), key ('y', command),
                                        key ('Z', command | shift) };
    for (size_t i = 1; i < points.size(); ++i)
    {
        EXPECT_TRUE (e.keyPressed (redoKeys[i - 1]));
        EXPECT_EQ (p.liveValues(), points[i].values) << "after redoing " << points[i].label;
        EXPECT_EQ (p.held.presetName, points[i].shown) << "after redoing " << points[i].label;
        EXPECT_EQ (lastLabel (p), points[i].label);
    }
}

TEST (EditorInput, PopupClicksOffAnyControlOrModuleOpenAnEmptyStep)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto right = Mouse::right();
    const auto ctrlLeft = Mouse::with (Mouse::left(), juce::ModifierKeys::ctrlModifier);

    // The left margin and the voices' title band lie in no module: an ordinary press, which
    // leaves no entry since nothing changes.
    for (const auto at : { juce::Point<float> (10.0f, 300.0f), juce::Point<float> (300.0f, 210.0f) })
        for (const auto mods : { right, ctrlLeft })
        {
            const int before = e.gestureCount;
            const auto steps = p.undoManager.getUndoDescriptions();
            canvasClick (e, at, mods);
            EXPECT_EQ (e.gestureCount, before + 1);
            EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
        }

    // The views that name their own steps get no transaction of the editor's.
    for (juce::Component* own : { (juce::Component*) &e.grid, (juce::Component*) &e.song, (juce::Component*) &e.line,
                                  (juce::Component*) &e.bass })
    {
        const int before = e.gestureCount;
        gesture (e, *own, [] {});
        EXPECT_EQ (e.gestureCount, before);
    }
}

TEST (EditorInput, PopupClicksOnControlsAndModulesOpenTheirMenusAndNoStep)
{
    if (! varo::test::hasDisplay())
        GTEST_SKIP() << "needs a display";

    EditorRig rig;
    auto& e = rig.open();
    e.addToDesktop (0);
    e.setVisible (true);

    // A knob (its MIDI menu), a lane's empty spot between its knobs and the step grid (THE
    // PATTERN's menu): a menu each, and no transaction.
    const int before = e.gestureCount;
    gesture (e, e.strips[2].knobs[1], [] {}, Mouse::right());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    const auto lane3 = e.moduleZones()[2].area.getCentre().toFloat();
    canvasClick (e, lane3, Mouse::right());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    gesture (e, e.grid, [] {}, Mouse::right());
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (e.gestureCount, before);
    varo::test::pumpMessages (200);   // the dismissed menus go

    // A negative target turns the MIDI menu off for the control.
    e.strips[2].knobs[1].getProperties().set ("midiTarget", -1);
    gesture (e, e.strips[2].knobs[1], [] {}, Mouse::right());
    EXPECT_FALSE (juce::PopupMenu::dismissAllActiveMenus());
    EXPECT_EQ (e.gestureCount, before + 1);

    // Through the window as the system delivers it: one press on a knob is one gesture, heard
    // once, and a right press there opens its menu and no gesture.
    auto* peer = e.getPeer();
    ASSERT_NE (peer, nullptr);
    const auto press = [peer] (juce::Point<float> at, juce::ModifierKeys buttons) {
        const auto time = juce::Time::currentTimeMillis();
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure, 0.0f, time);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {},
                                juce::MouseInputSource::defaultPressure, 0.0f, time + 50);
    };
    const auto onHeat = e.getLocalPoint (&e.content, e.heatKnob.getBounds().getCentre()).toFloat();
    press (onHeat, Mouse::left());
    EXPECT_EQ (e.gestureCount, before + 2);
    varo::test::pumpMessages (400);
    press (onHeat, Mouse::right());
    EXPECT_EQ (e.gestureCount, before + 2);
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    varo::test::pumpMessages (50);
}

TEST (EditorInput, SpacePlaysOnlyTheStandaloneAndStopEndsTheRecordingPass)
{
    {
        EditorRig rig;
        auto& e = rig.open();
        EXPECT_FALSE (e.keyPressed (key (juce::KeyPress::spaceKey)));
        EXPECT_FALSE (rig.processor->standalonePlaying.load());
        e.pressPlay (true);
        EXPECT_EQ (e.statusText, "THE SONG PLAYS IT  |  PRESS PLAY IN THE DAW");
        EXPECT_FALSE (rig.processor->standalonePlaying.load());
    }

    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    EditorRig rig;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    auto& e = rig.open();
    auto& p = *rig.processor;

    e.toggleRec();
    EXPECT_EQ (e.statusText, "REC  |  ARMED: PRESS PLAY, THEN PLAY THE DRUMS");
    EXPECT_TRUE (e.recButton.getToggleState());

    // Space plays while REC is armed, and stops; other modifiers leave it alone.
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (p.standalonePlaying.load());
    EXPECT_TRUE (e.playButton.getToggleState());
    EXPECT_FALSE (e.keyPressed (key (juce::KeyPress::spaceKey, shift)));
    EXPECT_TRUE (p.standalonePlaying.load());

    p.recordStepOpen = true;    // a pass under way
    p.recordStepActions = 3;
    EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (p.standalonePlaying.load());
    EXPECT_FALSE (e.playButton.getToggleState());
    EXPECT_FALSE (p.recordStepOpen);
    EXPECT_EQ (p.recordStepActions, 0);
    EXPECT_TRUE (p.recording) << "STOP leaves REC armed";

    e.toggleRec();
    EXPECT_FALSE (p.recording);
    EXPECT_FALSE (e.recButton.getToggleState());
    EXPECT_EQ (e.statusText, "REC OFF  |  UNDO TAKES THE PASS BACK");
}

TEST (EditorInput, OtherKeysAreLeftToTheHost)
{
    EditorRig rig;
    auto& e = rig.open();
    const juce::KeyPress unused[] = { key ('Z'), key ('Z', juce::ModifierKeys::altModifier), key ('Y', command | shift),
                                      key ('X', command), key (juce::KeyPress::escapeKey, shift),
                                      key (juce::KeyPress::returnKey) };
    for (const auto& k : unused)
        EXPECT_FALSE (e.keyPressed (k)) << k.getTextDescription();
}

TEST (EditorInput, EscapeClosesOneThingAtATime)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto escape = [&e] { EXPECT_TRUE (e.keyPressed (key (juce::KeyPress::escapeKey))); };

    // A waiting learn goes first and leaves the picker open.
    e.showPicker (2);
    e.toggleRec();
    p.midiMap->learnTarget.store (12);
    escape();
    EXPECT_EQ (p.midiMap->learnTarget.load(), -1);
    EXPECT_EQ (e.statusText, "MIDI LEARN CANCELLED");
    EXPECT_TRUE (e.picker.isVisible());

    // Then the picker, then REC.
    escape();
    EXPECT_FALSE (e.picker.isVisible());
    EXPECT_TRUE (p.recording);
    escape();
    EXPECT_FALSE (p.recording);

    // Each overlay closes on its own Escape.
    const std::pair<const char*, std::function<void()>> overlays[] = {
        { "RANDOM", [&] { e.toggleRandomDock(); } }, { "RESET", [&] { e.toggleResetPanel(); } },
        { "BOXES", [&] { e.showBoxes (true); } },     { "HISTORY", [&] { e.toggleHistory(); } },
        { "credits", [&] { e.openThanks(); } },
    };
    const auto anyOpen = [&e] {
        return e.randomDock != nullptr || e.resetDock != nullptr || e.history != nullptr || e.boxes.isVisible()
               || e.thanks.isVisible() || e.picker.isVisible();
    };
    for (const auto& [name, open] : overlays)
    {
        open();
        EXPECT_TRUE (anyOpen()) << name;
        escape();
        EXPECT_FALSE (anyOpen()) << name;
    }

    // Last, the pad's DRIVE and HOLD, only while the pad is on.
    auto& pad = *p.pad;
    pad.setHold (true);
    pad.set ("on", false);
    escape();
    EXPECT_TRUE (pad.isHold()) << "the pad is off";
    pad.set ("on", true);
    escape();
    EXPECT_FALSE (pad.isHold());
    EXPECT_EQ (e.statusText, "WXYZ  |  DRIVE AND HOLD OFF");
}

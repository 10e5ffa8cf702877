// The editor's frame: the header row as built, the status listener it installs and removes, the
// canvas mapped into the editor, UNDO and REDO, the keyboard left to the editor, fifty editors
// made and destroyed on one processor without growing, and two instances' editors side by side.

#include "EditorRig.h"

#include "views/DockActions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

using varo::test::EditorRig;
namespace tip = varo::editor::tip;

namespace
{
/** The process's resident memory in bytes (Linux). */
long residentBytes()
{
    std::ifstream statm ("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096L;
}

template <typename Visit>
void forEachDescendant (juce::Component& c, Visit&& visit)
{
    for (auto* child : c.getChildren())
    {
        visit (*child);
        forEachDescendant (*child, visit);
    }
}
} // namespace

TEST (EditorFrame, TheHeaderRowAsBuilt)
{
    EditorRig rig;
    auto& e = rig.open();

    EXPECT_EQ (&e.getLookAndFeel(), &e.look);
    EXPECT_EQ (&juce::Desktop::getInstance().getDefaultLookAndFeel(), &e.look);
    EXPECT_EQ (e.content.getParentComponent(), &e);
    EXPECT_EQ (e.tooltips.getParentComponent(), &e);

    const struct { juce::Button* key; const char* text; const char* tooltip; const char* style; } rows[] = {
        { &e.prevPreset, "<", tip::prevPreset, "icon" },
        { &e.nextPreset, ">", tip::nextPreset, "icon" },
        { &e.presetBox, "", tip::presetBox, "preset" },
        { &e.saveButton, "SAVE", tip::save, "" },
        { &e.kitButton, "KIT", tip::kit, "" },
        { &e.seqButton, "SEQ", tip::seq, "" },
        { &e.clearSolo, "CLEAR SOLO", tip::clearSolo, "solo" },
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ (r.key->getButtonText(), r.text);
        EXPECT_EQ (r.key->getTooltip(), r.tooltip) << r.text;
        EXPECT_EQ (r.key->getProperties()["style"].toString(), r.style) << r.text;
        EXPECT_EQ (r.key->getParentComponent(), &e.content) << r.text;
    }
    // CLEAR SOLO waits hidden, always drawn lit.
    EXPECT_FALSE (e.clearSolo.isVisible());
    EXPECT_TRUE (e.clearSolo.getToggleState());

    // The icon keys carry their long tooltips; UNDO and REDO their short ones.
    EXPECT_EQ (e.midiKey.getTooltip(), tip::midi);
    EXPECT_EQ (e.outsKey.getTooltip(), tip::outs);
    EXPECT_EQ (e.undoKey.getTooltip(), "UNDO (cmd-Z)");
    EXPECT_EQ (e.redoKey.getTooltip(), "REDO (cmd-shift-Z)");
    EXPECT_EQ (e.randomKey.getTooltip(), tip::random);
    EXPECT_EQ (e.boxesKey.getTooltip(), tip::boxes);
    EXPECT_EQ (e.padKey.getTooltip(), tip::pad);
    EXPECT_EQ (e.skinButton.getName(), "skin");

    // The learnable header keys stand for the MIDI actions RANDOM, NEXT and PREVIOUS PRESET.
    EXPECT_EQ ((int) e.randomKey.getProperties()["midiTarget"], 100000);
    EXPECT_EQ ((int) e.nextPreset.getProperties()["midiTarget"], 100001);
    EXPECT_EQ ((int) e.prevPreset.getProperties()["midiTarget"], 100002);

    // Children are laid out on the canvas: the skin key 49 in from the right edge.
    EXPECT_EQ (e.skinButton.getBounds(), juce::Rectangle<int> (951, 16, 26, 26));
    EXPECT_EQ (e.strips[7].knobs[7].getBounds(), juce::Rectangle<int> (24 + 7 * 119 + 10, 464, 99, 18));
    EXPECT_EQ (e.voicesArea, juce::Rectangle<int> (24, 200, 952, 300));
}

TEST (EditorFrame, TheCanvasFollowsTheEditorsSize)
{
    EditorRig rig;
    auto& e = rig.open();
    EXPECT_EQ (e.contentWidth, 1000);
    EXPECT_EQ (e.content.getBounds(), juce::Rectangle<int> (0, 0, 1000, 1020));

    // Wider than the shape: the canvas widens and the sections stretch, centred at half scale.
    e.setSize (1400, 510);
    EXPECT_EQ (e.contentWidth, 1800);
    EXPECT_EQ (e.content.getBounds(), juce::Rectangle<int> (0, 0, 1800, 1020));
    EXPECT_EQ (e.content.getTransform().mat02, 250.0f);
    EXPECT_FLOAT_EQ (e.content.getTransform().mat00, 0.5f);
    EXPECT_EQ (e.voicesArea.getWidth(), 1752);
    EXPECT_EQ (e.skinButton.getX(), 1800 - 49);
    EXPECT_EQ (e.tempoKnob.getX(), 1800 - 298);

    e.setSize (1400, 1020);
    EXPECT_EQ (e.contentWidth, 1400);
    EXPECT_FLOAT_EQ (e.content.getTransform().mat00, 1.0f);

    e.setSize (750, 765);
    EXPECT_EQ (e.contentWidth, 1000);
    EXPECT_FLOAT_EQ (e.content.getTransform().mat00, 0.75f);
    EXPECT_EQ (e.skinButton.getX(), 951);

    // The editor's own limits and shape for a host and the corner.
    const auto* c = e.getConstrainer();
    ASSERT_NE (c, nullptr);
    EXPECT_EQ (c->getMinimumWidth(), 500);
    EXPECT_EQ (c->getMaximumHeight(), 1785);
    EXPECT_NEAR (c->getFixedAspectRatio(), 1000.0 / 1020.0, 1.0e-9);
    EXPECT_TRUE (e.isResizable());
}

TEST (EditorFrame, AtEachOfTheNineSizesTheChildrenSitOnTheirRectanglesScaled)
{
    EditorRig rig;
    auto& e = rig.open();
    using R = juce::Rectangle<int>;

    // The canvas rectangles at its base width, 1000 (lanes 119 wide, the bass knobs 80 apart).
    const std::pair<juce::Component*, R> placed[] = {
        { &e.boxesKey, { 716, 16, 26, 26 } },
        { &e.midiKey, { 924, 16, 26, 26 } },
        { &e.skinButton, { 951, 16, 26, 26 } },
        { &e.line, { 30, 88, 940, 98 } },
        { &e.scopes, { 36, 92, 928, 90 } },
        { &e.strips[0].house, { 34, 232, 18, 18 } },
        { &e.strips[0].drum, { 55, 230, 38, 22 } },
        { &e.strips[0].box, { 96, 232, 37, 18 } },
        { &e.strips[7].knobs[1], { 926, 262, 36, 36 } },
        { &e.strips[7].solo, { 916, 414, 46, 18 } },
        { &e.strips[7].knobs[7], { 867, 464, 99, 18 } },
        { &e.boxChip, { 702, 205, 260, 18 } },
        { &e.clearSolo, { 594, 205, 100, 18 } },
        { &e.boxes, { 24, 64, 952, 932 } },
        { &e.picker, { 24, 254, 940, 252 } },
        { &e.sequencerButton, { 38, 538, 62, 24 } },
        { &e.patternTabs[7], { 185, 580, 19, 24 } },
        { &e.grid, { 220, 536, 742, 216 } },
        { &e.song, { 220, 558, 742, 194 } },
        { &e.loopButton, { 896, 512, 66, 20 } },
        { &e.bass, { 220, 796, 742, 68 } },
        { &e.bassPanKnob, { 846, 870, 36, 36 } },
        { &e.bassLevelKnob, { 926, 870, 36, 36 } },
        { &e.heatKnob, { 174, 936, 40, 40 } },
        { &e.tempoKnob, { 702, 936, 40, 40 } },
    };

    const struct { float scale; int w, h; } sizes[] = {
        { 0.5f, 500, 510 },   { 0.6f, 600, 612 },   { 0.7f, 700, 714 },
        { 0.85f, 850, 867 },  { 1.0f, 1000, 1020 }, { 1.15f, 1150, 1173 },
        { 1.3f, 1300, 1326 }, { 1.5f, 1500, 1530 }, { 1.75f, 1750, 1785 },
    };
    for (const auto& size : sizes)
    {
        e.setSize (size.w, size.h);
        EXPECT_EQ (e.contentWidth, 1000) << size.scale;
        EXPECT_EQ (e.content.getBounds(), R (0, 0, 1000, 1020));
        for (const auto& [child, area] : placed)
        {
            EXPECT_EQ (child->getBounds(), area) << child->getName() << " at " << size.scale;
            const auto drawn = e.getLocalArea (child, child->getLocalBounds().toFloat());
            const auto expected = area.toFloat() * size.scale;
            EXPECT_NEAR (drawn.getX(), expected.getX(), 0.01f) << child->getName() << " at " << size.scale;
            EXPECT_NEAR (drawn.getY(), expected.getY(), 0.01f);
            EXPECT_NEAR (drawn.getWidth(), expected.getWidth(), 0.01f);
            EXPECT_NEAR (drawn.getHeight(), expected.getHeight(), 0.01f);
        }
    }

    // The Standalone's window may be wider than the shape: the right-hand children follow the
    // right edge of the wider canvas, the left-hand ones stay.
    e.setSize (1400, 1020);
    EXPECT_EQ (e.skinButton.getBounds(), R (1351, 16, 26, 26));
    EXPECT_EQ (e.grid.getBounds(), R (220, 536, 1142, 216));
    EXPECT_EQ (e.strips[7].knobs[7].getBounds(), R (24 + 7 * 169 + 10, 464, 149, 18));
    EXPECT_EQ (e.sequencerButton.getBounds(), R (38, 538, 62, 24));
    EXPECT_EQ (e.tempoKnob.getBounds(), R (1102, 936, 40, 40));

    // An open dock of eleven chips: two rows, grown upwards from the bottom edge at 996.
    e.resetDock = varo::orvata::ui::resetSetup().make();
    e.content.addAndMakeVisible (*e.resetDock);
    e.layoutContent();
    EXPECT_EQ (e.resetDock->getBounds(), R (24, 820, 600, 176));
    e.resetDock.reset();
}

TEST (EditorFrame, StatusLinesReachOnlyAnOpenEditor)
{
    EditorRig rig;
    auto& p = *rig.processor;
    EXPECT_FALSE (p.onMidiStatus);

    auto& e = rig.open();
    ASSERT_TRUE (p.onMidiStatus);
    p.onMidiStatus ("MIDI  |  CC 7  |  LANE 1 LEVEL");
    EXPECT_EQ (e.statusText, "MIDI  |  CC 7  |  LANE 1 LEVEL");
    EXPECT_NE (e.statusTime, 0u);

    rig.close();
    EXPECT_FALSE (p.onMidiStatus);

    auto& next = rig.open();
    EXPECT_EQ (next.statusText, "");
    p.onMidiStatus ("MIDI LEARN  |  CANCELLED");
    EXPECT_EQ (next.statusText, "MIDI LEARN  |  CANCELLED");
    next.say ({});
    EXPECT_EQ (next.statusText, "");
}

TEST (EditorFrame, UndoAndRedoKeysWalkTheProcessorsSteps)
{
    EditorRig rig;
    auto& p = *rig.processor;
    auto& e = rig.open();

    // Nothing to undo: nothing changes.
    p.undoManager.clearUndoHistory();
    e.undoKey.triggerClick();
    varo::test::pumpMessages (5);

    auto* tune = p.slotParams[8];
    const float before = tune->getValue();
    p.undoManager.beginNewTransaction ("TUNE");
    e.strips[0].knobs[0].setValue (e.strips[0].knobs[0].getMaximum(), juce::sendNotificationSync);
    p.flushToTree();
    ASSERT_NE (tune->getValue(), before);

    e.undoKey.triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_EQ (tune->getValue(), before);
    auto& knob = e.strips[0].knobs[0];
    EXPECT_NEAR (knob.valueToProportionOfLength (knob.getValue()), before, 1.0e-4);
    e.redoKey.triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_NE (tune->getValue(), before);
}

TEST (EditorFrame, KeysAndKnobsLeaveTheKeyboardToTheEditor)
{
    EditorRig rig;
    auto& e = rig.open();
    EXPECT_TRUE (e.getWantsKeyboardFocus());

    int controls = 0;
    forEachDescendant (e.content, [&controls] (juce::Component& c) {
        if (dynamic_cast<juce::Button*> (&c) != nullptr || dynamic_cast<juce::ComboBox*> (&c) != nullptr
            || dynamic_cast<juce::Slider*> (&c) != nullptr)
        {
            ++controls;
            EXPECT_FALSE (c.getWantsKeyboardFocus()) << c.getName() << " " << c.getTitle();
        }
    });
    EXPECT_GT (controls, 120);
}

TEST (EditorFrame, FiftyEditorsOnOneProcessorLeaveNothingBehind)
{
    EditorRig rig;
    auto& p = *rig.processor;

    // Warm up: the first editors build the process-wide tables and caches.
    for (int i = 0; i < 5; ++i)
    {
        rig.open();
        rig.close();
    }
    varo::test::pumpMessages (20);
    const long before = residentBytes();

    for (int i = 0; i < 50; ++i)
    {
        auto& e = rig.open();
        e.strips[i % 8].knobs[i % 8].setValue (e.strips[i % 8].knobs[i % 8].getMaximum(), juce::sendNotificationSync);
        rig.close();
    }
    varo::test::pumpMessages (20);
    const long grown = residentBytes() - before;
    std::cout << "resident memory over fifty editors: " << grown / 1024 << " kB\n";
#if ! defined(__SANITIZE_ADDRESS__)
    // (Under AddressSanitizer freed memory waits in its quarantine; its leak check covers it.)
    EXPECT_LT (grown, 6L * 1024 * 1024) << "resident memory grew by " << grown / 1024 << " kB over fifty editors";
#endif

    // No attachment outlived its editor: the parameters move freely with no editor open.
    EXPECT_FALSE (p.onMidiStatus);
    for (auto* param : p.slotParams)
        param->setValueNotifyingHost (0.5f);
}

TEST (EditorFrame, TwoInstancesEditorsKeepTheirOwnLookAndSettings)
{
    EditorRig a;
    auto& ea = a.open();
    EditorRig b;   // a home of its own: the second instance reads and writes its own file
    auto& eb = b.open();

    EXPECT_NE (&ea.look, &eb.look);
    EXPECT_NE (ea.settings.get(), eb.settings.get());
    EXPECT_EQ (&juce::Desktop::getInstance().getDefaultLookAndFeel(), &eb.look);
    EXPECT_EQ (&ea.strips[0].knobs[0].getLookAndFeel(), &ea.look);
    EXPECT_EQ (&eb.strips[0].knobs[0].getLookAndFeel(), &eb.look);

    ea.setEditPattern (5);
    EXPECT_EQ (ea.grid.pattern, 5);
    EXPECT_EQ (eb.grid.pattern, 0);

    // Closing either drops the framework's default; the other keeps drawing with its own look.
    const auto* firstLook = &ea.look;
    a.close();
    EXPECT_EQ (&eb.strips[0].knobs[0].getLookAndFeel(), &eb.look);
    EXPECT_NE (&juce::Desktop::getInstance().getDefaultLookAndFeel(), &eb.look);
    EXPECT_NE (&juce::Desktop::getInstance().getDefaultLookAndFeel(), firstLook);
    eb.setEditPattern (2);
    EXPECT_EQ (b.home.readSettings()->getIntValue ("edit"), 2);

    b.close();
    EXPECT_NE (&juce::Desktop::getInstance().getDefaultLookAndFeel(), &eb.look);
}

TEST (EditorFrame, TheViewsCallBackIntoTheEditor)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "boxesSeen", "1" } });
    auto& e = rig.open();

    // THE LINE: a pressed wire marks its lane's column; its messages reach the status line.
    ASSERT_TRUE (e.line.markLane && e.line.say && e.line.summary);
    e.line.markLane (5);
    EXPECT_EQ (e.flashLane, 5);
    EXPECT_LE (juce::Time::getMillisecondCounter() - e.flashTime, 100u);
    e.line.say ("THE LINE  |  HOLDS");
    EXPECT_EQ (e.statusText, "THE LINE  |  HOLDS");
    EXPECT_TRUE (e.line.summary().isNotEmpty());

    // The song view: a double-clicked slot opens its pattern in the grid.
    e.showSong (true);
    ASSERT_TRUE (e.song.onOpenPattern);
    e.song.onOpenPattern (6);
    EXPECT_EQ (e.grid.pattern, 6);
    EXPECT_EQ (e.bass.pattern, 6);
    EXPECT_TRUE (e.grid.isVisible());
    EXPECT_FALSE (e.song.isVisible());
    EXPECT_TRUE (e.patternTabs[6].getToggleState());
    e.song.say ("SONG  |  SLOT 2");
    EXPECT_EQ (e.statusText, "SONG  |  SLOT 2");
    e.bass.say ("BASS  |  STEP 3");
    EXPECT_EQ (e.statusText, "BASS  |  STEP 3");
    EXPECT_TRUE (e.bass.getTooltip().startsWith ("THE BASS's line for the pattern you edit."));

    // The scopes stay hidden under THE LINE, styled from the palette.
    EXPECT_FALSE (e.scopes.isVisible());
    EXPECT_EQ (e.scopes.getParentComponent(), &e.content);
    ASSERT_TRUE (e.scopes.style && e.scopes.onPlay);

    // THE BOXES and the drum picker are hidden children of the canvas; each one's way back hides it.
    EXPECT_EQ (e.boxes.getParentComponent(), &e.content);
    EXPECT_EQ (e.picker.getParentComponent(), &e.content);
    EXPECT_FALSE (e.picker.isVisible());
    e.showBoxes (true);
    ASSERT_TRUE (e.boxes.onBack);
    e.boxes.onBack();
    EXPECT_FALSE (e.boxes.isVisible());
    EXPECT_FALSE (e.boxesKey.getToggleState());

    // The name spot opens the credits page over the whole canvas, THE BOXES and the picker out
    // of the way.
    e.showBoxes (true);
    e.picker.setVisible (true);
    ASSERT_TRUE (e.thanksSpot.onClick);
    e.thanksSpot.onClick();
    EXPECT_FALSE (e.boxes.isVisible());
    EXPECT_FALSE (e.picker.isVisible());
    EXPECT_EQ (e.thanks.getParentComponent(), &e.content);
    EXPECT_TRUE (e.thanks.isVisible());
    EXPECT_EQ (e.thanks.getBounds(), e.content.getLocalBounds());
    e.thanks.onClose();
    EXPECT_FALSE (e.thanks.isVisible());
}

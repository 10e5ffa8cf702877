// The helpers every view shares: which clicks ask for a menu, and named undo steps that never
// merge two quick edits.

#include "views/ViewKit.h"

#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using varo::orvata::ui::HistoryPanel;
namespace ui = varo::orvata::ui;

TEST (ViewKit, PopupClicksAreTheRightButtonOrCtrlWithTheLeft)
{
    using M = juce::ModifierKeys;
    // The right button asks for a menu with or without Shift, while Ctrl does so together with the
    // left button. Shift or Alt with the left button, and the middle button alone, must stay
    // ordinary clicks.
    const struct { int flags; bool popup; } cases[] = {
        { M::leftButtonModifier, false },
        { M::rightButtonModifier, true },
        { M::leftButtonModifier | M::ctrlModifier, true },
        { M::rightButtonModifier | M::shiftModifier, true },
        { M::leftButtonModifier | M::shiftModifier, false },
        { M::leftButtonModifier | M::altModifier, false },
        { M::middleButtonModifier, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::isPopupClick (M (c.flags)), c.popup) << c.flags;
}

TEST (ViewKit, QuickEditsEachGetTheirOwnNamedStep)
{
    VaroOrvataProcessor p;
    // Starts from an empty history, so the undo calls below meet only the steps opened here.
    p.undoManager.clearUndoHistory();
    const int before = p.getStep (0, 0, 3);

    // Two edits in quick succession, long before the tree's own timer could run.
    ui::openStep (p, "PAINT  A");
    // The new value depends on the current one, 0 becoming 2 and anything else 0, so the edit
    // always changes the step and its undo can be seen.
    p.paintStep (0, 0, 3, before == 0 ? 2 : 0);
    ui::openStep (p, "PAINT  B");
    p.paintStep (1, 0, 5, p.getStep (1, 0, 5) == 0 ? 1 : 0);
    // Renames the step still open rather than starting a third, so two undos are enough to get
    // back to the start.
    ui::renameStep (p, "PAINT  B  DRAG");

    EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "PAINT  B  DRAG");
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "PAINT  A");
    // Undoing B must leave A's edit in place; had the two edits merged, this step would already be
    // back at its old value.
    EXPECT_NE (p.getStep (0, 0, 3), before);
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (p.getStep (0, 0, 3), before);
}

TEST (ViewKit, HarnessDeliversMouseEventsAndProbesPaint)
{
    struct Box : juce::Component
    {
        juce::Point<float> downAt, upAt;
        int downs = 0, drags = 0, ups = 0;
        bool dragged = false;
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
        void mouseDown (const juce::MouseEvent& e) override { ++downs; downAt = e.position; }
        void mouseDrag (const juce::MouseEvent&) override { ++drags; }
        void mouseUp (const juce::MouseEvent& e) override { ++ups; upAt = e.position; dragged = e.mouseWasDraggedSinceMouseDown(); }
    } box;
    box.setBounds (0, 0, 40, 20);

    varo::test::Mouse mouse (box);
    // Four moves land on (11.25, 6.25), (17.5, 7.5), (23.75, 8.75) and (30, 10), then the release
    // comes at (30, 10) again.
    mouse.dragFromTo ({ 5, 5 }, { 30, 10 }, 4);
    EXPECT_EQ (box.downs, 1);
    EXPECT_EQ (box.drags, 4);
    EXPECT_EQ (box.ups, 1);
    EXPECT_EQ (box.downAt, juce::Point<float> (5, 5));
    EXPECT_EQ (box.upAt, juce::Point<float> (30, 10));

    // At 1.75 the 40 by 20 box becomes exactly 70 by 35 pixels, so no edge pixel is partly covered
    // and the red count can be exact.
    const auto picture = varo::test::Picture::of (box, 1.75f);
    EXPECT_EQ (picture.image.getWidth(), 70);
    EXPECT_EQ (picture.countNear ({ 0, 0, 40, 20 }, juce::Colours::red), 70 * 35);
    EXPECT_EQ (picture.paintedOutside ({ 0, 0, 40, 20 }), 0);
}

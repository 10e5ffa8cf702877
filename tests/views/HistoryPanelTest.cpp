// The undo history: transaction names, the rows the panel makes of an undo manager, clicks
// that walk the state to a row, the poll that shows edits made elsewhere, keys and painting.

#include "views/HistoryPanel.h"

#include "look/Legible.h"
#include "look/Skins.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using varo::orvata::ui::HistoryPanel;
using Kind = HistoryPanel::Kind;
using varo::test::Mouse;
using varo::test::Picture;

namespace
{
/** An undo manager over one value, each step setting it to a new number. */
struct Steps
{
    juce::UndoManager undo;
    juce::ValueTree tree { "T" };

    // Each step needs a transaction of its own, or undo would take several back at once. The value
    // must differ from the present one: a ValueTree records no action for an unchanged property,
    // and the step would be missing.
    void add (const juce::String& name, int value)
    {
        undo.beginNewTransaction (name);
        tree.setProperty ("v", value, &undo);
    }
    // Counts on from the present value, so on a fresh tree the value equals the number of steps
    // applied, and the tests read from it how far a walk went.
    void addNamed (std::initializer_list<const char*> labels)
    {
        int v = value();
        for (const auto* l : labels)
            add (HistoryPanel::name (l), ++v);
    }
    // Undoing the first step removes the property again, so 0 means that every step is undone.
    int value() const { return tree.getProperty ("v", 0); }
};

/** The component that paints and takes the clicks of row r of a list. */
juce::Component* rowComponent (juce::ListBox& list, int r)
{
    // A ListBox reuses its row components, so their order among the children says nothing about
    // the row. The row is found by its y within the scrolled content instead. A row that has no
    // visible component gives null, which callers must check.
    auto* content = list.getViewport()->getViewedComponent();
    for (auto* c : content->getChildren())
        if (c->isVisible() && c->getY() == r * list.getRowHeight())
            return c;
    return nullptr;
}

// Holds a history and a panel over it. The steps are declared before the panel, so the panel is
// destroyed first, while the undo manager it was given still exists. Steps can be added before
// open or after it; in the second case the panel shows them after reload or its next poll.
struct PanelRig
{
    Steps steps;
    std::unique_ptr<HistoryPanel> panel;
    juce::StringArray said;
    int closes = 0;

    void open (int height = 400)
    {
        panel = std::make_unique<HistoryPanel> (steps.undo);
        panel->setBounds (0, 0, 320, height);
        panel->onStatus = [this] (const juce::String& s) { said.add (s); };
        panel->onClose = [this] { ++closes; };
    }

    std::vector<juce::String> texts() const
    {
        std::vector<juce::String> t;
        for (int r = 0; r < panel->getNumRows(); ++r)
            t.push_back (panel->rowAt (r).text);
        return t;
    }
};
} // namespace

TEST (HistoryPanel, NamesCarryTheLabelAndTheTimeApart)
{
    const auto before = juce::Time::currentTimeMillis();
    const auto named = HistoryPanel::name ("PAINT  A");
    EXPECT_EQ (HistoryPanel::labelOf (named), "PAINT  A");
    EXPECT_GE (HistoryPanel::timeOf (named), before);
    EXPECT_LE (HistoryPanel::timeOf (named), juce::Time::currentTimeMillis());
    // The stored form is the label, the separator 0x1f and the time in milliseconds as decimal
    // digits.
    EXPECT_EQ (named, "PAINT  A" + juce::String::charToString (0x1f) + juce::String (HistoryPanel::timeOf (named)));

    // An empty label is stored as empty, with the separator first. CHANGE is put in only when the
    // label is read.
    const auto empty = HistoryPanel::name ({});
    EXPECT_EQ (empty[0], (juce::juce_wchar) 0x1f);
    EXPECT_TRUE (empty.substring (1).containsOnly ("0123456789"));
    EXPECT_EQ (HistoryPanel::labelOf (empty), "CHANGE");

    const auto us = juce::String::charToString (0x1f);
    // The label ends at the first separator, and the time is read from the digits right after it,
    // up to the first other character: "12x" gives 12 and the second separator is never reached. A
    // missing, negative or too long number gives 0.
    const struct { juce::String name; const char* label; juce::int64 time; } cases[] = {
        { "PLAIN", "PLAIN", 0 },
        { "", "CHANGE", 0 },
        { "A" + us + "12x" + us + "7", "A", 12 },
        { "A" + us, "A", 0 },
        { "A" + us + "-5", "A", 0 },
        { "A" + us + "99999999999999999999999", "A", 0 },   // more digits than a time holds
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (HistoryPanel::labelOf (c.name), c.label) << c.name;
        EXPECT_EQ (HistoryPanel::timeOf (c.name), c.time) << c.name;
    }

    // The time of day with every field two digits wide, in local time.
    const juce::Time early (2024, 2, 5, 3, 4, 5, 0, true);
    // The last constructor argument asks for local time, so the expected text holds in every time
    // zone.
    EXPECT_EQ (HistoryPanel::timeText (early.toMilliseconds()), "03:04:05");
    // Zero is what timeOf gives for a name without a time, so such a row shows an empty time
    // rather than the start of the epoch.
    EXPECT_EQ (HistoryPanel::timeText (0), "");
    EXPECT_EQ (HistoryPanel::timeText (-1000), "");
}

TEST (HistoryPanel, RowsRunNewestFirstAroundTheCurrentState)
{
    PanelRig rig;
    rig.open();
    // With no steps the opening state is also the current one, so a single row stands for both.
    ASSERT_EQ (rig.panel->getNumRows(), 1);
    const auto opened = rig.panel->rowAt (0);
    EXPECT_EQ (opened.text, "NOW   OPENED");
    EXPECT_EQ (opened.time, "");
    EXPECT_EQ (opened.kind, Kind::current);

    rig.steps.addNamed ({ "paint  a", "paint  b", "paint  c" });
    rig.steps.add ({}, 40);                                  // a step with no name at all
    rig.steps.add ("NO TIME", 41);
    rig.steps.undo.undo();
    rig.steps.undo.undo();
    // The panel was opened before the steps were added, and reload brings its rows up to date
    // without waiting for the poll.
    rig.panel->reload();

    // Steps that redo could bring back stand above the current row, so its number is how many
    // there are: two undos out of five steps give row 2. The lower-case labels come out in
    // capitals.
    EXPECT_EQ (rig.panel->currentRow(), 2);
    EXPECT_EQ (rig.texts(), (std::vector<juce::String> { "NO TIME", "CHANGE", "NOW   PAINT  C", "PAINT  B", "PAINT  A", "OPENED" }));
    const Kind kinds[] = { Kind::ahead, Kind::ahead, Kind::current, Kind::behind, Kind::behind, Kind::opened };
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ (rig.panel->rowAt (r).kind, kinds[r]) << r;
    EXPECT_EQ (rig.panel->rowAt (0).time, "");
    // The undo description names the step undo would take back, which is the one that led to the
    // current state, so the current row shows that step's time.
    EXPECT_EQ (rig.panel->rowAt (2).time, HistoryPanel::timeText (HistoryPanel::timeOf (rig.steps.undo.getUndoDescription())));
    EXPECT_EQ (rig.panel->rowAt (2).time.length(), 8);
    EXPECT_EQ (rig.panel->rowAt (5).time, "");
}

TEST (HistoryPanel, AClickWalksTheStateToItsRowAndSaysHowFar)
{
    PanelRig rig;
    // With three steps the value behind row r is 3 - r: row 0 holds 3, and row 3, the opening
    // state, holds 0.
    rig.steps.addNamed ({ "ONE", "TWO", "THREE" });
    rig.open();
    ASSERT_EQ (rig.panel->getNumRows(), 4);
    EXPECT_EQ (rig.steps.value(), 3);

    rig.panel->goTo (0);                                 // the current row: nothing
    EXPECT_EQ (rig.steps.value(), 3);
    EXPECT_TRUE (rig.said.isEmpty());

    rig.panel->goTo (3);                                 // the bottom: every step undone
    EXPECT_EQ (rig.steps.value(), 0);
    EXPECT_EQ (rig.said[0], "UNDO  |  BACK 3 STEPS");
    EXPECT_EQ (rig.panel->currentRow(), 3);
    EXPECT_EQ (rig.panel->rowAt (3).text, "NOW   OPENED");
    // A walk leaves the rows in their places. THREE stays at the top as a step ahead, and only the
    // NOW mark moves.
    EXPECT_EQ (rig.panel->rowAt (0).text, "THREE");

    // From row 3 to row 2 is one redo, and the status uses the singular for it.
    rig.panel->goTo (2);
    EXPECT_EQ (rig.steps.value(), 1);
    EXPECT_EQ (rig.said[1], "REDO  |  FORWARD 1 STEP");
    EXPECT_EQ (rig.panel->currentRow(), 2);

    rig.panel->goTo (0);
    EXPECT_EQ (rig.steps.value(), 3);
    EXPECT_EQ (rig.said[2], "REDO  |  FORWARD 2 STEPS");
    rig.panel->goTo (1);
    EXPECT_EQ (rig.said[3], "UNDO  |  BACK 1 STEP");
    EXPECT_EQ (rig.steps.value(), 2);

    // A new step drops the ones ahead.
    rig.steps.add (HistoryPanel::name ("FOUR"), 9);
    rig.panel->reload();
    // FOUR was added while the state stood at TWO, so THREE is gone for good and the list has four
    // rows again.
    EXPECT_EQ (rig.texts(), (std::vector<juce::String> { "NOW   FOUR", "TWO", "ONE", "OPENED" }));

    // Through the list: a left click on a row goes there; a popup click is the editor's.
    auto* third = rowComponent (rig.panel->getList(), 2);
    ASSERT_NE (third, nullptr);
    Mouse (*third).click ({ 20, 12 }, Mouse::right());
    Mouse (*third).click ({ 20, 12 }, Mouse::with (Mouse::left(), juce::ModifierKeys::ctrlModifier));
    // One check serves both clicks above: neither the right click nor the one with Ctrl has moved
    // the state away from FOUR.
    EXPECT_EQ (rig.steps.value(), 9);
    // Row 2 is ONE, two undos back from FOUR by way of TWO, which gives the value 1.
    Mouse (*third).click ({ 20, 12 });
    EXPECT_EQ (rig.steps.value(), 1);
    EXPECT_EQ (rig.said.getReference (rig.said.size() - 1), "UNDO  |  BACK 2 STEPS");
}

TEST (HistoryPanel, EditsMadeElsewhereShowWithinAPollAndTheCurrentRowStaysInView)
{
    PanelRig rig;
    for (int i = 0; i < 30; ++i)
        rig.steps.add (HistoryPanel::name ("STEP " + juce::String (i)), i + 1);
    rig.open (200);                                      // a list 116 high: four rows and a bit
    auto& list = rig.panel->getList();
    EXPECT_EQ (list.getRowHeight(), 24);

    // The current row counts as in view only when its top and its bottom edge both lie within the
    // visible part of the list.
    const auto inView = [&] {
        const int top = list.getViewport()->getViewPositionY();
        const int row = rig.panel->currentRow();
        return row * 24 >= top && (row + 1) * 24 <= top + list.getViewport()->getMaximumVisibleHeight();
    };
    EXPECT_TRUE (inView());

    for (int i = 0; i < 20; ++i)
        rig.steps.undo.undo();                           // the editor's undo key, say
    // The undos went straight to the manager, so the panel still holds the rows it read when it
    // was opened.
    EXPECT_EQ (rig.panel->currentRow(), 0) << "not yet polled";
    // Pumps messages for longer than one poll takes. Twenty undos leave STEP 0 to STEP 9 applied,
    // so the current row is 20. It starts at 20 * 24 = 480, far below a list 116 high, and the
    // panel has to scroll to it.
    varo::test::pumpMessages (450);
    EXPECT_EQ (rig.panel->currentRow(), 20);
    EXPECT_EQ (rig.panel->rowAt (20).text, "NOW   STEP 9");
    EXPECT_TRUE (inView());

    for (int i = 0; i < 18; ++i)
        rig.steps.undo.redo();
    // Eighteen redos leave two steps ahead. This time reload does the work at once, and it has to
    // scroll back up to row 2.
    rig.panel->reload();
    EXPECT_EQ (rig.panel->currentRow(), 2);
    EXPECT_TRUE (inView());
    // A status belongs to a walk made through the panel; changes it merely notices are not
    // announced.
    EXPECT_TRUE (rig.said.isEmpty());
}

TEST (HistoryPanel, EscapeAsksToCloseOtherKeysGoUp)
{
    PanelRig rig;
    rig.open();
    // Only the bare Escape is consumed. With a modifier, as with other keys, keyPressed returns
    // false, so the key goes on to the parents and the undo shortcut still works while the panel
    // has the focus.
    const struct { juce::KeyPress key; bool consumed; int closes; } cases[] = {
        { juce::KeyPress (juce::KeyPress::escapeKey), true, 1 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0), false, 0 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::ctrlModifier, 0), false, 0 },
        { juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0), false, 0 },
        { juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 'z'), false, 0 },
        { juce::KeyPress (juce::KeyPress::returnKey), false, 0 },
    };
    for (const auto& c : cases)
    {
        rig.closes = 0;
        EXPECT_EQ (rig.panel->keyPressed (c.key), c.consumed) << c.key.getTextDescription();
        EXPECT_EQ (rig.closes, c.closes) << c.key.getTextDescription();
    }

    // Without a callback the key is still consumed, and the empty function must not be called,
    // since calling an empty std::function throws.
    rig.panel->onClose = nullptr;
    EXPECT_TRUE (rig.panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));

    auto& close = rig.panel->getCloseButton();
    EXPECT_EQ (close.getButtonText(), "CLOSE");
    EXPECT_EQ (close.getTooltip(), "Close HISTORY (ESC)");
    EXPECT_EQ (close.getProperties()["style"].toString(), "pill");
    // In a panel of 320 by 400 the button ends at x = 304 and y = 388, which leaves 16 to the
    // right and 12 below. The list ends at y = 356, 8 above the button.
    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (228, 364, 76, 24));
    EXPECT_EQ (rig.panel->getList().getBounds(), juce::Rectangle<int> (12, 40, 296, 316));
    rig.panel->onClose = [&rig] { ++rig.closes; };
    rig.closes = 0;
    close.onClick();
    EXPECT_EQ (rig.closes, 1);
    EXPECT_TRUE (rig.panel->getWantsKeyboardFocus());
}

TEST (HistoryPanel, PaintsTheCurrentRowLitAndTheStepsAheadDimmed)
{
    for (const auto skin : { varo::orvata::Skin::NOCHE, varo::orvata::Skin::BLANCO, varo::orvata::Skin::VARO })
    {
        varo::test::SkinScope scope (skin);
        // Read only after the skin is set, because the palette is that of the current skin.
        const auto& p = varo::orvata::currentPalette();
        PanelRig rig;
        rig.steps.addNamed ({ "ONE", "TWO", "THREE" });
        // One undo gives a row of each kind from the top: THREE ahead, TWO current, ONE behind,
        // then OPENED.
        rig.steps.undo.undo();
        rig.open();

        // Each row painted alone on nothing, so its pixels carry the inks themselves.
        const auto row = [&] (int r) {
            auto* c = rowComponent (rig.panel->getList(), r);
            EXPECT_NE (c, nullptr);
            // A lambda that returns a value can't use ASSERT, so a missing row is reported by
            // EXPECT and replaced by an empty picture instead of being dereferenced.
            return c != nullptr ? Picture::of (*c, 2.0f) : Picture::draw (1, 1, 1.0f, [] (juce::Graphics&) {});
        };
        // Areas within one row. The tint spot lies between the label and the time, where no text
        // is drawn, so it shows the row's background alone.
        const juce::Rectangle<float> label (12, 1, 120, 22), time (230, 1, 60, 22), tintSpot (150, 3, 40, 18);
        const auto dim = varo::legible::reach (p.c7, p.c1, p.light ? 6.0f : 5.0f);
        // The ink of the steps ahead is c7 made opaque and moved 35 % towards c1. It then has to
        // reach only 3, against 5 or 6 for the dim ink, so these rows stay fainter.
        const auto aheadInk = varo::legible::reach (p.c7.withAlpha ((juce::uint8) 255).interpolatedWith (p.c1, 0.35f), p.c1, 3.0f);

        const auto ahead = row (0), current = row (1), behind = row (2), opened = row (3);
        EXPECT_GT (ahead.countNear (label, aheadInk, 2), 20);
        EXPECT_GT (ahead.countNear (time, aheadInk, 2), 10);
        EXPECT_EQ (ahead.countPainted (tintSpot), 0);

        // The current row: a tint with a bar in the accent, the label in the main ink.
        const int tint = p.heading ? 0x29 : 0x38;
        // The row is painted on nothing, so the alpha read here is the tint's own. x = 170 is in
        // the tint spot and x = 3 is in the bar.
        EXPECT_NEAR ((int) current.at (170, 12).getAlpha(), tint, 2);
        EXPECT_EQ (current.at (3, 12).getAlpha(), 255);
        EXPECT_LE (std::abs ((int) current.at (3, 12).getRed() - (int) p.c9.getRed()), 2);
        // The tolerance is 6 here and 2 in the other rows, because this text is blended with the
        // tint beneath it.
        EXPECT_GT (current.countNear (label, p.c8, 6), 20);
        EXPECT_GT (current.countNear (time, dim, 6), 10);

        // Behind and the opening row: the main ink at 0xCC; only transactions have a time.
        for (const auto* older : { &behind, &opened })
        {
            EXPECT_GT (older->countNear (label, p.c8, 2), 20);
            int most = 0;
            // The count is used only to visit the pixels: the test returns false each time and
            // keeps the highest alpha it meets.
            older->count (label, [&most] (juce::Colour c) { most = juce::jmax (most, (int) c.getAlpha()); return false; });
            EXPECT_LE (most, 0xCC);
            EXPECT_EQ (older->countPainted (tintSpot), 0);
        }
        EXPECT_GT (behind.countNear (time, dim, 2), 10);
        EXPECT_EQ (opened.countPainted (time), 0);

        // The panel: its body, and the hint at its foot left of CLOSE.
        const auto whole = Picture::of (*rig.panel);
        EXPECT_GT (whole.countNear ({ 16, 364, 150, 24 }, dim, 6), 10);
        // This point lies below the button, which ends at y = 388, so it shows the panel's body
        // alone.
        EXPECT_GT (whole.at (200, 392).getAlpha(), 0xF0);
    }
}

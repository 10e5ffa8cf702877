// The pattern panel's choices and the header's and panel's keys: the edited pattern clamped and
// kept, the STEPS and SONG tabs with the lit tab, each key's click reaching its action, and the
// menus the keys open answering nothing once the editor has gone.

#include "EditorRig.h"
#include "StateProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>

using varo::test::EditorRig;
namespace orvata = varo::orvata;

namespace
{
int litTab (VaroOrvataEditor& e)
{
    int lit = -1;
    for (int i = 0; i < orvata::kNumPatterns; ++i)
        if (e.patternTabs[i].getToggleState())
            lit = lit == -1 ? i : -2; // two lit tabs read as -2
    return lit;
}
} // namespace

TEST (EditorButtons, TheEditedPatternIsClampedLitAndKept)
{
    EditorRig rig;
    auto& e = rig.open();
    const struct { int asked; int edited; } rows[] = { { 9, 7 }, { -3, 0 }, { 4, 4 } };
    for (const auto& r : rows)
    {
        e.setEditPattern (r.asked);
        EXPECT_EQ (e.grid.pattern, r.edited);
        EXPECT_EQ (e.bass.pattern, r.edited);
        EXPECT_EQ (litTab (e), r.edited);
        EXPECT_EQ (rig.home.readSettings()->getIntValue ("edit", -1), r.edited);
    }

    // With the song shown no tab is lit; the pattern still changes and lights on the way back.
    e.showSong (true);
    e.setEditPattern (2);
    EXPECT_EQ (e.grid.pattern, 2);
    EXPECT_EQ (litTab (e), -1);
    EXPECT_TRUE (e.songTab.getToggleState());
    EXPECT_FALSE (e.stepsTab.getToggleState());
    e.showSong (false);
    EXPECT_EQ (litTab (e), 2);

    // Tab D from the song: the grid on D, D and STEPS lit, both kept.
    e.songTab.onClick();
    EXPECT_TRUE (e.song.isVisible() && e.loopButton.isVisible() && ! e.grid.isVisible());
    EXPECT_TRUE (rig.home.readSettings()->getBoolValue ("song", false));
    e.patternTabs[3].onClick();
    EXPECT_TRUE (e.grid.isVisible() && ! e.song.isVisible() && ! e.loopButton.isVisible());
    EXPECT_EQ (litTab (e), 3);
    EXPECT_TRUE (e.stepsTab.getToggleState());
    EXPECT_FALSE (e.songTab.getToggleState());
    EXPECT_EQ (rig.home.readSettings()->getIntValue ("edit", -1), 3);
    EXPECT_FALSE (rig.home.readSettings()->getBoolValue ("song", true));
}

TEST (EditorButtons, EachKeysClickReachesItsAction)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const int n = (int) orvata::getFactoryPresets().size();

    e.setEditPattern (5);
    auto s = p.liveValues();
    s[(size_t) orvata::soloSlot (2)] = 1.0f; // for CLEAR SOLO to clear
    p.setValues (s, "SOLO");
    const struct { juce::Button* key; const char* step; } rows[] = {
        { &e.beatButton, "RANDOM  BEAT F" },
        { &e.clearButton, "CLEAR  F" },
        { &e.clearSolo, "SOLO  ALL OFF" },
        { &e.nextPreset, "PRESET  " },
        { &e.prevPreset, "PRESET  INIT" },
    };
    for (const auto& r : rows)
    {
        ASSERT_TRUE (r.key->onClick != nullptr) << r.step;
        r.key->onClick();
        EXPECT_TRUE (varo::test::lastStep (p).startsWith (r.step)) << varo::test::lastStep (p);
    }
    EXPECT_EQ (p.getCurrentProgram(), 0);
    e.prevPreset.onClick();
    EXPECT_EQ (p.getCurrentProgram(), n - 1);

    // UNDO and REDO walk the processor's steps; with nothing to undo, nothing changes.
    const auto last = p.liveValues();
    e.undoKey.onClick();
    EXPECT_EQ (p.getCurrentProgram(), 0);
    e.redoKey.onClick();
    EXPECT_TRUE (varo::test::sameState (p.liveValues(), last));
    while (p.undoManager.canUndo())
        e.undoKey.onClick();
    const auto first = p.liveValues();
    e.undoKey.onClick();
    EXPECT_EQ (p.liveValues(), first);
}

TEST (EditorButtons, MenusStillOpenWhenTheEditorGoesChangeNothing)
{
    if (! varo::test::hasDisplay())
        GTEST_SKIP() << "menus need a display";
    EditorRig rig;
    auto& p = *rig.processor;
    const auto before = p.liveValues();

    const std::function<void (VaroOrvataEditor&)> opens[] = {
        [] (VaroOrvataEditor& e) { e.showCopyMenu(); },
        [] (VaroOrvataEditor& e) { e.showModelMenu (3); },
        [] (VaroOrvataEditor& e) { e.showPresetMenu(); },
        [] (VaroOrvataEditor& e) { e.showKitMenu (false); },
        [] (VaroOrvataEditor& e) { e.showKitMenu (true); },
    };
    for (size_t i = 0; i < std::size (opens); ++i)
    {
        auto& e = rig.open();
        e.addToDesktop (0);
        e.setVisible (true);
        opens[i] (e);
        varo::test::pumpMessages (30);
        rig.close();
        juce::PopupMenu::dismissAllActiveMenus();
        varo::test::pumpMessages (30);
        EXPECT_EQ (p.liveValues(), before) << i;
    }
}

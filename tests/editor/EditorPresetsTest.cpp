// The PRESETS menu, loading, stepping and the preset save: the factory list under its groups with
// the loaded preset ticked, the user's files of every product in their submenus, a user preset
// taken with the performer's slots kept and its names in the same undo step, unreadable files
// passed over in silence, and the arrows wrapping round the factory list.

#include "EditorRig.h"
#include "MenuProbe.h"
#include "StateProbe.h"

#include "editor/EditorFiles.h"
#include "processor/UserFilesHalves.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
namespace files = varo::editor::files;
namespace orvata = varo::orvata;

namespace
{
int factoryCount()
{
    return (int) orvata::getFactoryPresets().size();
}

/** Saves the processor's state as a preset of `product` (0 this one, 1..4 the houses' folders). */
juce::File savePresetFile (VaroOrvataEditor& e, const juce::String& name, int product = 0)
{
    const auto own = files::folderOf (orvata::kHoldsPresets).getChildFile (name + ".orvata");
    const auto before = e.processor.held;
    EXPECT_TRUE (e.writePreset (own));
    e.processor.held = before;
    if (product == 0)
        return own;
    const auto there = orvata::userKindFolder (orvata::kHoldsPresets, product)
                           .getChildFile (name + "." + orvata::userFileExtension (orvata::kHoldsPresets, product));
    there.getParentDirectory().createDirectory();
    EXPECT_TRUE (own.moveFileTo (there));
    return there;
}
} // namespace

TEST (EditorPresets, TheMenuListsTheFactoryUnderItsGroupsThenTheUsersFiles)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    ASSERT_LT (factoryCount(), 500); // the KITS and SEQUENCES menus keep 500.. and 999 for themselves

    p.loadFactoryPreset (5);
    auto entries = varo::test::entriesOf (e.buildPresetMenu().menu);
    EXPECT_EQ (varo::test::entryWithId (entries, 1).text, "INIT");
    EXPECT_EQ (varo::test::tickedIds (entries), std::vector<int> { 6 });

    // A header stands wherever the group changes, over the presets of that group.
    const auto& list = orvata::getFactoryPresets();
    juce::String group;
    size_t at = 0;
    for (int i = 0; i < factoryCount(); ++i)
    {
        if (list[(size_t) i].group != group)
        {
            group = list[(size_t) i].group;
            ASSERT_TRUE (entries[at].header) << i;
            EXPECT_EQ (entries[at++].text, group);
        }
        EXPECT_EQ (entries[at].id, i + 1);
        EXPECT_EQ (entries[at++].text, list[(size_t) i].name);
    }
    EXPECT_EQ (at, entries.size()); // no user files yet: nothing more

    // User files: this product's and a house's, in submenus, counted on across them, never ticked.
    const auto mine = savePresetFile (e, "Mine");
    const auto yemba = savePresetFile (e, list[5].name, 1);
    const auto menu = e.buildPresetMenu();
    entries = varo::test::entriesOf (menu.menu);
    ASSERT_EQ (menu.files.size(), 2);
    EXPECT_EQ (menu.files[0], mine);
    EXPECT_EQ (menu.files[1], yemba);
    EXPECT_EQ (varo::test::entryWithId (entries, 1000).submenu, "MY PRESETS");
    EXPECT_EQ (varo::test::entryWithId (entries, 1000).text, "Mine");
    EXPECT_EQ (varo::test::entryWithId (entries, 1001).submenu, "FROM YEMBA PRESETS");
    EXPECT_EQ (varo::test::tickedIds (entries), std::vector<int> { 6 });

    // Saved under another name, the factory preset is no longer the one shown.
    ASSERT_TRUE (e.writePreset (files::folderOf (orvata::kHoldsPresets).getChildFile ("Other")));
    EXPECT_TRUE (varo::test::tickedIds (varo::test::entriesOf (e.buildPresetMenu().menu)).empty());
}

TEST (EditorPresets, AUserPresetKeepsThePerformerAndTakesItsNamesInTheSameStep)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    e.chooseOneOfEach (1);
    const auto saved = p.liveValues();
    const auto file = savePresetFile (e, "Night Kit");

    // Back to INIT with another tempo, the pattern lock on and a solo.
    p.loadFactoryPreset (0);
    auto s = p.liveValues();
    s[orvata::slot::tempo] = 97.0f;
    s[orvata::slot::patternLock] = 1.0f;
    s[(size_t) orvata::soloSlot (3)] = 1.0f;
    s[(size_t) orvata::stepsSlot (0, 0)] = 0x5555;
    p.setValues (s, "PLAYING");
    const auto live = p.liveValues();
    const auto heldBefore = p.held;

    e.presetChosen (1000, e.buildPresetMenu().files);
    EXPECT_EQ (e.statusText, "PRESET  |  NIGHT KIT");
    EXPECT_EQ (p.held.presetName, "Night Kit");
    EXPECT_EQ (p.held.program, 0);
    EXPECT_TRUE (p.held.kitName.isEmpty() && p.held.sequenceName.isEmpty());
    const auto now = p.liveValues();
    // The lock keeps the beat as it plays: only the kit comes from the file.
    auto expected = live;
    for (int i = 0; i < orvata::kNumParams; ++i)
        if (orvata::slotSetOf (i) == orvata::SlotSet::kit)
            expected[(size_t) i] = saved[(size_t) i];
    EXPECT_TRUE (varo::test::sameState (now, expected));
    EXPECT_EQ (varo::test::lastStep (p), "PRESET  Night Kit");

    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), live);
    EXPECT_EQ (p.held.presetName, heldBefore.presetName);

    // Saved after a user preset: its program is 0.
    p.undoManager.redo();
    ASSERT_TRUE (e.writePreset (files::folderOf (orvata::kHoldsPresets).getChildFile ("Again")));
    EXPECT_EQ (juce::XmlDocument::parse (files::folderOf (orvata::kHoldsPresets).getChildFile ("Again.orvata"))
                   ->getStringAttribute ("factory"),
               "0");
}

TEST (EditorPresets, FilesThatAreGoneOrNotOursChangeNothingAndSayNothing)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto gone = savePresetFile (e, "Gone");
    const auto folder = gone.getParentDirectory();
    folder.getChildFile ("broken.orvata").replaceWithText ("<not xml");
    folder.getChildFile ("foreign.orvata").replaceWithText ("<?xml version=\"1.0\"?><SOMETHING_ELSE/>");
    const auto menu = e.buildPresetMenu();
    ASSERT_EQ (menu.files.size(), 3);
    ASSERT_TRUE (gone.deleteFile());

    e.say ("BEFORE");
    const auto step = p.undoManager.getUndoDescription();
    const auto before = p.liveValues();
    const auto held = p.held.presetName;
    for (int id : { 1000, 1001, 1002, 1003, 0, -1 })
    {
        e.presetChosen (id, menu.files);
        EXPECT_EQ (p.liveValues(), before) << id;
        EXPECT_EQ (p.held.presetName, held) << id;
        EXPECT_EQ (e.statusText, "BEFORE") << id;
    }
    EXPECT_EQ (p.undoManager.getUndoDescription(), step);
}

TEST (EditorPresets, FactoryLoadsAndTheArrowsWrapRoundTheFactoryList)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const int n = factoryCount();
    const auto& list = orvata::getFactoryPresets();

    e.presetChosen (4, {});
    EXPECT_EQ (p.getCurrentProgram(), 3);
    EXPECT_EQ (e.statusText, "PRESET  |  " + list[3].name.toUpperCase() + "  |  UNDO BRINGS BACK WHAT YOU HAD");

    const struct { int from; int step; int to; } rows[] = {
        { 0, -1, n - 1 }, { n - 1, +1, 0 }, { 3, +1, 4 }, { 3, -1, 2 },
    };
    for (const auto& r : rows)
    {
        p.loadFactoryPreset (r.from);
        e.stepPreset (r.step);
        EXPECT_EQ (p.getCurrentProgram(), r.to) << r.from << " " << r.step;
        EXPECT_EQ (e.statusText, "PRESET  |  " + list[(size_t) r.to].name.toUpperCase() + "  |  UNDO BRINGS BACK WHAT YOU HAD");
    }

    // After a user preset the program is 0: ">" gives the second factory preset.
    savePresetFile (e, "User");
    e.presetChosen (1000, e.buildPresetMenu().files);
    e.stepPreset (+1);
    EXPECT_EQ (p.getCurrentProgram(), 1);
}

TEST (EditorPresets, TheSaveDialogIsTheFrameworksOwnAndGoesWithTheEditor)
{
    EditorRig rig;
    auto& e = rig.open();
    e.processor.held.presetName = "../Odd/.name";
    EXPECT_EQ (varo::editor::files::defaultFile (orvata::kHoldsPresets, e.processor.held.presetName).getFileName(),
               "Odd.name.orvata");
    if (! varo::test::hasDisplay())
        GTEST_SKIP() << "the dialog needs a display";

    e.savePreset();
    ASSERT_NE (e.chooser, nullptr);
    EXPECT_TRUE (files::folderOf (orvata::kHoldsPresets).isDirectory());
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    e.saveHalf (true); // replaces the first dialog
    ASSERT_NE (e.chooser, nullptr);
    EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), cwd);
    rig.close(); // the open dialog goes with the editor
    varo::test::pumpMessages (50);
}

// The KITS and SEQUENCES menus: their items and ticks, the half each choice takes (and the half
// it leaves), the basic beats, the save item, and the first name the save dialog offers.

#include "EditorRig.h"
#include "MenuProbe.h"
#include "StateProbe.h"

#include "editor/EditorFiles.h"
#include "presets/Basics.h"
#include "processor/UserFilesHalves.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
namespace files = varo::editor::files;
namespace orvata = varo::orvata;

namespace
{
/** A step string of a lane in a pattern, "x" a hit, "X" an accent, "." a rest. */
juce::String stepsOf (const orvata::State& s, int lane, int pattern)
{
    // A pattern keeps two masks side by side, the hits at slot k and the accents at k + 1, with
    // bit i standing for step i. The accent bit is read only where the hit bit is set, so an
    // accent without a hit comes out as a rest.
    const auto k = (size_t) orvata::stepsSlot (lane, pattern);
    const int steps = orvata::maskOf (s[k]), accents = orvata::maskOf (s[k + 1]);
    juce::String out;
    for (int i = 0; i < 16; ++i)
        out << ((steps >> i) & 1 ? ((accents >> i) & 1 ? "X" : "x") : ".");
    return out;
}

// Gives the position in the basics list, which the SEQUENCES menu offers as item id 500 +
// position, or -1 when no name matches. Check the result before using it as an index.
int indexOfBasic (const juce::String& name)
{
    const auto& list = varo::beats::basics();
    for (int i = 0; i < (int) list.size(); ++i)
        if (list[(size_t) i].name == name)
            return i;
    return -1;
}

/** The first factory preset of a house. */
int firstOfHouse (int house)
{
    const auto& list = orvata::getFactoryPresets();
    for (int i = 0; i < (int) list.size(); ++i)
        if (list[(size_t) i].house == house)
            return i;
    return -1;
}
} // namespace

// The ticks come from the names in p.held, so both are set before a menu is built. The kit file is
// also written first, so that KITS has one user file to list.
TEST (EditorKitMenus, TheMenusItemsAndTheirTicks)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto& list = orvata::getFactoryPresets();
    p.held.kitName = list[4].name;
    p.held.sequenceName = "BROKEN";

    // A user kit named like the held kit is listed, never ticked.
    ASSERT_TRUE (e.writeHalf (false, files::folderOf (orvata::kHoldsKits).getChildFile (list[4].name)));

    // Factory items have the id index + 1, so the held kit at index 4 is ticked as 5. A null files
    // field means that menu must come back without user files.
    const struct { bool sequences; const char* header; const char* save; std::vector<int> ticked; const char* files; } rows[] = {
        { false, "KITS  (THE SOUND: EVERY LANE'S DRUM, ITS HOUSE AND BOX, THE MASTER; THE BEAT STAYS)",
          "SAVE THIS KIT ...", { 5 }, "MY KITS" },
        { true, "SEQUENCES  (THE BEAT: STEPS, GROOVE, PLAY, SONG; THE KIT STAYS)", "SAVE THIS SEQUENCE ...",
          { 500 + indexOfBasic ("BROKEN") }, nullptr },
    };
    for (const auto& r : rows)
    {
        const auto menu = e.buildKitMenu (r.sequences);
        const auto entries = varo::test::entriesOf (menu.menu);
        EXPECT_TRUE (entries.front().header);
        EXPECT_EQ (entries.front().text, r.header);
        EXPECT_EQ (entries.back().id, VaroOrvataEditor::kSaveHalfItem);
        EXPECT_EQ (entries.back().text, r.save);
        EXPECT_TRUE (entries[entries.size() - 2].separator);
        // The whole list of ticks is compared, so a second tick on the user file at id 1000 would
        // fail here.
        EXPECT_EQ (varo::test::tickedIds (entries), r.ticked);
        for (int i = 0; i < (int) list.size(); ++i)
            EXPECT_EQ (varo::test::entryWithId (entries, i + 1).text, list[(size_t) i].name);

        // BASICS only in SEQUENCES, in their order.
        const auto& basics = varo::beats::basics();
        // This check is fatal because the loop below reads basics[0] to basics[11]; with a shorter
        // list it would read past the end.
        ASSERT_EQ (basics.size(), 12u);
        for (int i = 0; i < 12; ++i)
        {
            const auto item = varo::test::entryWithId (entries, 500 + i);
            // In KITS these ids must be absent, and a lookup that finds nothing is expected to
            // give an entry with empty text.
            EXPECT_EQ (item.text, r.sequences ? basics[(size_t) i].name : juce::String()) << i;
            if (r.sequences)
            {
                EXPECT_EQ (item.submenu, "BASICS  (A: THE BEAT, B: ITS FILL; PLAYS A A A B)");
            }
        }
        EXPECT_EQ (menu.files.size(), r.files != nullptr ? 1 : 0);
        if (r.files != nullptr)
        {
            EXPECT_EQ (varo::test::entryWithId (entries, 1000).submenu, r.files);
        }
    }

    // The user kit named like a factory preset is the file, not the preset.
    const auto menu = e.buildKitMenu (false);
    // The tune of lane 0 goes up by 1 after the file was written, so the file still holds the old
    // value. Choosing id 1000, the first of menu.files, must bring the tune back down by that same
    // 1.
    auto s = p.liveValues();
    s[(size_t) orvata::laneSlot (0, orvata::kTune)] += 1.0f;
    p.setValues (s, "TUNED");
    e.kitChosen (false, 1000, menu.files);
    EXPECT_EQ (p.liveValues()[(size_t) orvata::laneSlot (0, orvata::kTune)], s[(size_t) orvata::laneSlot (0, orvata::kTune)] - 1.0f);
}

TEST (EditorKitMenus, AFactoryKitOrBeatTakesItsHalfAndLeavesTheRest)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto& list = orvata::getFactoryPresets();

    for (const bool sequences : { false, true })
    {
        // The two passes use presets of different houses, 3 for the beat and 1 for the kit. The
        // index is checked before it reaches the list, since -1 means the house has no preset.
        const int index = firstOfHouse (sequences ? 3 : 1);
        ASSERT_GE (index, 0);
        e.setEditPattern (0);
        e.writeBeat();
        auto s = p.liveValues();
        // These edits set the live state apart from a plain start. The slot's set decides whether
        // the choice overwrites an edit or has to leave it alone.
        s[orvata::slot::tempo] = 133.0f;
        s[(size_t) orvata::soloSlot (5)] = 1.0f;
        p.setValues (s, "LIVE");
        const auto live = p.liveValues();

        e.kitChosen (sequences, index + 1, {});
        const auto now = p.liveValues();
        const auto name = list[(size_t) index].name;
        const auto taken = sequences ? orvata::SlotSet::beat : orvata::SlotSet::kit;
        // The expected state starts as the live one and takes from the preset only the slots of
        // the chosen half. One comparison therefore catches both a slot that was missed and a slot
        // of another set that was touched.
        auto expected = live;
        for (int i = 0; i < orvata::kNumParams; ++i)
            if (orvata::slotSetOf (i) == taken)
                expected[(size_t) i] = list[(size_t) index].state[(size_t) i];
        EXPECT_TRUE (varo::test::sameState (now, expected)) << name;
        EXPECT_EQ (e.statusText, sequences ? "SEQUENCE  |  " + name.toUpperCase() + "  |  THE KIT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD"
                                           : "KIT  |  " + name.toUpperCase() + "  |  THE BEAT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD");
        p.undoManager.undo();
        EXPECT_EQ (p.liveValues(), live);
    }
}

// The song, bass and play slots get values of their own first, so that a choice which overwrites
// them shows. Play is meant to change, from 6 to 3; the song and the bass are meant to stay.
TEST (EditorKitMenus, BasicBeatsWriteEveryPatternAndLeaveTheSongAndTheBass)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    auto s = p.liveValues();
    s[(size_t) orvata::songSlot (0)] = 3.0f;
    s[(size_t) orvata::bassSlot (0)] = 0x0f0f;
    s[orvata::slot::play] = 6.0f;
    p.setValues (s, "SONG");
    const auto before = p.liveValues();

    // Each row looks at one lane. In BACKBEAT, lane 0 hits steps 0, 8 and 10 in the first pattern,
    // and the second drops step 10; STEPPER has the same steps in both.
    const struct { const char* name; int lane; const char* a; const char* b; } rows[] = {
        { "HALF TIME", 6, "..............x.", "................" },
        { "FOUR ON THE FLOOR", 1, "................", "............x.xX" },
        { "BACKBEAT", 0, "X.......x.x.....", "X.......x......." },
        { "STEPPER", 7, "x...x...x...x...", "x...x...x...x..." },
    };
    // Nothing is reset between rows, so each beat is written over the last one and must replace
    // its steps completely.
    for (const auto& r : rows)
    {
        const int index = indexOfBasic (r.name);
        ASSERT_GE (index, 0) << r.name;
        e.kitChosen (true, 500 + index, {});
        const auto now = p.liveValues();
        EXPECT_EQ (stepsOf (now, r.lane, 0), r.a) << r.name;
        EXPECT_EQ (stepsOf (now, r.lane, 1), r.b) << r.name;
        for (int pattern = 2; pattern < 8; ++pattern)
            EXPECT_EQ (stepsOf (now, r.lane, pattern), r.a) << r.name << pattern;
        EXPECT_EQ (now[orvata::slot::play], 3.0f);
        EXPECT_EQ (now[orvata::slot::length], 16.0f);
        EXPECT_EQ (now[orvata::slot::rate], 2.0f);
        EXPECT_EQ (now[orvata::slot::swing], varo::beats::basics()[(size_t) index].swing);
        // Both ranges are compared with the state from before the first row, so a change made by
        // any of the four choices would still show after the later ones.
        for (int k = orvata::slot::songLength; k <= 181; ++k)
            EXPECT_EQ (now[(size_t) k], before[(size_t) k]) << k;
        for (int k = orvata::slot::bassOn; k < orvata::kNumParams; ++k)
            EXPECT_EQ (now[(size_t) k], before[(size_t) k]) << k;
        EXPECT_EQ (p.held.sequenceName, r.name);
        EXPECT_EQ (e.statusText, "SEQUENCE  |  " + juce::String (r.name) + "  |  THE KIT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD");
    }
    // In the KITS menu the same ids are nothing.
    const auto now = p.liveValues();
    // The last row left a status line, so it is emptied first; otherwise the check for silence
    // below could not pass.
    e.say ({});
    e.kitChosen (false, 500, {});
    EXPECT_EQ (p.liveValues(), now);
    EXPECT_TRUE (e.statusText.isEmpty());
}

TEST (EditorKitMenus, TheSaveDialogOffersTheHeldNameOrThePresetsName)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    p.held.presetName = "Warm";
    p.held.kitName = {};
    p.held.sequenceName = "Groove 2";
    // No kit name is held, so the preset's name steps in. The sequence has a held name, which wins
    // over the preset's. The half also decides the folder and the file extension.
    EXPECT_EQ (e.halfFile (false), files::folderOf (orvata::kHoldsKits).getChildFile ("Warm.orvatakit"));
    EXPECT_EQ (e.halfFile (true), files::folderOf (orvata::kHoldsSequences).getChildFile ("Groove 2.orvataseq"));
}

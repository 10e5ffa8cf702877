// The module menus: each module of the canvas finds its controls by where they lie, puts them
// back to their defaults as one undo step, and a lane also clears its steps in the edited
// pattern or plays its drum.

#include "EditorRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using varo::test::EditorRig;
namespace orvata = varo::orvata;
using orvata::ui::HistoryPanel;

namespace
{

std::vector<int> range (int first, int last)
{
    std::vector<int> v ((size_t) (last - first + 1));
    std::iota (v.begin(), v.end(), first);
    return v;
}

std::vector<int> sorted (std::vector<int> v)
{
    std::sort (v.begin(), v.end());
    return v;
}

VaroOrvataEditor::ModuleZone zoneNamed (const VaroOrvataEditor& e, const juce::String& name)
{
    for (const auto& z : e.moduleZones())
        if (z.name == name)
            return z;
    return {};
}

std::vector<int> slotsOf (const VaroOrvataEditor& e, const juce::String& name)
{
    std::vector<int> slots;
    e.collectModule (zoneNamed (e, name), slots);
    return slots;
}

juce::String lastLabel (VaroOrvataProcessor& p)
{
    return HistoryPanel::labelOf (p.undoManager.getUndoDescription());
}

} // namespace

TEST (EditorModuleMenus, EachModuleCollectsTheSlotsOfItsOwnControls)
{
    EditorRig rig;
    auto& e = rig.open();

    const auto names = VaroOrvataEditor::laneNames();
    ASSERT_EQ (names.size(), 8);
    EXPECT_EQ (names[0], "LANE 1");
    EXPECT_EQ (names[7], "LANE 8");

    // Lane 3: its nine knobs and switches, its SOLO, box and drum.
    auto lane3 = range (8 + 13 * 2, 8 + 13 * 2 + 8);
    lane3.insert (lane3.end(), { 190 + 2, 182 + 2, 198 + 2 });
    const std::pair<const char*, std::vector<int>> modules[] = {
        { "LANE 3", sorted (lane3) },
        { "THE PATTERN", { 0, 1, 2, 3, 4, 5, 6 } },   // LOOP shows with the song only
        { "THE BELLOWS", range (112, 115) },          // not TEMPO
        { "THE BASS", range (302, 314) },
    };
    for (const auto& [name, slots] : modules)
        EXPECT_EQ (sorted (slotsOf (e, name)), slots) << name;

    e.showSong (true);
    EXPECT_EQ (sorted (slotsOf (e, "THE PATTERN")), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 149 }));

    // The zones' geometry: lanes below the section's title band, one column each.
    const auto zones = e.moduleZones();
    ASSERT_EQ (zones.size(), 11u);
    EXPECT_EQ (zones[2].area, juce::Rectangle<int> (24 + 2 * ((e.voicesArea.getWidth()) / 8), 226,
                                                    e.voicesArea.getWidth() / 8, 274));
    EXPECT_EQ (zones[8].area, e.patternArea);
    EXPECT_EQ (zones[10].name, "THE BASS");
}

TEST (EditorModuleMenus, ALaneMenuOffersResetClearForTheEditedPatternAndHear)
{
    EditorRig rig;
    auto& e = rig.open();
    e.setEditPattern (1);

    const auto itemsOf = [] (const juce::PopupMenu& menu) {
        juce::StringArray items;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            items.add (juce::String (it.getItem().itemID) + (it.getItem().isSectionHeader ? " header " : " ")
                       + it.getItem().text);
        return items;
    };
    EXPECT_EQ (itemsOf (e.moduleMenu (zoneNamed (e, "LANE 3"))),
               juce::StringArray ("0 header LANE 3", "1 RESET LANE 3  (back to the start; UNDO takes it back)",
                                  "2 CLEAR ITS STEPS IN B", "3 HEAR IT"));
    EXPECT_EQ (itemsOf (e.moduleMenu (zoneNamed (e, "THE BELLOWS"))),
               juce::StringArray ("0 header THE BELLOWS", "1 RESET THE BELLOWS  (back to the start; UNDO takes it back)"));
}

TEST (EditorModuleMenus, ResetClearAndHearAreTheirOwnUndoSteps)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    // Lane 3 moved away from its defaults, with steps in A and B; TEMPO moved too.
    auto moved = p.liveValues();
    for (int slot : range (8 + 13 * 2, 8 + 13 * 2 + 8))
        moved[(size_t) slot] = orvata::getParamSpec (slot).max;
    moved[182 + 2] = 3.0f;
    moved[17 + 13 * 2] = moved[19 + 13 * 2] = 0x0F0F;
    moved[18 + 13 * 2] = moved[20 + 13 * 2] = 0x0101;
    moved[7] = 150.0f;
    moved[112] = orvata::getParamSpec (112).max;
    p.setValues (moved, HistoryPanel::name ("SET UP"));

    // RESET LANE 3: its controls go back, its steps and everything else stay.
    e.moduleMenuChosen ("LANE 3", slotsOf (e, "LANE 3"), 2, 1);
    auto expected = moved;
    for (int slot : slotsOf (e, "LANE 3"))
        expected[(size_t) slot] = orvata::getParamSpec (slot).def;
    EXPECT_EQ (p.liveValues(), expected);
    EXPECT_EQ (lastLabel (p), "RESET  LANE 3");
    EXPECT_EQ (e.statusText, "RESET  LANE 3   (UNDO TAKES IT BACK)");

    // Again: nothing differs, so no step, but the line still says it.
    const auto steps = p.undoManager.getUndoDescriptions();
    e.say ({});
    e.moduleMenuChosen ("LANE 3", slotsOf (e, "LANE 3"), 2, 1);
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
    EXPECT_EQ (e.statusText, "RESET  LANE 3   (UNDO TAKES IT BACK)");

    // RESET THE BELLOWS leaves TEMPO where it is.
    e.moduleMenuChosen ("THE BELLOWS", slotsOf (e, "THE BELLOWS"), -1, 1);
    EXPECT_FLOAT_EQ (p.liveValues()[112], orvata::getParamSpec (112).def);
    EXPECT_FLOAT_EQ (p.liveValues()[7], 150.0f);

    // CLEAR with B edited: only B's steps and accents of lane 3.
    e.setEditPattern (1);
    const auto before = p.liveValues();
    e.moduleMenuChosen ("LANE 3", slotsOf (e, "LANE 3"), 2, 2);
    expected = before;
    expected[19 + 13 * 2] = expected[20 + 13 * 2] = 0.0f;
    EXPECT_EQ (p.liveValues(), expected);
    EXPECT_EQ (lastLabel (p), "CLEAR  LANE 3 B");
    EXPECT_EQ (e.statusText, "CLEAR  |  LANE 3  |  UNDO TAKES IT BACK");
    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), before);

    // HEAR IT plays the lane at 0.9; a dismissed menu does nothing.
    e.moduleMenuChosen ("LANE 3", slotsOf (e, "LANE 3"), 2, 3);
    EXPECT_FLOAT_EQ (p.auditions[2].load(), 0.9f);
    const auto now = p.liveValues();
    e.moduleMenuChosen ("LANE 3", slotsOf (e, "LANE 3"), 2, 0);
    EXPECT_EQ (p.liveValues(), now);
}

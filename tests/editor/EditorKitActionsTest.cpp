// The kit actions as the editor carries them out: SOLO ALONE and CLEAR SOLO, a lane's box menu
// and its two ways of taking a box, the wall's kits and the picker's choice with their status
// lines, each one undo step.

#include "EditorRig.h"
#include "MenuProbe.h"
#include "StateProbe.h"

#include "views/KitActions.h"

#include <gtest/gtest.h>

#include <set>

using varo::test::EditorRig;
namespace orvata = varo::orvata;

namespace
{
int soloMask (VaroOrvataProcessor& p)
{
    const auto s = p.liveValues();
    int mask = 0;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        if (s[(size_t) orvata::soloSlot (lane)] >= 0.5f)
            mask |= 1 << lane;
    return mask;
}

void setSolos (VaroOrvataProcessor& p, int mask)
{
    auto s = p.liveValues();
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        s[(size_t) orvata::soloSlot (lane)] = (mask >> lane) & 1 ? 1.0f : 0.0f;
    p.setValues (s, "SOLOS");
}
} // namespace

TEST (EditorKitActions, SoloAloneAndClearSolo)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const struct { int before; int lane; int after; const char* label; } rows[] = {
        { 0, 2, 0b100, "SOLO  LANE 3 ALONE" },
        { 0b100, 2, 0, "SOLO  ALL OFF" },
        { 0b10100, 2, 0b100, "SOLO  LANE 3 ALONE" },
        { 0b1, 7, 0b10000000, "SOLO  LANE 8 ALONE" },
    };
    for (const auto& r : rows)
    {
        setSolos (p, r.before);
        e.say ({});
        e.soloAlone (r.lane);
        EXPECT_EQ (soloMask (p), r.after) << r.label;
        EXPECT_EQ (varo::test::lastStep (p), r.label);
        EXPECT_TRUE (e.statusText.isEmpty());
        p.undoManager.undo();
        EXPECT_EQ (soloMask (p), r.before) << r.label;
    }

    setSolos (p, 0b1011);
    e.clearSolos();
    EXPECT_EQ (soloMask (p), 0);
    EXPECT_EQ (varo::test::lastStep (p), "SOLO  ALL OFF");
}

TEST (EditorKitActions, TheLaneBoxMenuOffersTheHousesBoxesTwoWays)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    // Lane 2 plays MAVESSA's clap in a box of another house: the tick is MAVESSA's home box.
    auto s = p.liveValues();
    orvata::applySound (s, 2, 2, 2, 3, true);
    p.setValues (s, "SET");

    const auto entries = varo::test::entriesOf (e.buildModelMenu (2));
    const auto names = orvata::getModelNames();
    ASSERT_FALSE (entries.empty());
    EXPECT_TRUE (entries[0].header);
    EXPECT_EQ (entries[0].text, "THE MAVESSA CLAP FROM ... (ONLY THE CIRCUIT, ITS KNOBS STAY)");
    for (int b = 18; b < 26; ++b)
    {
        EXPECT_EQ (varo::test::entryWithId (entries, b + 1).text, names[b]);
        EXPECT_EQ (varo::test::entryWithId (entries, b + 1).submenu, "");
        EXPECT_EQ (varo::test::entryWithId (entries, b + 101).text, names[b]);
        EXPECT_EQ (varo::test::entryWithId (entries, b + 101).submenu, "THE MAVESSA CLAP AS IT CAME (ITS KNOBS TOO)");
    }
    EXPECT_EQ (varo::test::tickedIds (entries), std::vector<int> { 24 + 1 });
    EXPECT_EQ (varo::test::entryWithId (entries, 200).text, "OPEN THE BOXES ...");
    EXPECT_EQ (varo::test::entryWithId (entries, 17).id, 0); // no box of another house

    // The circuit only keeps the knobs; the same box as it came voices them.
    const auto before = p.liveValues();
    e.modelChosen (2, 2, 2, 20 + 1);
    auto after = p.liveValues();
    EXPECT_EQ (after[(size_t) orvata::boxSlot (2)], 20.0f);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ (after[(size_t) orvata::laneSlot (2, k)], before[(size_t) orvata::laneSlot (2, k)]) << k;
    const auto label = "LANE 3  MAVESSA CLAP  " + names[20];
    EXPECT_EQ (varo::test::lastStep (p), label);
    EXPECT_EQ (e.statusText, label + "  |  UNDO TAKES IT BACK");

    e.modelChosen (2, 2, 2, 20 + 101);
    auto voiced = before;
    orvata::applySound (voiced, 2, 2, 2, 20, true);
    EXPECT_TRUE (varo::test::sameState (p.liveValues(), voiced));
    EXPECT_EQ (varo::test::lastStep (p), label + "  AS IT CAME");

    // Dismissed: nothing.
    const auto now = p.liveValues();
    e.modelChosen (2, 2, 2, 0);
    EXPECT_EQ (p.liveValues(), now);
}

TEST (EditorKitActions, TheWallsKitsAndThePickersChoiceEachSayWhatTheyDid)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto first = p.liveValues();

    // Through the wall's and the picker's own callbacks; each of the wall's kits hides it.
    e.showBoxes (true);
    e.boxes.onHouse (3);
    EXPECT_FALSE (e.boxes.isVisible());
    const auto s = p.liveValues();
    const int boxes[] = { 26, 27, 26, 28, 29, 27, 28, 29 };
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ (s[(size_t) orvata::boxSlot (lane)], (float) boxes[lane]) << lane;
    EXPECT_EQ (e.statusText, "ONE OF EACH  QUELIMAR  |  EIGHT DRUMS FROM EIGHT OF ITS BOXES  |  UNDO TAKES IT BACK");

    e.showBoxes (true);
    e.boxes.onPick (12, true);
    EXPECT_FALSE (e.boxes.isVisible());
    EXPECT_EQ (e.statusText, orvata::getModelNames()[12]
                                 + "  CIRCUITS ONLY  |  EACH LANE CAN PLAY ANY DRUM OF ANY HOUSE  |  UNDO TAKES IT BACK");

    e.showBoxes (true);
    e.boxes.onThree();
    EXPECT_FALSE (e.boxes.isVisible());
    EXPECT_EQ (e.statusText, "THREE HOUSES  |  A KIT ACROSS THREE OR MORE OF YEMBA, ZUNTAR, MAVESSA AND QUELIMAR  |  UNDO TAKES IT BACK");
    std::set<int> houses;
    for (int lane = 0; lane < 8; ++lane)
        houses.insert (orvata::ui::laneHouse (p.liveValues(), lane));
    EXPECT_GE (houses.size(), 3u);

    // A box of another house plays the drum's home box, and its year is the one named.
    e.picker.onPick (0, 1, 0, 3, false);
    const auto year = orvata::getModelYears()[14];
    EXPECT_EQ (e.statusText, "LANE 1  ZUNTAR " + orvata::getDrumNames (1)[0] + "  " + year
                                 + "  KNOBS KEPT  |  UNDO TAKES IT BACK");
    EXPECT_EQ (p.auditions[0].load(), -0.8f);

    // Each was one step: four undos bring back the first kit.
    for (int i = 0; i < 4; ++i)
        p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), first);
}

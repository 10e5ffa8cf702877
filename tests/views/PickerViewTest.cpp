// The drum picker as a view: its hit test, what a click on a drum or a year reports, its hover
// help, its keys, how it follows a lane, and how it marks the lane's drum and box.

#include "views/PickerView.h"

#include "look/Skins.h"
#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using namespace varo::orvata::ui;
using varo::test::Mouse;
using varo::test::Picture;
using Spot = PickerView::Spot;

namespace
{
// The arguments of one onPick call, in the callback's own order. It stays an aggregate so that
// calls and expected tables can both be written as braced lists.
struct Pick
{
    int lane, house, drum, box;
    bool asItCame;
};

// A picker whose callbacks write into the rig itself. The lambdas capture this, so a rig has to
// stay where it was built: a copy's picker would still report into the first rig.
struct PickerRig
{
    PickerView picker;
    std::vector<Pick> picks;
    int closes = 0;

    PickerRig()
    {
        picker.onPick = [this] (int lane, int house, int drum, int box, bool asItCame) { picks.push_back ({ lane, house, drum, box, asItCame }); };
        picker.onClose = [this] { ++closes; };
    }

    /** The centre of a spot's cell. */
    juce::Point<float> drumAt (int house, int drum) const { return picker.drumArea (house, drum).getCentre(); }
    juce::Point<float> yearAt (int house, int index) const { return picker.yearArea (house, index).getCentre(); }
};
} // namespace

TEST (Picker, HitTestFindsCloseDrumsAndYearsAndNothingElse)
{
    PickerRig r;
    // The rig sets no size, so these are the picker's own dimensions. The test stops here if they
    // differ, because the coordinates below are measured against them.
    ASSERT_EQ (r.picker.getWidth(), 940);
    ASSERT_EQ (r.picker.getHeight(), 252);
    const auto& p = r.picker;

    // Column width (940 - 28) / 4 = 228: drums 106 wide, years 40.4 wide.
    EXPECT_EQ (p.drumArea (1, 3), juce::Rectangle<float> (14 + 228 + 112, 68 + 26, 106, 22));
    // Five years fit a row, so index 7 is row 1, column 2. The pitch is 40.4 plus a gap of 4,
    // which puts x at 14 + 88.8 = 102.8; five years and four gaps fill 218, the same as two drums
    // of 106 and their gap of 6.
    const auto year = p.yearArea (0, 7);   // the third year of the second row
    EXPECT_NEAR (year.getX(), 14 + 2 * 44.4f, 1.0e-4f);
    EXPECT_NEAR (year.getWidth(), 40.4f, 1.0e-4f);
    EXPECT_EQ (year.getY(), 202.0f);
    EXPECT_EQ (year.getHeight(), 18.0f);

    // A spot reads house, drum, box, close, with -1 for what does not apply. The box is numbered
    // across all houses, not within one: house 1 starts at 10, so its index 7 is box 17, and house
    // 3 starts at 26, so its index 3 is box 29.
    const struct { juce::Point<float> at; Spot spot; } cases[] = {
        { { 940 - 78, 6 }, { -1, -1, -1, true } },
        { { 940 - 14.5f, 27.5f }, { -1, -1, -1, true } },
        { { 14, 68 }, { 0, 0, -1, false } },
        { p.drumArea (3, 7).getBottomRight() - juce::Point<float> (0.5f, 0.5f), { 3, 7, -1, false } },
        { p.drumArea (3, 7).getBottomRight(), {} },                 // the far edges are outside
        { r.yearAt (0, 9), { 0, -1, 9, false } },                    // YEMBA's second row
        { r.yearAt (3, 3), { 3, -1, 29, false } },                   // QUELIMAR's TESKA
        { { p.yearArea (3, 3).getCentreX(), 180 + 22 + 9 }, {} },    // QUELIMAR has no second row
        { r.yearAt (1, 7), { 1, -1, 17, false } },
        { { 100, 17 }, {} },                                          // the title
        { { 60, 45 }, {} },                                           // a column header
        { { 14 + 106 + 3, 79 }, {} },                                 // between two drums
        { { 400, 240 }, {} },                                         // the footer
    };
    for (const auto& c : cases)
        EXPECT_TRUE (p.spotAt (c.at) == c.spot) << c.at.toString();
}

TEST (Picker, ClicksReportDrumsAndYearsWithTheRightDrum)
{
    PickerRig r;
    // The lane sits in house 0 while most clicks land in house 1, so the two ways of choosing a
    // drum for a year can be told apart. Box 12 is what a drum click in house 1 has to report.
    r.picker.lane = 2;           // the clap lane, on YEMBA's clap from 2003
    r.picker.laneHouse = 0;
    r.picker.laneDrum = 2;
    r.picker.laneBox = 2;
    r.picker.boxPerHouse[1] = 12;
    Mouse mouse (r.picker);

    mouse.down (r.drumAt (1, 3));
    mouse.down (r.drumAt (1, 3), Mouse::with (Mouse::left(), juce::ModifierKeys::shiftModifier));
    mouse.down (r.yearAt (1, 5));                                       // ZUNTAR 2010: its clap is drum 7
    mouse.down (r.yearAt (0, 8), Mouse::right());                       // any button; the lane's own drum
    ASSERT_EQ (r.picks.size(), 4u);
    // The first two rows differ only in asItCame, which Shift turns off. The third is a year in
    // another house, so the drum comes from the lane's role there; the fourth is in the lane's own
    // house, so laneDrum 2 is kept although the box changes to 8.
    const Pick expected[] = { { 2, 1, 3, 12, true }, { 2, 1, 3, 12, false }, { 2, 1, 7, 15, true }, { 2, 0, 2, 8, true } };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (r.picks[(size_t) i].house, expected[i].house) << i;
        EXPECT_EQ (r.picks[(size_t) i].drum, expected[i].drum) << i;
        EXPECT_EQ (r.picks[(size_t) i].box, expected[i].box) << i;
        EXPECT_EQ (r.picks[(size_t) i].asItCame, expected[i].asItCame) << i;
        EXPECT_EQ (r.picks[(size_t) i].lane, 2) << i;
    }
    EXPECT_EQ (r.picker.boxPerHouse[1], 15) << "a year click chooses its box in its house";
    EXPECT_EQ (r.picker.boxPerHouse[0], 8);

    // The snare lane's role in ZUNTAR is drum 4; a year is chosen even with nobody listening.
    r.picker.lane = 1;
    // laneHouse is still 0, so a year in house 1 has to look up the role of lane 1 and cannot
    // reuse laneDrum. This is the fifth and last recorded pick.
    mouse.down (r.yearAt (1, 1));
    EXPECT_EQ (r.picks.back().drum, 4);
    r.picker.onPick = nullptr;
    // House 2 starts at box 18, so index 6 is box 24. The choice is stored before or without the
    // callback, which is why it can be checked with onPick empty.
    mouse.down (r.yearAt (2, 6));
    EXPECT_EQ (r.picker.boxPerHouse[2], 24);

    mouse.down ({ 100, 17 });
    mouse.down (r.picker.closeArea().getCentre());
    EXPECT_EQ (r.closes, 1);
    // Four picks from the first block and one from the snare lane. Neither the click without a
    // listener, the title nor the close key adds to them.
    EXPECT_EQ (r.picks.size(), 5u);
}

TEST (Picker, HoverSetsTheTooltipOnlyWhenTheSpotChanges)
{
    PickerRig r;
    // Lanes count from 0 here and from 1 in the text, so lane 4 reads as "lane 5". The year in the
    // tooltip comes from boxPerHouse of the hovered house, not from the lane's own box.
    r.picker.lane = 4;
    r.picker.boxPerHouse[2] = 19;
    Mouse mouse (r.picker);

    mouse.move (r.drumAt (2, 5));
    EXPECT_EQ (r.picker.getTooltip(), "MAVESSA CLOSED HAT: lane 5 plays it, from 1980 RHYTHM BOX, as it came. Shift-click: keep my knobs");
    // A text the picker would not write itself: if it survives the next move, the tooltip was not
    // rebuilt.
    r.picker.setTooltip ("marker");
    mouse.move (r.drumAt (2, 5) + juce::Point<float> (3, 2));
    EXPECT_EQ (r.picker.getTooltip(), "marker") << "moving within a cell sets nothing";

    mouse.move (r.yearAt (3, 0));
    EXPECT_EQ (r.picker.getTooltip(), getModelTip (26));
    mouse.move (r.picker.closeArea().getCentre());
    EXPECT_EQ (r.picker.getTooltip(), "CLOSE (ESC, or the lane's name again): nothing changes");
    EXPECT_TRUE (r.picker.hoverSpot.close);

    mouse.exit ({ -5, -5 });
    EXPECT_TRUE (r.picker.hoverSpot == Spot {});
    EXPECT_EQ (r.picker.getTooltip(), "CLOSE (ESC, or the lane's name again): nothing changes") << "leaving keeps the text";
    // Leaving has already reset hoverSpot to the empty spot, so moving straight to the title would
    // count as no change and keep the old text. Passing over a year first makes the move to the
    // title a change, and that clears the tooltip.
    mouse.move (r.yearAt (1, 0));
    mouse.move ({ 100, 17 });
    EXPECT_TRUE (r.picker.getTooltip().isEmpty());
}

TEST (Picker, EscapeWithoutModifiersCloses)
{
    PickerRig r;
    // The return value tells whether the key was used, so a refused key can still be handled
    // elsewhere.
    EXPECT_FALSE (r.picker.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (r.picker.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::commandModifier, 0)));
    EXPECT_EQ (r.closes, 0);
    EXPECT_TRUE (r.picker.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (r.closes, 1);
    EXPECT_FALSE (r.picker.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
}

TEST (Picker, FollowsTheLaneAsTheStateHasIt)
{
    PickerRig r;
    auto s = defaultState();
    applySound (s, 3, 2, 6, 21, false);   // MAVESSA's open hat from 2004
    // One call has to set the lane's house, drum and box and also that house's entry in
    // boxPerHouse, so the year row shows the box in use.
    r.picker.follow (s, 3);
    EXPECT_EQ (r.picker.lane, 3);
    EXPECT_EQ (r.picker.laneHouse, 2);
    EXPECT_EQ (r.picker.laneDrum, 6);
    EXPECT_EQ (r.picker.laneBox, 21);
    EXPECT_EQ (r.picker.boxPerHouse[2], 21);

    // A box slot of another house plays the drum's house's home box.
    s[(size_t) boxSlot (5)] = 3.0f;
    // The sound slot holds 17, which reads as house 2, while box 3 lies in house 0, whose boxes
    // are 0 to 9. The sound's house wins, so the lane shows box 24 and the stray 3 is not stored
    // as house 0's choice.
    s[(size_t) soundSlot (5)] = 16.0f + 1.0f;
    r.picker.follow (s, 12);
    EXPECT_EQ (r.picker.lane, 7) << "the lane is clamped";
    r.picker.follow (s, 5);
    EXPECT_EQ (r.picker.laneHouse, 2);
    EXPECT_EQ (r.picker.laneBox, 24);
    EXPECT_EQ (r.picker.boxPerHouse[2], 24);
    EXPECT_EQ (r.picker.boxPerHouse[0], 9) << "the other houses keep their choice";
}

TEST (Picker, MarksTheLanesDrumAndBoxAndTheHoveredCell)
{
    for (const auto skin : { Skin::NOCHE, Skin::BLANCO })
    {
        varo::test::SkinScope scope (skin);
        // Taken after the SkinScope, since the palette depends on the skin in force.
        const auto& pal = currentPalette();
        PickerRig r;
        r.picker.laneHouse = 1;
        r.picker.laneDrum = 4;
        r.picker.laneBox = 13;
        r.picker.boxPerHouse[1] = 13;
        // Set directly, so the hover mark is tested without a mouse move.
        r.picker.hoverSpot = { 3, 0, -1, false };
        const auto pic = Picture::of (r.picker, 1.75f);

        // A thin strip along the top border of a cell: 1.5 high, raised by 0.3 to cover a line
        // that straddles the edge, and cut by 6 at both ends to keep clear of the corners. Text
        // inside the cell stays out of the count.
        const auto edge = [] (juce::Rectangle<float> cell) { return cell.withHeight (1.5f).translated (0, -0.3f).reduced (6, 0); };
        EXPECT_GT (pic.countNear (edge (r.picker.drumArea (1, 4)), pal.c9, 24), 10) << "the lane's drum is outlined in c9";
        EXPECT_EQ (pic.countNear (edge (r.picker.drumArea (1, 5)), pal.c9, 24), 0);
        EXPECT_GT (pic.countNear (edge (r.picker.drumArea (3, 0)), pal.text, 24), 10) << "the hovered drum in the text colour";
        // House 1 starts at box 10, so index 3 is box 13, the lane's box.
        EXPECT_GT (pic.countNear (edge (r.picker.yearArea (1, 3)), pal.c9, 24), 5) << "the lane's box";
        EXPECT_EQ (pic.paintedOutside ({ 0, 0, 940, 252 }), 0);
    }
}

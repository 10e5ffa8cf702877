// The overlays that choose sounds: the RANDOM dock (fresh, after a roll, on the sound from
// before it) and the RESET dock, the drum picker with a lane in each house, and THE BOXES wall,
// hovered, playing a mixed kit, and glowing with the whole kit on one box.

#include "Gallery.h"

#include "model/Catalogue.h"
#include "views/BoxesView.h"
#include "views/DockActions.h"
#include "views/PickerView.h"

namespace varo::gallery
{
namespace
{

using orvata::LookAndFeel;
namespace ui = orvata::ui;

constexpr int kMargin = 24;
constexpr int kDockW = 600, kDockH = 176;         // the editor's place for both docks
constexpr int kWallW = 1152, kWallH = 932;        // the wall in the editor at its default width

//==============================================================================
/** Docks one under the other, each set up by `state` (0 fresh, 1 after its action, 2 on the
    sound from before the roll). */
void paintDocks (juce::Graphics& g, const ui::DockSetup& setup, std::initializer_list<int> states)
{
    const int h = kMargin + (int) states.size() * (kDockH + kMargin);
    LookAndFeel::drawBackground (g, { 0, 0, kDockW + 2 * kMargin, h });
    int y = kMargin;
    for (const int state : states)
    {
        auto dock = setup.make();
        dock->setSize (kDockW, kDockH);
        if (state == 1)
        {
            dock->pick ({ "KICK", "SNARE", "HATS", "PATTERN" });
            dock->line = setup.words.showAmount
                           ? "RANDOM  KICK SNARE HATS PATTERN   (LEVELS, PANS, MUTES, OUT, TEMPO AND LOCK NEVER CHANGE)"
                           : "RESET  KICK SNARE HATS PATTERN  (UNDO takes it back)";
            dock->getAmount().setValue (83, juce::dontSendNotification);
            if (setup.words.showAmount)
                dock->setOriginal (true, false);
        }
        else if (state == 2)
        {
            dock->pick ({});
            dock->getAmount().setValue (12, juce::dontSendNotification);
            dock->setOriginal (true, true);
            dock->line = "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED";
        }
        paintComponent (g, *dock, { kMargin, y });
        y += kDockH + kMargin;
    }
}

//==============================================================================
/** The picker for lane 2 playing a drum of `house`, a drum of another column hovered and a
    year of its own column chosen. */
void paintPicker (juce::Graphics& g, int house)
{
    LookAndFeel::drawBackground (g, { 0, 0, ui::PickerView::kWidth + 2 * kMargin, ui::PickerView::kHeight + 2 * kMargin });
    ui::PickerView picker;
    picker.lane = 2;
    picker.laneHouse = house;
    picker.laneDrum = house == 1 ? 7 : 2;   // the lane's clap
    picker.laneBox = orvata::kHouseFirstBox[house] + orvata::kHouseBoxes[house] - 2;
    picker.boxPerHouse[house] = picker.laneBox;
    const int other = (house + 1) % orvata::kNumHouses;
    picker.boxPerHouse[other] = orvata::kHouseFirstBox[other];
    picker.hoverSpot = { other, 5, -1, false };
    paintComponent (g, picker, { kMargin, kMargin });
}

//==============================================================================
/** The wall with the lanes on `boxes`, their meters at `levels`, and a spot hovered. */
void paintWall (juce::Graphics& g, int width, const int (&boxes)[8], const float (&levels)[8], int hover, bool keepKnobs)
{
    ui::BoxesView wall;
    wall.setSize (width, kWallH);
    orvata::View view;
    for (int lane = 0; lane < 8; ++lane)
        view.flash[lane] = levels[lane];
    wall.setView (view, boxes);
    wall.hoverSpot = hover;
    wall.keepKnobs = keepKnobs;
    paintComponent (g, wall, { 0, 0 });
}

void paintWallHovered (juce::Graphics& g, const Shot&)
{
    // A kit over four boxes of three houses, stopped; a tile no lane plays under the mouse.
    const int boxes[8] = { 3, 3, 3, 12, 12, 20, 20, 27 };
    const float levels[8] = {};
    paintWall (g, kWallW, boxes, levels, 6, false);
}

void paintWallPlaying (juce::Graphics& g, const Shot&)
{
    // ONE OF EACH YEMBA while it plays: eight tiles lit, each by its lane.
    const int boxes[8] = { 6, 3, 0, 1, 7, 2, 8, 9 };
    const float levels[8] = { 0.72f, 0.55f, 0.3f, 0.12f, 0.6f, 0.45f, 0.2f, 0.05f };
    paintWall (g, kWallW, boxes, levels, ui::BoxesView::kThreeSpot, false);
}

void paintWallWhole (juce::Graphics& g, const Shot&)
{
    // The whole kit on one box, hovered, at its loudest; KEEP MY KNOBS on. The narrowest wall.
    const int boxes[8] = { 22, 22, 22, 22, 22, 22, 22, 22 };
    const float levels[8] = { 0.9f, 0.2f, 0.1f, 0.0f, 0.0f, 0.3f, 0.0f, 0.0f };
    paintWall (g, 952, boxes, levels, 22, true);
}

const Family family ("choosing", []
{
    const int dockPageW = kDockW + 2 * kMargin;
    const int pickerW = ui::PickerView::kWidth + 2 * kMargin, pickerH = ui::PickerView::kHeight + 2 * kMargin;
    std::vector<Page> pages {
        { "random-dock", dockPageW, kMargin + 3 * (kDockH + kMargin),
          [] (juce::Graphics& g, const Shot&) { paintDocks (g, ui::randomSetup(), { 0, 1, 2 }); } },
        { "reset-dock", dockPageW, kMargin + 2 * (kDockH + kMargin),
          [] (juce::Graphics& g, const Shot&) { paintDocks (g, ui::resetSetup(), { 0, 1 }); } },
    };
    const char* const houses[] = { "yemba", "zuntar", "mavessa", "quelimar" };
    for (int house = 0; house < orvata::kNumHouses; ++house)
        pages.push_back ({ juce::String ("picker-") + houses[house], pickerW, pickerH,
                           [house] (juce::Graphics& g, const Shot&) { paintPicker (g, house); } });
    pages.push_back ({ "wall-hovered", kWallW, kWallH, paintWallHovered });
    pages.push_back ({ "wall-playing", kWallW, kWallH, paintWallPlaying });
    pages.push_back ({ "wall-whole-kit", 952, kWallH, paintWallWhole });
    return pages;
});

} // namespace
} // namespace varo::gallery

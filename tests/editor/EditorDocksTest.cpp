// The overlays over the canvas: at most one shows, each opener closes the others; the docks keep
// their ticks in the settings file across a close; the picker follows its lane; closes asked for
// from inside an overlay arrive later and only while it is still open.

#include "EditorRig.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
namespace orvata = varo::orvata;

namespace
{

/** Which overlays are open, as one text ("RANDOM PICKER" ...). */
juce::String openOverlays (VaroOrvataEditor& e)
{
    juce::StringArray open;
    if (e.thanks.isVisible()) open.add ("CREDITS");
    if (e.picker.isVisible()) open.add ("PICKER");
    if (e.boxes.isVisible()) open.add ("BOXES");
    if (e.history != nullptr) open.add ("HISTORY");
    if (e.randomDock != nullptr) open.add ("RANDOM");
    if (e.resetDock != nullptr) open.add ("RESET");
    if (e.padPanel != nullptr) open.add ("PAD");
    return open.joinIntoString (" ");
}

} // namespace

TEST (EditorDocks, EachOpenerClosesWhateverElseIsOpen)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "boxesSeen", "1" } });
    auto& e = rig.open();

    const std::pair<const char*, std::function<void()>> openers[] = {
        { "RANDOM", [&] { e.toggleRandomDock(); } }, { "RESET", [&] { e.toggleResetPanel(); } },
        { "HISTORY", [&] { e.toggleHistory(); } },   { "BOXES", [&] { e.showBoxes (true); } },
        { "PICKER", [&] { e.showPicker (2); } },      { "CREDITS", [&] { e.openThanks(); } },
    };
    for (const auto& [first, openFirst] : openers)
        for (const auto& [second, openSecond] : openers)
        {
            if (juce::String (first) == second)
                continue;
            openFirst();
            ASSERT_EQ (openOverlays (e), first);
            openSecond();
            EXPECT_EQ (openOverlays (e), second) << first << " then " << second;
            e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
            ASSERT_EQ (openOverlays (e), "");
        }

    // The keys show what is open.
    e.toggleRandomDock();
    EXPECT_TRUE (e.randomKey.getToggleState());
    e.toggleHistory();
    EXPECT_FALSE (e.randomKey.getToggleState());
    EXPECT_TRUE (e.historyKey.getToggleState());
    e.toggleHistory();
    EXPECT_FALSE (e.historyKey.getToggleState());
}

TEST (EditorDocks, TheDocksKeepTheirTicksAndLieWhereTheLayoutSays)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "random", "37|KICK PATTERN" }, { "boxesSeen", "1" } });
    auto& e = rig.open();

    e.toggleResetPanel();
    ASSERT_NE (e.resetDock, nullptr);
    EXPECT_EQ (e.resetDock->getState(), "60|KICK");
    EXPECT_EQ (e.resetDock->getBounds(), juce::Rectangle<int> (24, 820, 600, 176));
    EXPECT_EQ (e.resetDock->getParentComponent(), &e.content);
    e.resetDock->pick ({ "TOM", "BELLOWS" });

    // Opening RANDOM stores RESET's ticks and reads its own.
    e.toggleRandomDock();
    EXPECT_EQ (e.resetDock, nullptr);
    ASSERT_NE (e.randomDock, nullptr);
    EXPECT_EQ (e.randomDock->getState(), "37|KICK PATTERN");
    EXPECT_EQ (e.randomDock->getBounds(), juce::Rectangle<int> (24, 820, 600, 176));
    EXPECT_EQ (rig.home.readSettings()->getValue ("reset"), "60|TOM BELLOWS");

    e.randomDock->pick ({ "SNARE" });
    e.toggleRandomDock();
    EXPECT_EQ (rig.home.readSettings()->getValue ("random"), "37|SNARE");

    // A fresh editor's RANDOM starts where this one left it.
    rig.close();
    auto& again = rig.open();
    again.toggleRandomDock();
    EXPECT_EQ (again.randomDock->getState(), "37|SNARE");
}

TEST (EditorDocks, ClosesAskedFromInsideArriveLaterAndOnlyWhileStillOpen)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "boxesSeen", "1" } });
    auto& e = rig.open();

    for (const auto& [name, open] : { std::pair<const char*, std::function<void()>> { "RANDOM", [&] { e.toggleRandomDock(); } },
                                      { "RESET", [&] { e.toggleResetPanel(); } },
                                      { "HISTORY", [&] { e.toggleHistory(); } } })
    {
        open();
        auto* dock = e.randomDock != nullptr ? (juce::Component*) e.randomDock.get()
                     : e.resetDock != nullptr ? (juce::Component*) e.resetDock.get()
                                               : (juce::Component*) e.history.get();
        if (auto* d = dynamic_cast<orvata::ui::RandomDock*> (dock))
            d->onClose();
        else
            e.history->onClose();
        EXPECT_EQ (openOverlays (e), name) << "closed under its own handler";
        varo::test::pumpMessages (20);
        EXPECT_EQ (openOverlays (e), "") << name;
    }

    // A close that arrives after the editor went does nothing.
    e.toggleHistory();
    e.history->onClose();
    rig.close();
    varo::test::pumpMessages (20);
}

TEST (EditorDocks, ThePickerFollowsItsLaneAndMovesBetweenLanes)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "boxesSeen", "1" } });
    auto& e = rig.open();
    auto& p = *rig.processor;

    // Lane 6 plays a drum of house 2 from a box of house 0: the picker shows house 2's home box.
    auto values = p.liveValues();
    values[198 + 5] = 2.0f * 8.0f + 3.0f;
    values[182 + 5] = 4.0f;
    p.setValues (values, orvata::ui::HistoryPanel::name ("SET UP"));

    e.showPicker (5);
    EXPECT_TRUE (e.picker.isVisible());
    EXPECT_EQ (e.picker.lane, 5);
    EXPECT_EQ (e.picker.laneHouse, 2);
    EXPECT_EQ (e.picker.laneDrum, 3);
    EXPECT_EQ (e.picker.laneBox, 24);
    EXPECT_EQ (e.picker.boxPerHouse[2], 24);
    EXPECT_EQ (e.statusText, "LANE 6  |  PICK A DRUM OF ANY HOUSE, OR A YEAR  |  ESC: BACK");

    // Another lane moves it; its own lane again closes it; the RANDOM key closes it first.
    const int firstX = e.picker.getX();
    e.showPicker (0);
    EXPECT_TRUE (e.picker.isVisible());
    EXPECT_EQ (e.picker.lane, 0);
    EXPECT_EQ (e.picker.getBounds(), juce::Rectangle<int> (24, 254, 940, 252));
    EXPECT_NE (e.picker.getX(), firstX);
    e.showPicker (0);
    EXPECT_FALSE (e.picker.isVisible());

    e.showPicker (1);
    e.randomKey.triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_EQ (openOverlays (e), "RANDOM");

    // A lane strip's house chip opens it on that lane.
    e.toggleRandomDock();
    e.strips[3].house.triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_EQ (e.picker.lane, 3);
    EXPECT_TRUE (e.picker.isVisible());
}

TEST (EditorDocks, TheBoxesWallMarksItselfSeenOnlyWhenItCloses)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "skin", "1" } });
    auto& e = rig.open();

    // Hiding it while it is still hidden (its opening is posted) leaves the setting alone.
    e.showBoxes (false);
    EXPECT_FALSE (rig.home.readSettings()->getBoolValue ("boxesSeen", false));

    varo::test::pumpMessages (20);
    ASSERT_TRUE (e.boxes.isVisible()) << "opens by itself until it has been closed once";
    EXPECT_TRUE (e.boxesKey.getToggleState());
    EXPECT_EQ (e.statusText, "THE BOXES  |  PICK ONE TO PLAY IT  |  ESC: BACK");
    EXPECT_FALSE (rig.home.readSettings()->getBoolValue ("boxesSeen", false));

    e.showBoxes (false);
    EXPECT_FALSE (e.boxesKey.getToggleState());
    EXPECT_TRUE (rig.home.readSettings()->getBoolValue ("boxesSeen", false));
}

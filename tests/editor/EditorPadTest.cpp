// The VARO PAD panel as the editor hosts it: opened fresh and closed by its key, placed under
// the canvas's middle, the other overlays closed first, its own close request carried out on
// the next pass of the message loop (once, however many come), its colours from the look in
// use, and its axes' MIDI targets.

#include "EditorRig.h"

#include "pad/PanelStyle.h"
#include "views/MidiMenus.h"

#include <gtest/gtest.h>

using namespace varo;
using varo::test::EditorRig;
using varo::test::SkinScope;

TEST (EditorPad, TheKeyOpensAFreshPanelAndClosesItThePadKeepsItsSettings)
{
    EditorRig rig;
    auto& e = rig.open();

    e.padKey.triggerClick();
    varo::test::pumpMessages (20);
    ASSERT_NE (e.padPanel, nullptr);
    EXPECT_TRUE (e.padKey.getToggleState());
    EXPECT_EQ (e.padPanel->getParentComponent(), &e.content);
    EXPECT_TRUE (e.padPanel->isVisible());
    EXPECT_EQ (e.padPanel->getBounds(), juce::Rectangle<int> (150, 696, 700, 300));
    EXPECT_EQ (e.padPanel->style.title, "WXYZ");

    e.padPanel->toggleHold();
    e.padPanel->toggleDrive();
    e.toggleVaroPad();
    EXPECT_EQ (e.padPanel, nullptr);
    EXPECT_FALSE (e.padKey.getToggleState());

    // The pad went on without its panel; the new panel shows what it holds.
    EXPECT_TRUE (rig.processor->pad->isHold());
    e.toggleVaroPad();
    ASSERT_NE (e.padPanel, nullptr);
    EXPECT_TRUE (e.padPanel->holdButton.getToggleState());
    EXPECT_TRUE (e.padPanel->driveButton.getToggleState());
}

TEST (EditorPad, OpeningClosesTheOtherOverlaysAndAskingToCloseClosesOnce)
{
    EditorRig rig;
    auto& e = rig.open();

    e.showBoxes (true);
    e.toggleVaroPad();
    EXPECT_FALSE (e.boxes.isVisible());
    e.toggleVaroPad();
    e.openThanks();
    ASSERT_TRUE (e.thanks.isVisible());
    e.toggleVaroPad();
    EXPECT_FALSE (e.thanks.isVisible());
    ASSERT_NE (e.padPanel, nullptr);

    // CLOSE and Escape ask from inside the panel's own handlers: it goes afterwards, and a
    // second request finds it gone and opens nothing.
    e.padPanel->close();
    e.padPanel->onClose();
    EXPECT_NE (e.padPanel, nullptr);
    varo::test::pumpMessages (30);
    EXPECT_EQ (e.padPanel, nullptr);
    EXPECT_FALSE (e.padKey.getToggleState());

    // A request still queued when the editor goes finds no editor.
    e.toggleVaroPad();
    e.padPanel->close();
    rig.close();
    varo::test::pumpMessages (30);
}

TEST (EditorPad, ANewLookRebuildsTheOpenPanelInItsColours)
{
    SkinScope scope (orvata::Skin::NOCHE);
    EditorRig rig;
    auto& e = rig.open();
    e.toggleVaroPad();
    ASSERT_NE (e.padPanel, nullptr);
    EXPECT_EQ (e.padPanel->style.backgroundColour, orvata::getPalette (orvata::Skin::NOCHE).c0);

    // On a light skin the panel stands on the raised fill, framed by its own rounded rectangle.
    e.applySkin ((int) orvata::Skin::BLANCO);
    ASSERT_NE (e.padPanel, nullptr);
    const auto& blanco = orvata::getPalette (orvata::Skin::BLANCO);
    EXPECT_EQ (e.padPanel->style.backgroundColour, blanco.c4);
    EXPECT_EQ (e.padPanel->style.lineColour, blanco.c5);
    EXPECT_TRUE (e.padKey.getToggleState());
    EXPECT_EQ (e.padPanel->getBounds(), juce::Rectangle<int> (150, 696, 700, 300));
}

TEST (EditorPad, TheAxesMidiMenuLearnsEachOfTheFourPadParameters)
{
    EditorRig rig;
    const auto targets = VaroOrvataEditor::padMidiTargets ({ 0, 1, 2, 3 });
    EXPECT_EQ (targets, (std::vector<int> { 371, 372, 373, 374 }));
    EXPECT_EQ (VaroOrvataEditor::padMidiTargets ({ 2 }), std::vector<int> { 373 });

    const auto menu = orvata::ui::midimenu::buildFor (*rig.processor, targets, "WXYZ");
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().itemID != 0)
            ids.push_back (it.getItem().itemID);
    EXPECT_EQ (ids, (std::vector<int> { 100, 102, 104, 106 }));
}

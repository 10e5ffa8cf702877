// The skin and the look that follows the kit: which palette a kit lends, when the lent look
// changes (two lanes or more), what a chosen skin does to it, that nothing is rebuilt under a
// pressed mouse button; and the lane refresh's texts for the drum a lane plays.

#include "EditorRig.h"

#include "pad/PanelStyle.h"
#include "views/KitActions.h"

#include <gtest/gtest.h>

using namespace varo;
using varo::test::EditorRig;
using varo::test::SkinScope;

namespace
{

/** Every lane on `box` with the drum `house` x 8 + lane. */
void allOn (VaroOrvataProcessor& p, int box, int house)
{
    auto s = p.liveValues();
    for (int lane = 0; lane < 8; ++lane)
    {
        s[(size_t) orvata::boxSlot (lane)] = (float) box;
        s[(size_t) orvata::soundSlot (lane)] = (float) (house * 8 + lane);
    }
    p.setValues (s, "KIT");
}

void setLanes (VaroOrvataProcessor& p, std::initializer_list<std::pair<int, int>> laneBoxes)
{
    auto s = p.liveValues();
    for (const auto& [lane, box] : laneBoxes)
        s[(size_t) orvata::boxSlot (lane)] = (float) box;
    p.setValues (s, "BOXES");
}

} // namespace

TEST (EditorLook, AKitLendsItsBoxsLookOrItsHousesSkin)
{
    const auto* blanco = &orvata::getPalette (orvata::Skin::BLANCO);
    const auto* berlin = &orvata::getPalette (orvata::Skin::BERLIN);
    const struct { int box, house; orvata::Skin skin; const orvata::Palette* lent; } rows[] = {
        { 12, 1, orvata::Skin::NOCHE, orvata::boxLook (12) },
        // Box 9 has no look of its own: eight YEMBA drums borrow BLANCO, unless it is the skin.
        { 9, 0, orvata::Skin::NOCHE, blanco },
        { 9, 0, orvata::Skin::BLANCO, nullptr },
        // QUELIMAR's drums on a YEMBA box play QUELIMAR's home box, which has no look.
        { 3, 3, orvata::Skin::VARO, berlin },
    };
    for (const auto& r : rows)
    {
        SkinScope scope (r.skin);
        EditorRig rig;
        auto& e = rig.open();
        e.applySkin ((int) r.skin);
        allOn (*rig.processor, r.box, r.house);
        e.followBox (false);
        EXPECT_EQ (orvata::followedBox(), r.lent) << r.box << " " << r.house;
    }

    // A kit of two houses lends nothing.
    SkinScope scope (orvata::Skin::NOCHE);
    EditorRig rig;
    auto& e = rig.open();
    allOn (*rig.processor, 12, 1);
    auto s = rig.processor->liveValues();
    s[(size_t) orvata::soundSlot (0)] = 0.0f;
    rig.processor->setValues (s, "MIXED");
    e.followBox (true);
    EXPECT_EQ (orvata::followedBox(), nullptr);
}

TEST (EditorLook, TheLentLookChangesWithTwoLanesAndAChosenSkinHoldsUntilThen)
{
    SkinScope scope (orvata::Skin::NOCHE);
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    allOn (p, 12, 1);
    e.followBox (false);
    ASSERT_EQ (orvata::followedBox(), orvata::boxLook (12));

    // One lane on another box: the look stays. A second lane moving changes it.
    setLanes (p, { { 0, 11 } });
    e.followBox (false);
    EXPECT_EQ (orvata::followedBox(), orvata::boxLook (12));
    allOn (p, 13, 1);
    e.followBox (false);
    EXPECT_EQ (orvata::followedBox(), orvata::boxLook (13));

    // A skin drops the lent look, is written at once, and stays until two lanes move again.
    e.applySkin (1);
    EXPECT_EQ (orvata::followedBox(), nullptr);
    EXPECT_EQ (orvata::currentSkin(), 1);
    EXPECT_EQ (rig.home.readSettings()->getIntValue ("skin", -1), 1);
    setLanes (p, { { 3, 12 } });
    e.followBox (false);
    EXPECT_EQ (orvata::followedBox(), nullptr);
    setLanes (p, { { 4, 12 }, { 5, 12 } });
    e.followBox (false);
    EXPECT_NE (orvata::followedBox(), nullptr);

    // A skin outside the five is VARO.
    e.applySkin (9);
    EXPECT_EQ (orvata::currentSkin(), 0);
    EXPECT_EQ (rig.home.readSettings()->getIntValue ("skin", -1), 0);

    // Not following: the forced call drops any lent look.
    allOn (p, 12, 1);
    e.followBox (true);
    EXPECT_EQ (orvata::followedBox(), orvata::boxLook (12));
    e.followsBox = false;
    e.followBox (true);
    EXPECT_EQ (orvata::followedBox(), nullptr);
}

TEST (EditorLook, NothingIsRebuiltWhileAMouseButtonIsDown)
{
    SkinScope scope (orvata::Skin::NOCHE);
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    juce::uint32 now = 1000;
    const orvata::View stopped;
    const auto tickAt = [&] (juce::uint32 ms) { e.tick (&stopped, ms, (double) ms); };

    allOn (p, 12, 1);
    tickAt (now += 33);
    ASSERT_EQ (orvata::followedBox(), orvata::boxLook (12));
    e.toggleVaroPad();
    ASSERT_NE (e.padPanel, nullptr);
    const auto background = e.padPanel->style.backgroundColour;

    // A new kit arrives while the pad is held down: the panel and the look wait for the release.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    allOn (p, 2, 0);
    tickAt (now += 33);
    EXPECT_EQ (orvata::followedBox(), orvata::boxLook (12));
    EXPECT_EQ (e.padPanel->style.backgroundColour, background);

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
    tickAt (now += 33);
    EXPECT_EQ (orvata::followedBox(), orvata::boxLook (2));
    ASSERT_NE (e.padPanel, nullptr);
    EXPECT_EQ (e.padPanel->style.backgroundColour, pad::paletteStyle (*orvata::boxLook (2)).backgroundColour);
}

TEST (EditorLook, TheLaneRefreshWritesTheTextsOfTheDrumTheLanePlays)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;

    // Lane 2 from a YEMBA kick to ZUNTAR's DRUM 1.
    auto s = p.liveValues();
    s[(size_t) orvata::soundSlot (1)] = 9.0f;
    p.setValues (s, "DRUM");
    e.refreshLanes();

    auto& strip = e.strips[1];
    EXPECT_EQ (strip.drum.getButtonText(), "DRUM 1");
    EXPECT_EQ (strip.drum.getTooltip(),
               "Lane 2: ZUNTAR DRUM 1. Click: THE PICKER (any drum of any house, from any of its boxes). Shift-click: it plays "
               "(MIDI note 38). Right-click the strip: RESET");
    EXPECT_EQ (strip.house.house, 1);
    EXPECT_TRUE (strip.house.getTooltip().startsWith ("ZUNTAR, zov iderez: eight boxes of an eastern line"));
    EXPECT_TRUE (strip.house.getTooltip().endsWith (". Click: THE PICKER"));

    const struct { int knob; juce::String tip; bool bipolar; } rows[] = {
        { 0, "TUNE: the DRUM 1's pitch", false },
        { 1, "DECAY: how long the DRUM 1 rings", false },
        { 3, zuntar::getVoiceKnobTip (1, 3), true },
        { 4, zuntar::getVoiceKnobTip (1, 4), false },
        { 5, "DRIVE: the DRUM 1 pushed harder into its circuit: rounder, then louder, then broken", false },
    };
    for (const auto& r : rows)
    {
        auto& knob = strip.knobs[r.knob];
        EXPECT_EQ (knob.getTooltip(), r.tip) << r.knob;
        EXPECT_EQ ((bool) knob.getProperties()["bipolar"], r.bipolar) << r.knob;
        for (const auto& [control, text] : e.labels)
        {
            if (control == &knob)
            {
                EXPECT_EQ (text, orvata::getKnobName (1, 1, r.knob)) << r.knob;
            }
        }
        EXPECT_EQ (knob.getTextFromValue (knob.getValue()),
                   orvata::soundText (1, 1, r.knob, orvata::soundValue (1, 1, 1, r.knob, (float) knob.getValue())));
    }
    EXPECT_TRUE (strip.knobs[3].getTooltip().startsWith ("MOD:"));

    // The value text asks for the lane's drum when it is shown, not when it was set; MULTI's
    // TUNE has its own words.
    s[(size_t) orvata::soundSlot (1)] = 11.0f;
    p.setValues (s, "MULTI");
    auto& tune = e.strips[1].knobs[0];
    EXPECT_EQ (tune.getTextFromValue (tune.getValue()),
               orvata::soundText (1, 3, 0, orvata::soundValue (1, 1, 3, 0, (float) tune.getValue())));
    e.refreshLanes();
    EXPECT_EQ (tune.getTooltip(), "TUNE: where the MULTI sings, a low band to a high one");
}

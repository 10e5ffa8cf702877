// Skins, the look that follows the kit's box, and the lane refresh (each strip's texts for the
// house and drum its lane plays).

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"
#include "presets/FactoryPresets.h"
#include "views/KitActions.h"

using namespace varo;
using namespace varo::editor;

namespace
{

/** The house chip's tooltip, before ". Click: THE PICKER". */
constexpr const char* houseTexts[orvata::kNumHouses] = {
    "YEMBA, ved ivodu: ten boxes of one northern line, 1996 .. 2025. Synthesised drums, a hard beater, a dive on the kick",
    "ZUNTAR, zov iderez: eight boxes of an eastern line, 1976 .. 2026. Struck resonators: the note leans and breathes",
    "MAVESSA, voz izire: eight rhythm boxes of the night city, 1979 .. 2016. Plain, punchy, the street at night",
    "QUELIMAR, the song at dawn: the dancing family of the night city, 2013 .. 2016, and TESKA, its own box. THE BASS plays with it",
};

/** The skin whose palette a kit of one house borrows: BLANCO, SILVER, then BERLIN twice. */
constexpr orvata::Skin houseSkins[orvata::kNumHouses] = { orvata::Skin::BLANCO, orvata::Skin::SILVER,
                                                          orvata::Skin::BERLIN, orvata::Skin::BERLIN };

/** A house's own tip for knob 2, 3 or 4 (TONE, SHAPE A, SHAPE B) of one of its drums. */
juce::String voiceKnobTip (int house, int drum, int knob)
{
    switch (house)
    {
        case 0: return yemba::getVoiceKnobTip (drum, knob);
        case 1: return zuntar::getVoiceKnobTip (drum, knob);
        case 2: return mavessa::getVoiceKnobTip (drum, knob);
        default: return quelimar::getVoiceKnobTip (drum, knob);
    }
}

/** The tooltip of a lane's sound knob k (0..5) for the drum `name` of the house. */
juce::String soundKnobTip (int house, int drum, int knob, const juce::String& name)
{
    switch (knob)
    {
        case 0:
            return house == 1 && drum == 3 ? juce::String ("TUNE: where the MULTI sings, a low band to a high one")
                                           : "TUNE: the " + name + "'s pitch";
        case 1: return "DECAY: how long the " + name + " rings";
        case 5:
            return house == 1 ? "DRIVE: the " + name + " pushed harder into its circuit: rounder, then louder, then broken"
                              : "DRIVE: the " + name + " pushed into the fire: rounder, then louder, then broken";
        default: return voiceKnobTip (house, drum, knob);
    }
}

template <typename Visit>
void forEachDescendant (juce::Component& c, Visit&& visit)
{
    for (auto* child : c.getChildren())
    {
        visit (*child);
        forEachDescendant (*child, visit);
    }
}

} // namespace

//==============================================================================
void VaroOrvataEditor::applySkin (int skin)
{
    const int chosen = skin >= 1 && skin < orvata::kNumSkins ? skin : 0;
    orvata::currentSkin() = chosen;
    orvata::followedBox() = nullptr;
    look.applyColours();
    spreadLook();

    // The choice is the user's: it is written at once.
    settings::write (settings.get(), settings::key::skin, chosen);
    repaintEverything();
}

void VaroOrvataEditor::followBox (bool force)
{
    const auto state = processor.liveValues();

    int moved = 0;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        const int shown = orvata::ui::shownBox (state, lane);
        moved += shown != lastLaneBox[lane] ? 1 : 0;
        lastLaneBox[lane] = shown;
    }

    // One lane trying another box is not a new kit: the look changes with two or more.
    if (! force && moved < 2)
        return;

    const orvata::Palette* lent = nullptr;
    if (followsBox)
    {
        const int kit = orvata::kitModel (state);
        const int house = orvata::ui::kitHouse (state);
        if (kit >= 0 && orvata::boxLook (kit) != nullptr)
            lent = orvata::boxLook (kit);
        else if (house >= 0)
            lent = &orvata::getPalette (houseSkins[house]);
    }
    if (lent == &orvata::getPalette ((orvata::Skin) orvata::currentSkin()))
        lent = nullptr;

    if (lent == orvata::followedBox() && ! force)
        return;

    orvata::followedBox() = lent;
    look.applyColours();
    spreadLook();
    repaintEverything();
}

void VaroOrvataEditor::spreadLook()
{
    content.sendLookAndFeelChange();

    // The pad panel takes its colours when it is built: it is built again.
    if (padPanel != nullptr)
    {
        toggleVaroPad();
        toggleVaroPad();
    }
    layoutContent();
}

void VaroOrvataEditor::repaintEverything()
{
    // Views that keep pictures of their own redraw them only when asked themselves.
    content.repaint();
    forEachDescendant (content, [] (juce::Component& c) { c.repaint(); });
    repaint();
}

void VaroOrvataEditor::refreshLanes()
{
    const auto state = processor.liveValues();

    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        auto& s = strips[lane];
        const int house = orvata::ui::laneHouse (state, lane);
        const int drum = orvata::ui::laneDrum (state, lane);
        const auto name = orvata::getSoundName (house * 8 + drum);
        const auto houseName = orvata::houseName (house);

        if (s.drum.getButtonText() != name)
        {
            s.drum.setButtonText (name);
            s.drum.repaint();
        }
        s.drum.setTooltip ("Lane " + juce::String (lane + 1) + ": " + houseName + " " + name
                           + ". Click: THE PICKER (any drum of any house, from any of its boxes). Shift-click: it plays (MIDI note "
                           + juce::String (noteForVoice (lane)) + "). Right-click the strip: RESET");

        s.house.house = house;
        s.house.setTooltip (juce::String (houseTexts[house]) + ". Click: THE PICKER");
        s.house.repaint();

        for (int k = 0; k < orvata::kNumVoiceKnobs; ++k)
        {
            auto& knob = s.knobs[k];
            const auto label = orvata::getKnobName (house, drum, k);
            for (auto& [control, text] : labels)
                if (control == &knob)
                    text = label;

            knob.setTooltip (soundKnobTip (house, drum, k, name));

            // Only ZUNTAR's two drums bend both ways from the middle of their MOD knob.
            knob.getProperties().set ("bipolar", house == 1 && (drum == 1 || drum == 2) && k == orvata::kShapeA);

            // The lane's value in the house drum's own knob and unit, looked up at every ask.
            knob.textFromValueFunction = [this, lane, k] (double value) {
                const auto now = processor.liveValues();
                const int h = orvata::ui::laneHouse (now, lane), d = orvata::ui::laneDrum (now, lane);
                return orvata::soundText (h, d, k, orvata::soundValue (lane, h, d, k, (float) value));
            };
            knob.updateText();
        }
    }
    content.repaint (voicesArea);
}

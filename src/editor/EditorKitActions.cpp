// Kit actions: the drum picker's choice, THE BOXES wall's box, ONE OF EACH and THREE HOUSES, a
// lane's box menu, SOLO ALONE and CLEAR SOLO, each one undo step. The kits themselves are built
// by the views' kit actions (views/KitActions.h); here they are joined to the wall and the
// status line.

#include "editor/VaroOrvataEditor.h"

#include "views/KitActions.h"

using namespace varo;
using namespace varo::editor;

namespace
{
juce::String entry (const juce::StringArray& list, int index)
{
    return index >= 0 && index < list.size() ? list[index] : juce::String();
}

/** Item ids of a lane's box menu: the circuit only, as it came, THE BOXES. */
constexpr int kCircuitBase = 1, kAsItCameBase = 101, kOpenBoxes = 200;

/** The house name and drum name of a lane's sound. */
juce::String drumLabel (int house, int drum)
{
    return orvata::houseName (house) + " " + entry (orvata::getDrumNames (house), drum);
}

void setSolos (orvata::State& state, int mask)
{
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        state[(size_t) orvata::soloSlot (lane)] = (mask >> lane) & 1 ? 1.0f : 0.0f;
}
} // namespace

//==============================================================================
void VaroOrvataEditor::chooseDrum (int lane, int house, int drum, int box, bool voiced)
{
    say (orvata::ui::pickDrum (processor, lane, house, drum, box, voiced));
}

void VaroOrvataEditor::chooseKitBox (int box, bool circuitsOnly)
{
    const auto text = orvata::ui::pickBox (processor, box, circuitsOnly);
    showBoxes (false);
    say (text);
}

void VaroOrvataEditor::chooseOneOfEach (int house)
{
    const auto text = orvata::ui::oneOfEach (processor, house);
    showBoxes (false);
    say (text);
}

void VaroOrvataEditor::chooseThreeHouses()
{
    juce::Random random; // seeded at random
    const auto text = orvata::ui::threeHouses (processor, random);
    showBoxes (false);
    say (text);
}

//==============================================================================
juce::PopupMenu VaroOrvataEditor::buildModelMenu (int lane)
{
    const auto state = processor.liveValues();
    const int l = juce::jlimit (0, orvata::kNumLanes - 1, lane);
    const int house = orvata::ui::laneHouse (state, l);
    const auto label = drumLabel (house, orvata::ui::laneDrum (state, l));
    const int shown = orvata::ui::shownBox (state, l);
    const auto names = orvata::getModelNames();

    juce::PopupMenu menu, asItCame;
    menu.addSectionHeader ("THE " + label + " FROM ... (ONLY THE CIRCUIT, ITS KNOBS STAY)");
    for (int b = orvata::kHouseFirstBox[house]; b < orvata::kHouseFirstBox[house] + orvata::kHouseBoxes[house]; ++b)
    {
        menu.addItem (kCircuitBase + b, entry (names, b), true, b == shown);
        asItCame.addItem (kAsItCameBase + b, entry (names, b));
    }
    menu.addSeparator();
    menu.addSubMenu ("THE " + label + " AS IT CAME (ITS KNOBS TOO)", asItCame);
    menu.addItem (kOpenBoxes, "OPEN THE BOXES ...");
    return menu;
}

void VaroOrvataEditor::showModelMenu (int lane)
{
    // The lane's drum as it is now: a choice gives that drum the box chosen.
    const auto state = processor.liveValues();
    const int l = juce::jlimit (0, orvata::kNumLanes - 1, lane);
    const int house = orvata::ui::laneHouse (state, l), drum = orvata::ui::laneDrum (state, l);

    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    buildModelMenu (lane).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&strips[l].box),
                                         [self, lane, house, drum] (int id) {
                                             if (self != nullptr)
                                                 self->modelChosen (lane, house, drum, id);
                                         });
}

void VaroOrvataEditor::modelChosen (int lane, int house, int drum, int id)
{
    if (id < 1)
        return;
    if (id == kOpenBoxes)
    {
        showBoxes (true);
        return;
    }
    const bool voiced = id >= kAsItCameBase;
    const int box = id - (voiced ? kAsItCameBase : kCircuitBase);

    auto next = processor.liveValues();
    orvata::applySound (next, lane, house, drum, box, voiced);
    const auto label = "LANE " + juce::String (lane + 1) + "  " + drumLabel (house, drum) + "  "
                     + entry (orvata::getModelNames(), box) + (voiced ? "  AS IT CAME" : "");
    processor.setValues (next, orvata::ui::HistoryPanel::name (label));
    say (label + "  |  UNDO TAKES IT BACK");
}

//==============================================================================
void VaroOrvataEditor::soloAlone (int lane)
{
    int mask = 0;
    for (int l = 0; l < orvata::kNumLanes; ++l)
        if (rawValueOf (processor, orvata::soloSlot (l)) >= 0.5f)
            mask |= 1 << l;

    const int alone = 1 << juce::jlimit (0, orvata::kNumLanes - 1, lane);
    const bool allOff = mask == alone;
    auto next = processor.liveValues();
    setSolos (next, allOff ? 0 : alone);
    processor.setValues (next, orvata::ui::HistoryPanel::name (
                                   allOff ? juce::String ("SOLO  ALL OFF")
                                          : "SOLO  LANE " + juce::String (lane + 1) + " ALONE"));
}

void VaroOrvataEditor::clearSolos()
{
    auto next = processor.liveValues();
    setSolos (next, 0);
    processor.setValues (next, orvata::ui::HistoryPanel::name ("SOLO  ALL OFF"));
}

// The module menus: a popup click on an empty spot of the canvas opens the menu of the lane
// column, THE PATTERN, THE BELLOWS or THE BASS under it. The modules are rectangles of the
// layout, and a module's controls are the visible ones whose centres lie inside it, so nothing
// has to be kept in step when the layout changes.

#include "editor/VaroOrvataEditor.h"

#include <algorithm>

using namespace varo;
using namespace varo::editor;

namespace
{
enum ModuleItem : int
{
    resetItem = 1,
    clearItem = 2,
    hearItem = 3
};

/** A control's slot: its own "midiTarget", else the first one found among its children, depth
    first; -1 with none. */
int targetOf (const juce::Component& c)
{
    if (const auto* target = c.getProperties().getVarPointer ("midiTarget"))
        return (int) *target;
    for (const auto* child : c.getChildren())
        if (const int t = targetOf (*child); t != -1)
            return t;
    return -1;
}

} // namespace

juce::StringArray VaroOrvataEditor::laneNames()
{
    juce::StringArray names;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        names.add ("LANE " + juce::String (lane + 1));
    return names;
}

std::vector<VaroOrvataEditor::ModuleZone> VaroOrvataEditor::moduleZones() const
{
    // The lanes' columns start below the section's title band.
    const auto& r = voicesArea;
    const int cw = r.getWidth() / orvata::kNumLanes;
    std::vector<ModuleZone> zones;
    const auto lanes = laneNames();
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        zones.push_back ({ lanes[lane], { r.getX() + cw * lane, r.getY() + 26, cw, r.getHeight() - 26 } });
    zones.push_back ({ "THE PATTERN", patternArea });
    zones.push_back ({ "THE BELLOWS", bellowsArea });
    zones.push_back ({ "THE BASS", bassArea });
    return zones;
}

void VaroOrvataEditor::collectModule (const ModuleZone& zone, std::vector<int>& slots) const
{
    for (const auto* child : content.getChildren())
    {
        if (! child->isVisible())
            continue;
        const juce::Point<int> centre (child->getX() + child->getWidth() / 2, child->getY() + child->getHeight() / 2);
        if (! zone.area.contains (centre))
            continue;

        // Controls without a slot, MIDI actions and TEMPO, which this never resets, stay out.
        const int slot = targetOf (*child);
        if (slot < 0 || slot >= orvata::kNumParams || slot == orvata::slot::tempo)
            continue;
        if (std::find (slots.begin(), slots.end(), slot) == slots.end())
            slots.push_back (slot);
    }
}

juce::PopupMenu VaroOrvataEditor::moduleMenu (const ModuleZone& zone) const
{
    juce::PopupMenu menu;
    menu.addSectionHeader (zone.name);
    menu.addItem (resetItem, "RESET " + zone.name + "  (back to the start; UNDO takes it back)");
    if (laneNames().contains (zone.name))
    {
        menu.addItem (clearItem, "CLEAR ITS STEPS IN " + orvata::patternLetter (grid.pattern));
        menu.addItem (hearItem, "HEAR IT");
    }
    return menu;
}

void VaroOrvataEditor::showModuleMenu (const ModuleZone& zone)
{
    std::vector<int> slots;
    collectModule (zone, slots);
    if (slots.empty())
        return;

    // The menu keeps its own copy of the module: a layout change while it is open moves nothing.
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    const int lane = laneNames().indexOf (zone.name);
    moduleMenu (zone).showMenuAsync (juce::PopupMenu::Options(), [self, name = zone.name, slots, lane] (int result) {
        if (self != nullptr && result != 0)
            self->moduleMenuChosen (name, slots, lane, result);
    });
}

void VaroOrvataEditor::moduleMenuChosen (const juce::String& name, const std::vector<int>& slots, int lane, int result)
{
    using orvata::ui::HistoryPanel;

    if (result == resetItem)
    {
        auto values = currentValues();
        for (const int slot : slots)
            values[(size_t) juce::jlimit (0, orvata::kNumParams - 1, slot)] = specOf (slot).def;
        processor.setValues (values, HistoryPanel::name ("RESET  " + name));
        say ("RESET  " + name + "   (UNDO TAKES IT BACK)");
    }
    else if (result == clearItem && juce::isPositiveAndBelow (lane, orvata::kNumLanes))
    {
        const int pattern = juce::jlimit (0, orvata::kNumPatterns - 1, grid.pattern);
        const int steps = orvata::stepsSlot (lane, pattern);
        auto values = currentValues();
        values[(size_t) steps] = 0.0f;       // the sixteen steps
        values[(size_t) steps + 1] = 0.0f;   // and their accents
        processor.setValues (values, HistoryPanel::name ("CLEAR  " + name + " " + orvata::patternLetter (pattern)));
        say ("CLEAR  |  " + name + "  |  UNDO TAKES IT BACK");
    }
    else if (result == hearItem && juce::isPositiveAndBelow (lane, orvata::kNumLanes))
    {
        processor.auditionLane (lane, 0.9f);
    }
}

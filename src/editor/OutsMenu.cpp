/*
 * Builds the menu that sends each of eight drum lanes to the main mix or to an output of its own,
 * and turns the picked item's id into a new routing mask. buildMenu packs lane and destination
 * into the id and chosen unpacks them, so the two must keep the same numbering. showMenu joins
 * them and calls done only when chosen returns a route.
 */
#include "editor/OutsMenu.h"

namespace varo::multiout
{

namespace
{
constexpr int kLanes = 8;

bool routed (int mask, int lane) noexcept { return (mask & (1 << lane)) != 0; }
} // namespace

juce::String ownOutputName (int lane)
{
    return "OUT " + juce::String (lane + 2);
}

bool busOpen (const juce::AudioProcessor& processor, int lane)
{
    // Output bus 0 is the main mix, so lane 0 starts at bus 1.
    const auto* bus = processor.getBus (false, lane + 1);
    return bus != nullptr && bus->isEnabled() && bus->getNumberOfChannels() > 0;
}

juce::PopupMenu buildMenu (const juce::AudioProcessor& processor, const juce::StringArray& names, int mask)
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("OUTS: each drum on MAIN or on its own out");

    for (int lane = 0; lane < kLanes; ++lane)
    {
        const bool own = routed (mask, lane);
        juce::PopupMenu sub;
        sub.addItem (kLaneBase + 2 * lane, "MAIN  (1-2)", true, ! own);
        sub.addItem (kLaneBase + 2 * lane + 1,
                     ownOutputName (lane) + "  (" + juce::String (2 * lane + 3) + "-" + juce::String (2 * lane + 4)
                         + ")  - leaves the main mix",
                     true, own);

        auto title = names[lane] + "   >   " + (own ? ownOutputName (lane) : juce::String ("MAIN"));
        // The tick follows the mask, not the bus, so a lane can be routed to an output that is
        // still closed.
        if (own && ! busOpen (processor, lane))
            title << "   (not open in the host: on MAIN)";
        menu.addSubMenu (title, sub);
    }

    menu.addSeparator();
    menu.addItem (kAllOnMain, "ALL ON MAIN", mask != 0, false);
    // 255 has all eight lane bits set; each shortcut is greyed when the mask already matches it.
    menu.addItem (kEachItsOwn, "EACH ITS OWN OUT", mask != 255, false);
    menu.addSeparator();
    for (const auto* line : { "The host opens the outs: Logic, the MULTI OUTPUT version + the mixer's +;",
                              "Ableton, another track's AUDIO FROM; Bitwig / Reaper, the plug-in's outputs",
                              "An out the host has not opened plays on MAIN. Saved with the project, never with a preset" })
        menu.addItem (-1, line, false, false);
    return menu;
}

std::optional<Route> chosen (int id, const juce::StringArray& names, int mask)
{
    if (id <= 0)
        return std::nullopt;
    if (id == kEachItsOwn)
        return Route { 255, "OUTS  EACH ITS OWN" };
    if (id == kAllOnMain)
        return Route { 0, "OUTS  ALL ON MAIN" };

    const int lane = (id - kLaneBase) / 2;
    // Division truncates toward zero, so id 99 would pass as lane 0 without the lower bound.
    if (id < kLaneBase || lane >= kLanes)
        return std::nullopt;
    // kLaneBase is even, so odd ids mean the lane's own output: 105 is lane 2, and mask 0 becomes
    // 4.
    const bool own = (id % 2) != 0;
    const int next = own ? (mask | (1 << lane)) : (mask & ~(1 << lane));
    if (next == mask)
        return std::nullopt;
    return Route { next, "OUTS  " + names[lane] + " > " + (own ? ownOutputName (lane) : juce::String ("MAIN")) };
}

void showMenu (juce::Component& target, const juce::AudioProcessor& processor, const juce::StringArray& names,
               int mask, std::function<void (int, const juce::String&)> done)
{
    // The menu answers after this function returns, so the callback keeps its own copies of names
    // and mask.
    buildMenu (processor, names, mask)
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&target),
                        [names, mask, done = std::move (done)] (int id) {
                            if (! done)
                                return;
                            if (const auto route = chosen (id, names, mask))
                                done (route->mask, route->label);
                        });
}

} // namespace varo::multiout

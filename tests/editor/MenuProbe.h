#pragma once

// A popup menu read back as a flat list: every item with the submenu it sits in, so a test can
// find items by text or id and check what is ticked, headed and enabled.

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace varo::test
{

struct MenuEntry
{
    int id = 0;
    juce::String text;
    juce::String submenu; // the title of the submenu holding it, empty at the top
    bool ticked = false;
    bool enabled = false;
    bool header = false;
    bool separator = false;
    bool opensSubmenu = false;
};

inline void readMenu (const juce::PopupMenu& menu, const juce::String& title, std::vector<MenuEntry>& out)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        out.push_back ({ item.itemID, item.text, title, item.isTicked, item.isEnabled, item.isSectionHeader,
                         item.isSeparator, item.subMenu != nullptr });
        if (item.subMenu != nullptr)
            readMenu (*item.subMenu, item.text, out);
    }
}

inline std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> out;
    readMenu (menu, {}, out);
    return out;
}

/** The entry with this id (a default one, id 0, when there is none). */
inline MenuEntry entryWithId (const std::vector<MenuEntry>& entries, int id)
{
    for (const auto& e : entries)
        if (e.id == id && ! e.header && ! e.separator && ! e.opensSubmenu)
            return e;
    return {};
}

/** The ids of the ticked items. */
inline std::vector<int> tickedIds (const std::vector<MenuEntry>& entries)
{
    std::vector<int> ids;
    for (const auto& e : entries)
        if (e.ticked)
            ids.push_back (e.id);
    return ids;
}

} // namespace varo::test

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

class VaroOrvataProcessor;

namespace varo::orvata::ui
{

/** Where a menu tells what it did: the editor's status line, or nothing when empty. */
using Say = std::function<void (const juce::String&)>;

/** The menu of one MIDI target: learn a link for it, forget the link it has, or cancel a learn
    that still waits (for any target). Shown asynchronously at the component; returns at once.
    Targets: 0..370 a state slot, 371..374 the pad axes, 100000 + n MIDI action n. */
void showMidiMenu (VaroOrvataProcessor& processor, int target, juce::Component* component, Say say);

/** One menu for several targets under one title (the pad's axes and corners). */
void showMidiMenuFor (VaroOrvataProcessor& processor, std::vector<int> targets, const juce::String& title,
                      juce::Component* component, Say say);

//==============================================================================
// The builders and answers the two menus are made of; tests call them directly.

namespace midimenu
{
enum Id : int
{
    learn = 1,
    forget = 2,
    cancel = 3,
    firstOfList = 100   // 100 + 2i learns target i of a list, 101 + 2i forgets it
};

/** The items of showMidiMenu's menu. */
juce::PopupMenu build (VaroOrvataProcessor& processor, int target);

/** Carries out item `id` of showMidiMenu's menu for the target; `name` is the target's text
    as the menu showed it. 0 (dismissed) and unknown ids do nothing. */
void answer (VaroOrvataProcessor& processor, int target, const juce::String& name, const Say& say, int id);

/** The items of showMidiMenuFor's menu. */
juce::PopupMenu buildFor (VaroOrvataProcessor& processor, const std::vector<int>& targets, const juce::String& title);

/** Carries out item `id` of showMidiMenuFor's menu. */
void answerFor (VaroOrvataProcessor& processor, const std::vector<int>& targets, const Say& say, int id);
} // namespace midimenu

} // namespace varo::orvata::ui

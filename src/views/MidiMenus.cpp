#include "views/MidiMenus.h"

#include "processor/VaroOrvataProcessor.h"

#include <memory>
#include <optional>

// The right-click menus of MIDI learn. They keep nothing of their own: each shows the map as it
// is when the menu opens, and each answer acts on the map as it is when the item is picked.
// Learning itself happens on the audio thread: the menu only hands the target over.

namespace varo::orvata::ui
{

namespace
{
const juce::String kLearnHint ("  -  then move a knob or fader on your controller");

/** The first link of the target in the map's list (the user's layer comes first). */
std::optional<varo::MidiMap::Link> linkOf (const varo::MidiMap& map, int target)
{
    for (const auto& link : map.getLinks())
        if (link.target == target)
            return link;
    return std::nullopt;
}

/** "  (CC 7, channel 1)": the number reads CC whatever the link's source. */
juce::String controlText (const varo::MidiMap::Link& link)
{
    return "  (CC " + juce::String (link.number) + ", channel " + juce::String (link.channel) + ")";
}

bool learnWaits (const varo::MidiMap& map) noexcept
{
    return map.learnTarget.load() >= 0;
}

void tell (const Say& say, const juce::String& text)
{
    if (say)
        say (text);
}

void learn (VaroOrvataProcessor& processor, int target, const juce::String& name, const Say& say)
{
    // The stamps, the counter copies and the hint flags first; the target last, by an exchange,
    // so the audio thread never sees a target before them.
    processor.midiMap->startLearn (target);
    tell (say, "MIDI LEARN  |  " + name + "  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
}

void forget (VaroOrvataProcessor& processor, int target, const juce::String& name, const Say& say)
{
    processor.midiMap->forget (target);
    tell (say, "MIDI  |  " + name + "  |  FORGOTTEN");
}

void cancel (VaroOrvataProcessor& processor, const Say& say)
{
    processor.midiMap->cancelLearn();
    tell (say, "MIDI LEARN  |  CANCELLED");
}

/** Shows the menu at the component and runs `answer` with the picked id. The answer is skipped
    when the menu was dismissed, when the processor has gone, or when the component it was shown
    for has gone (the framework then dismisses the menu as well). */
template <typename Answer>
void showAsync (VaroOrvataProcessor& processor, juce::PopupMenu menu, juce::Component* component,
                Answer answer)
{
    auto options = juce::PopupMenu::Options();
    if (component != nullptr)
        options = options.withTargetComponent (component);

    std::weak_ptr<std::atomic<bool>> alive = processor.lifetime.alive;
    juce::Component::SafePointer<juce::Component> shownFor (component);
    const bool hadComponent = component != nullptr;

    menu.showMenuAsync (options, [&processor, alive, shownFor, hadComponent, answer] (int id) {
        if (id == 0 || (hadComponent && shownFor == nullptr))
            return;
        const auto flag = alive.lock();
        if (flag == nullptr || ! flag->load())
            return;
        answer (processor, id);
    });
}
} // namespace

//==============================================================================
namespace midimenu
{

juce::PopupMenu build (VaroOrvataProcessor& processor, int target)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (processor.describeMidiTarget (target) + "  |  MIDI");
    menu.addItem (learn, "MIDI LEARN" + kLearnHint);
    if (processor.midiMap == nullptr)
        return menu;
    if (const auto link = linkOf (*processor.midiMap, target))
        menu.addItem (forget, "FORGET MIDI" + controlText (*link));
    if (learnWaits (*processor.midiMap))
        menu.addItem (cancel, "CANCEL MIDI LEARN");
    return menu;
}

void answer (VaroOrvataProcessor& processor, int target, const juce::String& name, const Say& say, int id)
{
    if (processor.midiMap == nullptr)
        return;
    switch (id)
    {
        case learn:  ui::learn (processor, target, name, say); break;
        case forget: ui::forget (processor, target, name, say); break;
        case cancel: ui::cancel (processor, say); break;
        default:     break;
    }
}

juce::PopupMenu buildFor (VaroOrvataProcessor& processor, const std::vector<int>& targets, const juce::String& title)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title + "  |  MIDI");
    for (size_t i = 0; i < targets.size(); ++i)
    {
        const int id = firstOfList + 2 * (int) i;
        const auto name = processor.describeMidiTarget (targets[i]);
        menu.addItem (id, "MIDI LEARN " + name + kLearnHint);
        if (processor.midiMap != nullptr)
            if (const auto link = linkOf (*processor.midiMap, targets[i]))
                menu.addItem (id + 1, "FORGET MIDI " + name + controlText (*link));
    }
    if (processor.midiMap != nullptr && learnWaits (*processor.midiMap))
        menu.addItem (cancel, "CANCEL MIDI LEARN");
    return menu;
}

void answerFor (VaroOrvataProcessor& processor, const std::vector<int>& targets, const Say& say, int id)
{
    if (processor.midiMap == nullptr)
        return;
    if (id == cancel)
    {
        ui::cancel (processor, say);
        return;
    }
    if (id < firstOfList)
        return;
    const auto i = (size_t) ((id - firstOfList) / 2);
    if (i >= targets.size())
        return;
    const int target = targets[i];
    const auto name = processor.describeMidiTarget (target);
    if ((id - firstOfList) % 2 == 1)
        ui::forget (processor, target, name, say);
    else
        ui::learn (processor, target, name, say);
}

} // namespace midimenu

//==============================================================================
void showMidiMenu (VaroOrvataProcessor& processor, int target, juce::Component* component, Say say)
{
    // The name is the one the menu showed, even if the target's text changed meanwhile.
    const auto name = processor.describeMidiTarget (target);
    showAsync (processor, midimenu::build (processor, target), component,
               [target, name, say = std::move (say)] (VaroOrvataProcessor& p, int id) {
                   midimenu::answer (p, target, name, say, id);
               });
}

void showMidiMenuFor (VaroOrvataProcessor& processor, std::vector<int> targets, const juce::String& title,
                      juce::Component* component, Say say)
{
    auto menu = midimenu::buildFor (processor, targets, title);
    showAsync (processor, menu, component,
               [targets = std::move (targets), say = std::move (say)] (VaroOrvataProcessor& p, int id) {
                   midimenu::answerFor (p, targets, say, id);
               });
}

} // namespace varo::orvata::ui

#pragma once

// The OUTS menu: for each drum lane, the main output or its own. The menu shows the routing
// mask of the moment it opens (bit L set: lane L on output bus L + 1) and reports a choice as
// the new mask and the label of its undo step; the caller applies it.

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <optional>

namespace varo::multiout
{

/** Item ids: both shortcuts, then two per lane (its main item, then its own output's). */
constexpr int kAllOnMain = 1;
constexpr int kEachItsOwn = 2;
constexpr int kLaneBase = 100;

/** "OUT " + (lane + 2): lane 0 plays on OUT 2 (channels 3-4), lane 7 on OUT 9 (17-18). */
juce::String ownOutputName (int lane);

/** Whether the host has opened lane `lane`'s bus: it exists, is enabled and has a channel. */
bool busOpen (const juce::AudioProcessor& processor, int lane);

/** The menu for these lane names (eight) and this mask, the bus states read now. */
juce::PopupMenu buildMenu (const juce::AudioProcessor& processor, const juce::StringArray& names, int mask);

/** A choice: the new mask and its label. */
struct Route
{
    int mask = 0;
    juce::String label;
};

/** What item `id` of the menu built for `names` and `mask` asks for; nothing for a dismissed
    menu, an id that is no item, or a lane item that leaves the mask as it was. */
std::optional<Route> chosen (int id, const juce::StringArray& names, int mask);

/** Builds the menu and shows it asynchronously on `target`; a choice calls `done` with the new
    mask and its label. */
void showMenu (juce::Component& target, const juce::AudioProcessor& processor, const juce::StringArray& names,
               int mask, std::function<void (int, const juce::String&)> done);

} // namespace varo::multiout

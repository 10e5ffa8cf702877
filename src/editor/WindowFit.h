#pragma once

// The Standalone application's window, adapted from inside by the editor it holds: the
// editor's shape freed, the window switched once to the system's title bar and edges and fitted
// into the screen's free area, and, with VARO_WINDOW_CHECK set, facts about the window written
// to standard output for checking its placement.

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace varo::fit
{

/** The band kept free above the window's content for the system's title bar. */
constexpr int kTitleBand = 32;

/** The largest width and height a freed editor may take. */
constexpr int kFreeLimit = 16384;

/** Content rectangle `content` moved and shrunk only as far as needed to lie inside `area`
    below its title band; unchanged when the area leaves no room. */
juce::Rectangle<int> fitBelowTitle (juce::Rectangle<int> content, juce::Rectangle<int> area) noexcept;

/** Whether VARO_WINDOW_CHECK is set to something. */
bool windowCheck();

/** One refresh tick's care of the window that holds `editor` (Standalone only): frees the
    constrainer, writes the FIT line when the editor's place changed, and switches a document
    window to the native title bar once. `write` takes each line (standard output by default). */
void freeShape (juce::Component& editor, const std::function<void (const juce::String&)>& write = {});

} // namespace varo::fit

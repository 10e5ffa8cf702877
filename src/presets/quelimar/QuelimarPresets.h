#pragma once

#include "houses/quelimar/QuelimarParams.h"

#include <vector>

namespace varo::quelimar
{

/** One factory preset of the house: its name, its bank and a whole QUELIMAR state, drums and
    bass line together. */
struct Preset
{
    juce::String name;
    juce::String group;
    State state;
};

/** The 36 factory presets in list order, "INIT" first. The first call builds the list and moves
    every state once from the old knob curves onto the current ones; later calls return the same
    list. Safe to call from any thread; never from the audio thread (the first call allocates). */
const std::vector<Preset>& getFactoryPresets();

} // namespace varo::quelimar

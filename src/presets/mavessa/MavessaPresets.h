#pragma once

#include "houses/mavessa/MavessaParams.h"

#include <vector>

namespace varo::mavessa
{

/** One factory preset of the house: its name, its bank and a whole MAVESSA state. */
struct Preset
{
    juce::String name;
    juce::String group;
    State state;
};

/** The 47 factory presets in list order, "INIT" first. The first call builds the list and moves
    every state once from the old knob curves onto the current ones; later calls return the same
    list. Safe to call from any thread; never from the audio thread (the first call allocates). */
const std::vector<Preset>& getFactoryPresets();

} // namespace varo::mavessa

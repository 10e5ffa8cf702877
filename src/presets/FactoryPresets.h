#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::orvata
{
/** One factory preset of the product: the whole state loading it applies, the name shown for
    it and the heading it is listed under. */
struct Preset
{
    juce::String name;
    juce::String group;
    int house = -1; // -1 for "INIT" and the own kits, else the house it was taken from (0..3)
    State state {};
};

/** The factory list, program number = position: "INIT", the sixteen own kits, then every
    preset of YEMBA, ZUNTAR, MAVESSA and QUELIMAR but each house's "INIT". Built on the first
    call (never on the audio thread), read-only afterwards, alive until the program exits. */
const std::vector<Preset>& getFactoryPresets();

/** Makes the whole list; only the accessor's first call uses it. */
std::vector<Preset> build();

/** "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" for houses 0..3; empty for any other number. */
juce::String houseName (int house);

/** " · ": a space, U+00B7 MIDDLE DOT, a space. Joins a house name to a house group, and a
    clashing preset name to its house name. */
juce::String houseSeparator();

/** Appends one converted house preset to `list` unless its house group is "INIT". Its group
    becomes house name + separator + group; a name already in the list is lengthened once by the
    separator and the house name (the lengthened name is not tested again). */
void addHousePreset (std::vector<Preset>& list, int house, const juce::String& name,
                     const juce::String& group, const State& state);
} // namespace varo::orvata

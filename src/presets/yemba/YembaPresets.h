#pragma once

#include "houses/yemba/YembaParams.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::yemba
{
/** One factory preset of YEMBA, in the house's own state. */
struct Preset
{
    juce::String name;
    juce::String group;
    State state {};
};

/** A preset under construction: the house defaults, optionally with patterns A..D emptied. */
struct Builder
{
    Builder (const char* name, const char* group, bool clearPatterns);

    /** Writes a step text into pattern 0..3 (A..D) of lane 0..7, both clamped. A text shorter
        than 16 characters writes its characters, clears the next step and stops there. */
    void write (int lane, int pattern, const char* steps);

    juce::String name;
    juce::String group;
    State state {};
};

/** The house's fifty factory presets, "INIT" first; built on the first call, read-only after. */
const std::vector<Preset>& getFactoryPresets();

/** Makes the fifty presets; only the accessor's first call uses it. */
std::vector<Preset> build();
} // namespace varo::yemba

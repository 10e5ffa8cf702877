#pragma once

#include "houses/zuntar/ZuntarParams.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::zuntar
{
/** One factory preset of ZUNTAR, in the house's own state. */
struct Preset
{
    juce::String name;
    juce::String group;
    State state {};
};

/** A preset under construction: the house defaults, optionally with the masks of patterns
    A..D of every drum emptied. Everything else is stored straight into `state`. */
struct Builder
{
    /** The name is read as UTF-8, the group as 8-bit text; a null text gives an empty string. */
    Builder (const char* name, const char* group, bool clearPatterns);

    /** Writes the first min(length, 16) characters of a step text into pattern 0..3 (A..D) of
        drum 0..7, both clamped; the steps after the end of the text keep their values. */
    void write (int lane, int pattern, const char* steps);

    juce::String name;
    juce::String group;
    State state {};
};

/** The house's 53 factory presets, "INIT" first, every state moved off the old knob curves;
    built on the first call, read-only after. */
const std::vector<Preset>& getFactoryPresets();
} // namespace varo::zuntar

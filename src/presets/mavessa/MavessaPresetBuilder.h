#pragma once

#include "presets/mavessa/MavessaPresets.h"

namespace varo::mavessa
{

/** A factory preset under construction. It starts from the house's default state; a recipe
    then stores its values straight into `state` and writes its step texts with `write`. */
struct Builder : Preset
{
    /** `name` is UTF-8 text, `group` plain 8-bit text (one character a byte); a null text gives
        an empty string. With `clearPatterns` every drum's steps and accents of patterns A to H
        start empty; song, boxes and knobs keep the defaults either way. */
    Builder (const char* name, const char* group, bool clearPatterns);

    /** Writes a step text into pattern 0..7 of lane 0..7 (both clamped): "X" an accented hit,
        "x" a hit, anything else a rest that also clears the accent. The end of a shorter text is
        written as one more rest, and the steps after it keep their values. */
    void write (int lane, int pattern, const char* steps);
};

/** Every preset as its recipe stores it, before the old-curve pass that getFactoryPresets()
    runs once over the list. */
std::vector<Preset> build();

} // namespace varo::mavessa

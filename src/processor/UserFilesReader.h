#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

namespace varo::orvata
{

/** The largest preset, kit or sequence file the reader opens. A saved state is some tens of
    kilobytes; anything far beyond that is not one of ours. */
constexpr std::size_t kMaxUserFileBytes = 4u << 20;

/** Reads a preset, kit or sequence file of this product or a preset file of one of the four
    houses into `values` as a whole product state.

    The root element's tag says whose file it is: "VARO_YEMBA" (this product's files and the
    first house's, in this product's ids), "VARO_ZUNTAR", "VARO_MAVESSA" or "VARO_QUELIMAR"
    (the houses' own layouts). Every child with both an "id" and a "value" attribute whose id
    the table knows sets that slot (the later of two equal ids wins); the rest start from the
    table's defaults. Each value is brought into its record's range, a non-finite one replaced
    by the default. A "VARO_YEMBA" file whose "version" predates the current knob curves is
    migrated; a house file always goes through its house's migration, then its conversion.

    Returns false, leaving `values` as it was, for a missing or oversized file, anything but a
    regular file (read without blocking), text that is not UTF-8 or not XML the safe reader
    accepts (no entities are expanded or fetched), or any other root. */
bool readPresetFile (const juce::File& file, State& values);

/** readPresetFile of a file's text. */
bool readPresetText (const juce::String& text, State& values);

} // namespace varo::orvata

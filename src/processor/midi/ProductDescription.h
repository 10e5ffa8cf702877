#pragma once

#include "processor/midi/MidiMap.h"

namespace varo::description
{

/** Controllers folder / "Products" / productName + ".json". */
juce::File fileFor (const MidiMap& map);

/** The description as a JSON object: "varoproduct", "product", "params" (id, name, kind of
    each present parameter) and "frontPanel" (each job with its "param" id or "action" number). */
juce::var build (const MidiMap& map);

/** The file's text: the framework's multi-line JSON, lines ending in "\r\n". */
juce::String text (const MidiMap& map);

enum class Outcome { unchanged, written, failed };

/** Writes `text` as UTF-8 when the file is missing or holds other bytes, through
    files::writeAtomically: a reader, or another instance writing at the same moment, only ever
    sees a whole file, and a write that fails leaves the old one. */
Outcome writeIfChanged (const juce::File& file, const juce::String& text);

} // namespace varo::description

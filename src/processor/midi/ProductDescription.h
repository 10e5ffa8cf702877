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

/** Writes `text` as UTF-8 when the file is missing or holds other bytes. The bytes go to a
    hidden file of a name no other writer uses, which is then renamed over the target: a reader,
    or another instance writing at the same moment, only ever sees a whole file. */
Outcome writeIfChanged (const juce::File& file, const juce::String& text);

} // namespace varo::description

#pragma once

#include <juce_core/juce_core.h>

namespace varo
{

/** The longest name the product shows or keeps: of a preset, kit, sequence, controller map or
    pad template, however long the text it came from. */
constexpr int kMaxNameLength = 128;

/** A name from a project, a file or a host, bounded on the way in: trimmed, without control
    characters, at most `maxChars` characters. At most four times that many characters of
    `text` are looked at, so a name of megabytes costs what a short one does. */
juce::String cleanName (const juce::String& text, int maxChars = kMaxNameLength);

} // namespace varo

#pragma once

#include <juce_core/juce_core.h>

namespace varo::orvata::ui
{

/** The undo history. Every undo transaction of the instrument is named here, so that the
    history can show its label and two steps with the same label stay apart. */
class HistoryPanel
{
public:
    /** The label, the unit separator U+001F, then the current time in milliseconds since 1970. */
    static juce::String name (const juce::String& label);

    /** The label of a transaction name: the text before the first U+001F. */
    static juce::String labelOf (const juce::String& transactionName);
};

} // namespace varo::orvata::ui

#include "views/HistoryPanel.h"

namespace varo::orvata::ui
{

namespace
{
constexpr juce::juce_wchar kSeparator = 0x1f;
}

juce::String HistoryPanel::name (const juce::String& label)
{
    return label + juce::String::charToString (kSeparator) + juce::String (juce::Time::currentTimeMillis());
}

juce::String HistoryPanel::labelOf (const juce::String& transactionName)
{
    return transactionName.upToFirstOccurrenceOf (juce::String::charToString (kSeparator), false, false);
}

} // namespace varo::orvata::ui

#pragma once

#include <juce_core/juce_core.h>

namespace varo
{

/** A text from a UTF-8 literal. A juce::String made from a plain char pointer takes it as ASCII,
    so every text beyond ASCII (the house marks, "·", "×") is made here. */
inline juce::String utf8 (const char* text)
{
    return text == nullptr ? juce::String() : juce::String (juce::CharPointer_UTF8 (text));
}

} // namespace varo

#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace varo
{

/** XML from outside the program, read defensively: a text with a document type declaration is
    refused (so no external or self-expanding entities), and so is one nested deeper than
    `maxDepth` (the parser recurses per level). Returns null on anything it refuses or cannot parse. */
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text, int maxDepth = 32);

/** The file's text when it is a readable file of at most `maxBytes`, else nothing (`ok` false). */
juce::String readCappedText (const juce::File& file, std::size_t maxBytes, bool& ok);

/** readCappedText, then parseXmlSafely. */
std::unique_ptr<juce::XmlElement> readXmlFileSafely (const juce::File& file, std::size_t maxBytes, int maxDepth = 32);

} // namespace varo

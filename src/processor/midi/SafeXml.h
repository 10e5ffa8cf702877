#pragma once

#include <juce_core/juce_core.h>

#include <functional>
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

/** Writes `xml` over `file` in `format` atomically: into a temporary file beside it, then renamed
    over it, so a crash leaves the old file or the new one. The folder is made when missing. An
    existing file for which `readable` is false is somebody's work: it is first moved to
    `asideName` in the same folder (or a free name beside that), and when that fails nothing is
    written. Returns whether the file was written. */
bool replaceXmlFile (const juce::File& file, const juce::XmlElement& xml,
                     const std::function<bool (const juce::File&)>& readable, const juce::String& asideName,
                     const juce::XmlElement::TextFormat& format = {});

} // namespace varo

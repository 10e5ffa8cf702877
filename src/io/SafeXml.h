#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>
#include <memory>

namespace varo
{

/** True when the XML text holds only what the product's files need, checked in one bounded pass
    before any parser sees it: before the root, blanks, an XML declaration, processing
    instructions and comments; from the root on, well-formed tags (names of letters, digits and
    "_-:.", quoted values without '<', nested at most `maxDepth` deep), text and comments, with
    the five named character references and numeric ones of real characters; after the root,
    blanks and comments. Everything else is refused: a document type declaration (so no
    entities), CDATA, "<?" anywhere from the root on (the framework's parser loops forever on a
    processing instruction followed by text inside an element, and a tag it cannot read sends it
    on from a place of its own), any other reference, a malformed tag, text outside the root and
    anything left unterminated. */
bool xmlWithinLimits (const juce::String& text, int maxDepth = 32);

/** XML from outside the program, read defensively: text that is not xmlWithinLimits gives
    null, and so does text that does not parse. */
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text, int maxDepth = 32);

/** The tree `juce::ValueTree::fromXml` makes of parseXmlSafely's document (invalid where that
    gives null), read from the text in one pass without the XmlElement in between. */
juce::ValueTree parseTreeSafely (const juce::String& text, int maxDepth = 32);

/** Bytes from outside as the text of an XML document: valid UTF-8 (a byte-order mark dropped),
    else nothing (`ok` false). */
juce::String xmlTextOf (const void* data, std::size_t size, bool& ok);

/** The file's text when it is a regular file of at most `maxBytes` in valid UTF-8 (read without
    blocking: a pipe or device named like one of our files gives nothing), else nothing (`ok`
    false). */
juce::String readCappedText (const juce::File& file, std::size_t maxBytes, bool& ok);

/** readCappedText, then parseXmlSafely. */
std::unique_ptr<juce::XmlElement> readXmlFileSafely (const juce::File& file, std::size_t maxBytes, int maxDepth = 32);

/** Writes `xml` over `file` in `format` with files::writeAtomically (every byte written and
    flushed before the rename, else the old file stays). The folder is made when missing. An
    existing file for which `readable` is false is somebody's work: it is first moved to
    `asideName` in the same folder (or a free name beside that), and when that fails nothing is
    written. Returns whether the file was written. */
bool replaceXmlFile (const juce::File& file, const juce::XmlElement& xml,
                     const std::function<bool (const juce::File&)>& readable, const juce::String& asideName,
                     const juce::XmlElement::TextFormat& format = {});

} // namespace varo

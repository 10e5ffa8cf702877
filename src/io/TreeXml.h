#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace varo
{

/** The framework's tag at the start of a host block of XML text. */
constexpr juce::uint32 kXmlBlockTag = 0x21324356;

/** The text the framework gives a double held in a var (`juce::var (x).toString()`), character
    for character, without its stream formatting for the numbers a state holds. */
juce::String numberText (double x);

/** Appends the XML text of `tree` as one line after the standard header: the same bytes as
    `tree.createXml()->writeTo (out, XmlElement::TextFormat().singleLine())`, without building
    the XmlElement copy of the tree. False (and nothing written) when the tree holds a value XML
    cannot carry as text the same way (binary data, objects, arrays, methods): the caller then
    goes the framework's way. */
bool writeTreeXml (const juce::ValueTree& tree, juce::MemoryOutputStream& out);

/** The host block of `tree`: the bytes `AudioProcessor::copyXmlToBinary (*tree.createXml(), dest)`
    writes (the framework's tag, the text's length, the text, a terminating zero). */
void copyTreeToBinary (const juce::ValueTree& tree, juce::MemoryBlock& dest);

} // namespace varo

/*
 * Loads XML through checks that run before the parser sees the text, and puts a new file in the
 * old one's place only once it is fully written. Reading goes from size cap to declaration check,
 * depth scan and parser, and the first stage to object ends it with a null result. The writer
 * shares no state with the readers; its caller supplies the test that decides whether an existing
 * file may be overwritten or must be moved away first.
 */
#include "processor/midi/SafeXml.h"

#include <cstring>

namespace varo
{

namespace
{
// Nesting depth of the elements, counted over the raw text. Comments, CDATA sections and
// processing instructions are skipped; quoted attribute values may hold '>'. A text this scan
// cannot follow counts as too deep.
bool withinDepth (const juce::String& text, int maxDepth)
{
    const auto* p = text.toRawUTF8();
    // Moves p just behind the next end mark. Without one p stays put and the scan gives up, so an
    // unclosed comment or tag is refused as too deep.
    const auto skipPast = [&p] (const char* end) {
        const auto* found = std::strstr (p, end);
        if (found == nullptr)
            return false;
        p = found + std::strlen (end);
        return true;
    };

    int depth = 0;
    while (*p != 0)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }
        // Comments and CDATA are tested before the general '!' case because their content may hold
        // '>', where that case would stop too early.
        if (std::strncmp (p, "<!--", 4) == 0)
        {
            if (! skipPast ("-->"))
                return false;
        }
        else if (std::strncmp (p, "<![CDATA[", 9) == 0)
        {
            if (! skipPast ("]]>"))
                return false;
        }
        else if (p[1] == '?')
        {
            if (! skipPast ("?>"))
                return false;
        }
        else if (p[1] == '!')
        {
            if (! skipPast (">"))
                return false;
        }
        else if (p[1] == '/')
        {
            --depth;
            if (! skipPast (">"))
                return false;
        }
        else
        {
            // last ends as the final non-blank byte before the '>': a slash means a self-closing
            // element, which adds no depth. An attribute such as b="x/" leaves the closing quote
            // there instead, so its element counts as open.
            char quote = 0;
            char last = 0;
            ++p;
            while (*p != 0 && (quote != 0 || *p != '>'))
            {
                if (quote != 0)
                {
                    if (*p == quote)
                        quote = 0;
                }
                else if (*p == '"' || *p == '\'')
                    quote = *p;
                if (*p > ' ')
                    last = *p;
                ++p;
            }
            if (*p == 0)
                return false;
            ++p;
            if (last != '/' && ++depth > maxDepth)
                return false;
        }
    }
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text, int maxDepth)
{
    // Checked on the raw text, so the same characters inside a comment are refused too.
    if (text.containsIgnoreCase ("<!DOCTYPE") || text.containsIgnoreCase ("<!ENTITY"))
        return {};
    if (! withinDepth (text, maxDepth))
        return {};
    // Parsed from text, not from a file: the parser then has no source to fetch anything from.
    juce::XmlDocument doc (text);
    return doc.getDocumentElement();
}

juce::String readCappedText (const juce::File& file, std::size_t maxBytes, bool& ok)
{
    // Set true only at the very end. An empty file also gives an empty string, so callers must go
    // by ok and not by the text.
    ok = false;
    if (! file.existsAsFile())
        return {};
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    const auto length = in.getTotalLength();
    if (length < 0 || (juce::uint64) length > (juce::uint64) maxBytes)
        return {};

    // Read at most one byte past the cap, in case the file grew after its length was taken.
    juce::MemoryBlock data;
    in.readIntoMemoryBlock (data, (ssize_t) maxBytes + 1);
    if (data.getSize() > maxBytes)
        return {};
    ok = true;
    return juce::String::createStringFromData (data.getData(), (int) data.getSize());
}

std::unique_ptr<juce::XmlElement> readXmlFileSafely (const juce::File& file, std::size_t maxBytes, int maxDepth)
{
    bool ok = false;
    const auto text = readCappedText (file, maxBytes, ok);
    if (! ok)
        return {};
    return parseXmlSafely (text, maxDepth);
}

bool replaceXmlFile (const juce::File& file, const juce::XmlElement& xml,
                     const std::function<bool (const juce::File&)>& readable, const juce::String& asideName,
                     const juce::XmlElement::TextFormat& format)
{
    const auto folder = file.getParentDirectory();
    if (! folder.createDirectory().wasOk() || file.isDirectory())
        return false;

    if (file.existsAsFile() && ! readable (file))
    {
        // moveFileTo replaces whatever is at its target, so a taken name is swapped for a free one
        // to keep files set aside earlier.
        auto aside = folder.getChildFile (asideName);
        if (aside.exists())
            aside = aside.getNonexistentSibling();
        if (! file.moveFileTo (aside))
            return false;
    }

    juce::TemporaryFile temp (file);
    {
        // The inner scope closes the stream before the rename, which Windows can refuse while the
        // file is open. The status is read after the flush because buffered data may fail only
        // then.
        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return false;
        xml.writeTo (out, format);
        out.flush();
        if (out.getStatus().failed())
            return false;
    }
    return temp.overwriteTargetFileWithTemporary();
}

} // namespace varo

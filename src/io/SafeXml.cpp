#include "io/SafeXml.h"

#include "io/FileIo.h"

#include <cstring>
#include <limits>

namespace varo
{

namespace
{
bool isBlank (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/** A character reference after its '&': one of the five names (any case, as the parser reads
    them) or a number naming a real character. Moves `p` past the ';'. */
bool skipReference (const char*& p) noexcept
{
    for (const char* name : { "amp;", "lt;", "gt;", "quot;", "apos;" })
    {
        const auto n = std::strlen (name);
        if (juce::CharacterFunctions::compareIgnoreCaseUpTo (juce::CharPointer_ASCII (p), juce::CharPointer_ASCII (name), (int) n) == 0)
        {
            p += n;
            return true;
        }
    }
    if (*p != '#')
        return false;
    ++p;

    const bool hex = *p == 'x' || *p == 'X';
    if (hex)
        ++p;
    long code = 0;
    int digits = 0;
    for (;; ++p)
    {
        const int d = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                          : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
        if (d < 0)
            break;
        if (++digits > 7)
            return false;
        code = code * (hex ? 16 : 10) + d;
    }
    if (digits == 0 || *p != ';')
        return false;
    ++p;
    return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

/** Text or an attribute value up to `stop` (or the end): references checked, nothing else. */
bool skipCharacters (const char*& p, char stop) noexcept
{
    while (*p != 0 && *p != stop)
    {
        if (*p == '&')
        {
            ++p;
            if (! skipReference (p))
                return false;
        }
        else
        {
            ++p;
        }
    }
    return true;
}

bool skipPast (const char*& p, const char* end) noexcept
{
    const auto* found = std::strstr (p, end);
    if (found == nullptr)
        return false;
    p = found + std::strlen (end);
    return true;
}

bool isNameChar (char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == ':' || c == '.';
}

/** A name, any blanks after it, then `next`: moves `p` past that character. */
bool skipNameTo (const char*& p, char next) noexcept
{
    if (! isNameChar (*p))
        return false;
    while (isNameChar (*p))
        ++p;
    while (isBlank (*p))
        ++p;
    return *p++ == next;
}

/** One start tag after its '<', exactly as the parser reads it without an error: a name, then
    attributes of a name, '=' and a quoted value (no '<' in it, references checked), then '>'
    or "/>". Where the parser meets anything else it reports an error but reads on from a place
    of its own, which a check of the text could no longer follow. */
bool skipStartTag (const char*& p, bool& empty) noexcept
{
    if (! isNameChar (*p))
        return false;
    while (isNameChar (*p))
        ++p;
    for (;;)
    {
        while (isBlank (*p))
            ++p;
        if (*p == '>')
        {
            ++p;
            empty = false;
            return true;
        }
        if (p[0] == '/' && p[1] == '>')
        {
            p += 2;
            empty = true;
            return true;
        }
        if (! skipNameTo (p, '='))
            return false;
        while (isBlank (*p))
            ++p;
        const char quote = *p++;
        if (quote != '"' && quote != '\'')
            return false;
        const auto* value = p;
        if (! skipCharacters (p, quote) || *p != quote || std::memchr (value, '<', (size_t) (p - value)) != nullptr)
            return false;
        ++p;
    }
}
} // namespace

bool xmlWithinLimits (const juce::String& text, int maxDepth)
{
    enum class Part { prolog, document, epilogue };
    auto part = Part::prolog;
    int depth = 0;

    const auto* p = text.toRawUTF8();
    while (*p != 0)
    {
        if (*p != '<')
        {
            if (part == Part::document)
            {
                if (! skipCharacters (p, '<'))
                    return false;
                continue;
            }
            if (! isBlank (*p))
                return false;   // text outside the root
            ++p;
            continue;
        }

        if (std::strncmp (p, "<!--", 4) == 0)
        {
            p += 4;
            if (! skipPast (p, "-->"))
                return false;
        }
        else if (p[1] == '?')
        {
            if (part != Part::prolog)
                return false;
            p += 2;
            if (! skipPast (p, "?>"))
                return false;
        }
        else if (p[1] == '!')
        {
            return false;   // a document type, an entity, CDATA
        }
        else if (p[1] == '/')
        {
            if (part != Part::document)
                return false;
            p += 2;
            if (! skipNameTo (p, '>'))
                return false;
            if (--depth == 0)
                part = Part::epilogue;
        }
        else
        {
            if (part == Part::epilogue)
                return false;
            if (part == Part::prolog)
            {
                // From the root on, no processing instruction may stand anywhere, not even in a
                // comment or a value: the parser loops forever on one it meets inside an element.
                if (std::strstr (p, "<?") != nullptr)
                    return false;
            }
            ++p;
            bool empty = false;
            if (! skipStartTag (p, empty))
                return false;
            if (empty)
            {
                if (part == Part::prolog)
                    part = Part::epilogue;   // the root is one empty element
            }
            else
            {
                part = Part::document;
                if (++depth > maxDepth)
                    return false;
            }
        }
    }
    return part == Part::epilogue;
}

std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text, int maxDepth)
{
    if (! xmlWithinLimits (text, maxDepth))
        return {};
    // Parsed from text, not from a file: the parser then has no source to fetch anything from.
    juce::XmlDocument doc (text);
    return doc.getDocumentElement();
}

juce::String xmlTextOf (const void* data, std::size_t size, bool& ok)
{
    ok = false;
    const auto* bytes = static_cast<const char*> (data);
    // A byte-order mark is no text of the document.
    if (size >= 3 && std::memcmp (bytes, "\xef\xbb\xbf", 3) == 0)
    {
        bytes += 3;
        size -= 3;
    }
    if (size > (std::size_t) std::numeric_limits<int>::max()
        || (size > 0 && ! juce::CharPointer_UTF8::isValidString (bytes, (int) size)))
        return {};
    ok = true;
    return juce::String::fromUTF8 (bytes, (int) size);
}

juce::String readCappedText (const juce::File& file, std::size_t maxBytes, bool& ok)
{
    ok = false;
    juce::MemoryBlock data;
    bool tooLarge = false;
    if (! files::readRegularFile (file, (juce::int64) maxBytes, data, tooLarge))
        return {};
    return xmlTextOf (data.getData(), data.getSize(), ok);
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
        auto aside = folder.getChildFile (asideName);
        if (aside.exists())
            aside = aside.getNonexistentSibling();
        if (! file.moveFileTo (aside))
            return false;
    }

    juce::MemoryOutputStream text;
    xml.writeTo (text, format);
    return files::writeAtomically (file, text.getMemoryBlock()).wasOk();
}

} // namespace varo

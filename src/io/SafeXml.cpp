#include "io/SafeXml.h"

#include "io/FileIo.h"

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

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

/** Blanks, then the quote that opens an attribute's value: moves past it. */
bool skipOpeningQuote (const char*& p, char& quote) noexcept
{
    while (isBlank (*p))
        ++p;
    quote = *p++;
    return quote == '"' || quote == '\'';
}

/** Blanks, then the end of a start tag ('>', or "/>" for an empty element) if one stands there:
    moves past it. */
bool skipTagEnd (const char*& p, bool& empty) noexcept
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
    return false;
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
        if (skipTagEnd (p, empty))
            return true;
        char quote = 0;
        if (! skipNameTo (p, '=') || ! skipOpeningQuote (p, quote))
            return false;
        const auto* value = p;
        if (! skipCharacters (p, quote) || *p != quote || std::memchr (value, '<', (size_t) (p - value)) != nullptr)
            return false;
        ++p;
    }
}

/** Builds the tree of a text xmlWithinLimits accepted, reading it as the framework's parser and
    ValueTree::fromXml do: attribute values with their references replaced, text and comments
    dropped, a close tag ending the innermost element whatever its name. A document the
    framework reads in a way of its own (an attribute named twice, which it keeps twice; one
    named "base64:...", which becomes binary data) is left to the framework: `ok` false. */
class TreeReader
{
public:
    explicit TreeReader (const char* text) noexcept : p (text) {}

    juce::ValueTree read (bool& ok)
    {
        ok = false;
        std::vector<juce::ValueTree> open;
        juce::ValueTree root;
        while (*p != 0)
        {
            if (*p != '<')
            {
                ++p;   // blanks, text (no '<' in it: references are checked and dropped with it)
                continue;
            }
            if (std::strncmp (p, "<!--", 4) == 0)
            {
                p += 4;
                if (! skipPast (p, "-->"))
                    return {};
                continue;
            }
            if (p[1] == '?')
            {
                p += 2;
                if (! skipPast (p, "?>"))
                    return {};
                continue;
            }
            if (p[1] == '/')
            {
                p += 2;
                while (*p != 0 && *p != '>')
                    ++p;
                if (*p++ != '>' || open.empty())
                    return {};
                open.pop_back();
                continue;
            }

            ++p;
            if (! isNameChar (*p))
                return {};
            juce::ValueTree element (nameAt());
            bool empty = false;
            if (! readAttributes (element, empty))
                return {};
            if (open.empty())
            {
                if (root.isValid())
                    return {};
                root = element;
            }
            else
            {
                open.back().appendChild (element, nullptr);
            }
            if (! empty)
                open.push_back (std::move (element));
        }
        ok = root.isValid() && open.empty();
        return ok ? root : juce::ValueTree();
    }

private:
    /** The identifier of the name at `p`, which it moves past: names repeat throughout a
        document, so each is looked up in the framework's pool once. */
    juce::Identifier nameAt()
    {
        const char* start = p;
        while (isNameChar (*p))
            ++p;
        const auto length = (size_t) (p - start);
        for (const auto& [text, id] : names)
            if (text.size() == length && std::memcmp (text.data(), start, length) == 0)
                return id;
        const juce::Identifier id { juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p)) };
        if (names.size() < 32)
            names.emplace_back (std::string (start, length), id);
        return id;
    }

    bool readAttributes (juce::ValueTree& element, bool& empty)
    {
        for (;;)
        {
            if (skipTagEnd (p, empty))
                return true;
            if (! isNameChar (*p))
                return false;
            const auto name = nameAt();
            if (element.hasProperty (name) || name.toString().startsWith ("base64:"))
                return false;
            while (isBlank (*p))
                ++p;
            char quote = 0;
            if (*p++ != '=' || ! skipOpeningQuote (p, quote))
                return false;
            juce::String value;
            if (! readValue (quote, value))
                return false;
            element.setProperty (name, value, nullptr);
        }
    }

    /** A quoted value up to its closing quote, which it moves past. */
    bool readValue (char quote, juce::String& value)
    {
        const char* start = p;
        while (*p != 0 && *p != quote && *p != '&')
            ++p;
        if (*p == quote)
        {
            value = juce::String (juce::CharPointer_UTF8 (start), juce::CharPointer_UTF8 (p));
            ++p;
            return true;
        }

        // References: the text is built up piece by piece.
        juce::MemoryOutputStream out;
        out.write (start, (size_t) (p - start));
        while (*p != 0 && *p != quote)
        {
            if (*p != '&')
            {
                out.writeByte (*p++);
                continue;
            }
            ++p;
            juce::juce_wchar c = 0;
            if (! referenceAt (c))
                return false;
            char utf8[8] {};
            const auto bytes = juce::CharPointer_UTF8 (utf8).getBytesRequiredFor (c);
            juce::CharPointer_UTF8 (utf8).write (c);
            out.write (utf8, bytes);
        }
        if (*p != quote)
            return false;
        ++p;
        value = out.toUTF8();
        return true;
    }

    /** The character of a reference after its '&' (one xmlWithinLimits let through); moves
        past the ';'. */
    bool referenceAt (juce::juce_wchar& c) noexcept
    {
        static constexpr std::pair<const char*, char> named[] = { { "amp;", '&' }, { "quot;", '"' }, { "apos;", '\'' },
                                                                  { "lt;", '<' }, { "gt;", '>' } };
        for (const auto& [name, character] : named)
        {
            const auto n = (int) std::strlen (name);
            if (juce::CharacterFunctions::compareIgnoreCaseUpTo (juce::CharPointer_ASCII (p), juce::CharPointer_ASCII (name), n) == 0)
            {
                p += n;
                c = (juce::juce_wchar) character;
                return true;
            }
        }
        if (*p++ != '#')
            return false;
        const bool hex = *p == 'x' || *p == 'X';
        if (hex)
            ++p;
        long code = 0;
        for (; *p != ';'; ++p)
        {
            const int d = hex ? juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) (unsigned char) *p)
                              : (*p >= '0' && *p <= '9' ? *p - '0' : -1);
            if (d < 0 || code > 0x10FFFF)
                return false;
            code = code * (hex ? 16 : 10) + d;
        }
        ++p;
        c = (juce::juce_wchar) code;
        return code > 0 && code <= 0x10FFFF;
    }

    const char* p;
    std::vector<std::pair<std::string, juce::Identifier>> names;
};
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

juce::ValueTree parseTreeSafely (const juce::String& text, int maxDepth)
{
    if (! xmlWithinLimits (text, maxDepth))
        return {};
    bool ok = false;
    auto tree = TreeReader (text.toRawUTF8()).read (ok);
    if (ok)
        return tree;
    const auto xml = juce::XmlDocument (text).getDocumentElement();
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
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

#include "io/TreeXml.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace varo
{

namespace
{
/** How many decimals the framework prints a double of this size with before it trims the
    trailing zeros: about 17 significant digits, enough to read the same double back. */
int decimalsFor (double magnitude) noexcept
{
    if (magnitude < 1.0)
    {
        if (magnitude >= 1.0e-1) return 16;
        if (magnitude >= 1.0e-2) return 17;
        if (magnitude >= 1.0e-3) return 18;
        if (magnitude >= 1.0e-4) return 19;
        return 20;
    }
    if (magnitude < 1.0e1) return 15;
    if (magnitude < 1.0e2) return 14;
    if (magnitude < 1.0e3) return 13;
    if (magnitude < 1.0e4) return 12;
    if (magnitude < 1.0e5) return 11;
    return 10;
}

/** The characters XML text may carry as they are; the others are written as references. */
bool plainInXml (unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
        || std::strchr (" .,;:-()_+=?!$#@[]/|*%~{}'\\", (char) c) != nullptr;
}

struct PlainTable
{
    bool plain[128] {};
    PlainTable() noexcept
    {
        for (int c = 1; c < 128; ++c)
            plain[c] = plainInXml ((unsigned char) c);
    }
};

/** An attribute value as the framework escapes it: the four XML specials by name, every other
    character outside the plain set (line ends and everything beyond ASCII included) by its
    decimal number. */
void writeEscaped (juce::MemoryOutputStream& out, const juce::String& text)
{
    static const PlainTable table;
    const char* p = text.toRawUTF8();
    for (;;)
    {
        const char* run = p;
        while (static_cast<unsigned char> (*p) < 128 && table.plain[static_cast<unsigned char> (*p)])
            ++p;
        if (p != run)
            out.write (run, (size_t) (p - run));
        if (*p == 0)
            return;

        switch (*p)
        {
            case '&': out.write ("&amp;", 5); ++p; break;
            case '"': out.write ("&quot;", 6); ++p; break;
            case '>': out.write ("&gt;", 4); ++p; break;
            case '<': out.write ("&lt;", 4); ++p; break;
            default:
            {
                juce::CharPointer_UTF8 c (p);
                const auto code = (juce::uint32) c.getAndAdvance();
                p = c.getAddress();
                char digits[16];
                const auto end = std::to_chars (digits, digits + sizeof (digits), (int) code).ptr;
                out.write ("&#", 2);
                out.write (digits, (size_t) (end - digits));
                out.writeByte (';');
                break;
            }
        }
    }
}

void writeName (juce::MemoryOutputStream& out, const juce::Identifier& name)
{
    const char* text = name.getCharPointer().getAddress();
    out.write (text, std::strlen (text));
}

/** Whether every value in the tree is one the framework writes as its plain text. */
bool textOnly (const juce::ValueTree& tree)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto& v = tree.getProperty (tree.getPropertyName (i));
        if (v.isBinaryData() || v.isObject() || v.isArray() || v.isMethod())
            return false;
    }
    for (const auto& child : tree)
        if (! textOnly (child))
            return false;
    return true;
}

void writeElement (juce::MemoryOutputStream& out, const juce::ValueTree& tree)
{
    out.writeByte ('<');
    writeName (out, tree.getType());
    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& v = tree.getProperty (name);
        out.writeByte (' ');
        writeName (out, name);
        out.write ("=\"", 2);
        writeEscaped (out, v.isDouble() ? numberText ((double) v) : v.toString());
        out.writeByte ('"');
    }
    if (tree.getNumChildren() == 0)
    {
        out.write ("/>", 2);
        return;
    }
    out.writeByte ('>');
    for (const auto& child : tree)
        writeElement (out, child);
    out.write ("</", 2);
    writeName (out, tree.getType());
    out.writeByte ('>');
}
} // namespace

juce::String numberText (double x)
{
    const double magnitude = std::abs (x);
    // Zero, the very small and the very large go the framework's way, in its scientific form.
    if (! (magnitude > 1.0e-5 && magnitude < 1.0e6))
    {
        if (x == 0.0 && ! std::signbit (x))
        {
            static const juce::String zero = juce::var (0.0).toString();
            return zero;
        }
        return juce::var (x).toString();
    }

    char text[64];
    char* end = nullptr;
    if (const int whole = (int) x; (double) whole == x)
    {
        // A whole number: one decimal, "3.0".
        end = std::to_chars (text, text + sizeof (text), whole).ptr;
        *end++ = '.';
        *end++ = '0';
    }
    else
    {
        // Printed with a fixed count of decimals (rounded exactly, as the C library prints),
        // then the trailing zeros trimmed, keeping one digit after the point.
        end = std::to_chars (text, text + sizeof (text), x, std::chars_format::fixed, decimalsFor (magnitude)).ptr;
        while (end[-1] == '0' && end[-2] != '.')
            --end;
    }
    return juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (end));
}

bool writeTreeXml (const juce::ValueTree& tree, juce::MemoryOutputStream& out)
{
    if (! tree.isValid() || ! textOnly (tree))
        return false;
    static constexpr char header[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
    out.write (header, sizeof (header) - 1);
    writeElement (out, tree);
    return true;
}

void copyTreeToBinary (const juce::ValueTree& tree, juce::MemoryBlock& dest)
{
    dest.reset();
    if (! tree.isValid())
        return;
    {
        juce::MemoryOutputStream out (dest, false);
        out.preallocate (16384);
        out.writeInt ((int) kXmlBlockTag);
        out.writeInt (0);
        if (! writeTreeXml (tree, out))
        {
            if (const auto xml = tree.createXml())
                xml->writeTo (out, juce::XmlElement::TextFormat().singleLine());
        }
        out.writeByte (0);
    }
    static_cast<juce::uint32*> (dest.getData())[1] = juce::ByteOrder::swapIfBigEndian ((juce::uint32) dest.getSize() - 9);
}

} // namespace varo

#include "io/Numbers.h"

#include <charconv>
#include <cmath>

namespace varo
{

namespace
{
bool isBlank (char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** Where a number out of a double's range lies: below its smallest magnitude or above its
    largest. The decimal exponent of the first significant digit decides, worked out with the
    written exponent saturated (its digits can run to any length). */
bool tooSmall (const char* begin, const char* end) noexcept
{
    long long position = 0;   // decimal exponent of the first significant digit, before the written one
    bool significant = false, fraction = false;
    const char* p = begin;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    for (; p < end && (isDigit (*p) || *p == '.'); ++p)
    {
        if (*p == '.')
        {
            fraction = true;
            continue;
        }
        if (! significant && *p != '0')
        {
            significant = true;
            if (fraction)
                --position;
            continue;
        }
        if (significant && ! fraction)
            ++position;
        else if (! significant && fraction)
            --position;
    }
    if (! significant)
        return true;   // all zeros: 0 whatever the exponent

    long long written = 0;
    bool negative = false;
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        for (; p < end && isDigit (*p); ++p)
            written = juce::jmin (written * 10 + (*p - '0'), kWholeLimit);
    }
    return position + (negative ? -written : written) < 0;
}
} // namespace

bool readNumberPrefix (const char* text, std::size_t size, double& value, std::size_t& length) noexcept
{
    if (text == nullptr)
        return false;
    const char* const end = text + size;
    const char* p = text;
    while (p < end && isBlank (*p))
        ++p;

    const char* const start = p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* const digits = p;

    bool any = false;
    while (p < end && isDigit (*p))
        any = (++p, true);
    if (p < end && *p == '.')
    {
        ++p;
        while (p < end && isDigit (*p))
            any = (++p, true);
    }
    if (! any)
        return false;

    // An exponent counts only with at least one digit; "2e" reads as 2.
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            ++q;
        if (q < end && isDigit (*q))
        {
            while (q < end && isDigit (*q))
                ++q;
            p = q;
        }
    }

    // The converter takes no leading '+': it starts at the digits and the sign is put back.
    double magnitude = 0.0;
    const auto result = std::from_chars (digits, p, magnitude, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
    {
        if (! tooSmall (start, p))
            return false;
        magnitude = 0.0;
    }
    else if (result.ec != std::errc() || result.ptr != p || ! std::isfinite (magnitude))
    {
        return false;
    }

    value = negative ? -magnitude : magnitude;
    length = (std::size_t) (p - text);
    return true;
}

bool parseNumber (const juce::String& text, double& value) noexcept
{
    const auto* raw = text.toRawUTF8();
    const auto size = text.getNumBytesAsUTF8();
    double read = 0.0;
    std::size_t length = 0;
    if (! readNumberPrefix (raw, size, read, length))
        return false;
    for (auto i = length; i < size; ++i)
        if (! isBlank (raw[i]))
            return false;
    value = read;
    return true;
}

double leadingNumberOf (const juce::String& text, double fallback) noexcept
{
    double read = 0.0;
    std::size_t length = 0;
    return readNumberPrefix (text.toRawUTF8(), text.getNumBytesAsUTF8(), read, length) ? read : fallback;
}

double numberOf (const juce::var& v, double fallback) noexcept
{
    if (v.isString())
    {
        double read = 0.0;
        return parseNumber (v.toString(), read) ? read : fallback;
    }
    if (v.isDouble())
    {
        const double d = (double) v;
        return std::isfinite (d) ? d : fallback;
    }
    if (v.isInt() || v.isInt64() || v.isBool())
        return (double) (juce::int64) v;
    return fallback;
}

long long wholeOf (const juce::var& v, long long fallback) noexcept
{
    if (v.isInt() || v.isInt64() || v.isBool())
        return juce::jlimit (-kWholeLimit, kWholeLimit, (long long) (juce::int64) v);

    const double d = numberOf (v, std::nan (""));
    if (std::isnan (d))
        return fallback;
    return (long long) std::trunc (juce::jlimit (-(double) kWholeLimit, (double) kWholeLimit, d));
}

bool boolOf (const juce::var& v, bool fallback) noexcept
{
    if (v.isBool())
        return (bool) v;
    if (v.isString())
    {
        const auto t = v.toString().trim();
        if (t.equalsIgnoreCase ("true") || t.equalsIgnoreCase ("yes"))
            return true;
        if (t.equalsIgnoreCase ("false") || t.equalsIgnoreCase ("no"))
            return false;
    }
    const double d = numberOf (v, std::nan (""));
    return std::isnan (d) ? fallback : d != 0.0;
}

namespace
{
/** Walks a JSON text outside its strings, as the framework's parser reads them: either quote
    opens a string, a backslash in one takes the next character with it. `visit (p)` looks at
    the character at `p` and returns where the walk goes on (past `p`), or nullptr to stop it:
    the walk then returns false. */
template <typename Visit>
bool walkOutsideStrings (const juce::String& text, Visit visit) noexcept
{
    const auto* p = text.toRawUTF8();
    char quote = 0;
    while (*p != 0)
    {
        const char c = *p;
        if (quote != 0)
        {
            if (c == '\\' && p[1] != 0)
                p += 2;
            else
            {
                if (c == quote)
                    quote = 0;
                ++p;
            }
        }
        else if (c == '"' || c == '\'')
        {
            quote = c;
            ++p;
        }
        else if ((p = visit (p)) == nullptr)
        {
            return false;
        }
    }
    return true;
}
} // namespace

bool jsonNumbersWithinBounds (const juce::String& text) noexcept
{
    constexpr int kMaxLeading = 18, kMaxExponent = 4;
    return walkOutsideStrings (text, [] (const char* p) noexcept -> const char* {
        if (! isDigit (*p))
            return p + 1;

        // One literal: its leading digits, a fraction, an exponent. Leading zeros count for
        // nothing in either run.
        const auto significantDigits = [&p] {
            int n = 0;
            for (; isDigit (*p); ++p)
                if (n > 0 || *p != '0')
                    ++n;
            return n;
        };
        if (significantDigits() > kMaxLeading)
            return nullptr;
        if (*p == '.')
            for (++p; isDigit (*p); ++p) {}
        if (*p == 'e' || *p == 'E')
        {
            ++p;
            if (*p == '+' || *p == '-')
                ++p;
            if (significantDigits() > kMaxExponent)
                return nullptr;
        }
        return p;
    });
}

bool jsonMinusSignsStartNumbers (const juce::String& text) noexcept
{
    return walkOutsideStrings (text, [] (const char* p) noexcept -> const char* {
        if (*p != '-')
            return p + 1;
        // Only the blanks every reading of the text agrees on; a wider blank is refused.
        const auto* q = p + 1;
        while (*q == ' ' || (*q >= 9 && *q <= 13))
            ++q;
        return isDigit (*q) ? p + 1 : nullptr;
    });
}

} // namespace varo

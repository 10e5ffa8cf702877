// The one number parser every reader of outside text goes through: numbers read exactly, and
// whatever is no number a double holds is refused rather than misread.

#include "io/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace varo;

// parseNumber takes the whole text or nothing: blanks around the number are fine, but anything
// else after it refuses the lot. A number too small for a double reads as zero with its sign kept,
// while one too large is refused.
TEST (Numbers, TextReadsExactlyOrNotAtAll)
{
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        { "0", true, 0.0 },
        { "  -12.5 ", true, -12.5 },
        { "+3", true, 3.0 },
        { ".25", true, 0.25 },
        { "7.", true, 7.0 },
        { "1e3", true, 1000.0 },
        { "2.5E-2", true, 0.025 },
        { "499.9999389648438", true, 499.9999389648438 },
        { "1e-4294967295", true, 0.0 },     // the framework reads 10: the exponent wraps
        { "-1e-99999999999999999999", true, -0.0 },
        { "0e99999999999", true, 0.0 },
        { "0.000001e-400", true, 0.0 },
        { "1e400", false, 0.0 },            // beyond a double: refused, not infinity
        { "1e4294967296", false, 0.0 },
        { "99999999999999999999999999999", true, 1.0e29 },
        { "nan", false, 0.0 },
        { "inf", false, 0.0 },
        { "-infinity", false, 0.0 },
        { "0x10", false, 0.0 },
        { "", false, 0.0 },
        { " ", false, 0.0 },
        { "-", false, 0.0 },
        { ".", false, 0.0 },
        { "e5", false, 0.0 },
        { "12abc", false, 0.0 },
        { "1,5", false, 0.0 },
        { "1 2", false, 0.0 },
    };
    for (const auto& c : cases)
    {
        // Set anew for each case, to a value no case yields, so a refusal that wrote to v would
        // show.
        double v = 12345.0;
        EXPECT_EQ (parseNumber (c.text, v), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_DOUBLE_EQ (v, c.value) << c.text;
            // 0.0 and -0.0 compare equal, so the value check alone would miss a lost sign.
            EXPECT_EQ (std::signbit (v), std::signbit (c.value)) << c.text;
        }
        else
        {
            EXPECT_EQ (v, 12345.0) << c.text << ": a refusal leaves the value alone";
        }
    }

    // A prefix reads as far as the number goes: a unit may follow.
    double v = 0.0;
    std::size_t length = 0;
    // The length counts from the start of the text: one blank and the four characters of 1.50 make
    // 5.
    ASSERT_TRUE (readNumberPrefix (" 1.50 s", 7, v, length));
    EXPECT_EQ (v, 1.5);
    EXPECT_EQ (length, 5u);
    ASSERT_TRUE (readNumberPrefix ("2e", 2, v, length));
    EXPECT_EQ (length, 1u) << "an exponent without digits is no exponent";
    EXPECT_FALSE (readNumberPrefix ("CENTRE", 6, v, length));
    EXPECT_FALSE (readNumberPrefix (nullptr, 0, v, length));
}

// The second argument comes back when the value is no finite number, as with void, words, infinity
// and an array.
TEST (Numbers, ValuesOfEveryKindReadAsNumbersWholesAndSwitches)
{
    EXPECT_EQ (numberOf (juce::var(), 7.0), 7.0);
    EXPECT_EQ (numberOf ("2.5", 7.0), 2.5);
    EXPECT_EQ (numberOf ("lots", 7.0), 7.0);
    EXPECT_EQ (numberOf (std::numeric_limits<double>::infinity(), 7.0), 7.0);
    EXPECT_EQ (numberOf (3, 7.0), 3.0);
    EXPECT_EQ (numberOf (true, 7.0), 1.0);
    EXPECT_EQ (numberOf (juce::var (juce::Array<juce::var> { 1 }), 7.0), 7.0);

    EXPECT_EQ (wholeOf ("4294967296", 0), 4294967296LL) << "no wrap to 0";
    // Numbers too large stop at the limit on either side instead of giving the fallback. Fractions
    // are cut toward zero, so -2.9 is -2.
    EXPECT_EQ (wholeOf ("1e30", 0), kWholeLimit);
    EXPECT_EQ (wholeOf ("-1e30", 0), -kWholeLimit);
    EXPECT_EQ (wholeOf ("-2.9", 0), -2);
    EXPECT_EQ (wholeOf ("abc", -1), -1);
    EXPECT_EQ (wholeOf ((juce::int64) 1 << 60, 0), kWholeLimit);
    EXPECT_EQ (wholeOf (1.0e300, 0), kWholeLimit);

    // Any number but zero is on, without being cut to a whole first: -0.5 would then become 0 and
    // read as off.
    for (const char* on : { "1", "true", " TRUE ", "yes", "2", "-0.5" })
        EXPECT_TRUE (boolOf (on, false)) << on;
    for (const char* off : { "0", "false", "No", "0.0" })
        EXPECT_FALSE (boolOf (off, true)) << off;
    EXPECT_TRUE (boolOf ("maybe", true));
    EXPECT_FALSE (boolOf ("maybe", false));
    EXPECT_TRUE (boolOf (juce::var(), true));
    EXPECT_TRUE (boolOf ("99999999999999999999999999", false)) << "no overflow on the way";
}

// The bound is on the count of digits: a whole number of 18 passes and one of 19 does not, and an
// exponent of 300 passes while 12345 does not.
TEST (Numbers, JsonTextWithNumbersTheParserCannotHoldIsRefused)
{
    EXPECT_TRUE (jsonNumbersWithinBounds (R"({"a": 123456789012345678, "b": -1.5e300, "c": 0.000000000000000000001})"));
    EXPECT_TRUE (jsonNumbersWithinBounds (R"({"a": "1234567890123456789012345", "b": 1e0000000009})"))
        << "digits in strings and leading zeros do not count";
    EXPECT_FALSE (jsonNumbersWithinBounds (R"({"a": 1234567890123456789})"));
    EXPECT_FALSE (jsonNumbersWithinBounds (R"([1e-4294967295])"));
    EXPECT_FALSE (jsonNumbersWithinBounds (R"([1.5E+12345])"));
    EXPECT_TRUE (jsonNumbersWithinBounds (R"(["\"1234567890123456789"])")) << "an escaped quote stays in the string";
}

// ASCII blanks may follow a minus sign, but then a digit must come. Signs inside strings of either
// quote and in exponents are exempt.
TEST (Numbers, JsonMinusSignsMustStartNumbers)
{
    // The character x is 120 and the digit 0 is 48, hence the 72.
    const struct { const char* text; bool readable; } cases[] = {
        { R"({"a": -5, "b": - 0.5, "c": 1e-3, "d": "-x", "e": '-'})", true },
        { R"([-x])", false },            // the parser would read 'x' as a digit: -72
        { R"([1, -])", false },
        { "[- \t\n7]", true },
        { "[-\xc2\xa0" "7]", false },    // a wider blank than the ASCII ones is refused
    };
    for (const auto& c : cases)
        EXPECT_EQ (jsonMinusSignsStartNumbers (juce::String::fromUTF8 (c.text)), c.readable) << c.text;

    // A minus sign, then a NUL byte: the parser steps over the end of the text into the bytes after it.
    const char withNul[] = "{\"a\": -\0" "4444444444444444444444";
    // The size is passed so that the text runs on past the NUL in its middle; the 1 taken off is
    // the NUL that ends the literal.
    EXPECT_FALSE (jsonMinusSignsStartNumbers (juce::String::fromUTF8 (withNul, (int) sizeof (withNul) - 1)));
}

#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

namespace varo
{

// Every number the product reads from text (host states, preset files, the MIDI map, controller
// maps, text a host types into a parameter) goes through these. The framework's own conversions
// overflow on long digit runs and huge exponents ("1e-4294967295" reads as 10); here a number
// is read correctly or not at all, without the locale's decimal point.

/** The largest magnitude a whole number keeps; larger ones saturate. */
constexpr long long kWholeLimit = 1000000000000LL;

/** Reads a decimal number at the start of `text`, after any blanks: an optional sign, digits
    with an optional fraction (or a fraction alone), an optional exponent. `length` gets the
    number of bytes read, blanks included. A value too small for a double reads as 0 (with its
    sign); one too large for it, or text that does not start with a number, gives false. "inf",
    "nan" and hexadecimal are not numbers here. */
bool readNumberPrefix (const char* text, std::size_t size, double& value, std::size_t& length) noexcept;

/** The whole text is one number, blanks around it allowed. */
bool parseNumber (const juce::String& text, double& value) noexcept;

/** The number the text starts with, after any blanks, whatever follows it ("42 and more" is
    42); `fallback` when it starts with none. For text a user or a host types. */
double leadingNumberOf (const juce::String& text, double fallback) noexcept;

/** A number from a JSON value or an XML attribute: text through parseNumber, a finite double, a
    whole number or a boolean as itself. Anything else (no value, text that is no number, a
    non-finite double, an object) gives `fallback`. */
double numberOf (const juce::var& v, double fallback) noexcept;

/** numberOf, cut towards zero and saturated at kWholeLimit, so "4294967296" cannot come back
    as 0 and no value reaches an undefined conversion. */
long long wholeOf (const juce::var& v, long long fallback) noexcept;

/** A switch from a JSON value or an XML attribute: a boolean as itself; "true", "yes", "false",
    "no" in any case; a number is on when it is not 0. Anything else gives `fallback`. */
bool boolOf (const juce::var& v, bool fallback) noexcept;

/** True when no number literal in the JSON text (outside strings) has more than 18 significant
    digits before its fraction or more than 4 significant digits in its exponent: the
    framework's JSON parser accumulates both in fixed-size integers without a check. */
bool jsonNumbersWithinBounds (const juce::String& text) noexcept;

/** True when every minus sign in the JSON text (outside strings) is followed, past blanks, by a
    digit. The framework's JSON parser takes whatever character follows a minus sign as the
    number's first digit: "-x" reads as -72, and a character past the end of the text (a
    NUL byte, then anything) can start a run of digits no bound above has counted. */
bool jsonMinusSignsStartNumbers (const juce::String& text) noexcept;

} // namespace varo

#pragma once

#include <juce_core/juce_core.h>

namespace varo
{

/** The largest magnitude a whole number read from a map file keeps; larger ones saturate. */
constexpr long long kWholeLimit = 1000000000000LL;

/** A whole number from a JSON value or an XML attribute. Text is read as the framework reads it
    (leading blanks, a sign, digits up to the first other character, 0 without digits) and a
    fraction is cut towards zero, but the result saturates instead of wrapping, so "4294967296"
    cannot come back as 0 and no value reaches an undefined conversion. A void value gives
    `fallback`. */
long long wholeOf (const juce::var& v, long long fallback);

} // namespace varo

/*
 * Turns a loosely typed value into a bounded integer, with a branch for each kind it accepts;
 * other kinds, such as arrays and objects, give 0.
 */
#include "processor/midi/WholeNumbers.h"

#include <cmath>

namespace varo
{

long long wholeOf (const juce::var& v, long long fallback)
{
    if (v.isVoid())
        return fallback;
    if (v.isString())
    {
        const auto* p = v.toString().toRawUTF8();
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        long long n = 0;
        // Capping after each digit keeps n * 10 + 9 near 1e13, far inside long long, however many
        // digits follow.
        for (; *p >= '0' && *p <= '9'; ++p)
            n = juce::jmin (kWholeLimit, n * 10 + (*p - '0'));
        return negative ? -n : n;
    }
    if (v.isDouble())
    {
        const double d = (double) v;
        // NaN and the infinities give 0, not the limit.
        return std::isfinite (d) ? (long long) juce::jlimit (-1.0e12, 1.0e12, d) : 0;
    }
    if (v.isInt() || v.isInt64() || v.isBool())
        return juce::jlimit (-kWholeLimit, kWholeLimit, (long long) (juce::int64) v);
    return 0;
}

} // namespace varo

/*
 * Builds parameter records and converts values between their stored form, knob positions, step
 * masks and whole numbers. The four factories fill the records that the conversions later read:
 * knobSkew derives a curve from a record's range and centre, and toKnob and fromKnob apply it in
 * opposite directions. The integer helpers clamp before they cast, and sanitise builds on them to
 * bring a stored float into its record's range. Nothing here keeps state.
 */
#include "model/ParamSpec.h"

#include <cmath>

namespace varo::orvata
{

ParamSpec real (const juce::String& id, const juce::String& name, float min, float max, float def,
                const char* unit, float centre)
{
    ParamSpec p;
    p.id = id;
    p.name = name;
    p.unit = unit != nullptr ? juce::String (unit) : juce::String();
    p.type = kReal;
    p.min = min;
    p.max = max;
    p.def = def;
    p.centre = centre;
    return p;
}

ParamSpec integer (const juce::String& id, const juce::String& name, int min, int max, int def, const char* unit)
{
    ParamSpec p;
    p.id = id;
    p.name = name;
    p.unit = unit != nullptr ? juce::String (unit) : juce::String();
    p.type = kInteger;
    // Bounds up to 65535, as the masks use, are exact in a float. The centre stays 0, which leaves
    // the knob linear unless the range runs from below zero to above it; then 0 sits at mid-knob.
    p.min = (float) min;
    p.max = (float) max;
    p.def = (float) def;
    return p;
}

ParamSpec toggle (const juce::String& id, const juce::String& name, bool defaultOn)
{
    ParamSpec p;
    p.id = id;
    p.name = name;
    p.type = kToggle;
    p.min = 0.0f;
    p.max = 1.0f;
    p.def = defaultOn ? 1.0f : 0.0f;
    return p;
}

ParamSpec choice (const juce::String& id, const juce::String& name, const juce::StringArray& entries, int def)
{
    ParamSpec p;
    p.id = id;
    p.name = name;
    p.type = kChoice;
    p.min = 0.0f;
    // Entries are numbered from 0, so twelve entries give a maximum of 11. The jmax keeps an empty
    // list at 0 instead of -1.
    p.max = (float) juce::jmax (0, entries.size() - 1);
    p.def = (float) def;
    p.choices = entries;
    return p;
}

const ParamSpec& clampedRecord (const ParamTable& table, int index) noexcept
{
    // An empty table has no record to return, so callers must pass a filled one. The reference
    // lives only as long as the table.
    jassert (! table.empty());
    const auto last = (int) table.size() - 1;
    return table[(size_t) juce::jlimit (0, last, index)];
}

float knobSkew (const ParamSpec& spec) noexcept
{
    // Solves x^p = 0.5 for the centre's share x of the range. For -24..12 with centre 0, x is
    // 24/36 and p about 1.71. The strict comparisons keep x between 0 and 1, so the logarithm is
    // neither zero nor infinite.
    if (spec.min < spec.centre && spec.centre < spec.max)
        return -0.6931472f / std::log ((spec.centre - spec.min) / (spec.max - spec.min));
    return 1.0f;
}

float toKnob (const ParamSpec& spec, float value) noexcept
{
    const float range = spec.max - spec.min;
    // Written as a negation so that a NaN range is caught along with an empty or reversed one,
    // before the division.
    if (! (range > 0.0f))
        return 0.0f;
    // NaN would pass every clamp below; a knob has no position for it, so it shows the default.
    if (std::isnan (value))
        value = spec.def;
    const float v = juce::jlimit (spec.min, spec.max, value);
    const float x = juce::jlimit (0.0f, 1.0f, (v - spec.min) / range);
    const float p = knobSkew (spec);
    return p != 1.0f ? std::pow (x, p) : x;
}

float fromKnob (const ParamSpec& spec, float position) noexcept
{
    if (std::isnan (position))
        return spec.def;
    float t = juce::jlimit (0.0f, 1.0f, position);
    const float p = knobSkew (spec);
    // Undoes the power in toKnob by taking t^(1/p). Position 0 skips it because log(0) is
    // infinite, and gives the minimum directly. The result is not rounded for whole-number
    // records; callers do that.
    if (t > 0.0f && p != 1.0f)
        t = std::exp (std::log (t) / p);
    return spec.min + (spec.max - spec.min) * t;
}

void masks (const char* text, float& steps, float& accents) noexcept
{
    int s = 0, a = 0;
    if (text != nullptr)
    {
        for (int i = 0; i < 16; ++i)
        {
            const char c = text[i];
            if (c == 0)
                break;
            // Character i becomes bit i, so the first step is the lowest bit. A capital passes
            // both tests, which keeps accents a subset of steps.
            if (c == 'x' || c == 'X')
                s |= 1 << i;
            if (c == 'X')
                a |= 1 << i;
        }
    }
    steps = (float) s;
    accents = (float) a;
}

// The float versions work in double: every int is exact there, while (float) hi can round past
// INT_MAX and make the conversion undefined. Rounding a float's value in double gives the same
// whole number as rounding it in float.
int nearestInt (float value, int lo, int hi) noexcept
{
    // The cast selects the double overload; without it this function would call itself forever.
    return nearestInt ((double) value, lo, hi);
}

int nearestInt (double value, int lo, int hi) noexcept
{
    if (std::isnan (value))
        return lo;
    // Clamp first so the conversion never sees a value outside int's range.
    const double r = std::nearbyint (juce::jlimit ((double) lo, (double) hi, value));
    return juce::jlimit (lo, hi, (int) r);
}

int cutInt (float value, int lo, int hi) noexcept
{
    return cutInt ((double) value, lo, hi);
}

int cutInt (double value, int lo, int hi) noexcept
{
    if (std::isnan (value))
        return lo;
    // Truncation drops the fraction on either side of zero: 3.9 gives 3 and -3.9 gives -3.
    const double r = std::trunc (juce::jlimit ((double) lo, (double) hi, value));
    return juce::jlimit (lo, hi, (int) r);
}

float sanitise (const ParamSpec& spec, float value) noexcept
{
    // Checked before clamping, or an infinity would end up at a bound instead of the default.
    if (! std::isfinite (value))
        return spec.def;
    if (spec.type == kReal)
        return juce::jlimit (spec.min, spec.max, value);
    // For a choice with maximum 11, 7.6 becomes 8 and 99 becomes 11.
    return (float) nearestInt (value, (int) spec.min, (int) spec.max);
}

} // namespace varo::orvata

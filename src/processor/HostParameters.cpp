/*
 * Builds the host's parameters from the table of records and gives the continuous ones their text
 * in both directions. makeParameterLayout takes the records in slot order, makeHostParameter
 * chooses a parameter class for each, and a float parameter carries valueText for display and
 * textValue for typed entry. Those two must change together, since what one writes the other has
 * to read back. padGroupName stands apart and only turns slot numbers into headings.
 */
#include "processor/HostParameters.h"

#include "io/Numbers.h"
#include "pad/PadTemplates.h"
#include "processor/OnOffParameter.h"

#include <cmath>
#include <limits>

namespace varo::orvata
{

namespace
{
int roundedInt (float v) noexcept
{
    return nearestInt (v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

juce::String percent (float v)
{
    const float hundredfold = v * 100.0f; // single precision before rounding, as the knobs show it
    return juce::String (roundedInt (hundredfold)) + "%";
}
} // namespace

juce::String valueText (const juce::String& unit, float v)
{
    if (unit == "BPM")
        return juce::String ((double) v, 1) + " BPM";
    // The unit is chosen from the value before rounding: 999.7 shows as "1000 ms", and 1000 itself
    // as "1.00 s".
    if (unit == "ms")
        return v < 1000.0f ? juce::String (roundedInt (v)) + " ms" : juce::String ((double) (v / 1000.0f), 2) + " s";
    if (unit == "Hz")
        return v < 1000.0f ? juce::String (roundedInt (v)) + " Hz" : juce::String ((double) (v / 1000.0f), 2) + " kHz";
    if (unit == "x")
        return "x " + juce::String ((double) v, 2);
    if (unit == "dB")
        return (v > 0.0f ? "+" : "") + juce::String ((double) v, 1) + " dB";
    if (unit == "pan")
    {
        // The letter carries the side, so the number is rounded without its sign: -0.3 gives "30
        // L". Whatever rounds to 0 is the centre, which leaves no "0 L".
        const int r = roundedInt (std::abs (v) * 100.0f);
        if (r == 0)
            return "CENTRE";
        return juce::String (r) + (v < 0.0f ? " L" : " R");
    }
    return percent (v);
}

float textValue (const juce::String& unit, const juce::String& typed)
{
    const auto text = typed.trim();
    // The number the text starts with, through the product's own parser: the framework's reads
    // "1e-4294967295" as 10. No number (or "inf") reads as 0 and must not reach a knob.
    const float number = (float) juce::jlimit (-1.0e30, 1.0e30, varo::leadingNumberOf (text.trimCharactersAtStart ("xX "), 0.0));
    // A value shown in ms or Hz is below 1000 (from 1000 on it shows in s or kHz), so "1000 ms"
    // means the highest value that still rounds to it.
    auto belowThousand = [] (float v) { return v >= 999.5f && v < 1000.5f ? 999.5f : v; };

    if (unit == "BPM" || unit == "dB" || unit == "x")
        return number;
    // The "ms" test has to come first because "ms" ends with "s" too. "1.50 s" gives 1500, while
    // "250 ms" and a bare "250" both give 250.
    if (unit == "ms")
        return text.endsWithIgnoreCase ("ms") || ! text.endsWithIgnoreCase ("s") ? belowThousand (number) : number * 1000.0f;
    if (unit == "Hz")
        return text.containsIgnoreCase ("kHz") ? number * 1000.0f : belowThousand (number);
    if (unit == "pan")
    {
        // A side letter overrides a typed minus, so "30 L" and "-30 L" both give -0.3; without a
        // letter the sign decides.
        const float amount = std::abs (number) / 100.0f;
        if (text.endsWithIgnoreCase ("L"))
            return -amount;
        if (text.endsWithIgnoreCase ("R"))
            return amount;
        return number / 100.0f; // "CENTRE" reads as no number, so 0
    }
    // Units without a case of their own are percentages in both functions: "50%" gives 0.5.
    return number / 100.0f;
}

std::unique_ptr<juce::RangedAudioParameter> makeHostParameter (const ParamSpec& spec)
{
    const juce::ParameterID id { spec.id, 1 };
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();

    switch (spec.type)
    {
        case kInteger:
            return std::make_unique<juce::AudioParameterInt> (
                id, spec.name, cutInt (spec.min, lo, hi), cutInt (spec.max, lo, hi), cutInt (spec.def, lo, hi),
                juce::AudioParameterIntAttributes().withLabel (spec.unit));
        case kToggle:
            return std::make_unique<OnOffParameter> (id, spec.name, spec.def >= 0.5f);
        case kChoice:
            // An empty choice list would make the upper bound -1, so it is held at 0.
            return std::make_unique<juce::AudioParameterChoice> (id, spec.name, spec.choices,
                                                                 cutInt (spec.def, 0, juce::jmax (0, spec.choices.size() - 1)));
        default:
            break;
    }

    const juce::NormalisableRange<float> range (spec.min, spec.max, 0.0f, knobSkew (spec), false);
    // Both functions keep their own copy of the unit, as the parameter goes on calling them when
    // `spec` may be gone.
    auto text = [unit = spec.unit] (float value, int) { return valueText (unit, value); };
    // Without its own reader the framework reads "1.50 s" as 1.5 ms and "50%" as 50.
    auto value = [unit = spec.unit] (const juce::String& typed) { return textValue (unit, typed); };
    return std::make_unique<juce::AudioParameterFloat> (
        id, spec.name, range, spec.def,
        juce::AudioParameterFloatAttributes()
            .withLabel (spec.unit)
            .withStringFromValueFunction (std::move (text))
            .withValueFromStringFunction (std::move (value)));
}

juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    for (int i = 0; i < kNumParams; ++i)
        layout.add (makeHostParameter (getParamSpec (i)));

    // In the order axisLetter gives: the first two axes start in the middle, the last two at 0.
    static constexpr float padDefaults[] = { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int a = 0; a < 4; ++a)
    {
        const juce::String letter (pad::axisLetter (a));
        layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "pad" + letter, 1 }, "WXYZ " + letter,
                                                                 juce::NormalisableRange<float> (0.0f, 1.0f), padDefaults[a]));
    }
    return layout;
}

juce::String padGroupName (const std::vector<int>& slots, int position)
{
    if (position < 0 || position >= (int) slots.size())
        return {};
    const int k = slots[(size_t) position];
    // Eight lanes of 13 slots each, starting at slot 8: slot 21 gives (21 - 8) / 13 + 1 = lane 2.
    // The next two ranges hold one slot per lane, so 182 and 198 are both lane 1.
    if (k >= 8 && k <= 111)
        return "LANE " + juce::String ((k - 8) / 13 + 1);
    if (k >= 182 && k <= 189)
        return "LANE " + juce::String (k - 181);
    if (k >= 198 && k <= 205)
        return "LANE " + juce::String (k - 197);
    if (k >= 0 && k <= 5)
        return "THE PATTERN";
    if (k >= 112 && k <= 115)
        return "THE BELLOWS";
    return {};
}

} // namespace varo::orvata

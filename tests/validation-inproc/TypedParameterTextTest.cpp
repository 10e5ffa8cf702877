// Texts typed into a host for a real-valued parameter, read by the parameter's own reader.

#include "processor/HostParameters.h"

#include <gtest/gtest.h>

using namespace varo::orvata;

TEST (TypedParameterText, ShownTextsAndBareNumbersReadInTheShownUnits)
{
    struct Case
    {
        const char* unit;
        const char* text;
        // In the parameter's base unit: milliseconds, hertz, or a fraction for pan and percent, so
        // "15%" is 0.15.
        float value;
    };
    // A written unit scales the number: "1.50 s" gives 1500 for a ms parameter. Left pans are
    // negative, so "25 L" is -0.25. "1000 ms" and "1000 Hz" read as 999.5, and "banana" and "inf"
    // as 0.
    const Case cases[] = {
        { "BPM", "122.0 BPM", 122.0f },  { "BPM", "90", 90.0f },
        { "ms", "250 ms", 250.0f },      { "ms", "1.50 s", 1500.0f },   { "ms", "1000 ms", 999.5f },
        { "ms", "40", 40.0f },           { "Hz", "440 Hz", 440.0f },    { "Hz", "2.50 kHz", 2500.0f },
        { "Hz", "1000 Hz", 999.5f },     { "x", "x 1.50", 1.5f },       { "x", "0.5", 0.5f },
        { "dB", "+3.0 dB", 3.0f },       { "dB", "-6.0 dB", -6.0f },    { "dB", "0.0 dB", 0.0f },
        { "pan", "CENTRE", 0.0f },       { "pan", "25 L", -0.25f },     { "pan", "100 R", 1.0f },
        { "pan", "-40", -0.4f },         { "%", "15%", 0.15f },         { "", "50%", 0.5f },
        { "", "  7 ", 0.07f },           { "", "banana", 0.0f },        { "dB", "inf", 0.0f },
        { "whatever", "-50%", -0.5f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (textValue (c.unit, c.text), c.value) << c.unit << " \"" << c.text << "\"";
}

TEST (TypedParameterText, EveryRealSlotReadsItsOwnTextBack)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& spec = getParamSpec (i);
        if (spec.type != kReal)
            continue;
        auto param = makeHostParameter (spec);
        // Positions on the host's 0 to 1 scale, both ends included.
        for (float v : { 0.0f, 0.013f, 0.25f, 0.5f, 0.618f, 0.9f, 1.0f })
        {
            // Texts are compared, not values: a shown text may be rounded, so the value read back
            // can differ from v but must show the same text.
            const auto text = param->getText (v, 100);
            EXPECT_EQ (param->getText (param->getValueForText (text), 100), text) << spec.id << " " << v;
        }
    }
}

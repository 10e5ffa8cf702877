/*
 * Pins the number handling under each parameter: step strings packed into masks, values carried to
 * and from a 0..1 knob position over a skewed curve, and floats turned into bounded integers. The
 * knob curve and sanitise work from a record built by real or integer, while the rounding helpers
 * take plain bounds. Expected values are written as literals, so a change in formula or rounding
 * shows here first.
 */
#include "model/ParamSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::orvata;

namespace
{
// Character i of the text is bit i of both masks, lowest bit first. Only an upper-case X sets the
// accent bit too.
struct MaskCase
{
    const char* text;
    int steps;
    int accents;
};
} // namespace

TEST (StepStrings, MasksFromText)
{
    // The first row has hits at 0, 4, 8 and 12, so steps are 1 + 16 + 256 + 4096 = 4369, and
    // accents at 0 and 8 give 257. Characters past the sixteenth are ignored, and any other sign
    // is a rest: "X-X.oX" sets bits 0, 2 and 5, which is 37.
    const MaskCase cases[] = {
        { "X...x...X...x...", 4369, 257 },
        { "x.x.x.x.x.x.x.x.", 21845, 0 },
        { "XXXXXXXXXXXXXXXX", 65535, 65535 },
        { "", 0, 0 },
        { "x", 1, 0 },
        { "xxxxxxxxxxxxxxxxxxxx", 65535, 0 },
        { "X-X.oX", 37, 37 },
    };
    for (const auto& c : cases)
    {
        // No row expects -1, so an output that masks leaves unwritten fails, even for the empty
        // text.
        float s = -1.0f, a = -1.0f;
        masks (c.text, s, a);
        EXPECT_EQ (s, (float) c.steps) << c.text;
        EXPECT_EQ (a, (float) c.accents) << c.text;
    }
}

TEST (KnobCurve, WorkedExamples)
{
    // The last argument is the value at mid-knob, not the default. 122 lies 0.41 of the way from
    // 40 to 240, and the skew is log 0.5 / log 0.41 = 0.777421, so that 0.41 raised to it gives
    // 0.5.
    const auto tempo = real ("tempo", "TEMPO", 40.0f, 240.0f, 120.0f, "BPM", 122.0f);
    EXPECT_NEAR (knobSkew (tempo), 0.777421f, 1e-6f);
    EXPECT_FLOAT_EQ (toKnob (tempo, 122.0f), 0.5f);
    EXPECT_EQ (toKnob (tempo, 40.0f), 0.0f);
    EXPECT_EQ (toKnob (tempo, 240.0f), 1.0f);
    EXPECT_EQ (toKnob (tempo, 300.0f), 1.0f);
    EXPECT_NEAR (fromKnob (tempo, 0.5f), 122.0f, 1e-4f);
    EXPECT_EQ (fromKnob (tempo, 0.0f), 40.0f);
    EXPECT_EQ (fromKnob (tempo, 1.0f), 240.0f);

    const auto kickTune = real ("kickTune", "LANE 1 TUNE", 25.0f, 160.0f, 50.0f, "Hz", 60.0f);
    EXPECT_NEAR (toKnob (kickTune, 50.0f), 0.420666f, 1e-6f);
    EXPECT_NEAR (fromKnob (kickTune, toKnob (kickTune, 50.0f)), 50.0f, 1e-4f);

    const auto output = real ("busOutput", "BUS OUTPUT", -24.0f, 12.0f, 0.0f, "dB", 0.0f);
    EXPECT_NEAR (knobSkew (output), 1.7095115f, 1e-6f);
    EXPECT_NEAR (fromKnob (output, 0.5f), 0.0f, 1e-5f);

    const auto pan = real ("kickPan", "LANE 1 PAN", -1.0f, 1.0f, 0.0f, "pan", 0.0f);
    EXPECT_EQ (knobSkew (pan), 1.0f);
    EXPECT_FLOAT_EQ (fromKnob (pan, 0.25f), -0.5f);
}

TEST (WholeNumbers, RoundingIsSafeAndHalvesGoToEven)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (nearestInt (2.5f, 0, 10), 2);
    EXPECT_EQ (nearestInt (3.5f, 0, 10), 4);
    EXPECT_EQ (nearestInt (-0.5f, -5, 5), 0);
    // NaN has no nearest number, so it takes the lower bound; infinities take the bound on their
    // own side.
    EXPECT_EQ (nearestInt (std::nanf (""), 3, 10), 3);
    EXPECT_EQ (nearestInt (inf, 0, 65535), 65535);
    EXPECT_EQ (nearestInt (-inf, 0, 65535), 0);
    EXPECT_EQ (nearestInt (1.0e30f, 0, 29), 29);
    EXPECT_EQ (cutInt (2.9f, 0, 10), 2);
    EXPECT_EQ (cutInt (-2.9f, -10, 10), -2);
    EXPECT_EQ (cutInt (std::nanf (""), 1, 10), 1);
    EXPECT_EQ (maskOf (70000.0f), 65535);

    // Bounds at the ends of int's range: (float) INT_MAX rounds up past it.
    constexpr int big = std::numeric_limits<int>::max();
    // Converting a float outside int's range is undefined in C++, so the limits have to be applied
    // before the cast, not after it.
    constexpr int small = std::numeric_limits<int>::min();
    EXPECT_EQ (nearestInt (3.0e9f, 0, big), big);
    EXPECT_EQ (nearestInt (inf, small, big), big);
    EXPECT_EQ (cutInt (-1.0e10f, small, 0), small);
    EXPECT_EQ (cutInt (inf, 0, big), big);
}

TEST (KnobCurve, NonFiniteInputs)
{
    const auto tune = real ("kickTune", "LANE 1 TUNE", 25.0f, 160.0f, 50.0f, "Hz", 60.0f);
    constexpr float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ (toKnob (tune, inf), 1.0f);
    EXPECT_EQ (toKnob (tune, -inf), 0.0f);
    // NaN stands for the record's default, here 50, in both directions. Infinities are limited to
    // the ends instead.
    EXPECT_EQ (toKnob (tune, std::nanf ("")), toKnob (tune, 50.0f));
    EXPECT_EQ (fromKnob (tune, std::nanf ("")), 50.0f);
    EXPECT_EQ (fromKnob (tune, inf), 160.0f);
    EXPECT_EQ (fromKnob (tune, -2.0f), 25.0f);
}

TEST (ParamRecords, SanitiseClampsAndReplacesNonFinite)
{
    const auto steps = integer ("kickStepsA", "LANE 1 STEPS A", 0, 65535, 0);
    EXPECT_EQ (sanitise (steps, 12.4f), 12.0f);
    EXPECT_EQ (sanitise (steps, -3.0f), 0.0f);
    EXPECT_EQ (sanitise (steps, std::nanf ("")), 0.0f);
    const auto level = real ("kickLevel", "LANE 1 LEVEL", 0.0f, 1.0f, 0.8f, nullptr, 0.0f);
    EXPECT_EQ (sanitise (level, 2.0f), 1.0f);
    // Unlike toKnob, sanitise replaces infinity with the default rather than the maximum. The
    // steps record above has 0 as both default and minimum, so only this line tells the two apart.
    EXPECT_EQ (sanitise (level, std::numeric_limits<float>::infinity()), 0.8f);
}

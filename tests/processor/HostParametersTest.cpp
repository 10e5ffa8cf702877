// How the parameter table becomes host parameters: classes, ranges, texts and pad groups.

#include "processor/HostParameters.h"
#include "processor/OnOffParameter.h"
#include "processor/VaroOrvataProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::orvata;

// The change of unit is decided on the raw value, before rounding, so 999.6 ms still reads as 1000
// ms and only 1000 itself becomes 1.00 s. A pan that rounds to 0 reads as CENTRE, an exact 12.5%
// goes to the even 12, and an unknown unit falls back to a percentage.
TEST (HostParameters, RealValuesReadInTheirUnits)
{

    struct Case
    {
        const char* unit;
        float value;
        const char* text;
    };
    const Case cases[] = {
        { "BPM", 122.0f, "122.0 BPM" },
        { "ms", 250.0f, "250 ms" },
        { "ms", 999.4f, "999 ms" },
        { "ms", 999.6f, "1000 ms" },
        { "ms", 1000.0f, "1.00 s" },
        { "ms", 1500.0f, "1.50 s" },
        { "Hz", 440.0f, "440 Hz" },
        { "Hz", 2500.0f, "2.50 kHz" },
        { "Hz", 12000.0f, "12.00 kHz" },
        { "x", 1.5f, "x 1.50" },
        { "dB", 3.0f, "+3.0 dB" },
        { "dB", -6.0f, "-6.0 dB" },
        { "dB", 0.0f, "0.0 dB" },
        { "pan", -0.004f, "CENTRE" },
        { "pan", -0.25f, "25 L" },
        { "pan", 0.25f, "25 R" },
        { "pan", -1.0f, "100 L" },
        { "pan", 1.0f, "100 R" },
        { "%", 0.15f, "15%" },
        { "%", 0.125f, "12%" },
        { "", 0.5f, "50%" },
        { "", 0.135f, "14%" },
        { "whatever", -0.5f, "-50%" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (valueText (c.unit, c.value), c.text) << c.unit << " " << c.value;
}

TEST (HostParameters, ClassesRangesAndDefaultsFollowTheRecord)
{
    // The range may start below zero; the minimum, maximum and default of the record must arrive
    // unchanged.
    auto intParam = makeHostParameter (integer ("count", "COUNT", -1, 9, 2));
    auto* asInt = dynamic_cast<juce::AudioParameterInt*> (intParam.get());
    ASSERT_NE (asInt, nullptr);
    EXPECT_EQ (asInt->getRange().getStart(), -1);
    EXPECT_EQ (asInt->getRange().getEnd(), 9);
    EXPECT_EQ (asInt->get(), 2);

    auto cutDefault = integer ("count", "COUNT", 0, 9, 0);
    // The default is overwritten after the record is built, so that a fraction reaches
    // makeHostParameter. It is cut and not rounded: 2.7 gives 2, and the choice below does the
    // same with its index.
    cutDefault.def = 2.7f;
    EXPECT_EQ (dynamic_cast<juce::AudioParameterInt&> (*makeHostParameter (cutDefault)).get(), 2);

    auto half = toggle ("onOff", "ON", false);
    // Exactly half counts as on.
    half.def = 0.5f;
    auto boolParam = makeHostParameter (half);
    ASSERT_NE (dynamic_cast<OnOffParameter*> (boolParam.get()), nullptr);
    EXPECT_TRUE (dynamic_cast<OnOffParameter&> (*boolParam).get());

    auto pick = choice ("pick", "PICK", { "A", "B", "C", "D" }, 0);
    pick.def = 2.7f;
    auto choiceParam = makeHostParameter (pick);
    auto* asChoice = dynamic_cast<juce::AudioParameterChoice*> (choiceParam.get());
    ASSERT_NE (asChoice, nullptr);
    EXPECT_EQ (asChoice->getIndex(), 2);
    EXPECT_EQ (asChoice->choices, juce::StringArray ({ "A", "B", "C", "D" }));

    // A centre on the range's edge (or outside it, or NaN) leaves the knob linear.
    for (float centre : { 0.0f, 1.0f, -3.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        auto linear = makeHostParameter (real ("lin", "LIN", 0.0f, 1.0f, 0.2f, "%", centre));
        auto& f = dynamic_cast<juce::AudioParameterFloat&> (*linear);
        // A skew of 1 is a linear knob, and an interval of 0 means the value does not snap to
        // steps.
        EXPECT_FLOAT_EQ (f.getNormalisableRange().skew, 1.0f) << centre;
        EXPECT_FLOAT_EQ (f.getNormalisableRange().interval, 0.0f);
        EXPECT_EQ (f.getLabel(), "%");
    }
}

TEST (HostParameters, TempoKnobShows122AtItsMiddle)
{
    VaroOrvataProcessor p;
    auto* tempo = dynamic_cast<juce::AudioParameterFloat*> (p.slotParams[slot::tempo]);
    ASSERT_NE (tempo, nullptr);
    // JUCE's skew for a centre value is log(0.5) / log(p), where p is how far up the range that
    // value lies. A skew of 0.7774 puts 122 about 41% of the way up, and the knob shows it at 0.5.
    EXPECT_NEAR (tempo->getNormalisableRange().skew, 0.7774f, 1.0e-3f);
    EXPECT_NEAR (tempo->convertFrom0to1 (0.5f), 122.0f, 1.0e-3f);
    // Called through the base class, because AudioParameterFloat makes its getText private.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (tempo)->getText (0.5f, 20), "122.0 BPM");
    EXPECT_EQ (tempo->getLabel(), "BPM");
}

TEST (HostParameters, PadTargetsAreTheRealSlotsButTempoWithTheirGroups)
{
    VaroOrvataProcessor p;
    const auto& targets = p.pad->targets();

    // Counted from the parameter table and not written as a number, so adding a real parameter
    // does not break the test.
    int expected = 0;
    for (int i = 0; i < kNumParams; ++i)
        if (getParamSpec (i).type == kReal && i != slot::tempo)
            ++expected;
    ASSERT_EQ ((int) targets.size(), expected);

    // Groups are asked for by position in the target list, which differs from the slot index
    // because other slots are left out; this finds the position by comparing parameter pointers.
    auto positionOf = [&] (int slotIndex) {
        for (int t = 0; t < (int) targets.size(); ++t)
            if (targets[(size_t) t] == p.slotParams[(size_t) slotIndex])
                return t;
        return -1;
    };
    EXPECT_EQ (positionOf (slot::tempo), -1);
    EXPECT_EQ (targets.front(), p.slotParams[slot::swing]);

    EXPECT_EQ (p.pad->groupOfTarget (0), "THE PATTERN");
    EXPECT_EQ (p.pad->groupOfTarget (positionOf (9)), "LANE 1");
    EXPECT_EQ (p.pad->groupOfTarget (positionOf (100)), "LANE 8");
    EXPECT_EQ (p.pad->groupOfTarget (positionOf (113)), "THE BELLOWS");
    // One past the end and -1 must both give an empty name and not read outside the list. The
    // second matters because positionOf returns -1 for a slot that is no target.
    EXPECT_EQ (p.pad->groupOfTarget ((int) targets.size()), "");
    EXPECT_EQ (p.pad->groupOfTarget (-1), "");

    // Boxes, drums and the bass voice keep their own groups, whatever their type.
    const std::vector<int> slots { 183, 205, 306, 150 };
    EXPECT_EQ (padGroupName (slots, 0), "LANE 2");
    EXPECT_EQ (padGroupName (slots, 1), "LANE 8");
    EXPECT_EQ (padGroupName (slots, 2), "");
    EXPECT_EQ (padGroupName (slots, 3), "");
}

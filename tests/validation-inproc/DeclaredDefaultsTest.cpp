// Every host parameter of a new instrument starts at the default its record declares, read the
// way its kind reads a record (whole numbers cut, a toggle on from one half), and the pad axes
// at their own.

#include "processor/HostParameters.h"
#include "processor/VaroOrvataProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::orvata;

TEST (DeclaredDefaults, EveryParameterStartsAtItsRecordsDefault)
{
    VaroOrvataProcessor p;
    const auto& params = p.getParameters();
    ASSERT_EQ (params.size(), kNumHostParams);

    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& spec = getParamSpec (i);
        float expected = spec.def;
        if (spec.type == kInteger)
        {
            constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
            expected = (float) cutInt (spec.def, cutInt (spec.min, lo, hi), cutInt (spec.max, lo, hi));
        }
        else if (spec.type == kToggle)
            expected = spec.def >= 0.5f ? 1.0f : 0.0f;
        else if (spec.type == kChoice)
            expected = (float) cutInt (spec.def, 0, juce::jmax (0, spec.choices.size() - 1));

        auto* param = p.slotParams[(size_t) i];
        ASSERT_NE (param, nullptr) << spec.id;
        EXPECT_EQ (params[i], param) << spec.id;
        EXPECT_NEAR (param->convertFrom0to1 (param->getDefaultValue()), expected, 1.0e-4f * (1.0f + std::abs (expected))) << spec.id;
        EXPECT_FLOAT_EQ (param->getValue(), param->getDefaultValue()) << spec.id;
        EXPECT_NEAR (p.slotValues[(size_t) i]->load(), expected, 1.0e-4f * (1.0f + std::abs (expected))) << spec.id;
    }

    const float padDefaults[] = { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int a = 0; a < 4; ++a)
    {
        EXPECT_FLOAT_EQ (params[kNumParams + a]->getDefaultValue(), padDefaults[a]) << a;
        EXPECT_FLOAT_EQ (params[kNumParams + a]->getValue(), padDefaults[a]) << a;
    }
}

// Parameters as a host shows and types them: a fresh instance starts at the defaults it declares,
// and every value shown as text reads back, typed in, as the value that shows the same text.

#include "validation/PluginHost.h"

#include "hosted/HostParameterIds.h"

#include <gtest/gtest.h>

using namespace validation;

namespace
{
class ParameterText : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        session = std::make_unique<Session> (GetParam(), 48000.0, 256);
        ASSERT_TRUE (session->loaded()) << session->error;
        ASSERT_EQ (std::count (session->params.begin(), session->params.end(), nullptr), 0);
    }

    std::unique_ptr<Session> session;
};
} // namespace

TEST_P (ParameterText, AFreshInstanceStartsAtTheDeclaredDefaults)
{
    for (size_t i = 0; i < session->params.size(); ++i)
    {
        const auto& p = *session->params[i];
        EXPECT_NEAR (p.getValue(), p.getDefaultValue(), 1.0e-6f) << hosted::kParameterIds[i];
        EXPECT_EQ (p.getText (p.getValue(), 1024), p.getText (p.getDefaultValue(), 1024)) << hosted::kParameterIds[i];
    }
}

TEST_P (ParameterText, EveryShownTextReadsBackAsTheSameValue)
{
    juce::Random random (0x7e47);
    for (size_t i = 0; i < session->params.size(); ++i)
    {
        const auto& p = *session->params[i];
        std::vector<float> values { 0.0f, 1.0f, 0.5f, 0.25f, 0.75f, 0.001f, 0.999f, p.getDefaultValue() };
        for (int k = 0; k < 8; ++k)
            values.push_back (random.nextFloat());

        for (const float v : values)
        {
            const auto text = p.getText (v, 1024);
            const float back = p.getValueForText (text);
            EXPECT_TRUE (back >= 0.0f && back <= 1.0f) << hosted::kParameterIds[i] << " \"" << text << "\" gives " << back;
            EXPECT_EQ (p.getText (back, 1024), text) << hosted::kParameterIds[i] << " at " << v << " reads back as " << back;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, ParameterText, ::testing::Values ("VST3", "LV2"));

// Disabled while it fails: the framework's LV2 bundle writer gives a choice's scale points
// normalised values (0, 1/3, 2/3, 1) under a range of the choice's indexes (0..3), so an LV2 host
// labels every choice but the first and the last wrongly ("1/16" shows as "1/32").
TEST (ParameterTextAcrossFormats, DISABLED_EveryChoiceShowsTheSameEntryInBothFormats)
{
    Session vst3 ("VST3", 48000.0, 256), lv2 ("LV2", 48000.0, 256);
    ASSERT_TRUE (vst3.loaded() && lv2.loaded()) << vst3.error << lv2.error;
    for (size_t i = 0; i < vst3.params.size(); ++i)
    {
        const auto& a = *vst3.params[i];
        const auto& b = *lv2.params[i];
        if (! a.isDiscrete() || a.getNumSteps() < 3)
            continue;
        for (int step = 0; step < a.getNumSteps(); ++step)
        {
            const float v = (float) step / (float) (a.getNumSteps() - 1);
            EXPECT_EQ (b.getText (v, 1024), a.getText (v, 1024)) << hosted::kParameterIds[i] << " entry " << step;
        }
    }
}

// Parameters as a host shows and types them: a fresh instance starts at the defaults it declares,
// and every value shown as text reads back, typed in, as the value that shows the same text.

#include "validation/PluginHost.h"

#include "hosted/HostParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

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

namespace
{
/** The instrument's own value of every parameter, by id, from a host-format state block. */
std::map<juce::String, juce::String> ownValues (Session& s)
{
    juce::MemoryBlock saved;
    s.plugin->getStateInformation (saved);
    const auto bytes = unwrapOwnState (s.format, saved);
    std::map<juce::String, juce::String> values;
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize()))
        for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
            values[param->getStringAttribute ("id")] = param->getStringAttribute ("value");
    return values;
}
} // namespace

// A stepped parameter as an LV2 host shows it, from the entries the bundle lists, and as a VST3
// host shows it, from the instrument itself: every entry carries the same label in both, and the
// value an LV2 host sends for a label selects that entry in the instrument.
TEST (ParameterTextAcrossFormats, EveryChoiceShowsAndSelectsTheSameEntryInBothFormats)
{
    Session vst3 ("VST3", 48000.0, 256), lv2 ("LV2", 48000.0, 256);
    ASSERT_TRUE (vst3.loaded() && lv2.loaded()) << vst3.error << lv2.error;

    std::vector<size_t> stepped;
    int mostSteps = 0;
    for (size_t i = 0; i < vst3.params.size(); ++i)
    {
        const auto& a = *vst3.params[i];
        const auto& b = *lv2.params[i];
        if (! a.isDiscrete() || a.getNumSteps() < 3)
            continue;
        stepped.push_back (i);
        mostSteps = std::max (mostSteps, a.getNumSteps());
        EXPECT_EQ (b.getNumSteps(), a.getNumSteps()) << hosted::kParameterIds[i];
        for (int step = 0; step < a.getNumSteps(); ++step)
        {
            const float v = (float) step / (float) (a.getNumSteps() - 1);
            EXPECT_EQ (b.getText (v, 1024), a.getText (v, 1024)) << hosted::kParameterIds[i] << " entry " << step;
        }
    }
    ASSERT_FALSE (stepped.empty());

    // Entry `step` (or the last) of every stepped parameter, chosen by its label in each host.
    SignalReport report;
    for (int step = 0; step < mostSteps; ++step)
    {
        for (const auto i : stepped)
        {
            auto& a = *vst3.params[i];
            auto& b = *lv2.params[i];
            const auto label = a.getText ((float) std::min (step, a.getNumSteps() - 1) / (float) (a.getNumSteps() - 1), 1024);
            automate (a, a.getValueForText (label));
            automate (b, b.getValueForText (label));
        }
        vst3.run (1, report);
        lv2.run (1, report);

        const auto fromVst3 = ownValues (vst3), fromLv2 = ownValues (lv2);
        for (const auto i : stepped)
        {
            const char* id = hosted::kParameterIds[i];
            ASSERT_EQ (fromVst3.count (id), 1u) << id;
            EXPECT_EQ (fromLv2.count (id) ? fromLv2.at (id) : "missing", fromVst3.at (id)) << id << " entry " << step;
        }
    }
    EXPECT_TRUE (report.clean()) << report.describe();
}

// The pad through the built plug-ins, as a host drives it: automating an axis moves its target
// and the drum sounds different, and the pad's settings come back from a saved project in a
// fresh instance and act there.

#include "hosted/HostParameterIds.h"
#include "validation/PluginHost.h"

#include <gtest/gtest.h>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

/** The hosted parameter of one of the instrument's ids; every id of ours is shown (the hosted
    tests check that), so a missing one fails the test at its first use. */
juce::AudioProcessorParameter& param (Session& s, const char* id)
{
    auto* p = s.params[(size_t) indexOfId (id)];
    EXPECT_NE (p, nullptr) << id;
    static juce::AudioParameterFloat none (juce::ParameterID { "none", 1 }, "none", 0.0f, 1.0f, 0.0f);
    return p != nullptr ? *p : none;
}

/** Lets the instrument's timers run (the pad moves its targets on one) and the host take in
    what the instrument reported, with blocks in between as a playing host has them. */
void settle (Session& s)
{
    SignalReport ignored;
    for (int round = 0; round < 4; ++round)
    {
        s.run (2, ignored);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    }
}

/** The energy of the kick's tail, from 150 ms to 600 ms after it is struck. */
double kickTail (Session& s)
{
    double energy = 0.0;
    juce::int64 sample = 0;
    for (int b = 0; b < (int) (0.6 * kRate) / kBlock; ++b)
    {
        s.buffer.clear();
        s.midi.clear();
        if (b == 0)
            s.midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 110), 0);
        s.plugin->processBlock (s.buffer, s.midi);
        for (int i = 0; i < kBlock; ++i, ++sample)
            if (sample >= (juce::int64) (0.15 * kRate))
                energy += (double) s.buffer.getSample (0, i) * s.buffer.getSample (0, i);
    }
    return energy;
}

std::unique_ptr<juce::XmlElement> ownState (Session& s)
{
    juce::MemoryBlock saved;
    s.plugin->getStateInformation (saved);
    const auto bytes = unwrapOwnState (s.format, saved);
    return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
}

class HostedPad : public ::testing::TestWithParam<const char*>
{
};
} // namespace

TEST_P (HostedPad, AutomatingAnAxisMovesItsTargetAndTheSound)
{
    Session s (GetParam(), kRate, kBlock);
    ASSERT_TRUE (s.loaded()) << s.error;
    s.head.playing = false; // the kick alone, no pattern
    auto& x = param (s, "padX");
    auto& decay = param (s, "kickDecay"); // X's target in the pad a fresh instrument has

    automate (x, 0.0f);
    settle (s);
    EXPECT_NEAR (decay.getValue(), 0.0f, 1.0e-3f);
    const double shortTail = kickTail (s);

    automate (x, 1.0f);
    settle (s);
    EXPECT_NEAR (decay.getValue(), 1.0f, 1.0e-3f);
    const double longTail = kickTail (s);

    EXPECT_GT (longTail, 4.0 * shortTail) << "short " << shortTail << ", long " << longTail;
    EXPECT_GT (shortTail + longTail, 0.0);
}

TEST_P (HostedPad, ItsSettingsComeBackFromAProjectAndAct)
{
    Session first (GetParam(), kRate, kBlock);
    ASSERT_TRUE (first.loaded()) << first.error;
    settle (first);

    // The pad set up as a user would: DARK FORGE's corners, held, a bounce of eight bars chosen.
    juce::MemoryBlock saved;
    first.plugin->getStateInformation (saved);
    auto xml = ownState (first);
    ASSERT_NE (xml, nullptr);
    auto* pad = xml->getChildByName ("PAD");
    ASSERT_NE (pad, nullptr);
    const std::pair<const char*, const char*> settings[] = {
        { "corners", "1" }, { "template", "DARK FORGE" }, { "hold", "1" }, { "rate", "5" }, { "shape", "3" }, { "size", "0.45" },
        { "t0", "" }, { "t1", "" }, { "t2", "" }, { "t3", "" },
        { "c0", "tilt" }, { "c1", "closedHatTone" }, { "c2", "kickTone" }, { "c3", "press" },
        { "d0", "1" }, { "d1", "1" }, { "d2", "1" }, { "d3", "0" },
    };
    for (const auto& [key, value] : settings)
        pad->setAttribute (key, value);
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*xml, edited);
    const auto block = wrapOwnState (first.format, edited, saved);
    first.plugin->setStateInformation (block.getData(), (int) block.getSize());
    settle (first);

    juce::MemoryBlock project;
    first.plugin->getStateInformation (project);

    Session second (GetParam(), kRate, kBlock);
    ASSERT_TRUE (second.loaded()) << second.error;
    second.plugin->setStateInformation (project.getData(), (int) project.getSize());
    settle (second);

    const auto restored = ownState (second);
    ASSERT_NE (restored, nullptr);
    const auto* back = restored->getChildByName ("PAD");
    ASSERT_NE (back, nullptr);
    for (const auto& [key, value] : settings)
        EXPECT_EQ (back->getStringAttribute (key), value) << key;

    // The dot in the top-right corner (X): its control, the closed hat's tone, pulled all the
    // way down; the bottom-left corner's (Y) does not move.
    const float kickTone = param (second, "kickTone").getValue();
    automate (param (second, "padX"), 1.0f);
    automate (param (second, "padY"), 1.0f);
    settle (second);
    EXPECT_NEAR (param (second, "closedHatTone").getValue(), 0.0f, 1.0e-3f);
    EXPECT_NEAR (param (second, "kickTone").getValue(), kickTone, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPad, ::testing::Values ("VST3", "LV2"));

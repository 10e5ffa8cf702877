// Output buses as hosts set them: every arrangement a host may ask of the main bus and of each
// lane bus is accepted or refused as the instrument's rules say, an accepted one plays, and a
// host can enable every lane output, disable them again and come back to the default.

#include "validation/PluginHost.h"

#include <gtest/gtest.h>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

/** A kick on the General MIDI drum channel, then enough blocks for it to sound. */
SignalReport kickInto (Session& s, int bus, int blocks = 8)
{
    SignalReport report, busReport;
    for (int b = 0; b < blocks; ++b)
    {
        juce::AudioBuffer<float> view (s.buffer.getArrayOfWritePointers(), s.buffer.getNumChannels(), kBlock);
        view.clear();
        s.midi.clear();
        if (b == 0)
            s.midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 120), 0);
        s.plugin->processBlock (view, s.midi);
        report.scan (view, s.plugin->getTotalNumOutputChannels(), kBlock);
        s.head.samplePosition += kBlock;

        int first = 0;
        for (int i = 0; i < bus; ++i)
            first += s.plugin->getChannelCountOfBus (false, i);
        juce::AudioBuffer<float> busView (view.getArrayOfWritePointers() + first, s.plugin->getChannelCountOfBus (false, bus), kBlock);
        busReport.scan (busView, busView.getNumChannels(), kBlock);
    }
    EXPECT_TRUE (report.clean()) << report.describe();
    return busReport;
}

/** Routes every lane to its own output through the instrument's saved state. */
void routeEveryLane (Session& s)
{
    juce::MemoryBlock saved;
    s.plugin->getStateInformation (saved);
    auto xml = juce::AudioProcessor::getXmlFromBinary (unwrapOwnState (s.format, saved).getData(),
                                                       (int) unwrapOwnState (s.format, saved).getSize());
    ASSERT_NE (xml, nullptr);
    auto* outs = xml->getChildByName ("OUTS");
    ASSERT_NE (outs, nullptr);
    outs->setAttribute ("own", 255);
    juce::MemoryBlock own;
    juce::AudioProcessor::copyXmlToBinary (*xml, own);
    const auto block = wrapOwnState (s.format, own, saved);
    s.plugin->setStateInformation (block.getData(), (int) block.getSize());
}

class BusLayout : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        session = std::make_unique<Session> (GetParam(), kRate, kBlock);
        ASSERT_TRUE (session->loaded()) << session->error;
        session->head.playing = false;
        session->buffer.setSize (32, kBlock);
    }

    bool isVst3() const { return juce::String (GetParam()) == "VST3"; }

    std::unique_ptr<Session> session;
};
} // namespace

TEST_P (BusLayout, EachArrangementIsAcceptedOrRefusedAndAnAcceptedOnePlays)
{
    auto& plugin = *session->plugin;
    ASSERT_EQ (plugin.getBusCount (false), 9);
    const auto initial = plugin.getBusesLayout();

    // A VST3 host may switch any bus off, the main one too (the wrapper then leaves it
    // unwritten), but gets only the arrangements the instrument takes. The LV2 bundle declares
    // every bus stereo and the lanes optional, so there a lane may only be switched off.
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* what;
        int bus; // -1: every lane bus
        Set set;
        bool vst3, lv2;
    };
    const Case cases[] = {
        { "main stereo", 0, Set::stereo(), true, true },
        { "main mono", 0, Set::mono(), true, false },
        { "main off", 0, Set::disabled(), true, false },
        { "main three channels", 0, Set::createLCR(), false, false },
        { "main quad", 0, Set::quadraphonic(), false, false },
        { "main 5.1", 0, Set::create5point1(), false, false },
        { "main 7.1", 0, Set::create7point1(), false, false },
        { "lane off", 4, Set::disabled(), true, true },
        { "lane mono", 2, Set::mono(), true, false },
        { "lane stereo", 8, Set::stereo(), true, true },
        { "lane three channels", 1, Set::createLCR(), false, false },
        { "lane quad", 5, Set::quadraphonic(), false, false },
        { "lane 5.1", 7, Set::create5point1(), false, false },
        { "every lane stereo", -1, Set::stereo(), true, true },
        { "every lane mono", -1, Set::mono(), true, false },
        { "every lane off", -1, Set::disabled(), true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto layout = initial;
        for (int b = 1; b <= 8; ++b)
            if (c.bus == -1 || c.bus == b)
                layout.outputBuses.getReference (b) = c.set;
        if (c.bus == 0)
            layout.outputBuses.getReference (0) = c.set;

        plugin.releaseResources();
        const bool accepted = plugin.setBusesLayout (layout);
        const bool expected = isVst3() ? c.vst3 : c.lv2;
        EXPECT_EQ (accepted, expected);
        if (accepted)
            EXPECT_EQ (plugin.getBusesLayout(), layout);
        else
            EXPECT_EQ (plugin.getBusesLayout(), initial) << "a refused layout changes nothing";

        plugin.prepareToPlay (kRate, kBlock);
        const auto main = kickInto (*session, 0);
        if (plugin.getBus (false, 0)->isEnabled())
        {
            EXPECT_GT (main.peak, 0.01f) << "the main output plays";
        }
        plugin.releaseResources();
        ASSERT_TRUE (plugin.setBusesLayout (initial));
        plugin.prepareToPlay (kRate, kBlock);
    }
}

TEST_P (BusLayout, LaneOutputsEnabledDisabledAndBackToTheDefault)
{
    auto& plugin = *session->plugin;
    const auto initial = plugin.getBusesLayout();
    juce::MemoryBlock unrouted;
    plugin.getStateInformation (unrouted);
    routeEveryLane (*session);

    auto all = initial;
    for (int b = 1; b <= 8; ++b)
        all.outputBuses.getReference (b) = juce::AudioChannelSet::stereo();
    plugin.releaseResources();
    ASSERT_TRUE (plugin.setBusesLayout (all));
    plugin.prepareToPlay (kRate, kBlock);
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 18);
    EXPECT_GT (kickInto (*session, 1).peak, 0.01f) << "the kick plays on its own output";

    if (isVst3())
    {
        auto lanesOff = initial;
        for (int b = 1; b <= 8; ++b)
            lanesOff.outputBuses.getReference (b) = juce::AudioChannelSet::disabled();
        plugin.releaseResources();
        ASSERT_TRUE (plugin.setBusesLayout (lanesOff));
        plugin.prepareToPlay (kRate, kBlock);
        EXPECT_EQ (plugin.getTotalNumOutputChannels(), 2);
        EXPECT_GT (kickInto (*session, 0).peak, 0.01f) << "with its output gone the kick plays on the main one";
    }

    // An LV2 instrument keeps all its ports whatever the host shows, so a lane routed to its
    // own port stays there; with the routing back as well the kick is on the main output.
    plugin.releaseResources();
    ASSERT_TRUE (plugin.setBusesLayout (initial));
    plugin.setStateInformation (unrouted.getData(), (int) unrouted.getSize());
    plugin.prepareToPlay (kRate, kBlock);
    EXPECT_EQ (plugin.getBusesLayout(), initial);
    EXPECT_GT (kickInto (*session, 0).peak, 0.01f);
}

INSTANTIATE_TEST_SUITE_P (Formats, BusLayout, ::testing::Values ("VST3", "LV2"));

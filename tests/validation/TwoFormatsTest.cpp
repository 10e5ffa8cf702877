// Both formats of the instrument in one host process, as a host that scans and runs every format
// has them: each binary must keep to its own copy of the framework, so that the two play side by
// side and either may be unloaded while the other goes on playing.

#include "validation/PluginHost.h"

#include <gtest/gtest.h>

#include <memory>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 256;

/** A kick on the General MIDI drum channel, then blocks enough for it to sound out; the peak
    and the check of every sample. */
SignalReport playKick (Session& s, int blocks = 12)
{
    SignalReport report;
    for (int b = 0; b < blocks; ++b)
    {
        s.buffer.clear();
        s.midi.clear();
        if (b == 0)
            s.midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 120), 0);
        s.plugin->processBlock (s.buffer, s.midi);
        report.scan (s.buffer, s.plugin->getTotalNumOutputChannels(), kBlock);
        s.head.samplePosition += kBlock;
    }
    return report;
}

void expectSound (Session& s, const char* when)
{
    const auto report = playKick (s);
    EXPECT_TRUE (report.clean()) << s.format << " " << when << ": " << report.describe();
    EXPECT_GT (report.peak, 0.01f) << s.format << " " << when << ": the kick is silent";
}

void letMessagesRun()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
}
} // namespace

TEST (TwoFormats, PlayInOneProcessAndUnloadInEitherOrder)
{
    for (const auto& [first, second] : { std::pair { "LV2", "VST3" }, std::pair { "VST3", "LV2" } })
    {
        SCOPED_TRACE (juce::String (first) + " loaded first");
        auto a = std::make_unique<Session> (first, kRate, kBlock);
        auto b = std::make_unique<Session> (second, kRate, kBlock);
        ASSERT_TRUE (a->loaded()) << a->error;
        ASSERT_TRUE (b->loaded()) << b->error;

        for (int round = 0; round < 3; ++round)
        {
            expectSound (*a, "beside the other");
            expectSound (*b, "beside the other");
            letMessagesRun();
        }

        // The first one goes; the second keeps its own framework and plays on.
        a.reset();
        letMessagesRun();
        expectSound (*b, "after the other was unloaded");

        // And a fresh instance of the first format loads beside it again.
        a = std::make_unique<Session> (first, kRate, kBlock);
        ASSERT_TRUE (a->loaded()) << a->error;
        expectSound (*a, "loaded again");
        expectSound (*b, "beside the reloaded one");

        b.reset();
        letMessagesRun();
        expectSound (*a, "after the other was unloaded");
        a.reset();
        letMessagesRun();
    }
}

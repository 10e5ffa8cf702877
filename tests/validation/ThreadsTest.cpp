// Two threads as in every host: blocks run without a break on an audio thread while the message
// thread sweeps every parameter hundreds of times, changes programs, and saves and restores the
// state. Nothing may tear, hang or crash, and the output stays clean. These are the tests the
// thread sanitizer build runs.

#include "validation/PluginHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 64;

/** Runs blocks with random notes on its own thread from construction until `stop`. */
class AudioThread
{
public:
    explicit AudioThread (Session& s) : session (s), player (0x7a7a, kRate, 40.0)
    {
        thread = std::thread ([this] {
            while (! stopping.load (std::memory_order_acquire))
            {
                session.render (kBlock, &player, report);
                blocks.fetch_add (1, std::memory_order_release);
            }
        });
        while (blocks.load (std::memory_order_acquire) == 0)
            std::this_thread::yield();
    }

    /** Joins the thread; the report may be read after this. */
    SignalReport stop()
    {
        stopping.store (true, std::memory_order_release);
        thread.join();
        return report;
    }

    long blocksDone() const { return blocks.load (std::memory_order_acquire); }

private:
    Session& session;
    NotePlayer player;
    SignalReport report;
    std::atomic<bool> stopping { false };
    std::atomic<long> blocks { 0 };
    std::thread thread;
};

/** Lets the message thread run the instrument's timers and the host's queued updates. */
void letMessagesRun()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
}

class Threads : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        session = std::make_unique<Session> (GetParam(), kRate, kBlock);
        ASSERT_TRUE (session->loaded()) << session->error;
        juce::Random random (0x7a7b);
        programRandomPatterns (session->params, random);
    }

    std::unique_ptr<Session> session;
};
} // namespace

TEST_P (Threads, ParameterSweepsWhileBlocksRun)
{
    juce::Random random (0x7a7c);
    AudioThread audio (*session);
    const long before = audio.blocksDone();
    for (int sweep = 0; sweep < 200; ++sweep)
    {
        for (auto* p : session->params)
            automate (*p, random.nextFloat());
        if (sweep % 10 == 0)
            letMessagesRun();
    }
    const long during = audio.blocksDone() - before;
    const auto report = audio.stop();
    EXPECT_TRUE (report.clean()) << report.describe();
    EXPECT_GT (during, 0);
}

TEST_P (Threads, ProgramChangesWhileBlocksRun)
{
    auto& plugin = *session->plugin;
    AudioThread audio (*session);
    const int programs = juce::jmax (1, plugin.getNumPrograms());
    for (int change = 0; change < 300; ++change)
    {
        const int program = (change * 7) % programs;
        plugin.setCurrentProgram (program);
        EXPECT_TRUE (plugin.getProgramName (program).isNotEmpty()) << program;
        if (change % 10 == 0)
            letMessagesRun();
    }
    const auto report = audio.stop();
    EXPECT_TRUE (report.clean()) << report.describe();
    EXPECT_GE (plugin.getCurrentProgram(), 0);
    EXPECT_LT (plugin.getCurrentProgram(), programs);
}

TEST_P (Threads, StateSavedAndRestoredWhileBlocksRun)
{
    auto& plugin = *session->plugin;
    juce::Random random (0x7a7d);
    juce::MemoryBlock first;
    plugin.getStateInformation (first);

    AudioThread audio (*session);
    for (int round = 0; round < 60; ++round)
    {
        // An autosave and a restore, as hosts do while a project plays.
        for (int k = 0; k < 8; ++k)
            automate (*session->params[(size_t) random.nextInt ((int) session->params.size())], random.nextFloat());
        juce::MemoryBlock saved;
        plugin.getStateInformation (saved);
        EXPECT_GT (saved.getSize(), 0u);
        const auto& back = round % 2 == 0 ? first : saved;
        plugin.setStateInformation (back.getData(), (int) back.getSize());
        if (round % 5 == 0)
            letMessagesRun();
    }
    const auto report = audio.stop();
    EXPECT_TRUE (report.clean()) << report.describe();

    // Once the blocks stop the last restore is exactly what a save gives.
    plugin.setStateInformation (first.getData(), (int) first.getSize());
    SignalReport settle;
    session->run (2, settle);
    juce::MemoryBlock last;
    plugin.getStateInformation (last);
    EXPECT_EQ (last, first);
}

INSTANTIATE_TEST_SUITE_P (Formats, Threads, ::testing::Values ("VST3", "LV2"));

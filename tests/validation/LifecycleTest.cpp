// Instances made and dropped as a host does when a project opens, closes and reloads: the LV2
// instrument runs its own message thread, whose timers must never touch an instance the host
// is destroying. A fault here shows as a use after free in the address sanitizer build.

#include "validation/PluginHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace validation;

TEST (Lifecycle, InstancesComeAndGoWhileTheirTimersRun)
{
    juce::Random random (0x11fe);
    for (int round = 0; round < 32; ++round)
    {
        for (const char* format : { "LV2", "VST3" })
        {
            Session s (format, 48000.0, 128);
            ASSERT_TRUE (s.loaded()) << s.error;
            // Automation now and then keeps the instrument's timers (16 to 100 ms) busy with
            // work; the instance goes at a random point of their cycle, now and then while one
            // of them runs.
            SignalReport report;
            for (int burst = 0; burst < 4; ++burst)
            {
                for (int k = 0; k < 30; ++k)
                    automate (*s.params[(size_t) random.nextInt ((int) s.params.size())], random.nextFloat());
                s.run (1, report);
                std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (8)));
            }
            EXPECT_TRUE (report.clean()) << report.describe();
            std::this_thread::sleep_for (std::chrono::microseconds (random.nextInt (20000)));
        }
    }
}

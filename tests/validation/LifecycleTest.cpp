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
    for (int round = 0; round < 24; ++round)
    {
        for (const char* format : { "LV2", "VST3" })
        {
            Session s (format, 48000.0, 128);
            ASSERT_TRUE (s.loaded()) << s.error;
            for (int k = 0; k < 40; ++k)
                automate (*s.params[(size_t) random.nextInt ((int) s.params.size())], random.nextFloat());
            SignalReport report;
            s.run (2, report);
            // Long enough for the instrument's own timers to come round with work to do.
            std::this_thread::sleep_for (std::chrono::milliseconds (round % 4 * 10));
            EXPECT_TRUE (report.clean()) << report.describe();
        }
    }
}

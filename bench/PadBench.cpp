// The pad's 16 ms tick when every axis has moved and every target follows: in axes mode (four
// targets, one per axis) and in corners mode (four corner targets blended from X and Y).
// "name value unit" lines.

#include "Bench.h"

#include "processor/VaroOrvataProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
double medianTickMicros (VaroOrvataProcessor& p, int runs)
{
    auto& pad = *p.pad;
    std::vector<double> times;
    times.reserve ((size_t) runs);
    for (int i = 0; i < runs; ++i)
    {
        // New values on all four axes, as host automation sends them between two ticks.
        const float v = (float) (i % 97) / 96.0f;
        for (int a = 0; a < 4; ++a)
            pad.axisParameter (a)->setValueNotifyingHost (a % 2 == 0 ? v : 1.0f - v);
        times.push_back (varo::bench::medianMicros (1, [&pad] { pad.timerCallback(); }));
    }
    std::nth_element (times.begin(), times.begin() + runs / 2, times.end());
    return times[(size_t) runs / 2];
}
} // namespace

VARO_BENCH (pad_tick)
{
    // The processor reads and writes the user's files: keep them in a folder of its own.
    const auto home = juce::File::createTempFile ("pad-bench");
    home.createDirectory();
    const juce::String savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        VaroOrvataProcessor p;
        p.pad->stopTimer();
        p.pad->applyTemplate (p.pad->factoryTemplates[0], false); // THE HAMMER: four axis targets
        std::printf ("pad_tick_us %.2f us\n", medianTickMicros (p, 2000));
        p.pad->applyTemplate (p.pad->factoryTemplates[9], false); // SHORT AND LONG: four corners
        std::printf ("pad_tick_corners_us %.2f us\n", medianTickMicros (p, 2000));
    }
    if (savedHome.isNotEmpty())
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

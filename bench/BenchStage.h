#pragma once

// What the cases that build a processor and its views share: a home folder of their own (the
// processor writes the user's folders and the editor its settings file) and snapshots of a
// playing kit.

#include "engine/View.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdlib>

namespace varo::bench
{

/** HOME points at a fresh temporary folder while this lives. */
struct Home
{
    juce::File dir = juce::File::createTempFile ("varo-bench-home");
    juce::String previous { std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "" };

    Home()
    {
        dir.createDirectory();
        setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
    }

    ~Home()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        dir.deleteRecursively();
    }

    Home (const Home&) = delete;
    Home& operator= (const Home&) = delete;
};

/** A snapshot of a playing kit at tick `tick`: every lane struck now and then with a finished
    capture, the step moving on every fourth tick, the output peaking every eighth. */
inline orvata::View playingSnapshot (int tick)
{
    orvata::View v;
    v.running = true;
    v.step = (tick / 4) % 16;
    v.peak = tick % 8 == 0 ? 0.9f : 0.3f;
    for (int lane = 0; lane < 8; ++lane)
    {
        const int hits = (tick + lane * 3) / (4 + lane);
        auto& t = v.scopes[lane];
        t.triggerCount = hits;
        t.pointCount = scope::Trace::kPoints;
        t.peak = 0.8f;
        for (int i = 0; i < scope::Trace::kPoints; ++i)
        {
            const float envelope = 0.8f * std::exp (-4.0f * (float) i / 128.0f);
            t.high[i] = envelope * std::abs (std::sin ((float) i * (0.3f + 0.1f * (float) lane)));
            t.low[i] = -t.high[i];
        }
        v.hits[lane] = hits;
        v.flash[lane] = 0.7f;
    }
    return v;
}

} // namespace varo::bench

// THE LINE at its default size (940 x 98 at 100 %), playing: the paint that makes the picture
// from nothing (new buffers, as after a resize), and one animation frame as the editor's tick
// drives it at 30 frames a second (the tick, then a paint that rebuilds into the buffers it has).
// Medians in milliseconds, "name value unit".

#include "Bench.h"

#include "processor/VaroOrvataProcessor.h"
#include "views/line/LineView.h"

#include <cstdio>
#include <cstdlib>

namespace
{

/** A snapshot of a playing kit: every lane struck now and then, the step moving on. */
varo::orvata::View playing (int tick)
{
    varo::orvata::View v;
    v.running = true;
    v.step = (tick / 4) % 16;
    v.peak = tick % 8 == 0 ? 0.9f : 0.3f;
    for (int lane = 0; lane < 8; ++lane)
    {
        const int hits = (tick + lane * 3) / (4 + lane);
        auto& t = v.scopes[lane];
        t.triggerCount = hits;
        t.pointCount = varo::scope::Trace::kPoints;
        t.peak = 0.8f;
        for (int i = 0; i < varo::scope::Trace::kPoints; ++i)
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

} // namespace

VARO_BENCH (lane_view)
{
    const auto home = juce::File::createTempFile ("line-bench");
    home.createDirectory();
    const juce::String savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        VaroOrvataProcessor processor;
        processor.loadFactoryPreset (60);
        varo::orvata::ui::LineView line (processor);
        line.setSize (940, 98);
        line.summary = [&processor] { return varo::orvata::ui::housesCensus (processor.liveValues()); };

        juce::Image canvas (juce::Image::ARGB, 940, 98, true);
        juce::Graphics g (canvas);
        double now = 1000.0;
        int tick = 0;
        for (; tick < 60; ++tick)
            line.tick (playing (tick), now += 33.0, true);

        const double rebuild = varo::bench::medianMicros (200, [&] {
            line.bufW = 0; // as after a resize: new buffers and images
            line.paint (g);
        });
        const double frame = varo::bench::medianMicros (400, [&] {
            line.tick (playing (++tick), now += 33.0, true);
            line.dirty = true; // a frame the tick's freezes would skip costs nothing to speak of
            line.paint (g);
        });

        std::printf ("lane_view_rebuild_100_ms %.3f ms\n", rebuild / 1000.0);
        std::printf ("lane_view_frame_100_ms %.3f ms\n", frame / 1000.0);
    }
    if (savedHome.isNotEmpty())
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

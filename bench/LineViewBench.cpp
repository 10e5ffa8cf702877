// THE LINE at its default size (940 x 98 at 100 %), playing: the paint that makes the picture
// from nothing (new buffers, as after a resize), and one animation frame as the editor's tick
// drives it at 30 frames a second (the tick, then a paint that rebuilds into the buffers it has).
// Medians in milliseconds, "name value unit".

#include "Bench.h"
#include "BenchStage.h"

#include "processor/VaroOrvataProcessor.h"
#include "views/line/LineView.h"

#include <cstdio>

VARO_BENCH (lane_view)
{
    const varo::bench::Home home;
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
            line.tick (varo::bench::playingSnapshot (tick), now += 33.0, true);

        const double rebuild = varo::bench::medianMicros (200, [&] {
            line.bufW = 0; // as after a resize: new buffers and images
            line.paint (g);
        });
        const double frame = varo::bench::medianMicros (400, [&] {
            line.tick (varo::bench::playingSnapshot (++tick), now += 33.0, true);
            line.dirty = true; // a frame the tick's freezes would skip costs nothing to speak of
            line.paint (g);
        });

        std::printf ("lane_view_rebuild_100_ms %.3f ms\n", rebuild / 1000.0);
        std::printf ("lane_view_frame_100_ms %.3f ms\n", frame / 1000.0);
    }
}

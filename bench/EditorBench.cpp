// The editor's full repaint at its default size (1000 x 1020), as a host or the window asks for
// it when the window opens, the skin changes or the size changes: at 100 % and on a display at
// 175 %. The editor sits on a processor holding a factory kit, playing, its OUT meter lit.

#include "Bench.h"
#include "BenchStage.h"

#include "editor/VaroOrvataEditor.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

VARO_BENCH (editor_paint)
{
    // The processor and the editor write the user's folders and settings: a home of their own.
    const varo::bench::Home home;

    {
        VaroOrvataProcessor processor;
        processor.loadFactoryPreset (1);
        VaroOrvataEditor editor (processor);
        editor.setSize (1000, 1020);
        editor.view.running = true;
        editor.view.pattern = 1;
        editor.view.step = 5;
        editor.view.peak = 0.7f;

        for (const float scale : { 1.0f, 1.75f })
        {
            juce::Image image (juce::Image::ARGB, juce::roundToInt (1000 * scale), juce::roundToInt (1020 * scale), true);
            const double us = varo::bench::medianMicros (25, [&] {
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                editor.paintEntireComponent (g, false);
            });
            std::printf ("editor_paint_%d_ms %.2f ms\n", juce::roundToInt (scale * 100), us / 1000.0);
        }
    }

}

//==============================================================================
// The refresh tick while the kit plays: its own logic (the keys, the snapshot, the scopes, THE
// LINE's animation, the comparisons, the hint, the lanes and the status line), and the same
// tick followed by the paint of every area it asked to repaint at the default size, with THE
// LINE repainted as it is on screen at 30 frames a second. Medians in milliseconds.

#include "../tests/editor/RepaintLog.h"

namespace
{

/** A playing snapshot whose meters move and whose captures grow from tick to tick. */
varo::orvata::View playingView (int tick)
{
    auto v = varo::bench::playingSnapshot (tick);
    for (int lane = 0; lane < 8; ++lane)
    {
        v.scopes[lane].pointCount = juce::jmin (varo::scope::Trace::kPoints, 16 * (tick % 8 + 1));
        v.flash[lane] = 0.7f * (float) ((tick + lane) % 5) / 4.0f;
    }
    return v;
}

} // namespace

VARO_BENCH (editor_tick)
{
    const varo::bench::Home home;

    {
        VaroOrvataProcessor processor;
        processor.loadFactoryPreset (1);
        VaroOrvataEditor editor (processor);
        editor.setSize (1000, 1020);

        // The snapshots are made before the clock runs: only the tick is timed.
        std::vector<varo::orvata::View> views (512);
        for (size_t i = 0; i < views.size(); ++i)
            views[i] = playingView ((int) i);

        juce::uint32 now = 100000;
        size_t frame = 0;
        const auto tickOnce = [&] {
            now += 33;
            editor.tick (&views[frame++ % views.size()], now, (double) now);
        };
        for (int i = 0; i < 30; ++i)
            tickOnce();

        const double logic = varo::bench::medianMicros (301, tickOnce);
        std::printf ("editor_tick_logic_ms %.3f ms\n", logic / 1000.0);

        juce::Image image (juce::Image::ARGB, 1000, 1020, true);
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, false);
        }
        varo::test::RepaintLog log (editor);
        const double playing = varo::bench::medianMicros (101, [&] {
            log.clear();
            tickOnce();
            editor.line.repaint();   // headless the lane view never shows, so its tick cannot ask
            juce::Graphics g (image);
            g.reduceClipRegion (log.areas);
            editor.paintEntireComponent (g, false);
        });
        std::printf ("editor_tick_playing_100_ms %.2f ms\n", playing / 1000.0);
    }

}

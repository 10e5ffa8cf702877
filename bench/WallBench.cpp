// THE BOXES wall repaints itself whole on every 33 ms tick while it is open. A playing tick at
// the editor's default size: eight lanes on eight boxes (ONE OF EACH YEMBA), their meters
// moving, so eight pictures light and change at every tick. Also the paint that makes the kept
// image again (a hover change, a new kit), at 100 % and 175 %.

#include "Bench.h"

#include "look/LookAndFeel.h"
#include "views/BoxesView.h"

#include <cmath>
#include <cstdio>

VARO_BENCH (wall)
{
    using namespace varo::orvata;

    LookAndFeel look;
    ui::BoxesView wall;
    wall.setSize (1152, 932);
    const int boxes[kNumLanes] = { 6, 3, 0, 1, 7, 2, 8, 9 };

    for (const float scale : { 1.0f, 1.75f })
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (1152 * scale), juce::roundToInt (932 * scale), true);
        int tick = 0;
        const auto paint = [&] {
            View view;
            for (int lane = 0; lane < kNumLanes; ++lane)
                view.flash[lane] = 0.5f + 0.45f * std::sin (0.7f * (float) (tick + 3 * lane));
            ++tick;
            wall.setView (view, boxes);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            wall.paintEntireComponent (g, false);
        };

        const double tickMs = varo::bench::medianMicros (60, paint) / 1000.0;
        const double buildMs = varo::bench::medianMicros (10, [&] {
            wall.hoverSpot = wall.hoverSpot == 12 ? 13 : 12;   // a new kept image at every paint
            paint();
        }) / 1000.0;
        wall.hoverSpot = -1;

        const int percent = juce::roundToInt (scale * 100);
        std::printf ("wall_tick_%d_ms %.2f ms\n", percent, tickMs);
        std::printf ("wall_build_%d_ms %.2f ms\n", percent, buildMs);
    }
}

// What painting the editing views costs: the step grid, the song view and the bass lane, each
// at its size in the base editor, over a busy pattern, a song and a bass line, while playing.
// Each paint reads the whole state afresh. One figure a line, "name value unit".

#include "Bench.h"

#include "model/OrvataParams.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/BassLane.h"
#include "views/HistoryPanel.h"
#include "views/SongView.h"
#include "views/StepGrid.h"

#include <cstdio>
#include <cstdlib>

namespace
{
double paintMicros (juce::Component& view)
{
    juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
    return varo::bench::medianMicros (200, [&] {
        juce::Graphics g (image);
        view.paintEntireComponent (g, false);
    });
}
} // namespace

VARO_BENCH (views_paint)
{
    using namespace varo::orvata;

    // The processor keeps the user's MIDI map: give it a folder of its own.
    const auto home = juce::File::createTempFile ("views-bench");
    home.createDirectory();
    const juce::String savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        VaroOrvataProcessor processor;
        auto s = processor.liveValues();
        for (int lane = 0; lane < kNumLanes; ++lane)
            masks (lane % 2 == 0 ? "X.x.x.X.x.xX..x." : "..x.X...x..xX.xx", s[(size_t) stepsSlot (lane, 0)],
                   s[(size_t) stepsSlot (lane, 0) + 1]);
        s[slot::songLength] = 12.0f;
        s[slot::bassOn] = 1.0f;
        processor.setValues (s, ui::HistoryPanel::name ("BENCH"));
        for (int step = 0; step < 16; ++step)
            processor.paintBass (0, step, step % 3 == 0 ? 2 : 1, (step * 7) % 25, step % 4 == 1);

        View playing;
        playing.running = true;
        playing.step = 6;
        playing.songMode = true;
        playing.songSlot = 3;
        for (auto& f : playing.flash)
            f = 0.5f;
        playing.bassMeter = 0.4f;

        ui::StepGrid grid (processor);
        grid.setBounds (0, 0, 742, 216);
        grid.view = playing;
        ui::SongView song (processor);
        song.setBounds (0, 0, 742, 194);
        song.view = playing;
        ui::BassLane bass (processor);
        bass.setBounds (0, 0, 742, 68);
        bass.view = playing;

        std::printf ("step_grid_paint_us %.1f us_per_paint\n", paintMicros (grid));
        std::printf ("song_view_paint_us %.1f us_per_paint\n", paintMicros (song));
        std::printf ("bass_lane_paint_us %.1f us_per_paint\n", paintMicros (bass));
    }
    if (savedHome.isNotEmpty())
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

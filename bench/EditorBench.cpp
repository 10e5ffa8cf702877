// The editor's full repaint at its default size (1000 x 1020), as a host or the window asks for
// it when the window opens, the skin changes or the size changes: at 100 % and on a display at
// 175 %. The editor sits on a processor holding a factory kit, playing, its OUT meter lit.

#include "Bench.h"

#include "editor/VaroOrvataEditor.h"

#include <cstdio>
#include <cstdlib>

VARO_BENCH (editor_paint)
{
    // The processor and the editor write the user's folders and settings: a home of their own.
    const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("varo-bench-home", "", false);
    home.createDirectory();
    const juce::String previous (std::getenv ("HOME"));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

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

    setenv ("HOME", previous.toRawUTF8(), 1);
    home.deleteRecursively();
}

// Saving and restoring the host state of a whole processor. Hosts restore a state for every
// parameter they check when they validate a plug-in, so a restore must stay cheap. One figure a
// line, "name value unit".

#include "processor/VaroOrvataProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

void runStateBenchmarks();

namespace
{
template <typename Fn>
double microsecondsPerCall (int calls, Fn&& fn)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        fn();
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / (double) calls;
}
} // namespace

void runStateBenchmarks()
{
    // The processor reads and writes the user's MIDI map: keep it in a folder of its own.
    const auto home = juce::File::createTempFile ("state-bench");
    home.createDirectory();
    const juce::String savedHome = std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "";
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        VaroOrvataProcessor source;
        source.loadFactoryPreset (60);
        source.midiMap->linkUser (varo::MidiMap::Source::cc, 1, 20, 8);
        juce::MemoryBlock block;
        source.getStateInformation (block);

        VaroOrvataProcessor target;
        const double restore = microsecondsPerCall (400, [&] { target.setStateInformation (block.getData(), (int) block.getSize()); });
        const double save = microsecondsPerCall (400, [&] {
            juce::MemoryBlock out;
            target.getStateInformation (out);
        });
        const double tree = microsecondsPerCall (400, [&] { (void) target.makeStateTree(); });

        std::printf ("state_bytes %d bytes\n", (int) block.getSize());
        std::printf ("state_restore_us %.1f us_per_call\n", restore);
        std::printf ("state_save_us %.1f us_per_call\n", save);
        std::printf ("state_tree_us %.1f us_per_call\n", tree);
    }
    if (savedHome.isNotEmpty())
        ::setenv ("HOME", savedHome.toRawUTF8(), 1);
    home.deleteRecursively();
}

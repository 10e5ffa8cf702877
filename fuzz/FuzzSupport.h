#pragma once

// Shared by the fuzz targets: a private home folder (the readers and the map's writer touch the
// user's Music folder), the framework set up once, and a check that stops the run with a report
// when an answer breaks what the reader promises.

#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace varofuzz
{

/** Call first in every input: the first call makes a fresh home folder in memory (where there
    is one) and sets the framework up on this thread, which becomes its message thread. */
inline void setUp()
{
    static const bool done = [] {
        const juce::File memory ("/dev/shm");
        const auto base = memory.isDirectory() ? memory : juce::File::getSpecialLocation (juce::File::tempDirectory);
        const auto home = base.getChildFile ("varo-fuzz-" + juce::String ((int) ::getpid()));
        home.deleteRecursively();
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        std::atexit ([] { juce::File (juce::String (std::getenv ("HOME"))).deleteRecursively(); });
        // Never torn down: the targets keep instances that live to the end of the process.
        static auto* framework = new juce::ScopedJuceInitialiser_GUI();
        return framework != nullptr;
    }();
    (void) done;
}

/** A broken promise: reported and ended, so the fuzzer keeps the input that shows it. */
#define VARO_FUZZ_CHECK(condition)                                                             \
    do                                                                                         \
    {                                                                                          \
        if (! (condition))                                                                     \
        {                                                                                      \
            std::fprintf (stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);     \
            std::fflush (stderr);                                                              \
            __builtin_trap();                                                                  \
        }                                                                                      \
    } while (false)

} // namespace varofuzz

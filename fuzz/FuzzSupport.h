#pragma once

// Shared by the fuzz targets: a private home folder (the readers and the map's writer touch the
// user's Music folder), the framework set up once, and a check that stops the run with a report
// when an answer breaks what the reader promises.

#include "io/SafeXml.h"
#include "model/OrvataParams.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>

namespace varofuzz
{

/** Call first in every input: the first call makes a fresh home folder (VARO_FUZZ_HOME, else
    one in memory where there is such a folder) and sets the framework up on this thread, which
    becomes its message thread. */
inline void setUp()
{
    static const bool done = [] {
        // The fuzz script names the folder (and removes it, also after a crash); alone, a
        // target makes its own.
        const juce::File memory ("/dev/shm");
        const auto base = memory.isDirectory() ? memory : juce::File::getSpecialLocation (juce::File::tempDirectory);
        const char* given = std::getenv ("VARO_FUZZ_HOME");
        const auto home = given != nullptr && *given != 0 ? juce::File (given)
                                                          : base.getChildFile ("varo-fuzz-" + juce::String ((int) ::getpid()));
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

/** The bytes as the text of an XML file, as the product's file readers take them; false when
    they are not (not UTF-8). */
inline bool xmlText (const std::uint8_t* data, std::size_t size, juce::String& text)
{
    bool ok = false;
    text = varo::xmlTextOf (data, size, ok);
    return ok;
}

/** The 375 MIDI targets as stand-alone parameters with the product's ids, for a map without a
    processor; made once, kept for the process. */
inline std::vector<juce::RangedAudioParameter*> targetParameters()
{
    static std::vector<std::unique_ptr<juce::RangedAudioParameter>> owned;
    std::vector<juce::RangedAudioParameter*> params;
    const auto add = [&params] (const juce::String& id) {
        owned.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { id, 1 }, id,
                                                                      juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
        params.push_back (owned.back().get());
    };
    for (int i = 0; i < varo::orvata::kNumParams; ++i)
        add (varo::orvata::getParamSpec (i).id);
    for (const char* axis : { "padX", "padY", "padZ", "padW" })
        add (axis);
    return params;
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

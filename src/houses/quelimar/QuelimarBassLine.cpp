/*
 * Builds the bass line's parameter records as a list: the voice and mix settings first, then one
 * block of masks and note words per pattern. A record carries no slot number here, so the order of
 * the push_back calls is the slot order. QUELIMAR's buildTable copies entry i to slot bassOn + i,
 * and a record inserted or moved shifts those after it away from the named slots.
 */
#include "houses/quelimar/QuelimarBassLine.h"

namespace varo::quelimar
{


varo::orvata::ParamTable bassLineRecords()
{
    using namespace varo::orvata;

    ParamTable t;
    t.reserve ((size_t) kNumBassRecords);

    // Settings: the voice and its place in the mix.
    t.push_back (toggle ("bassOn", "BASS", true));
    t.push_back (choice ("bassWave", "BASS WAVE", { "SAW", "SQUARE", "PULSE" }, 0));
    t.push_back (choice ("bassOctave", "BASS OCTAVE", { "C1", "C2", "C3", "C4" }, 1));
    t.push_back (integer ("bassTranspose", "BASS TRANSPOSE", -12, 12, 0));
    t.push_back (real ("bassCutoff", "BASS CUTOFF", 40.0f, 8000.0f, 420.0f, "Hz", 600.0f));
    t.push_back (real ("bassReso",   "BASS RESO",   0.0f, 1.0f, 0.45f, nullptr, 0.0f));
    t.push_back (real ("bassEnv",    "BASS ENV",    0.0f, 1.0f, 0.5f,  nullptr, 0.0f));
    t.push_back (real ("bassDecay",  "BASS DECAY",  20.0f, 2000.0f, 260.0f, "ms", 300.0f));
    t.push_back (real ("bassGlide",  "BASS GLIDE",  5.0f, 400.0f, 60.0f, "ms", 60.0f));
    t.push_back (real ("bassDrive",  "BASS DRIVE",  0.0f, 1.0f, 0.2f, nullptr, 0.0f));
    t.push_back (real ("bassLevel",  "BASS LEVEL",  0.0f, 1.0f, 0.6f, nullptr, 0.0f));
    t.push_back (real ("bassPan",    "BASS PAN",    -1.0f, 1.0f, 0.0f, "pan", 0.0f));
    t.push_back (toggle ("bassMute", "BASS MUTE", false));

    // Patterns A..H: steps, accents and slides masks, then four note words of 5 bits a step.
    for (int p = 0; p < 8; ++p)
    {
        const juce::String letter = juce::String::charToString ((juce::juce_wchar) ('A' + p));
        t.push_back (integer ("bassSteps" + letter, "BASS STEPS " + letter, 0, 65535, 0));
        t.push_back (integer ("bassAccents" + letter, "BASS ACCENTS " + letter, 0, 65535, 0));
        t.push_back (integer ("bassSlides" + letter, "BASS SLIDES " + letter, 0, 65535, 0));
        // Each word holds four steps of 5 bits, 20 bits in all, hence the maximum 2^20 - 1 =
        // 1048575; four words cover 16 steps. A float holds whole numbers of that size exactly.
        for (int k = 1; k <= 4; ++k)
            t.push_back (integer ("bassNotes" + letter + juce::String (k),
                                  "BASS NOTES " + letter + " " + juce::String (k), 0, 1048575, 0));
    }

    // 13 settings + 8 * (3 masks + 4 note words) = 69. jassert checks this in debug builds only.
    jassert ((int) t.size() == kNumBassRecords);
    return t;
}

} // namespace varo::quelimar

/*
 * Decodes one bass step from the float slots of the state: three bit masks give on, accent and
 * slide, and packed words give the notes.
 */
#include "model/BassLine.h"

namespace varo::orvata
{

BassStep bassStep (const State& state, int pattern, int step) noexcept
{
    const int first = bassSlot (pattern);
    const int s = juce::jlimit (0, 15, step);
    const int bit = 1 << s;

    BassStep b;
    if ((maskOf (state[(size_t) (first + kBassSteps)]) & bit) != 0)
        b.value = (maskOf (state[(size_t) (first + kBassAccents)]) & bit) != 0 ? 2 : 1;
    b.slide = (maskOf (state[(size_t) (first + kBassSlides)]) & bit) != 0;
    // Each word packs four 5-bit notes: step 6 reads word 1, bits 10 to 14.
    const int word = nearestInt (state[(size_t) (first + kBassNotes + s / 4)], 0, 1048575);
    b.note = juce::jmin ((word >> (5 * (s % 4))) & 31, 24);
    return b;
}

int bassLowNote (const State& state) noexcept
{
    return nearestInt (state[slot::bassTranspose], -128, 128) + 12 * nearestInt (state[slot::bassOctave], 0, 3) + 24;
}

} // namespace varo::orvata

/*
 * Edits one step of a lane's pattern, keeping the accents mask in the next slot in line with the
 * steps mask: clearing a step also clears its accent.
 */
#include "houses/quelimar/QuelimarVoicings.h"

namespace varo::quelimar
{

void setStep (State& state, int lane, int pattern, int step, int level) noexcept
{
    using varo::orvata::maskOf;

    // Step 3 gives bit 8.
    const int bit = 1 << juce::jlimit (0, 15, step);
    const auto stepsAt = (size_t) stepsSlot (lane, pattern);
    int steps = maskOf (state[stepsAt]);
    int accents = maskOf (state[stepsAt + 1]);

    steps = level > 0 ? (steps | bit) : (steps & ~bit);
    accents = level > 1 ? (accents | bit) : (accents & ~bit);

    state[stepsAt] = (float) steps;
    state[stepsAt + 1] = (float) accents;
}

} // namespace varo::quelimar

/*
 * Sorts slots into kit, beat and performer, and merges two states along that cut. slotSetOf alone
 * decides where a slot belongs; the merging functions ask it about each slot in turn. withKit and
 * withSequence return a new state, while keepPerformer changes its first argument in place.
 */
#include "processor/UserFilesHalves.h"

namespace varo::orvata
{
namespace
{
State withSet (const State& live, const State& values, SlotSet set) noexcept
{
    State result = live;
    for (int i = 0; i < kNumParams; ++i)
        if (slotSetOf (i) == set)
            result[(size_t) i] = values[(size_t) i];
    return result;
}
} // namespace

SlotSet slotSetOf (int slotIndex) noexcept
{
    const int s = juce::jlimit (0, kNumParams - 1, slotIndex);
    if (s == slot::seqOn || s == slot::patternLock || s == slot::tempo)
        return SlotSet::performer;
    if (s >= soloSlot (0) && s <= soloSlot (kNumLanes - 1))
        return SlotSet::performer;

    // A lane block is its nine knobs, then the masks of patterns A and B.
    const int firstLane = laneSlot (0, 0);
    const int endLanes = laneSlot (kNumLanes - 1, 0) + 13;
    // The remainder is the place inside a 13-slot block: offset 21 gives 8, the second lane's last
    // knob (kit), and 22 gives 9, its first mask (beat).
    if (s >= firstLane && s < endLanes)
        return (s - firstLane) % 13 < kNumLaneKnobs ? SlotSet::kit : SlotSet::beat;

    if (s >= slot::heat && s <= slot::output)
        return SlotSet::kit;
    if (s >= boxSlot (0) && s <= boxSlot (kNumLanes - 1))
        return SlotSet::kit;
    if (s >= soundSlot (0) && s <= soundSlot (kNumLanes - 1))
        return SlotSet::kit;
    // A slot that no test above claims lands here, so a new sound slot needs its own test.
    return SlotSet::beat;
}

State withKit (const State& live, const State& values) noexcept
{
    return withSet (live, values, SlotSet::kit);
}

State withSequence (const State& live, const State& values) noexcept
{
    return withSet (live, values, SlotSet::beat);
}

void keepPerformer (State& values, const State& live) noexcept
{
    // Read from `live`, because the lock in `values` is itself a performer slot that the loop
    // overwrites.
    const bool locked = isOn (live[slot::patternLock]);
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto set = slotSetOf (i);
        if (set == SlotSet::performer || (locked && set == SlotSet::beat))
            values[(size_t) i] = live[(size_t) i];
    }
}

juce::String kitLabel (const juce::String& name)
{
    return "KIT  " + name;
}

juce::String sequenceLabel (const juce::String& name)
{
    return "SEQUENCE  " + name;
}

} // namespace varo::orvata

/*
 * Checks how the state's slots are divided into performer, kit and beat sets, and how loading uses
 * that division. The first two tests pin slotSetOf by counts and by the edges of each block; the
 * merge tests then use slotSetOf as their reference, so they mean little if those fail.
 */
#include "processor/UserFilesHalves.h"

#include <gtest/gtest.h>

using namespace varo::orvata;

namespace
{
State filled (float v)
{
    State s;
    s.fill (v);
    return s;
}
} // namespace

TEST (SlotHalves, SetsCoverTheStateWithTheirSizes)
{
    int counts[3] {};
    for (int i = 0; i < kNumParams; ++i)
        ++counts[(int) slotSetOf (i)];
    // The counts add up to 371, the whole state, so moving a slot to another set changes two of
    // them.
    EXPECT_EQ (counts[(int) SlotSet::performer], 11);
    EXPECT_EQ (counts[(int) SlotSet::kit], 92);
    EXPECT_EQ (counts[(int) SlotSet::beat], 268);
}

TEST (SlotHalves, BordersOfEachBlock)
{
    const auto P = SlotSet::performer, K = SlotSet::kit, B = SlotSet::beat;
    const std::pair<int, SlotSet> cases[] = {
        { 0, P }, { 1, B }, { 5, B }, { 6, P }, { 7, P },
        { laneSlot (0, kTune), K }, { laneSlot (0, kMute), K }, { stepsSlot (0, 0), B }, { stepsSlot (0, 1) + 1, B },
        { laneSlot (1, kTune), K }, { laneSlot (7, kMute), K }, { stepsSlot (7, 1) + 1, B },
        { slot::heat, K }, { slot::output, K }, { stepsSlot (0, 2), B }, { stepsSlot (7, 3) + 1, B },
        { slot::songLength, B }, { slot::songLoop, B }, { songSlot (15) + 1, B },
        { boxSlot (0), K }, { boxSlot (7), K }, { soloSlot (0), P }, { soloSlot (7), P },
        { soundSlot (0), K }, { soundSlot (7), K }, { stepsSlot (0, 4), B }, { stepsSlot (7, 7) + 1, B },
        { songSlot (16), B }, { songSlot (31) + 1, B }, { slot::bassOn, B }, { slot::bassMute, B },
        { bassSlot (7) + 6, B },
        { -5, P }, { 999, B }, // clamped to slots 0 and 370
    };
    for (const auto& [s, set] : cases)
        EXPECT_EQ (slotSetOf (s), set) << s;
}

TEST (SlotHalves, KitAndSequenceTakeOnlyTheirHalf)
{
    // Different fills let each result slot show its source: 2 came from the file, 1 stayed live.
    // Performer slots stay live in both results.
    const auto live = filled (1.0f), file = filled (2.0f);
    const auto kit = withKit (live, file);
    const auto seq = withSequence (live, file);
    for (int i = 0; i < kNumParams; ++i)
    {
        EXPECT_EQ (kit[(size_t) i], slotSetOf (i) == SlotSet::kit ? 2.0f : 1.0f) << i;
        EXPECT_EQ (seq[(size_t) i], slotSetOf (i) == SlotSet::beat ? 2.0f : 1.0f) << i;
    }
}

TEST (SlotHalves, PerformerKeepsLiveSlotsAndTheBeatWhenLocked)
{
    for (const bool locked : { false, true })
    {
        auto live = filled (1.0f);
        // The lock must be read from live: values holds 2 in this slot in both rounds, so it could
        // not tell them apart.
        live[slot::patternLock] = locked ? 1.0f : 0.0f;
        auto values = filled (2.0f);
        keepPerformer (values, live);
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto set = slotSetOf (i);
            const bool keeps = set == SlotSet::performer || (locked && set == SlotSet::beat);
            // Compared with live itself, not with 1, because the lock slot holds 0 in the unlocked
            // round.
            EXPECT_EQ (values[(size_t) i], keeps ? live[(size_t) i] : 2.0f) << i << " locked " << locked;
        }
    }
}

TEST (SlotHalves, Labels)
{
    EXPECT_EQ (kitLabel ("Dusty"), "KIT  Dusty");
    EXPECT_EQ (sequenceLabel ("Run 2"), "SEQUENCE  Run 2");
}

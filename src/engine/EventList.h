#pragma once

#include "engine/Transport.h"

namespace varo::orvata
{

/** One timed event of the current block: a step of the sequencer or a caller's hit. */
struct EngineEvent
{
    int offset = 0;        // sample inside the block, 0..n-1
    int lane = 0;          // 0..7 a drum lane, 8 the bass, kSilenceLane
    float velocity = 1.0f; // bass: above 0 starts a note, 0 or less ends one
    float pitch = 0.0f;    // drums: semitones; bass: MIDI note number
    int length = -1;       // bass: gate samples, -1 held, 0 a note-off; drums: -1
    bool legato = false;   // bass: slides from the sounding note
};

/** The block's events in a fixed array: nothing on the audio thread grows. */
struct EventList
{
    static constexpr int kCapacity = kMaxHits;
    static constexpr int kBassLane = 8;

    EngineEvent items[kCapacity];
    int count = 0;

    bool full() const noexcept { return count >= kCapacity; }
    void clear() noexcept { count = 0; }

    /** Appends when there is room; a full list drops the event. */
    bool add (const EngineEvent& e) noexcept
    {
        if (full())
            return false;
        items[count++] = e;
        return true;
    }

    /** Stable insertion sort by offset, then by the lane's rank (the bass and the silence after
        every drum lane), so events that tie on both keep their order: sequencer steps before
        hits. */
    void sort (const int (&laneRank)[8]) noexcept
    {
        auto key = [&] (const EngineEvent& e) noexcept {
            const int rank = (e.lane >= 0 && e.lane < 8) ? laneRank[e.lane] : 8;
            return (long long) e.offset * 16 + rank;
        };
        for (int i = 1; i < count; ++i)
        {
            const EngineEvent e = items[i];
            const long long k = key (e);
            int j = i - 1;
            while (j >= 0 && key (items[j]) > k)
            {
                items[j + 1] = items[j];
                --j;
            }
            items[j + 1] = e;
        }
    }
};

} // namespace varo::orvata

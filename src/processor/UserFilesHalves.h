#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

namespace varo::orvata
{

// The state is cut into three disjoint sets of slots that together cover all 371. A kit file
// carries the kit half (the sound), a sequence file the beat half (what is played), and the
// performer slots (seqOn, patternLock, tempo, the solos) belong to the live performance: no
// preset, kit or sequence changes them.

enum class SlotSet : int
{
    performer, // 0 seqOn, 6 patternLock, 7 tempo, 190..197 solos: 11 slots
    kit,       // each lane's Tune..Mute, the bus 112..115, boxes 182..189, sounds 198..205: 92 slots
    beat       // rate..accent, every pattern, the song, the whole bass line: 268 slots
};

/** The set a slot belongs to; slot clamped into 0..370. */
SlotSet slotSetOf (int slot) noexcept;

/** `live` with the kit half taken from `values`: what applying a kit sets. */
State withKit (const State& live, const State& values) noexcept;

/** `live` with the beat half taken from `values`: what applying a sequence sets. */
State withSequence (const State& live, const State& values) noexcept;

/** Puts the live performer slots into a state about to be applied; when the live patternLock
    is on, the whole live beat half too, so that the running beat, song and bass line stay. */
void keepPerformer (State& values, const State& live) noexcept;

/** Undo labels: "KIT  " + name, "SEQUENCE  " + name. */
juce::String kitLabel (const juce::String& name);
juce::String sequenceLabel (const juce::String& name);

} // namespace varo::orvata

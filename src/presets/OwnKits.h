#pragma once

#include "presets/FactoryPresets.h"

#include <array>
#include <vector>

namespace varo::orvata
{
/** One lane of an own kit: which drum of which house on which of that house's boxes, the
    lane's Level and its two 16-character step texts. */
struct LaneSpec
{
    int house;    // 0 YEMBA, 1 ZUNTAR, 2 MAVESSA (3 QUELIMAR is accepted)
    int drum;     // 0..7 of that house
    int box;      // counted within the house
    float level;  // 0..1
    const char* stepsA;
    const char* stepsB; // null: the same as stepsA
};

/** Builds an own kit from the product defaults: each lane's drum, box, voiced knobs, Level and
    patterns (C repeats A, D repeats B, E..H empty), then the seven globals. Group
    "THREE HOUSES", house -1. */
Preset kit (const char* name, const std::array<LaneSpec, 8>& lanes, int rate, float swing, int play,
            float accent, float heat, float press, float tilt);

/** Writes a step text into pattern `pattern` (0..7 = A..H, clamped) of lane `lane` (clamped to
    0..7): all sixteen steps, "X" an accented hit, "x" a hit, anything else (and anything past
    the end of a shorter text) a rest, which clears the accent too. Null clears the pattern. */
void write (State& state, int lane, int pattern, const char* steps);

/** The sixteen own kits in list order. */
std::vector<Preset> ownKits();
} // namespace varo::orvata

#include "processor/GmDrumMap.h"

namespace varo::orvata
{

namespace
{
constexpr int kFirstNote = 35;

// One row a note from 35; lane -1 is not mapped.
struct Row
{
    int lane;
    float pitch;
};

constexpr Row kMap[] = {
    { 0,   0.0f }, // 35 acoustic bass drum
    { 0,   0.0f }, // 36 bass drum 1
    { 3,   0.0f }, // 37 side stick
    { 1,   0.0f }, // 38 acoustic snare
    { 2,   0.0f }, // 39 hand clap
    { 1,   0.0f }, // 40 electric snare
    { 4,  -5.0f }, // 41 low floor tom
    { 5,   0.0f }, // 42 closed hi-hat
    { 4,  -2.0f }, // 43 high floor tom
    { 5,   0.0f }, // 44 pedal hi-hat
    { 4,   0.0f }, // 45 low tom
    { 6,   0.0f }, // 46 open hi-hat
    { 4,   3.0f }, // 47 low-mid tom
    { 4,   7.0f }, // 48 hi-mid tom
    { 7,   0.0f }, // 49 crash cymbal 1
    { 4,  10.0f }, // 50 high tom
    { 7,   0.0f }, // 51 ride cymbal 1
    { 7,   0.0f }, // 52 Chinese cymbal
    { 7,   0.0f }, // 53 ride bell
    { -1,  0.0f }, // 54 tambourine
    { 7,   0.0f }, // 55 splash cymbal
    { 7,   0.0f }, // 56 cowbell
    { 7,   0.0f }, // 57 crash cymbal 2
    { -1,  0.0f }, // 58 vibraslap
    { 7,   0.0f }, // 59 ride cymbal 2
};
} // namespace

DrumNote gmDrumMap (int note) noexcept
{
    const int i = note - kFirstNote;
    if (i < 0 || i >= (int) (sizeof (kMap) / sizeof (kMap[0])) || kMap[i].lane < 0)
        return {};
    return { true, kMap[i].lane, kMap[i].pitch };
}

} // namespace varo::orvata

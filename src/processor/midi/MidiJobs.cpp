#include "processor/midi/MidiMap.h"

#include "model/OrvataParams.h"

namespace varo
{

// The named targets controller maps and the product description address: the sixteen main
// knobs, four switches, the pad axes, level, mute and solo of each strip, and the actions that
// have a name of their own.
std::vector<MidiMap::Job> MidiMap::buildJobs()
{
    using namespace orvata;
    std::vector<Job> list;

    const int mainKnobs[16] = {
        slot::heat,                     // MAIN 1
        slot::press,                    // MAIN 2
        slot::tilt,                     // MAIN 3, shown as TONE
        slot::swing,                    // MAIN 4
        slot::accent,                   // MAIN 5
        laneSlot (0, kDecay),           // MAIN 6
        laneSlot (0, kTune),            // MAIN 7
        laneSlot (1, kDecay),           // MAIN 8
        laneSlot (5, kDecay),           // MAIN 9
        laneSlot (6, kDecay),           // MAIN 10
        laneSlot (4, kTune),            // MAIN 11
        slot::bassCutoff,               // MAIN 12
        slot::bassReso,                 // MAIN 13
        slot::bassEnv,                  // MAIN 14
        slot::bassDecay,                // MAIN 15
        slot::output,                   // MAIN 16
    };
    for (int k = 0; k < 16; ++k)
        list.push_back ({ "MAIN " + juce::String (k + 1), mainKnobs[k] });

    const int switches[4] = { slot::seqOn, slot::bassOn, slot::patternLock, slot::songLoop };
    for (int k = 0; k < 4; ++k)
        list.push_back ({ "SWITCH " + juce::String (k + 1), switches[k] });

    const char* axes[4] = { "X", "Y", "Z", "W" };
    for (int a = 0; a < 4; ++a)
        list.push_back ({ "PAD " + juce::String (axes[a]), kNumParams + a });

    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const auto strip = "STRIP " + juce::String (lane + 1);
        list.push_back ({ strip + " LEVEL", laneSlot (lane, kLevel) });
        list.push_back ({ strip + " MUTE", laneSlot (lane, kMute) });
        list.push_back ({ strip + " SOLO", soloSlot (lane) });
    }

    const std::pair<const char*, int> named[] = {
        { "LEVEL",           slot::output },      // a second name for MAIN 16's target
        { "RANDOM",          kActionBase + 0 },
        { "NEXT PRESET",     kActionBase + 1 },
        { "PREVIOUS PRESET", kActionBase + 2 },
        { "PLAY",            kActionBase + 3 },   // the PLAY / STOP toggle
        { "STOP",            kActionBase + 11 },
        { "REC",             kActionBase + 9 },
        { "UNDO",            kActionBase + 12 },
        { "REDO",            kActionBase + 13 },
    };
    for (const auto& [name, target] : named)
        list.push_back ({ name, target });

    for (auto& job : list)
        job.name = job.name.trim().toUpperCase();
    return list;
}

} // namespace varo

/*
 * Builds the own kits from the table in OwnKitData.h. ownKits() passes each table row to kit(),
 * which starts from the default state, puts a drum and box on each lane, writes the patterns
 * through write() and sets the globals last. The step texts become bit masks, with the accent mask
 * in the slot after the step mask.
 */
#include "presets/OwnKits.h"

#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "presets/OwnKitData.h"
#include "presets/StepWriter.h"

namespace varo::orvata
{
void write (State& state, int lane, int pattern, const char* steps)
{
    const int s = stepsSlot (juce::jlimit (0, kNumLanes - 1, lane), juce::jlimit (0, kNumPatterns - 1, pattern));
    auto& stepsMask = state[(size_t) s];
    auto& accentsMask = state[(size_t) s + 1];

    // The references point into the state, so each step reads the mask left by the step before.
    // AllSixteen hands over a '\0' for missing characters, which is how a null text clears the
    // pattern.
    writeSteps (steps, TextEnd::AllSixteen, [&] (int i, char c) {
        const int level = stepLevel (c);
        int on = maskOf (stepsMask);
        int acc = maskOf (accentsMask);
        const int bit = 1 << i;
        // An "x" on a step that was accented sets the hit bit and clears the accent bit; for step
        // index 4 that bit is 16.
        on = level >= 1 ? (on | bit) : (on & ~bit);
        acc = level >= 2 ? (acc | bit) : (acc & ~bit);
        stepsMask = (float) on;
        accentsMask = (float) acc;
    });
}

Preset kit (const char* name, const std::array<LaneSpec, 8>& lanes, int rate, float swing, int play,
            float accent, float heat, float press, float tilt)
{
    Preset p;
    p.name = juce::String::fromUTF8 (name);
    p.group = "THREE HOUSES";
    p.house = -1;
    p.state = defaultState();
    auto& s = p.state;

    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const auto& spec = lanes[(size_t) lane];
        const int h = juce::jlimit (0, kNumHouses - 1, spec.house);
        // The table counts boxes within a house, while the state counts them across houses, so the
        // house's first box is added after the clamp.
        const int box = kHouseFirstBox[h] + juce::jlimit (0, kHouseBoxes[h] - 1, spec.box);
        applySound (s, lane, h, spec.drum, box, true);
        // Set after applySound so that the kit's own Level is the one that stays.
        s[(size_t) laneSlot (lane, kLevel)] = spec.level;

        const char* b = spec.stepsB != nullptr ? spec.stepsB : spec.stepsA;
        write (s, lane, 0, spec.stepsA);
        write (s, lane, 1, b);
        write (s, lane, 2, spec.stepsA);
        write (s, lane, 3, b);
        // Patterns E to H are cleared explicitly, whatever the defaults hold there.
        for (int pattern = 4; pattern < kNumPatterns; ++pattern)
            write (s, lane, pattern, nullptr);
    }

    s[slot::rate] = (float) rate;
    s[slot::play] = (float) play;
    s[slot::swing] = swing;
    s[slot::accent] = accent;
    s[slot::heat] = heat;
    s[slot::press] = press;
    s[slot::tilt] = tilt;
    return p;
}

std::vector<Preset> ownKits()
{
    std::vector<Preset> kits;
    // The table order becomes the list order, and with it the order of the program numbers.
    for (const auto& k : kitdata::kKits)
        kits.push_back (kit (k.name, k.lanes, k.rate, k.swing, k.play, k.accent, k.heat, k.press, k.tilt));
    return kits;
}
} // namespace varo::orvata

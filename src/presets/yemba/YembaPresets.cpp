/*
 * Assembles the house's factory list: INIT, then the named recipes, then a preset for each box. A
 * recipe or box fills patterns A and B of a Builder that starts from the default state with empty
 * patterns, and add() repeats them on C and D before storing the result. The list is built on
 * first use and shared by later callers.
 */
#include "presets/yemba/YembaPresets.h"

#include "houses/yemba/YembaVoicings.h"
#include "presets/StepWriter.h"
#include "presets/yemba/YembaRecipes.h"

namespace varo::yemba
{
Builder::Builder (const char* n, const char* g, bool clearPatterns)
    : name (juce::String::fromUTF8 (n != nullptr ? n : "")),
      group (juce::String::fromUTF8 (g != nullptr ? g : "")),
      state (defaultState())
{
    if (! clearPatterns)
        return;
    for (int lane = 0; lane < kNumLanes; ++lane)
        for (int p = 0; p < kNumPatterns; ++p)
        {
            state[(size_t) stepsSlot (lane, p)] = 0.0f;
            state[(size_t) stepsSlot (lane, p) + 1] = 0.0f;
        }
}

void Builder::write (int lane, int pattern, const char* steps)
{
    const int l = clampIndex (lane, 0, kNumLanes - 1);
    const int p = clampIndex (pattern, 0, kNumPatterns - 1);
    varo::orvata::writeSteps (steps, varo::orvata::TextEnd::RestThenStop, [&] (int i, char c) {
        setStep (state, l, p, i, varo::orvata::stepLevel (c));
    });
}

namespace
{
// C repeats A and D repeats B, step by step, so an accent bit without its step is not copied.
void copyPattern (State& s, int lane, int from, int to)
{
    const int on = varo::orvata::maskOf (s[(size_t) stepsSlot (lane, from)]);
    const int acc = varo::orvata::maskOf (s[(size_t) stepsSlot (lane, from) + 1]);
    for (int i = 0; i < kNumSteps; ++i)
    {
        // With hits on steps 0 and 2 and accents on 1 and 2, the copy gets levels 1, 0, 2. Rests
        // are written too, so old hits in the target do not remain.
        const bool hit = (on >> i) & 1;
        const bool accented = (acc >> i) & 1;
        setStep (s, lane, to, i, hit ? (accented ? 2 : 1) : 0);
    }
}

void add (std::vector<Preset>& list, Builder b)
{
    // Must follow the write() calls, since it copies what A and B hold now. INIT keeps its default
    // patterns.
    if (b.group != "INIT")
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            copyPattern (b.state, lane, 0, 2);
            copyPattern (b.state, lane, 1, 3);
        }
    list.push_back ({ b.name, b.group, b.state });
}

void store (State& s, int slot, float value)
{
    // kKeep is a marker that leaves the slot's default in place, so a recipe cannot store that
    // number as a real setting.
    if (value != recipes::kKeep)
        s[(size_t) slot] = value;
}
} // namespace

std::vector<Preset> build()
{
    std::vector<Preset> list;
    add (list, Builder ("INIT", "INIT", false));

    for (const auto& r : recipes::named())
    {
        Builder b (r.name, r.group, true);
        auto& s = b.state;
        s[slot::rate] = (float) r.rate;
        s[slot::swing] = r.swing;
        s[slot::length] = (float) r.length;
        s[slot::play] = (float) r.play;
        s[slot::accent] = r.accent;
        // Tempo and output may be left to the default; the plain assignments around them always
        // overwrite.
        store (s, slot::tempo, r.tempo);
        s[slot::heat] = r.heat;
        s[slot::press] = r.press;
        s[slot::tilt] = r.tilt;
        store (s, slot::output, r.output);
        for (const auto& lane : r.lanes)
        {
            for (int k = 0; k <= kLevel; ++k)
                store (s, laneSlot (lane.lane, k), lane.knobs[(size_t) k]);
            b.write (lane.lane, 0, lane.a);
            b.write (lane.lane, 1, lane.b);
        }
        add (list, b);
    }

    for (int box = 0; box < kNumBoxes; ++box)
    {
        Builder b (getBoxName (box), "BOX", true);
        auto& s = b.state;
        for (int drum = 0; drum < kNumDrums; ++drum)
            applyBoxVoicing (s, box, drum);

        const auto& beat = recipes::boxBeats[box];
        // The order must match the four texts of a boxBeats entry, kick first.
        const int beatLanes[4] = { kKick, kSnare, kClosedHat, kOpenHat };
        for (int i = 0; i < 4; ++i)
        {
            b.write (beatLanes[i], 0, beat[i]);
            b.write (beatLanes[i], 1, beat[i]);
        }
        if (box == 7)
        {
            b.write (kTom, 0, "..x.....x..x....");
            // B, and through add() also D, has two more tom hits than A, on steps 13 and 14
            // counted from 0.
            b.write (kTom, 1, "..x.....x..x.xx.");
            b.write (kRim, 0, ".x...x.....x....");
            b.write (kRim, 1, ".x...x.....x....");
        }
        if (box == 1 || box == 2)
        {
            b.write (kClap, 0, "....x.......x...");
            b.write (kClap, 1, "....x.......x...");
        }
        if (box == 3)
        {
            b.write (kMetal, 0, "X...............");
            b.write (kMetal, 1, "X...............");
        }

        s[slot::rate] = 2.0f;
        // Boxes 4 and 7 get the stronger swing; the other globals set here are the same for all
        // boxes.
        s[slot::swing] = box == 4 || box == 7 ? 0.3f : 0.05f;
        s[slot::length] = 16.0f;
        s[slot::play] = 2.0f;
        s[slot::accent] = 0.55f;
        s[slot::heat] = 0.25f;
        s[slot::press] = 0.3f;
        s[slot::tilt] = 0.0f;
        add (list, b);
    }
    return list;
}

const std::vector<Preset>& getFactoryPresets()
{
    // A function-local static: the first call builds the list, and concurrent callers wait for it
    // to finish.
    static const std::vector<Preset> list = build();
    return list;
}
} // namespace varo::yemba

/*
 * Builds the house's factory presets and hands them out as one list that lives until the program
 * ends. Each preset starts as a Builder holding the default state, and box voicings, recipe values
 * and step texts are then laid over it. The finished list passes once through fromOldCurves, INIT
 * included, so whatever build() stores has to be on the old curves.
 */
#include "presets/mavessa/MavessaPresetBuilder.h"

#include "houses/mavessa/MavessaVoicings.h"
#include "presets/StepWriter.h"
#include "presets/mavessa/MavessaPresetData.h"

#include <cstring>
#include <iterator>

namespace varo::mavessa
{

namespace
{
constexpr int kPatternsWritten = 4; // A to D; E to H stay as the clearing left them

juce::String fromUtf8 (const char* text)
{
    return text == nullptr ? juce::String() : juce::String::fromUTF8 (text);
}

/** One character a byte, so any 8-bit text reads without the ASCII assertion of a plain char*. */
juce::String fromBytes (const char* text)
{
    juce::String s;
    // The unsigned read matters above 127: byte 0xE9 stays 233, where a signed char would be
    // negative before the cast.
    if (text != nullptr)
        for (auto* p = reinterpret_cast<const unsigned char*> (text); *p != 0; ++p)
            s += juce::String::charToString ((juce::juce_wchar) *p);
    return s;
}

void put (Builder& b, int index, float value)
{
    b.state[(size_t) index] = value;
}

void storeGlobals (Builder& b, const recipes::Globals& g)
{
    put (b, slot::rate, (float) g.rate);
    put (b, slot::swing, g.swing);
    put (b, slot::length, (float) g.length);
    put (b, slot::play, (float) g.play);
    put (b, slot::accent, g.accent);
    put (b, slot::heat, g.heat);
    put (b, slot::press, g.press);
    put (b, slot::tilt, g.tilt);

    // All 32 slots are stored: the song's letters from slot 1, "-" after them.
    const auto length = (int) std::strlen (g.song);
    // For "AAAB" the first four slots get 1, 1, 1, 2 and the others 0; letters beyond
    // kNumSongSlots are dropped. The song text must not be null, as strlen reads it unchecked.
    for (int i = 0; i < kNumSongSlots; ++i)
        put (b, songSlot (i), i < length ? (float) (g.song[i] - 'A' + 1) : 0.0f);
}

void storeKnobs (Builder& b, int drum, const recipes::Knobs& k)
{
    put (b, drumSlot (drum, kTune), k.tune);
    put (b, drumSlot (drum, kDecay), k.decay);
    put (b, drumSlot (drum, kTone), k.tone);
    put (b, drumSlot (drum, kShapeA), k.shapeA);
    put (b, drumSlot (drum, kShapeB), k.shapeB);
    put (b, drumSlot (drum, kDrive), k.drive);
    // With kKeep the drum's level stays as the default state set it.
    if (k.level != recipes::kKeep)
        put (b, drumSlot (drum, kLevel), k.level);
}

void writeLanes (Builder& b, const recipes::Lane (&lanes)[5], bool withKnobs)
{
    for (const auto& lane : lanes)
    {
        // A negative drum marks a row not in use. Without the skip, write() would clamp it to drum
        // 0 and overwrite that drum's steps.
        if (lane.drum < 0)
            continue;
        if (withKnobs)
            storeKnobs (b, lane.drum, lane.knobs);
        // A null text leaves its pattern empty, since both callers build with the patterns
        // cleared.
        for (int p = 0; p < kPatternsWritten; ++p)
            if (lane.steps[p] != nullptr)
                b.write (lane.drum, p, lane.steps[p]);
    }
}

Preset make (const recipes::Recipe& r)
{
    Builder b (r.name, r.group, true);
    for (int d = 0; d < kNumDrums; ++d)
        put (b, drumSlot (d, kModel), (float) r.boxes[d]);
    writeLanes (b, r.lanes, true);
    storeGlobals (b, r.globals);
    // A looping recipe relies on the default state's value; only the exception is stored.
    if (! r.songLoops)
        put (b, slot::songLoop, 0.0f);
    return b;
}
} // namespace

Builder::Builder (const char* presetName, const char* presetGroup, bool clearPatterns)
{
    name = fromUtf8 (presetName);
    group = fromBytes (presetGroup);
    state = defaultState();
    if (clearPatterns)
        for (int d = 0; d < kNumDrums; ++d)
            for (int p = 0; p < kNumPatterns; ++p)
            {
                state[(size_t) stepsSlot (d, p)] = 0.0f;
                state[(size_t) stepsSlot (d, p) + 1] = 0.0f;
            }
}

void Builder::write (int lane, int pattern, const char* steps)
{
    const int l = clampIndex (lane, 0, kNumDrums - 1);
    const int p = clampIndex (pattern, 0, kNumPatterns - 1);
    varo::orvata::writeSteps (steps, varo::orvata::TextEnd::RestThenStop,
                              [&] (int step, char c) { setStep (state, l, p, step, varo::orvata::stepLevel (c)); });
}

std::vector<Preset> build()
{
    std::vector<Preset> list;
    list.reserve (1 + 8 + std::size (recipes::list));

    list.push_back (Builder ("INIT", "INIT", false));

    for (int k = 0; k < kNumBoxes; ++k)
    {
        Builder b (recipes::boxNames[k], "THE BOXES", true);
        // The voicing supplies the knobs, so the lanes go in without theirs and leave it intact.
        applyBoxVoicing (b.state, k);
        writeLanes (b, recipes::boxesLanes, false);
        storeGlobals (b, recipes::boxesGlobals);
        list.push_back (b);
    }

    for (const auto& r : recipes::list)
        list.push_back (make (r));

    return list;
}

const std::vector<Preset>& getFactoryPresets()
{
    // Guarded initialisation: a second caller waits for the first; a throw leaves it unbuilt.
    static const std::vector<Preset> presets = []
    {
        auto list = build();
        // The conversion happens here and not in build(), so each state gets exactly one pass; a
        // second would convert values already on the current curves.
        for (auto& p : list)
            fromOldCurves (p.state);
        return list;
    }();
    return presets;
}

} // namespace varo::mavessa

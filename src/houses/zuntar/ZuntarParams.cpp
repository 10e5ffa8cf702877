/*
 * Builds ZUNTAR's parameter table from constant data rows and serves its records, default values,
 * knob words and tooltips. One function writes all groups in turn: globals, song, the eight drum
 * blocks with their patterns, the bus, then the box and solo choices. The slot helpers decide
 * where each record lands. The record accessor keeps the result for the life of the program, and
 * the default state is collected through it, while the knob texts come straight from the data
 * rows.
 */
#include "houses/zuntar/ZuntarParams.h"

#include "houses/zuntar/ZuntarParamData.h"

namespace varo::zuntar
{

using varo::orvata::choice;
using varo::orvata::maskOf;
using varo::orvata::toggle;

namespace
{
/** Knob 2, 3 or 4 as an index 0..2 into the rows of knob words and tips; the words are
    numbered from the Tone knob, the voice knobs from Tune. */
int wordIndex (int knob) noexcept { return clampIndex (knob, kTone, kShapeB) - kTone; }
} // namespace

// Records are assigned by slot, so the order of the statements doesn't decide the order of the
// table. A slot that no statement reaches would keep an empty record.
ParamTable buildTable()
{
    ParamTable t ((size_t) kNumParams);
    auto at = [&t] (int index) -> ParamSpec& { return t[(size_t) index]; };

    at (slot::seqOn) = toggle ("seqOn", "SEQUENCER", true);
    at (slot::rate) = choice ("rate", "RATE", { "1/8", "1/16T", "1/16", "1/32" }, 2);
    at (slot::swing) = real ("swing", "SWING", 0.0f, 1.0f, 0.0f, "%", 0.0f);
    at (slot::length) = integer ("length", "LENGTH", 1, 16, 16);
    // The default 7 is the last entry, "SONG". The value is a position in this list, so inserting
    // an entry would change what the later numbers select.
    at (slot::play) = choice ("play", "PLAY", { "A", "B", "C", "D", "A B", "A A A B", "A B C D", "SONG" }, 7);
    at (slot::accent) = real ("accent", "ACCENT", 0.0f, 1.0f, 0.5f, "%", 0.0f);
    at (slot::patternLock) = toggle ("patternLock", "PATTERN LOCK", false);
    at (slot::tempo) = real ("tempo", "TEMPO", 40.0f, 240.0f, 124.0f, "BPM", 124.0f);
    at (slot::songLoop) = toggle ("songLoop", "SONG LOOP", true);

    // The dash takes index 0, matching the 0 that marks an empty slot in the start song, so 1 to 4
    // select A to D without any offset.
    const juce::StringArray songChoices { "-", "A", "B", "C", "D" };
    for (int i = 0; i < kNumSongSlots; ++i)
    {
        const juce::String n (i + 1);
        // Ids count from 1, slots and rows from 0: i = 2 writes "song3Pattern" with choice 3,
        // which is C.
        at (songPatternSlot (i)) = choice ("song" + n + "Pattern", "SONG " + n + " PATTERN", songChoices, data::startSong[i][0]);
        // An empty slot of the start song still repeats once when a pattern is put in it.
        at (songTimesSlot (i)) = integer ("song" + n + "Times", "SONG " + n + " TIMES", 1, 16,
                                          juce::jmax (1, data::startSong[i][1]), "x");
    }

    for (int d = 0; d < kNumDrums; ++d)
    {
        const auto& r = data::starts[d];
        const juce::String id (r.id), name (r.name);
        // The word carries its own leading blank, so it can follow the drum name directly: row 4
        // with ShapeA gives "SNARE" + " SNAPPY".
        const auto word = [d] (int knob) { return " " + juce::String (data::knobWords[d][wordIndex (knob)]); };
        // Drums 1 and 2 bend their pitch either way on the hit, so their MOD runs from -1.
        const bool twoWayMod = d == kDrum1 || d == kDrum2;

        at (drumSlot (d, kTune)) = real (id + "Tune", name + " TUNE", r.tuneMin, r.tuneMax, r.tuneDef, r.tuneUnit, r.tuneCentre);
        at (drumSlot (d, kDecay)) = real (id + "Decay", name + " DECAY", r.decayMin, r.decayMax, r.decayDef, "ms", r.decayCentre);
        at (drumSlot (d, kTone)) = real (id + "Tone", name + word (kTone), 0.0f, 1.0f, r.tone, nullptr, 0.0f);
        // With -1 as the lower end, centre 0 means no pitch movement. Drum 1 starts at 0.35, on
        // the falling side. The other drums keep 0 to 1 and no unit.
        at (drumSlot (d, kShapeA)) = real (id + "ShapeA", name + word (kShapeA), twoWayMod ? -1.0f : 0.0f, 1.0f, r.shapeA,
                                           twoWayMod ? "mod" : nullptr, 0.0f);
        at (drumSlot (d, kShapeB)) = real (id + "ShapeB", name + word (kShapeB), 0.0f, 1.0f, r.shapeB, nullptr, 0.0f);
        at (drumSlot (d, kDrive)) = real (id + "Drive", name + " DRIVE", 0.0f, 1.0f, r.drive, nullptr, 0.0f);
        at (drumSlot (d, kLevel)) = real (id + "Level", name + " LEVEL", 0.0f, 1.0f, r.level, nullptr, 0.0f);
        at (drumSlot (d, kPan)) = real (id + "Pan", name + " PAN", -1.0f, 1.0f, r.pan, "pan", 0.0f);
        at (drumSlot (d, kMute)) = toggle (id + "Mute", name + " MUTE", false);

        for (int p = 0; p < kNumPatterns; ++p)
        {
            float steps = 0.0f, accents = 0.0f;
            // One text yields both masks, a bit for each of the sixteen steps, which is why the
            // two records below end at 65535.
            varo::orvata::masks (data::patterns[d][p], steps, accents);
            const juce::String letter = juce::String::charToString ((juce::juce_wchar) ('A' + p));
            const int s = stepsSlot (d, p);
            at (s) = integer (id + "Steps" + letter, name + " STEPS " + letter, 0, 65535, maskOf (steps));
            // The accents mask sits directly after its steps mask; this relies on the slot layout
            // keeping each pair together.
            at (s + 1) = integer (id + "Accents" + letter, name + " ACCENTS " + letter, 0, 65535, maskOf (accents));
        }
    }

    at (slot::heat) = real ("heat", "HEAT", 0.0f, 1.0f, 0.15f, nullptr, 0.0f);
    at (slot::press) = real ("press", "PRESS", 0.0f, 1.0f, 0.2f, nullptr, 0.0f);
    at (slot::tilt) = real ("tilt", "TONE", -1.0f, 1.0f, 0.0f, "pan", 0.0f);
    at (slot::output) = real ("output", "OUT", -24.0f, 12.0f, -2.0f, "dB", 0.0f);

    juce::StringArray boxes;
    // The list keeps the order of the data row, because a Model value is the box's index in it.
    // One list serves all eight drums.
    for (const auto* box : data::boxNames)
        boxes.add (box);

    for (int d = 0; d < kNumDrums; ++d)
    {
        // The same id prefix as in the drum's block, so "bassModel" belongs with "bassTune"
        // although their slots are written in separate loops.
        const juce::String id (data::starts[d].id), name (data::starts[d].name);
        at (modelSlot (d)) = choice (id + "Model", name + " MODEL", boxes, kHomeBox);
    }

    for (int d = 0; d < kNumDrums; ++d)
    {
        const juce::String id (data::starts[d].id), name (data::starts[d].name);
        at (soloSlot (d)) = toggle (id + "Solo", name + " SOLO", false);
    }

    return t;
}

const ParamSpec& getParamSpec (int index)
{
    // Built once under the language's guarded initialisation; read-only afterwards.
    static const ParamTable table = buildTable();
    // An index outside the table is clamped to a record, so callers get a valid reference whatever
    // they pass. It stays valid because the table is never rebuilt.
    return varo::orvata::clampedRecord (table, index);
}

// Goes through the accessor, so the first call may build the table.
State defaultState()
{
    return varo::orvata::defaultsOf<State> (getParamSpec);
}

// Gives the bare word, "ATTACK" for the first drum's Tone, whereas the table's record is named
// "BASS DRUM ATTACK". Knobs below Tone or above ShapeB are clamped to those two.
juce::String getVoiceKnobName (int drum, int knob)
{
    return data::knobWords[clampIndex (drum, 0, kNumDrums - 1)][wordIndex (knob)];
}

// Makes a new String on each call, which allocates, so it suits the interface and not the audio
// thread. The source text must stay plain ASCII for this conversion from const char*.
juce::String getVoiceKnobTip (int drum, int knob)
{
    return data::knobTips[clampIndex (drum, 0, kNumDrums - 1)][wordIndex (knob)];
}

} // namespace varo::zuntar

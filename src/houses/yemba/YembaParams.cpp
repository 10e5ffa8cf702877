/*
 * Builds YEMBA's table of 198 parameter records out of constant data rows and hands out records,
 * names and tooltips by clamped index. The table is sized first, then four writers fill it by slot
 * number: globals, one pass per lane, bus and song. A lane's pass also writes slots outside its
 * own block, namely the C and D masks, the box and the solo. The finished table lives in the
 * record accessor, and the default state is read through that same accessor, so both share one
 * source.
 */
#include "houses/yemba/YembaParams.h"

#include "houses/yemba/YembaParamData.h"

namespace varo::yemba
{
namespace
{
using varo::orvata::choice;
using varo::orvata::integer;
using varo::orvata::nearestInt;
using varo::orvata::real;
using varo::orvata::toggle;

/** A lane slot's display name: the drum's name, a blank and the slot's word. */
juce::String laneName (int lane, const juce::String& word)
{
    return juce::String (data::kDrumNames[lane]) + " " + word;
}

// The row of general words holds null for Tone, ShapeA and ShapeB, so those three must be caught
// first and read from the drum's own words. Lane 1 with ShapeA reads row 1, column 3 - 2 = 1,
// which is "SNAPPY". Neither index is clamped here.
const char* laneWord (int lane, int knob)
{
    if (knob >= kTone && knob <= kShapeB)
        return data::kKnobWords[lane][knob - kTone];
    return data::kLaneWords[knob];
}

// Stores one sixteen-character pattern as two neighbouring records, steps then accents. The range
// ends at 65535 because sixteen steps need sixteen bits. Lane 1, pattern 2 goes to slots 120 and
// 121 under the ids "snareStepsC" and "snareAccentsC".
void writeMaskPair (ParamTable& t, int lane, int pattern, const char* text)
{
    float steps = 0.0f, accents = 0.0f;
    varo::orvata::masks (text, steps, accents);
    const juce::String letter = juce::String::charToString ((juce::juce_wchar) ('A' + pattern));
    const juce::String id (data::kLaneIds[lane]);
    const auto at = (size_t) stepsSlot (lane, pattern);
    t[at] = integer (id + "Steps" + letter, laneName (lane, "STEPS " + letter), 0, 65535,
                     nearestInt (steps, 0, 65535));
    t[at + 1] = integer (id + "Accents" + letter, laneName (lane, "ACCENTS " + letter), 0, 65535,
                         nearestInt (accents, 0, 65535));
}

void writeGlobals (ParamTable& t)
{
    t[slot::seqOn] = toggle ("seqOn", "SEQUENCER", true);
    t[slot::rate] = choice ("rate", "RATE", { "1/8", "1/16T", "1/16", "1/32" }, 2);
    t[slot::swing] = real ("swing", "SWING", 0.0f, 1.0f, 0.0f, "%", 0.0f);
    t[slot::length] = integer ("length", "LENGTH", 1, 16, 16);
    // The product's list extends this one at its end, so these seven keep their places.
    t[slot::play] = choice ("play", "PLAY", { "A", "B", "A B", "A A A B", "C", "D", "SONG" }, 0);
    t[slot::accent] = real ("accent", "ACCENT", 0.0f, 1.0f, 0.5f, "%", 0.0f);
    t[slot::patternLock] = toggle ("patternLock", "PATTERN LOCK", false);
    // The centre equals the default, so 122 BPM sits at mid-knob instead of the range's arithmetic
    // middle of 140.
    t[slot::tempo] = real ("tempo", "TEMPO", 40.0f, 240.0f, 122.0f, "BPM", 122.0f);
}

void writeLane (ParamTable& t, int lane)
{
    const auto& r = data::kLaneRows[lane];
    const juce::String id (data::kLaneIds[lane]);
    const auto at = [lane] (int knob) { return (size_t) laneSlot (lane, knob); };
    const auto knobId = [&] (int k) { return id + data::kLaneKnobIds[k]; };
    const auto name = [&] (int k) { return laneName (lane, laneWord (lane, k)); };

    // Range, unit and centre come from the row because Tune is in hertz on some lanes and a factor
    // on others: 25 to 160 Hz for the kick, 0.5 to 2 for the hats.
    t[at (kTune)] = real (knobId (kTune), name (kTune), r.tuneMin, r.tuneMax, r.tuneDef, r.tuneUnit, r.tuneCentre);
    t[at (kDecay)] = real (knobId (kDecay), name (kDecay), r.decayMin, r.decayMax, r.decayDef, "ms", r.decayCentre);
    t[at (kTone)] = real (knobId (kTone), name (kTone), 0.0f, 1.0f, r.tone, nullptr, 0.0f);
    t[at (kShapeA)] = real (knobId (kShapeA), name (kShapeA), 0.0f, 1.0f, r.shapeA, nullptr, 0.0f);
    t[at (kShapeB)] = real (knobId (kShapeB), name (kShapeB), 0.0f, 1.0f, r.shapeB, nullptr, 0.0f);
    t[at (kDrive)] = real (knobId (kDrive), name (kDrive), 0.0f, 1.0f, r.drive, nullptr, 0.0f);
    t[at (kLevel)] = real (knobId (kLevel), name (kLevel), 0.0f, 1.0f, r.level, nullptr, 0.0f);
    t[at (kPan)] = real (knobId (kPan), name (kPan), -1.0f, 1.0f, r.pan, "pan", 0.0f);
    t[at (kMute)] = toggle (knobId (kMute), name (kMute), false);

    // Patterns A and B fill the last four slots of the lane block, right after the mute; C and D
    // land in the separate area from slot 116.
    for (int p = 0; p < kNumPatterns; ++p)
        writeMaskPair (t, lane, p, data::kStartPatterns[lane][p]);

    juce::StringArray boxes;
    for (int b = 0; b < kNumBoxes; ++b)
        boxes.add (data::kBoxNames[b]);

    // The stored value is the index into this list, so the names must stay in box order.
    t[(size_t) boxSlot (lane)] = choice (id + "Model", laneName (lane, "MODEL"), boxes, kHomeBox);
    t[(size_t) soloSlot (lane)] = toggle (id + "Solo", laneName (lane, "SOLO"), false);
}

void writeBus (ParamTable& t)
{
    t[slot::heat] = real ("heat", "HEAT", 0.0f, 1.0f, 0.15f, nullptr, 0.0f);
    t[slot::press] = real ("press", "PRESS", 0.0f, 1.0f, 0.2f, nullptr, 0.0f);
    t[slot::tilt] = real ("tilt", "TONE", -1.0f, 1.0f, 0.0f, "pan", 0.0f);
    // Centre 0 lies inside -24..12, so 0 dB sits at mid-knob.
    t[slot::output] = real ("output", "OUT", -24.0f, 12.0f, -2.0f, "dB", 0.0f);
}

// Song slots count from 1 while the data rows count from 0, hence the s - 1. Slot 3 writes records
// 154 and 155: pattern index 2, which is C, and 3 repeats.
void writeSong (ParamTable& t)
{
    t[slot::songLength] = integer ("songLength", "SONG LENGTH", 1, kNumSongSlots, 4);
    t[slot::songLoop] = toggle ("songLoop", "SONG LOOP", true);

    for (int s = 1; s <= kNumSongSlots; ++s)
    {
        const juce::String m (s);
        const auto at = (size_t) songSlot (s);
        t[at] = choice ("song" + m + "Pattern", "SONG " + m + " PATTERN", { "A", "B", "C", "D" },
                        data::kStartPattern[s - 1]);
        t[at + 1] = integer ("song" + m + "Repeats", "SONG " + m + " REPEATS", 1, 16, data::kStartRepeats[s - 1]);
    }
}
} // namespace

const char* laneId (int lane) noexcept { return data::kLaneIds[clampIndex (lane, 0, kNumLanes - 1)]; }
const char* drumName (int drum) noexcept { return data::kDrumNames[clampIndex (drum, 0, kNumDrums - 1)]; }
const char* getBoxName (int box) noexcept { return data::kBoxNames[clampIndex (box, 0, kNumBoxes - 1)]; }

// The tips lie in one flat row, three to a drum. Drum 7 with ShapeB gives 7 * 3 + 4 - 2 = 23, the
// last of the 24. A knob outside the three gets the nearest one's tip, so Tune answers with
// Tone's.
const char* getVoiceKnobTip (int drum, int knob) noexcept
{
    return data::kKnobTips[clampIndex (drum, 0, kNumDrums - 1) * 3 + clampIndex (knob, kTone, kShapeB) - kTone];
}

// The writers index straight into the table, so it needs its full size before the first of them
// runs. Their slots don't overlap and together cover 0 to 197; a new slot needs a writer too.
ParamTable buildTable()
{
    ParamTable t ((size_t) kNumParams);
    writeGlobals (t);
    for (int lane = 0; lane < kNumLanes; ++lane)
        writeLane (t, lane);
    writeBus (t);
    writeSong (t);
    return t;
}

const ParamSpec& getParamSpec (int index)
{
    // Initialisation of a local static is guarded, so concurrent first calls build one table and
    // the others wait. Nothing called from buildTable() may come back here, since re-entering the
    // initialisation is undefined behaviour.
    static const ParamTable table = buildTable();
    return varo::orvata::clampedRecord (table, index);
}

State defaultState()
{
    return varo::orvata::defaultsOf<State> (getParamSpec);
}

// Any index would do, as the first access builds the whole table.
void buildTablesAhead()
{
    (void) getParamSpec (0);
}

} // namespace varo::yemba

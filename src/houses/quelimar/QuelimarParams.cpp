/*
 * Defines QUELIMAR's parameter table and the arithmetic that finds a slot in it. buildTable
 * combines the per-drum constants, default patterns and knob words with the shared bass-line
 * records; getParamSpec keeps the one built table, and defaultState reads its defaults through
 * that accessor. The state is a plain float array in the same order, so drumSlot, stepsSlot, the
 * slot constants and buildTable must agree on the layout. The lookup functions clamp their drum,
 * knob and pattern arguments instead of rejecting them.
 */
#include "houses/quelimar/QuelimarParams.h"

#include "houses/quelimar/QuelimarBassLine.h"

namespace varo::quelimar
{

namespace
{

/** Where each drum's knobs start: Tune range and curve, Decay range and curve, then the
    defaults of the 0..1 knobs and the pan. */
struct Start
{
    // Prefix of the drum's parameter ids: "kick" gives "kickTune", "kickStepsA" and "kickSolo".
    // The display string is the matching prefix of the shown names.
    const char* lane;
    const char* display;
    float tuneMin, tuneMax, tuneDef, tuneCentre;
    // Kept per drum because the first five drums tune in Hz and the last three by a factor "x";
    // decay is in "ms" for all of them, set in buildTable.
    const char* tuneUnit;
    float decayMin, decayMax, decayDef, decayCentre;
    // Only defaults: the ranges are fixed in buildTable, 0..1 for the first five and -1..1 for
    // pan.
    float tone, shapeA, shapeB, drive, level, pan;
};

// clang-format off
constexpr Start starts[kNumDrums] = {
    //  lane          display        tune min / max / def / centre     unit   decay min / max / def / centre   tone  shapeA shapeB drive level pan
    { "kick",      "KICK",       25.0f,  160.0f,   50.0f,   60.0f, "Hz",  40.0f, 3000.0f, 650.0f, 500.0f,  0.35f, 0.5f,  0.3f,  0.15f, 0.85f,  0.0f  },
    { "snare",     "SNARE",     100.0f,  450.0f,  185.0f,  200.0f, "Hz",  30.0f, 1500.0f, 240.0f, 300.0f,  0.55f, 0.6f,  0.4f,  0.1f,  0.7f,   0.0f  },
    { "clap",      "CLAP",      500.0f, 3500.0f, 1150.0f, 1200.0f, "Hz",  40.0f, 2000.0f, 320.0f, 400.0f,  0.5f,  0.45f, 0.3f,  0.05f, 0.65f,  0.0f  },
    { "rim",       "RIM",       200.0f, 2500.0f,  820.0f,  800.0f, "Hz",   5.0f,  400.0f,  45.0f,  60.0f,  0.55f, 0.5f,  0.25f, 0.3f,  0.55f,  0.1f  },
    { "tom",       "TOM",        40.0f,  500.0f,  115.0f,  140.0f, "Hz",  40.0f, 2500.0f, 480.0f, 450.0f,  0.35f, 0.35f, 0.4f,  0.1f,  0.65f, -0.15f },
    { "closedHat", "CLOSED HAT",  0.5f,    2.0f,    1.0f,    1.0f, "x",    5.0f,  600.0f,  55.0f,  80.0f,  0.55f, 0.65f, 0.3f,  0.0f,  0.5f,   0.12f },
    { "openHat",   "OPEN HAT",    0.5f,    2.0f,    1.0f,    1.0f, "x",   50.0f, 3000.0f, 420.0f, 500.0f,  0.55f, 0.65f, 0.3f,  0.0f,  0.45f,  0.12f },
    { "metal",     "METAL",       0.5f,    2.0f,    1.0f,    1.0f, "x",   30.0f, 4000.0f, 700.0f, 700.0f,  0.5f,  0.2f,  0.45f, 0.1f,  0.45f, -0.2f  },
};

/** Default patterns A and B of each drum; C..H start empty. */
constexpr const char* patterns[kNumDrums][2] = {
    { "X...x...X...x...", "X...x...X...x.x." },
    { "....X.......X...", "....X.......X..x" },
    { "................", "...............X" },
    { "................", "..........x....." },
    { "................", "..............x." },
    { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." },
    { "................", "..............X." },
    { "................", "................" },
};

/** Words of knobs 2, 3 and 4 of each drum, entry 3 drum + (knob - 2). */
constexpr const char* knobWords[kNumDrums * 3] = {
    "CLICK", "BEND",   "BEND TIME",
    "TONE",  "SNAPPY", "SNAP",
    "TONE",  "SPREAD", "ROOM",
    "TONE",  "CLICK",  "WOOD",
    "SKIN",  "BEND",   "CONGA",
    "TONE",  "METAL",  "RING",
    "TONE",  "METAL",  "RING",
    "TONE",  "BELL",   "RING",
};
// clang-format on

constexpr const char* hatTone = "TONE: the hat from dark to thin and bright";
constexpr const char* hatMetal = "METAL: where it starts, this box's own mix of noise and metal. Down: noise (0). "
                                 "Up: six square waves beating against each other (100 %)";
constexpr const char* hatRing = "RING: how much the hat rings at its own pitch";

// Must stay in the same order as knobWords, since wordIndex serves both arrays. The two hats share
// their three strings.
constexpr const char* knobTips[kNumDrums * 3] = {
    "CLICK: the beater on the skin, from a soft thump to a hard click; it also opens the kick's top end",
    "BEND: how far the pitch falls into the note (0 .. 5 octaves). Up: the long dive of a big kick",
    "BEND TIME: how fast it falls. Short: punch. Long: a boom that drops",

    "TONE: the snares, dark to bright",
    "SNAPPY: the drum against the snares under it",
    "SNAP: how long the snares rattle on after the drum",

    "TONE: dull hands to a sharp crack",
    "SPREAD: how far apart the hands are, a tight clap to a loose crowd",
    "ROOM: the room after the clap",

    "TONE: how bright the rim rings",
    "CLICK: the stick's click on the rim",
    "WOOD: a rim shot (0) to a clave of wood (100 %)",

    "SKIN: the stick on the skin, and how bright the drum is",
    "BEND: how far the pitch falls (0 .. 2 octaves)",
    "CONGA: a tom (0) to a conga (100 %): a tight ringing skin slapped by the hand, the pitch barely falling",

    hatTone, hatMetal, hatRing,
    hatTone, hatMetal, hatRing,

    "TONE: how bright the metal is",
    "BELL: where it starts, this box's own cowbell and cymbal. Down: the cowbell alone (0). Up: the cymbal (100 %)",
    "RING: how long and loud the metal sings at its pitch",
};

// Position of a knob's word and tip. Snare ShapeA is 3 * 1 + 3 - 2 = 4, "SNAPPY". Knobs outside
// 2..4 are clamped, so Tune gives the drum's first word and Drive its third.
int wordIndex (int drum, int knob) noexcept
{
    return 3 * juce::jlimit (0, kNumDrums - 1, drum) + juce::jlimit (2, 4, knob) - 2;
}

// Pattern 0 gives "A" and 7 gives "H". The letter ends up in parameter ids as well as in names.
juce::String letterOf (int p)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + p));
}

/** Whole-number records are written directly, with the integer maker's fields. */
ParamSpec mask (const juce::String& id, const juce::String& name, float def)
{
    // 65535 is 16 bits, one for each step. The maker gets 0 as its default, and the real one,
    // already a float mask, is written over it.
    auto r = varo::orvata::integer (id, name, 0, 65535, 0);
    r.def = def;
    return r;
}

} // namespace

// Snare Decay is 10 + 26 * 1 + 1 = 37. The knob is clamped to Model, so this function cannot reach
// the pattern masks that follow in the block; stepsSlot does that.
int drumSlot (int drum, int knob) noexcept
{
    return kFirstDrumSlot + kDrumSlots * juce::jlimit (0, kNumDrums - 1, drum) + juce::jlimit (0, (int) kModel, knob);
}

// Snare, pattern B: 10 + 26 * 1 + 10 + 2 * 1 = 48, with its accents at 49. Ten knobs and eight
// mask pairs fill the 26 slots of a block, so the eighth block ends at 217, just before
// slot::heat.
int stepsSlot (int drum, int pattern) noexcept
{
    return kFirstDrumSlot + kDrumSlots * juce::jlimit (0, kNumDrums - 1, drum) + kFirstSteps
           + 2 * juce::jlimit (0, kNumPatterns - 1, pattern);
}

const char* laneId (int drum) noexcept
{
    return starts[juce::jlimit (0, kNumDrums - 1, drum)].lane;
}

const char* getVoiceKnobName (int drum, int knob) noexcept
{
    return knobWords[wordIndex (drum, knob)];
}

const char* getVoiceKnobTip (int drum, int knob) noexcept
{
    return knobTips[wordIndex (drum, knob)];
}

ParamTable buildTable()
{
    using varo::orvata::choice;
    using varo::orvata::integer;
    using varo::orvata::real;
    using varo::orvata::toggle;

    // Sized up front and filled by index, so the order of the assignments below is free, but a
    // slot that none of them writes would silently keep an empty record. A new parameter therefore
    // needs kNumParams, a slot and an assignment together.
    ParamTable t ((size_t) kNumParams);

    t[slot::seqOn] = toggle ("seqOn", "SEQUENCER", true);
    t[slot::rate] = choice ("rate", "RATE", { "1/8", "1/16T", "1/16", "1/32" }, 2);
    t[slot::swing] = real ("swing", "SWING", 0.0f, 1.0f, 0.0f, "%", 0.0f);
    t[slot::length] = integer ("length", "LENGTH", 1, 16, 16);
    t[slot::play] = choice ("play", "PLAY", { "PATTERN", "SONG" }, 0);
    t[slot::accent] = real ("accent", "ACCENT", 0.0f, 1.0f, 0.5f, "%", 0.0f);
    t[slot::patternLock] = toggle ("patternLock", "PATTERN LOCK", false);
    t[slot::tempo] = real ("tempo", "TEMPO", 40.0f, 240.0f, 122.0f, "BPM", 122.0f);
    t[slot::pattern] = choice ("pattern", "PATTERN", { "A", "B", "C", "D", "E", "F", "G", "H" }, 0);
    t[slot::songLoop] = toggle ("songLoop", "SONG LOOP", true);

    // The Model slot stores the index into this list, so the order must match the rows of the
    // boxes array in QuelimarVoicings.cpp.
    const juce::StringArray boxes { "2013 THE BEAR", "2014 THE LIGHT ONE", "2016 THE MOUSE", "TESKA DEZ ADOV" };

    for (int d = 0; d < kNumDrums; ++d)
    {
        const auto& s = starts[d];
        const juce::String id (s.lane), name (s.display);
        const int b = kFirstDrumSlot + kDrumSlots * d;
        // Supplies only the shown name: the kick's ShapeA reads "KICK BEND" while its id stays
        // "kickShapeA".
        const auto word = [d] (int knob) { return juce::String (" ") + getVoiceKnobName (d, knob); };

        t[(size_t) b + kTune] = real (id + "Tune", name + " TUNE", s.tuneMin, s.tuneMax, s.tuneDef, s.tuneUnit, s.tuneCentre);
        t[(size_t) b + kDecay] = real (id + "Decay", name + " DECAY", s.decayMin, s.decayMax, s.decayDef, "ms", s.decayCentre);
        t[(size_t) b + kTone] = real (id + "Tone", name + word (kTone), 0.0f, 1.0f, s.tone, nullptr, 0.0f);
        t[(size_t) b + kShapeA] = real (id + "ShapeA", name + word (kShapeA), 0.0f, 1.0f, s.shapeA, nullptr, 0.0f);
        t[(size_t) b + kShapeB] = real (id + "ShapeB", name + word (kShapeB), 0.0f, 1.0f, s.shapeB, nullptr, 0.0f);
        t[(size_t) b + kDrive] = real (id + "Drive", name + " DRIVE", 0.0f, 1.0f, s.drive, nullptr, 0.0f);
        t[(size_t) b + kLevel] = real (id + "Level", name + " LEVEL", 0.0f, 1.0f, s.level, nullptr, 0.0f);
        t[(size_t) b + kPan] = real (id + "Pan", name + " PAN", -1.0f, 1.0f, s.pan, "pan", 0.0f);
        t[(size_t) b + kMute] = toggle (id + "Mute", name + " MUTE", false);
        t[(size_t) b + kModel] = choice (id + "Model", name + " MODEL", boxes, 0);

        for (int p = 0; p < kNumPatterns; ++p)
        {
            float steps = 0.0f, accents = 0.0f;
            // Only A and B have a string to read. The guard keeps p inside the two-entry row, and
            // the later patterns keep both masks at 0.
            if (p < 2)
                varo::orvata::masks (patterns[d][p], steps, accents);
            const auto letter = letterOf (p);
            // Steps and accents alternate from offset 10 of the block; pattern H uses offsets 24
            // and 25, the last two.
            const size_t q = (size_t) (b + kFirstSteps + 2 * p);
            t[q] = mask (id + "Steps" + letter, name + " STEPS " + letter, steps);
            t[q + 1] = mask (id + "Accents" + letter, name + " ACCENTS " + letter, accents);
        }
    }

    t[slot::heat] = real ("heat", "HEAT", 0.0f, 1.0f, 0.15f, nullptr, 0.0f);
    t[slot::press] = real ("press", "PRESS", 0.0f, 1.0f, 0.2f, nullptr, 0.0f);
    t[slot::tilt] = real ("tilt", "TONE", -1.0f, 1.0f, 0.0f, "pan", 0.0f);
    t[slot::output] = real ("output", "OUT", -24.0f, 12.0f, -2.0f, "dB", 0.0f);

    // The leading "-" shifts the letters by one: A is index 1 here but 0 in the "pattern" choice
    // above. Each song slot starts on "-".
    const juce::StringArray songChoices { "-", "A", "B", "C", "D", "E", "F", "G", "H" };
    for (int i = 0; i < kNumSongSlots; ++i)
        t[(size_t) (slot::firstSong + i)] = choice ("song" + juce::String (i + 1), "SONG " + juce::String (i + 1), songChoices, 0);

    // Solos lie outside the drum blocks, in a run of their own after the song slots: the snare's
    // is 254 + 1 = 255.
    for (int d = 0; d < kNumDrums; ++d)
        t[(size_t) (slot::firstSolo + d)] = toggle (juce::String (starts[d].lane) + "Solo",
                                                    juce::String (starts[d].display) + " SOLO", false);

    auto bass = bassLineRecords();
    // Fills slots 262 to 330, the end of the table. The loop trusts the list's length, so that
    // must stay 69 or t would be written past its end or left with gaps. The list is a local copy,
    // so its records can be moved out.
    for (size_t i = 0; i < bass.size(); ++i)
        t[(size_t) slot::bassOn + i] = std::move (bass[i]);

    return t;
}

const ParamSpec& getParamSpec (int index)
{
    // Built on the first call, under C++'s guarded static initialisation, and kept until exit.
    // buildTable must not call getParamSpec, as that would re-enter the unfinished initialisation.
    static const ParamTable table = buildTable();
    return varo::orvata::clampedRecord (table, index);
}

State defaultState()
{
    return varo::orvata::defaultsOf<State> (getParamSpec);
}

} // namespace varo::quelimar

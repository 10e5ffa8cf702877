/*
 * Lays out the product's flat array of 371 floats and describes each slot with a record. Static
 * tables hold the lane ranges, start beat and names; the write helpers turn them into records, and
 * buildTable runs the helpers over one preallocated table. The public slot functions are the
 * single source of addresses: the helpers place lane, mask and song records through them, and
 * other code can find the same slots in a State. getParamSpec builds the table on first use and
 * keeps it, and defaultState reads its default values from there. Blocks are scattered rather than
 * grouped by lane, so address a slot through these functions, not by arithmetic elsewhere.
 */
#include "model/OrvataParams.h"

#include "houses/quelimar/QuelimarBassLine.h"
#include "model/Catalogue.h"

namespace varo::orvata
{
namespace
{
// The blocks tile the state without gaps: globals 0..7, lanes 8..111, bus 112..115, C and D masks
// 116..147, song settings 148..149, then the bases below up to 370. Changing one base or stride
// makes neighbouring blocks overlap.
constexpr int kLaneBase = 8;          // lane L's block starts at 8 + 13 L
// Nine knobs, then steps and accents for patterns A and B: 9 + 2 * 2 = 13.
constexpr int kLaneStride = 13;
constexpr int kPatternsCDBase = 116;  // lane L's C and D masks at 116 + 4 L
constexpr int kPatternsEHBase = 206;  // lane L's E..H masks at 206 + 8 L
constexpr int kSongLowBase = 150;     // song slots 0..15
constexpr int kSongHighBase = 270;    // song slots 16..31
constexpr int kBoxBase = 182, kSoloBase = 190, kSoundBase = 198;
// The settings fill 302..314 and the patterns 315..370, since 315 + 8 * 7 = 371, which is
// kNumParams.
constexpr int kBassBase = 302;        // 13 settings, then 8 patterns of 7
constexpr int kBassPatternBase = 315;
constexpr int kBassPatternStride = 7;

// The index is the lane number, so the order must agree with kLaneRows, kStartPatterns and the
// lane enum in the randomiser.
const char* const kLaneIds[kNumLanes] = { "kick", "snare", "clap", "rim", "tom", "closedHat", "openHat", "metal" };

/** A lane's knob ranges and defaults. Tune is a frequency on the skins, a pitch factor on the
    hats and the metal. */
struct LaneRow
{
    const char* tuneUnit;
    // The centre is the value shown at mid-knob, not the default. The first lane has 60 Hz at
    // mid-knob but starts at 50 Hz, slightly left of it.
    float tuneMin, tuneMax, tuneDef, tuneCentre;
    float decayMin, decayMax, decayDef, decayCentre;
    float tone, shapeA, shapeB, drive, level, pan;
};

// clang-format off
const LaneRow kLaneRows[kNumLanes] = {
    //  unit   tune min/max/def/centre         decay min/max/def/centre     tone  shapeA shapeB drive level  pan
    { "Hz",   25.0f,  160.0f,   50.0f,   60.0f,  40.0f, 3000.0f, 650.0f, 500.0f,  0.35f, 0.5f,  0.3f,  0.15f, 0.85f,  0.0f  },
    { "Hz",  100.0f,  450.0f,  185.0f,  200.0f,  30.0f, 1500.0f, 240.0f, 300.0f,  0.55f, 0.6f,  0.4f,  0.1f,  0.7f,   0.0f  },
    { "Hz",  500.0f, 3500.0f, 1150.0f, 1200.0f,  40.0f, 2000.0f, 320.0f, 400.0f,  0.5f,  0.45f, 0.3f,  0.05f, 0.65f,  0.0f  },
    { "Hz",  200.0f, 2500.0f,  820.0f,  800.0f,   5.0f,  400.0f,  45.0f,  60.0f,  0.55f, 0.5f,  0.25f, 0.3f,  0.55f,  0.1f  },
    { "Hz",   40.0f,  500.0f,  115.0f,  140.0f,  40.0f, 2500.0f, 480.0f, 450.0f,  0.35f, 0.35f, 0.4f,  0.1f,  0.65f, -0.15f },
    { "x",     0.5f,    2.0f,    1.0f,    1.0f,   5.0f,  600.0f,  55.0f,  80.0f,  0.55f, 0.65f, 0.3f,  0.0f,  0.5f,   0.12f },
    { "x",     0.5f,    2.0f,    1.0f,    1.0f,  50.0f, 3000.0f, 420.0f, 500.0f,  0.55f, 0.65f, 0.3f,  0.0f,  0.45f,  0.12f },
    { "x",     0.5f,    2.0f,    1.0f,    1.0f,  30.0f, 4000.0f, 700.0f, 700.0f,  0.5f,  0.2f,  0.45f, 0.1f,  0.45f, -0.2f  },
};

// The start beat: patterns A..D of every lane; E..H start empty.
const char* const kStartPatterns[kNumLanes][4] = {
    //  A                     B                     C                     D
    { "X...x...X...x...", "X...x...X...x.x.", "X...x...X..xx...", "................" },
    { "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.xx" },
    { "................", "...............X", "....x.......x...", "...............X" },
    { "................", "..........x.....", "..x.....x.....x.", "..x.....x...x.x." },
    { "................", "..............x.", "................", "..........x.x.x." },
    { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "xxXxxxXxxxXxxxXx", "x.x.x.x.x.x.x.x." },
    { "................", "..............X.", "..............X.", "..X...X...X...X." },
    { "................", "................", "X...............", "X..............." },
};
// clang-format on

const char* const kHouseWords[4] = { "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" };

// Both lists are indexed by LaneKnob, so a new or moved knob must change the enum and both lists
// together.
const char* const kLaneKnobIds[kNumLaneKnobs] = { "Tune", "Decay", "Tone", "ShapeA", "ShapeB", "Drive", "Level", "Pan", "Mute" };
const char* const kLaneKnobNames[kNumLaneKnobs] = { " TUNE", " DECAY", " TONE", " SHAPE A", " SHAPE B", " DRIVE", " LEVEL", " PAN", " MUTE" };

juce::String laneName (int lane, const char* suffix)
{
    // Lanes count from 0 in code and from 1 on screen, so lane 0 reads "LANE 1 TUNE".
    return "LANE " + juce::String (lane + 1) + suffix;
}

void writeMaskPair (ParamTable& t, int stepsIndex, int lane, int pattern, const char* text)
{
    // The text becomes two 16-bit masks used as defaults. "X...x...X...x..." sets bits 0, 4, 8 and
    // 12, giving steps 4369, and bits 0 and 8 for accents, giving 257. The accents record must
    // directly follow the steps record, because readers take it as steps slot + 1.
    float steps = 0.0f, accents = 0.0f;
    masks (text, steps, accents);
    const auto letter = patternLetter (pattern);
    const juce::String id (kLaneIds[lane]);
    t[(size_t) stepsIndex] = integer (id + "Steps" + letter, laneName (lane, " STEPS ") + letter, 0, 65535, (int) steps);
    t[(size_t) stepsIndex + 1] = integer (id + "Accents" + letter, laneName (lane, " ACCENTS ") + letter, 0, 65535, (int) accents);
}

void writeGlobals (ParamTable& t)
{
    t[slot::seqOn] = toggle ("seqOn", "SEQUENCER", true);
    t[slot::rate] = choice ("rate", "RATE", { "1/8", "1/16T", "1/16", "1/32" }, 2);
    // A centre equal to the minimum is not strictly inside the range, so knobSkew returns 1 and
    // the knob is linear. The stored value stays 0..1 although the unit is a percentage.
    t[slot::swing] = real ("swing", "SWING", 0.0f, 1.0f, 0.0f, "%", 0.0f);
    t[slot::length] = integer ("length", "LENGTH", 1, 16, 16);
    // Entries 0..6 keep their places from the older, shorter list, so stored states keep their meaning.
    t[slot::play] = choice ("play", "PLAY", { "A", "B", "A B", "A A A B", "C", "D", "SONG", "E", "F", "G", "H", "A B C D" }, 0);
    t[slot::accent] = real ("accent", "ACCENT", 0.0f, 1.0f, 0.5f, "%", 0.0f);
    t[slot::patternLock] = toggle ("patternLock", "PATTERN LOCK", false);
    // Centre and default agree here, so the knob starts exactly at its middle.
    t[slot::tempo] = real ("tempo", "TEMPO", 40.0f, 240.0f, 122.0f, "BPM", 122.0f);
}

void writeLane (ParamTable& t, int lane, const juce::StringArray& boxNames, const juce::StringArray& drumNames)
{
    const auto& r = kLaneRows[lane];
    const juce::String id (kLaneIds[lane]);
    const auto at = [lane] (int knob) { return (size_t) laneSlot (lane, knob); };
    const auto knob = [&] (int k) { return id + kLaneKnobIds[k]; };
    const auto name = [&] (int k) { return laneName (lane, kLaneKnobNames[k]); };

    t[at (kTune)] = real (knob (kTune), name (kTune), r.tuneMin, r.tuneMax, r.tuneDef, r.tuneUnit, r.tuneCentre);
    t[at (kDecay)] = real (knob (kDecay), name (kDecay), r.decayMin, r.decayMax, r.decayDef, "ms", r.decayCentre);
    t[at (kTone)] = real (knob (kTone), name (kTone), 0.0f, 1.0f, r.tone, nullptr, 0.0f);
    t[at (kShapeA)] = real (knob (kShapeA), name (kShapeA), 0.0f, 1.0f, r.shapeA, nullptr, 0.0f);
    t[at (kShapeB)] = real (knob (kShapeB), name (kShapeB), 0.0f, 1.0f, r.shapeB, nullptr, 0.0f);
    t[at (kDrive)] = real (knob (kDrive), name (kDrive), 0.0f, 1.0f, r.drive, nullptr, 0.0f);
    t[at (kLevel)] = real (knob (kLevel), name (kLevel), 0.0f, 1.0f, r.level, nullptr, 0.0f);
    t[at (kPan)] = real (knob (kPan), name (kPan), -1.0f, 1.0f, r.pan, "pan", 0.0f);
    t[at (kMute)] = toggle (knob (kMute), name (kMute), false);

    // The pattern number alone decides which of three separate blocks stepsSlot picks, so this
    // loop covers A..H without knowing the layout.
    for (int p = 0; p < kNumPatterns; ++p)
        writeMaskPair (t, stepsSlot (lane, p), lane, p, p < 4 ? kStartPatterns[lane][p] : "");

    // 9 is a position in the list of box names, so reordering that list changes the starting box,
    // and the list needs at least ten entries.
    t[(size_t) boxSlot (lane)] = choice (id + "Model", laneName (lane, " BOX"), boxNames, 9);
    t[(size_t) soloSlot (lane)] = toggle (id + "Solo", laneName (lane, " SOLO"), false);
    // The lane number doubles as the default drum: sounds 0..7 are the first house's, so lane 3
    // starts on drum 3.
    t[(size_t) soundSlot (lane)] = choice (id + "Sound", laneName (lane, " DRUM"), drumNames, lane);
}

void writeBus (ParamTable& t)
{
    t[slot::heat] = real ("heat", "HEAT", 0.0f, 1.0f, 0.15f, nullptr, 0.0f);
    t[slot::press] = real ("press", "PRESS", 0.0f, 1.0f, 0.2f, nullptr, 0.0f);
    t[slot::tilt] = real ("tilt", "TONE", -1.0f, 1.0f, 0.0f, "pan", 0.0f);
    // Centre 0 lies inside -24..12, so 0 dB sits at mid-knob.
    t[slot::output] = real ("output", "OUT", -24.0f, 12.0f, -2.0f, "dB", 0.0f);
}

void writeSong (ParamTable& t)
{
    t[slot::songLength] = integer ("songLength", "SONG LENGTH", 1, 32, 4);
    t[slot::songLoop] = toggle ("songLoop", "SONG LOOP", true);

    // The start song: A three times, B once, C three times, D once, over and over.
    const juce::StringArray letters { "A", "B", "C", "D", "E", "F", "G", "H" };
    for (int s = 0; s < kNumSongSlots; ++s)
    {
        // Ids and labels count from 1 while songSlot counts from 0. For s = 2 the ids are
        // "song3Pattern" and "song3Repeats", at slots 154 and 155, with pattern C and 3 repeats as
        // defaults. The four-entry cycle fills all 32 slots, but the default length of 4 plays
        // just the first round.
        const juce::String m (s + 1);
        const auto at = (size_t) songSlot (s);
        t[at] = choice ("song" + m + "Pattern", "SONG " + m + " PATTERN", letters, s % 4);
        t[at + 1] = integer ("song" + m + "Repeats", "SONG " + m + " REPEATS", 1, 16, s % 2 == 0 ? 3 : 1);
    }
}

void writeBassLine (ParamTable& t)
{
    // The bass line is the fourth house's, record for record; only its switch starts off here.
    const auto records = varo::quelimar::bassLineRecords();
    // 371 - 302 = 69 records are expected: 13 settings and 8 * 7 pattern slots. The loop also
    // stops at the shorter of the two tables, so a mismatch cannot write past the end.
    jassert (records.size() == (size_t) (kNumParams - kBassBase));
    for (size_t i = 0; i < records.size() && kBassBase + i < t.size(); ++i)
        t[kBassBase + i] = records[i];
    // This must follow the copy, which would otherwise put the house's own default back.
    t[slot::bassOn].def = 0.0f;
}
} // namespace

int laneSlot (int lane, int knob) noexcept
{
    // Both indices are clamped separately, so a knob number that is too large stays in its lane
    // instead of running into the masks behind it. Lane 2's decay is 8 + 26 + 1 = 35.
    return kLaneBase + kLaneStride * juce::jlimit (0, kNumLanes - 1, lane) + juce::jlimit (0, (int) kNumLaneKnobs - 1, knob);
}

int stepsSlot (int lane, int pattern) noexcept
{
    const int l = juce::jlimit (0, kNumLanes - 1, lane);
    const int p = juce::jlimit (0, kNumPatterns - 1, pattern);
    // Each range of patterns lives in its own block. For lane 2, pattern B is 34 + 9 + 2 = 45, D
    // is 116 + 8 + 2 = 126 and F is 206 + 16 + 2 = 224.
    if (p < 2)
        return laneSlot (l, 0) + 9 + 2 * p;
    if (p < 4)
        return kPatternsCDBase + 4 * l + 2 * (p - 2);
    return kPatternsEHBase + 8 * l + 2 * (p - 4);
}

int songSlot (int songIndex) noexcept
{
    const int s = juce::jlimit (0, kNumSongSlots - 1, songIndex);
    // Consecutive song slots are not contiguous: index 15 gives 180 and index 16 jumps to 270, so
    // code must not step by 2 across that border.
    return s < 16 ? kSongLowBase + 2 * s : kSongHighBase + 2 * (s - 16);
}

int boxSlot (int lane) noexcept { return kBoxBase + juce::jlimit (0, kNumLanes - 1, lane); }
int soloSlot (int lane) noexcept { return kSoloBase + juce::jlimit (0, kNumLanes - 1, lane); }
int soundSlot (int lane) noexcept { return kSoundBase + juce::jlimit (0, kNumLanes - 1, lane); }

int bassSlot (int pattern) noexcept
{
    // Pattern 7 starts at 315 + 49 = 364, and its seventh slot is 370, the last of the state.
    return kBassPatternBase + kBassPatternStride * juce::jlimit (0, kNumPatterns - 1, pattern);
}

const char* laneId (int lane) noexcept
{
    return kLaneIds[juce::jlimit (0, kNumLanes - 1, lane)];
}

juce::String patternLetter (int pattern)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + juce::jlimit (0, kNumPatterns - 1, pattern)));
}

ParamTable buildTable()
{
    // The table has its full size from the start because the helpers assign by slot and do not
    // append. Their order is therefore free, but a slot that no helper writes would keep an empty
    // id.
    ParamTable t ((size_t) kNumParams);
    writeGlobals (t);

    // A drum is named with its house: "YEMBA KICK" .. "QUELIMAR METAL".
    const auto boxNames = getModelNames();
    juce::StringArray drumNames;
    // Eight sounds belong to each house word, so sound 9 takes word 1. The four words cover sounds
    // 0..31.
    for (int sound = 0; sound < kNumSounds; ++sound)
        drumNames.add (juce::String (kHouseWords[sound / 8]) + " " + getSoundName (sound));
    for (int lane = 0; lane < kNumLanes; ++lane)
        writeLane (t, lane, boxNames, drumNames);
    writeBus (t);
    writeSong (t);
    writeBassLine (t);
    return t;
}

const ParamSpec& getParamSpec (int index)
{
    // The static is initialised once, even with several threads calling, and returned references
    // stay valid until program exit. The first call allocates and builds strings. Nothing under
    // buildTable may call this accessor, since re-entering the initialisation is undefined.
    static const ParamTable table = buildTable();
    return clampedRecord (table, index);
}

State defaultState()
{
    return varo::orvata::defaultsOf<State> (getParamSpec);
}

} // namespace varo::orvata

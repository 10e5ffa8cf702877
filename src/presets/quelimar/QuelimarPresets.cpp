/*
 * Turns recipe tables into complete instrument states and hands them out as one list. A Builder
 * starts from the default state, and drum steps, bass lines, globals and bass voice are written
 * into its float slots, where steps live as bit masks and bass notes as packed words. build()
 * gathers INIT, the box presets and the recipes passed through make(). getFactoryPresets()
 * converts the knob curves last, so the code before it works in the old curves.
 */
#include "presets/quelimar/QuelimarPresetBuilder.h"

#include "houses/quelimar/QuelimarVoicings.h"
#include "presets/StepWriter.h"
#include "presets/quelimar/QuelimarPresetData.h"

#include <cstring>
#include <iterator>

namespace varo::quelimar
{

namespace
{
constexpr int kPatternsWritten = 4; // A to D; E to H stay as the clearing left them
constexpr int kSteps = 16;
constexpr int kMaxNote = 24;
// Twenty bits, well inside the 2^24 up to which a float holds whole numbers exactly, so a packed
// word survives storage in a slot.
constexpr int kNoteWordMax = 1048575; // four 5-bit notes

juce::String fromUtf8 (const char* text)
{
    return text == nullptr ? juce::String() : juce::String::fromUTF8 (text);
}

/** One character a byte, so any 8-bit text reads without the ASCII assertion of a plain char*. */
juce::String fromBytes (const char* text)
{
    juce::String s;
    if (text != nullptr)
        for (auto* p = reinterpret_cast<const unsigned char*> (text); *p != 0; ++p)
            s += juce::String::charToString ((juce::juce_wchar) *p);
    return s;
}

void put (Builder& b, int index, float value)
{
    b.state[(size_t) index] = value;
}

/** Sets or clears `bit` of the mask held in a slot, read back as a valid 16-bit mask first. */
void setBit (float& slotValue, int bit, bool on)
{
    const int mask = varo::orvata::maskOf (slotValue);
    slotValue = (float) (on ? (mask | bit) : (mask & ~bit));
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
    // "AAB" stores 1, 1, 2 and then zeros. Letters beyond the last slot are dropped, and the song
    // text must not be null because strlen reads it.
    for (int i = 0; i < kNumSongSlots; ++i)
        put (b, slot::firstSong + i, i < length ? (float) (g.song[i] - 'A' + 1) : 0.0f);
}

void storeVoice (Builder& b, const recipes::BassVoice& v)
{
    put (b, slot::bassWave, (float) v.wave);
    put (b, slot::bassOctave, (float) v.octave);
    put (b, slot::bassCutoff, v.cutoff);
    put (b, slot::bassReso, v.reso);
    put (b, slot::bassEnv, v.env);
    put (b, slot::bassDecay, v.decay);
    put (b, slot::bassGlide, v.glide);
    put (b, slot::bassDrive, v.drive);
    put (b, slot::bassLevel, v.level);
}

void storeKnobs (Builder& b, int drum, const recipes::Knobs& k)
{
    put (b, drumSlot (drum, kTune), k.tune);
    put (b, drumSlot (drum, kDecay), k.decay);
    put (b, drumSlot (drum, kTone), k.tone);
    put (b, drumSlot (drum, kShapeA), k.shapeA);
    put (b, drumSlot (drum, kShapeB), k.shapeB);
    put (b, drumSlot (drum, kDrive), k.drive);
    put (b, drumSlot (drum, kLevel), k.level);
}

void writeLanes (Builder& b, const recipes::Lane (&lanes)[5], bool withKnobs)
{
    for (const auto& lane : lanes)
    {
        // A negative drum marks an unused entry; later entries are still read.
        if (lane.drum < 0)
            continue;
        if (withKnobs)
            storeKnobs (b, lane.drum, lane.knobs);
        for (int p = 0; p < kPatternsWritten; ++p)
            if (lane.steps[p] != nullptr)
                b.write (lane.drum, p, lane.steps[p]);
    }
}

/** Each lane takes its own box's whole voicing: Model and the six voice knobs come from a copy
    of the state voiced with that box; Level, Pan, Mute and the other lanes stay. */
void voiceEachLane (Builder& b, const int (&boxes)[8])
{
    for (int d = 0; d < kNumDrums; ++d)
    {
        // Voicing goes to a scratch copy, since applying a box straight to b.state would also
        // change lanes that belong to other boxes. Lane d's seven slots are then taken over.
        auto voiced = b.state;
        applyBoxVoicing (voiced, boxes[d]);
        for (const int knob : { (int) kTune, (int) kDecay, (int) kTone, (int) kShapeA, (int) kShapeB, (int) kDrive, (int) kModel })
            b.state[(size_t) drumSlot (d, knob)] = voiced[(size_t) drumSlot (d, knob)];
    }
}

Preset make (const recipes::Recipe& r)
{
    Builder b (r.name, r.group, true);

    const bool voiced = r.boxing == recipes::kVoiceEachLane;
    if (voiced)
        voiceEachLane (b, r.boxes);
    else
        for (int d = 0; d < kNumDrums; ++d)
            put (b, drumSlot (d, kModel), (float) r.boxes[d]);

    // With voiced lanes the recipe's knobs are skipped, otherwise they would overwrite the voicing
    // just copied in; Level is skipped with them and keeps its default.
    writeLanes (b, r.lanes, ! voiced);

    // Recipes in this group carry four bass lines, A to D. Others carry two, and their C and D
    // stay cleared.
    if (std::strcmp (r.group, "THE ROUNDS") == 0)
        for (int p = 0; p < kPatternsWritten; ++p)
            b.bassPattern (p, r.bass[p][0], r.bass[p][1]);
    else
        b.bass (r.bass[0][0], r.bass[0][1], r.bass[1][0], r.bass[1][1]);

    storeGlobals (b, r.globals);
    storeVoice (b, r.voice);
    if (! r.songLoops)
        put (b, slot::songLoop, 0.0f);
    return b;
}
} // namespace

int bassNoteValue (char c) noexcept
{
    const int n = (unsigned char) c;
    int value = 0;
    // 'a' is 97, so it gives 10, and 'o' gives 24, the top note; later letters clamp to 24.
    // Characters between '9' and 'a', capitals included, give 9, and those below '0' give 0.
    if (n >= 'a')
        value = n - 87;
    else if (n >= '0')
        value = juce::jmin (n, (int) '9') - '0';
    return juce::jlimit (0, kMaxNote, value);
}

Builder::Builder (const char* presetName, const char* presetGroup, bool clearPatterns)
{
    name = fromUtf8 (presetName);
    group = fromBytes (presetGroup);
    state = defaultState();
    if (! clearPatterns)
        return;
    for (int d = 0; d < kNumDrums; ++d)
        for (int p = 0; p < kNumPatterns; ++p)
        {
            state[(size_t) stepsSlot (d, p)] = 0.0f;
            state[(size_t) stepsSlot (d, p) + 1] = 0.0f;
        }
    for (int i = slot::firstBassPattern; i < slot::firstBassPattern + kNumPatterns * slot::bassPatternSlots; ++i)
        state[(size_t) i] = 0.0f;
}

void Builder::write (int lane, int pattern, const char* steps)
{
    const int l = juce::jlimit (0, kNumDrums - 1, lane);
    const int p = juce::jlimit (0, kNumPatterns - 1, pattern);
    varo::orvata::writeSteps (steps, varo::orvata::TextEnd::RestThenStop,
                              [&] (int step, char c) { setStep (state, l, p, step, varo::orvata::stepLevel (c)); });
}

void Builder::bass (const char* stepsA, const char* notesA, const char* stepsB, const char* notesB)
{
    bassPattern (0, stepsA, notesA);
    // Steps and notes fall back separately, so B can have its own rhythm over A's notes.
    bassPattern (1, stepsB != nullptr ? stepsB : stepsA, notesB != nullptr ? notesB : notesA);
}

void Builder::bassPattern (int pattern, const char* steps, const char* notes)
{
    // Seven slots are used from here: step mask, second-level mask, slide mask, then four words of
    // four notes.
    const auto b = (size_t) (slot::firstBassPattern + slot::bassPatternSlots * juce::jlimit (0, kNumPatterns - 1, pattern));

    // Bass texts stop where they end: the steps after keep their notes and flags.
    varo::orvata::writeSteps (steps, varo::orvata::TextEnd::Stop, [&] (int i, char c) {
        jassert (i >= 0 && i < kSteps);
        const bool slide = c == 's' || c == 'S';
        // 'S' sets all three flags and 's' sets step and slide; a character outside x, X, s and S
        // clears them.
        const int level = (c == 'X' || c == 'S') ? 2 : ((c == 'x' || c == 's') ? 1 : 0);
        const int bit = 1 << i;
        setBit (state[b], bit, level >= 1);
        setBit (state[b + 1], bit, level == 2);
        setBit (state[b + 2], bit, slide);

        // A notes text that has ended reads as '0'; a rest still carries its note.
        const char n = varo::orvata::stepChar (notes, i);
        const int note = bassNoteValue (n == '\0' ? '0' : n);
        auto& word = state[b + 3 + (size_t) (i / 4)];
        // Step 6 with note 'c' goes to the second word at shift 10: bits 10 to 14 are cleared and
        // 12 << 10 = 12288 is put in, leaving the word's other three notes alone. A note must fit
        // in 5 bits, which the limit of 24 ensures.
        const int shift = 5 * (i % 4);
        const int bits = varo::orvata::nearestInt (word, 0, kNoteWordMax);
        word = (float) ((bits & ~(31 << shift)) | (note << shift));
    });
}

std::vector<Preset> build()
{
    std::vector<Preset> list;
    list.reserve (1 + 4 + std::size (recipes::list));

    list.push_back (Builder ("INIT", "INIT", false));

    for (int k = 0; k < kNumBoxes; ++k)
    {
        Builder b (recipes::boxNames[k], "THE BOXES", true);
        // The box sets the knobs here, so writeLanes is told to leave them. Steps, bass and
        // globals are the same for all box presets, which differ by name and voicing.
        applyBoxVoicing (b.state, k);
        writeLanes (b, recipes::boxesLanes, false);
        b.bass (recipes::boxesBass[0][0], recipes::boxesBass[0][1], recipes::boxesBass[1][0], recipes::boxesBass[1][1]);
        storeGlobals (b, recipes::boxesGlobals);
        storeVoice (b, recipes::boxesVoice);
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
        // Runs once per state, as a second pass would convert values already on the current
        // curves. A preset added to build() must therefore use the old ones.
        for (auto& p : list)
            fromOldCurves (p.state);
        return list;
    }();
    return presets;
}

} // namespace varo::quelimar

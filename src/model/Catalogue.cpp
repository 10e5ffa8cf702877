/*
 * Answers lookups about boxes, houses and drums from constant tables, and works out which single
 * box a whole kit plays. A box index becomes a house by comparing it with the first box of each
 * house; that house then decides where the colour comes from and whether a lane's stored box
 * counts. Lookups that take an index clamp it first, so an out-of-range number gives the nearest
 * entry instead of a read past the table. The box tables are tied together by position alone, so
 * moving an entry in one means moving it in the other and checking the header's house ranges.
 */
#include "model/Catalogue.h"

#include "houses/yemba/YembaVoicings.h"
#include "houses/zuntar/ZuntarVoicings.h"

namespace varo::orvata
{
namespace
{
/** A box's name and year label, and its colour for the houses whose colours live here
    (0 where the house keeps them with its voicings). */
struct Box
{
    const char* name;
    // A short label rather than a number to parse: the last box has a word here.
    const char* year;
    juce::uint32 colour;
};

// clang-format off
const Box kBoxes[kNumBoxes] = {
    { "1996 FIRST BOX", "1996", 0 },
    { "1999 THE RACK", "1999", 0 },
    { "2003 SECOND RACK", "2003", 0 },
    { "2006 FILTER BOX", "2006", 0 },
    { "2007 PLAIN BOX", "2007", 0 },
    { "2008 KICK MODULE", "2008", 0 },
    { "2012 KICK MODULE II", "2012", 0 },
    { "2013 PERCUSSION SYNTH", "2013", 0 },
    { "2015 ELEVEN VOICES", "2015", 0 },
    { "2025 ELEVEN VOICES II", "2025", 0 },
    { "1976 ORGAN BOX", "1976", 0 },
    { "1987 PROGRAM BOX", "1987", 0 },
    { "1995 FIRST RACK", "1995", 0 },
    { "2001 SECOND RACK", "2001", 0 },
    { "2006 THIRD RACK", "2006", 0 },
    { "2010 KICK BOX", "2010", 0 },
    { "2021 FOURTH RACK", "2021", 0 },
    { "2026 ONE-VOICE BOX", "2026", 0 },
    { "1979 PRESET BOX", "1979", 0xFFC9C6BDu },
    { "1980 RHYTHM BOX", "1980", 0xFFA9ABADu },
    { "1984 DIGITAL BOX", "1984", 0xFFBDB6A4u },
    { "2004 PAD BOX", "2004", 0xFFE6DFCAu },
    { "2007 SCREEN BOX", "2007", 0xFF3F72D6u },
    { "2009 RED BOX", "2009", 0xFFB0362Au },
    { "2013 WOOD BOX", "2013", 0xFF6A2E1Eu },
    { "2016 WHITE BOX", "2016", 0xFFF0F0ECu },
    { "2013 THE BEAR", "2013", 0xFF6A2E1Eu },
    { "2014 THE LIGHT ONE", "2014", 0xFFB8B4AAu },
    { "2016 THE MOUSE", "2016", 0xFFF0F0ECu },
    { "TESKA DEZ ADOV", "TESKA", 0xFFE8A87Cu },
};

// Indexed by box like kBoxes, as the trailing numbers show. A tip left out would shift the later
// ones onto the wrong boxes and leave a null pointer at the end, which still compiles.
const char* const kBoxTips[kNumBoxes] = {
    "1996: the first box, built from a passion to rework a classic rhythm machine. Analogue kick, snare and toms; the hats, metal, clap and rim are short 8-bit samples: gritty, grainy, a little dull", // 0
    "1999: the same voices in a one-unit rack, and more of them. The samples go 12-bit, the analogue a little hotter", // 1
    "2003: the second rack, fresh sounds instead of the old ones. Brighter, snappier, shorter: 12-bit metal", // 2
    "2006: the analogue box with the filter. Analogue kick, snare and toms, and every drum through a resonant filter that closes as it falls", // 3
    "2007: the same box without the filter, a bigger snare instead. Warm and plain: the snares ring on", // 4
    "2008: the box that is only a kick. Every drum leans on its circuit: a deep dive on the strike, a hard beater, a body under everything", // 5
    "2012: the kick box again, phatter and more flexible. A longer dive, more drive, more body", // 6
    "2013: the percussion synthesizer: a struck membrane. The skins sing with partials that are not in tune with each other: congas, chimes, glasses; the hats ring like metal struck", // 7
    "2015: the eleven-voice white box: the analogue kick, the membrane, samples, analogue filters. A cleaner, wider kit with a little of the membrane in the skins", // 8
    "2025: the eleven-voice box, second edition: YEMBA's own circuits as they are", // 9
    "1976: the rhythm unit an organ carried. Ringing circuits with no pull on the strike, no beater, hats of plain noise, one slap for a clap, a dull top and transistors leaning one way. AS IT CAME sets PUNCH, MOD and METAL to none; turn them up for a gentle pull and metal in the noise, SPREAD for the hands apart", // 10
    "1987: the programmable box, a chip for the clock, every voice still analogue. Small round bends, boomy rings, gentle snares, hats more hiss than metal, a slow wide clap", // 11
    "1995: the first rack of drum circuits, knobs on everything. Raw: a longer pull on the kick, breath in the toms, hats that ring, a little grit in every channel", // 12
    "2001: the second rack, the name back on a new box. Cleaner and quicker: shorter tails, a sharper beater, snappier snares", // 13
    "2006: the third rack, the one ZUNTAR began with. The warm struck resonators as they are", // 14
    "2010: the little box that is only a kick. Every drum leans on its circuit: a deep pull on the strike, a hard beater, the body pushed. DRUM 1 / DRUM 2 MOD from 60 % up is that pull; to the left, less of it, down to none. MOD TIME starts at the box's 12 ms (AS IT CAME), quicker down, a long sweep up", // 15
    "2021: the fourth rack, the circuits gone over again. Quiet, steady, more top: a quick clean punch, longer open hats, a bigger room on the clap", // 16
    "2026: one analogue voice captured and played back. Every hit through a filter that closes as it falls, a touch of drive and 12 bits", // 17
    "1979: the first box. Thin, buzzy transistors, noise for metal, a dull top. Cheap and honest", // 18
    "1980: ringing circuits struck by a pulse, as the boxes of that year were built. Round, boomy, wooden. The hats and the metal ring a lot: RING starts at the box's ring (AS IT CAME); down, less, to none", // 19
    "1984: the drum played back as 8-bit digital, no smoothing: grit, aliasing, every sound cut at its end", // 20
    "2004: the little black box with round pads. Dry, short, clean: everything tight", // 21
    "2007: the module with a screen. Tunable and resonant: a kick with a second voice, hats that ring. RING starts at the box's ring (AS IT CAME); down, less, to none", // 22
    "2009: the pocket box. A long deep kick, square-wave metal, a diode pushing everything", // 23
    "2013: the modern dance box. A kick with a hard front, tight hands, bright metal, punch", // 24
    "2016: the white box, half analogue, half digital: an analogue body under a 12-bit strike", // 25
    "2013: the dancing box of the night city. A kick with a hard front, snappy skins, tight hands, bright metal, everything pushed", // 26
    "2014: the same family made small and light. Shorter, cleaner, drier: every drum says less and sits tighter", // 27
    "2016: the little one, half analogue, half digital: an analogue body under a 12-bit strike", // 28
    "TESKA: QUELIMAR's own box, the dawn after the dance. A long low kick, dark skins, a big room, wood, slow singing metal", // 29
};
// clang-format on

const char* const kSharedDrumNames[8] = { "KICK", "SNARE", "CLAP", "RIM", "TOM", "CLOSED HAT", "OPEN HAT", "METAL" };
// House 1 orders its drums differently: drum 4 is SNARE here but TOM in the shared list, so a drum
// number can only be named together with its house.
const char* const kZuntarDrumNames[8] = { "BASS DRUM", "DRUM 1", "DRUM 2", "MULTI", "SNARE", "CLOSED HAT", "OPEN HAT", "CLAP" };

const juce::uint32 kHouseColours[kNumHouses] = { 0xFFD8452Fu, 0xFFC9CCD0u, 0xFFE23B3Bu, 0xFFE8A87Cu };
// A filled circle, square, triangle and diamond.
const char* const kHouseMarks[kNumHouses] = { "\xe2\x97\x8f", "\xe2\x96\xa0", "\xe2\x96\xb2", "\xe2\x97\x86" };

// Indexed by semitones above C, which is what a MIDI note modulo 12 gives.
const char* const kNoteNames[12] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

int clampHouse (int house) noexcept { return juce::jlimit (0, kNumHouses - 1, house); }
int clampBox (int box) noexcept { return juce::jlimit (0, kNumBoxes - 1, box); }
} // namespace

int houseOfBox (int box) noexcept
{
    const int b = clampBox (box);
    // Searches from the last house down, so the first match is the highest house that starts at or
    // before the box. Box 20 fails against 26 and passes against 18, giving house 2. This relies
    // on kHouseFirstBox being in ascending order.
    for (int h = kNumHouses - 1; h > 0; --h)
        if (b >= kHouseFirstBox[h])
            return h;
    // House 0 needs no test: its first box is 0 and the clamped box is never lower.
    return 0;
}

juce::StringArray getDrumNames (int house)
{
    // Houses 0, 2 and 3 share one list; only house 1 has its own.
    const auto* names = clampHouse (house) == 1 ? kZuntarDrumNames : kSharedDrumNames;
    return juce::StringArray (names, 8);
}

juce::String getSoundName (int sound)
{
    // After the clamp, dividing by 8 gives the house and the remainder gives the drum: sound 12 is
    // house 1, drum 4, so "SNARE".
    const int s = juce::jlimit (0, kNumSounds - 1, sound);
    return (s / 8 == 1 ? kZuntarDrumNames : kSharedDrumNames)[s % 8];
}

juce::StringArray getModelNames()
{
    juce::StringArray names;
    for (const auto& b : kBoxes)
        names.add (b.name);
    return names;
}

juce::StringArray getModelYears()
{
    juce::StringArray years;
    for (const auto& b : kBoxes)
        years.add (b.year);
    return years;
}

juce::String getModelTip (int box)
{
    // The tips are plain ASCII, so they convert to a juce::String directly; the house marks need
    // an explicit UTF-8 conversion.
    return kBoxTips[clampBox (box)];
}

juce::Colour getModelColour (int box)
{
    // The first two houses keep their box colours with their voicings; the other two live here.
    const int b = clampBox (box);
    switch (houseOfBox (b))
    {
        case 0: return juce::Colour (varo::yemba::getModelColour (b));
        // ZUNTAR's voicings count boxes from 0 within the house, so box 12 is passed as 2. House 0
        // starts at box 0 and needs no shift.
        case 1: return juce::Colour (varo::zuntar::getModelColour (b - kHouseFirstBox[1]));
        default: return juce::Colour (kBoxes[b].colour);
    }
}

juce::Colour getHouseColour (int house)
{
    return juce::Colour (kHouseColours[clampHouse (house)]);
}

juce::String getHouseMark (int house)
{
    // The marks are multi-byte UTF-8 sequences. Without the explicit pointer type juce::String
    // would not read them as single characters.
    return juce::String (juce::CharPointer_UTF8 (kHouseMarks[clampHouse (house)]));
}

// Compares the boxes the lanes actually play, not the stored slots, so lanes with different stored
// boxes can still count as one kit. The state itself is left unchanged.
int kitModel (const State& state) noexcept
{
    int shared = -1;
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        int box = nearestInt (state[(size_t) boxSlot (lane)], 0, kNumBoxes - 1);
        const int house = nearestInt (state[(size_t) soundSlot (lane)], 0, kNumSounds - 1) / 8;
        // The same fallback as in fromOldCurves: a lane with sound 9 (house 1) and stored box 20
        // (house 2) counts as box 14. The two must agree, or the kit shown would differ from the
        // box used there.
        if (houseOfBox (box) != house)
            box = kHouseHomeBox[house];
        // Lane 0 sets the box that the later lanes must match; the first mismatch ends the search.
        if (lane == 0)
            shared = box;
        else if (box != shared)
            return -1;
    }
    return shared;
}

juce::String bassNoteName (int note)
{
    // Clamping first keeps the remainder from going negative, which would index before the name
    // table.
    const int n = juce::jlimit (0, 127, note);
    // MIDI octaves start at -1: note 61 gives remainder 1 and 61 / 12 - 1 = 4, so "C#4". The ends
    // of the range are "C-1" and "G9".
    return juce::String (kNoteNames[n % 12]) + juce::String (n / 12 - 1);
}

} // namespace varo::orvata

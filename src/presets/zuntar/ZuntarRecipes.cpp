/*
 * Fills the preset list with the factory recipes, in the order the list keeps them. Nearly every
 * block in build makes a Builder on the house defaults, writes knobs or box models, step texts,
 * global values and often a song into its state, and ends by copying the result into the list. The
 * helpers hold no state of their own: they store plain floats, so a later write to the same slot
 * wins and a slot nobody writes stays at its default. A Builder made with true starts with empty
 * patterns, so a drum that no line of its block names has no steps.
 */
#include "presets/zuntar/ZuntarRecipes.h"

#include "houses/zuntar/ZuntarVoicings.h"

#include <array>
#include <initializer_list>

// ZUNTAR's factory recipes. Each one starts from the house defaults, stores its values straight
// into the state as plain floats (the migration that follows expects the old knob curves) and
// writes its drums in all four patterns.

namespace varo::zuntar::recipes
{
namespace
{
/** A knob the recipe leaves at the house default (the Level of some drums). */
constexpr float K = -1.0e9f;
using Knobs = std::array<float, 7>; // Tune, Decay, Tone, ShapeA, ShapeB, Drive, Level

// Song entries: pattern A..D as 1..4 and the repeat count.
struct Part
{
    // Counts from 1, unlike the pattern index 0 to 3 that Builder::write takes, because 0 in a
    // song slot stands for "-".
    int pattern;
    int times;
};
constexpr int A = 1, B = 2, C = 3, D = 4;

// Play entries and rates of the house.
constexpr int kPlayAB = 4, kPlayAAAB = 5, kPlaySong = 7;
constexpr int kRate16T = 1, kRate16 = 2, kRate32 = 3;

// Drum numbers as drumSlot, modelSlot and Builder::write take them.
constexpr int BD = kBassDrum, D1 = kDrum1, D2 = kDrum2, MULTI = kMulti, SNARE = kSnare, CH = kClosedHat,
              OH = kOpenHat, CLAP = kClap;

// Stores the eight values that hold for the whole preset. Rate, length and play are whole numbers
// but go into the state as floats like everything else. Tempo and the song slots are not touched
// here, so a recipe that skips tempo() or song() keeps the house default for them.
void globals (Builder& b, int rate, float swing, int length, int play, float accent, float heat, float press,
              float tilt)
{
    auto& s = b.state;
    s[slot::rate] = (float) rate;
    s[slot::swing] = swing;
    s[slot::length] = (float) length;
    s[slot::play] = (float) play;
    s[slot::accent] = accent;
    s[slot::heat] = heat;
    s[slot::press] = press;
    s[slot::tilt] = tilt;
}

// Writes the tempo slot alone, so it can stand before or after globals(). Recipes without this
// call, such as PYRAMID, keep the default tempo.
void tempo (Builder& b, float bpm) { b.state[slot::tempo] = bpm; }

/** All sixteen song slots: the parts from slot 1, then "-" once in every remaining slot. */
void song (Builder& b, std::initializer_list<Part> parts, bool loop = true)
{
    // The index runs on from the first loop into the second, so together they write each song slot
    // once. With { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } the first loop fills slots 0 to 3 and the
    // second starts at 4.
    int i = 0;
    // There is no bound check in this loop, so a list may hold at most kNumSongSlots parts. The
    // longest one here, in THE CALENDAR, has seven.
    for (const auto& p : parts)
    {
        b.state[(size_t) songPatternSlot (i)] = (float) p.pattern;
        b.state[(size_t) songTimesSlot (i)] = (float) p.times;
        ++i;
    }
    // The rest has to be overwritten because the Builder starts from the house defaults, which
    // bring a start song of their own. Without this loop, whatever the defaults hold in the later
    // slots would follow the recipe's last part.
    for (; i < kNumSongSlots; ++i)
    {
        b.state[(size_t) songPatternSlot (i)] = 0.0f;
        b.state[(size_t) songTimesSlot (i)] = 1.0f;
    }
    // Written on each call, so the default argument turns looping on even if the house default
    // differs. THE LONG ROAD is the only recipe that passes false.
    b.state[slot::songLoop] = loop ? 1.0f : 0.0f;
}

// Stores one drum's knobs and skips those set to K. In FIFTY YEARS, { K, K, K, 0.0f, K, K, K }
// writes ShapeA alone and leaves the other six as they were. Zero is an ordinary value and does
// get written, so it cannot be used to mean "leave it".
void knobs (Builder& b, int drum, const Knobs& k)
{
    // The array index is also the slot offset within the drum, so the order in Knobs must match
    // the drum's first slots, with kLevel as the seventh. The exact float comparison works because
    // a skipped knob holds the very constant it is compared with, far outside the values the
    // recipes use.
    for (int i = 0; i <= kLevel; ++i)
        if (k[(size_t) i] != K)
            b.state[(size_t) drumSlot (drum, i)] = k[(size_t) i];
}

// Takes the texts in the order A, B, C, D and passes them on as patterns 0 to 3. It leaves the
// knobs alone, so the box presets can call it by itself after voiceAll(). A text shorter than 16
// characters leaves the steps behind its end as they were, which means zero in a cleared Builder.
// The second text is called bb because b is the Builder.
void steps (Builder& b, int drum, const char* a, const char* bb, const char* c, const char* d)
{
    b.write (drum, 0, a);
    b.write (drum, 1, bb);
    b.write (drum, 2, c);
    b.write (drum, 3, d);
}

/** A drum the preset plays: its knobs, then its four patterns. */
void drum (Builder& b, int d, const Knobs& k, const char* a, const char* bb, const char* c, const char* dd)
{
    // Knobs and steps live in different slots of the drum, so neither call can undo the other.
    knobs (b, d, k);
    steps (b, d, a, bb, c, dd);
}

// Sets the sound model of each drum by its index and nothing else; the knobs stay as they are. A
// negative entry keeps the model already in the state, be it the default or one from an earlier
// call.
void boxes (Builder& b, const std::array<int, kNumDrums>& models)
{
    // List all the drums in the braces: an entry left out of a std::array initializer becomes 0,
    // not -1, and would therefore select model 0.
    for (int d = 0; d < kNumDrums; ++d)
        if (models[(size_t) d] >= 0)
            b.state[(size_t) modelSlot (d)] = (float) models[(size_t) d];
}

// Gives every drum the voicing of one and the same box. The recipes named after a single box call
// this first and set no knobs of their own, so their drum lines hold steps only. The state still
// passes through the conversion from the old knob curves afterwards, just like one with typed-in
// knobs.
void voiceAll (Builder& b, int box)
{
    for (int d = 0; d < kNumDrums; ++d)
        applyBoxVoicing (b.state, box, d);
}

// Copies name, group and state, so later changes to the Builder do not reach the list. That is why
// this is the last call of each recipe.
void add (std::vector<Preset>& list, const Builder& b) { list.push_back ({ b.name, b.group, b.state }); }
} // namespace

// clang-format off
void build (std::vector<Preset>& list)
{
    // The house defaults unchanged: false keeps the default patterns and no helper touches the
    // state. It must stay the first add, since the list order is the order of these calls and INIT
    // is promised at the front.
    add (list, Builder ("INIT", "INIT", false));

    //=========================================================================== TEMPLE
    {   // Stone steps up to the top: a straight beat with every drum of the house.
        // The usual shape of a recipe: one line per drum, then the globals, a tempo if it differs
        // from the default, the song and the add. Passing true matters because a drum without a
        // line would otherwise go on playing its default beat.
        Builder b ("PYRAMID", "TEMPLE", true);
        // Read the braces as Tune 48, Decay 700, Tone 0.4, ShapeA 0.5, ShapeB 0.3, Drive 0.25 and
        // Level 0.9. Counting steps from 0, pattern A plays 0, 4, 8 and 12, and B adds 14. The
        // knob values are on the old curves until the whole list is converted.
        drum (b, BD,    { 48, 700, 0.4f, 0.5f, 0.3f, 0.25f, 0.9f }, "X...x...X...x...", "X...x...X...x.x.", "X..x..x...X..x..", "X..x..x.X.x.xxxx");
        // Sixteen dots make the drum rest in a pattern. This one is out in A and B, enters on step
        // 6 in C, and in D plays 8, 10 and 12, between the 9, 11, 13 and 14 of the next drum, so
        // the two never meet there.
        drum (b, D1,    { 92, 520, 0.25f, 0.45f, 0.35f, 0.1f, K }, "................", "................", "......x.........", "........x.x.x...");
        drum (b, D2,    { 150, 380, 0.2f, 0.35f, 0.3f, 0.1f, K }, "................", "................", "..........x.....", ".........x.x.xX.");
        drum (b, MULTI, { 5200, 70, 0.3f, 0.0f, 0.35f, 0.0f, 0.4f }, "..x...x...x...x.", "..x...x...x...x.", "xxXxxxXxxxXxxxXx", "xxXxxxXx........");
        drum (b, SNARE, { 185, 260, 0.5f, 0.55f, 0.4f, 0.15f, K }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X..x....X.XX");
        // B stops after step 12 and so leaves step 14 to the open hat, which has its X there. D
        // stops after step 6, close to where the multi breaks off too, and the second half belongs
        // to the kick, the snare and the two toms.
        drum (b, CH,    { 1, 45, 0.5f, 0.25f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.xxx.xxx.xxx.xx", "x.x.x.x.........");
        drum (b, OH,    { 1, 380, 0.5f, 0.25f, 0.25f, 0.0f, K }, "................", "..............X.", "..X.......X.....", "................");
        // In order: rate, swing 0, length 16, play mode, accent 0.55, heat 0.25, press 0.3 and
        // tilt 0. The song below is heard because play is kPlaySong.
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.55f, 0.25f, 0.3f, 0.0f);
        // One round is 3 + 1 + 3 + 1 = 8 patterns, which at sixteen sixteenths each makes eight
        // 4/4 bars. B and D fall on the fourth and eighth bar, so their extra hits work as fills.
        // Many of the recipes use this same song.
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Two toms climbing a step at a time under a hand clap.
        Builder b ("STAIRWAY", "TEMPLE", true);
        drum (b, BD,    { 50, 650, 0.35f, 0.45f, 0.3f, 0.2f, 0.85f }, "X.......X.......", "X.......X...x...", "X.......X.......", "X...x...X...x...");
        drum (b, D1,    { 80, 450, 0.3f, 0.5f, 0.3f, 0.1f, 0.6f }, "..x.....x.......", "..x.....x...x...", "..x..x..x..x....", "x.x.x.x.........");
        // In D the lower tom plays 0, 2, 4 and 6, and this one, tuned to 160 against 80, carries
        // on with 8, 10, 12, 14 and 15. The climb depends on both texts, so change them together.
        drum (b, D2,    { 160, 320, 0.25f, 0.4f, 0.35f, 0.1f, 0.55f }, "....x.......x...", "....x.......x.x.", "....x.x.....x.x.", "........x.x.x.xX");
        drum (b, MULTI, { 3000, 60, 0.4f, 0.1f, 0.2f, 0.0f, 0.4f }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "x.x.x.x.x.x.x.x.");
        drum (b, CLAP,  { 1200, 300, 0.5f, 0.45f, 0.35f, 0.05f, 0.5f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X..X");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, 0.05f);
        song (b, { { A, 2 }, { B, 2 }, { C, 2 }, { D, 2 } });
        add (list, b);
    }
    {   // Heavy and dry: a wooden hand drum cut into the beat.
        Builder b ("CARVED STONE", "TEMPLE", true);
        drum (b, BD,    { 46, 750, 0.45f, 0.5f, 0.35f, 0.3f, 0.9f }, "X...x...X...x...", "X...x...X..x.x..", "X..x..x.X...x...", "X..x..x.X..x.xx.");
        drum (b, D2,    { 120, 500, 0.35f, 0.3f, 0.6f, 0.15f, 0.5f }, "..x.......x.....", "..x.......x...x.", "..x...x...x.....", "..x...x...x.xx.x");
        drum (b, SNARE, { 170, 300, 0.45f, 0.6f, 0.45f, 0.2f, K }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.XX");
        // The hats take Tune as a figure near 1, from 0.7 to 1.8 in these recipes, while the drums
        // above use numbers such as 46 or 170. Knob values therefore cannot be copied from a drum
        // line to a hat line.
        drum (b, CH,    { 0.9f, 50, 0.45f, 0.3f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xx....");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.55f, 0.3f, 0.35f, -0.1f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Slow and solemn: a deep drum, a swelling shaker and a clap in a big room.
        Builder b ("THE ALTAR", "TEMPLE", true);
        drum (b, BD,    { 44, 1000, 0.3f, 0.5f, 0.4f, 0.25f, 0.9f }, "X.........X.....", "X.........X..x..", "X.....x...X.....", "X.....x...X..xx.");
        drum (b, D1,    { 70, 900, 0.25f, 0.55f, 0.45f, 0.1f, 0.6f }, "......x.........", "......x......x..", "......x.....x...", "......x...x.x.x.");
        drum (b, MULTI, { 1800, 140, 0.3f, 0.05f, 0.5f, 0.0f, 0.35f }, "..x...x...x...x.", "..x...x...x...x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.");
        drum (b, CLAP,  { 950, 500, 0.35f, 0.6f, 0.7f, 0.05f, 0.45f }, "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x..x");
        drum (b, OH,    { 0.8f, 900, 0.4f, 0.35f, 0.3f, 0.0f, 0.3f }, "..............x.", "..............x.", "......x.......x.", "......x.......x.");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.5f, 0.25f, 0.25f, -0.2f);
        tempo (b, 104);
        // 4 + 2 + 4 + 2 = 12 bars. At 104 beats per minute that is 48 beats, or about 28 seconds
        // before the song comes round again.
        song (b, { { A, 4 }, { B, 2 }, { C, 4 }, { D, 2 } });
        add (list, b);
    }
    {   // Bright midday: four on the floor, a shaker and hand drums around it.
        Builder b ("SUN COURT", "TEMPLE", true);
        drum (b, BD,    { 52, 500, 0.4f, 0.45f, 0.3f, 0.2f, 0.85f }, "X...X...X...X...", "X...X...X...X.x.", "X...X...X...X...", "X...X...X..XX.x.");
        // In A and C this drum stays clear of the kick's 0, 4, 8 and 12: A has 3, 6, 11 and 14,
        // and C adds 2 and 10. Moving a step onto one of those beats would put it under the kick.
        drum (b, D2,    { 220, 280, 0.3f, 0.25f, 0.45f, 0.05f, 0.5f }, "...x..x....x..x.", "...x..x....x.xx.", "..xx..x...xx..x.", "..xx..x...xx.xxx");
        drum (b, MULTI, { 4500, 40, 0.35f, 0.05f, 0.1f, 0.0f, 0.4f }, "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxXXXX");
        drum (b, CLAP,  { 1150, 320, 0.5f, 0.45f, 0.3f, 0.05f, 0.5f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X..X");
        globals (b, kRate16, 0.15f, 16, kPlaySong, 0.5f, 0.2f, 0.25f, 0.15f);
        tempo (b, 118);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // A march at walking pace: long drums, a slow swell on the offbeats.
        Builder b ("SLOW PROCESSION", "TEMPLE", true);
        drum (b, BD,    { 42, 1400, 0.3f, 0.5f, 0.45f, 0.25f, 0.9f }, "X.......X.......", "X.......X.....x.", "X.......X.x.....", "X.......X.x.x.x.");
        drum (b, D1,    { 75, 1100, 0.2f, 0.4f, 0.5f, 0.1f, 0.6f }, "....x.......x...", "....x.......x...", "....x.......x...", "....x...x...x.x.");
        drum (b, D2,    { 140, 700, 0.2f, 0.3f, 0.5f, 0.1f, 0.5f }, "..........x.....", "..........x...x.", "..x.......x.....", "..x.......x.x.x.");
        // The same text in all four patterns holds this voice on steps 2, 6, 10 and 14 while the
        // drums above change. To alter its rhythm for the whole song, edit all four texts.
        drum (b, MULTI, { 1500, 250, 0.25f, 0.0f, 0.7f, 0.0f, 0.35f }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.25f, 0.2f, -0.25f);
        tempo (b, 88);
        // The turn comes after four rounds of A or C here, not three, so one pass is 4 + 1 + 4 + 1
        // = 10 bars.
        song (b, { { A, 4 }, { B, 1 }, { C, 4 }, { D, 1 } });
        add (list, b);
    }

    //=========================================================================== JADE
    {   // Clean and green: a ringing ping between the snare hits.
        Builder b ("JADE", "JADE", true);
        drum (b, BD,    { 54, 450, 0.5f, 0.45f, 0.2f, 0.15f, 0.85f }, "X...x...X...x...", "X...x...X...x.x.", "X..x..x.X...x...", "X..x..x.X..x..x.");
        // In A the ping falls on steps 3 and 11, one step ahead of the snare's 4 and 12. C adds a
        // ping on 7, and D adds 13 and 15 to that.
        drum (b, MULTI, { 6000, 30, 0.6f, 0.8f, 0.05f, 0.0f, 0.35f }, "...x.......x....", "...x.......x..x.", "...x...x...x....", "...x...x...x.x.x");
        drum (b, SNARE, { 205, 200, 0.65f, 0.55f, 0.35f, 0.1f, K }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.xX");
        drum (b, CH,    { 1.2f, 35, 0.65f, 0.4f, 0.3f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.x.");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.5f, 0.15f, 0.3f, 0.2f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Smooth and even: straight sixteenths, nothing out of place.
        Builder b ("POLISHED", "JADE", true);
        drum (b, BD,    { 56, 400, 0.5f, 0.4f, 0.15f, 0.1f, 0.85f }, "X...X...X...X...", "X...X...X...X...", "X...X...X...X.x.", "X...X...X..XX...");
        drum (b, MULTI, { 3500, 50, 0.5f, 0.6f, 0.1f, 0.0f, 0.35f }, "..x...x...x...x.", "..x...x...x...x.", "..xx..x...xx..x.", "..xx..x...xx.xx.");
        // The hat fills every step in A, B and C, with capitals on 2, 6, 10 and 14, the same steps
        // the multi plays in A. D breaks off after step 11, and the gap on 12 to 15 marks the end
        // of the round.
        drum (b, CH,    { 1.15f, 40, 0.6f, 0.45f, 0.3f, 0.0f, K }, "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXx....");
        drum (b, CLAP,  { 1300, 250, 0.6f, 0.35f, 0.25f, 0.0f, 0.5f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X...");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.45f, 0.1f, 0.25f, 0.25f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Fine, high ticks everywhere: the brightest room of the house.
        Builder b ("NEEDLE ROOM", "JADE", true);
        drum (b, BD,    { 58, 350, 0.6f, 0.4f, 0.15f, 0.1f, 0.8f }, "X.......X.x.....", "X.......X.x...x.", "X..x....X.x.....", "X..x....X.x..x.x");
        // The multi and the closed hat are cut to fit each other. In A the multi has the odd steps
        // and the hat 0, 4, 8 and 12. In C the multi plays everything except those four steps and
        // the hat covers them, so together they fill all sixteen.
        drum (b, MULTI, { 8000, 15, 0.7f, 0.3f, 0.0f, 0.0f, 0.35f }, ".x.x.x.x.x.x.x.x", ".x.x.x.x.x.x.x.x", ".xxx.xxx.xxx.xxx", ".x.x.x.x.xxxxxxx");
        drum (b, CH,    { 1.6f, 20, 0.85f, 0.5f, 0.4f, 0.0f, K }, "x...x...x...x...", "x...x...x...x...", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.");
        // Tune, Tone, ShapeA, ShapeB and Drive repeat the closed hat's values; only Decay, 250
        // against 20, and Level differ. That keeps the two hats matched, so change the shared
        // values on both lines.
        drum (b, OH,    { 1.6f, 250, 0.85f, 0.5f, 0.4f, 0.0f, 0.3f }, "..X.......X.....", "..X.......X...X.", "..X.......X.....", "..X.......X...X.");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.1f, 0.3f, 0.35f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // A carved sign: a broken kick and a hand drum answering it.
        Builder b ("GLYPH", "JADE", true);
        // Pattern A plays 0, 3 and 10, which leaves the middle of the bar open. The hand drum
        // below answers on 4, 7 and 12, so the two lines read as one phrase.
        drum (b, BD,    { 50, 500, 0.45f, 0.45f, 0.25f, 0.2f, 0.85f }, "X..x......X.....", "X..x......X..x..", "X..x...x..X.....", "X..x...x..X.x.x.");
        drum (b, D2,    { 300, 200, 0.3f, 0.5f, 0.5f, 0.05f, 0.5f }, "....x..x....x...", "....x..x....x.x.", "..x.x..x..x.x...", "..x.x..x..x.xxxx");
        drum (b, MULTI, { 2800, 70, 0.45f, 0.35f, 0.15f, 0.0f, 0.4f }, "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.x.x.x.");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.55f, 0.2f, 0.3f, 0.1f);
        // 2 + 1 + 2 + 1 = 6 bars, so the turn arrives on every third bar and not on every fourth
        // as in the recipes around it.
        song (b, { { A, 2 }, { B, 1 }, { C, 2 }, { D, 1 } });
        add (list, b);
    }
    {   // Tick and tock on the offbeats, a beat that keeps time.
        Builder b ("GREEN CLOCK", "JADE", true);
        drum (b, BD,    { 52, 450, 0.4f, 0.45f, 0.25f, 0.15f, 0.85f }, "X...x...X...x...", "X...x...X...x...", "X...x...X...x.x.", "X...x...X.x.x.x.");
        drum (b, MULTI, { 5000, 25, 0.5f, 0.7f, 0.0f, 0.0f, 0.4f }, "..x...x...x...x.", "..x...x...x...x.", "..x.x.x...x.x.x.", "..x.x.x...x.xxxx");
        drum (b, SNARE, { 190, 240, 0.55f, 0.55f, 0.4f, 0.1f, K }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.XX");
        // D stops after step 10. This leaves the last four steps to the multi, which plays 12 to
        // 15 without a gap, and to the snare on 12, 14 and 15.
        drum (b, CH,    { 1, 45, 0.5f, 0.3f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.....");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.15f, 0.25f, 0.15f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Dusty and swung, a dry tom knocking late in the bar.
        Builder b ("DRY SEASON", "JADE", true);
        drum (b, BD,    { 48, 550, 0.35f, 0.4f, 0.3f, 0.25f, 0.85f }, "X......x..X.....", "X......x..X..x..", "X.....xx..X.....", "X.....xx..X.x.x.");
        // Step 10 is in all four texts, and the kick has its second X on that same step in all
        // four of its own. If the kick moves, this step should move with it to keep the knock on
        // top of it.
        drum (b, D1,    { 110, 250, 0.5f, 0.3f, 0.2f, 0.1f, 0.5f }, "..........x.....", "..........x...x.", "...x......x.....", "...x......x.x.xx");
        drum (b, CH,    { 0.95f, 40, 0.45f, 0.35f, 0.2f, 0.05f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx");
        drum (b, CLAP,  { 1000, 260, 0.45f, 0.4f, 0.25f, 0.1f, 0.5f }, "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x..x");
        globals (b, kRate16, 0.2f, 16, kPlaySong, 0.5f, 0.3f, 0.3f, 0.05f);
        tempo (b, 100);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }

    //=========================================================================== CENOTE
    {   // A deep pool: low drums, a rising tone and a slow drop of water.
        Builder b ("CENOTE", "CENOTE", true);
        drum (b, BD,    { 44, 900, 0.3f, 0.5f, 0.35f, 0.2f, 0.9f }, "X.........X.....", "X.........X..x..", "X.....x...X.....", "X.....x...X..x.x");
        drum (b, D1,    { 65, 800, 0.15f, 0.45f, 0.5f, 0.05f, 0.55f }, "......x.........", "......x......x..", "......x.....x...", "......x...x.x...");
        // ShapeA can go below zero on the toms, so 0 is not its lower end. The recipes whose notes
        // speak of something rising, this one, DRIP and VENUS RISING, all have a negative ShapeA
        // on this drum: -0.2, -0.6 and -0.5.
        drum (b, D2,    { 130, 900, 0.1f, -0.2f, 0.55f, 0.05f, 0.45f }, "...x.......x....", "...x.......x....", "...x...x...x....", "...x...x...x.x.x");
        drum (b, MULTI, { 1200, 300, 0.7f, 0.9f, 0.6f, 0.0f, 0.3f }, "..x.........x...", "..x.........x...", "..x.....x...x...", "..x.....x...x...");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.2f, 0.25f, -0.3f);
        tempo (b, 96);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Everything heard through water: the top end gone, the drums slow and round.
        Builder b ("UNDER THE WATER", "CENOTE", true);
        drum (b, BD,    { 40, 1500, 0.15f, 0.4f, 0.5f, 0.1f, 0.9f }, "X.........X.....", "X.......x.X.....", "X.........X...x.", "X.......x.X.x.x.");
        drum (b, D1,    { 60, 1200, 0.1f, -0.3f, 0.6f, 0.0f, 0.55f }, "......x.........", "......x.........", "......x.....x...", "......x...x.x...");
        drum (b, MULTI, { 900, 400, 0.6f, 0.8f, 0.7f, 0.0f, 0.35f }, "....x.......x...", "....x.......x...", "....x...x...x...", "....x...x...x...");
        drum (b, CH,    { 0.7f, 70, 0.2f, 0.2f, 0.2f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.........");
        // Tilt is the last argument, and -0.8 is the lowest in the list; the recipes range from
        // there up to 0.35 in NEEDLE ROOM.
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.4f, 0.2f, 0.2f, -0.8f);
        tempo (b, 80);
        // A, B and C run four times each but D just once, so a pass lasts 4 + 4 + 4 + 1 = 13 bars.
        song (b, { { A, 4 }, { B, 4 }, { C, 4 }, { D, 1 } });
        add (list, b);
    }
    {   // Dark and heavy: a long kick, a low tom and a snare far down the shaft.
        Builder b ("BLACK WELL", "CENOTE", true);
        // Tune 38 is the lowest and Decay 1800 the longest of all the kick lines. The kick is
        // therefore sparse, with two or three steps in A, B and C.
        drum (b, BD,    { 38, 1800, 0.2f, 0.55f, 0.55f, 0.3f, 0.95f }, "X.......X.......", "X.......X.....x.", "X.....x.X.......", "X.....x.X...x.x.");
        drum (b, D1,    { 55, 1500, 0.2f, 0.6f, 0.6f, 0.15f, 0.6f }, "............x...", "..........x.x...", "....x.......x...", "....x.....x.x.xx");
        // This and STONE AND WIRE are the two recipes that give the snare a Level of its own. The
        // other snare lines use K, so a change to the default snare Level reaches them but not
        // these two.
        drum (b, SNARE, { 140, 500, 0.3f, 0.6f, 0.6f, 0.2f, 0.6f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X..x");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.5f, 0.3f, 0.3f, -0.5f);
        tempo (b, 86);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Pale rock: a wooden knock, a running shaker, a clap in a cave.
        Builder b ("LIMESTONE", "CENOTE", true);
        drum (b, BD,    { 50, 600, 0.35f, 0.45f, 0.3f, 0.2f, 0.85f }, "X...x...X...x...", "X...x...X...x.x.", "X..x..x.X...x...", "X..x..x.X..x..x.");
        drum (b, D2,    { 260, 250, 0.4f, 0.2f, 0.7f, 0.05f, 0.5f }, ".x....x..x....x.", ".x....x..x..x.x.", ".x..x.x..x..x.x.", ".x..x.x..x..x.x.");
        // The multi plays all sixteen steps throughout. From C on, just the letters on 2, 6, 10
        // and 14 change from x to X, so the line gets a new accent pattern without getting any
        // denser.
        drum (b, MULTI, { 3200, 45, 0.4f, 0.1f, 0.15f, 0.0f, 0.35f }, "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        drum (b, CH,    { 1.05f, 45, 0.5f, 0.3f, 0.25f, 0.0f, K }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x.xxx.");
        drum (b, CLAP,  { 1100, 380, 0.45f, 0.5f, 0.5f, 0.05f, 0.45f }, "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x..x");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.5f, 0.15f, 0.25f, -0.1f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Drops falling into still water: rising plops and a glassy ping.
        Builder b ("DRIP", "CENOTE", true);
        drum (b, BD,    { 54, 400, 0.4f, 0.4f, 0.2f, 0.1f, 0.8f }, "X.......X.......", "X.......X..x....", "X..x....X.......", "X..x....X..x..x.");
        // In A no two drums share a step: the kick has 0 and 8, this drum 3 and 9, and the multi 6
        // and 14. Each drop is heard on its own for that reason.
        drum (b, D2,    { 500, 120, 0.1f, -0.6f, 0.3f, 0.0f, 0.45f }, "...x.....x......", "...x.....x....x.", "...x..x..x......", "...x..x..x..x.x.");
        drum (b, MULTI, { 6500, 20, 0.8f, 1.0f, 0.0f, 0.0f, 0.35f }, "......x.......x.", "......x.....x.x.", "......x.......x.", "......x.....x.x.");
        globals (b, kRate16, 0.15f, 16, kPlaySong, 0.45f, 0.1f, 0.2f, 0.0f);
        tempo (b, 110);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Hollow wood under the ground: two toms ringing with their overtones.
        Builder b ("HOLLOW ROOT", "CENOTE", true);
        drum (b, BD,    { 42, 1000, 0.25f, 0.45f, 0.4f, 0.2f, 0.9f }, "X.....x...X.....", "X.....x...X...x.", "X.....x.x.X.....", "X.....x.x.X.x.x.");
        // In A this tom sits on 4 and 12 and the higher one below on 2 and 10, so they alternate
        // every second step in each half of the bar. From C on both toms play step 10 together.
        drum (b, D1,    { 85, 600, 0.3f, 0.3f, 0.4f, 0.1f, 0.55f }, "....x.......x...", "....x.......x.x.", "....x.....x.x...", "....x.....x.x...");
        drum (b, D2,    { 180, 450, 0.3f, 0.1f, 0.75f, 0.05f, 0.45f }, "..x.......x.....", "..x.......x....x", "..x...x...x.....", "..x...x...x...xx");
        drum (b, CH,    { 0.85f, 40, 0.35f, 0.25f, 0.2f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.5f, 0.25f, 0.25f, -0.2f);
        tempo (b, 94);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }

    //=========================================================================== OBSIDIAN
    {   // Fast and sharp: a driven kick, hard metal hats, offbeat opens.
        Builder b ("OBSIDIAN EDGE", "OBSIDIAN", true);
        drum (b, BD,    { 52, 450, 0.6f, 0.55f, 0.35f, 0.45f, 0.9f }, "X...X...X...X...", "X...X...X...X.X.", "X...X...X...X...", "X...X...X..XX.XX");
        drum (b, SNARE, { 210, 200, 0.7f, 0.6f, 0.35f, 0.35f, K }, "....X.......X...", "....X.......X...", "....X.......X..x", "....X...X...XXXX");
        // The gaps on 2, 6, 10 and 14 are the steps where the open hat plays, so between them the
        // two hats fill the bar without overlapping. In D both end by step 11 and leave 12 to 15
        // to the snare roll.
        drum (b, CH,    { 1.3f, 30, 0.75f, 0.8f, 0.35f, 0.15f, K }, "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.x....");
        drum (b, OH,    { 1.3f, 300, 0.75f, 0.8f, 0.35f, 0.15f, 0.4f }, "..X...X...X...X.", "..X...X...X...X.", "..X...X...X...X.", "..X...X...X.....");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.6f, 0.45f, 0.45f, 0.1f);
        tempo (b, 132);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Glassy pings over a broken kick, bright and hard.
        Builder b ("BLACK GLASS", "OBSIDIAN", true);
        // The kick opens with 0, 3, 6 and 10, gaps of 3, 3 and 4 steps, and this figure stays in
        // all four patterns. B and D only add steps behind it.
        drum (b, BD,    { 50, 550, 0.5f, 0.5f, 0.3f, 0.35f, 0.85f }, "X..X..X...X.....", "X..X..X...X..X..", "X..X..X...X.....", "X..X..X...X.XXX.");
        drum (b, MULTI, { 7000, 35, 0.8f, 0.9f, 0.05f, 0.1f, 0.35f }, "...x.......x....", "...x.......x..x.", "...x..x....x..x.", "...x..x....x..x.");
        drum (b, CH,    { 1.4f, 25, 0.8f, 0.85f, 0.4f, 0.1f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx");
        drum (b, CLAP,  { 1500, 200, 0.7f, 0.3f, 0.3f, 0.2f, 0.55f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X.X.");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.55f, 0.35f, 0.4f, 0.15f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Thirty-second steps: one pattern is half a bar, the hats cut into rolls.
        Builder b ("KNIFE", "OBSIDIAN", true);
        drum (b, BD,    { 56, 300, 0.65f, 0.5f, 0.2f, 0.35f, 0.85f }, "X...............", "X.........x.....", "X.......x.......", "X.....x...x...x.");
        // At thirty-second steps a beat is eight steps long, so an X on step 8 is the second beat
        // of the half bar that a pattern covers. In a recipe with kRate16 the same text would put
        // it on the third beat.
        drum (b, SNARE, { 230, 150, 0.75f, 0.65f, 0.3f, 0.3f, K }, "........X.......", "........X.......", "........X.....x.", "........X.x.XXXX");
        drum (b, CH,    { 1.5f, 15, 0.85f, 0.7f, 0.3f, 0.1f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.xxxxx.x.", "xxxxxxxxxxxxxxxx");
        globals (b, kRate32, 0.0f, 16, kPlaySong, 0.6f, 0.35f, 0.4f, 0.2f);
        tempo (b, 128);
        // Parts play in the order they are listed, not by letter, so C comes before B here. The
        // pass is 4 + 4 + 1 + 1 = 10 patterns, and at half a bar each that makes five bars.
        song (b, { { A, 4 }, { C, 4 }, { B, 1 }, { D, 1 } });
        add (list, b);
    }
    {   // The whole bus on fire: doubled kicks, a driven tom, everything hot.
        Builder b ("VOLCANIC", "OBSIDIAN", true);
        // The doubling starts in C, where each half has a hit on its fourth step right before the
        // one on its fifth: 3 and 4, then 11 and 12. D keeps this and adds 14 and 15.
        drum (b, BD,    { 48, 700, 0.6f, 0.65f, 0.45f, 0.6f, 0.9f }, "X...X...X...X...", "X...X...X...X.XX", "X..XX...X..XX...", "X..XX...X..XX.XX");
        drum (b, D1,    { 70, 700, 0.4f, 0.7f, 0.5f, 0.4f, 0.6f }, "..............x.", "..........x...x.", "......x.......x.", "......x...x.x.xx");
        drum (b, SNARE, { 190, 250, 0.6f, 0.65f, 0.45f, 0.4f, K }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X.XX");
        drum (b, CH,    { 1.1f, 35, 0.6f, 0.7f, 0.3f, 0.3f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        drum (b, CLAP,  { 1200, 300, 0.55f, 0.45f, 0.4f, 0.35f, 0.5f }, "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x...");
        // Heat 0.75 is the highest in the list, and it comes on top of a Drive between 0.3 and 0.6
        // on every drum line above. Press is high as well at 0.55, so small changes to any of
        // these add up.
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.55f, 0.75f, 0.55f, 0.0f);
        tempo (b, 136);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // A ceremony run by a machine: relentless shaker, toms in fixed places.
        Builder b ("RITUAL MACHINE", "OBSIDIAN", true);
        drum (b, BD,    { 50, 500, 0.5f, 0.5f, 0.35f, 0.35f, 0.9f }, "X...X...X...X...", "X...X...X...X...", "X...X...X...X.x.", "X..xX...X..xX.x.");
        drum (b, D1,    { 90, 400, 0.35f, 0.5f, 0.3f, 0.2f, 0.55f }, "......x.......x.", "......x.....x.x.", "..x...x...x...x.", "..x...x...x.x.xx");
        drum (b, D2,    { 200, 300, 0.3f, 0.4f, 0.5f, 0.15f, 0.5f }, "...x......x.....", "...x......x..x..", "...x..x...x..x..", "...x..x...x..x..");
        drum (b, MULTI, { 2600, 60, 0.5f, 0.3f, 0.2f, 0.1f, 0.4f }, "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        // The hat repeats one text four times, on the same 2, 6, 10 and 14 where the multi has its
        // capitals. These two lines never vary, so the kick and the toms alone tell the patterns
        // apart.
        drum (b, CH,    { 1.2f, 30, 0.6f, 0.6f, 0.3f, 0.1f, K }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.55f, 0.4f, 0.6f, 0.0f);
        tempo (b, 130);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Triplet sixteenths, twelve to the pattern.
        Builder b ("TWELVE BLADES", "OBSIDIAN", true);
        // Each text has twelve characters to match the length of 12 in globals(). Writing stops
        // where the text ends, so steps 12 to 15 keep the zeros from the cleared patterns. A
        // greater length without longer texts would only add empty steps.
        drum (b, BD,    { 52, 450, 0.5f, 0.5f, 0.3f, 0.35f, 0.85f }, "X.....X.x...", "X.....X.x..x", "X.....X.x...", "X.....X.x..x");
        drum (b, SNARE, { 210, 200, 0.65f, 0.6f, 0.35f, 0.3f, K }, "...X.....X..", "...X.....X..", "...X.....X..", "...X.....X..");
        // The hat leaves out steps 1, 4, 7 and 10, the middle of each group of three. That gives a
        // shuffle from the triplets themselves, so swing stays at 0. The snare on 3 and 9 lands
        // halfway between the kick's 0 and 6.
        drum (b, CH,    { 1.3f, 30, 0.7f, 0.75f, 0.35f, 0.1f, K }, "x.xx.xx.xx.x", "x.xx.xx.xx.x", "x.xx.xx.xx.x", "x.xx.xx.xx.x");
        drum (b, D2,    { 240, 250, 0.4f, 0.5f, 0.5f, 0.15f, 0.5f }, "..........x.", ".......x..x.", "....x.....x.", ".......x.xxx");
        globals (b, kRate16T, 0.0f, 12, kPlaySong, 0.5f, 0.4f, 0.4f, 0.05f);
        tempo (b, 124);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }

    //=========================================================================== RAIN
    {   // A soft shower of noise over a lazy kick.
        Builder b ("RAIN", "RAIN", true);
        drum (b, BD,    { 48, 600, 0.3f, 0.4f, 0.3f, 0.15f, 0.85f }, "X.......X.x.....", "X.......X.x...x.", "X..x....X.x.....", "X..x....X.x..x.x");
        // Every step is filled, and only the capitals move. A and B have them on 3 and 11, eight
        // steps apart; C and D have them on 2, 7, 10 and 15, in gaps of 5, 3 and 5, which makes
        // the shower less regular.
        drum (b, MULTI, { 4000, 35, 0.3f, 0.0f, 0.1f, 0.0f, 0.4f }, "xxxXxxxxxxxXxxxx", "xxxXxxxxxxxXxxxx", "xxXxxxxXxxXxxxxX", "xxXxxxxXxxXxxxxX");
        drum (b, CH,    { 0.9f, 45, 0.4f, 0.2f, 0.2f, 0.0f, K }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x.x.x.");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.45f, 0.15f, 0.25f, -0.15f);
        tempo (b, 102);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Heavy swing and thunder rolling in on the tom.
        Builder b ("FIRST STORM", "RAIN", true);
        drum (b, BD,    { 46, 800, 0.4f, 0.5f, 0.35f, 0.3f, 0.9f }, "X.....x...X.....", "X.....x...X..x..", "X.x...x...X.....", "X.x...x...X.x.x.");
        drum (b, D1,    { 70, 1000, 0.4f, 0.6f, 0.5f, 0.2f, 0.6f }, "..............x.", "..........x...x.", "......x.......x.", "......x...x.xxxx");
        drum (b, MULTI, { 3500, 40, 0.3f, 0.0f, 0.1f, 0.0f, 0.4f }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx");
        drum (b, SNARE, { 180, 300, 0.5f, 0.6f, 0.5f, 0.2f, K }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X.XX");
        drum (b, CH,    { 1, 45, 0.5f, 0.3f, 0.25f, 0.0f, K }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.");
        // Swing 0.65 is the highest in the list; the next is 0.4 in PALM ROOF. The hats and the
        // multi stay on plain even or filled lines, so the swing does the work and not the texts.
        globals (b, kRate16, 0.65f, 16, kPlaySong, 0.5f, 0.25f, 0.35f, -0.1f);
        tempo (b, 98);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Fourteen steps, swung: drops off the leaves never land on the bar.
        Builder b ("WET LEAVES", "RAIN", true);
        drum (b, BD,    { 50, 500, 0.35f, 0.4f, 0.25f, 0.2f, 0.85f }, "X.....x...X...", "X.....x...X.x.", "X..x..x...X...", "X..x..x...X.xx");
        drum (b, MULTI, { 2200, 80, 0.35f, 0.05f, 0.3f, 0.0f, 0.4f }, "x.xx.xx.xx.xx.", "x.xx.xx.xx.xx.", "xxxxxxxxxxxxxx", "x.xx.xx.xx.xx.");
        drum (b, CH,    { 0.9f, 40, 0.4f, 0.25f, 0.2f, 0.0f, K }, "..x...x...x...", "..x...x...x...", "..x...x...x...", "..x...x...x.x.");
        // The claps on 4 and 11 are seven steps apart, and from 11 round to the next 4 is seven
        // again, so they divide the fourteen steps evenly. The extra hit in D on 13 is the only
        // break in that.
        drum (b, CLAP,  { 1050, 350, 0.4f, 0.5f, 0.45f, 0.05f, 0.5f }, "....x......x..", "....x......x..", "....x......x..", "....x......x.x");
        // Length 14 matches the fourteen characters of each text. Eight patterns of 14 make 112
        // steps, so one pass of the song lasts as long as seven bars of sixteen.
        globals (b, kRate16, 0.3f, 14, kPlaySong, 0.5f, 0.3f, 0.3f, 0.0f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Rain drumming on a thatched roof: shaker, hand drums, a swung kick.
        Builder b ("PALM ROOF", "RAIN", true);
        drum (b, BD,    { 50, 500, 0.4f, 0.45f, 0.3f, 0.25f, 0.85f }, "X.....x...x.....", "X.....x...x..x..", "X.....x...x.....", "X.....x...x.x.x.");
        drum (b, D2,    { 280, 220, 0.35f, 0.2f, 0.5f, 0.05f, 0.5f }, "...x...x...x..x.", "...x...x...x.xx.", "...x...x...x..x.", "...x...x...x.xx.");
        drum (b, MULTI, { 3800, 30, 0.4f, 0.05f, 0.05f, 0.0f, 0.4f }, "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        drum (b, CH,    { 1, 35, 0.5f, 0.3f, 0.2f, 0.0f, K }, "x...x...x...x...", "x...x...x...x...", "x...x...x...x...", "x...x...x...x...");
        // Play is kPlayAAAB here, not kPlaySong. The song() call below still replaces the default
        // song in the state, and its first two parts give the same A, A, A, B if the play mode is
        // switched to the song.
        globals (b, kRate16, 0.4f, 16, kPlayAAAB, 0.55f, 0.35f, 0.4f, 0.05f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Everything at once: a fast, dense downpour with the tom crashing through.
        Builder b ("CLOUDBURST", "RAIN", true);
        drum (b, BD,    { 50, 500, 0.5f, 0.5f, 0.3f, 0.35f, 0.9f }, "X...X...X...X...", "X...X...X...X.X.", "X..XX...X..XX...", "X..XX...X..XX.XX");
        drum (b, D1,    { 75, 600, 0.45f, 0.6f, 0.4f, 0.25f, 0.55f }, "..............x.", "..........x.x.x.", "......x.......x.", "......x.x.x.xxxx");
        drum (b, MULTI, { 4200, 25, 0.35f, 0.0f, 0.05f, 0.0f, 0.4f }, "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        drum (b, SNARE, { 200, 220, 0.6f, 0.6f, 0.4f, 0.25f, K }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......XXXX");
        drum (b, CH,    { 1.15f, 30, 0.6f, 0.4f, 0.3f, 0.05f, K }, "x...x...x...x...", "x...x...x...x...", "x...x...x...x...", "x...x...x...x...");
        // In D the open hat drops the step 14 it has in the other patterns. The snare and the tom
        // both fill 12 to 15 there, so the end of D is theirs.
        drum (b, OH,    { 1.15f, 350, 0.6f, 0.4f, 0.3f, 0.05f, 0.35f }, "..X...X...X...X.", "..X...X...X...X.", "..X...X...X...X.", "..X...X...X.....");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.55f, 0.4f, 0.45f, 0.1f);
        tempo (b, 134);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }

    //=========================================================================== SMOKE
    {   // Incense: a slow swell rising on the offbeats over soft drums.
        Builder b ("COPAL", "SMOKE", true);
        drum (b, BD,    { 46, 800, 0.25f, 0.4f, 0.35f, 0.15f, 0.85f }, "X.......x.X.....", "X.......x.X...x.", "X.....x.x.X.....", "X.....x.x.X.x.x.");
        drum (b, D2,    { 170, 500, 0.2f, 0.15f, 0.6f, 0.05f, 0.5f }, "....x.......x...", "....x.....x.x...", "..x.x.......x...", "..x.x.....x.x.x.");
        // The recipes whose notes mention a swell share a high ShapeB on the multi: 0.5 in THE
        // ALTAR, 0.7 in SLOW PROCESSION, 0.75 here and 0.8 in EMBERS OF COPAL. Take care with this
        // knob when adjusting them.
        drum (b, MULTI, { 1600, 200, 0.3f, 0.05f, 0.75f, 0.0f, 0.35f }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.");
        globals (b, kRate16, 0.2f, 16, kPlaySong, 0.45f, 0.2f, 0.2f, -0.3f);
        tempo (b, 90);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Just a kick and one stone knocking against it.
        Builder b ("ONE STONE", "SMOKE", true);
        drum (b, BD,    { 44, 900, 0.35f, 0.5f, 0.4f, 0.25f, 0.9f }, "X...x...X...x...", "X...x...X...x.x.", "X...x...X..xx...", "X...x...X..xx.xx");
        // Just these two drums have steps; the other six stay empty from the cleared Builder. In D
        // the multi runs without a gap from 10 to 15, which is the only fill this preset needs
        // beside the kick's doubled steps.
        drum (b, MULTI, { 2400, 60, 0.45f, 0.4f, 0.2f, 0.0f, 0.45f }, "..x...x...x...x.", "..x...x...x...x.", "..xx..xx..xx..xx", "..xx..xx..xxxxxx");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, -0.1f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Late and quiet: a low hand drum and hats keeping watch.
        Builder b ("NIGHT WATCH", "SMOKE", true);
        drum (b, BD,    { 46, 700, 0.25f, 0.4f, 0.3f, 0.15f, 0.85f }, "X.........X.....", "X.........X..x..", "X.....x...X.....", "X.....x...X..x..");
        drum (b, D2,    { 150, 400, 0.2f, 0.2f, 0.6f, 0.0f, 0.45f }, "....x.......x...", "....x.......x...", "....x.......x..x", "....x...x...x..x");
        drum (b, CH,    { 0.85f, 45, 0.35f, 0.3f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...");
        // The closed hat drops step 14 in D, so this long open hat, with Decay 600 against 45, has
        // that step to itself. In A, B and C both hats play it.
        drum (b, OH,    { 0.85f, 600, 0.35f, 0.3f, 0.25f, 0.0f, 0.3f }, "..............x.", "..............x.", "......x.......x.", "......x.......x.");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.45f, 0.15f, 0.2f, -0.35f);
        tempo (b, 84);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // A glow that stays: only A and B, a dark swell and a clap in the smoke.
        Builder b ("EMBERS OF COPAL", "SMOKE", true);
        drum (b, BD,    { 46, 900, 0.2f, 0.35f, 0.4f, 0.1f, 0.85f }, "X.........x.....", "X.........x...x.", "X.........x.....", "X.........x...x.");
        drum (b, MULTI, { 1400, 350, 0.25f, 0.0f, 0.8f, 0.0f, 0.35f }, "..x.......x.....", "..x.......x...x.", "..x.......x.....", "..x.......x...x.");
        drum (b, CLAP,  { 900, 600, 0.3f, 0.55f, 0.75f, 0.0f, 0.45f }, "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x...");
        // With kPlayAB there is no need for a song, so song() is not called and the default song
        // stays in the state. C and D repeat the texts of A and B on every drum, so choosing them
        // changes nothing in the beat.
        globals (b, kRate16, 0.0f, 16, kPlayAB, 0.4f, 0.15f, 0.15f, -0.45f);
        tempo (b, 92);
        add (list, b);
    }
    {   // Three bars of beat, then a bar that ends on a roll and one long open hat.
        Builder b ("LAST HIT", "SMOKE", true);
        drum (b, BD,    { 48, 800, 0.4f, 0.5f, 0.35f, 0.3f, 0.9f }, "X...x...X...x...", "X...x...X...X.X.", "X...x...X...x...", "X...x...X...X.X.");
        drum (b, SNARE, { 185, 280, 0.5f, 0.6f, 0.45f, 0.2f, K }, "....X.......X...", "....X...X.X.XXXX", "....X.......X...", "....X...X.X.XXXX");
        drum (b, CH,    { 1, 45, 0.5f, 0.3f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.........", "x.x.x.x.x.x.x.x.", "x.x.x.x.........");
        // In B the single X on step 15 with Decay 1500 is the closing hit. The closed hat has
        // stopped after step 6 and the snare runs from 12 to 15, so nothing follows it until the
        // next A. D holds the same texts as B.
        drum (b, OH,    { 1, 1500, 0.5f, 0.4f, 0.3f, 0.0f, 0.4f }, "..............X.", "...............X", "..............X.", "...............X");
        globals (b, kRate16, 0.0f, 16, kPlayAAAB, 0.5f, 0.3f, 0.25f, -0.2f);
        add (list, b);
    }
    {   // A song that runs once: a long plain stretch, a turn, and the road opens up.
        Builder b ("THE LONG ROAD", "SMOKE", true);
        drum (b, BD,    { 48, 600, 0.35f, 0.45f, 0.3f, 0.2f, 0.85f }, "X...x...X...x...", "X...x...X...x.x.", "X..x..x.X...x...", "X..x..x.X..x.x.x");
        drum (b, D1,    { 80, 500, 0.3f, 0.4f, 0.35f, 0.1f, 0.55f }, "................", "..............x.", "......x......x..", "..x...x...x.x.xx");
        drum (b, D2,    { 170, 350, 0.3f, 0.3f, 0.4f, 0.1f, 0.5f }, "..........x.....", "..........x.x...", "...x......x.....", "...x..x...xx.x..");
        drum (b, SNARE, { 185, 240, 0.5f, 0.55f, 0.4f, 0.1f, K }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X.XX");
        drum (b, CH,    { 0.95f, 45, 0.45f, 0.3f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx");
        // The clap comes in by stages: silent in A, once on 12 in B, on 4 and 12 in C, and with an
        // extra 15 in D. The first tom also rests in A, so the long opening stretch stays plain.
        drum (b, CLAP,  { 1100, 300, 0.45f, 0.45f, 0.35f, 0.05f, 0.45f }, "................", "............x...", "....x.......x...", "....x.......x..x");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.4f, 0.2f, 0.2f, -0.25f);
        tempo (b, 108);
        // The false clears the loop slot. The song is 8 + 4 + 8 + 1 = 21 bars, which at 108 beats
        // per minute is 84 beats or about 47 seconds.
        song (b, { { A, 8 }, { B, 4 }, { C, 8 }, { D, 1 } }, false);
        add (list, b);
    }

    //=========================================================================== STARS
    {   // Thirty-second steps: tiny glints of tone over a light kick.
        Builder b ("STARS", "STARS", true);
        drum (b, BD,    { 58, 400, 0.45f, 0.4f, 0.2f, 0.1f, 0.8f }, "X...............", "X.........x.....", "X.......x.......", "X.....x...x.....");
        // In A the glints on 3, 9 and 13 fall between the hat's even steps. By D they take all
        // eight odd steps, so the line thickens from pattern to pattern.
        drum (b, MULTI, { 8500, 20, 0.85f, 1.0f, 0.1f, 0.0f, 0.3f }, "...x.....x...x..", "...x.....x..xx..", ".x...x.x...x.x..", ".x.x.x.x.x.x.x.x");
        drum (b, CH,    { 1.8f, 12, 0.9f, 0.6f, 0.5f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx");
        globals (b, kRate32, 0.0f, 16, kPlaySong, 0.45f, 0.05f, 0.25f, 0.3f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Rising zaps climbing into a bright, steady dance beat.
        Builder b ("VENUS RISING", "STARS", true);
        drum (b, BD,    { 52, 500, 0.45f, 0.45f, 0.25f, 0.15f, 0.85f }, "X...X...X...X...", "X...X...X...X...", "X...X...X...X.x.", "X...X...X..xX.x.");
        // The zaps build up one pattern at a time: step 10 in A, 6 and 10 in B, 2, 6 and 10 in C,
        // and 14 and 15 on top in D. The equal song parts of four bars each give every stage the
        // same time.
        drum (b, D2,    { 320, 400, 0.2f, -0.5f, 0.4f, 0.0f, 0.45f }, "..........x.....", "......x...x.....", "..x...x...x.....", "..x...x...x...xx");
        drum (b, MULTI, { 5500, 35, 0.6f, 0.7f, 0.15f, 0.0f, 0.35f }, "..x...x...x...x.", "..x...x...x...x.", "..xx..xx..xx..xx", "..xx..xx..xx..xx");
        drum (b, CLAP,  { 1250, 320, 0.55f, 0.4f, 0.3f, 0.05f, 0.5f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X...");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.5f, 0.15f, 0.3f, 0.2f);
        tempo (b, 116);
        song (b, { { A, 4 }, { B, 4 }, { C, 4 }, { D, 4 } });
        add (list, b);
    }
    {   // Floating: long rings in groups of three drifting over the bar.
        Builder b ("MILKY WAY", "STARS", true);
        drum (b, BD,    { 54, 450, 0.35f, 0.4f, 0.25f, 0.1f, 0.8f }, "X.......X.......", "X.......X.....x.", "X..x....X.......", "X..x....X.....x.");
        // Steps 0, 3, 6, 9, 12 and 15 are three apart, but sixteen is not a multiple of three, so
        // A closes with a gap of one step before the next 0. C and D end on 12 and 14 instead,
        // which adds up as 3 + 3 + 3 + 3 + 2 + 2 = 16.
        drum (b, MULTI, { 7500, 150, 0.7f, 0.9f, 0.5f, 0.0f, 0.3f }, "x..x..x..x..x..x", "x..x..x..x..x..x", "x..x..x..x..x.x.", "x..x..x..x..x.x.");
        drum (b, OH,    { 1.4f, 1200, 0.7f, 0.2f, 0.5f, 0.0f, 0.3f }, "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.4f, 0.1f, 0.1f, 0.1f);
        tempo (b, 112);
        song (b, { { A, 4 }, { B, 4 }, { C, 4 }, { D, 4 } });
        add (list, b);
    }
    {   // The shortest blips of the multi switching on and off like lights.
        Builder b ("SWITCH OF STARS", "STARS", true);
        drum (b, BD,    { 56, 400, 0.5f, 0.45f, 0.2f, 0.15f, 0.85f }, "X...X...X...X...", "X...X...X...X.x.", "X..xX...X..xX...", "X..xX...X..xX.x.");
        // In A the multi takes the odd steps and the closed hat the even ones, so they switch back
        // and forth. When the multi fills every step in C and D, the hat thins out to 0, 4, 8 and
        // 12.
        drum (b, MULTI, { 6000, 12, 0.6f, 0.8f, 0.0f, 0.0f, 0.4f }, ".x.x.x.x.x.x.x.x", ".x.x.x.x.xxx.x.x", "xxxxxxxxxxxxxxxx", "xxXxxxXxxxXxxxXx");
        drum (b, CH,    { 1.3f, 25, 0.7f, 0.5f, 0.3f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x...x...x...x...", "x...x...x...x...");
        drum (b, CLAP,  { 1400, 250, 0.6f, 0.35f, 0.3f, 0.0f, 0.5f }, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X...");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.15f, 0.3f, 0.25f);
        song (b, { { A, 2 }, { B, 2 }, { C, 2 }, { D, 2 } });
        add (list, b);
    }
    {   // A long count of days: the song comes back to A and C before it turns.
        Builder b ("THE CALENDAR", "STARS", true);
        drum (b, BD,    { 50, 550, 0.4f, 0.45f, 0.3f, 0.2f, 0.85f }, "X...x...X...x...", "X...x...X...x.x.", "X..x..x.X...x...", "X..x..x.X..x.x.x");
        drum (b, D1,    { 90, 450, 0.3f, 0.4f, 0.35f, 0.1f, 0.55f }, "..............x.", "..........x...x.", "......x.......x.", "......x...x.x.xx");
        drum (b, D2,    { 190, 320, 0.3f, 0.3f, 0.45f, 0.05f, 0.5f }, "..........x.....", "..........x.x...", "...x......x.....", "...x......x.x.x.");
        drum (b, SNARE, { 192, 240, 0.5f, 0.6f, 0.4f, 0.1f, K }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.xX");
        drum (b, CH,    { 1, 45, 0.5f, 0.3f, 0.25f, 0.0f, K }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.45f, 0.1f, 0.25f, 0.15f);
        // A pattern may be listed more than once, since each entry takes a slot of its own. These
        // seven parts add up to 4 + 1 + 3 + 4 + 1 + 3 + 1 = 17 bars, and the remaining nine slots
        // become "-".
        song (b, { { A, 4 }, { B, 1 }, { A, 3 }, { C, 4 }, { D, 1 }, { C, 3 }, { B, 1 } });
        add (list, b);
    }

    //=========================================================================== THE BOXES
    {   // Preset rhythms of an organ: a gentle kick, claves and two toms.
        Builder b ("1976 ORGAN BOX", "THE BOXES", true);
        voiceAll (b, kOrganBox);
        steps (b, BD,    "X.....x.X.....x.", "X.....x.X..x..x.", "X..x..x.X..x..x.", "X..x..x.X..x.xx.");
        steps (b, D1,    "..........x.....", "..........x..x..", "......x...x.....", "......x...x..xx.");
        steps (b, D2,    "...x.......x....", "...x.......x....", "...x..x....x....", "...x..x....x....");
        // Steps 0, 3, 6, 10 and 12 are the son clave, with three hits in the first half of the bar
        // and two in the second. D adds 14 as a lead back to the start.
        steps (b, MULTI, "x..x..x...x.x...", "x..x..x...x.x...", "x..x..x...x.x...", "x..x..x...x.x.x.");
        steps (b, CH,    "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.");
        globals (b, kRate16, 0.2f, 16, kPlaySong, 0.5f, 0.1f, 0.2f, -0.1f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {
        // The second tom and the multi have no line here and so no steps. In B and D the closed
        // hat stops after step 12, which leaves step 14 to the open hat.
        Builder b ("1987 PROGRAM BOX", "THE BOXES", true);
        voiceAll (b, kProgramBox);
        steps (b, BD,    "X...x...X...x...", "X...x...X..xx...", "X..x..x.X...x...", "X..x..x.X..x.xx.");
        steps (b, SNARE, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.XX");
        steps (b, CH,    "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx...");
        steps (b, OH,    "................", "..............X.", "..X.......X.....", "..............X.");
        steps (b, CLAP,  "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x...");
        steps (b, D1,    "................", "..............x.", "..........x.....", "..........x.x.x.");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, 0.0f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {
        Builder b ("1995 FIRST RACK", "THE BOXES", true);
        voiceAll (b, kFirstRack);
        steps (b, BD,    "X...X...X...X...", "X...X...X...X.x.", "X...X...X...X...", "X...X...X..XX.x.");
        steps (b, SNARE, "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X.XX");
        steps (b, CH,    "x...x...x...x...", "x...x...x...x...", "x...x...x...x...", "x...x...x...x...");
        steps (b, OH,    "..X...X...X...X.", "..X...X...X...X.", "..X...X...X...X.", "..X...X...X.....");
        // The hats and the multi share out each beat: the closed hat takes its first step, the
        // open hat its third and the multi its fourth. From C on the multi also plays the second
        // step, for example 1 and 3 in the first beat.
        steps (b, MULTI, "...x...x...x...x", "...x...x...x...x", ".x.x.x.x.x.x.x.x", ".x.x.x.x.x.x.x.x");
        globals (b, kRate16, 0.15f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, 0.05f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {
        Builder b ("2001 SECOND RACK", "THE BOXES", true);
        voiceAll (b, kSecondRack);
        steps (b, BD,    "X.....x...X.....", "X.....x...X..x..", "X.x...x...X.....", "X.x...x...X.x.x.");
        steps (b, SNARE, "....X.......X...", "....X.......X..x", "....X.......X...", "....X..x....X.XX");
        // The hat skips 1, 5, 9 and 13, the second step of each beat. D breaks off after step 11
        // so that the snare's 12, 14 and 15 stand out.
        steps (b, CH,    "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xx....");
        steps (b, OH,    "..............X.", "......X.......X.", "..............X.", "......X.......X.");
        steps (b, CLAP,  "....x.......x...", "....x.......x...", "....x.......x...", "....x.......x...");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, 0.0f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // The home rack as it comes: the start beat, the start song, every drum voiced by it.
        // Passing false keeps the default patterns, and with no globals(), tempo() or song() call
        // the rest of the start state stays too. Passing true would leave this preset without a
        // beat, as it writes no steps.
        Builder b ("2006 THIRD RACK", "THE BOXES", false);
        voiceAll (b, kThirdRack);
        add (list, b);
    }
    {
        Builder b ("2010 KICK BOX", "THE BOXES", true);
        voiceAll (b, kKickBox);
        steps (b, BD,    "X...X...X...X...", "X...X...X...X.X.", "X..XX...X..XX...", "X..XX...X..XX.XX");
        steps (b, D1,    "......x.......x.", "......x.....x.x.", "......x.......x.", "..x...x...x.x.xx");
        // Steps 3 and 11 lie off the kick in A. In C and D the kick gets doubled hits that include
        // 3 and 11, so there this drum lands on top of them.
        steps (b, D2,    "...x.......x....", "...x.......x..x.", "...x.......x....", "...x.......x..x.");
        steps (b, CH,    "..x...x...x...x.", "..x...x...x...x.", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        steps (b, CLAP,  "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X...");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.25f, 0.35f, -0.05f);
        song (b, { { A, 4 }, { B, 4 }, { C, 4 }, { D, 1 } });
        add (list, b);
    }
    {
        Builder b ("2021 FOURTH RACK", "THE BOXES", true);
        voiceAll (b, kFourthRack);
        steps (b, BD,    "X...X...X...X...", "X...X...X..xX...", "X...X...X...X...", "X...X...X..xX.x.");
        // The snare is held back, empty in A and only on 12 in B, while the clap marks 4 and 12
        // from the start. From C on both play those two steps together.
        steps (b, SNARE, "................", "............X...", "....X.......X...", "....X.......X.XX");
        steps (b, CH,    "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x");
        steps (b, OH,    "..X...X...X...X.", "..X...X...X...X.", "..X...X...X...X.", "..X...X...X...X.");
        steps (b, MULTI, "...x..x....x..x.", "...x..x....x..x.", "...x..x..x.x..x.", "...x..x..x.x..x.");
        steps (b, CLAP,  "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X...");
        globals (b, kRate16, 0.1f, 16, kPlaySong, 0.55f, 0.25f, 0.35f, 0.05f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {
        Builder b ("2026 ONE-VOICE BOX", "THE BOXES", true);
        voiceAll (b, kOneVoiceBox);
        steps (b, BD,    "X.......X.x.....", "X.......X.x...x.", "X..x....X.x.....", "X..x....X.x..x.x");
        steps (b, SNARE, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.xX");
        // C and D double the hat from the eight even steps to all sixteen, and the multi doubles
        // with it from 6 and 14 to 2, 6, 10 and 14. The song turns from light to busy at its fifth
        // bar.
        steps (b, CH,    "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxx");
        steps (b, MULTI, "......x.......x.", "......x.......x.", "..x...x...x...x.", "..x...x...x...x.");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, 0.1f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Every drum on a different box, each voiced by it: the start beat played by all eight.
        Builder b ("ALL EIGHT", "THE BOXES", false);
        // voiceAll() would give every drum the same box, so this loop asks allEightModel for a box
        // per drum. The steps come from the defaults kept by false.
        for (int d = 0; d < kNumDrums; ++d)
            applyBoxVoicing (b.state, allEightModel (d), d);
        add (list, b);
    }
    {   // A stone-hard kick box under wiry rack hats and the one-voice multi.
        Builder b ("STONE AND WIRE", "THE BOXES", true);
        // Only the models are set here, so the knobs come from the drum lines below. The entries
        // go by drum number; the two -1 entries keep the default model of drums 1 and 2.
        boxes (b, { kKickBox, -1, -1, kOneVoiceBox, kOrganBox, kProgramBox, kProgramBox, kFirstRack });
        drum (b, BD,    { 46, 900, 0.5f, 0.6f, 0.4f, 0.35f, 0.9f }, "X...x...X...x...", "X...x...X..xx...", "X..x..x.X...x...", "X..x..x.X..x.xx.");
        drum (b, MULTI, { 3000, 50, 0.5f, 0.6f, 0.1f, 0.05f, 0.4f }, "..x...x...x...x.", "..x...x...x...x.", "..xx..xx..xx..xx", "..xx..xx..xx..xx");
        drum (b, SNARE, { 180, 250, 0.5f, 0.6f, 0.45f, 0.2f, 0.65f }, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.XX");
        drum (b, CH,    { 1.2f, 40, 0.6f, 0.8f, 0.35f, 0.05f, 0.45f }, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...");
        drum (b, OH,    { 1.2f, 400, 0.6f, 0.8f, 0.35f, 0.05f, 0.35f }, "..............X.", "..............X.", "..............X.", "..............X.");
        // Only steps for the clap: its model was chosen above and its knobs stay at the house
        // defaults.
        steps (b, CLAP,  "............x...", "....x.......x...", "............x...", "....x.......x...");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.55f, 0.3f, 0.35f, 0.0f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
    {   // Fifty years of boxes in one kit, the kick straightened out so they all sit together.
        Builder b ("FIFTY YEARS", "THE BOXES", true);
        boxes (b, { kOrganBox, kProgramBox, kFirstRack, kSecondRack, kThirdRack, kFourthRack, kFourthRack, kOneVoiceBox });
        // Sets ShapeA of the kick to 0 and skips the rest. It is the one knob this preset writes;
        // boxes() left the others at the house defaults, whatever box a drum uses.
        knobs (b, BD, { K, K, K, 0.0f, K, K, K });
        steps (b, BD,    "X...x...X...x...", "X...x...X...x.x.", "X..x..x.X...x...", "X..x..x.X..x.x.x");
        steps (b, D1,    "..........x.....", "..........x...x.", "......x...x.....", "......x...x.x.xx");
        steps (b, D2,    "...x.......x....", "...x.......x....", "...x...x...x....", "...x...x...x....");
        steps (b, MULTI, "..x...x...x...x.", "..x...x...x...x.", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx");
        steps (b, SNARE, "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.XX");
        steps (b, CH,    "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx...");
        steps (b, OH,    "................", "..............X.", "..X.......X.....", "..............X.");
        globals (b, kRate16, 0.0f, 16, kPlaySong, 0.5f, 0.2f, 0.3f, 0.0f);
        song (b, { { A, 2 }, { B, 2 }, { C, 2 }, { D, 2 } });
        add (list, b);
    }
    {   // Three kick-box drums stacked into one huge low end, rack hats on top.
        Builder b ("THE KICK UNDER EVERYTHING", "THE BOXES", true);
        boxes (b, { kKickBox, kKickBox, kKickBox, kKickBox, kKickBox, kKickBox, kKickBox, kKickBox });
        // This must come after the line above. It replaces entries 5 and 6 with the rack model and
        // keeps the kick box elsewhere through -1; in the opposite order the full row would
        // overwrite the rack again.
        boxes (b, { -1, -1, -1, -1, -1, kFourthRack, kFourthRack, -1 });
        drum (b, BD,    { 40, 1200, 0.55f, 0.75f, 0.5f, 0.3f, 0.9f }, "X...X...X...X...", "X...X...X...X.x.", "X..XX...X..XX...", "X..XX...X..XX.xX");
        drum (b, D1,    { 62, 700, 0.3f, 0.8f, 0.35f, 0.2f, 0.55f }, "......x.......x.", "......x....x..x.", "..x...x...x...x.", "..x...x...x.xxxx");
        drum (b, D2,    { 120, 500, 0.25f, 0.7f, 0.2f, 0.2f, 0.45f }, "...x.......x....", "...x.......x..x.", "...x..x....x..x.", "...x..x....x..x.");
        steps (b, CH,    "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.", "..x...x...x...x.");
        steps (b, CLAP,  "....X.......X...", "....X.......X...", "....X.......X...", "....X.......X...");
        globals (b, kRate16, 0.05f, 16, kPlaySong, 0.55f, 0.35f, 0.4f, -0.1f);
        song (b, { { A, 3 }, { B, 1 }, { C, 3 }, { D, 1 } });
        add (list, b);
    }
}
// clang-format on
} // namespace varo::zuntar::recipes

/*
 * Describes presets as constant tables: small enums name the stored numbers, structs fix the shape
 * of a recipe, and the rows fill them in. A Recipe joins the globals, a box for each drum, the
 * bass voice, up to five drum lanes and the bass texts. The box presets have no Recipe of their
 * own and share one set of constants that stands before the list. The initialisers are positional,
 * so a struct's field order and the value order in its rows have to change together. Step and note
 * texts use the characters that Builder::write and Builder::bassPattern read.
 */
#pragma once

// The recipes of QUELIMAR's factory presets, one preset a block and one lane a line. Read only
// by QuelimarPresets.cpp. Every value is stored as written: knob values are on the house's old
// knob curves and are carried onto the current ones once the whole list stands.

#include "presets/RecipeRows.h"

namespace varo::quelimar::recipes
{

// The first value of a Globals row. These enums are unscoped with int underneath, so a name can
// stand in a row of plain numbers without a cast. The numbers are written out because they end up
// in preset states: renumbering or inserting in the middle would change existing presets without a
// compile error.
enum Rate : int
{
    kEighth = 0,
    // "TIN CUPS" is the one row that picks this, and it pairs it with 12 as its third global where
    // the other rows have 16. Nothing derives one from the other, so a row moved to or from
    // triplets needs both values looked at.
    kTriplet = 1,
    // The rate of the shared box beat and of the recipes other than "TIN CUPS". At four sixteenths
    // to a beat, a 16-character step text spans four beats, which is why the four-on-the-floor
    // kicks read "X...X...X...X...".
    kSixteenth = 2,
    kThirtySecond = 3
};

// The fourth value of a Globals row. It sits between the length and the run of float settings, so
// a row that forgets it shifts each later number one place forward.
enum Play : int
{
    kPattern = 0,
    // Chosen by every Globals row here, the shared box row among them, which makes the letters at
    // the end of the row matter. "AB" alternates two patterns, while "AAAB" holds the first for
    // three turns and gives the variation on the fourth. A row that adds a letter should also have
    // texts for that pattern, or the letter leads to whatever the builder left in it.
    kSong = 1
};

// The first value of a BassVoice row. The number is what the preset keeps, so a further wave
// belongs at the end, after 2, where it leaves the existing rows alone.
enum Wave : int
{
    kSaw = 0,
    kSquare = 1,
    kPulse = 2
};

// The second value of a BassVoice row. It shares its type, int, with the wave before it, so
// swapping the two compiles: { kSaw, kC2 } is 0, 1, and the reverse would read as a square wave in
// the lowest octave.
enum Octave : int
{
    // The stored number is a position and not the digit in the name: kC1 is 0, kC2 is 1 and kC4 is
    // 3. Writing a bare 2 in a row to mean C2 would therefore select kC3.
    kC1 = 0,
    kC2 = 1,
    kC3 = 2,
    kC4 = 3
};

/** How the lanes get their boxes: a plain store of each Model, or each lane voiced whole from its
    box, knobs and all (and then no knob is stored). */
enum Boxing : int
{
    // Each entry of boxes is only the Model of its drum, and the sound comes from the knob values
    // in the lane rows. A drum without a lane row gets its box but no knob values from the recipe.
    // Every recipe but "ALL FOUR" works this way.
    kStoreBoxes = 0,
    // Used by "ALL FOUR" alone. Its boxes { 0, 1, 0, 2, 3, 1, 2, 3 } voice the kick from box 0,
    // the snare from 1, the clap from 0, the rim from 2, the tom from 3, the closed hat from 1,
    // the open hat from 2 and the metal from 3. Its lane rows leave the knob braces empty, because
    // values typed there would have no effect.
    kVoiceEachLane = 1
};

// One numbering serves two places: it is the lane number that Builder::write takes and the
// position of a drum in Recipe::boxes. Reordering the names would move the step texts to other
// drums and at the same time give the drums each other's boxes, with nothing to stop it at compile
// time.
enum Drum : int
{
    // The names after this one count up from 0, so kClap is 2, kTom is 4 and kMetal is 7. That
    // fills the range 0..7 of Builder::write exactly. A ninth name would be 8, which write clamps
    // to 7, so its steps would land on the metal lane.
    kKick = 0,
    kSnare,
    kClap,
    kRim,
    kTom,
    kClosedHat,
    kOpenHat,
    kMetal
};

using Knobs = varo::orvata::RecipeKnobs;
using Lane = varo::orvata::RecipeLane;
using Globals = varo::orvata::RecipeGlobals;

/** Wave, octave, cutoff (Hz), reso, env, decay (ms), glide (ms), drive, level. */
struct BassVoice
{
    // Hold a Wave and an Octave value as plain ints. The compiler therefore accepts a number
    // outside the enums too, and a row has to keep to 0..2 for the wave and 0..3 for the octave.
    int wave, octave;
    // Seven unlabelled numbers follow the two ints, so the order is the only thing that tells them
    // apart. In the shared box voice 260 is the cutoff, 0.35 both reso and env, 600 the decay, 90
    // the glide, 0.1 the drive and 0.6 the level. Dropping the 90 would still compile: glide would
    // become 0.1, drive 0.6, and the level, now without a value, 0. Whole numbers such as 600 need
    // no f suffix, as a constant that a float holds exactly is allowed inside braces.
    float cutoff, reso, env, decay, glide, drive, level;
};

// An aggregate filled from nested braces, with no constructor to check it. What a row leaves out
// at the end of an array is filled in by the language: pointers become null and ints 0, while a
// missing lane takes the defaults of its own type. "SQUARE AFTER MIDNIGHT" gives one bass pair, so
// the pairs for B, C and D are null, and its B pattern repeats A. The strings are literals, so the
// pointers stay valid for the whole run and nobody frees them.
struct Recipe
{
    // Goes to the Builder as UTF-8, so an accented letter may take several bytes here.
    const char* name;
    // Goes to the Builder as one character a byte, unlike the name, so a UTF-8 accent would come
    // out as two characters. Recipes of one group do not stand together: "2013" opens the list and
    // returns after the first TESKA block, and "MIXED" alternates with "THE ROUNDS". Code that
    // gathers a group has to compare the text and cannot rely on neighbouring entries.
    const char* group;
    // Holds a Boxing value and decides how the next field is used and whether the knob values in
    // the lanes count at all. Changing it from kVoiceEachLane to kStoreBoxes means filling in the
    // lanes' empty knob braces as well.
    int boxing;
    // One box for each drum, indexed by Drum, with each value a position in boxNames. The eight 1s
    // of "PAPER LANTERNS" put every drum on "BOX OF 2014", while { 0, 3, 3, 3, 3, 1, 3, 3 } in
    // "HOLLOW TRUNK" keeps the kick on box 0, the closed hat at index 5 on box 1 and the other six
    // on box 3. A row with fewer than eight values compiles, and the drums left over fall to 0,
    // the box of 2013.
    int boxes[8];
    // The song text closes this row, and its letters and the texts further down depend on each
    // other. "AAAABBBBCCCCDDDD" in "LAMPS GOING OUT" visits four patterns, so that recipe fills
    // four bass pairs and step texts as far as D. The number just before the song may go below
    // zero, down to -0.4 in "DEEP GREEN WATER"; the other settings in the row are zero or more.
    Globals globals;
    // Comes before the lanes in the row, although it belongs with the bass texts at the row's end.
    // One voice serves all the patterns of a recipe, so a song changes the bass line but not its
    // sound.
    BassVoice voice;
    // A lane row is a drum, its knobs and its step texts, where the first text is pattern A. A
    // nullptr holds a place open: the metal of "LAMPS GOING OUT" has two before its texts, which
    // puts them in C and D. The scale of the first knob depends on the drum, about 48 for a kick,
    // 1250 for a clap and 1.1 for a closed hat, so a knob row cannot be copied to another drum
    // unchanged. A text may be short: after "x.x.x.x." write makes step 9 a rest and leaves steps
    // 10 to 16 alone.
    Lane lanes[5];
    /** Steps and notes of bass patterns A to D. Outside the rounds only A and B are used, and a
        null B stands for A. */
    const char* bass[4][2];
    // Stands last so that a row can leave it out and still loop. Only "THE DANCE ENDS" writes
    // false, after the brace that closes its bass texts; its song "AAABAAABCCD" runs eleven
    // patterns and finishes on D, where the kick has a single accented hit. A field added after
    // this one would force a row that sets it to spell out the loop flag too.
    bool songLoops = true;
};

// "THE BOXES": one shared beat and bass line; each preset takes its box's whole voicing.
constexpr const char* boxNames[4] = { "BOX OF 2013", "BOX OF 2014", "BOX OF 2016", "TESKA AS IT CAME" };

// Read in order, this is sixteenths, no swing, 16 steps and song play, then four float settings
// and the song. Three turns of A and one of B make 4 x 16 = 64 steps before the song comes round.
// A namespace-scope constexpr has internal linkage, so these definitions can live in a header
// without clashing at link time.
constexpr Globals boxesGlobals { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.0f, "AAAB" };
// Kept apart from the boxes because the bass is not one of the eight drums they cover. With the
// same bass sound and the same beat in all four presets, what differs between them is the drum
// voicing. An edit here is heard in all four at once.
constexpr BassVoice boxesVoice { kSaw, kC2, 260, 0.35f, 0.35f, 600, 90, 0.1f, 0.6f };

// The empty knob braces have to stay, as they keep the step texts in third place; the sound comes
// from each preset's box. Pattern B is a small variation on A: the kick adds a hit on step 15 and
// the snare one on step 16, the clap enters with an accent on step 13, and the closed hat gives up
// step 15, where the open hat has its accent. The open hat and the clap are written as sixteen
// rests in A, so their silence there is explicit.
constexpr Lane boxesLanes[5] = {
    { kKick,      {}, { "X...x...X...x...", "X...x...X...x.x." } },
    { kSnare,     {}, { "....X.......X...", "....X.......X..x" } },
    { kClosedHat, {}, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." } },
    { kOpenHat,   {}, { "................", "..............X." } },
    { kClap,      {}, { "................", "............X..." } },
};

// One row for each pattern, A then B, with the steps first and the notes second, the same order as
// the arguments of Builder::bass. The two texts are read side by side: in B the "s" on step 13
// meets a "7", so that note slides at value 7, and the "x" on step 15 also takes 7, while the
// notes on steps 3, 7 and 11 stay at 0. A rest takes its note character as well, so both texts
// need the same length to stay in line.
constexpr const char* boxesBass[2][2] = {
    { "..x...x...x...x.", "0000000000000000" },
    { "..x...x...x.s.x.", "0000000000007070" },
};

// clang-format off
constexpr Recipe list[] = {
    // ---- 2013: the bear, heavy and driven ----
    { "THE BEAR STANDS UP", "2013", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.0f, 16, kSong, 0.55f, 0.2f, 0.3f, 0.0f, "AAAB" },
      { kSaw, kC2, 380, 0.55f, 0.6f, 220, 50, 0.3f, 0.6f },
      { { kKick,      {   48,  750, 0.45f, 0.65f, 0.3f,  0.45f, 0.9f  }, { "X...x...X...x...", "X...x...X...x..." } },
        { kSnare,     {  195,  220, 0.55f, 0.6f,  0.35f, 0.2f,  0.6f  }, { "....X.......X...", "....X.......X.x." } },
        { kClosedHat, { 1.1f,   40, 0.6f,  0.65f, 0.4f,  0.0f,  0.5f  }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx" } },
        { kOpenHat,   { 1.1f,  300, 0.6f,  0.65f, 0.4f,  0.0f,  0.45f }, { "..x...x...x...x.", "..x...x...x...x." } } },
      { { "..X...x...X...x.", "0000000000000000" }, { "..X...x...X.s.S.", "00000000000035c0" } } },
    { "SQUARE AFTER MIDNIGHT", "2013", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.25f, 0.35f, -0.1f, "AB" },
      { kSquare, kC2, 300, 0.6f, 0.55f, 180, 70, 0.25f, 0.55f },
      { { kKick,      {   46,  900, 0.4f,  0.6f,  0.35f, 0.5f,  0.9f  }, { "X...X...X...X...", "X...X...X...X..." } },
        { kClap,      { 1250,  300, 0.55f, 0.4f,  0.35f, 0.1f,  0.6f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, {    1,   35, 0.55f, 0.65f, 0.3f,  0.0f,  0.5f  }, { "..x...x...x...x.", "..x...x...x...x." } },
        { kMetal,     {    1,  120, 0.6f,  0.2f,  0.4f,  0.0f,  0.4f  }, { "...x.....x....x.", "...x.....x..x.x." } } },
      { { "x.sx..x.x.sx..x.", "0030070003300a07" } } },
    { "HARD FLOOR", "2013", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.0f, 16, kSong, 0.55f, 0.3f, 0.4f, 0.0f, "AAAB" },
      { kSaw, kC2, 350, 0.5f, 0.6f, 160, 40, 0.35f, 0.65f },
      { { kKick,      {   48,  600, 0.5f,  0.6f,  0.3f,  0.5f,  0.95f }, { "X...X...X...X...", "X...X...X...X..." } },
        { kClap,      { 1250,  260, 0.6f,  0.4f,  0.3f,  0.15f, 0.55f }, { "....X.......X...", "....X.......X.X." } },
        { kClosedHat, { 1.1f,   35, 0.65f, 0.65f, 0.35f, 0.0f,  0.45f }, { "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxxxx" } },
        { kOpenHat,   { 1.1f,  280, 0.65f, 0.65f, 0.35f, 0.0f,  0.4f  }, { "..x...x...x...x.", "..x...x...x...X." } } },
      { { "..X...x...X...x.", "0000000000000000" }, { "..X...x...X.x.s.", "000000000000c0a0" } } },
    { "THE LONG CORRIDOR", "2013", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.1f, 16, kSong, 0.45f, 0.15f, 0.25f, -0.25f, "AAAB" },
      { kSaw, kC1, 200, 0.55f, 0.4f, 900, 220, 0.15f, 0.55f },
      { { kKick,      {   50,  900, 0.35f, 0.55f, 0.35f, 0.06f, 0.9f  }, { "X.........X.....", "X.........X..x.." } },
        { kRim,       { 1000,   60, 0.5f,  0.5f,  0.5f,  0.05f, 0.45f }, { "......x.......x.", "......x....x..x." } },
        { kTom,       {   90,  800, 0.3f,  0.35f, 0.2f,  0.05f, 0.5f  }, { "...x............", "...x.......x...." } },
        { kMetal,     { 0.8f, 2500, 0.35f, 0.5f,  0.75f, 0.0f,  0.3f  }, { "X...............", "X.......x......." } } },
      { { "X.......s.x.....", "0000000070300000" } } },

    // ---- 2014: the light one, quick and bright ----
    { "PAPER LANTERNS", "2014", kStoreBoxes, { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.05f, "AB" },
      { kSquare, kC2, 400, 0.4f, 0.45f, 300, 60, 0.1f, 0.5f },
      { { kKick,      {   54,  500, 0.4f,  0.45f, 0.25f, 0.15f, 0.85f }, { "X.......X.......", "X.......X.....x." } },
        { kRim,       { 1150,   35, 0.55f, 0.55f, 0.6f,  0.0f,  0.45f }, { "...x..x....x..x.", "...x..x....x.x.x" } },
        { kClosedHat, { 1.15f,  35, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.xxx." } },
        { kMetal,     { 1.3f,  500, 0.6f,  0.15f, 0.4f,  0.0f,  0.3f  }, { "......x.......x.", "..x...x.......x." } } },
      { { "x..x..x...x..x..", "0007005000700500" } } },
    { "SMALL HOURS", "2014", kStoreBoxes, { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.2f, 16, kSong, 0.45f, 0.1f, 0.2f, -0.15f, "AAAB" },
      { kSquare, kC2, 280, 0.45f, 0.35f, 450, 90, 0.05f, 0.5f },
      { { kKick,      {   52,  600, 0.35f, 0.4f,  0.25f, 0.1f,  0.8f  }, { "X.........x.....", "X.........x...x." } },
        { kRim,       { 1100,   40, 0.5f,  0.5f,  0.55f, 0.0f,  0.4f  }, { "....x.......x...", "....x.......x..x" } },
        { kTom,       {  130,  350, 0.4f,  0.3f,  0.45f, 0.0f,  0.4f  }, { ".......x......x.", ".......x...x..x." } },
        { kClosedHat, { 1.1f,   40, 0.55f, 0.65f, 0.3f,  0.0f,  0.4f  }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.x." } } },
      { { "x.....x...x..s.x", "0000003000500800" } } },
    { "TIN CUPS", "2014", kStoreBoxes, { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kTriplet, 0.0f, 12, kSong, 0.4f, 0.05f, 0.2f, 0.15f, "AB" },
      { kPulse, kC3, 700, 0.35f, 0.3f, 120, 30, 0.0f, 0.45f },
      { { kKick,      {   56,  400, 0.45f, 0.4f,  0.25f, 0.1f,  0.85f }, { "X.....X.....x...", "X.....X..x..x..." } },
        { kClap,      { 1300,  220, 0.5f,  0.35f, 0.2f,  0.0f,  0.5f  }, { "...X.....X..x...", "...X.....X..x..." } },
        { kRim,       { 1150,   35, 0.6f,  0.55f, 0.55f, 0.0f,  0.45f }, { ".x..x..x..x.x...", ".xx.x..x.xx.x..." } },
        { kMetal,     { 1.4f,  200, 0.65f, 0.05f, 0.35f, 0.0f,  0.3f  }, { "..x..x..x..x.xx.", "..x..x..x..x..x." } } },
      { { "x..x..x.sx......", "0005007030000000" } } },
    { "THE LIGHT STEP", "2014", kStoreBoxes, { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.1f, "AB" },
      { kPulse, kC2, 450, 0.4f, 0.4f, 220, 50, 0.05f, 0.5f },
      { { kKick,      {   54,  480, 0.4f,  0.45f, 0.25f, 0.15f, 0.85f }, { "X...X...X...X...", "X...X...X...X.x." } },
        { kClap,      { 1300,  220, 0.5f,  0.35f, 0.2f,  0.0f,  0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.15f,  35, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "..x...x...x...x.", "..x...x...x..xx." } },
        { kRim,       { 1150,   35, 0.55f, 0.55f, 0.55f, 0.0f,  0.4f  }, { "x..x..x...x.....", "x..x..x...x..x.." } } },
      { { "..x.x.x...x.x.x.", "0070c070007050a0" } } },

    // ---- 2016: the mouse, small and nimble ----
    { "MOUSE IN THE WALL", "2016", kStoreBoxes, { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.15f, 16, kSong, 0.45f, 0.1f, 0.2f, 0.1f, "AAAB" },
      { kSquare, kC3, 600, 0.45f, 0.5f, 140, 35, 0.05f, 0.45f },
      { { kKick,      {   54,  450, 0.5f,  0.5f,  0.25f, 0.25f, 0.85f }, { "X......x..X.....", "X......x..X...x." } },
        { kRim,       { 1300,   25, 0.65f, 0.7f,  0.3f,  0.05f, 0.4f  }, { "...x.x.....x.x..", "...x.x....xx.x.x" } },
        { kClosedHat, { 1.3f,   25, 0.7f,  0.65f, 0.35f, 0.0f,  0.4f  }, { "x.xxx.xxx.xxx.xx", "xxxxx.xxx.xxx.xx" } },
        { kTom,       {  220,  150, 0.55f, 0.4f,  0.2f,  0.05f, 0.35f }, { "......x.........", "......x.....x..." } } },
      { { "x..x..x...x.x...", "000c00a000705000" } } },
    { "TWELVE BITS OF RAIN", "2016", kStoreBoxes, { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.15f, "AB" },
      { kPulse, kC3, 650, 0.35f, 0.3f, 130, 30, 0.0f, 0.45f },
      { { kKick,      {   52,  500, 0.5f,  0.5f,  0.25f, 0.2f,  0.85f }, { "X.......X.......", "X.......X..x...." } },
        { kSnare,     {  210,  180, 0.6f,  0.55f, 0.3f,  0.1f,  0.5f  }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 1.25f,  30, 0.7f,  0.65f, 0.35f, 0.0f,  0.45f }, { "xxxxxxxxxxxxxxxx", "xxxxxxxxxxxxXxXx" } },
        { kOpenHat,   { 1.2f,  300, 0.7f,  0.65f, 0.35f, 0.0f,  0.3f  }, { "......x.......x.", "..x...x...x...x." } } },
      { { "x.x.x.x.x.x.x.x.", "00c0a07050705030" } } },
    { "WIRE AND SKIN", "2016", kStoreBoxes, { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.0f, "AAAB" },
      { kSquare, kC2, 420, 0.5f, 0.5f, 200, 45, 0.2f, 0.55f },
      { { kKick,      {   52,  550, 0.5f,  0.5f,  0.25f, 0.25f, 0.9f  }, { "X.....X...X.....", "X.....X...X...X." } },
        { kSnare,     {  215,  200, 0.6f,  0.6f,  0.3f,  0.15f, 0.55f }, { "....X.......X...", "....X..x....X..." } },
        { kTom,       {  130,  300, 0.5f,  0.35f, 0.55f, 0.05f, 0.45f }, { "...x.......x....", "...x.......x..x." } },
        { kClosedHat, { 1.15f,  35, 0.65f, 0.65f, 0.35f, 0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.xxx." } } },
      { { "X.....x...x.x...", "0000007000a05000" } } },

    // ---- TESKA: dark, low and long ----
    { "FIRST BUS", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.15f, 0.3f, -0.1f, "AAAB" },
      { kSaw, kC2, 260, 0.45f, 0.45f, 400, 80, 0.15f, 0.55f },
      { { kKick,      {   42, 1300, 0.25f, 0.35f, 0.45f, 0.2f,  0.9f  }, { "X.......X.......", "X.......X.x....." } },
        { kSnare,     {  170,  380, 0.35f, 0.45f, 0.55f, 0.05f, 0.55f }, { "....X.......X...", "....X.......X.x." } },
        { kClosedHat, { 0.85f,  60, 0.35f, 0.65f, 0.55f, 0.0f,  0.4f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } },
        { kOpenHat,   { 0.85f, 600, 0.35f, 0.65f, 0.55f, 0.0f,  0.35f }, { "..............x.", "......x.......x." } } },
      { { "x.......x.x.s...", "0000000007050300" } } },
    { "FROST ON THE GLASS", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.1f, 16, kSong, 0.45f, 0.05f, 0.2f, 0.1f, "AAAB" },
      { kPulse, kC2, 350, 0.5f, 0.3f, 300, 70, 0.0f, 0.5f },
      { { kKick,      {   44, 1200, 0.3f,  0.35f, 0.45f, 0.15f, 0.85f }, { "X.........X.....", "X.........X...x." } },
        { kClosedHat, { 0.9f,   45, 0.5f,  0.65f, 0.6f,  0.0f,  0.45f }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.x." } },
        { kRim,       {  700,   70, 0.4f,  0.35f, 0.9f,  0.0f,  0.4f  }, { "....x.......x...", "....x.......x..x" } },
        { kMetal,     { 1.1f, 1800, 0.55f, 0.7f,  0.8f,  0.0f,  0.3f  }, { "X...............", "X.......x......." } } },
      { { "x.....x.....x...", "000000700000a000" } } },
    { "DEEP GREEN WATER", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.2f, 16, kSong, 0.5f, 0.15f, 0.25f, -0.4f, "AB" },
      { kSaw, kC1, 150, 0.6f, 0.35f, 1500, 200, 0.1f, 0.6f },
      { { kKick,      {   40, 1600, 0.2f,  0.35f, 0.5f,  0.2f,  0.9f  }, { "X.........X.....", "X.........X...x." } },
        { kTom,       {   75, 1000, 0.25f, 0.3f,  0.3f,  0.05f, 0.5f  }, { "......x.......x.", "......x...x...x." } },
        { kClosedHat, { 0.8f,   70, 0.3f,  0.65f, 0.55f, 0.0f,  0.35f }, { "..x...x...x...x.", "..x...x...x..xx." } },
        { kMetal,     { 0.75f, 3200, 0.3f, 0.6f,  0.8f,  0.0f,  0.3f  }, { "X...............", "X.......x......." } } },
      { { "X.......s...x...", "0000000070005000" } } },
    { "THE LAST DANCER", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.25f, 16, kSong, 0.55f, 0.2f, 0.3f, -0.05f, "AAAB" },
      { kSaw, kC2, 320, 0.55f, 0.55f, 250, 60, 0.25f, 0.6f },
      { { kKick,      {   44, 1100, 0.3f,  0.4f,  0.45f, 0.25f, 0.9f  }, { "X...X...X...X...", "X...X...X...X..." } },
        { kClap,      {  950,  550, 0.35f, 0.55f, 0.7f,  0.0f,  0.55f }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 0.85f,  55, 0.35f, 0.65f, 0.55f, 0.0f,  0.45f }, { "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x" } },
        { kOpenHat,   { 0.85f, 650, 0.35f, 0.65f, 0.55f, 0.0f,  0.4f  }, { "..x...x...x...x.", "..x...x...x...X." } } },
      { { "..X..x....X..x..", "0070070000700a00" }, { "..X..x....X..s.x", "0070070000700a0c" } } },
    { "NORTH WINDOW", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.1f, 0.25f, -0.2f, "AAAB" },
      { kSquare, kC2, 240, 0.5f, 0.4f, 600, 120, 0.1f, 0.55f },
      { { kKick,      {   42, 1400, 0.25f, 0.35f, 0.45f, 0.2f,  0.9f  }, { "X.......X.......", "X.....x.X......." } },
        { kSnare,     {  165,  420, 0.3f,  0.45f, 0.6f,  0.05f, 0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 0.85f,  60, 0.35f, 0.65f, 0.55f, 0.0f,  0.4f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } },
        { kMetal,     { 0.8f, 2400, 0.35f, 0.5f,  0.75f, 0.0f,  0.3f  }, { "..............x.", "......x.......x." } } },
      { { "x.....x.x.......", "0000003050000000" } } },

    // ---- 2013 again ----
    { "BRASS BAND AT TWO", "2013", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.15f, 16, kSong, 0.6f, 0.2f, 0.3f, 0.05f, "AB" },
      { kSaw, kC2, 450, 0.4f, 0.6f, 180, 40, 0.3f, 0.6f },
      { { kKick,      {   50,  650, 0.45f, 0.55f, 0.3f,  0.35f, 0.9f  }, { "X.......X.......", "X.......X.....x." } },
        { kSnare,     {  200,  200, 0.6f,  0.65f, 0.3f,  0.2f,  0.6f  }, { "....X..x....X.xx", "..xxX..x..xxXXXX" } },
        { kTom,       {   95,  450, 0.35f, 0.4f,  0.15f, 0.05f, 0.5f  }, { "........x.......", "........x...x..." } },
        { kClosedHat, { 1.1f,   40, 0.6f,  0.65f, 0.4f,  0.0f,  0.45f }, { "x...x...x...x...", "x...x...x...x.x." } } },
      { { "x...x...x...x...", "0000700000007000" }, { "x...x...x.x.x.x.", "0000700000305070" } } },
    { "CHAINS ON THE DOOR", "2013", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.0f, 16, kSong, 0.6f, 0.35f, 0.45f, -0.1f, "AAAB" },
      { kSaw, kC2, 300, 0.65f, 0.6f, 200, 50, 0.5f, 0.6f },
      { { kKick,      {   48,  700, 0.55f, 0.65f, 0.3f,  0.5f,  0.95f }, { "X...X...X...X...", "X...X...X..XX..." } },
        { kSnare,     {  190,  250, 0.6f,  0.5f,  0.4f,  0.35f, 0.6f  }, { "....X.......X...", "....X.......X.xX" } },
        { kClosedHat, { 1.1f,   35, 0.65f, 0.65f, 0.4f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.xxxx" } },
        { kMetal,     { 0.9f,  700, 0.5f,  0.6f,  0.6f,  0.1f,  0.35f }, { "..X.....X.....X.", "..X.....X..X..X." } } },
      { { "X.xX..x.X.xX..x.", "0003000000080070" } } },

    // ---- 2014 again ----
    { "CANDLE STUBS", "2014", kStoreBoxes, { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.15f, 16, kSong, 0.45f, 0.1f, 0.2f, -0.2f, "AB" },
      { kSquare, kC2, 250, 0.35f, 0.3f, 700, 110, 0.05f, 0.5f },
      { { kKick,      {   54,  520, 0.4f,  0.45f, 0.25f, 0.1f,  0.8f  }, { "X.........X.....", "X.........X..x.." } },
        { kSnare,     {  205,  190, 0.5f,  0.55f, 0.3f,  0.05f, 0.45f }, { "....x.......x...", "....x.......x..x" } },
        { kClosedHat, { 1.15f,  35, 0.55f, 0.65f, 0.3f,  0.0f,  0.4f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." } },
        { kTom,       {  125,  320, 0.4f,  0.3f,  0.5f,  0.0f,  0.4f  }, { "..............x.", "..........x...x." } } },
      { { "x.......x...x...", "0000000050003000" } } },
    { "WINDOW BOXES", "2014", kStoreBoxes, { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.1f, "AAAB" },
      { kPulse, kC2, 480, 0.4f, 0.45f, 200, 50, 0.05f, 0.5f },
      { { kKick,      {   54,  500, 0.4f,  0.45f, 0.25f, 0.15f, 0.85f }, { "X...X...X...X...", "X...X...X...X.x." } },
        { kClap,      { 1300,  220, 0.55f, 0.35f, 0.2f,  0.0f,  0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.15f,  35, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "..x...x...x...x.", "..x...x...x.x.x." } },
        { kTom,       {  140,  300, 0.45f, 0.3f,  0.5f,  0.0f,  0.4f  }, { ".......x........", ".......x.....x.." } } },
      { { "..x...x...x...x.", "0030005000300070" } } },

    // ---- 2016 again ----
    { "THE PANTRY", "2016", kStoreBoxes, { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.05f, "AB" },
      { kSquare, kC2, 380, 0.45f, 0.5f, 160, 40, 0.1f, 0.5f },
      { { kKick,      {   54,  420, 0.5f,  0.5f,  0.25f, 0.2f,  0.85f }, { "X.......X..x....", "X.......X..x..x." } },
        { kRim,       { 1250,   30, 0.6f,  0.65f, 0.7f,  0.05f, 0.45f }, { "..x..x....x..x..", "..x..x....x..xx." } },
        { kClosedHat, { 1.2f,   30, 0.65f, 0.65f, 0.35f, 0.0f,  0.4f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } },
        { kMetal,     { 1.5f,  150, 0.65f, 0.0f,  0.3f,  0.0f,  0.3f  }, { "....x.......x...", "....x.....x.x..." } } },
      { { "x..x....x..x..x.", "0007000000050080" } } },
    { "STATIC ON THE RADIO", "2016", kStoreBoxes, { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.55f, 0.25f, 0.35f, 0.15f, "AAAB" },
      { kPulse, kC2, 550, 0.7f, 0.7f, 150, 35, 0.3f, 0.55f },
      { { kKick,      {   52,  450, 0.55f, 0.5f,  0.25f, 0.3f,  0.9f  }, { "X...X...X...X...", "X...X...X...X..." } },
        { kClap,      { 1400,  200, 0.65f, 0.3f,  0.25f, 0.1f,  0.5f  }, { "....X.......X...", "....X.......X.X." } },
        { kClosedHat, { 1.3f,   25, 0.75f, 0.65f, 0.35f, 0.0f,  0.45f }, { "xxxxxxxxxxxxxxxx", "xxXxxxXxxxXxxxXx" } },
        { kOpenHat,   { 1.3f,  220, 0.75f, 0.65f, 0.35f, 0.0f,  0.35f }, { "..x...x...x...x.", "..x...x...x...x." } } },
      { { "x.sxX.sxx.sxX.Sx", "00c0007a00c05a70" } } },

    // ---- TESKA again ----
    { "SLEEPERS ON THE STAIRS", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.3f, 16, kSong, 0.45f, 0.1f, 0.2f, -0.25f, "AB" },
      { kSaw, kC1, 180, 0.4f, 0.2f, 1100, 160, 0.05f, 0.55f },
      { { kKick,      {   42, 1300, 0.25f, 0.35f, 0.45f, 0.15f, 0.85f }, { "X.........x.....", "X.........x....." } },
        { kRim,       {  650,   80, 0.35f, 0.35f, 0.9f,  0.0f,  0.4f  }, { "..x...x...x...x.", "..x...x...x..xx." } },
        { kTom,       {   80,  700, 0.3f,  0.3f,  0.3f,  0.05f, 0.5f  }, { "......x.......x.", "...x..x....x..x." } },
        { kClap,      {  950,  600, 0.35f, 0.55f, 0.7f,  0.0f,  0.45f }, { "....x.......x...", "....x.......x..." } } },
      { { "X.......x.....x.", "0000000070000050" } } },
    { "BELLS UNDER SNOW", "TESKA", kStoreBoxes, { 3, 3, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.1f, 16, kSong, 0.4f, 0.05f, 0.15f, -0.15f, "AAAB" },
      { kPulse, kC3, 300, 0.3f, 0.25f, 800, 100, 0.0f, 0.45f },
      { { kKick,      {   44, 1200, 0.2f,  0.3f,  0.45f, 0.1f,  0.8f  }, { "X.......X.......", "X.......X.....x." } },
        { kMetal,     { 1.2f, 3500, 0.5f,  0.9f,  0.85f, 0.0f,  0.35f }, { "X.......x.......", "X...x...x......." } },
        { kClosedHat, { 0.9f,   50, 0.3f,  0.65f, 0.6f,  0.0f,  0.35f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } },
        { kRim,       {  650,   90, 0.3f,  0.3f,  0.95f, 0.0f,  0.35f }, { "......x.......x.", "......x....x..x." } } },
      { { "x.......x.......", "00000000c0000000" } } },

    // ---- MIXED and THE ROUNDS, interleaved as the list has them ----
    { "HOLLOW TRUNK", "MIXED", kStoreBoxes, { 0, 3, 3, 3, 3, 1, 3, 3 },
      { kSixteenth, 0.2f, 16, kSong, 0.5f, 0.15f, 0.25f, -0.1f, "AB" },
      { kSaw, kC2, 220, 0.5f, 0.45f, 500, 90, 0.15f, 0.55f },
      { { kKick,      {   48,  800, 0.4f,  0.5f,  0.3f,  0.4f,  0.9f  }, { "X.....X...X.....", "X.....X...X...x." } },
        { kTom,       {   85,  800, 0.3f,  0.3f,  0.6f,  0.05f, 0.55f }, { "...x.......x..x.", "...x...x...x..x." } },
        { kRim,       {  650,   80, 0.35f, 0.35f, 0.95f, 0.0f,  0.45f }, { "x..x..x...x.x...", "x..x..x...x.x..x" } },
        { kClap,      {  950,  550, 0.35f, 0.5f,  0.6f,  0.0f,  0.45f }, { "....x.......x...", "....x.......x..." } } },
      { { "x.....x...x.x...", "0000003000507000" } } },
    { "LAMPS GOING OUT", "THE ROUNDS", kStoreBoxes, { 0, 1, 3, 3, 3, 3, 3, 3 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.15f, 0.25f, -0.2f, "AAAABBBBCCCCDDDD" },
      { kSaw, kC2, 230, 0.45f, 0.4f, 500, 100, 0.15f, 0.5f },
      { { kKick,      {   45, 1000, 0.35f, 0.5f,  0.4f,  0.3f,  0.9f  }, { "X...x...X...x...", "X...x...X...x...", "X.......X.......", "X..............." } },
        { kSnare,     {  200,  220, 0.5f,  0.55f, 0.35f, 0.05f, 0.55f }, { "....X.......X...", "....X.......X...", nullptr,            nullptr } },
        { kClosedHat, { 0.9f,   55, 0.4f,  0.65f, 0.55f, 0.0f,  0.45f }, { "xxxxxxxxxxxxxxxx", "x.x.x.x.x.x.x.x.", "x...x...x...x...", nullptr } },
        { kMetal,     { 0.75f, 3000, 0.3f, 0.2f,  0.8f,  0.0f,  0.3f  }, { nullptr,            nullptr,            "X...............", "X..............." } } },
      { { "..x...x...x.s.x.", "0000000000003570" }, { "..x...x...x...x.", "0000000000000000" },
        { "x.......s.x.....", "0000000035000000" }, { "x...............", "0000000000000000" } } },
    { "ALL FOUR", "MIXED", kVoiceEachLane, { 0, 1, 0, 2, 3, 1, 2, 3 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.0f, "AAAB" },
      { kSaw, kC2, 320, 0.5f, 0.5f, 260, 60, 0.2f, 0.55f },
      { { kKick,      {}, { "X...x...X...x...", "X...x...X...x..." } },
        { kSnare,     {}, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, {}, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } },
        { kOpenHat,   {}, { "..............x.", "..............x." } },
        { kTom,       {}, { "..........x.....", "..........x..x.." } } },
      { { "..x...x...x...x.", "0000000000000000" }, { "..x...x...x.s.x.", "0000000000007030" } } },
    { "THE BAND GOES HOME", "MIXED", kStoreBoxes, { 0, 1, 0, 0, 3, 1, 0, 3 },
      { kSixteenth, 0.2f, 16, kSong, 0.55f, 0.15f, 0.3f, -0.15f, "AB" },
      { kSaw, kC2, 300, 0.45f, 0.5f, 350, 70, 0.2f, 0.55f },
      { { kKick,      {   50,  700, 0.45f, 0.55f, 0.3f,  0.35f, 0.9f  }, { "X.......X.......", "X.......X.....x." } },
        { kSnare,     {  205,  200, 0.55f, 0.55f, 0.3f,  0.05f, 0.55f }, { "....X.......X...", "....X..x....X.xx" } },
        { kTom,       {   85,  750, 0.3f,  0.3f,  0.2f,  0.05f, 0.5f  }, { "..........x.....", "........x.x.x..." } },
        { kClosedHat, { 1.15f,  35, 0.6f,  0.65f, 0.3f,  0.0f,  0.4f  }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.x." } },
        { kMetal,     { 0.8f, 2400, 0.35f, 0.6f,  0.7f,  0.0f,  0.3f  }, { "X...............", "X.......x......." } } },
      { { "x.....x.x...x...", "0000007050003000" }, { "x.....x.x...s.x.", "0000007050003000" } } },
    { "CONGAS IN THE YARD", "MIXED", kStoreBoxes, { 0, 2, 2, 2, 1, 2, 2, 2 },
      { kSixteenth, 0.2f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.0f, "AAAB" },
      { kSquare, kC2, 400, 0.4f, 0.45f, 220, 50, 0.1f, 0.5f },
      { { kKick,      {   50,  650, 0.4f,  0.5f,  0.3f,  0.3f,  0.85f }, { "X.....x...X.....", "X.....x...X..x.." } },
        { kTom,       {  180,  260, 0.5f,  0.1f,  0.9f,  0.0f,  0.55f }, { "..X.xx....X.x.x.", "..X.xx..x.X.xx.x" } },
        { kRim,       { 1250,   30, 0.6f,  0.65f, 0.6f,  0.05f, 0.45f }, { "x..x..x...x.x...", "x..x..x...x.x..." } },
        { kClosedHat, { 1.2f,   30, 0.65f, 0.65f, 0.35f, 0.0f,  0.4f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } } },
      { { "x..x..x...x..x..", "0007005000705000" } } },
    { "FROM MIDNIGHT TO DAWN", "THE ROUNDS", kStoreBoxes, { 0, 0, 0, 0, 0, 0, 0, 3 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.2f, 0.3f, -0.1f, "AABBBBCCCCBBCCCD" },
      { kSaw, kC2, 340, 0.5f, 0.5f, 300, 70, 0.2f, 0.55f },
      { { kKick,      {   48,  700, 0.45f, 0.6f,  0.3f,  0.4f,  0.9f  }, { "X...X...X...X...", "X...X...X...X...", "X...X...X...X...", "X...X...X......." } },
        { kClosedHat, { 1.1f,   40, 0.6f,  0.65f, 0.4f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "x.x.x.x." } },
        { kMetal,     { 0.8f, 2800, 0.35f, 0.6f,  0.75f, 0.0f,  0.3f  }, { "X...............", nullptr,            nullptr,            nullptr } },
        { kSnare,     {  195,  230, 0.55f, 0.6f,  0.35f, 0.2f,  0.55f }, { nullptr,            "....X.......X...", "....X.......X...", "....X...x.x.xxxx" } },
        { kOpenHat,   { 1.1f,  320, 0.6f,  0.65f, 0.4f,  0.0f,  0.4f  }, { nullptr,            "..x...x...x...x.", "..x...x...x...x.", nullptr } } },
      { { "..x...x...x...x.", "0000000000000000" }, { "x.x...x.x.x...x.", "0000007000300050" },
        { "..X...x...X.s.x.", "0070007000a07050" }, { "X.......x.x.x...", "0000000050703000" } } },
    { "THE DANCE ENDS", "THE ROUNDS", kStoreBoxes, { 3, 1, 1, 1, 1, 1, 1, 3 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.1f, 0.2f, -0.2f, "AAABAAABCCD" },
      { kPulse, kC2, 220, 0.4f, 0.35f, 600, 120, 0.1f, 0.55f },
      { { kKick,      {   42, 1400, 0.3f,  0.4f,  0.45f, 0.3f,  0.9f  }, { "X...X...X...X...", "X...X...X...X...", "X.......X.......", "X..............." } },
        { kClap,      { 1300,  220, 0.5f,  0.35f, 0.2f,  0.0f,  0.5f  }, { "....X.......X...", "....X.......X.X.", "....X.......X...", nullptr } },
        { kClosedHat, { 1.15f,  35, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxxxx", nullptr,            nullptr } },
        { kOpenHat,   { 1.15f, 260, 0.6f,  0.65f, 0.3f,  0.0f,  0.4f  }, { "..x...x...x...x.", "..x...x...x...X.", "..x...x...x...x.", "X..............." } } },
      { { "..X...x...X...x.", "0000000000000000" }, { "..X...x...X.s.x.", "0000000000007030" },
        { "x.......x.......", "0000000050000000" }, { "X...............", "0000000000000000" } },
      false },
};
// clang-format on

} // namespace varo::quelimar::recipes

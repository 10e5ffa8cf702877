/*
 * Supplies the constant tables that the house's preset list is made from: one shared beat meant
 * for eight boxes, and a list of self-contained rows. A row picks the boxes, sets the sequencer
 * and bus through its Globals, and gives up to five lanes their knobs and step texts. Nothing is
 * computed here, so whoever reads the tables has to tell markers from real values: drum -1 is an
 * unused lane row, a null step text is a pattern that is not written, and kKeep in the Level
 * column asks for the default Level. The enums name the numbers used in the Globals.
 */
#pragma once

// The recipes of MAVESSA's factory presets, one preset a block and one lane a line. Read only by
// MavessaPresets.cpp. Every value is stored as written: knob values are on the house's old knob
// curves and are carried onto the current ones once the whole list stands.

#include "presets/RecipeRows.h"

namespace varo::mavessa::recipes
{

// A plain enum with int beneath it, so that a name converts by itself to the int rate field of
// Globals inside the braces; a scoped enum would need a cast in every row. The explicit numbers
// are what gets stored, so reordering or renumbering the names changes how existing rows play.
enum Rate : int
{
    // THREE STEPS HOME is the one row that uses it, together with length 12. Twelve eighths make
    // six quarters, which is two bars of three. Its step texts are twelve characters long to
    // match, so the end of each text is written as a rest on step 13, and steps 14 to 16 are left
    // as they were.
    kEighth = 0,
    // PAPER DOORS is the one row that uses it, also with length 12. Counted in threes, the twelve
    // steps form four groups, and the clap's accents on steps 4 and 10 open the second and the
    // fourth group. A new row at this rate needs a length that divides by three if its groups are
    // to line up when the pattern repeats.
    kTriplet = 1,
    // The rate of 35 of the 38 rows in the list and of the shared box beat. All of them pair it
    // with length 16, which fills one 4/4 bar. Basics.cpp stores the same number 2 for "1/16" in
    // the product's own state.
    kSixteenth = 2,
    // Used by 8 BITS OF RAIN alone. It keeps length 16, so a pattern fills half a 4/4 bar, and the
    // song "AB" takes one bar where the same song at kSixteenth takes two.
    kThirtySecond = 3
};

// Tells whether the song text in the same Globals is meant to be followed. The numbers belong to
// this house and differ in meaning from the product's play modes: Basics.cpp selects "A A A B"
// with the play number 3, while a row here spells the same order out as the song "AAAB" and sets
// kSong. Do not copy a play number from one table to the other. Like Rate, it is a plain enum so
// that it converts to the int field.
enum Play : int
{
    // The four rows with this value (THREE STEPS HOME, NIGHT BUS, CHAIN LINK and DANCING BEAR)
    // have an empty song text. They still carry a B text for each lane, so there is a variation to
    // switch to: the kick of NIGHT BUS gains a hit on step 14 in B.
    kPattern = 0,
    // Rows with this value need a song text, and each of them has one. Its letters fill the song
    // from slot 1, so "AAAB" puts pattern A in slots 1 to 3 and B in slot 4. The longest songs
    // here have sixteen letters, as in THE WATCHMAN'S ROUND. Use C or D in a song only where some
    // lane has a third or fourth step text, since a letter by itself brings no notes; in this list
    // that holds for THE ROUNDS.
    kSong = 1
};

/** A Level left at the table's default. */
constexpr float kKeep = -1.0f;

using Knobs = varo::orvata::RecipeKnobs;
using Lane = varo::orvata::RecipeLane;
using Globals = varo::orvata::RecipeGlobals;

// An aggregate filled by position, so the order of the fields is part of the format of every row.
// Swapping two fields of the same type, such as name and group, would still compile and quietly
// mix up the texts. New fields belong at the end with a default, as songLoops shows, because
// existing rows can then stay as they are. The texts are pointers to string literals, which live
// as long as the program, so nobody has to free or copy them. Whole numbers such as 380 are
// accepted in the float columns because they are constants that a float holds exactly.
struct Recipe
{
    // The name should be unique. When the product's list is built, a name that is already taken by
    // an earlier preset gets the separator and "MAVESSA" added to it. As this house is added after
    // the own kits, YEMBA and ZUNTAR, a clash with any of those changes the name here and not
    // theirs. Of two equal names within this house, the later one is changed.
    const char* name;
    // Becomes the second half of the product's heading: "1979" turns into the house name, the
    // separator and "1979". The text "INIT" has a special effect, because addHousePreset skips a
    // preset with that group. Rows of one group stand together in the list, so keep a new row
    // inside its block. Since a program number is a position in the product's list, adding or
    // removing a preset here shifts the numbers of those after it, the whole of QUELIMAR included.
    const char* group;
    // Box numbers count from 0 in the order of boxNames, so 0 is "BOX OF 1979", 5 is "BOX OF 2009"
    // and 6 is "BOX OF 2013". There are eight entries although a row describes at most five lanes,
    // so the lanes without a row get a box too. In the year groups all eight numbers are equal;
    // the rows under MIXED and some of THE ROUNDS combine boxes. An entry left out would become 0
    // and silently choose the first box, so write all eight.
    int boxes[8];
    // Read by position: in FIRST LIGHT the values mean swing 0, length 16, song play, accent 0.5,
    // heat 0.1, press 0.15 and tilt -0.1. Tilt is the one bus value that goes below zero in these
    // rows, from -0.45 in RIVER FOG to 0.2 in BRIGHT WINDOW. Heat and press sit next to each other
    // and have the same type, so a swapped pair would go unnoticed by the compiler.
    Globals globals;
    // A sixth row would not compile, and rows left out keep drum -1, so -1 must be tested before
    // the drum is used as an index. The drum field decides the lane, not the row's position. Tune
    // depends on the drum: kicks have 40 to 62, closed hats 0.85 to 1.2, so compare it within one
    // drum. Missing step texts are null. A short text differs from null: the closed hat's
    // "x.x.x.x." in THE WATCHMAN'S ROUND writes eight steps and a rest on step 9, then leaves
    // steps 10 to 16 as they were.
    Lane lanes[5];
    // Last in the struct and true by default, so a row mentions it only to turn it off. ONCE
    // THROUGH THE TOWN is the one row that does. Its song "ABBBBBBCD" has nine slots: A once, B
    // six times, then C and D. D is written as an ending, with a single accented hit on step 1 for
    // kick and tom and null texts for closed hat and snare. A row that sets the flag has to put it
    // after the closing brace of the lanes.
    bool songLoops = true;
};

// "THE BOXES": one shared beat; each preset takes its box's whole voicing and stores no knobs.
constexpr const char* boxNames[8] = {
    "BOX OF 1979", "BOX OF 1980", "BOX OF 1984", "BOX OF 2004",
    "BOX OF 2007", "BOX OF 2009", "BOX OF 2013", "BOX OF 2016",
};

// Uses the same field order as the Globals of a list row. The presets of this set share these
// values, so what is heard to differ between them is the box; changing a number here changes all
// of them together. The song plays A three times and then B, which is why the lanes below put
// their variation in the second text.
constexpr Globals boxesGlobals { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.0f, "AAAB" };

// The empty braces make all seven knobs 0, Level included, and 0 is not the kKeep marker. These
// knobs must therefore not be stored: a Level of 0 would replace the box's own. The texts of
// sixteen dots are deliberate as well, since they write rests, whereas null would leave the
// pattern unwritten. Open hat and clap thus stay silent in A and enter in B, with accents on step
// 15 and step 13. The closed hat drops its step 15 in B, which leaves that step to the open hat,
// and the kick adds a hit there.
constexpr Lane boxesLanes[5] = {
    { kKick,      {}, { "X...x...X...x...", "X...x...X...x.x." } },
    { kSnare,     {}, { "....X.......X...", "....X.......X..x" } },
    { kClosedHat, {}, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." } },
    { kOpenHat,   {}, { "................", "..............X." } },
    { kClap,      {}, { "................", "............X..." } },
};

// clang-format off
constexpr Recipe list[] = {
    // ---- 1979: the preset box, small and dry ----
    { "FIRST LIGHT", "1979", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.15f, -0.1f, "AAAB" },
      { { kKick,      {   58,  380, 0.3f,  0.4f,  0.3f,  0.1f,  0.9f  }, { "X.......x.x.....", "X.......x.x...x." } },
        { kSnare,     {  210,  200, 0.5f,  0.7f,  0.4f,  0.1f,  kKeep }, { "....X.......X...", "....X.......X.XX" } },
        { kClosedHat, {    1,   45, 0.5f,  0.0f,  0.2f,  0.0f,  0.6f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." } },
        { kOpenHat,   {    1,  300, 0.5f,  0.0f,  0.2f,  0.0f,  0.5f  }, { "................", "..............X." } } } },
    { "SHOP WINDOW", "1979", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.0f, 16, kSong, 0.4f, 0.15f, 0.2f, 0.0f, "AB" },
      { { kKick,      {   60,  340, 0.3f,  0.35f, 0.3f,  0.1f,  0.85f }, { "X.....x.X.......", "X.....x.X.....x." } },
        { kRim,       {  900,   35, 0.55f, 0.6f,  0.5f,  0.0f,  0.5f  }, { "....x.......x...", "....x.......x.x." } },
        { kClosedHat, {    1,   40, 0.55f, 0.0f,  0.15f, 0.0f,  0.55f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.xxx.x." } },
        { kMetal,     { 1.2f,  600, 0.5f,  0.1f,  0.3f,  0.0f,  0.35f }, { "..............x.", "......x.......x." } } } },
    { "SLOW TRAM", "1979", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.2f, 16, kSong, 0.5f, 0.1f, 0.15f, -0.15f, "AAAB" },
      { { kKick,      {   56,  420, 0.25f, 0.3f,  0.3f,  0.1f,  0.85f }, { "X.......X.x.....", "X.......X.x...x." } },
        { kSnare,     {  200,  180, 0.4f,  0.6f,  0.35f, 0.0f,  0.55f }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 0.95f,  50, 0.45f, 0.0f,  0.2f,  0.0f,  0.5f  }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.x." } },
        { kRim,       {  760,   40, 0.45f, 0.55f, 0.6f,  0.0f,  0.4f  }, { "..x.......x.....", "..x.......x..x.." } } } },
    { "THREE STEPS HOME", "1979", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kEighth, 0.0f, 12, kPattern, 0.5f, 0.05f, 0.1f, -0.2f, "" },
      { { kKick,      {   56,  400, 0.3f,  0.3f,  0.3f,  0.1f,  0.9f  }, { "X.....x.....", "X.....x....." } },
        { kSnare,     {  200,  160, 0.4f,  0.6f,  0.3f,  0.0f,  0.6f  }, { "..x.x...x.x.", "..x.x...x.x." } },
        { kRim,       {  820,   40, 0.5f,  0.6f,  0.5f,  0.0f,  0.5f  }, { "...........x", "...........x" } },
        { kClosedHat, {    1,   40, 0.5f,  0.0f,  0.2f,  0.0f,  0.55f }, { "xxxxxxxxxxxx", "xxxxxxxxxxxx" } } } },
    { "CORNER CAFE", "1979", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.1f, 0.2f, -0.05f, "AB" },
      { { kKick,      {   62,  300, 0.25f, 0.3f,  0.3f,  0.05f, 0.8f  }, { "X..x....X..x....", "X..x....X..x..x." } },
        { kRim,       { 1000,   30, 0.55f, 0.6f,  0.7f,  0.0f,  0.5f  }, { "x..x..x...x..x..", "x..x..x...x..x.x" } },
        { kTom,       {  140,  240, 0.3f,  0.25f, 0.35f, 0.0f,  0.45f }, { ".......x......x.", "......x.......xx" } },
        { kClosedHat, { 1.05f,  35, 0.55f, 0.0f,  0.15f, 0.0f,  0.45f }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.xx" } } } },
    { "NIGHT BUS", "1979", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.1f, 16, kPattern, 0.5f, 0.15f, 0.25f, -0.2f, "" },
      { { kKick,      {   54,  450, 0.25f, 0.4f,  0.35f, 0.1f,  0.85f }, { "X.........X.....", "X.........X..x.." } },
        { kSnare,     {  190,  220, 0.35f, 0.55f, 0.4f,  0.05f, 0.5f  }, { "....X.......X...", "....X.......X.x." } },
        { kClosedHat, { 0.9f,   45, 0.4f,  0.0f,  0.2f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } },
        { kOpenHat,   { 0.9f,  350, 0.4f,  0.0f,  0.25f, 0.0f,  0.35f }, { "..............x.", "......x.......x." } } } },

    // ---- 1980: the rhythm box, a long boom and wooden rims ----
    { "BRIDGE", "1980", { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.0f, "AAAB" },
      { { kKick,      {   48,  800, 0.2f,  0.3f,  0.25f, 0.05f, 0.9f  }, { "X......X..X.....", "X......X..X...X." } },
        { kSnare,     {  175,  260, 0.4f,  0.5f,  0.35f, 0.05f, kKeep }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 0.95f,  45, 0.45f, 0.65f, 0.4f,  0.0f,  0.5f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.xxx." } },
        { kClap,      { 1100,  300, 0.4f,  0.45f, 0.35f, 0.0f,  0.5f  }, { "............X...", "....X.......X..." } } } },
    { "WOODEN STAIRS", "1980", { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.1f, 0.2f, -0.05f, "AAAB" },
      { { kKick,      {   50,  600, 0.2f,  0.3f,  0.25f, 0.05f, 0.85f }, { "X.......X.......", "X.......X.....x." } },
        { kRim,       {  700,   70, 0.4f,  0.4f,  0.9f,  0.0f,  0.5f  }, { "..x...x...x...x.", "..x...x...x.x.x." } },
        { kTom,       {  100,  450, 0.3f,  0.3f,  0.4f,  0.0f,  0.55f }, { "......x.......x.", "......x...x.x.x." } },
        { kClosedHat, { 0.95f,  40, 0.45f, 0.65f, 0.4f,  0.0f,  0.4f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } } } },
    { "DRUM IN THE CELLAR", "1980", { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.0f, 16, kSong, 0.6f, 0.25f, 0.35f, -0.3f, "AAAB" },
      { { kKick,      {   42, 1200, 0.15f, 0.35f, 0.3f,  0.1f,  0.95f }, { "X.....X...X.....", "X.....X...X...X." } },
        { kTom,       {   80,  700, 0.2f,  0.35f, 0.45f, 0.0f,  0.6f  }, { "...x.......x....", "...x.......x.xx." } },
        { kClap,      { 1000,  450, 0.3f,  0.5f,  0.6f,  0.0f,  0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kRim,       {  650,   80, 0.35f, 0.4f,  0.9f,  0.0f,  0.4f  }, { "..x...x...x...x.", "..x...x...x..x.x" } } } },
    { "LANTERN", "1980", { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.05f, "AB" },
      { { kKick,      {   50,  700, 0.2f,  0.3f,  0.25f, 0.05f, 0.85f }, { "X.......X.x.....", "X.......X.x...x." } },
        { kSnare,     {  180,  240, 0.4f,  0.5f,  0.35f, 0.05f, 0.55f }, { "....X.......X...", "....X.......X.x." } },
        { kClosedHat, { 0.95f,  45, 0.45f, 0.65f, 0.45f, 0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } },
        { kMetal,     { 0.85f, 1400, 0.4f, 0.0f,  0.9f,  0.0f,  0.35f }, { "X.......x.......", "X.....x...x....." } } } },
    { "CLOCK TOWER", "1980", { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.0f, 16, kSong, 0.45f, 0.1f, 0.2f, 0.1f, "AB" },
      { { kKick,      {   52,  650, 0.2f,  0.3f,  0.25f, 0.05f, 0.8f  }, { "X.......X.......", "X.......X.....x." } },
        { kRim,       {  720,   60, 0.45f, 0.45f, 0.9f,  0.0f,  0.5f  }, { "x...x...x...x...", "x...x...x...x.x." } },
        { kClosedHat, { 0.9f,   40, 0.4f,  0.65f, 0.4f,  0.0f,  0.45f }, { "..x...x...x...x.", "..x...x...x...xx" } },
        { kMetal,     { 0.8f, 2200, 0.35f, 0.6f,  0.95f, 0.0f,  0.4f  }, { "X...............", "X.......X......." } } } },
    { "PAPER DOORS", "1980", { 1, 1, 1, 1, 1, 1, 1, 1 },
      { kTriplet, 0.0f, 12, kSong, 0.5f, 0.05f, 0.2f, 0.0f, "AB" },
      { { kKick,      {   50,  650, 0.2f,  0.3f,  0.25f, 0.05f, 0.85f }, { "X.....X..x......", "X.....X..x....x." } },
        { kRim,       {  700,   60, 0.45f, 0.4f,  0.85f, 0.0f,  0.45f }, { "..x..x..x.x.x..x", "..x..x..xx..x..x" } },
        { kClap,      { 1100,  280, 0.4f,  0.4f,  0.35f, 0.0f,  0.5f  }, { "...X.....X..x...", "...X.....X..x..." } },
        { kClosedHat, { 0.95f,  40, 0.45f, 0.65f, 0.4f,  0.0f,  0.45f }, { "x.xx.xx.xx.x....", "x.xx.xx.xxxx...." } } } },

    // ---- 1984: the digital box, bright and clean ----
    { "GRAIN OF THE SCREEN", "1984", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.05f, "AAAB" },
      { { kKick,      {   55,  420, 0.4f,  0.5f,  0.2f,  0.15f, 0.85f }, { "X.......X.......", "X.......X.x....." } },
        { kSnare,     {  205,  230, 0.55f, 0.6f,  0.3f,  0.15f, kKeep }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 1.05f,  50, 0.6f,  0.65f, 0.3f,  0.0f,  0.5f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." } },
        { kOpenHat,   { 1.05f, 380, 0.6f,  0.65f, 0.3f,  0.0f,  0.4f  }, { "..............x.", "..............X." } } } },
    { "CASSETTE ON THE DASH", "1984", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.55f, 0.2f, 0.3f, 0.0f, "AB" },
      { { kKick,      {   56,  400, 0.4f,  0.45f, 0.2f,  0.2f,  0.9f  }, { "X...X...X...X...", "X...X...X...X.X." } },
        { kSnare,     {  200,  220, 0.5f,  0.6f,  0.3f,  0.1f,  0.6f  }, { "....X.......X...", "....X.......X.xx" } },
        { kClap,      { 1300,  250, 0.5f,  0.4f,  0.3f,  0.0f,  0.45f }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.05f,  45, 0.6f,  0.65f, 0.3f,  0.0f,  0.5f  }, { "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxxx" } } } },
    { "ARCADE CLOSING", "1984", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.1f, "AAAB" },
      { { kKick,      {   58,  350, 0.45f, 0.5f,  0.2f,  0.15f, 0.85f }, { "X.....X...X.....", "X.....X...X..X.." } },
        { kClap,      { 1400,  220, 0.55f, 0.35f, 0.25f, 0.0f,  0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kTom,       {  180,  260, 0.5f,  0.6f,  0.2f,  0.05f, 0.5f  }, { "..........x.x...", "........x.x.x.xx" } },
        { kClosedHat, { 1.1f,   40, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x....." } } } },
    { "PHONE BOX", "1984", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.05f, "AB" },
      { { kKick,      {   55,  380, 0.4f,  0.5f,  0.2f,  0.15f, 0.85f }, { "X.......X..x....", "X.......X..x..x." } },
        { kRim,       { 1200,   40, 0.6f,  0.6f,  0.4f,  0.0f,  0.45f }, { "....x.......x...", "....x.......x..x" } },
        { kClosedHat, { 1.05f,  45, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } },
        { kMetal,     { 1.4f,  250, 0.6f,  0.0f,  0.5f,  0.0f,  0.35f }, { "..........xxx...", "..xxx.....xxx..." } } } },
    { "8 BITS OF RAIN", "1984", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kThirtySecond, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.15f, "AB" },
      { { kKick,      {   58,  300, 0.45f, 0.45f, 0.2f,  0.15f, 0.85f }, { "X.......X.......", "X.......X...X..." } },
        { kTom,       {  200,  180, 0.55f, 0.5f,  0.2f,  0.05f, 0.4f  }, { "......x.........", "......x....x..x." } },
        { kClosedHat, { 1.2f,   25, 0.7f,  0.65f, 0.3f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.xxx.x.x.xx" } },
        { kRim,       { 1300,   30, 0.65f, 0.6f,  0.4f,  0.0f,  0.35f }, { "...x.......x....", "...x..x....x...x" } } } },
    { "THE LAST TRAIN", "1984", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.25f, -0.1f, "AB" },
      { { kKick,      {   54,  420, 0.4f,  0.5f,  0.2f,  0.15f, 0.85f }, { "X.......X.......", "X.......X.....x." } },
        { kSnare,     {  195,  150, 0.45f, 0.5f,  0.3f,  0.1f,  0.45f }, { "....X.......X...", "....X..x....X..." } },
        { kClosedHat, { 1.0f,   40, 0.55f, 0.65f, 0.3f,  0.0f,  0.5f  }, { "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXxxxXx" } },
        { kOpenHat,   { 0.95f, 500, 0.5f,  0.65f, 0.35f, 0.0f,  0.35f }, { "..............x.", "X.............x." } } } },

    // ---- 2009: the red box, deep booms and metal hats ----
    { "POCKET", "2009", { 5, 5, 5, 5, 5, 5, 5, 5 },
      { kSixteenth, 0.3f, 16, kSong, 0.5f, 0.2f, 0.3f, -0.1f, "AAAB" },
      { { kKick,      {   46,  900, 0.3f,  0.5f,  0.3f,  0.2f,  0.9f  }, { "X.........X.....", "X......x..X..x.." } },
        { kSnare,     {  185,  240, 0.45f, 0.6f,  0.4f,  0.1f,  kKeep }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 1.0f,   45, 0.5f,  1.0f,  0.3f,  0.0f,  0.5f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.xxx.x." } },
        { kOpenHat,   { 1.0f,  300, 0.5f,  1.0f,  0.3f,  0.0f,  0.35f }, { "..............x.", "......x........." } } } },
    { "UNDER THE ARCHES", "2009", { 5, 5, 5, 5, 5, 5, 5, 5 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.15f, 0.3f, -0.15f, "AB" },
      { { kKick,      {   44, 1200, 0.3f,  0.5f,  0.3f,  0.2f,  0.9f  }, { "X.........X.....", "X.........X..X.." } },
        { kClap,      { 1100,  600, 0.4f,  0.5f,  0.8f,  0.05f, 0.55f }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 1.0f,   50, 0.45f, 1.0f,  0.35f, 0.0f,  0.45f }, { "..x...x...x...x.", "..x...x...x..xx." } },
        { kOpenHat,   { 0.95f, 600, 0.45f, 1.0f,  0.4f,  0.0f,  0.3f  }, { "x...............", "x.......x......." } } } },
    { "CONCRETE PSALM", "2009", { 5, 5, 5, 5, 5, 5, 5, 5 },
      { kSixteenth, 0.0f, 16, kSong, 0.6f, 0.35f, 0.45f, -0.25f, "AAAB" },
      { { kKick,      {   40, 1800, 0.35f, 0.6f,  0.35f, 0.35f, 0.95f }, { "X.......X.......", "X.......X.....X." } },
        { kClap,      {  950,  700, 0.35f, 0.6f,  0.9f,  0.15f, 0.55f }, { "....X.......X...", "....X.......X..." } },
        { kTom,       {   70, 1100, 0.25f, 0.5f,  0.5f,  0.1f,  0.55f }, { "..........x.....", "......x...x...x." } },
        { kMetal,     { 0.7f, 3000, 0.3f,  0.8f,  0.7f,  0.05f, 0.35f }, { "X...............", "X.......X......." } } } },
    { "CHAIN LINK", "2009", { 5, 5, 5, 5, 5, 5, 5, 5 },
      { kSixteenth, 0.1f, 16, kPattern, 0.5f, 0.2f, 0.3f, 0.0f, "" },
      { { kKick,      {   45, 1000, 0.3f,  0.5f,  0.3f,  0.2f,  0.9f  }, { "X.....X.....X...", "X.....X.....X.X." } },
        { kSnare,     {  190,  200, 0.5f,  0.65f, 0.4f,  0.15f, 0.55f }, { "....X.......X...", "....X.......X..x" } },
        { kClosedHat, { 1.05f,  35, 0.55f, 1.0f,  0.35f, 0.0f,  0.45f }, { "xxx.xxx.xxx.xxx.", "xxx.xxx.xxx.xxxx" } },
        { kMetal,     { 1.25f, 350, 0.6f,  0.1f,  0.55f, 0.05f, 0.3f  }, { "..x.....x.....x.", "..x..x..x..x..x." } } } },
    { "RIVER FOG", "2009", { 5, 5, 5, 5, 5, 5, 5, 5 },
      { kSixteenth, 0.2f, 16, kSong, 0.4f, 0.1f, 0.2f, -0.45f, "AB" },
      { { kKick,      {   42, 1500, 0.2f,  0.45f, 0.35f, 0.1f,  0.85f }, { "X...........X...", "X.........X....." } },
        { kRim,       {  700,   60, 0.35f, 0.4f,  0.6f,  0.0f,  0.35f }, { "......x.......x.", "...x..x.......x." } },
        { kClosedHat, { 0.85f,  60, 0.35f, 1.0f,  0.35f, 0.0f,  0.35f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.xx" } },
        { kTom,       {   85,  900, 0.25f, 0.35f, 0.5f,  0.0f,  0.45f }, { "..........x.....", "..........x...x." } } } },
    { "STREETLIGHT HUM", "2009", { 5, 5, 5, 5, 5, 5, 5, 5 },
      { kSixteenth, 0.1f, 16, kSong, 0.5f, 0.15f, 0.25f, -0.1f, "AB" },
      { { kKick,      {   46, 1000, 0.3f,  0.5f,  0.3f,  0.2f,  0.9f  }, { "X.......X.......", "X.......X..X...." } },
        { kClap,      { 1150,  350, 0.45f, 0.45f, 0.45f, 0.05f, 0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.1f,   40, 0.55f, 1.0f,  0.3f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.xxx.x." } },
        { kOpenHat,   { 1.1f,  420, 0.55f, 1.0f,  0.3f,  0.0f,  0.35f }, { "..............x.", "......x.......x." } } } },

    // ---- 2013: the wood box, the house's dance floor ----
    { "DANCING BEAR", "2013", { 6, 6, 6, 6, 6, 6, 6, 6 },
      { kSixteenth, 0.0f, 16, kPattern, 0.55f, 0.2f, 0.3f, 0.0f, "" },
      { { kKick,      {   50,  700, 0.45f, 0.6f,  0.3f,  0.05f, 0.9f  }, { "X...X...X...X...", "X...X...X...X..x" } },
        { kClap,      { 1250,  280, 0.55f, 0.4f,  0.3f,  0.1f,  0.55f }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.1f,   40, 0.6f,  0.65f, 0.4f,  0.0f,  0.45f }, { "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxxxx" } },
        { kOpenHat,   { 1.1f,  300, 0.6f,  0.65f, 0.4f,  0.0f,  0.4f  }, { "..X...X...X...X.", "..X...X...X...X." } } } },
    { "NEON SIGN", "2013", { 6, 6, 6, 6, 6, 6, 6, 6 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.3f, 0.1f, "AAAB" },
      { { kKick,      {   52,  550, 0.5f,  0.55f, 0.25f, 0.08f, 0.9f  }, { "X...X...X...X...", "X...X...X...X.x." } },
        { kClap,      { 1300,  250, 0.6f,  0.35f, 0.3f,  0.1f,  0.5f  }, { "....X.......X...", "....X.......X.X." } },
        { kClosedHat, { 1.2f,   30, 0.7f,  0.65f, 0.35f, 0.0f,  0.45f }, { "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x" } },
        { kOpenHat,   { 1.2f,  250, 0.7f,  0.65f, 0.35f, 0.0f,  0.35f }, { "..x...x...x...x.", "..x...x...x...X." } } } },
    { "STEEL SHUTTERS", "2013", { 6, 6, 6, 6, 6, 6, 6, 6 },
      { kSixteenth, 0.0f, 16, kSong, 0.6f, 0.3f, 0.4f, 0.05f, "AAAB" },
      { { kKick,      {   48,  650, 0.55f, 0.65f, 0.3f,  0.09f, 0.95f }, { "X...X...X...X...", "X...X...X..XX..." } },
        { kSnare,     {  200,  260, 0.6f,  0.5f,  0.45f, 0.3f,  0.6f  }, { "....X.......X...", "....X.......X.xx" } },
        { kClosedHat, { 1.15f,  35, 0.65f, 0.65f, 0.45f, 0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.xxxx" } },
        { kMetal,     { 0.9f,  800, 0.5f,  0.7f,  0.6f,  0.1f,  0.35f }, { "..X.......X.....", "..X.......X...X." } } } },
    { "THE LATE SHIFT", "2013", { 6, 6, 6, 6, 6, 6, 6, 6 },
      { kSixteenth, 0.2f, 16, kSong, 0.5f, 0.15f, 0.25f, -0.15f, "AAAB" },
      { { kKick,      {   50,  650, 0.4f,  0.55f, 0.3f,  0.06f, 0.85f }, { "X...X...X...X...", "X...X...X...X..x" } },
        { kRim,       { 1050,   45, 0.55f, 0.6f,  0.35f, 0.05f, 0.45f }, { "...x..x....x..x.", "...x..x....x.x.x" } },
        { kClosedHat, { 1.05f,  45, 0.55f, 0.65f, 0.4f,  0.0f,  0.4f  }, { "xx.xxx.xxx.xxx.x", "xx.xxx.xxx.xxx.x" } },
        { kOpenHat,   { 1.05f, 350, 0.55f, 0.65f, 0.4f,  0.0f,  0.4f  }, { "..x...x...x...x.", "..x...x...x...X." } } } },
    { "WET ASPHALT", "2013", { 6, 6, 6, 6, 6, 6, 6, 6 },
      { kSixteenth, 0.15f, 16, kSong, 0.5f, 0.15f, 0.3f, -0.2f, "AB" },
      { { kKick,      {   52,  600, 0.4f,  0.55f, 0.3f,  0.07f, 0.9f  }, { "X.....X...X.....", "X.....X...X...x." } },
        { kClap,      { 1200,  320, 0.5f,  0.5f,  0.5f,  0.1f,  0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.0f,   50, 0.5f,  0.65f, 0.4f,  0.0f,  0.4f  }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxxxxx" } },
        { kTom,       {  110,  380, 0.4f,  0.35f, 0.4f,  0.05f, 0.45f }, { ".......x......x.", ".......x...x..x." } } } },
    { "BRIGHT WINDOW", "2013", { 6, 6, 6, 6, 6, 6, 6, 6 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.1f, 0.2f, 0.2f, "AB" },
      { { kKick,      {   52,  550, 0.5f,  0.55f, 0.3f,  0.05f, 0.85f }, { "X...X...X...X...", "X...X...X...X.x." } },
        { kClap,      { 1350,  260, 0.6f,  0.35f, 0.3f,  0.05f, 0.5f  }, { "....X.......X...", "....X.......X..." } },
        { kClosedHat, { 1.2f,   35, 0.7f,  0.65f, 0.35f, 0.0f,  0.45f }, { "..x...x...x...x.", "..x...x...x.x.x." } },
        { kRim,       { 1250,   35, 0.65f, 0.65f, 0.3f,  0.05f, 0.4f  }, { "x..x..x...x..x..", "x..x..x...x.x..." } } } },

    // ---- MIXED: one box a lane ----
    { "FIVE STREETS", "MIXED", { 5, 1, 2, 6, 6, 0, 0, 6 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.2f, 0.3f, 0.0f, "AAAB" },
      { { kKick,      {   45, 1100, 0.3f,  0.5f,  0.3f,  0.3f,  0.85f }, { "X...x...X...x...", "X...x...X...x..." } },
        { kSnare,     {  180,  260, 0.45f, 0.5f,  0.35f, 0.1f,  0.6f  }, { "....X.......X...", "....X.......X.x." } },
        { kClap,      { 1200,  280, 0.5f,  0.4f,  0.3f,  0.0f,  0.55f }, { "............X...", "............X..." } },
        { kClosedHat, {    1,   45, 0.5f,  0.0f,  0.3f,  0.0f,  0.55f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } } } },
    { "OLD AND NEW", "MIXED", { 6, 0, 6, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.0f, "AAAB" },
      { { kKick,      {   50,  700, 0.45f, 0.6f,  0.3f,  0.05f, 0.9f  }, { "X...X...X...X...", "X...X...X...X.x." } },
        { kClap,      { 1250,  280, 0.55f, 0.4f,  0.3f,  0.1f,  0.55f }, { "....X.......X...", "....X.......X..X" } },
        { kClosedHat, { 1.0f,   40, 0.5f,  0.0f,  0.15f, 0.0f,  0.5f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.xxx." } },
        { kRim,       {  900,   35, 0.5f,  0.6f,  0.5f,  0.0f,  0.45f }, { "x..x..x...x..x..", "x..x..x...x..x.x" } } } },
    { "PAWN SHOP", "MIXED", { 1, 2, 2, 2, 1, 2, 2, 2 },
      { kSixteenth, 0.2f, 16, kSong, 0.5f, 0.2f, 0.3f, -0.1f, "AB" },
      { { kKick,      {   48,  700, 0.2f,  0.3f,  0.25f, 0.05f, 0.85f }, { "X.....X...X.....", "X.....X...X.X..." } },
        { kTom,       {  100,  500, 0.3f,  0.3f,  0.4f,  0.0f,  0.5f  }, { "..........x..x..", "...x......x..x.." } },
        { kRim,       { 1200,   40, 0.6f,  0.6f,  0.4f,  0.0f,  0.45f }, { "....x.......x...", "....x.......x..x" } },
        { kClosedHat, { 1.05f,  50, 0.6f,  0.65f, 0.3f,  0.0f,  0.45f }, { "x.xxx.xxx.xxx.xx", "x.xxx.xxx.xxx.x." } } } },

    // ---- THE ROUNDS: four patterns and a song through them ----
    { "THE WATCHMAN'S ROUND", "THE ROUNDS", { 5, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.3f, 0.0f, "AABBBBCCCCBBCCCD" },
      { { kKick,      {   44, 1000, 0.3f,  0.5f,  0.3f,  0.2f,  0.85f }, { "X...............", "X...x...X...x...", "X...x...X...x...", "X...x...X......." } },
        { kClosedHat, {    1,   45, 0.5f,  0.65f, 0.4f,  0.0f,  0.5f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "x.x.x.x." } },
        { kSnare,     {  180,  260, 0.45f, 0.5f,  0.35f, 0.1f,  0.6f  }, { nullptr,            "....X.......X...", "....X.......X...", "....X...x.x.xxxx" } },
        { kOpenHat,   {    1,  380, 0.5f,  0.65f, 0.4f,  0.0f,  0.45f }, { nullptr,            nullptr,            "..x...x...x...x.", nullptr } },
        { kTom,       {  100,  500, 0.3f,  0.3f,  0.4f,  0.0f,  0.6f  }, { nullptr,            nullptr,            nullptr,            "..........x.x.x." } } } },
    { "FROM DUSK", "THE ROUNDS", { 0, 0, 0, 0, 0, 0, 0, 0 },
      { kSixteenth, 0.1f, 16, kSong, 0.45f, 0.1f, 0.2f, -0.2f, "AABBCCCD" },
      { { kKick,      {   56,  400, 0.25f, 0.35f, 0.3f,  0.05f, 0.85f }, { "X.......X.......", "X.......X.......", "X.....x.X.......", "X.......X......." } },
        { kMetal,     { 0.9f,  900, 0.4f,  0.3f,  0.4f,  0.0f,  0.3f  }, { "X...............", "X...............", "X.......x.......", nullptr } },
        { kRim,       {  850,   40, 0.45f, 0.55f, 0.55f, 0.0f,  0.45f }, { nullptr,            "....x.......x...", "....x.......x...", "....x...x.x....." } },
        { kTom,       {  120,  300, 0.3f,  0.3f,  0.35f, 0.0f,  0.5f  }, { nullptr,            nullptr,            "..........x...x.", "........x.x.x.xx" } } } },
    { "TILL DAWN", "THE ROUNDS", { 6, 6, 6, 6, 6, 5, 5, 6 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.2f, 0.35f, 0.0f, "AAAABBBBCCCCDDCC" },
      { { kKick,      {   50,  700, 0.45f, 0.6f,  0.3f,  0.05f, 0.9f  }, { "X...X...X...X...", "X...X...X...X...", "X...X...X...X...", nullptr } },
        { kClosedHat, { 1.0f,   45, 0.5f,  1.0f,  0.3f,  0.0f,  0.45f }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx", "x.x.x.x.x.x.x.x." } },
        { kClap,      { 1250,  300, 0.55f, 0.45f, 0.35f, 0.1f,  0.55f }, { nullptr,            "....X.......X...", "....X.......X...", "............X..." } },
        { kOpenHat,   { 1.0f,  380, 0.5f,  1.0f,  0.3f,  0.0f,  0.4f  }, { nullptr,            "..x...x...x...x.", "..x...x...x...x.", nullptr } },
        { kSnare,     {  195,  230, 0.55f, 0.55f, 0.35f, 0.2f,  0.55f }, { nullptr,            nullptr,            "....x.......x..x", "x.x.x.x.xxxxXXXX" } } } },
    { "ONCE THROUGH THE TOWN", "THE ROUNDS", { 2, 2, 2, 2, 2, 2, 2, 2 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.3f, 0.0f, "ABBBBBBCD" },
      { { kKick,      {   55,  420, 0.4f,  0.5f,  0.2f,  0.15f, 0.85f }, { "X.......X.......", "X.......X.x.....", "X.......X.......", "X..............." } },
        { kClosedHat, { 1.05f,  50, 0.6f,  0.65f, 0.3f,  0.0f,  0.5f  }, { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.....", nullptr } },
        { kSnare,     {  200,  220, 0.5f,  0.6f,  0.3f,  0.1f,  0.6f  }, { nullptr,            "....X.......X...", "....X.......X.xx", nullptr } },
        { kTom,       {  110,  380, 0.4f,  0.4f,  0.4f,  0.05f, 0.5f  }, { nullptr,            nullptr,            "..........x.x.x.", "X..............." } } },
      false },
    { "CALLING THE HOURS", "THE ROUNDS", { 6, 1, 1, 1, 1, 1, 1, 1 },
      { kSixteenth, 0.0f, 16, kSong, 0.5f, 0.15f, 0.25f, 0.05f, "ABBBCCCDCCCD" },
      { { kKick,      {   50,  700, 0.45f, 0.6f,  0.3f,  0.05f, 0.9f  }, { "X...............", "X...X...X...X...", "X...X...X...X...", "X...X...X...X..." } },
        { kMetal,     { 0.85f, 2500, 0.4f, 0.0f,  0.92f, 0.0f,  0.4f  }, { "X...............", nullptr,            "X...............", "X.......X......." } },
        { kClosedHat, { 0.95f,  45, 0.45f, 0.65f, 0.4f,  0.0f,  0.45f }, { nullptr,            "..x...x...x...x.", "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x.x." } },
        { kRim,       {  700,   70, 0.4f,  0.4f,  0.9f,  0.0f,  0.45f }, { nullptr,            "....x.......x...", nullptr,            "..x...x...x...x." } },
        { kSnare,     {  175,  260, 0.4f,  0.5f,  0.35f, 0.05f, 0.55f }, { nullptr,            nullptr,            "....X.......X...", "....X...X...XXXX" } } } },
};
// clang-format on

} // namespace varo::mavessa::recipes

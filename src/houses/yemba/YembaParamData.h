#pragma once

// The data rows of YEMBA's parameter table: per-lane knob ranges and defaults, the start beat,
// the display words of the shaping knobs and their tooltips. Read only by YembaParams.cpp.

#include "houses/yemba/YembaParams.h"

namespace varo::yemba::data
{

const char* const kLaneIds[kNumLanes] = { "kick", "snare", "clap", "rim", "tom", "closedHat", "openHat", "metal" };
const char* const kDrumNames[kNumDrums] = { "KICK", "SNARE", "CLAP", "RIM", "TOM", "CLOSED HAT", "OPEN HAT", "METAL" };

const char* const kBoxNames[kNumBoxes] = {
    "1996 FIRST BOX",
    "1999 THE RACK",
    "2003 SECOND RACK",
    "2006 FILTER BOX",
    "2007 PLAIN BOX",
    "2008 KICK MODULE",
    "2012 KICK MODULE II",
    "2013 PERCUSSION SYNTH",
    "2015 ELEVEN VOICES",
    "2025 ELEVEN VOICES II",
};

/** A lane's knob ranges and defaults. Tune is a frequency on the skins, a pitch factor on the
    hats and the metal. */
struct LaneRow
{
    const char* tuneUnit;
    float tuneMin, tuneMax, tuneDef, tuneCentre;
    float decayMin, decayMax, decayDef, decayCentre;
    float tone, shapeA, shapeB, drive, level, pan;
};

// clang-format off
const LaneRow kLaneRows[kNumLanes] = {
    //  unit   tune min/max/def/centre            decay min/max/def/centre        tone   shapeA shapeB drive  level  pan
    { "Hz",   25.0f,  160.0f,   50.0f,   60.0f,  40.0f, 3000.0f, 650.0f, 500.0f,  0.35f, 0.5f,  0.3f,  0.15f, 0.85f,  0.0f  },
    { "Hz",  100.0f,  450.0f,  185.0f,  200.0f,  30.0f, 1500.0f, 240.0f, 300.0f,  0.55f, 0.6f,  0.4f,  0.1f,  0.7f,   0.0f  },
    { "Hz",  500.0f, 3500.0f, 1150.0f, 1200.0f,  40.0f, 2000.0f, 320.0f, 400.0f,  0.5f,  0.45f, 0.3f,  0.05f, 0.65f,  0.0f  },
    { "Hz",  200.0f, 2500.0f,  820.0f,  800.0f,   5.0f,  400.0f,  45.0f,  60.0f,  0.55f, 0.5f,  0.25f, 0.3f,  0.55f,  0.1f  },
    { "Hz",   40.0f,  500.0f,  115.0f,  140.0f,  40.0f, 2500.0f, 480.0f, 450.0f,  0.35f, 0.35f, 0.4f,  0.1f,  0.65f, -0.15f },
    { "x",     0.5f,    2.0f,    1.0f,    1.0f,   5.0f,  600.0f,  55.0f,  80.0f,  0.55f, 0.65f, 0.3f,  0.0f,  0.5f,   0.12f },
    { "x",     0.5f,    2.0f,    1.0f,    1.0f,  50.0f, 3000.0f, 420.0f, 500.0f,  0.55f, 0.65f, 0.3f,  0.0f,  0.45f,  0.12f },
    { "x",     0.5f,    2.0f,    1.0f,    1.0f,  30.0f, 4000.0f, 700.0f, 700.0f,  0.5f,  0.2f,  0.45f, 0.1f,  0.45f, -0.2f  },
};

// The start beat, patterns A..D of every lane.
const char* const kStartPatterns[kNumLanes][kNumPatterns] = {
    //  A                   B                   C                   D
    { "X...x...X...x...", "X...x...X...x.x.", "X...x...X..xx...", "................" },
    { "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.xx" },
    { "................", "...............X", "....x.......x...", "...............X" },
    { "................", "..........x.....", "..x.....x.....x.", "..x.....x...x.x." },
    { "................", "..............x.", "................", "..........x.x.x." },
    { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "xxXxxxXxxxXxxxXx", "x.x.x.x.x.x.x.x." },
    { "................", "..............X.", "..............X.", "..X...X...X...X." },
    { "................", "................", "X...............", "X..............." },
};

// The start song: A three times, B once, C three times, D once, over all sixteen slots.
const int kStartPattern[kNumSongSlots] = { 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3 };
const int kStartRepeats[kNumSongSlots] = { 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1 };

// Display words of a lane block's slots; the three shaping knobs take the drum's own words.
const char* const kLaneKnobIds[kNumLaneSlots] = {
    "Tune", "Decay", "Tone", "ShapeA", "ShapeB", "Drive", "Level", "Pan", "Mute", "StepsA", "AccentsA", "StepsB", "AccentsB"
};
const char* const kLaneWords[kNumLaneSlots] = {
    "TUNE", "DECAY", nullptr, nullptr, nullptr, "DRIVE", "LEVEL", "PAN", "MUTE", "STEPS A", "ACCENTS A", "STEPS B", "ACCENTS B"
};

const char* const kKnobWords[kNumDrums][3] = {
    //  Tone     ShapeA    ShapeB
    { "CLICK", "BEND",   "BEND TIME" },
    { "TONE",  "SNAPPY", "SNAP" },
    { "TONE",  "SPREAD", "ROOM" },
    { "TONE",  "CLICK",  "WOOD" },
    { "SKIN",  "BEND",   "BEND TIME" },
    { "TONE",  "METAL",  "RING" },
    { "TONE",  "METAL",  "RING" },
    { "TONE",  "BELL",   "RING" },
};

const char* const kKnobTips[kNumDrums * 3] = {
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
    "BEND TIME: how fast it falls",

    "TONE: the hat from dark to thin and bright",
    "METAL: noise (0) to six square waves beating against each other (100 %): the metal",
    "RING: how much the hat rings at its own pitch",

    "TONE: the hat from dark to thin and bright",
    "METAL: noise (0) to six square waves beating against each other (100 %): the metal",
    "RING: how much the hat rings at its own pitch",

    "TONE: how bright the metal is",
    "BELL: a cowbell (0) to a cymbal (100 %)",
    "RING: how long and loud the metal sings at its pitch",
};
// clang-format on

} // namespace varo::yemba::data

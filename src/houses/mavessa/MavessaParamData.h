#pragma once

// The constant rows behind the MAVESSA parameter table. Read only by MavessaParams.cpp.

namespace varo::mavessa::data
{

/** One drum's start row: lane id and display name (the prefixes of the block's ids and names),
    Tune range, default, centre and unit, Decay range, default and centre, then the defaults
    of Tone, ShapeA, ShapeB, Drive, Level and Pan. */
struct Start
{
    const char* id;
    const char* name;
    float tuneMin, tuneMax, tuneDef, tuneCentre;
    const char* tuneUnit;
    float decayMin, decayMax, decayDef, decayCentre;
    float tone, shapeA, shapeB, drive, level, pan;
};

// For the hats and the metal drum Tune is a pitch factor, not a frequency.
// clang-format off
constexpr Start starts[8] = {
    //  id           name          tune: min   max   def   centre unit   decay: min   max   def  centre  tone  shapeA shapeB drive level pan
    { "kick",      "KICK",        25.0f, 160.0f,   50.0f,   60.0f, "Hz", 40.0f, 3000.0f, 650.0f, 500.0f, 0.35f, 0.5f,  0.3f,  0.15f, 0.85f,  0.0f  },
    { "snare",     "SNARE",      100.0f, 450.0f,  185.0f,  200.0f, "Hz", 30.0f, 1500.0f, 240.0f, 300.0f, 0.55f, 0.6f,  0.4f,  0.1f,  0.7f,   0.0f  },
    { "clap",      "CLAP",       500.0f, 3500.0f, 1150.0f, 1200.0f, "Hz", 40.0f, 2000.0f, 320.0f, 400.0f, 0.5f,  0.45f, 0.3f,  0.05f, 0.65f,  0.0f  },
    { "rim",       "RIM",        200.0f, 2500.0f,  820.0f,  800.0f, "Hz",  5.0f,  400.0f,  45.0f,  60.0f, 0.55f, 0.5f,  0.25f, 0.3f,  0.55f,  0.1f  },
    { "tom",       "TOM",         40.0f, 500.0f,  115.0f,  140.0f, "Hz", 40.0f, 2500.0f, 480.0f, 450.0f, 0.35f, 0.35f, 0.4f,  0.1f,  0.65f, -0.15f },
    { "closedHat", "CLOSED HAT",   0.5f,   2.0f,    1.0f,    1.0f, "x",   5.0f,  600.0f,  55.0f,  80.0f, 0.55f, 0.65f, 0.3f,  0.0f,  0.5f,   0.12f },
    { "openHat",   "OPEN HAT",     0.5f,   2.0f,    1.0f,    1.0f, "x",  50.0f, 3000.0f, 420.0f, 500.0f, 0.55f, 0.65f, 0.3f,  0.0f,  0.45f,  0.12f },
    { "metal",     "METAL",        0.5f,   2.0f,    1.0f,    1.0f, "x",  30.0f, 4000.0f, 700.0f, 700.0f, 0.5f,  0.2f,  0.45f, 0.1f,  0.45f, -0.2f  },
};
// clang-format on

/** Start patterns A and B of each drum; C to H start empty. */
constexpr const char* patterns[8][2] = {
    { "X...x...X...x...", "X...x...X...x.x." }, // kick
    { "....X.......X...", "....X.......X..x" }, // snare
    { "................", "...............X" }, // clap
    { "................", "..........x....." }, // rim
    { "................", "..............x." }, // tom
    { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..." }, // closed hat
    { "................", "..............X." }, // open hat
    { "................", "................" }, // metal
};

/** Display words of knobs 2, 3 and 4 (Tone, ShapeA, ShapeB). */
constexpr const char* knobWords[8][3] = {
    { "CLICK", "BEND", "BEND TIME" }, // kick
    { "TONE", "SNAPPY", "SNAP" },     // snare
    { "TONE", "SPREAD", "ROOM" },     // clap
    { "TONE", "CLICK", "WOOD" },      // rim
    { "SKIN", "BEND", "BEND TIME" },  // tom
    { "TONE", "METAL", "RING" },      // closed hat
    { "TONE", "METAL", "RING" },      // open hat
    { "TONE", "BELL", "RING" },       // metal
};

/** Tooltips of knobs 2, 3 and 4, in the same order. */
constexpr const char* knobTips[8][3] = {
    { "CLICK: the beater on the skin, from a soft thump to a hard click; it also opens the kick's top end",
      "BEND: how far the pitch falls into the note (0 .. 5 octaves). Up: the long dive of a big kick",
      "BEND TIME: how fast it falls. Short: punch. Long: a boom that drops" },
    { "TONE: the snares, dark to bright",
      "SNAPPY: the drum against the snares under it",
      "SNAP: how long the snares rattle on after the drum" },
    { "TONE: dull hands to a sharp crack",
      "SPREAD: how far apart the hands are, a tight clap to a loose crowd",
      "ROOM: the room after the clap" },
    { "TONE: how bright the rim rings",
      "CLICK: the stick's click on the rim",
      "WOOD: a rim shot (0) to a clave of wood (100 %)" },
    { "SKIN: the stick on the skin, and how bright the drum is",
      "BEND: how far the pitch falls (0 .. 2 octaves)",
      "BEND TIME: how fast it falls" },
    { "TONE: the hat from dark to thin and bright",
      "METAL: where it starts, this box's own mix of noise and metal. Down: noise (0). Up: six square waves beating against each other (100 %)",
      "RING: how much the hat rings at its own pitch" },
    { "TONE: the hat from dark to thin and bright",
      "METAL: where it starts, this box's own mix of noise and metal. Down: noise (0). Up: six square waves beating against each other (100 %)",
      "RING: how much the hat rings at its own pitch" },
    { "TONE: how bright the metal is",
      "BELL: where it starts, this box's own cowbell and cymbal. Down: the cowbell alone (0). Up: the cymbal (100 %)",
      "RING: how long and loud the metal sings at its pitch" },
};

/** The Model choices: the house's eight boxes, in house box order. */
constexpr const char* boxNames[8] = {
    "1979 PRESET BOX", "1980 RHYTHM BOX", "1984 DIGITAL BOX", "2004 PAD BOX",
    "2007 SCREEN BOX", "2009 RED BOX",    "2013 WOOD BOX",    "2016 WHITE BOX",
};

} // namespace varo::mavessa::data

#pragma once

// The constant rows behind the ZUNTAR parameter table. Read only by ZuntarParams.cpp.

namespace varo::zuntar::data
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

// The hats are tuned by a factor of the circuit's own pitch, every other drum in hertz.
// clang-format off
constexpr Start starts[8] = {
    //  id           name          tune: min    max      def      centre   unit  decay: min  max      def     centre  tone   shapeA shapeB drive  level  pan
    { "bass",      "BASS DRUM",    28.0f,  120.0f,   49.0f,   55.0f, "Hz", 50.0f, 3000.0f, 620.0f, 500.0f, 0.35f, 0.45f, 0.25f, 0.15f, 0.85f,  0.0f  },
    { "drum1",     "DRUM 1",       50.0f,  400.0f,   98.0f,  120.0f, "Hz", 40.0f, 2500.0f, 420.0f, 400.0f, 0.25f, 0.35f, 0.35f, 0.1f,  0.62f, -0.2f  },
    { "drum2",     "DRUM 2",       80.0f,  900.0f,  196.0f,  220.0f, "Hz", 30.0f, 2000.0f, 300.0f, 300.0f, 0.2f,  0.2f,  0.3f,  0.1f,  0.58f,  0.2f  },
    { "multi",     "MULTI",       100.0f, 9000.0f, 2400.0f, 2000.0f, "Hz",  5.0f, 1500.0f,  90.0f, 120.0f, 0.5f,  0.15f, 0.25f, 0.0f,  0.48f,  0.15f },
    { "snare",     "SNARE",       100.0f,  400.0f,  188.0f,  200.0f, "Hz", 30.0f, 1500.0f, 260.0f, 300.0f, 0.5f,  0.55f, 0.4f,  0.1f,  0.7f,   0.0f  },
    { "closedHat", "CLOSED HAT",    0.5f,    2.0f,    1.0f,    1.0f, "x",   5.0f,  600.0f,  50.0f,  80.0f, 0.5f,  0.3f,  0.25f, 0.0f,  0.5f,   0.12f },
    { "openHat",   "OPEN HAT",      0.5f,    2.0f,    1.0f,    1.0f, "x",  50.0f, 3000.0f, 400.0f, 500.0f, 0.5f,  0.3f,  0.25f, 0.0f,  0.42f,  0.12f },
    { "clap",      "CLAP",        500.0f, 3500.0f, 1100.0f, 1200.0f, "Hz", 40.0f, 2000.0f, 340.0f, 400.0f, 0.45f, 0.45f, 0.3f,  0.05f, 0.62f,  0.0f  },
};
// clang-format on

/** Words of knobs 2, 3 and 4 (Tone, ShapeA, ShapeB) of each drum. */
constexpr const char* knobWords[8][3] = {
    { "ATTACK", "PUNCH",  "WAVE" },     // bass drum
    { "NOISE",  "MOD",    "MOD TIME" }, // drum 1
    { "NOISE",  "MOD",    "OVERTONE" }, // drum 2
    { "RES",    "WAVE",   "SWELL" },    // multi
    { "TONE",   "SNAPPY", "SNAP" },     // snare
    { "TONE",   "METAL",  "RING" },     // closed hat
    { "TONE",   "METAL",  "RING" },     // open hat
    { "TONE",   "SPREAD", "ROOM" },     // clap
};

/** Tooltips of the same knobs. */
constexpr const char* knobTips[8][3] = {
    { "ATTACK: the beater: from a round thump to a hard, short click on the front of the note",
      "PUNCH: how far the pitch drops into the note (0 .. 3 octaves); a hard hit drops a little further",
      "WAVE: a clean ringing sine (0) to a fat, leaning, pushed wave (100 %)" },
    { "NOISE: the stick on the skin, a breath of noise on the hit and inside the ring",
      "MOD: the pitch on the hit. Right: it falls into the note (a tom). Left: it rises into it (a zap, a sweep up). Centre: none",
      "MOD TIME: how long the MOD takes, 5 ms (a knock) to 300 ms (a long sweep)" },
    { "NOISE: the stick on the skin, a breath of noise on the hit and inside the ring",
      "MOD: the pitch on the hit. Right: it falls into the note. Left: it rises. Centre: none",
      "OVERTONE: a second skin ringing above the first, a hand drum to a bell of wood" },
    { "RES: how narrow the band rings, wide and airy to whistling",
      "WAVE: noise (0, a shaker, a brush) through to a tone (100 %, a blip, a ping)",
      "SWELL: how slowly it comes in, a hit (0) to a shaker's swell" },
    { "TONE: the snares, dark to bright",
      "SNAPPY: the drum against the snares under it",
      "SNAP: how long the snares rattle on after the drum" },
    { "TONE: the hat from dark to thin and bright",
      "METAL: noise (0, the soft analogue hat) to six square waves beating together (100 %, harder metal)",
      "RING: how much the hat rings at its own pitch" },
    { "TONE: the hat from dark to thin and bright",
      "METAL: noise (0, the soft analogue hat) to six square waves beating together (100 %, harder metal)",
      "RING: how much the hat rings at its own pitch" },
    { "TONE: dull hands to a sharp crack",
      "SPREAD: how far apart the hands are, a tight clap to a loose crowd",
      "ROOM: the room after the clap" },
};

/** Start patterns A..D of each drum. */
constexpr const char* patterns[8][4] = {
    { "X...x...X...x...", "X...x...X...x.x.", "X..x..x...X..x..", "X..x..x.X.x.xxxx" }, // bass drum
    { "................", "..............x.", "......x.........", "........x.x.x..." }, // drum 1
    { "................", "................", "..........x.....", ".........x.x.xX." }, // drum 2
    { "..x...x...x...x.", "..x...x...x...x.", "xxXxxxXxxxXxxxXx", "xxXxxxXxxxXx...." }, // multi
    { "....X.......X...", "....X.......X..x", "....X.......X...", "....X..x....X.XX" }, // snare
    { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "x.xxx.xxx.xxx.xx", "x.x.x.x........." }, // closed hat
    { "................", "..............X.", "..X.......X.....", "................" }, // open hat
    { "................", "...............X", "............X...", "....X.......X..." }, // clap
};

/** The start song: {pattern 0 empty / 1..4 A..D, times} for song slots 1..16. */
constexpr int startSong[16][2] = {
    { 1, 3 }, { 2, 1 }, { 3, 3 }, { 4, 1 },
    { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 },
    { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 },
    { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 },
};

/** The house's eight boxes, choice b of every Model slot. */
constexpr const char* boxNames[8] = {
    "1976 ORGAN BOX", "1987 PROGRAM BOX", "1995 FIRST RACK", "2001 SECOND RACK",
    "2006 THIRD RACK", "2010 KICK BOX", "2021 FOURTH RACK", "2026 ONE-VOICE BOX",
};

} // namespace varo::zuntar::data

#pragma once

// The constant rows behind the MAVESSA box voicings. Read only by MavessaVoicings.cpp.

namespace varo::mavessa::data
{

/** Voice knobs of every box for every drum, box-major: Tune, Decay, Tone, ShapeA, ShapeB,
    Drive. The hats' and the metal drum's ShapeA comes from the metal home instead, so those
    cells hold 0 and are never read. */
// clang-format off
constexpr float voicings[64][6] = {
    // box 0 "1979 PRESET BOX"
    {   60.0f,  320.0f, 0.25f, 0.35f, 0.3f,  0.1f  }, // kick
    {  220.0f,  180.0f, 0.45f, 0.75f, 0.35f, 0.05f }, // snare
    { 1300.0f,  220.0f, 0.45f, 0.35f, 0.15f, 0.0f  }, // clap
    {  900.0f,   35.0f, 0.5f,  0.6f,  0.5f,  0.0f  }, // rim
    {  130.0f,  260.0f, 0.3f,  0.3f,  0.35f, 0.0f  }, // tom
    {    1.0f,   40.0f, 0.5f,  0.0f,  0.15f, 0.0f  }, // closed hat
    {    1.0f,  280.0f, 0.5f,  0.0f,  0.15f, 0.0f  }, // open hat
    {    1.0f,  500.0f, 0.45f, 0.0f,  0.3f,  0.0f  }, // metal
    // box 1 "1980 RHYTHM BOX"
    {   48.0f,  750.0f, 0.2f,  0.3f,  0.25f, 0.05f },
    {  175.0f,  260.0f, 0.4f,  0.5f,  0.35f, 0.05f },
    { 1100.0f,  300.0f, 0.4f,  0.45f, 0.35f, 0.0f  },
    {  700.0f,   70.0f, 0.4f,  0.4f,  0.9f,  0.0f  },
    {  100.0f,  520.0f, 0.3f,  0.3f,  0.4f,  0.0f  },
    {    0.95f,  45.0f, 0.45f, 0.0f,  0.4f,  0.0f  },
    {    0.95f, 380.0f, 0.45f, 0.0f,  0.4f,  0.0f  },
    {    0.85f,1200.0f, 0.4f,  0.0f,  0.6f,  0.0f  },
    // box 2 "1984 DIGITAL BOX"
    {   55.0f,  400.0f, 0.4f,  0.5f,  0.2f,  0.15f },
    {  200.0f,  220.0f, 0.5f,  0.6f,  0.3f,  0.1f  },
    { 1300.0f,  250.0f, 0.5f,  0.4f,  0.3f,  0.0f  },
    { 1200.0f,   40.0f, 0.6f,  0.6f,  0.4f,  0.0f  },
    {  110.0f,  380.0f, 0.4f,  0.4f,  0.4f,  0.05f },
    {    1.05f,  50.0f, 0.6f,  0.0f,  0.3f,  0.0f  },
    {    1.05f, 350.0f, 0.6f,  0.0f,  0.3f,  0.0f  },
    {    1.1f,  600.0f, 0.55f, 0.0f,  0.5f,  0.0f  },
    // box 3 "2004 PAD BOX"
    {   56.0f,  650.0f, 0.4f,  0.4f,  0.2f,  0.05f },
    {  210.0f,  170.0f, 0.55f, 0.65f, 0.25f, 0.05f },
    { 1350.0f,  200.0f, 0.55f, 0.3f,  0.15f, 0.0f  },
    { 1000.0f,   30.0f, 0.55f, 0.7f,  0.3f,  0.0f  },
    {  140.0f,  250.0f, 0.4f,  0.3f,  0.3f,  0.0f  },
    {    1.1f,   30.0f, 0.6f,  0.0f,  0.2f,  0.0f  },
    {    1.1f,  220.0f, 0.6f,  0.0f,  0.2f,  0.0f  },
    {    1.1f,  400.0f, 0.55f, 0.0f,  0.4f,  0.0f  },
    // box 4 "2007 SCREEN BOX"
    {   50.0f,  650.0f, 0.35f, 0.45f, 0.3f,  0.15f },
    {  190.0f,  260.0f, 0.5f,  0.5f,  0.4f,  0.1f  },
    { 1200.0f,  300.0f, 0.5f,  0.45f, 0.35f, 0.05f },
    {  850.0f,   55.0f, 0.5f,  0.5f,  0.6f,  0.05f },
    {  105.0f,  550.0f, 0.4f,  0.45f, 0.45f, 0.05f },
    {    1.0f,   50.0f, 0.55f, 0.0f,  0.65f, 0.0f  },
    {    1.0f,  420.0f, 0.55f, 0.0f,  0.65f, 0.0f  },
    {    1.0f,  900.0f, 0.5f,  0.0f,  0.7f,  0.0f  },
    // box 5 "2009 RED BOX"
    {   44.0f, 1100.0f, 0.3f,  0.5f,  0.3f,  0.2f  },
    {  185.0f,  240.0f, 0.5f,  0.6f,  0.4f,  0.1f  },
    { 1150.0f,  350.0f, 0.45f, 0.45f, 0.45f, 0.05f },
    {  850.0f,   50.0f, 0.45f, 0.55f, 0.4f,  0.1f  },
    {   95.0f,  600.0f, 0.35f, 0.4f,  0.45f, 0.1f  },
    {    1.0f,   45.0f, 0.5f,  0.0f,  0.3f,  0.0f  },
    {    1.0f,  380.0f, 0.5f,  0.0f,  0.3f,  0.0f  },
    {    1.0f,  700.0f, 0.5f,  0.0f,  0.55f, 0.05f },
    // box 6 "2013 WOOD BOX"
    {   50.0f,  700.0f, 0.45f, 0.6f,  0.3f,  0.4f  },
    {  195.0f,  230.0f, 0.55f, 0.55f, 0.35f, 0.2f  },
    { 1250.0f,  280.0f, 0.55f, 0.4f,  0.3f,  0.1f  },
    { 1100.0f,   40.0f, 0.6f,  0.6f,  0.3f,  0.1f  },
    {  105.0f,  420.0f, 0.4f,  0.4f,  0.4f,  0.1f  },
    {    1.1f,   40.0f, 0.6f,  0.0f,  0.4f,  0.0f  },
    {    1.1f,  320.0f, 0.6f,  0.0f,  0.4f,  0.0f  },
    {    1.1f,  500.0f, 0.55f, 0.0f,  0.5f,  0.0f  },
    // box 7 "2016 WHITE BOX"
    {   52.0f,  600.0f, 0.5f,  0.5f,  0.25f, 0.25f },
    {  200.0f,  220.0f, 0.55f, 0.55f, 0.3f,  0.1f  },
    { 1300.0f,  260.0f, 0.55f, 0.35f, 0.25f, 0.05f },
    { 1200.0f,   35.0f, 0.6f,  0.65f, 0.3f,  0.05f },
    {  115.0f,  400.0f, 0.45f, 0.35f, 0.35f, 0.05f },
    {    1.15f,  35.0f, 0.65f, 0.0f,  0.35f, 0.0f  },
    {    1.15f, 300.0f, 0.65f, 0.0f,  0.35f, 0.0f  },
    {    1.15f, 450.0f, 0.6f,  0.0f,  0.45f, 0.0f  },
};
// clang-format on

/** Ring floor of the old hat and metal ring curve, per box. */
constexpr float oldRingFloor[8] = { 0.0f, 0.85f, 0.0f, 0.0f, 0.75f, 0.2f, 0.3f, 0.3f };

/** Offset the old kick drive curve added, per box. */
constexpr float oldKickDriveOffset[8] = { 0.0f, 0.0f, 0.0f, 0.0f, 0.15f, 0.5f, 0.9f, 0.2f };

/** House box of each lane in a kit that takes all eight boxes at once. */
constexpr int allEightPick[8] = { 5, 1, 6, 2, 4, 0, 3, 7 };

} // namespace varo::mavessa::data

#pragma once

// The constant box tables of the ZUNTAR house. Read only by ZuntarVoicings.cpp.

#include <cstdint>

namespace varo::zuntar::data
{

/** Voice knobs of each box and drum, in knob order Tune, Decay, Tone, ShapeA, ShapeB, Drive:
    Tune in hertz (a pitch factor for the hats, drums 5 and 6), Decay in milliseconds, the rest
    0..1 (ShapeA of drums 1 and 2 on its -1..1 scale). Box 4, the home box, is the table's
    defaults. */
// clang-format off
constexpr float voicings[8][8][6] = {
    { // 0 "1976 ORGAN BOX"
        {   58.0f, 280.0f, 0.0f,  0.0f,  0.1f,  0.05f },
        {  110.0f, 300.0f, 0.1f,  0.0f,  0.3f,  0.0f  },
        {  220.0f, 220.0f, 0.1f,  0.0f,  0.1f,  0.0f  },
        { 1800.0f,  70.0f, 0.3f,  0.1f,  0.1f,  0.0f  },
        {  200.0f, 180.0f, 0.35f, 0.65f, 0.3f,  0.0f  },
        {    1.0f,  35.0f, 0.4f,  0.0f,  0.1f,  0.0f  },
        {    1.0f, 200.0f, 0.4f,  0.0f,  0.1f,  0.0f  },
        { 1000.0f, 200.0f, 0.35f, 0.1f,  0.15f, 0.0f  },
    },
    { // 1 "1987 PROGRAM BOX"
        {   52.0f, 520.0f, 0.15f, 0.2f,  0.15f, 0.05f },
        {  105.0f, 380.0f, 0.15f, 0.2f,  0.3f,  0.05f },
        {  200.0f, 300.0f, 0.15f, 0.15f, 0.25f, 0.05f },
        { 2200.0f,  80.0f, 0.45f, 0.3f,  0.2f,  0.0f  },
        {  190.0f, 230.0f, 0.4f,  0.45f, 0.35f, 0.05f },
        {    1.05f, 45.0f, 0.45f, 0.25f, 0.2f,  0.0f  },
        {    1.05f,300.0f, 0.45f, 0.25f, 0.2f,  0.0f  },
        { 1100.0f, 300.0f, 0.4f,  0.55f, 0.4f,  0.05f },
    },
    { // 2 "1995 FIRST RACK"
        {   47.0f, 700.0f, 0.45f, 0.55f, 0.35f, 0.25f },
        {   95.0f, 450.0f, 0.35f, 0.45f, 0.35f, 0.15f },
        {  190.0f, 330.0f, 0.3f,  0.3f,  0.4f,  0.15f },
        { 2600.0f, 100.0f, 0.6f,  0.2f,  0.3f,  0.05f },
        {  185.0f, 280.0f, 0.55f, 0.6f,  0.5f,  0.15f },
        {    0.95f, 55.0f, 0.55f, 0.45f, 0.35f, 0.05f },
        {    0.95f,450.0f, 0.55f, 0.45f, 0.35f, 0.05f },
        { 1150.0f, 360.0f, 0.5f,  0.5f,  0.35f, 0.1f  },
    },
    { // 3 "2001 SECOND RACK"
        {   50.0f, 600.0f, 0.4f,  0.45f, 0.25f, 0.15f },
        {   98.0f, 420.0f, 0.25f, 0.35f, 0.35f, 0.1f  },
        {  196.0f, 300.0f, 0.2f,  0.2f,  0.3f,  0.1f  },
        { 2400.0f,  90.0f, 0.5f,  0.15f, 0.25f, 0.0f  },
        {  190.0f, 250.0f, 0.5f,  0.55f, 0.45f, 0.1f  },
        {    1.0f,  50.0f, 0.5f,  0.35f, 0.3f,  0.0f  },
        {    1.0f, 400.0f, 0.5f,  0.35f, 0.3f,  0.0f  },
        { 1100.0f, 330.0f, 0.45f, 0.45f, 0.3f,  0.05f },
    },
    { // 4 "2006 THIRD RACK"
        {   49.0f, 620.0f, 0.35f, 0.45f, 0.25f, 0.15f },
        {   98.0f, 420.0f, 0.25f, 0.35f, 0.35f, 0.1f  },
        {  196.0f, 300.0f, 0.2f,  0.2f,  0.3f,  0.1f  },
        { 2400.0f,  90.0f, 0.5f,  0.15f, 0.25f, 0.0f  },
        {  188.0f, 260.0f, 0.5f,  0.55f, 0.4f,  0.1f  },
        {    1.0f,  50.0f, 0.5f,  0.3f,  0.25f, 0.0f  },
        {    1.0f, 400.0f, 0.5f,  0.3f,  0.25f, 0.0f  },
        { 1100.0f, 340.0f, 0.45f, 0.45f, 0.3f,  0.05f },
    },
    { // 5 "2010 KICK BOX"
        {   44.0f, 900.0f, 0.6f,  0.7f,  0.45f, 0.3f  },
        {   70.0f, 600.0f, 0.3f,  0.7f,  0.3f,  0.25f },
        {  140.0f, 450.0f, 0.25f, 0.6f,  0.2f,  0.25f },
        {  900.0f, 140.0f, 0.7f,  0.6f,  0.1f,  0.2f  },
        {  160.0f, 300.0f, 0.45f, 0.4f,  0.4f,  0.3f  },
        {    0.8f,  60.0f, 0.45f, 0.7f,  0.4f,  0.15f },
        {    0.8f, 350.0f, 0.45f, 0.7f,  0.4f,  0.15f },
        {  900.0f, 300.0f, 0.4f,  0.35f, 0.2f,  0.2f  },
    },
    { // 6 "2021 FOURTH RACK"
        {   48.0f, 680.0f, 0.4f,  0.5f,  0.3f,  0.2f  },
        {  100.0f, 450.0f, 0.25f, 0.4f,  0.4f,  0.1f  },
        {  200.0f, 320.0f, 0.2f,  0.25f, 0.35f, 0.1f  },
        { 2800.0f, 110.0f, 0.55f, 0.2f,  0.3f,  0.0f  },
        {  192.0f, 270.0f, 0.6f,  0.55f, 0.45f, 0.1f  },
        {    1.05f, 55.0f, 0.6f,  0.35f, 0.3f,  0.0f  },
        {    1.05f,520.0f, 0.6f,  0.35f, 0.3f,  0.0f  },
        { 1200.0f, 380.0f, 0.5f,  0.45f, 0.4f,  0.05f },
    },
    { // 7 "2026 ONE-VOICE BOX"
        {   46.0f, 750.0f, 0.5f,  0.55f, 0.4f,  0.25f },
        {   90.0f, 500.0f, 0.3f,  0.5f,  0.45f, 0.15f },
        {  180.0f, 380.0f, 0.25f, 0.35f, 0.45f, 0.15f },
        { 3200.0f, 120.0f, 0.7f,  0.35f, 0.35f, 0.05f },
        {  180.0f, 300.0f, 0.55f, 0.6f,  0.5f,  0.15f },
        {    1.1f,  60.0f, 0.6f,  0.5f,  0.45f, 0.05f },
        {    1.1f, 480.0f, 0.6f,  0.5f,  0.45f, 0.05f },
        { 1300.0f, 420.0f, 0.55f, 0.5f,  0.5f,  0.1f  },
    },
};
// clang-format on

/** ARGB colour of each box's chip. */
constexpr std::uint32_t modelColours[8] = {
    0xff8a5a32, // 1976 ORGAN BOX
    0xff5c5f63, // 1987 PROGRAM BOX
    0xff23272e, // 1995 FIRST RACK
    0xff9aa3ab, // 2001 SECOND RACK
    0xffc9cacb, // 2006 THIRD RACK
    0xffd8642a, // 2010 KICK BOX
    0xff17181a, // 2021 FOURTH RACK
    0xffe9e6de, // 2026 ONE-VOICE BOX
};

/** Box of each drum 0..7 in a kit that shows all eight boxes once. */
constexpr int allEight[8] = { 5, 1, 2, 7, 3, 0, 6, 4 };

} // namespace varo::zuntar::data

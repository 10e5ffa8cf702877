#pragma once

#include <array>

namespace varo::mavessa
{

/** What a box does to the house's drums: one record per box, the columns named after the
    circuit they colour. */
struct BoxCharacter
{
    float decayScale;     // f0: decay of every drum but the kick
    float kickDecayScale; // f1
    float bendScale;      // f2: bend depth of the kick and the tom
    float transient;      // f3: clicks, skin noise, the white box's burst
    float clickSweep;     // f4: octaves the kick's click sweeps down
    float metalMix;       // f5: the box's own mix of the hats and the metal
    float ringRef;        // f6: the box's ring reference
    float lowPassBase;    // f7: the preset box's low-pass, Hz
    float highPassBase;   // f8: the pad box's high-pass, Hz
    float holdRate;       // f9: the digital box's sample-and-hold rate, Hz
    float bits;           // f10: the digital box's word length
    float saturation;     // f11: the preset box's saturator drive
    float snareBody;      // f12
    float snapScale;      // f13: snare SNAP factor
    int claps;            // f14: hand claps in the burst
    float clapSpread;     // f15
    int kickWave;         // f16: 0 sine, 1 triangle, 2 sine with second harmonic
    float driveOffset;    // f18
};

// clang-format off
inline constexpr std::array<BoxCharacter, 8> kBoxes { {
    //  f0    f1    f2    f3    f4   f5    f6     f7    f8      f9  f10  f11  f12   f13  f14  f15  f16  f18
    { 0.55f, 0.5f, 0.2f, 0.15f, 0.0f, 0.0f, 0.0f, 3200.0f, 0.0f, 0.0f, 0.0f, 3.5f, 0.2f, 0.7f, 1, 1.0f, 1, 0.0f },   // 0 "1979 PRESET BOX"
    { 1.3f, 1.4f, 0.5f, 0.25f, 0.0f, 0.15f, 0.85f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5f, 0.5f, 3, 1.4f, 0, 0.0f },     // 1 "1980 RHYTHM BOX"
    { 0.8f, 0.7f, 1.0f, 0.9f, 0.0f, 0.6f, 0.0f, 0.0f, 0.0f, 11025.0f, 7.0f, 0.0f, 1.0f, 0.8f, 3, 1.0f, 0, 0.0f },    // 2 "1984 DIGITAL BOX"
    { 0.45f, 0.4f, 0.6f, 1.8f, 0.0f, 0.5f, 0.0f, 0.0f, 110.0f, 0.0f, 0.0f, 0.0f, 0.8f, 0.45f, 2, 0.6f, 0, 0.0f },    // 3 "2004 PAD BOX"
    { 1.0f, 1.0f, 1.0f, 0.6f, 0.6f, 0.7f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.2f, 1.0f, 3, 1.0f, 2, 0.15f },      // 4 "2007 SCREEN BOX"
    { 1.4f, 2.4f, 0.3f, 0.05f, 0.0f, 1.0f, 0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.3f, 1.2f, 4, 1.0f, 0, 0.5f },       // 5 "2009 RED BOX"
    { 1.0f, 1.0f, 1.3f, 1.9f, 2.6f, 0.85f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.9f, 1.3f, 4, 0.55f, 0, 0.9f },      // 6 "2013 WOOD BOX"
    { 0.9f, 0.9f, 0.9f, 1.0f, 1.2f, 0.9f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 3, 0.8f, 0, 0.2f },        // 7 "2016 WHITE BOX"
} };

/** Output trim of each box, levelling the boxes against each other. */
inline constexpr std::array<float, 8> kBoxTrims { 1.0f, 0.84f, 1.26f, 2.0f, 0.84f, 0.67f, 0.67f, 1.0f };
// clang-format on

/** The record of box clamp(box, 0, 7). */
inline const BoxCharacter& boxFor (int box) noexcept
{
    return kBoxes[(size_t) (box < 0 ? 0 : (box > 7 ? 7 : box))];
}

} // namespace varo::mavessa

#pragma once

#include <array>

namespace varo::quelimar
{

/** What a box does to the house's drums: one record per box, the fields named after the
    circuit they colour. */
struct BoxCharacter
{
    float decayScale;     // decay of drums 1..7
    float kickDecayScale;
    float bendScale;      // bend depth of the kick and the tom
    float hitGain;        // the noise transients: clicks, stick and skin noise, grit
    float clickPitch;     // octaves the kick's click sweeps down
    float metalTarget;    // hats and metal: the mix at the knob's home
    float ringTarget;     // hats and metal: the ring at the knob's home
    float lowPassBase;    // TESKA's low-pass, Hz
    float highPassBase;   // THE LIGHT ONE's high-pass, Hz
    float bodyLevel;      // the snare's drum body
    float snapScale;      // snare SNAP factor
    int clapHits;
    float clapSpread;
    int kickShape;        // 0 a sine, 2 a sine with a decaying second harmonic
    float driveOffset;
};

// clang-format off
inline constexpr std::array<BoxCharacter, 4> kBoxes { {
    // decay kick  bend  hit   click metal ring  lp       hp     body snap  hits spread shape drive
    { 1.0f,  1.0f, 1.3f, 1.9f, 2.6f, 0.85f, 0.3f,  0.0f,    0.0f,  0.9f, 1.3f, 4, 0.55f, 0, 0.9f },  // 0 "2013 THE BEAR"
    { 0.8f,  0.8f, 1.0f, 1.2f, 1.4f, 0.8f,  0.25f, 0.0f,    55.0f, 1.0f, 0.8f, 3, 0.7f,  0, 0.3f },  // 1 "2014 THE LIGHT ONE"
    { 0.9f,  0.9f, 0.9f, 1.0f, 1.2f, 0.9f,  0.3f,  0.0f,    0.0f,  1.0f, 1.0f, 3, 0.8f,  0, 0.2f },  // 2 "2016 THE MOUSE"
    { 1.25f, 1.5f, 0.7f, 0.35f, 0.5f, 0.5f, 0.55f, 2600.0f, 0.0f,  1.2f, 1.1f, 4, 1.25f, 2, 0.25f }, // 3 "TESKA DEZ ADOV"
} };

/** Output gain of each box, levelling the boxes against each other. */
inline constexpr std::array<float, 4> kBoxTrims { 0.67f, 0.95f, 1.0f, 0.82f };
// clang-format on

/** The record of box clamp(box, 0, 3). */
inline const BoxCharacter& boxFor (int box) noexcept
{
    return kBoxes[(size_t) (box < 0 ? 0 : (box > 3 ? 3 : box))];
}

} // namespace varo::quelimar

#include "engine/zuntar/ZuntarBox.h"

#include "houses/zuntar/ZuntarVoicings.h"

namespace varo::zuntar
{

namespace
{
using namespace blocks;

// Output trim of each box, and the hats' extra trim on top, so every box sits at a like
// loudness.
//                                 organ  program first  second third  kick   fourth one-voice
constexpr float kTrim[kNumBoxes] = { 1.5f, 1.15f, 1.05f, 1.0f, 1.0f, 0.74f, 0.92f, 0.85f };
constexpr float kHatTrim[kNumBoxes] = { 1.0f, 1.0f, 1.45f, 1.0f, 1.0f, 2.1f, 0.8f, 1.35f };

bool isTom (int d) noexcept { return d == kDrum1 || d == kDrum2; }
bool isPitched (int d) noexcept { return d == kBassDrum || isTom (d); }
bool isHat (int d) noexcept { return d == kClosedHat || d == kOpenHat; }

// The organ box's clap spread: 1.1 ms at the home setting, down to half of it at 0 and up to
// 12 ms at full spread.
float organClapGap (float shapeA, float home) noexcept
{
    if (shapeA == home)
        return 0.0011f;
    if (shapeA < home)
        return 0.0011f * (0.5f + (shapeA > 0.0f ? 0.5f * shapeA : 0.0f) / home);
    return 0.0011f + 0.0109f * (shapeA - home) / (1.0f - home);
}

// The kick box's toms: a mod below 0.6 gives a gentler sweep, at 0.6 or more at least 1.2
// octaves.
float kickBoxTomBend (float shapeA, float bendDepth) noexcept
{
    if (shapeA >= 0.6f)
        return std::max (1.2f, bendDepth);
    if (shapeA > -1.0f)
        return (shapeA + 1.0f) * 1.2f / 1.6f;
    return 0.0f;
}
} // namespace

float box::trim (int b, int drum) noexcept
{
    const int i = clampIndex (b, 0, kNumBoxes - 1);
    return isHat (drum) ? kTrim[i] * kHatTrim[i] : kTrim[i];
}

void box::adjust (Voice& v, int d, const Knobs& k, float clapHome, float tomHome, float fs) noexcept
{
    switch (v.box)
    {
        case kOrganBox:
            if (isPitched (d))
                v.bendDepth *= 0.5f;
            if (d == kBassDrum)
                v.tone *= 0.2f;
            if (d == kSnare)
                v.bendDepth = 0.0f;
            if (d == kClap)
                v.auxTime = organClapGap (k.shapeA, clapHome);
            setFilter (v.boxFilter, 4800.0f, 1.66666663f, fs);
            v.grit = 0.35f;
            break;

        case kProgramBox:
            if (isPitched (d))
            {
                v.bendDepth *= 0.4f;
                v.damp1 *= 0.8f;
            }
            if (d == kSnare)
                v.auxTime *= 0.7f;
            if (isHat (d))
                v.shapeA *= 0.6f;
            if (d == kClap)
                v.auxTime *= 1.35f;
            setFilter (v.boxFilter, 7500.0f, 1.53846157f, fs);
            v.grit = 0.15f;
            break;

        case kFirstRack:
            if (isPitched (d))
            {
                v.bendDepth *= 1.25f;
                v.bendTime *= 1.3f;
            }
            if (isHat (d))
                setFilter (v.filter[0], 7500.0f * std::sqrt (v.freq),
                           quality (0.7f + 5.0f * std::min (k.shapeB + 0.25f, 1.0f)), fs);
            setFilter (v.boxFilter, 11000.0f, 1.42857146f, fs);
            v.saturation = 0.35f;
            break;

        case kSecondRack: // its shorter decay is applied with the decay itself
            if (d == kBassDrum)
            {
                setFilter (v.filter[1], 4200.0f, 1.11111116f, fs);
                v.bendTime *= 0.75f;
            }
            if (d == kSnare)
                setFilter (v.filter[1], 3450.0f * std::exp2 (2.3f * k.tone), 1.42857146f, fs);
            break;

        case kKickBox:
            if (d == kBassDrum)
            {
                v.bendDepth += 1.0f;
                v.bendTime *= 1.6f;
                v.tone = std::sqrt (v.tone);
            }
            if (isTom (d))
            {
                v.bendDepth = kickBoxTomBend (k.shapeA, v.bendDepth);
                v.bendTime = 0.012f;
                if (d == kDrum1 && k.shapeB != tomHome)
                    v.bendTime = 0.012f * std::pow (60.0f, k.shapeB - tomHome);
            }
            if (d == kSnare)
            {
                v.bendDepth = std::max (1.2f, v.bendDepth);
                v.bendTime = 0.012f;
            }
            v.saturation = 0.6f;
            break;

        case kFourthRack:
            if (d == kBassDrum)
                v.bendTime *= 0.7f;
            if (isHat (d))
                setFilter (v.filter[2], std::min (11250.0f * std::exp2 (0.9f * k.tone), 0.45f * fs), 1.66666663f, fs);
            setFilter (v.boxFilter, 3200.0f, 1.66666663f, fs);
            break;

        case kOneVoiceBox:
            v.sweepBase = 600.0f * std::exp2 (3.3f * k.tone);
            v.sweepTime = 0.25f * v.decay + 0.01f;
            v.grit = 0.2f;
            break;

        default: // the third rack plays its drums as built
            break;
    }
}

} // namespace varo::zuntar

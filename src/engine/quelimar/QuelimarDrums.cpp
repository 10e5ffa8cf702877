#include "engine/quelimar/QuelimarDrums.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/Noise.h"
#include "engine/mavessa/DrumParts.h"

#include <algorithm>
#include <cmath>

namespace varo::quelimar::circuit
{

using namespace varo::drumparts;

namespace
{
// Dampings: Butterworth-ish 0.707, Q 0.7, Q 0.6 and the skin band's Q 2.5.
constexpr float kButter = 1.41442716f;
constexpr float kQ07 = 1.42857146f;
constexpr float kQ06 = 1.66666663f;
constexpr float kSkinQ = 0.4f;

/** Exponent per second of an envelope that falls by 60 dB in T seconds (T at least 1 ms). */
float rateOf (float seconds) noexcept { return -6.9f / std::max (seconds, 0.001f); }

} // namespace

void setUp (Drum& v, int drum, float fs) noexcept
{
    auto& f = v.filter;
    v.bendDepth = 0.0f;
    v.bendTime = 0.02f;
    switch (drum)
    {
        case kKick:
            v.bendDepth = 5.0f * v.shapeA;
            v.bendTime = 0.002f * std::pow (100.0f, v.shapeB);
            tune (f[0], 150.0f * std::exp2 (6.0f * v.tone), kButter, fs);   // output low-pass
            tune (f[1], 1800.0f, kQ07, fs);                                  // click band
            break;
        case kSnare:
            tune (f[0], 500.0f * std::exp2 (3.0f * v.tone), kQ07, fs);       // noise high-pass
            tune (f[1], 3000.0f * std::exp2 (2.3f * v.tone), kQ07, fs);      // noise low-pass
            v.secondTime = (1.5f * v.shapeB + 0.25f) * v.decay;
            break;
        case kClap:
            tune (f[0], v.pitch, damping (3.0f * v.tone + 0.8f), fs);        // the hands' band
            tune (f[1], 350.0f, kQ07, fs);
            tune (f[2], 3000.0f * v.tone + 2200.0f, kQ06, fs);               // room low-pass
            v.secondTime = 0.018f * v.shapeA + 0.004f;
            break;
        case kRim:
            tune (f[0], 2500.0f, kQ07, fs);                                  // click high-pass
            tune (f[1], 100.0f * std::exp2 (5.0f * v.tone), kQ07, fs);       // output high-pass
            v.increments[0] = v.pitch / fs;
            v.increments[1] = 0.274f * v.pitch / fs;
            break;
        case kTom:
        {
            // CONGA tightens the drum: less bend, a faster fall, a shorter ring and a
            // narrower stick band.
            const float c = v.shapeB;
            v.bendDepth = (1.0f - 0.8f * c) * 2.0f * v.shapeA;
            v.bendTime = (1.0f - 0.75f * c) * 0.035f + 0.004f;
            v.decay *= 1.0f - 0.35f * c;
            tune (f[0], 300.0f * std::exp2 (4.5f * v.tone), kButter, fs);    // output low-pass
            tune (f[1], 4.0f * v.pitch, damping (3.0f * c + 1.0f), fs);      // stick band
            tune (f[2], std::min (9000.0f, 7.0f * v.pitch), kSkinQ, fs);     // skin band
            break;
        }
        case kClosedHat:
        case kOpenHat:
            tuneMetal (v.squares, v.pitch, fs);
            tune (f[0], 8000.0f * std::sqrt (v.pitch), damping (5.0f * v.shapeB + 0.7f), fs);
            tune (f[1], 3000.0f * std::exp2 (2.0f * v.tone), kQ06, fs);
            tune (f[2], 9000.0f * std::exp2 (0.9f * v.tone), kQ06, fs);
            break;
        default: // metal
            tuneMetal (v.squares, v.pitch, fs);
            tune (f[0], 2640.0f * v.pitch * std::exp2 (0.6f * (v.tone - 0.5f)),
                  damping (6.0f * v.shapeB + 2.0f), fs);                      // the cowbell
            tune (f[1], 7000.0f * v.pitch, damping (3.0f * v.shapeB + 0.8f), fs); // the cymbal
            tune (f[2], 3000.0f * std::exp2 (1.6f * v.tone), kQ06, fs);
            break;
    }
}

void finish (Drum& v, int drum, double step) noexcept
{
    v.bendRate = -1.0f / v.bendTime;
    switch (drum)
    {
        case kKick:
            v.envRate = rateOf (v.decay);
            v.level = std::pow (v.tone, 1.2f) * 1.4f * v.hitGain;
            break;
        case kSnare:
            v.envRate = rateOf (0.5f * v.decay);
            v.envRate2 = rateOf (v.secondTime);
            break;
        case kClap:
            v.envRate = rateOf (v.decay);
            v.envRate2 = rateOf (2.5f * v.decay);
            v.level = (float) v.clapHits * v.secondTime;
            break;
        case kRim:
            v.envRate = rateOf ((2.0f * v.shapeB + 1.0f) * v.decay);
            v.envRate2 = rateOf (0.7f * v.decay);
            break;

        case kTom:
            v.envRate = rateOf (v.decay);
            v.envRate3 = rateOf (0.35f * v.decay);
            break;
        case kMetal:
            v.envRate = rateOf (v.decay);
            v.envRate2 = rateOf (0.5f * v.decay);
            break;
        default: // hats
            v.envRate = rateOf (v.decay);
            break;
    }

    startFades (v.fades, drum, v.bendRate, step);
    if (drum == kTom)
    {
        v.fades[kSlapFade].start ((double) (1.0f / 0.004f), step);
        v.fades[kPartialFade].start ((double) -v.envRate3, step);
    }
}

template <bool Wide, bool Floored>
void oscillators (Drum& v, int drum, float fs, Oscillators& o, int from, int to) noexcept
{
    float* pitch = o.pitch + from;
    const int n = to - from;
    switch (drum)
    {
        case kKick: // from the click's sweep and the bend down to the tuning
            for (int j = 0; j < n; ++j)
            {
                const float bend = v.bendDepth != 0.0f ? v.bendDepth * v.fades[kBendFade].next<Floored>() : 0.0f;
                pitch[j] = v.clickPitch * v.fades[kSweepFade].next<Floored>() + bend;
            }
            octavesRun<Wide> (pitch, n);
            oscillatorSines<Wide> (v.phases[0], o.sine[0] + from, v.kickShape == 2 ? o.sine[1] + from : nullptr, n,
                                   [&] (int j) { return (double) (v.pitch * pitch[j] / fs); });
            return;
        case kSnare: // 1.5 times the tuning, falling in the first 10 ms
            for (int j = 0; j < n; ++j)
                pitch[j] = 1.0f + 0.5f * v.shortFall.next<Floored>();
            oscillatorSines<Wide> (v.phases[0], o.sine[0] + from, nullptr, n,
                                   [&] (int j) { return (double) (v.pitch * pitch[j] / fs); });
            oscillatorSines<Wide> (v.phases[1], o.sine[1] + from, nullptr, n,
                                   [&] (int j) { return (double) (1.63f * v.pitch * pitch[j] / fs); });
            return;
        case kRim: // two fixed pitches
            for (int i = 0; i < 2; ++i)
                oscillatorSines<Wide> (v.phases[(size_t) i], o.sine[i] + from, nullptr, n,
                                       [&] (int) { return (double) v.increments[(size_t) i]; });
            return;
        case kTom: // from its bend down to the tuning, and CONGA's upper partial 1.47 times higher
            bentPitch<Wide, Floored> (v.fades[kBendFade], v.bendDepth, v.pitch, pitch, n);
            oscillatorSines<Wide> (v.phases[0], o.sine[0] + from, nullptr, n,
                                   [&] (int j) { return (double) (pitch[j] / fs); });
            // The partial's phase moves on whether it sounds or not; its sines only when it does.
            if (v.shapeB != 0.0f)
                oscillatorSines<Wide> (v.phases[1], o.sine[1] + from, nullptr, n,
                                       [&] (int j) { return (double) (1.47f * pitch[j] / fs); });
            else
                for (int j = 0; j < n; ++j)
                    advance (v.phases[1], (double) (1.47f * pitch[j] / fs));
            return;
        default: // the clap, the hats and the metal have no sines
            return;
    }
}

template <bool Wide, bool Floored>
float core (Drum& v, int drum, const Moment& m, float& env) noexcept
{
    const float a = m.ramp;
    auto& f = v.filter;
    switch (drum)
    {
        case kKick:
        {
            // The beater: a burst of band-passed noise; the body: a sine whose pitch dives
            // from the click's sweep and the bend down to the tuning.
            const float n = m.draw();
            const float beater = v.level != 0.0f ? v.fades[kBeaterFade].next<Floored>() : 0.0f;
            const float click = beater != 0.0f ? beater * (f[1].k * f[1].tick (n).band) * v.level : 0.0f;
            float w = m.sine (0); // bent by oscillators
            if (v.kickShape == 2)
                w += 0.45f * m.sine (1) * v.fades[kHarmonicFade].next<Floored>(); // at twice the phase
            env = v.envFall.next<Floored>();
            return w * env * a + click;
        }
        case kSnare:
        {
            // Two drum partials a 1.63 ratio apart, falling from 1.5 times their pitch in the
            // first 10 ms, under the snares' high- and low-passed noise.
            const float n = m.draw();
            const float bodyEnv = v.envFall.next<Floored>();
            const float body = (0.65f * m.sine (0) + 0.35f * m.sine (1)) * bodyEnv;
            const float rattleEnv = v.envFall2.next<Floored>();
            const float snares = f[1].tick (f[0].tick (n).high).low * rattleEnv;
            env = std::max (rattleEnv, bodyEnv);
            return a * ((1.2f * v.shapeA + 0.25f) * snares + (1.0f - 0.6f * v.shapeA) * body * v.bodyLevel);
        }
        case kClap:
        {
            // A burst of hand hits every secondTime seconds, then the main clap's decay, with
            // the room swelling over the burst and dying away 2.5 times slower.
            const float n = m.draw();
            const float e = m.clapHands, roomEnv = m.clapRoom; // drumparts::clapFalls
            const float hands = f[1].tick (f[0].k * f[0].tick (n).band).high * e * 1.6f;
            const float room = f[2].tick (n).low * roomEnv * v.shapeB * 0.5f;
            env = std::max (roomEnv * v.shapeB, e);
            return hands + room;
        }
        case kRim:
        {
            // Two sines 0.274 apart (a rim shot), the lower one fading as WOOD turns it into
            // a clave, struck by a short high-passed click.
            const float n = m.draw();
            const float e1 = v.envFall.next<Floored>();
            const float e2 = v.envFall2.next<Floored>();
            const float tonal = m.sine (0) * e1 + (1.0f - v.shapeB) * 0.8f * m.sine (1) * e2;
            const float stick = v.fades[kStickFade].next<Floored>();
            const float click = stick != 0.0f ? stick * f[0].tick (n).high * v.shapeA * 1.2f * v.hitGain : 0.0f;
            env = std::max (e2, e1);
            return f[1].tick (click + a * tonal).high;
        }
        case kTom:
        {
            // A sine falling from its bend, the stick's noise band on the strike and, with
            // CONGA, an upper partial and a slapped, ringing skin.
            const float c = v.shapeB;
            const float n1 = m.draw();
            const float stick = v.fades[kStickFade].next<Floored>();
            const float hit = stick != 0.0f ? stick * (f[1].k * f[1].tick (n1).band) * v.tone * 0.6f * v.hitGain : 0.0f;
            const float partial = c != 0.0f ? v.fades[kPartialFade].next<Floored>() * m.sine (1) * 0.35f * c : 0.0f;
            const float n2 = m.draw();
            const float slap = c != 0.0f ? v.fades[kSlapFade].next<Floored>() : 0.0f;
            const float skin = slap != 0.0f ? slap * (f[2].k * f[2].tick (n2).band) * 0.5f * c * v.hitGain : 0.0f;
            env = v.envFall.next<Floored>();
            return (m.sine (0) * env + partial) * a + hit + skin;
        }
        case kClosedHat:
        case kOpenHat:
        {
            // METAL mixes six beating squares against noise; RING lets the band at the hat's
            // pitch sing before the high- and low-pass that voice it.
            alignas (16) float squares[8];
            const float metal = metalMean<Wide> (v.squares, squares);
            const float n = m.draw();
            const float source = v.shapeA * metal + (1.0f - v.shapeA) * 0.7f * n;
            const float ringing = f[0].k * f[0].tick (source).band;
            const float h = f[2].tick (f[1].tick ((v.shapeB + 0.5f) * ringing + 0.5f * (1.0f - v.shapeB) * source).high).low;
            env = v.envFall.next<Floored>();
            return a * h * env * 2.2f;
        }
        default:
        {
            // The metal: BELL crossfades a cowbell (the two top squares through a band) and a
            // cymbal (all six and some noise, band- and high-passed).
            alignas (16) float s[8];
            const float mean = metalMean<Wide> (v.squares, s);
            const float n = m.draw();
            const float bellEnv = 0.6f * v.shortFall.next<Floored>() + 0.4f * v.envFall2.next<Floored>();
            const float cowbell = (f[0].k * f[0].tick (0.5f * (s[4] + s[5])).band) * bellEnv * 1.4f;
            const float cymEnv = v.envFall.next<Floored>();
            const float cymbal = f[2].tick (f[1].k * f[1].tick (mean + 0.3f * n).band).high * cymEnv * 1.6f;
            env = std::max (cymEnv * v.shapeA, bellEnv * (1.0f - v.shapeA));
            return a * (v.shapeA * cymbal + (1.0f - v.shapeA) * cowbell);
        }
    }
}

template void oscillators<false, false> (Drum&, int, float, Oscillators&, int, int) noexcept;
template void oscillators<false, true> (Drum&, int, float, Oscillators&, int, int) noexcept;
template void oscillators<true, false> (Drum&, int, float, Oscillators&, int, int) noexcept;
template void oscillators<true, true> (Drum&, int, float, Oscillators&, int, int) noexcept;
template float core<false, false> (Drum&, int, const Moment&, float&) noexcept;
template float core<false, true> (Drum&, int, const Moment&, float&) noexcept;
template float core<true, false> (Drum&, int, const Moment&, float&) noexcept;
template float core<true, true> (Drum&, int, const Moment&, float&) noexcept;

} // namespace varo::quelimar::circuit

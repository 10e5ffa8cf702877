#include "engine/mavessa/MavessaDrums.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/Noise.h"
#include "engine/mavessa/DrumParts.h"

#include <algorithm>
#include <cmath>

namespace varo::mavessa::circuit
{

using namespace varo::drumparts;

namespace
{
// Dampings: Butterworth-ish 0.707, Q 0.7 and Q 0.6.
constexpr float kButter = 1.4144272f;
constexpr float kQ07 = 1.4285715f;
constexpr float kQ06 = 1.6666666f;

/** Exponent per second of an envelope that falls by 60 dB in T seconds (T at least 1 ms). */
float rateOf (float seconds) noexcept { return -6.9f / std::max (seconds, 0.001f); }

/** Radian frequency of a resonator tuned to f: held under 0.4 fs, and at 5 Hz when lower. */
double resonatorW (float f, float fs) noexcept
{
    if (! (f >= 5.0f))
        return 10.0 * 3.141592653589793 / fs;
    return 2.0 * 3.141592653589793 * std::min (0.4f * fs, f) / fs;
}

/** One step of a two-pole resonator, struck by `strike`. */
float ring (Engine::Resonator& r, double w, double pole, float strike) noexcept
{
    // The pitch sits still once its bend is over: the cosine is taken again only when it moves.
    if (w != r.w)
    {
        r.w = w;
        r.feedback = 2.0 * pole * std::cos (w);
    }
    const double y = r.feedback * r.y1 - pole * pole * r.y2 + (double) strike;
    r.y2 = r.y1;
    r.y1 = y;
    return (float) y;
}

/** Box 1's strike: half a sine of strikeLength seconds, scaled to ring the resonator at a
    level that does not depend on the sample rate. */
template <bool Wide>
float strike (const Drum& v, float t) noexcept
{
    return t < v.strikeLength ? sinCycle<Wide> (0.5f * t / v.strikeLength) * v.strikeGain : 0.0f;
}

} // namespace

void setUp (Drum& v, int drum, float fs) noexcept
{
    auto& f = v.filter;
    v.bend = 0.0f;
    v.bendTime = 0.02f;
    switch (drum)
    {
        case kKick:
            v.bend = 5.0f * v.shapeA;
            v.bendTime = 0.002f * std::pow (100.0f, v.shapeB);
            tune (f[0], 150.0f * std::exp2 (6.0f * v.tone), kButter, fs);  // output low-pass
            tune (f[1], 1800.0f, kQ07, fs);                                 // click band
            break;
        case kSnare:
            tune (f[0], 500.0f * std::exp2 (3.0f * v.tone), kQ07, fs);      // noise high-pass
            tune (f[1], 3000.0f * std::exp2 (2.3f * v.tone), kQ07, fs);     // noise low-pass
            v.burst = (1.5f * v.shapeB + 0.25f) * v.decay;
            break;
        case kClap:
            tune (f[0], v.freq, damping (3.0f * v.tone + 0.8f), fs);        // the hands' band
            tune (f[1], 350.0f, kQ07, fs);
            tune (f[2], 3000.0f * v.tone + 2200.0f, kQ06, fs);              // room low-pass
            v.burst = 0.004f + 0.018f * v.shapeA;
            break;
        case kRim:
            tune (f[0], 2500.0f, kQ07, fs);                                 // click high-pass
            tune (f[1], 100.0f * std::exp2 (5.0f * v.tone), kQ07, fs);      // output high-pass
            v.inc[0] = v.freq / fs;
            v.inc[1] = 0.274f * v.freq / fs;
            break;
        case kTom:
            v.bend = 2.0f * v.shapeA;
            v.bendTime = 0.004f * std::pow (75.0f, v.shapeB);
            tune (f[0], 300.0f * std::exp2 (4.5f * v.tone), kButter, fs);   // output low-pass
            tune (f[1], 4.0f * v.freq, 1.0f, fs);                           // skin band
            break;
        case kClosedHat:
        case kOpenHat:
            tuneMetal (v.squares, v.freq, fs);
            tune (f[0], 8000.0f * std::sqrt (v.freq), damping (5.0f * v.shapeB + 0.7f), fs);
            tune (f[1], 3000.0f * std::exp2 (2.0f * v.tone), kQ06, fs);
            tune (f[2], 9000.0f * std::exp2 (0.9f * v.tone), kQ06, fs);
            break;
        default: // metal
            tuneMetal (v.squares, v.freq, fs);
            tune (f[0], 2640.0f * v.freq * std::exp2 (0.6f * (v.tone - 0.5f)),
                  damping (6.0f * v.shapeB + 2.0f), fs);                     // the bell
            tune (f[1], 7000.0f * v.freq, damping (3.0f * v.shapeB + 0.8f), fs); // the cymbal
            tune (f[2], 3000.0f * std::exp2 (1.6f * v.tone), kQ06, fs);
            break;
    }
}

void setUpResonator (Drum& v, int drum, float fs) noexcept
{
    const bool long_ = drum == kKick || drum == kTom;
    v.strikeLength = long_ ? 0.0012f : 0.0005f;
    const float bend = drum == kSnare ? 0.0f : v.bend;
    const float w0 = kTwoPi * std::min (0.4f * fs, std::exp2 (bend) * v.freq) / fs;
    const float length = drum == kSnare ? 0.5f * v.decay : v.decay;
    v.pole = (double) std::exp (-6.9f / (std::max (length, 0.005f) * fs));
    v.strikeGain = std::sin (w0) / std::max (0.6366f * v.strikeLength * fs, 1.0f);
}

void finish (Drum& v, int drum, double step) noexcept
{
    v.bendRate = -1.0f / v.bendTime;
    switch (drum)
    {
        case kKick:
            v.envRate = rateOf (v.decay);
            v.level = std::pow (v.tone, 1.2f) * 1.4f * v.transient;
            break;
        case kSnare:
            v.envRate = rateOf (0.5f * v.decay);
            v.envRate2 = rateOf (v.burst);
            break;
        case kClap:
            v.envRate = rateOf (v.decay);
            v.envRate2 = rateOf (2.5f * v.decay);
            v.level = (float) v.claps * v.burst;
            break;
        case kRim:
            v.envRate = rateOf ((1.0f + 2.0f * v.shapeB) * v.decay);
            v.envRate2 = rateOf (0.7f * v.decay);
            break;
        case kMetal:
            v.envRate = rateOf (v.decay);
            v.envRate2 = rateOf (0.5f * v.decay);
            break;
        default: // tom, hats
            v.envRate = rateOf (v.decay);
            break;
    }

    startFades (v.fades, drum, v.bendRate, step);
}

template <bool Wide, bool Floored>
void oscillators (Drum& v, int drum, float fs, Oscillators& o, int from, int to) noexcept
{
    float* pitch = o.pitch + from;
    const int n = to - from;
    // Box 1's struck circuits ring resonators at the pitch instead of reading sines.
    const bool sines = v.box != 1;
    switch (drum)
    {
        case kKick: // from the bend and the box's click sweep down to the tuning
            for (int j = 0; j < n; ++j)
            {
                const float bend = v.bend != 0.0f ? v.bend * v.fades[kBendFade].next<Floored>() : 0.0f;
                const float sweep = v.clickSweep != 0.0f ? v.clickSweep * v.fades[kSweepFade].next<Floored>() : 0.0f;
                pitch[j] = bend + sweep;
            }
            octavesRun<Wide> (pitch, n);
            for (int j = 0; j < n; ++j)
                pitch[j] = v.freq * pitch[j];
            if (sines)
                oscillatorSines<Wide> (v.phase[0], o.sine[0] + from, v.kickWave == 2 ? o.sine[1] + from : nullptr, n,
                                       [&] (int j) { return (double) (pitch[j] / fs); });
            return;
        case kSnare: // 1.5 times the tuning, falling in the first 10 ms
            for (int j = 0; j < n; ++j)
                pitch[j] = 1.0f + 0.5f * v.shortFall.next<Floored>();
            if (sines)
            {
                oscillatorSines<Wide> (v.phase[0], o.sine[0] + from, nullptr, n,
                                       [&] (int j) { return (double) (v.freq * pitch[j] / fs); });
                oscillatorSines<Wide> (v.phase[1], o.sine[1] + from, nullptr, n,
                                       [&] (int j) { return (double) (1.63f * v.freq * pitch[j] / fs); });
            }
            return;
        case kRim: // two fixed pitches
            for (int i = 0; i < 2; ++i)
                oscillatorSines<Wide> (v.phase[(size_t) i], o.sine[i] + from, nullptr, n,
                                       [&] (int) { return (double) v.inc[(size_t) i]; });
            return;
        case kTom: // from its bend down to the tuning
            bentPitch<Wide, Floored> (v.fades[kBendFade], v.bend, v.freq, pitch, n);
            if (sines)
                oscillatorSines<Wide> (v.phase[0], o.sine[0] + from, nullptr, n,
                                       [&] (int j) { return (double) (pitch[j] / fs); });
            return;
        default: // the clap, the hats and the metal have no sines
            return;
    }
}

template <bool Wide, bool Floored>
float core (Drum& v, int drum, const Moment& m, float& env) noexcept
{
    const float t = m.t;
    const float a = m.ramp;
    const float fs = m.fs;
    auto& f = v.filter;
    switch (drum)
    {
        case kKick:
        {
            // The beater: a burst of band-passed noise; the body: a sine whose pitch dives
            // from the bend (and the box's click sweep) down to the tuning.
            const float n = m.draw();
            const float fk = m.pitch(); // bent by oscillators
            const float beater = v.level != 0.0f ? v.fades[kBeaterFade].next<Floored>() : 0.0f;
            const float click = beater != 0.0f ? v.level * beater * (f[1].k * f[1].tick (n).band) : 0.0f;
            env = v.envFall.next<Floored>();
            if (v.box == 1)
                return click + ring (v.resA, resonatorW (fk, fs), v.pole, strike<Wide> (v, t));
            float body = m.sine (0);
            if (v.kickWave == 1)
                body = 1.2f * 0.6366f * std::asin (body); // the preset box's triangle
            else if (v.kickWave == 2)
                body += 0.45f * v.fades[kHarmonicFade].next<Floored>() * m.sine (1); // at twice the phase
            return env * body * a + click;
        }
        case kSnare:
        {
            // Two drum partials a 1.63 ratio apart, falling from 1.5 times their pitch in the
            // first 10 ms, under the snares' high- and low-passed noise.
            const float n = m.draw();
            const float pe = m.pitch();
            const float bodyEnv = v.envFall.next<Floored>();
            float body;
            if (v.box == 1)
            {
                const float s = strike<Wide> (v, t);
                const float yA = ring (v.resA, resonatorW (v.freq * pe, fs), v.pole, s);
                const float yB = ring (v.resB, resonatorW (1.63f * v.freq * pe, fs), v.pole, s);
                body = 0.65f * yA + 0.35f * yB;
            }
            else
            {
                body = (0.65f * m.sine (0) + 0.35f * m.sine (1)) * bodyEnv;
            }
            const float rattleEnv = v.envFall2.next<Floored>();
            const float snares = f[1].tick (f[0].tick (n).high).low * rattleEnv;
            env = std::max (rattleEnv, bodyEnv);
            return a * ((1.0f - 0.6f * v.shapeA) * v.snareBody * body + (1.2f * v.shapeA + 0.25f) * snares);
        }
        case kClap:
        {
            // A burst of hand claps every `burst` seconds, then the main clap's decay, with
            // the room swelling over the burst and dying away 2.5 times slower.
            const float n = m.draw();
            const float e = m.clapHands, roomEnv = m.clapRoom; // drumparts::clapFalls
            const float hands = f[1].tick (f[0].k * f[0].tick (n).band).high;
            const float room = f[2].tick (n).low;
            env = std::max (v.shapeB * roomEnv, e);
            return 1.6f * e * hands + 0.5f * v.shapeB * roomEnv * room;
        }
        case kRim:
        {
            // Two sines 0.274 apart (a rim shot), the lower one fading as WOOD turns it into
            // a clave, struck by a short high-passed click.
            const float n = m.draw();
            const float e1 = v.envFall.next<Floored>();
            const float e2 = v.envFall2.next<Floored>();
            const float body = m.sine (0) * e1 + 0.8f * (1.0f - v.shapeB) * m.sine (1) * e2;
            const float stick = v.fades[kStickFade].next<Floored>();
            const float click = stick != 0.0f ? f[0].tick (n).high * stick * v.shapeA * 1.2f * v.transient : 0.0f;
            env = std::max (e1, e2);
            return f[1].tick (click + a * body).high;
        }
        case kTom:
        {
            // A sine falling from its bend, with the stick's band of noise on the skin.
            const float n = m.draw();
            const float ft = m.pitch();
            env = v.envFall.next<Floored>();
            const float stick = v.fades[kStickFade].next<Floored>();
            const float skin = stick != 0.0f ? f[1].k * f[1].tick (n).band * stick * v.tone * 0.6f * v.transient : 0.0f;
            if (v.box == 1)
                return skin + ring (v.resA, resonatorW (ft, fs), v.pole, strike<Wide> (v, t));
            return skin + env * m.sine (0) * a;
        }
        case kClosedHat:
        case kOpenHat:
        {
            // METAL mixes six beating squares against noise; RING lets the band at the hat's
            // pitch sing before the high- and low-pass that voice it.
            alignas (16) float squares[8];
            const float sq = metalMean<Wide> (v.squares, squares);
            const float n = m.draw();
            const float src = v.shapeA * sq + 0.7f * (1.0f - v.shapeA) * n;
            const float ringing = (v.shapeB + 0.5f) * (f[0].k * f[0].tick (src).band);
            const float y = f[2].tick (f[1].tick (ringing + 0.5f * (1.0f - v.shapeB) * src).high).low;
            env = v.envFall.next<Floored>();
            return 2.2f * y * env * a;
        }
        default:
        {
            // The metal: BELL crossfades a cowbell (the two top squares through a band) and a
            // cymbal (all six and some noise, band- and high-passed).
            alignas (16) float s[8];
            const float mean = metalMean<Wide> (v.squares, s);
            const float n = m.draw();
            const float bellEnv = 0.6f * v.shortFall.next<Floored>() + 0.4f * v.envFall2.next<Floored>();
            const float bell = 1.4f * bellEnv * (f[0].k * f[0].tick (0.5f * (s[4] + s[5])).band);
            const float cymEnv = v.envFall.next<Floored>();
            const float cymbal = 1.6f * cymEnv * f[2].tick (f[1].k * f[1].tick (mean + 0.3f * n).band).high;
            env = std::max (v.shapeA * cymEnv, (1.0f - v.shapeA) * bellEnv);
            return a * ((1.0f - v.shapeA) * bell + v.shapeA * cymbal);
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

} // namespace varo::mavessa::circuit

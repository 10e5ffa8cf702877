/*
 * Turns drum hits into sound in two stages: a trigger works a lane's knobs and box into settings
 * held by that lane's voice, and rendering then reads those settings, so a knob moved during a hit
 * waits for the next one. A run passes through the drum's core, the colour of the voice's box, the
 * box's saturator if it has one, and finishRun. The voices share one noise generator and one set
 * of per-rate constants, so the order of triggers and renders shapes the noise each hit gets. The
 * constants are refreshed on reset and at a trigger that finds a new sample rate.
 */
#include "engine/mavessa/MavessaEngine.h"

#include "engine/dsp/Isa.h"
#include "engine/mavessa/DrumParts.h"
#include "engine/mavessa/MavessaBoxes.h"
#include "engine/mavessa/MavessaDrums.h"
#include "engine/mavessa/MavessaKnobRules.h"
#include "houses/mavessa/MavessaVoicings.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

namespace varo::mavessa
{

using namespace varo::drumparts;

namespace
{
// Lane L's knobs start at slot 10 + 26 L: lane 2's Tune is slot 62.
constexpr int kLaneSlots = 26;
constexpr int kFirstKnob = 10; // Tune of lane 0; the lane's other knobs and its Model follow

} // namespace

Engine::Engine() noexcept
{
    // The homes are read here, on the thread that builds the bank, so a trigger never runs
    // the house tables' first-use initialisation.
    for (int b = 0; b < 8; ++b)
    {
        auto& h = homes[(size_t) b];
        h.kickDrive = getBoxHome (b, kKick, kDrive);
        for (int i = 0; i < 3; ++i)
        {
            // Index i runs over closed hat, open hat and metal, and trigger reads it back as d -
            // kClosedHat. The two getters take drum and box in opposite order.
            h.ring[(size_t) i] = getBoxHome (b, kClosedHat + i, kShapeB);
            h.mix[(size_t) i] = getMetalHome (kClosedHat + i, b);
        }
    }
    reset();
}

void Engine::reset() noexcept
{
    for (auto& v : voices)
        v = Drum {};
    refreshRate();
}

void Engine::refreshRate() noexcept
{
    const double fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    // The raw value is kept, even when it is zero and 48000 stands in for it, because trigger
    // compares it with sampleRate to see a change.
    rateSeen = sampleRate;
    // Per-sample factors that fall to 37 % in 1.5 ms and 4 ms. At 48 kHz the first is exp (-1/72),
    // about 0.986.
    declickCoef = std::exp (-1.0f / (0.0015f * (float) fs));
    chokeCoef = std::exp (-1.0f / (0.004f * (float) fs));
    timeStep = (float) (1.0 / fs);
    noiseLevel = dsp::noiseUnit (fs);
}

bool Engine::silent (int lane) const noexcept
{
    if (lane < 0 || lane > 7)
        return true;
    const auto& v = voices[(size_t) lane];
    return ! v.active && v.tail == 0.0f;
}

void Engine::cut (int lane) noexcept
{
    if (lane < 0 || lane > 7)
        return;
    auto& v = voices[(size_t) lane];
    // A voice that has already stopped keeps the tail it is fading; taking lastOut again would
    // restart the fade with a jump.
    if (v.active)
    {
        v.tail = v.lastOut;
        v.active = false;
    }
}

float Engine::trigger (const State& state, int lane, float velocity, float pitch) noexcept
{
    if (lane < 0 || lane > 7)
        return 0.0f;
    // Must precede the use of declickCoef and timeStep below, or the hit would run on the old
    // rate's constants.
    if (sampleRate != rateSeen)
        refreshRate();

    const float fs = (float) (sampleRate > 0.0 ? sampleRate : 48000.0);
    const int d = std::clamp ((int) drum[(size_t) lane], 0, 7);
    auto& v = voices[(size_t) lane];
    const float* knob = state.data() + kFirstKnob + kLaneSlots * lane;

    // A restarted voice hands its last sample to the declick tail.
    v.tail = v.active ? v.lastOut : 0.0f;
    v.tailFall = declickCoef;
    v.active = true;
    v.choked = false;
    v.chokeGain = 1.0f;
    v.time = 0.0;
    v.velocity = unit (velocity);

    // Phases, filters and resonators start from rest, so nothing of the lane's previous hit rings
    // on into this one.
    v.phase = {};
    v.squares.clearPhases();
    for (auto& f : v.filter)
        f.clear();
    v.resA = {};
    v.resB = {};
    v.held = 0.0f;
    v.holdCount = 0.0f;

    const int box = orvata::nearestInt (knob[kModel], 0, 7);
    const BoxCharacter& B = boxFor (box);
    v.box = box;

    // Every hit is a little different: the tuning by up to 0.3 %, the decay by up to 2 %.
    const float na = dsp::noiseDraw (noise);
    // Both draws advance the generator the whole bank shares, so adding, dropping or swapping one
    // changes the noise of every later hit.
    const float nb = dsp::noiseDraw (noise);
    v.freq = std::exp2 (pitch / 12.0f) * knob[kTune] * (1.0f + 0.003f * na);
    // The knob is in milliseconds: 500 gives 0.5 s before the random spread and the box's factor.
    v.decay = knob[kDecay] * 0.001f * (1.0f + 0.02f * nb) * (d == kKick ? B.kickDecayScale : B.decayScale);
    v.tone = knob[kTone];
    v.shapeA = knob[kShapeA];
    v.shapeB = knob[kShapeB];

    const float drive = knob[kDrive];
    const float o = B.driveOffset;
    // The box shifts the Drive knob by 0.4 of its offset. The kick replaces this with a rule built
    // around the box's home value, while the other drums keep it.
    float e = unit (drive + 0.4f * o);
    if (d == kKick)
        e = knobs::kickDrive (box, drive, homes[(size_t) box].kickDrive, o);
    else if (d == kSnare)
        v.shapeB = unit (knob[kShapeB] * B.snapScale);
    else if (d >= kClosedHat)
    {
        const auto& h = homes[(size_t) box];
        v.shapeA = knobs::mix (knob[kShapeA], h.mix[(size_t) (d - kClosedHat)], B.metalMix);
        v.shapeB = knobs::ring (knob[kShapeB], h.ring[(size_t) (d - kClosedHat)], B.ringRef);
    }
    // With e = 0 the gain is 1 and the mix 0. The mix is full from a gain of 1.5, at e of about
    // 0.19; e = 0.5 gives a gain of 4.5. driveNorm is the factor that brings tanh (driveGain) back
    // to 1.
    v.driveGain = 1.0f + 14.0f * e * e;
    v.driveNorm = 1.0f / std::tanh (v.driveGain);
    v.driveMix = std::min (1.0f, 2.0f * (v.driveGain - 1.0f));

    // Reads the frequency, decay and shapes set above, and has to run before the box's share,
    // which scales bend and burst in place.
    circuit::setUp (v, d, fs);

    // The box's share.
    v.bend *= B.bendScale;
    v.transient = B.transient;
    v.clickSweep = B.clickSweep;
    v.claps = B.claps;
    v.snareBody = B.snareBody;
    v.kickWave = B.kickWave;
    if (d == kClap)
        v.burst *= B.clapSpread;

    // True for kick, snare, clap, rim and tom, false for the hats and the metal. The two defaults
    // after it undo what a box 2 or box 7 hit may have left in the voice.
    const bool lowDrum = d <= kTom;
    v.holdPeriod = 1.0f;
    v.lengthLimit = 1.0e9f;
    switch (box)
    {
        case 0: // the preset box's dark low-pass ahead of its saturator
            tune (v.filter[3], lowDrum ? B.lowPassBase + 3000.0f * v.tone : 2.6f * B.lowPassBase + 4000.0f * v.tone,
                  1.6666666f, fs);
            break;
        case 1:
            circuit::setUpResonator (v, d, fs);
            break;
        case 2: // the digital box holds its samples and cuts each sound at a fixed length
            // The period is in samples and need not be whole; it is at least 1, as a sample cannot
            // be held for less. Hats and metal hold at twice the rate. A decay of 0.5 s cuts the
            // lower drums at 0.55 s and the others at 0.45 s.
            v.holdPeriod = std::max (1.0f, lowDrum ? fs / B.holdRate : fs / (2.0f * B.holdRate));
            v.lengthLimit = (lowDrum ? 1.1f : 0.9f) * v.decay;
            break;
        case 3: // the pad box thins out the low end
            tune (v.filter[4], (d == kKick || d == kTom) ? B.highPassBase : 3.0f * B.highPassBase, 1.6666666f, fs);
            break;
        case 7:
            v.holdPeriod = std::max (1.0f, fs / 7000.0f);
            break;
        default:
            break;
    }
    v.trim = kBoxTrims[(size_t) box];
    v.outGain = std::pow (v.velocity, 1.2f);
    circuit::finish (v, d, (double) timeStep);
    // Needs finish to have worked out envRate and envRate2. They are exponents, while start takes
    // a rate of fall, hence the minus signs; the snare's 10 ms fall is a rate of 100.
    v.envFall.start (-(double) v.envRate, (double) timeStep);
    v.envFall2.start (-(double) v.envRate2, (double) timeStep);
    v.shortFall.start ((double) (1.0f / (d == kSnare ? 0.01f : 0.012f)), (double) timeStep);
    return v.decay;
}

float Engine::render (int lane) noexcept
{
    if (lane < 0 || lane > 7)
        return 0.0f;
    auto& v = voices[(size_t) lane];
    float y = 0.0f;
    // A null `draws` makes the run take its noise from the bank's generator. The run includes the
    // declick tail, so renderTail is called for a stopped voice only.
    if (v.active)
        renderRun (lane, nullptr, 0, &y, 0, 1);
    else
        dsp::renderTail (v, &y, 0, 1);
    return y;
}

bool Engine::drawsAlike (int lane) const noexcept
{
    const auto& v = voices[(size_t) (lane & 7)];
    // The box and the 0.03 s must match the burst in renderRunOf, which draws from the bank's
    // generator in mid-run. The cast compares at the float precision used there.
    return ! v.active || ! (v.box == 7 && (float) v.time < 0.03f);
}

// The shared body is forced inline here and in renderRunWide, so it is built once for each
// instruction set.
VARO_PLAIN int Engine::renderRunPlain (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
{
    return renderRunOf<false> (lane, draws, stride, y, from, to);
}

VARO_WIDE int Engine::renderRunWide (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
{
    return renderRunOf<true> (lane, draws, stride, y, from, to);
}

template <bool Wide>
VARO_ALWAYS_INLINE int Engine::renderRunOf (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
{
    // The local arrays below are indexed by the chunk's own sample numbers, so the longest chunk
    // has to fit in them.
    static_assert (decltype (scratch)::kMaxChunk <= kMaxRun);
    // The run's steps: see engine/mavessa/DrumParts.h.
    auto v = voices[(size_t) lane];
    // Read from the lane, not the voice: a drum changed in mid-hit would play on the old drum's
    // settings, so cut has to stop the voice first.
    const int d = std::clamp ((int) drum[(size_t) lane], 0, 7);
    // Uses the rate that timeStep was worked out for, even if sampleRate has changed since the
    // last trigger.
    const float fs = (float) (rateSeen > 0.0 ? rateSeen : 48000.0);
    float own[2];
    if (draws == nullptr)
    {
        // Only for a run of one sample, as `own` has no room for the noise of more.
        stride = 1;
        draws = drawsOfLoneSample (noise, noiseLevel, own, stride);
    }
    float x[kMaxRun], choke[kMaxRun];
    float hands[kMaxRun], room[kMaxRun];
    if (d == kClap)
        clapFalls<Wide> (v.time, timeStep, v.level, v.burst, v.envRate, v.envRate2, hands + from, room + from, to - from);
    const bool clear = fallsClearOfFloor (v); // before the oscillators move the fades on
    Oscillators osc;
    if (clear)
        circuit::oscillators<Wide, false> (v, d, fs, osc, from, to);
    else
        circuit::oscillators<Wide, true> (v, d, fs, osc, from, to);

    // Boxes 1, 5 and 6 add nothing sample by sample here: their loop skips the box's switch.
    const bool staged = v.box != 1 && v.box != 5 && v.box != 6;
    // Turns the box test and the drum number into compile-time constants, so both are decided once
    // a run and not at each sample.
    const int end = dsp::withFlag (staged, [&] (auto stagedConstant) noexcept {
        return dsp::withDrum (d, [&] (auto drumConstant) noexcept {
            constexpr int D = decltype (drumConstant)::value;
            return drumRun (v, v.time, timeStep, chokeCoef, choke, from, to, clear,
                            [&] (int j, float t, float ramp, auto flooredConstant) noexcept {
                // Trigger sets time to zero, so this marks a hit's first sample. Boxes 2 and 7
                // then take a value at once instead of holding silence for a period.
                const bool first = v.time == 0.0;
                // Draws count from the start of the run, the other arrays from the start of the
                // chunk: with from = 16 and stride 8, sample 18 reads from draws[16].
                const float* drawn = draws + (j - from) * stride;
                circuit::Moment m { t, ramp, fs, drawn };
                m.osc = &osc;
                m.at = j;
                if constexpr (D == kClap)
                {
                    m.clapHands = hands[j];
                    m.clapRoom = room[j];
                }
                float env = 0.0f;
                float u = circuit::core<Wide, decltype (flooredConstant)::value> (v, D, m, env);

                if constexpr (decltype (stagedConstant)::value)
                {
                    switch (v.box)
                    {
                        case 0: // 1979: dark low-pass, then (below) an asymmetric saturator
                            u = v.filter[3].tick (u).low;
                            break;
                        case 3: // 2004: the pad's high-pass
                            u = v.filter[4].tick (u).high;
                            break;
                        case 4: // 2007: a resonant low-pass sweeping down from 7 kHz over the hit's first 30 ms
                        {
                            const int count = v.sweepCount;
                            v.sweepCount = (count + 1) & 7; // only the count modulo 8 matters
                            // Retunes every eighth sample to save work. The cutoff starts 7000 Hz
                            // above its floor and is about 2575 Hz above it after 30 ms.
                            if (count % 8 == 0)
                                tune (v.filter[5],
                                      std::max (120.0f, 2.0f * v.freq) + 7000.0f * std::exp (t * (-1.0f / 0.03f)),
                                      0.2857143f, fs);
                            u = 1.25f * v.filter[5].tick (u).low;
                            break;
                        }
                        case 7: // 2016: a stepped noise burst on the attack, 15 levels held at 7000 steps a second
                            if (t < 0.03f)
                            {
                                v.holdCount += 1.0f;
                                if (first || v.holdCount >= v.holdPeriod)
                                {
                                    // Keeping the remainder holds the average rate exact. At 48
                                    // kHz the period is 6.857: a count of 7 leaves 0.143, so steps
                                    // last 7 samples with an occasional 6.
                                    v.holdCount = std::fmod (v.holdCount, v.holdPeriod);
                                    v.held = std::round (7.0f * dsp::noiseDraw (noise)) / 7.0f;
                                }
                                u += v.held * std::exp (t * (-1.0f / 0.006f)) * 0.45f * v.transient;
                            }
                            break;
                        case 2: // 1984: sample-and-hold at 11 kHz with 63 steps a side, and a hard length
                        {
                            v.holdCount += 1.0f;
                            if (first || v.holdCount >= v.holdPeriod)
                            {
                                v.holdCount = std::fmod (v.holdCount, v.holdPeriod);
                                // The clamp bounds the steps to 63 a side: 0.5 becomes 32/63,
                                // about 0.508.
                                v.held = std::round (63.0f * std::clamp (u, -1.0f, 1.0f)) / 63.0f;
                            }
                            const float fade =
                                t <= v.lengthLimit ? 1.0f : std::max (0.0f, 1.0f - (t - v.lengthLimit) / 0.003f);
                            u = v.held * fade;
                            // The level fades with the sound, so the end test can stop the voice
                            // after the cut instead of waiting for the drum's own envelope.
                            env *= fade;
                            break;
                        }
                        default: // 1980, 2009 (below) and 2013: their colour lies in the drums themselves
                            break;
                    }
                }
                x[j] = u;
                return env;
            });
        });
    });

    // The saturators of boxes 0 and 5, which hold nothing from sample to sample.
    float* run = x + from;
    // The voice may have ended inside the run, and samples of x past `end` were never written.
    const int n = end - from;
    if (v.box == 0)
    {
        constexpr float kSat = 3.5f;            // the box's saturation drive
        constexpr float kSatNorm = 0.998177898f; // tanh (kSat)
        float s[kMaxRun];
        // The squared term makes the curve lopsided: an input of 1 drives the tanh with 3.75, an
        // input of -1 with -3.25.
        for (int j = 0; j < n; ++j)
            s[j] = kSat * run[j] + 0.25f * run[j] * run[j];
        dsp::tanhOfExpRun<Wide> (s, s, n);
        for (int j = 0; j < n; ++j)
            run[j] = 0.75f * s[j] / kSatNorm;
    }
    else if (v.box == 5) // 2009: soft-clipped tops, the bottoms left nearly clean
    {
        float s[kMaxRun];
        for (int j = 0; j < n; ++j)
            s[j] = 1.8f * run[j];
        dsp::tanhOfExpRun<Wide> (s, s, n);
        // The tanh is taken over the whole run and then used for positive samples only, which is
        // why it needs an array of its own. An input of 1 gives about 0.73, an input of -1 gives
        // -0.95.
        for (int j = 0; j < n; ++j)
            run[j] = run[j] > 0.0f ? s[j] / 1.3f : 0.95f * run[j];
    }
    finishRun<Wide> (v, d == kKick || d == kTom, x, choke, y, from, end);
    // The run worked on a copy of the voice; without this the next run would start from the old
    // phases, time and tail.
    voices[(size_t) lane] = v;
    return end;
}

} // namespace varo::mavessa

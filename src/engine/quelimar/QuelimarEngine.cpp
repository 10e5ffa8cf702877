/*
 * Turns a lane's knobs into a drum voice at the trigger, then renders that voice one sample or one
 * run at a time. A trigger maps the knobs for the chosen box, lets the drum's circuit tune its
 * filters, applies the box's scaling and only then derives the envelope rates. Rendering runs the
 * oscillators first, then the drum's core and the box's colouring sample by sample, and leaves the
 * output to a shared finishing pass. Triggers and lone samples draw from one noise generator, so
 * their order affects the sound.
 */
#include "engine/quelimar/QuelimarEngine.h"

#include "engine/dsp/Isa.h"
#include "engine/mavessa/DrumParts.h"
#include "engine/quelimar/QuelimarBoxes.h"
#include "engine/quelimar/QuelimarDrums.h"
#include "engine/quelimar/QuelimarKnobRules.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

namespace varo::quelimar
{

using namespace varo::drumparts;
using namespace circuit;

namespace
{
constexpr int kLaneSlots = 26;
// Lane 3's Tune, for instance, sits at slot 10 + 26 * 3 = 88.
constexpr int kFirstKnob = 10; // Tune of lane 0; the lane's other knobs and its Model follow

} // namespace

Engine::Engine() noexcept
{
    // The homes are read here, on the thread that builds the bank, so a trigger never runs
    // the house tables' first-use initialisation.
    for (int b = 0; b < 4; ++b)
    {
        auto& h = homes[(size_t) b];
        h.kickDrive = getBoxHome (b, kKick, kDrive);
        // Index i stands for closed hat, open hat and metal, so those three drum numbers must stay
        // consecutive; trigger finds the same entry with d - kClosedHat.
        for (int i = 0; i < 3; ++i)
        {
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
    bass.reset();
    refreshRate();
}

// Each coefficient is a per-sample factor that falls to 1/e over its time: at 48 kHz the 1.5 ms
// declick spans 72 samples, a factor of about 0.986.
void Engine::refreshRate() noexcept
{
    const double fs = sampleRate > 0.0 ? sampleRate : 48000.0;
    // Keeps the raw rate, not the 48000 fallback; otherwise a rate of 0 would look new to trigger
    // at every hit.
    rateSeen = sampleRate;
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
    // A stopped voice still counts as sounding until its tail is exactly 0.
    return ! v.active && v.tail == 0.0f;
}

void Engine::cut (int lane) noexcept
{
    if (lane < 0 || lane > 7)
        return;
    auto& v = voices[(size_t) lane];
    // An inactive voice is left alone, so a second cut cannot restart a tail that is already
    // fading.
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
    v.age = 0.0;
    v.choked = false;
    v.chokeGain = 1.0f;

    // Phases, filter memories and grit start from zero, so nothing of the previous hit's state
    // colours this one.
    v.velocity = unit (velocity);
    v.phases = {};
    v.squares.clearPhases();
    for (auto& f : v.filter)
        f.clear();
    v.lowPass.clear();
    v.highPass.clear();
    v.heldGrit = 0.0f;
    v.gritCount = 0.0f;

    const int box = orvata::nearestInt (knob[kModel], 0, 3);
    const BoxCharacter& B = boxFor (box);
    v.box = box;

    // Every hit is a little different: the tuning by up to 0.3 %, the decay by up to 2 %.
    const float r1 = dsp::noiseDraw (noise);
    // The pitch offset is in semitones: 12 doubles the tuning. The tuning's draw comes before the
    // decay's, and swapping them would change the hits a given seed produces.
    v.pitch = std::exp2 (pitch / 12.0f) * (1.0f + 0.003f * r1) * knob[kTune];
    const float r2 = dsp::noiseDraw (noise);
    v.decay = (1.0f + 0.02f * r2) * 0.001f * knob[kDecay] * (d == kKick ? B.kickDecayScale : B.decayScale);
    v.tone = knob[kTone];
    v.shapeA = knob[kShapeA];
    v.shapeB = knob[kShapeB];

    // Relies on the hats and the metal being the highest drum numbers. The mapped shapes must be
    // in place before setUp, which tunes filters from them.
    if (d >= kClosedHat)
    {
        const auto& h = homes[(size_t) box];
        v.shapeA = knobs::mix (knob[kShapeA], h.mix[(size_t) (d - kClosedHat)], B.metalTarget);
        v.shapeB = knobs::ring (knob[kShapeB], h.ring[(size_t) (d - kClosedHat)], B.ringTarget);
    }
    else if (d == kSnare)
        v.shapeB = unit (knob[kShapeB] * B.snapScale);

    const float o = B.driveOffset;
    // Other drums take 0.4 of the box's offset: box 0 gives them 0.4 * 0.9 = 0.36 with Drive at 0,
    // hence a gain of 1 + 14 * 0.36 * 0.36, about 2.8.
    const float m = d == kKick ? knobs::kickDrive (knob[kDrive], homes[(size_t) box].kickDrive, o)
                               : unit (knob[kDrive] + 0.4f * o);
    v.driveGain = 1.0f + 14.0f * m * m;
    // The gain is at least 1, so tanh is never 0 here.
    v.driveNorm = 1.0f / std::tanh (v.driveGain);
    // The blend is 0 at a gain of 1 and full from a gain of 1.5 up, reached at m of about 0.19.
    v.driveMix = std::min (2.0f * (v.driveGain - 1.0f), 1.0f);

    // Must run before the box's share, because it overwrites the bendDepth and secondTime that the
    // box then multiplies.
    circuit::setUp (v, d, fs);

    // The box's share.
    if (d == kKick || d == kTom)
        v.bendDepth *= B.bendScale;
    v.hitGain = B.hitGain;
    v.clickPitch = d == kKick ? B.clickPitch : 0.0f;
    if (d == kClap)
    {
        v.clapHits = B.clapHits;
        v.secondTime *= B.clapSpread;
    }
    v.bodyLevel = B.bodyLevel;
    v.kickShape = B.kickShape;
    const bool lowDrum = d <= kTom;
    if (box == 1) // THE LIGHT ONE thins out the low end
        tune (v.highPass, B.highPassBase * ((d == kKick || d == kTom) ? 1.0f : 3.0f), 1.66666663f, fs);
    // With Tone at 0.5 the drums up to the tom get 2600 + 1500 = 4100 Hz, the rest 6760 + 2000 =
    // 8760 Hz.
    if (box == 3) // TESKA's dark low-pass
        tune (v.lowPass, lowDrum ? B.lowPassBase + 3000.0f * v.tone : 2.6f * B.lowPassBase + 4000.0f * v.tone,
              1.66666663f, fs);
    // Samples per grain, about 6.86 at 48 kHz, and never less than one.
    v.gritPeriod = box == 2 ? std::max (fs / 7000.0f, 1.0f) : 1.0f;

    v.trim = kBoxTrims[(size_t) box];
    v.outGain = std::pow (v.velocity, 1.2f);
    // Needs the box's clap hits, burst spacing, bend and hit gain already applied, and sets the
    // rates from which the falls below start.
    circuit::finish (v, d, (double) timeStep);
    // The rates are negative exponents per second, while a fall is started with a positive speed.
    v.envFall.start (-(double) v.envRate, (double) timeStep);
    v.envFall2.start (-(double) v.envRate2, (double) timeStep);
    v.shortFall.start ((double) (1.0f / (d == kSnare ? 0.01f : 0.012f)), (double) timeStep);
    return v.decay;
}

// Passing no draws makes the run take its noise from the bank's own generator.
float Engine::render (int lane) noexcept
{
    if (lane < 0 || lane > 7)
        return 0.0f;
    auto& v = voices[(size_t) lane];
    float y = 0.0f;
    if (v.active)
        renderRun (lane, nullptr, 0, &y, 0, 1);
    else
        dsp::renderTail (v, &y, 0, 1);
    return y;
}

bool Engine::drawsAlike (int lane) const noexcept
{
    // The grain draws from the bank's generator at irregular samples, which draws prepared at a
    // fixed stride cannot reproduce.
    const auto& v = voices[(size_t) (lane & 7)];
    return ! v.active || ! (v.box == 2 && v.age < 0.03);
}

VARO_PLAIN int Engine::renderRunPlain (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
{
    return renderRunOf<false> (lane, draws, stride, y, from, to);
}

VARO_WIDE int Engine::renderRunWide (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
{
    return renderRunOf<true> (lane, draws, stride, y, from, to);
}

// Inlined into both wrappers above, so the same source is built once for each instruction set.
template <bool Wide>
VARO_ALWAYS_INLINE int Engine::renderRunOf (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
{
    static_assert (decltype (scratch)::kMaxChunk <= kMaxRun);
    // The run's steps: see engine/mavessa/DrumParts.h.
    auto v = voices[(size_t) lane];
    const int d = std::clamp ((int) drum[(size_t) lane], 0, 7);
    // Uses the rate seen at the last refresh, so a sampleRate changed in mid-note does not
    // disagree with timeStep before the next trigger.
    const float fs = (float) (rateSeen > 0.0 ? rateSeen : 48000.0);
    float own[2];
    if (draws == nullptr)
    {
        stride = drawsPerSample (lane);
        draws = drawsOfLoneSample (noise, noiseLevel, own, stride);
    }
    // These buffers are indexed by position in the chunk, not in the run, and are filled only from
    // `from` on.
    float x[kMaxRun], choke[kMaxRun];
    float hands[kMaxRun], room[kMaxRun];
    if (d == kClap)
        clapFalls<Wide> (v.age, timeStep, v.level, v.secondTime, v.envRate, v.envRate2, hands + from, room + from,
                         to - from);
    const bool clear = fallsClearOfFloor (v); // before the oscillators move the fades on
    Oscillators osc;
    if (clear)
        oscillators<Wide, false> (v, d, fs, osc, from, to);
    else
        oscillators<Wide, true> (v, d, fs, osc, from, to);

    // Box 0 adds nothing sample by sample here: its loop skips the box's switch.
    const int end = dsp::withFlag (v.box != 0, [&] (auto stagedConstant) noexcept {
        // Makes the drum a compile-time constant, so core's switch need not be decided again for
        // each sample.
        return dsp::withDrum (d, [&] (auto drumConstant) noexcept {
            constexpr int D = decltype (drumConstant)::value;
            return drumRun (v, v.age, timeStep, chokeCoef, choke, from, to, clear,
                            [&] (int j, float t, float ramp, auto flooredConstant) noexcept {
                // Draws count from the start of the run: for a tom with from = 8, sample 9 reads
                // draws[2] and draws[3].
                const float* drawn = draws + (j - from) * stride;
                Moment moment { t, ramp, fs, drawn };
                moment.osc = &osc;
                moment.at = j;
                if constexpr (D == kClap)
                {
                    moment.clapHands = hands[j];
                    moment.clapRoom = room[j];
                }
                float level = 0.0f;
                float u = core<Wide, decltype (flooredConstant)::value> (v, D, moment, level);

                if constexpr (decltype (stagedConstant)::value)
                {
                    switch (v.box)
                    {
                        case 1:
                            u = v.highPass.tick (u).high;
                            break;
                        case 3:
                            u = v.lowPass.tick (u).low;
                            break;
                        case 2: // THE MOUSE: a grain of held noise on the attack, the first 30 ms only
                            if (v.age < 0.03)
                            {
                                v.gritCount += 1.0f;
                                if (v.age == 0.0 || v.gritCount >= v.gritPeriod)
                                {
                                    // Keeps the fraction instead of resetting to 0, so
                                    // whole-sample grains average the true period: with 6.86, a
                                    // count of 7 leaves 0.14.
                                    v.gritCount = std::fmod (v.gritCount, v.gritPeriod);
                                    // Quantises the noise to steps of 1/7: a draw of 0.5 becomes
                                    // round (3.5) / 7 = 4/7.
                                    v.heldGrit = std::round (7.0f * dsp::noiseDraw (noise)) / 7.0f;
                                }
                                // The 6 ms fall is down to about 0.007 at 30 ms, so stopping the
                                // grain there leaves hardly a step.
                                u += std::exp (t * (-1.0f / 0.006f)) * v.heldGrit * 0.45f * v.hitGain;
                            }
                            break;
                        default:
                            break;
                    }
                }
                x[j] = u;
                return level;
            });
        });
    });

    finishRun<Wide> (v, d == kKick || d == kTom, x, choke, y, from, end);
    // The loop worked on a copy; without this store the voice's age, phases and filter memories
    // would be lost between runs.
    voices[(size_t) lane] = v;
    return end;
}

} // namespace varo::quelimar

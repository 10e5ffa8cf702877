#include "engine/yemba/YembaEngine.h"

#include "engine/dsp/ClapRepeats.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/QuickTanh.h"
#include "engine/yemba/YembaBox.h"
#include "engine/yemba/YembaDrums.h"
#include "model/ParamSpec.h"

namespace varo::yemba
{

namespace
{
using namespace blocks;


using SetUp = void (*) (Drum&, float, float) noexcept;
constexpr SetUp kSetUps[8] = { drums::setUpKick, drums::setUpSnare, drums::setUpClap, drums::setUpRim,
                               drums::setUpTom,  drums::setUpHat,   drums::setUpHat,  drums::setUpMetal };

using Start = void (*) (Drum&, double) noexcept;
constexpr Start kStarts[8] = { drums::startKick, drums::startSnare, drums::startClap, drums::startRim,
                               drums::startTom,  drums::startHat,   drums::startHat,  drums::startMetal };

/** The age step of one sample: the age is kept in double but moves by the float step. */
double ageStep (float fs) noexcept { return (double) (1.0f / fs); }

bool validLane (int lane) noexcept { return lane >= 0 && lane < 8; }
int clampDrum (int d) noexcept { return clampIndex (d, 0, kNumDrums - 1); }
} // namespace

Engine::Engine() noexcept { reset(); }

void Engine::reset() noexcept
{
    for (auto& v : voices)
        v = Drum {};
}

bool Engine::silent (int lane) const noexcept
{
    if (! validLane (lane))
        return true;
    const auto& v = voices[(size_t) lane];
    return ! v.active && v.tail == 0.0f;
}

void Engine::cut (int lane) noexcept
{
    if (! validLane (lane))
        return;
    auto& v = voices[(size_t) lane];
    if (v.active)
    {
        v.tail = v.lastOut;
        v.active = false;
    }
}

float Engine::trigger (const State& state, int lane, float velocity, float pitch) noexcept
{
    if (! validLane (lane))
        return 0.0f;

    auto& v = voices[(size_t) lane];
    const int d = clampDrum (drum[(size_t) lane]);
    const float fs = (float) sampleRate;

    // A voice struck while it sounds hands its last sample to the declick tail.
    v.tail = v.active ? v.lastOut : 0.0f;
    v.active = true;
    v.choked = false;
    v.chokeGain = 1.0f;
    v.age = 0.0;
    v.velocity = std::max (0.0f, velocity);
    v.velocityGain = std::pow (v.velocity, 1.2f);
    v.tailFall = std::exp (-1.0f / (0.0015f * fs));
    v.chokeFall = std::exp (-1.0f / (0.004f * fs));

    v.phase = {};
    v.squares.clearPhases();
    for (auto& f : v.filter)
        f.clear();

    noiseLevel = dsp::noiseUnit (sampleRate);

    // Every strike is a touch apart in pitch (0.3 %) and length (2 %), as no two hits of an
    // analogue drum are alike.
    const float r1 = dsp::noiseDraw (noise);
    v.freq = state[(size_t) laneSlot (lane, kTune)] * (1.0f + 0.003f * r1) * std::exp2 (pitch / 12.0f);
    const float r2 = dsp::noiseDraw (noise);
    v.decay = state[(size_t) laneSlot (lane, kDecay)] * 0.001f * (1.0f + 0.02f * r2);

    v.tone = state[(size_t) laneSlot (lane, kTone)];
    v.shapeA = state[(size_t) laneSlot (lane, kShapeA)];
    v.shapeB = state[(size_t) laneSlot (lane, kShapeB)];
    v.box = orvata::nearestInt (state[(size_t) boxSlot (lane)], 0, kNumBoxes - 1);

    // Boxes 1 and 6 run their drums a little hotter.
    float drive = state[(size_t) laneSlot (lane, kDrive)];
    if (v.box == 1 || v.box == 6)
        drive = std::min (drive + 0.12f, 1.0f);
    v.driveGain = 14.0f * drive * drive + 1.0f;
    v.driveNorm = 1.0f / std::tanh (v.driveGain);
    // A normalised tanh, mixed in fully once the drive knob is a little way up.
    v.driveMix = std::min (2.0f * (v.driveGain - 1.0f), 1.0f);
    v.ageStep = ageStep (fs);

    kSetUps[d](v, fs, box::cutoffFactor (v.box, d));
    voiceBox (v, d);
    startFalls (v, d, v.ageStep);
    return v.decay;
}

void Engine::startFalls (Drum& v, int drumIndex, double step) noexcept
{
    kStarts[clampDrum (drumIndex)](v, step);
    box::startFalls (v, step);
}

float Engine::render (int lane) noexcept
{
    return validLane (lane) ? dsp::renderSample (*this, lane) : 0.0f;
}

bool Engine::lastsThrough (int lane, int count) const noexcept
{
    static_assert (kRunLength <= dsp::Fall::kClearSpan);
    if (! validLane (lane))
        return false;
    const auto& v = voices[(size_t) lane];
    const auto low = [&v] (int i) noexcept { return v.falls[(size_t) i].lowestOverSpan(); };
    // A bound below the level each drum's end test reads (see the drums' own code).
    double lowest = 0.0;
    switch (clampDrum (drum[(size_t) lane]))
    {
        case kKick: case kTom: lowest = low (1); break;        // the body's fall
        case 1: lowest = std::max (low (1), low (2)); break;   // the larger of body and snares
        case 2: lowest = v.stage == 1 ? low (0) : 0.0; break;  // the last clap, once the claps are over
        case 3: lowest = std::max (low (0), low (1)); break;   // the larger of the two sines
        case 5: case 6: lowest = low (0); break;
        default: lowest = std::max ((double) v.shapeA * low (2), 0.4 * (double) v.blend[0] * low (1)); break;
    }
    return dsp::lastsThrough (v, count, lowest);
}

VARO_PLAIN int Engine::renderRunPlain (int lane, const float* n, int stride, float* y, int from, int to) noexcept
{
    return runVoice<false> (lane, n, stride, y, from, to);
}

VARO_WIDE int Engine::renderRunWide (int lane, const float* n, int stride, float* y, int from, int to) noexcept
{
    return runVoice<true> (lane, n, stride, y, from, to);
}

template <bool Wide>
int Engine::runVoice (int lane, const float* n, int stride, float* y, int from, int to) noexcept
{
    // The voice is worked on in a copy of its own for the run: the compiler can then tell it
    // apart from the noise and the buffers and keep its state in registers.
    Drum v = voices[(size_t) lane];
    const float fs = (float) sampleRate;
    const int ended = dsp::withDrum (clampDrum (drum[(size_t) lane]), [&] (auto d) noexcept {
        constexpr int D = decltype (d)::value;
        // What hangs on nothing but its own state is worked out for the whole run first, one
        // value a sample, where it no longer lengthens each sample's chain and the sines and
        // the exponentials go several at a time: the kick's and the tom's body, the snare's and
        // the rim's two sines, the clap's hand claps, the hats' and the metal's squares. A run
        // cut short by the voice's end goes back and moves them on only as far as it went.
        float first[kRunLength], second[kRunLength];
        alignas (32) float squares[D >= 5 ? kRunLength : 1][8];
        const auto ahead = [&] (int count) noexcept {
            if constexpr (D == kKick || D == kTom)
            {
                drums::bentSteps<Wide> (v, second, count, fs);
                drums::bodySines (v, second, first, count);
            }
            else if constexpr (D == 1)
                drums::snareSines (v, first, second, count, fs);
            else if constexpr (D == 2)
                dsp::clapRepeats (v.age, v.ageStep, v.noiseTime, first, count);
            else if constexpr (D == 3)
                drums::rimSines (v, first, second, count);
            else
                for (int j = 0; j < count; ++j)
                    v.squares.renderFor<Wide> (squares[j]);
        };
        const dsp::Fall savedFall = v.falls[0]; // the kick's, the tom's and the snare's bend
        const auto savedPhases = v.phase;
        const dsp::SquareBank savedSquares = D >= 5 ? v.squares : dsp::SquareBank {};
        ahead (to - from);

        int j = 0;
        const auto strike = [&first, &second, &squares, &j] (Drum& voice, double age, float draw, auto settled) noexcept {
            const float fade = decltype (settled)::value ? 1.0f : ramp ((float) age);
            const int at = j++;
            if constexpr (D == kKick) return drums::kick (voice, fade, draw, first[at]);
            else if constexpr (D == 1) return drums::snare (voice, fade, draw, first[at], second[at]);
            else if constexpr (D == 2) return drums::clap (voice, age, draw, voice.ageStep, first[at]);
            else if constexpr (D == 3) return drums::rim (voice, fade, draw, first[at], second[at]);
            else if constexpr (D == kTom) return drums::tom (voice, fade, draw, first[at]);
            else if constexpr (D == 5 || D == 6) return drums::hat (voice, fade, draw, squares[at]);
            else return drums::metal (voice, fade, draw, squares[at]);
        };
        const auto finish = [fs] (Drum& voice, float x, double age, auto coloured) noexcept {
            // The kick and the tom close their tone filter after the drive, taming its edge.
            if constexpr (D == kKick || D == kTom)
                x = low (voice.filter[0], x);
            if constexpr (decltype (coloured)::value)
                x = box::colour (voice, D, x, (float) age, fs);
            return x;
        };
        const double firstAge = v.age;
        float x[kRunLength], choke[kRunLength];
        const int end = dsp::strikeRun (v, n, stride, x, choke, from, to, strike);
        if constexpr (D != 2) // the clap's hand claps hold no state
            if (end < to)
            {
                if constexpr (D == kKick || D == kTom || D == 1)
                    v.falls[0] = savedFall;
                v.phase = savedPhases;
                if constexpr (D >= 5)
                    v.squares = savedSquares;
                ahead (end - from);
            }
        // The plain box adds no colour: then the finish does not read the age.
        if (v.box == kHomeBox)
            dsp::finishRun (v, x, choke, y, from, end, firstAge, [&finish] (Drum& voice, float u, double) noexcept {
                return finish (voice, u, 0.0, std::false_type {});
            });
        else
            dsp::finishRun (v, x, choke, y, from, end, firstAge, [&finish] (Drum& voice, float u, double age) noexcept {
                return finish (voice, u, age, std::true_type {});
            });
        return end;
    });
    voices[(size_t) lane] = v;
    return ended;
}

} // namespace varo::yemba

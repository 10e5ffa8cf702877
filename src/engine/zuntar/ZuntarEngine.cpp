#include "engine/zuntar/ZuntarEngine.h"

#include "engine/dsp/ClapRepeats.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/QuickTanh.h"
#include "engine/zuntar/ZuntarBend.h"
#include "engine/zuntar/ZuntarBox.h"
#include "engine/zuntar/ZuntarDrums.h"
#include "houses/zuntar/ZuntarVoicings.h"

namespace varo::zuntar
{

namespace
{
using namespace blocks;

bool validVoice (int voice) noexcept { return voice >= 0 && voice < 8; }
int clampDrum (int d) noexcept { return clampIndex (d, 0, kNumDrums - 1); }

// The clap's spread in the organ box is measured from the spread that box gives the clap.
float organClapHome()
{
    State home = defaultState();
    applyBoxVoicing (home, kOrganBox, kClap);
    return home[(size_t) drumSlot (kClap, kShapeA)];
}
} // namespace

Engine::Engine()
    : clapHomeValue (organClapHome()),
      tomHomeValue (getBoxHome (kKickBox, kDrum1, kShapeB))
{
    reset();
}

void Engine::reset() noexcept
{
    for (auto& v : voices)
        v = Drum {};
}

bool Engine::silent (int voice) const noexcept
{
    if (! validVoice (voice))
        return true;
    const auto& v = voices[(size_t) voice];
    return ! v.active && v.tail == 0.0f;
}

void Engine::cut (int voice) noexcept
{
    if (! validVoice (voice))
        return;
    auto& v = voices[(size_t) voice];
    if (v.active)
    {
        v.tail = v.lastOut;
        v.active = false;
    }
}

float Engine::trigger (const State& state, int voice, float velocity, float pitch) noexcept
{
    if (! validVoice (voice))
        return 0.0f;

    auto& v = voices[(size_t) voice];
    const int d = clampDrum (drum[(size_t) voice]);
    const float fs = (float) sampleRate;
    const auto knob = [&] (int k) { return state[(size_t) drumSlot (voice, k)]; };

    // A voice struck while it sounds hands its last sample to the declick tail.
    v.tail = v.active ? v.lastOut : 0.0f;
    v.active = true;
    v.choked = false;
    v.chokeGain = 1.0f;
    v.age = 0.0;
    v.velocity = std::max (0.0f, velocity);
    v.velocityGain = std::pow (v.velocity, 1.2f);
    v.tailFall = std::exp (-1.0f / (0.0015f * (float) sampleRate));
    v.chokeFall = std::exp (-1.0f / (0.004f * fs));
    v.phase = {};
    v.squares.clearPhases();
    for (auto* s : { &v.res1, &v.res2, &v.filter[0], &v.filter[1], &v.filter[2], &v.boxFilter })
        s->clear();
    v.grit = 0.0f;
    v.saturation = 0.0f;

    v.box = orvata::nearestInt (state[(size_t) modelSlot (voice)], 0, kNumBoxes - 1);

    noiseLevel = dsp::noiseUnit (sampleRate);

    // Every strike is a touch apart in pitch (0.3 %) and length (2 %).
    const float r1 = dsp::noiseDraw (noise);
    v.freq = std::exp2 (pitch / 12.0f) * (1.0f + 0.003f * r1) * knob (kTune);

    // The multi's shortest decays are spread out, so the bottom of the knob still rings.
    float decayMs = knob (kDecay);
    if (d == kMulti && decayMs < 12.0f)
        decayMs = 8.0f + 0.5714286f * std::max (decayMs - 5.0f, 0.0f);
    const float r2 = dsp::noiseDraw (noise);
    v.decay = (1.0f + 0.02f * r2) * 0.001f * decayMs;
    if (v.box == kSecondRack)
        v.decay *= 0.88f;

    const Knobs k { knob (kTone), knob (kShapeA), knob (kShapeB) };
    v.tone = k.tone;
    v.shapeA = k.shapeA;
    v.shapeB = k.shapeB;
    const float drive = knob (kDrive);
    v.driveGain = 1.0f + 14.0f * drive * drive;
    v.driveNorm = 1.0f / std::tanh (v.driveGain);
    // A normalised tanh, mixed in fully from a drive knob of about 0.19.
    v.driveMix = std::min (2.0f * (v.driveGain - 1.0f), 1.0f);
    v.ageStep = 1.0 / sampleRate;

    switch (d)
    {
        case kBassDrum: drums::setUpBassDrum (v, k, fs); break;
        case kDrum1: drums::setUpTom (v, k, false, fs); break;
        case kDrum2: drums::setUpTom (v, k, true, fs); break;
        case kMulti: drums::setUpMulti (v, k, fs); break;
        case kSnare: drums::setUpSnare (v, k, fs); break;
        case kClosedHat:
        case kOpenHat: drums::setUpHat (v, k, fs); break;
        default: drums::setUpClap (v, k, fs); break;
    }

    v.trim = box::trim (v.box, d);
    box::adjust (v, d, k, clapHomeValue, tomHomeValue, fs);
    v.clickTone = std::pow (v.tone, 1.3f); // after the box, which may move the tone
    startFalls (v, d);
    return v.decay;
}

void Engine::startFalls (Drum& v, int d) const noexcept
{
    // After the box, which may move the decay and the bend.
    const double step = v.ageStep;
    v.levelFall.start (blocks::envRate (d == kSnare ? 0.5f * v.decay : v.decay), step);
    v.auxFall.start (blocks::envRate (v.auxTime), step);
    v.clickFall.start (blocks::timeRate (d == kBassDrum ? 0.0012f : 0.012f), step);
    v.bendFall.start (blocks::timeRate (v.bendTime), step);
    v.bendDone = false;
    v.sweepFall.start (blocks::timeRate (v.sweepTime), step);
    v.sweepDone = false;
    v.clapsDone = false;
    // The multi's resonator does not move.
    if (d == kMulti)
        blocks::setResonator (v.res1, v.freq, v.damp1, (float) sampleRate);
}

float Engine::render (int voice) noexcept
{
    return validVoice (voice) ? dsp::renderSample (*this, voice) : 0.0f;
}

bool Engine::lastsThrough (int voice, int count) const noexcept
{
    static_assert (kRunLength <= dsp::Fall::kClearSpan);
    if (! validVoice (voice))
        return false;
    const auto& v = voices[(size_t) voice];
    // A bound below the level each drum's end test reads (see the drums' own code): the bass
    // drum, the toms and the hats read their level fall alone.
    const double level = v.levelFall.lowestOverSpan();
    double lowest = level;
    switch (clampDrum (drum[(size_t) voice]))
    {
        case kMulti: // the fall times the swell, which only grows
            lowest = v.auxTime > 0.0f ? level * std::min (1.0, v.age / (double) v.auxTime) : 0.0;
            break;
        case kSnare: lowest = std::max (level, v.auxFall.lowestOverSpan()); break;
        case kClap: lowest = v.clapsDone ? level : 0.0; break; // the hand claps come and go
        default: break;
    }
    return dsp::lastsThrough (v, count, lowest);
}

VARO_PLAIN int Engine::renderRunPlain (int voice, const float* n, int stride, float* y, int from, int to) noexcept
{
    return runVoice<false> (voice, n, stride, y, from, to);
}

VARO_WIDE int Engine::renderRunWide (int voice, const float* n, int stride, float* y, int from, int to) noexcept
{
    return runVoice<true> (voice, n, stride, y, from, to);
}

template <bool Wide>
int Engine::runVoice (int voice, const float* n, int stride, float* y, int from, int to) noexcept
{
    // The voice is worked on in a copy of its own for the run: the compiler can then tell it
    // apart from the noise and the buffers and keep its state in registers.
    Drum v = voices[(size_t) voice];
    const float fs = (float) sampleRate;
    const int ended = dsp::withDrum (clampDrum (drum[(size_t) voice]), [&] (auto d) noexcept {
        constexpr int D = decltype (d)::value;
        // The clap's hand claps for the whole run come first.
        float repeats[D == kClap ? kRunLength : 1];
        if constexpr (D == kClap)
            dsp::clapRepeats (v.age, v.ageStep, v.auxTime, repeats, to - from);

        // The resonator drums' pitch bend for the whole run: the coefficients each sample's
        // resonators take while the pitch falls into the note.
        constexpr bool bends = D == kBassDrum || D == kDrum1 || D == kDrum2 || D == kSnare;
        constexpr bool twoResonators = D == kDrum2 || D == kSnare;
        // Drum 2 rings its overtone only when struck at all.
        const bool bendsSecond = D == kSnare || (D == kDrum2 && v.shapeB > 0.001f);
        BendRun bent;
        BentResonator<bends ? kRunLength : 1> first;
        BentResonator<twoResonators ? kRunLength : 1> second;
        // The multi's tonal phase and its sine, which hang on the tuning alone.
        float tonalPhase[D == kMulti ? kRunLength : 1], tonalSine[D == kMulti ? kRunLength : 1];
        float tonal[D == kMulti ? kRunLength : 1], swell[D == kMulti ? kRunLength : 1];
        // The resonators that ring whatever the drum's envelope does, and the toms' level, which
        // strikes theirs.
        float ring1[bends ? kRunLength : 1], ring2[twoResonators ? kRunLength : 1];
        float levels[D == kDrum1 || D == kDrum2 ? kRunLength : 1];
        // The hats' six squares.
        constexpr bool hat = D == kClosedHat || D == kOpenHat;
        float metal[hat ? kRunLength : 1];
        const dsp::SquareBank savedSquares = hat ? v.squares : dsp::SquareBank {};
        // The filtered noise of the drums whose filters hang on nothing but the noise: the bass
        // drum's and the toms' click, the snare's wires, the multi's sound, the clap's claps and
        // room.
        constexpr bool clicks = D == kBassDrum || D == kDrum1 || D == kDrum2;
        float noise1[D != kClosedHat && D != kOpenHat ? kRunLength : 1], noise2[D == kClap ? kRunLength : 1];
        const auto savedFilters = v.filter;
        const dsp::Fall savedClick = v.clickFall;
        const dsp::Fall savedBend = v.bendFall, savedLevel = v.levelFall;
        const bool savedDone = v.bendDone;
        const double savedPhase = v.phase[0];
        const Svf savedRes1 = v.res1, savedRes2 = v.res2;
        const double firstAge = v.age;
        const auto ahead = [&] (int count) noexcept {
            // The ages of the run's samples, summed as the voice sums them, for the bass drum's
            // beater and the multi's swell; a run that starts past them needs none.
            float times[D == kMulti || D == kBassDrum ? kRunLength : 1];
            bool timed = false;
            if constexpr (D == kMulti || D == kBassDrum)
            {
                timed = ! ((float) firstAge >= (D == kMulti ? v.auxTime : 0.0006f));
                double age = firstAge;
                for (int j = 0; timed && j < count; ++j)
                {
                    times[j] = (float) age;
                    age += v.ageStep;
                }
            }
            if constexpr (hat)
            {
                alignas (32) float squares[kRunLength][8];
                for (int j = 0; j < count; ++j)
                    v.squares.renderFor<Wide> (squares[j]);
                drums::hatMetal (v, squares, metal, count);
                drums::hatSound (v, n, stride, metal, count);
            }
            if constexpr (D == kMulti)
            {
                for (int j = 0; j < count; ++j)
                    tonalPhase[j] = drums::multiPhase (v);
                dsp::sineRun (tonalPhase, tonalSine, count);
                drums::multiAhead (v, tonalPhase, tonalSine, timed ? times : nullptr, tonal, swell, count);
            }
            if constexpr (bends)
            {
                float p[kRunLength];
                bent = bendAhead<Wide, kRunLength> (v, p, count);
                // Dividing the damping by the bend keeps the ring-down time while the pitch sweeps.
                bendResonatorRun (first, bent, p, v.freq, v.damp1, fs);
                if (bendsSecond)
                    bendResonatorRun (second, bent, p, (D == kSnare ? 1.47f : 1.593f) * v.freq, v.damp2, fs);

                const int bentCount = bent.count();
                // The filtered noise goes in the resonators' loop, beside them.
                const auto filtered = [&] (int j) noexcept {
                    if constexpr (D == kBassDrum)
                        noise1[j] = drums::bassDrumClick (v, n[j * stride]);
                    else if constexpr (D == kSnare)
                        noise1[j] = drums::snareWires (v, n[j * stride]);
                    else
                        noise1[j] = drums::tomClick (v, n[j * stride]);
                };
                if constexpr (D == kBassDrum)
                {
                    // The beater: a 0.6 ms pulse.
                    const float beater = 0.35f * v.tone;
                    if (timed)
                        ringRun (v.res1, first, bentCount, ring1, count,
                                 [&] (int j) noexcept { return times[j] < 0.0006f ? beater : 0.0f; }, filtered);
                    else
                        ringRun (v.res1, first, bentCount, ring1, count, [] (int) noexcept { return 0.0f; }, filtered);
                }
                else if constexpr (D == kSnare)
                    ringRunTwo (v.res1, first, ring1, v.res2, second, ring2, bentCount, count,
                                [] (int) noexcept { return 0.0f; }, filtered);
                else
                {
                    // The level moves on with the run, sample by sample as the strike would.
                    const auto struck = [&] (int j) noexcept {
                        levels[j] = v.levelFall.next();
                        return v.tone * n[j * stride] * 0.004f * levels[j];
                    };
                    bool rung = false;
                    if constexpr (D == kDrum2)
                        if (bendsSecond)
                        {
                            ringRunTwo (v.res1, first, ring1, v.res2, second, ring2, bentCount, count, struck, filtered);
                            rung = true;
                        }
                    if (! rung)
                        ringRun (v.res1, first, bentCount, ring1, count, struck, filtered);
                }
            }
            if constexpr (D == kClap)
                drums::clapNoise (v, n, stride, noise1, noise2, count);
            else if constexpr (D == kMulti)
                drums::multiSound (v, n, stride, tonal, noise1, count);
        };
        ahead (to - from);

        // The bass drum's fade-in for its wave shaper after the run.
        float fades[D == kBassDrum ? kRunLength : 1];
        int at = 0;
        const auto strike = [&] (Drum& drumVoice, double age, float, auto settled) noexcept {
            const float t = (float) age;
            // Past 5 ms the strike's fade-in is 1.
            const float fade = decltype (settled)::value ? 1.0f : ramp (t);
            const int j = at++; // the sample's place in the run
            if constexpr (D == kBassDrum)
            {
                fades[j] = fade;
                return drums::bassDrum (drumVoice, ring1[j]);
            }
            else if constexpr (D == kDrum1) return drums::tom (fade, ring1[j], noise1[j], levels[j]);
            else if constexpr (D == kDrum2)
                return drums::tom (fade, bendsSecond ? ring1[j] + 0.9f * ring2[j] : ring1[j], noise1[j], levels[j]);
            else if constexpr (D == kMulti) return drums::multi (drumVoice, noise1[j], swell[j]);
            else if constexpr (D == kSnare) return drums::snare (drumVoice, fade, ring1[j], ring2[j], noise1[j]);
            else if constexpr (hat) return drums::hat (drumVoice, fade, metal[j]);
            else return drums::clap (drumVoice, age, drumVoice.ageStep, repeats[j], noise1[j], noise2[j]);
        };
        float x[kRunLength], choke[kRunLength];
        const int end = dsp::strikeRun (v, n, stride, x, choke, from, to, strike);
        if constexpr (D == kBassDrum)
            drums::shapeBassDrum (v, x + from, fades, noise1, end - from);
        if (end < to)
        {
            // The voice ended early: what was worked out ahead moves on only as far as it sounded.
            v.bendFall = savedBend;
            v.bendDone = savedDone;
            v.phase[0] = savedPhase;
            v.res1 = savedRes1;
            v.res2 = savedRes2;
            if constexpr (D == kDrum1 || D == kDrum2)
                v.levelFall = savedLevel;
            if constexpr (hat)
                v.squares = savedSquares;
            if constexpr (clicks)
            {
                v.filter[1] = savedFilters[1];
                v.clickFall = savedClick;
            }
            if constexpr (D == kMulti || D == kSnare || D == kClap || hat)
                v.filter = savedFilters;
            ahead (end - from);
        }
        // The box is fixed for the note: picked outside the sample loop too (the eight boxes
        // counted as withDrum counts the eight drums).
        dsp::withDrum (v.box, [&] (auto b) noexcept {
            dsp::finishRun (v, x, choke, y, from, end, firstAge, [fs] (Drum& drumVoice, float u, double) noexcept {
                // The resonator drums close their tone filter after the drive.
                if constexpr (D == kBassDrum || D == kDrum1 || D == kDrum2)
                    u = lp (drumVoice.filter[0], u);
                return box::colour<decltype (b)::value> (drumVoice, u, fs);
            });
        });
        return end;
    });
    voices[(size_t) voice] = v;
    return ended;
}

} // namespace varo::zuntar

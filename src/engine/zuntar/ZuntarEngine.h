#pragma once

#include "engine/dsp/Fall.h"
#include "engine/dsp/Isa.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/SquareBank.h"
#include "engine/dsp/Svf.h"
#include "engine/dsp/VoiceChunk.h"
#include "houses/zuntar/ZuntarParams.h"

#include <array>
#include <cstdint>

namespace varo::zuntar
{

/** The ZUNTAR voice bank: eight voices, voice L belonging to lane L, each playing one of the
    house's eight drums (bass drum, drum 1, drum 2, multi, snare, closed hat, open hat, clap) from
    struck resonators, square banks and filtered noise, finished by the circuit colour of its box.
    All voices share one noise generator, drawn in the order the engine triggers and renders
    them. */
class Engine
{
public:
    using Svf = dsp::Svf;

    /** One voice. Fields start at the values of a reset. */
    struct Drum
    {
        bool active = false;
        double age = 0.0;             // seconds since the trigger
        float velocity = 1.0f;
        float freq = 100.0f;          // Hz; a factor of the circuit's own pitch for the hats
        float decay = 0.5f;           // seconds
        float tone = 0.5f, shapeA = 0.5f, shapeB = 0.5f;
        float auxTime = 1.0f;         // multi: swell; snare: snares decay; clap: gap between claps
        float driveGain = 1.0f;
        float driveNorm = 1.0f;
        float driveMix = 0.0f;        // how much of the drive is heard: 1 from a knob of about 0.19
        float bendDepth = 0.0f;       // octaves the pitch falls into the note
        float bendTime = 0.01f;
        float damp1 = 0.1f, damp2 = 0.1f;
        Svf res1 {}, res2 {};
        std::array<double, 6> phase {};
        std::array<float, 6> step {};
        std::array<Svf, 3> filter {};
        std::int32_t box = 4;
        Svf boxFilter {};
        float grit = 0.0f;
        float saturation = 0.0f;
        float trim = 1.0f;
        float sweepBase = 1000.0f;
        float sweepTime = 0.1f;
        float chokeGain = 1.0f;
        bool choked = false;
        float tail = 0.0f;            // declick tail
        float lastOut = 0.0f;

        // Set at the strike, so the render only multiplies.
        double ageStep = 0.0;         // seconds a sample
        float velocityGain = 1.0f;    // velocity^1.2, the strike's loudness curve
        float tailFall = 0.0f;        // per-sample factor of the 1.5 ms declick tail
        float chokeFall = 0.0f;       // per-sample factor of the 4 ms choke fade
        float clickTone = 0.0f;       // bass drum: tone^1.3, the click's brightness
        float waveBias = 0.0f;        // bass drum: the wave shaper's tanh of its bias ...
        float waveScale = 1.0f;       // ... and of its drive

        // Exponentials of the age, followed by one multiplication a sample (started at the strike).
        dsp::Fall levelFall {};       // the drum's level: its decay (the snare's body: half of it)
        dsp::Fall auxFall {};         // snare: the wires' fall; clap: the room's, after the claps
        dsp::Fall clickFall {};       // bass drum and toms: the noise click
        dsp::Fall bendFall {};        // the pitch bend's fall into the note
        dsp::Fall sweepFall {};       // one-voice box: its low-pass sweep
        bool bendDone = false;        // the bend has rounded to no change: pitch and resonators stay
        bool sweepDone = false;       // the sweep has reached its floor: the box filter stays
        bool clapsDone = false;       // clap: the last clap and the room fall from here on
        dsp::SquareBank squares {};   // hats: the six partials
    };

    std::array<std::int32_t, 8> drum { 0, 1, 2, 3, 4, 5, 6, 7 };
    double sampleRate = 48000.0;
    std::array<Drum, 8> voices {};
    std::uint32_t noise = dsp::kNoiseSeed;
    float noiseLevel = dsp::kNoiseUnit; // the unit of the draws that sound, set at each trigger

    /** Also works out the two box homes the trigger needs (the clap's spread home in box 0 and
        drum 1's mod-time home in box 5), so nothing is built on the audio thread. */
    Engine();

    /** Every voice back to its start values; `drum`, `sampleRate` and `noise` stay. */
    void reset() noexcept;

    /** Starts voice `voice` (0..7) with its drum, reading lane `voice`'s knobs and box from
        `state`; velocity 0..1, pitch in semitones. Returns the drum's sounding length in seconds.
        A voice outside 0..7 does nothing and returns 0. */
    float trigger (const State& state, int voice, float velocity, float pitch) noexcept;

    /** One sample of voice `voice` with its declick: the tail decays (1.5 ms), an active voice
        renders and may end (12 s, or a level below 0.0001 after 5 ms), and the result is the tail
        plus the rendered sample. A silent voice returns 0 and costs one test. */
    float render (int voice) noexcept;

    /** The active voice `voice` from sample `from` to `to` into `y`, its declick tail
        included, drawing sample j's noise from `draws[(j - from) * stride]` instead of the bank's
        generator: the samples `render` would give with those draws (in the AVX2 build, within
        float rounding). Returns the sample after
        the one at which the voice ended, or `to`. For dsp::renderChunk. */
    int renderRun (int voice, const float* draws, int stride, float* y, int from, int to) noexcept
    {
        return dsp::isa::wide ? renderRunWide (voice, draws, stride, y, from, to)
                              : renderRunPlain (voice, draws, stride, y, from, to);
    }

    /** True only when the active voice `voice` cannot end within its next `count` samples (at
        most kRunLength): for dsp::renderChunk, which then needs no copy of it. */
    bool lastsThrough (int voice, int count) const noexcept;

    /** Room for dsp::renderChunk. */
    dsp::VoiceChunk<Drum, dsp::kLongestRun> scratch {};

    /** Every voice draws one noise value a sample, always. */
    static constexpr int drawsPerSample (int) noexcept { return 1; }
    static constexpr bool drawsAlike (int) noexcept { return true; }

    /** Not active and no tail left: the lane may take its silent path. */
    bool silent (int voice) const noexcept;

    /** Drum switch: an active voice stops, its last output goes on as the declick tail. */
    void cut (int voice) noexcept;

    /** The box homes used by the trigger (0.1 and 0.3 with the house's voicings). */
    float clapHome() const noexcept { return clapHomeValue; }
    float tomHome() const noexcept { return tomHomeValue; }

private:
    float clapHomeValue = 0.1f;
    float tomHomeValue = 0.3f;

    static constexpr int kRunLength = decltype (scratch)::kMaxChunk;

    /** renderRun, for the baseline instruction set and for AVX2. */
    int renderRunPlain (int voice, const float* draws, int stride, float* y, int from, int to) noexcept;
    int renderRunWide (int voice, const float* draws, int stride, float* y, int from, int to) noexcept;
    template <bool Wide>
    VARO_ALWAYS_INLINE int runVoice (int voice, const float* draws, int stride, float* y, int from, int to) noexcept;
    /** Starts the voice's falls for its drum and resets what settles during the note. */
    void startFalls (Drum& voice, int drumIndex) const noexcept;
};

} // namespace varo::zuntar

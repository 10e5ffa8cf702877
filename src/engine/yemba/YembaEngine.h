#pragma once

#include "engine/dsp/Fall.h"
#include "engine/dsp/Isa.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/SquareBank.h"
#include "engine/dsp/Svf.h"
#include "engine/dsp/VoiceChunk.h"
#include "houses/yemba/YembaParams.h"

#include <array>
#include <cstdint>

namespace varo::yemba
{

/** The YEMBA voice bank: eight voices, voice L belonging to lane L, each playing one of the
    house's eight drums (kick, snare, clap, rim, tom, closed hat, open hat, metal), coloured by its
    box. All voices share one noise generator, drawn in the order the engine triggers and
    renders them. */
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
        float freq = 100.0f;          // Hz for kick, snare, clap, rim, tom; a ratio for hats and metal
        float decay = 0.5f;           // seconds, after the box's factor
        float tone = 0.5f, shapeA = 0.5f, shapeB = 0.5f;
        float bendDepth = 0.0f;       // kick and tom: pitch drop at the strike, octaves
        float bendTime = 0.02f;       // its time constant, seconds
        float noiseTime = 1.0f;       // snare: snares decay; clap: gap between hand claps
        float driveGain = 1.0f;
        float driveNorm = 1.0f;
        float driveMix = 0.0f;        // how much of the drive is heard: 1 from a knob of about 0.19
        std::array<double, 6> phase {};
        std::array<float, 6> step {};
        std::array<Svf, 3> filter {};
        float chokeGain = 1.0f;
        bool choked = false;
        float tail = 0.0f;            // declick tail
        float lastOut = 0.0f;
        std::int32_t box = 9;
        float clickGain = 1.0f;
        float bodyAmount = 0.0f;
        float ringAmount = 0.0f;
        float trim = 1.0f;
        bool sweepOn = false;
        float sweepEnd = 800.0f;
        float sweepTime = 0.1f;
        std::int32_t sweepCountdown = 0;
        Svf sweep {};
        float crushBits = 0.0f;
        float crushRate = 0.0f;
        float crushPhase = 1.0f;
        float crushHeld = 0.0f;
        double bodyPhase = 0.0;
        std::array<double, 2> ringPhase {};

        // Set at the strike, so the render only multiplies.
        double ageStep = 0.0;         // seconds a sample
        float velocityGain = 1.0f;    // velocity^1.2, the strike's loudness curve
        float tailFall = 0.0f;        // per-sample factor of the 1.5 ms declick tail
        float chokeFall = 0.0f;       // per-sample factor of the 4 ms choke fade
        float clickTone = 0.0f;       // kick: tone^1.2, the click's brightness
        std::array<float, 3> blend {}; // the drum's mix weights, from its shapes
        std::int32_t stage = 0;       // clap: 1 once the claps are over and the last one falls
        std::array<dsp::Fall, 3> falls {};    // the drum's envelopes and bends, by age
        std::array<dsp::Fall, 4> boxFalls {}; // the box's body and ring envelopes and bends
        dsp::SquareBank squares {};   // hats and metal: the six partials
    };

    std::array<std::int32_t, 8> drum { 0, 1, 2, 3, 4, 5, 6, 7 };
    double sampleRate = 48000.0;
    std::array<Drum, 8> voices {};
    std::uint32_t noise = dsp::kNoiseSeed;
    float noiseLevel = dsp::kNoiseUnit; // the unit of the draws that sound, set at each trigger

    Engine() noexcept;

    /** Every voice back to its start values; `drum`, `sampleRate` and `noise` stay. */
    void reset() noexcept;

    /** Starts voice `lane` (0..7) with its drum, reading lane `lane`'s knobs and box from
        `state`; velocity 0..1, pitch in semitones. Returns the drum's sounding length in seconds
        (its decay after the box). A lane outside 0..7 does nothing and returns 0. */
    float trigger (const State& state, int lane, float velocity, float pitch) noexcept;

    /** One sample of voice `lane` with its declick: the tail decays (1.5 ms), an active voice
        renders and may end (12 s, or a level below 0.0001 after 5 ms), and the result is the tail
        plus the rendered sample. A silent voice returns 0 and costs one test. */
    float render (int lane) noexcept;

    /** The active voice of `lane` from sample `from` to `to` into `y`, its declick tail
        included, drawing sample j's noise from `draws[(j - from) * stride]` instead of the bank's
        generator: the samples `render` would give with those draws (in the AVX2 build, within
        float rounding). Returns the sample after
        the one at which the voice ended, or `to`. For dsp::renderChunk. */
    int renderRun (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
    {
        return dsp::isa::wide ? renderRunWide (lane, draws, stride, y, from, to)
                              : renderRunPlain (lane, draws, stride, y, from, to);
    }

    /** True only when the active voice of `lane` cannot end within its next `count` samples
        (at most kRunLength): for dsp::renderChunk, which then needs no copy of it. */
    bool lastsThrough (int lane, int count) const noexcept;

    /** Room for dsp::renderChunk. */
    dsp::VoiceChunk<Drum, dsp::kLongestRun> scratch {};

    /** Every voice draws one noise value a sample, always. */
    static constexpr int drawsPerSample (int) noexcept { return 1; }
    static constexpr bool drawsAlike (int) noexcept { return true; }

    /** Not active and no tail left: the lane may take its silent path. */
    bool silent (int lane) const noexcept;

    /** Drum switch: an active voice stops, its last output goes on as the declick tail. */
    void cut (int lane) noexcept;

    /** The box's part of a trigger: colour, trim, decay and bend factors of `drumIndex` in the
        voice's box, with the knob values the trigger set. (The box's shift of the tone filters
        is applied by the drum's own set-up, which runs just before.) */
    static void voiceBox (Drum& voice, int drumIndex) noexcept;

    /** Starts the falls of the drum and its box from the voice's final times, once the box
        has adjusted them; `step` is the age step of one sample. */
    static void startFalls (Drum& voice, int drumIndex, double step) noexcept;

    /** The longest run renderRun takes. */
    static constexpr int kRunLength = decltype (scratch)::kMaxChunk;

private:
    /** renderRun, for the baseline instruction set and for AVX2. */
    int renderRunPlain (int lane, const float* draws, int stride, float* y, int from, int to) noexcept;
    int renderRunWide (int lane, const float* draws, int stride, float* y, int from, int to) noexcept;
    template <bool Wide>
    VARO_ALWAYS_INLINE int runVoice (int lane, const float* draws, int stride, float* y, int from, int to) noexcept;
};

} // namespace varo::yemba

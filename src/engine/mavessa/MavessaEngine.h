#pragma once

#include "engine/dsp/Fall.h"
#include "engine/dsp/Isa.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/SquareBank.h"
#include "engine/dsp/Svf.h"
#include "engine/dsp/VoiceChunk.h"
#include "houses/mavessa/MavessaParams.h"

#include <array>
#include <cstdint>

namespace varo::mavessa
{

/** The MAVESSA voice bank: eight voices, voice L belonging to lane L, each playing one of the
    house's eight drum circuits (kick, snare, clap, rim, tom, closed hat, open hat, metal) in the
    manner of one of its eight boxes. All voices share one noise generator, drawn in the order
    the engine triggers and renders them.

    The bank carries the declick tail and the end test of its voices itself: `render` returns
    the whole contribution of a voice to its lane for one sample. */
class Engine
{
public:
    using Svf = dsp::Svf;

    /** A two-pole resonator's last two outputs (box 1's struck circuits). Kept in double:
        with a long decay and a low pitch at a high sample rate the poles sit so close to 1 that
        single-precision rounding can push one outside the unit circle and the ring grows. */
    struct Resonator
    {
        double y1 = 0.0, y2 = 0.0;
        double w = -1.0;      // the radian frequency the feedback below was worked out for
        double feedback = 0.0; // 2 pole cos w (the pole is fixed for a hit; a trigger clears both)
    };

    /** One voice. Fields start at the values of a reset; a trigger sets everything the render
        reads, so knob changes reach a voice at its next hit. */
    struct Drum
    {
        bool active = false;
        double time = 0.0;            // seconds since the trigger
        float velocity = 1.0f;
        float freq = 100.0f;          // Hz; for the hats and the metal a pitch factor
        float decay = 0.5f;           // seconds, after the box's factor
        float tone = 0.5f;
        float shapeA = 0.5f;          // hats and metal: after the box's mix rule
        float shapeB = 0.5f;          // snare, hats and metal: after the box's rule
        float bend = 0.0f;            // kick and tom: octaves the pitch starts above its end
        float bendTime = 0.02f;       // seconds
        float burst = 1.0f;           // snare: rattle decay; clap: spacing of the hand claps
        float driveGain = 1.0f;
        float driveNorm = 1.0f;
        std::array<double, 2> phase {}; // the sines of the kick, snare, rim and tom
        std::array<float, 2> inc {};
        std::array<Svf, 6> filter {}; // F1..F6
        dsp::SquareBank squares {};   // the six squares of the hats and the metal
        std::int32_t box = 0;
        float transient = 1.0f;       // gain of clicks, skin noise and the box-7 burst
        float clickSweep = 0.0f;      // kick: octaves of the click's pitch sweep
        Resonator resA {};
        double pole = 0.0;            // per-sample radius of the resonators' poles
        float strikeGain = 0.0f;
        float strikeLength = 0.001f;  // seconds
        Resonator resB {};
        std::int32_t claps = 3;
        std::int32_t kickWave = 0;    // 0 sine, 1 triangle, 2 sine with second harmonic
        std::int32_t sweepCount = 0;  // box 4: runs across hits
        float snareBody = 1.0f;
        float held = 0.0f;            // boxes 2 and 7: the held sample
        float holdCount = 0.0f;
        float holdPeriod = 1.0f;
        float lengthLimit = 1.0e9f;   // box 2: seconds before the fade-out
        float chokeGain = 1.0f;
        bool choked = false;
        float tail = 0.0f;            // declick tail
        float tailFall = 0.0f;        // per-sample factor of the declick tail, set at the trigger
        float lastOut = 0.0f;

        // Worked out at the trigger so the render spends no power or division on them.
        float outGain = 1.0f;         // velocity^1.2
        float trim = 1.0f;            // the box's output trim
        float driveMix = 0.0f;        // how far the saturator is blended in, 0..1
        float envRate = 0.0f;         // exponent per second of the drum's main envelope
        dsp::Fall envFall {};         // exp(envRate * age), one multiplication a sample
        dsp::Fall envFall2 {};        // exp(envRate2 * age) where it runs from the strike
        dsp::Fall shortFall {};       // snare: its 10 ms pitch fall; metal: the bell's 12 ms strike
        std::array<dsp::Fall, 4> fades {}; // the transients of the kick, rim and tom (drumparts::Fade)
        float envRate2 = 0.0f;        // and of its second one (snare rattle, clap room, ...)
        float bendRate = 0.0f;        // -1 / bendTime
        float level = 0.0f;           // kick: click level; clap: length of the burst
    };

    std::array<std::int32_t, 8> drum { 0, 1, 2, 3, 4, 5, 6, 7 };
    double sampleRate = 48000.0;
    std::array<Drum, 8> voices {};
    std::uint32_t noise = dsp::kNoiseSeed;

    Engine() noexcept;

    /** Every voice silent and back to its start values; `drum`, `sampleRate` and `noise` stay. */
    void reset() noexcept;

    /** Starts voice `lane` (0..7) with its drum, reading the lane's knobs (slots 10 + 26 lane
        .. 15 + 26 lane) and box (slot 19 + 26 lane) from `state`; velocity 0..1, pitch in
        semitones. Returns the drum's sounding length in seconds (its decay after the box). A lane
        outside 0..7 does nothing and returns 0. */
    float trigger (const State& state, int lane, float velocity, float pitch) noexcept;

    /** One sample of voice `lane` with its declick: the tail decays (1.5 ms), an active voice
        renders and may end (12 s, or a level below 0.0001 after 5 ms), and the result is the tail
        plus the rendered sample. A silent voice returns 0 and costs one test. */
    float render (int lane) noexcept;

    /** Every voice draws one noise value a sample; see drawsAlike. */
    static constexpr int drawsPerSample (int) noexcept { return 1; }

    /** False while the voice of `lane` draws a varying number of noise values a sample (in the
        first 30 ms of a hit, box 7 draws its stepped burst at a rate of its own): then its bank
        renders sample by sample. */
    bool drawsAlike (int lane) const noexcept;

    /** The active voice of `lane` from sample `from` to `to` into `y`, its declick tail
        included, drawing sample j's noise from `draws[(j - from) * stride]` on instead of the
        bank's generator: the samples `render` would give with those draws (in the AVX2 build,
        within float rounding), for a voice that draws alike. Returns the sample after the one
        at which the voice ended, or `to`. For dsp::renderChunk. */
    int renderRun (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
    {
        return dsp::isa::wide ? renderRunWide (lane, draws, stride, y, from, to)
                              : renderRunPlain (lane, draws, stride, y, from, to);
    }

    /** For dsp::renderChunk: not worked out here, so every voice may end in a run. */
    static constexpr bool lastsThrough (int, int) noexcept { return false; }

    /** Room for dsp::renderChunk. */
    dsp::VoiceChunk<Drum, dsp::kLongestRun> scratch {};

    float noiseLevel = dsp::kNoiseUnit; // the unit of the draws that sound in the drums

    /** Not active and no tail left: the lane may take its silent path. */
    bool silent (int lane) const noexcept;

    /** Drum switch: an active voice stops, its last output goes on as the declick tail. */
    void cut (int lane) noexcept;

private:
    /** The box homes a trigger maps the knobs around, copied from the house's homes when the
        bank is built so that no trigger reaches the house tables. */
    struct Homes
    {
        float kickDrive = 0.0f;              // the kick's Drive
        std::array<float, 3> ring {};        // ShapeB of the hats and the metal
        std::array<float, 3> mix {};         // ShapeA home of the hats and the metal
    };
    std::array<Homes, 8> homes {};

    // Per-rate constants, refreshed whenever a trigger sees a new `sampleRate`.
    double rateSeen = 0.0;
    float declickCoef = 0.0f;
    float chokeCoef = 0.0f;
    float timeStep = 0.0f;
    void refreshRate() noexcept;

    /** renderRun, for the baseline instruction set and for AVX2. */
    int renderRunPlain (int lane, const float* draws, int stride, float* y, int from, int to) noexcept;
    int renderRunWide (int lane, const float* draws, int stride, float* y, int from, int to) noexcept;
    template <bool Wide>
    int renderRunOf (int lane, const float* draws, int stride, float* y, int from, int to) noexcept;
};

} // namespace varo::mavessa

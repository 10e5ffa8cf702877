#pragma once

#include "engine/BassVoice.h"
#include "engine/dsp/Fall.h"
#include "engine/dsp/Isa.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/SquareBank.h"
#include "engine/dsp/Svf.h"
#include "engine/dsp/VoiceChunk.h"
#include "houses/quelimar/QuelimarParams.h"

#include <array>
#include <cstdint>

namespace varo::quelimar
{

/** The QUELIMAR voice bank: eight drum voices, voice L belonging to lane L, each playing one of
    the house's eight drums (kick, snare, clap, rim, tom, closed hat, open hat, metal) in the
    manner of one of its four boxes, and the bass voice. All drum voices share one noise
    generator, drawn in the order the engine triggers and renders them.

    The bank carries the declick tail and the end test of its drum voices itself: `render`
    returns the whole contribution of a voice to its lane for one sample. */
class Engine
{
public:
    using Svf = dsp::Svf;
    using BassVoice = quelimar::BassVoice;

    /** One drum voice. Fields start at the values of a reset; a trigger sets everything the
        render reads, so knob changes reach a voice at its next hit. */
    struct Drum
    {
        bool active = false;
        double age = 0.0;             // seconds since the trigger
        float velocity = 1.0f;
        float pitch = 100.0f;         // drums 0..4: Hz; hats and metal: a pitch factor
        float decay = 0.5f;           // seconds, after the box's scaling
        float tone = 0.5f;
        float shapeA = 0.5f;          // hats and metal: the mapped mix
        float shapeB = 0.5f;          // snare, hats and metal: the mapped value
        float bendDepth = 0.0f;       // kick and tom: octaves the pitch starts above its end
        float bendTime = 0.02f;       // seconds
        float secondTime = 1.0f;      // snare: the snares' decay; clap: spacing of the hand hits
        float driveGain = 1.0f;
        float driveNorm = 1.0f;
        std::array<double, 2> phases {}; // the sines of the kick, snare, rim and tom
        std::array<float, 2> increments {};
        std::array<Svf, 3> filter {}; // filters 1..3 of the drum
        dsp::SquareBank squares {};   // the six squares of the hats and the metal
        std::int32_t box = 0;
        float hitGain = 1.0f;
        float clickPitch = 0.0f;      // kick: octaves of the click's pitch sweep
        Svf lowPass {};               // filter 4: box 3's low-pass
        Svf highPass {};              // filter 5: box 1's high-pass
        std::int32_t clapHits = 3;
        std::int32_t kickShape = 0;   // 0 a sine, 2 a sine with a decaying second harmonic
        float bodyLevel = 1.0f;
        float heldGrit = 0.0f;        // box 2: the held noise value
        float gritCount = 0.0f;
        float gritPeriod = 2.0f;
        float chokeGain = 1.0f;
        bool choked = false;
        float tail = 0.0f;            // declick tail
        float tailFall = 0.0f;        // per-sample factor of the declick tail, set at the trigger
        float lastOut = 0.0f;

        // Worked out at the trigger so the render spends no power or division on them.
        float outGain = 1.0f;         // velocity^1.2
        float trim = 1.0f;            // the box's output gain
        float driveMix = 0.0f;        // how far the saturator is blended in, 0..1
        float envRate = 0.0f;         // exponent per second of the drum's main envelope
        dsp::Fall envFall {};         // exp(envRate * age), one multiplication a sample
        dsp::Fall envFall2 {};        // exp(envRate2 * age) where it runs from the strike
        dsp::Fall shortFall {};       // snare: its 10 ms pitch fall; metal: the bell's 12 ms strike
        std::array<dsp::Fall, 4> fades {}; // the transients of the kick, rim and tom (drumparts::Fade)
        float envRate2 = 0.0f;        // and of its second one (snare rattle, clap room, ...)
        float envRate3 = 0.0f;        // and of its third (the tom's partial)
        float bendRate = 0.0f;        // -1 / bendTime
        float level = 0.0f;           // kick: click level; clap: length of the burst
    };

    std::array<std::int32_t, 8> drum { 0, 1, 2, 3, 4, 5, 6, 7 };
    double sampleRate = 48000.0;
    std::array<Drum, 8> voices {};
    std::uint32_t noise = dsp::kNoiseSeed;
    BassVoice bass {};

    Engine() noexcept;

    /** Every drum voice silent and back to its start values, and the bass voice reset;
        `drum`, `sampleRate` and `noise` stay. */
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

    /** Every voice draws one noise value a sample, the tom two (the stick's and the skin's);
        see drawsAlike. */
    int drawsPerSample (int lane) const noexcept
    {
        return std::clamp ((int) drum[(size_t) (lane & 7)], 0, 7) == 4 ? 2 : 1;
    }

    /** False while the voice of `lane` draws a varying number of noise values a sample (in the
        first 30 ms of a hit, box 2 draws its grain at a rate of its own): then its bank renders
        sample by sample. */
    bool drawsAlike (int lane) const noexcept;

    /** For dsp::renderChunk: the active voice of `lane` (one that draws alike) over samples
        `from`..`to` into `y`, tail included, as `render` gives it (in the AVX2 build, within
        float rounding) from the draws at `draws`, `stride` apart a sample, in place of the
        bank's generator. Returns the sample after the voice's last, or `to`. */
    int renderRun (int lane, const float* draws, int stride, float* y, int from, int to) noexcept
    {
        return dsp::isa::wide ? renderRunWide (lane, draws, stride, y, from, to)
                              : renderRunPlain (lane, draws, stride, y, from, to);
    }

    /** For dsp::renderChunk: not worked out here, so every voice may end in a run. */
    static constexpr bool lastsThrough (int, int) noexcept { return false; }

    /** Room for dsp::renderChunk. */
    dsp::VoiceChunk<Drum, dsp::kLongestRun, 2> scratch {};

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
    std::array<Homes, 4> homes {};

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

} // namespace varo::quelimar

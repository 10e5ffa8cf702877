#pragma once

#include "engine/dsp/Fall.h"
#include "engine/dsp/Svf.h"
#include "houses/quelimar/QuelimarParams.h"

namespace varo::quelimar
{

/** The monophonic bass synthesiser: a band-limited saw, square or pulse gliding between notes,
    two resonant low-pass stages opened by a decaying envelope and the accent, a decaying
    amplitude, a short gate against clicks and a soft drive.

    It belongs to the QUELIMAR bank, which resets it with itself. It reads its settings from the
    QUELIMAR state every sample (the engine copies the product's bass slots into slots 262..330
    once per block). */
class BassVoice
{
public:
    // Slots of the bass settings in the QUELIMAR state.
    static constexpr int kOnSlot = 262;
    static constexpr int kWaveSlot = 263;
    static constexpr int kCutoffSlot = 266;
    static constexpr int kResonanceSlot = 267;
    static constexpr int kEnvAmountSlot = 268;
    static constexpr int kDecaySlot = 269;
    static constexpr int kGlideSlot = 270;
    static constexpr int kDriveSlot = 271;
    static constexpr int kLevelSlot = 272;
    static constexpr int kPanSlot = 273;

    bool active = false;          // renders; cleared when the note has died away or by reset
    bool gate = false;            // the note is held
    int gateCountdown = -1;       // samples left before the gate closes; -1 or 0 for no fixed length
    int heldNote = -1;            // a note only a note-off can end; -1 for none
    double phase = 0.0;           // oscillator phase 0..1
    float frequency = 55.0f;      // Hz now sounding
    float targetFrequency = 55.0f;
    float glideCoefficient = 1.0f; // per-sample step toward the target; 1 jumps
    float gateLevel = 0.0f;
    float filterEnvelope = 0.0f;
    float amplitudeEnvelope = 0.0f;
    float accent = 0.0f;
    float velocity = 1.0f;
    float meter = 0.0f;
    int coefficientCounter = 0;   // the filter coefficients are renewed every eighth sample
    dsp::Svf stageA;
    dsp::Svf stageB;
    bool slidePending = false;    // a slide arrived; its glide coefficient is set at the next sample

    /** Per-sample factors that change only with a setting, the accent or the rate: worked out
        again only when what they come from has changed. */
    struct Factors
    {
        float decay = -1.0f, rate = -1.0f; // what the envelope falls were made from
        float filterFall = 1.0f, amplitudeFall = 1.0f;
        float gateRate = -1.0f;            // what the gate steps were made from
        float attackStep = 1.0f, releaseStep = 1.0f;
        float drive = -1.0f;               // what the drive's norm was made from
        float driveNorm = 1.0f;            // tanh of the drive gain
    };
    Factors factors;

    /** Silences the voice and returns every field to its start value. */
    void reset() noexcept;

    /** A note event at this sample, before the sample's render. `length` > 0: gate length in
        samples; -1: held until its note-off; 0: a note-off for `pitch` (a MIDI note number).
        `legato`: slide from the sounding note; the glide time is read from the state by the
        render that follows in the same sample. `sampleRate` is not needed and kept for callers. */
    void note (float pitch, float velocity, int length, bool legato, double sampleRate) noexcept;

    /** Closes the gate whatever note holds it: the note falls away over the gate's release. */
    void release() noexcept
    {
        gate = false;
        gateCountdown = -1;
        heldNote = -1;
    }

    /** True while a note without a length sounds that its note-off has not ended: the engine
        reads it when it copies a block's bass hits, to mark them legato. */
    bool holdsNote() const noexcept { return heldNote >= 0; }

    /** The bass gain of the block: the level slot when the bass is on, else 0. */
    static float gain (const State& state) noexcept;

    /** One sample. While active: renders the output b, updates the meter with |b| x gain (after
        letting it fall by `meterDecay`, the 80 ms coefficient of the output stage) and may end
        the voice (the sample is still returned). While inactive: only the meter falls and the
        result is 0. Read `active` before the call to know whether the sample is to be mixed. */
    float render (const State& state, double sampleRate, float meterDecay) noexcept;

    /** Up to `count` samples into out[0..], as so many calls of the render above while the voice
        stays active; returns how many it rendered (fewer when the voice ended, 0 if inactive:
        then not even the meter moves). */
    int render (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept;

    /** The run render above, for the baseline instruction set and for AVX2. */
    int renderPlain (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept;
    int renderWide (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept;
    template <bool Wide>
    VARO_ALWAYS_INLINE int renderSamples (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept;

    /** `count` samples of an inactive voice: the meter falls as that many renders would let it
        (see dsp::meterRest). */
    void rest (int count, float meterDecay) noexcept { dsp::meterRest (meter, count, meterDecay); }

private:
    /** What the samples of one render read of the state and of the note, worked out once. */
    struct Run
    {
        float fs = 48000.0f;
        int wave = 0;
        bool driven = false;
        float driveGain = 1.0f, saturated = 1.0f, clean = 0.0f;
        float velocityGain = 1.0f, accentGain = 1.0f, meterGain = 0.0f;
    };
    /** The run's settings, with the factors brought up to date for them. */
    Run settle (const State& state, double sampleRate) noexcept;

    /** The samples of a render with its wave fixed, in pieces of passes (see the definition). */
    template <bool Wide, int Wave>
    VARO_ALWAYS_INLINE int renderWave (const State& state, const Run& k, float meterDecay, float* out, int count) noexcept;
    /** Up to `most` samples of the oscillator into `o`, with the gate level, the amplitude and
        filter envelopes of each sample, while the voice stays active; returns how many. */
    template <int Wave>
    VARO_ALWAYS_INLINE int sources (const Run& k, float* o, float* level, float* envelope, float* opening, int most) noexcept;
    /** The two filter stages over `n` samples of `y`, in place, their coefficients renewed every
        eighth sample from that sample's filter envelope in `opening`. */
    template <bool Wide>
    VARO_ALWAYS_INLINE void filter (const State& state, float fs, float* y, const float* opening, int n) noexcept;
};

} // namespace varo::quelimar

#pragma once

#include "engine/dsp/Svf.h"
#include "model/OrvataParams.h"

#include <limits>

namespace varo::orvata
{

/** The main bus after the lanes and the bass: a tone tilt pivoting at 700 Hz, heat (soft
    saturation), press (a peak compressor with make-up held under a ceiling from a slow peak),
    the output gain and a 5 Hz DC blocker, in that fixed order. Lanes on their own outputs never
    pass through it. */
class Bus
{
public:
    /** One-pole smoothing and detector coefficients of the block; the lanes and the bass use
        c5 (pan glide) and c80 (meters) too. */
    struct Smoothing
    {
        float c5 = 0.0f, c15 = 0.0f, c20 = 0.0f, c80 = 0.0f;
        float r2s = 0.0f, r60 = 0.0f;
    };

    /** Tilt filter coefficients for the rate, then clears the state. */
    void prepare (double sampleRate) noexcept;

    /** Clears filter, detector, press and DC memories; the output and tilt gains keep their
        values (an output gain that is not finite starts again from 1), and the next block sets
        the tilt gains without a glide. */
    void clear() noexcept;

    /** Targets and coefficients of the block from the bus slots. */
    void beginBlock (const State& state, double sampleRate) noexcept;

    /** One stereo sample through the chain, in place. */
    void process (float& left, float& right) noexcept;

    /** Longest run processRun takes in passes. */
    static constexpr int kMaxRun = 256;

    /** `count` stereo samples through the chain, in place: the very samples and state that
        `count` calls of process give (within float rounding in the AVX2 build, see
        engine/dsp/Isa.h). */
    void processRun (float* left, float* right, int count) noexcept;

    /** After the block's last sample: settles what a block that ended at rest left owing. */
    void endBlock() noexcept;

    const Smoothing& smoothing() const noexcept { return smooth; }

    /** Largest momentary gain reduction of the press in this block, as 1 - gain. */
    float pressReduction() const noexcept { return blockPressReduction; }

    /** Probes for tests: the smoothed gains. */
    float outputGainNow() const noexcept { return outputGain; }
    float pressGainNow() const noexcept { return pressGain; }
    float lowGainNow() const noexcept { return lowGain; }
    float highGainNow() const noexcept { return highGain; }
    /** A probe for tests: silence in would cost the bus almost nothing now. */
    bool restingNow() const noexcept { return resting(); }

private:
    dsp::Svf tilt[2];
    float fastPeak = 0.0f;
    float pressGain = 1.0f;
    float slowPeak = 0.0f;
    float pressAmount = 0.0f;
    float dcIn[2] = {}, dcOut[2] = {};
    float outputGain = 1.0f;
    float lowGain = 1.0f, highGain = 1.0f;
    bool tiltReady = false;

    // Values of the current block.
    Smoothing smooth;
    float lowTarget = 1.0f, highTarget = 1.0f;
    float drive = 1.0f, heatMix = 0.0f, makeUp = 1.0f;
    float pressTarget = 0.0f;
    bool pressActive = false;
    float outputTarget = 1.0f;
    float dcPole = 1.0f;
    /** The slots and the rate the targets and the smoothing above were worked out for. */
    struct TargetsFor
    {
        float tilt = std::numeric_limits<float>::quiet_NaN();
        float output = std::numeric_limits<float>::quiet_NaN();
        double rate = 0.0;
    };
    TargetsFor targetsFor;
    float blockPressReduction = 0.0f;
    bool pressGainOwed = false;

    /** The tilt holds nothing (or too little to be told from silence) and the press reduces
        nothing: silence in leaves only the DC blocker's fall to come out. */
    bool resting() const noexcept;
    /** One sample of silence at rest, out into left and right. */
    void rest (float& left, float& right) noexcept;

    /** The tilt of one sample, its gains gliding. */
    VARO_ALWAYS_INLINE void tiltSample (float& left, float& right) noexcept;

    /** processRun, for the baseline instruction set and for AVX2. */
    void processRunPlain (float* left, float* right, int count) noexcept;
    void processRunWide (float* left, float* right, int count) noexcept;
    VARO_ALWAYS_INLINE void runOnCopy (float* left, float* right, int count) noexcept;
    VARO_ALWAYS_INLINE void runPasses (float* left, float* right, int count) noexcept;

    /** The heat of `count` samples of one side, in place. */
    void heatRun (float* y, int count) const noexcept;

    /** The fast and slow detectors follow one stereo sample. */
    VARO_ALWAYS_INLINE void detect (float left, float right) noexcept;

    /** The chain after the heat for one sample: detectors, press, output gain, DC blocker. */
    void finish (float& left, float& right) noexcept;
    /** The press's curve for the amount it has now. */
    struct PressCurve
    {
        float amount = -1.0f; // what the rest was made from
        float threshold = 0.0f, slope = 0.0f, engage = 0.0f;
        float makeUp = 1.0f;  // gain of the make-up alone
    };
    PressCurve curve;
    void setPressCurve() noexcept;
    /** The press's gain for a detector peak, and its gain reduction alone. */
    float pressGainFor (float peak, float& reductionGain) noexcept;
    /** The same for a curve that is set, under the ceiling of a slow peak `slow`. */
    float pressGainFor (float peak, float& reductionGain, float slow) const noexcept;
    /** pressGainFor of four samples' detector peaks and slow peaks at once; false (nothing
        written) when one of them leaves the range the vector form covers. */
    bool pressGains4 (const float* peak, const float* slow, float* gain, float* reduction) const noexcept;

    /** The output gain and the DC blocker for one sample. */
    void outputAndDc (float& left, float& right) noexcept;
};

} // namespace varo::orvata

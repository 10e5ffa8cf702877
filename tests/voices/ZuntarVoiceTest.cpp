/*
 * Plays the ZUNTAR drum engine one lane at a time and holds its samples and voice fields against
 * figures worked out from formulas. The test fixture pairs a bank with a parameter state: knobs
 * and boxes are written into the state, trigger reads it to start a voice, and render then
 * advances that voice sample by sample without seeing the state. Settings therefore have to be in
 * place before the trigger. Voices of one bank draw from a single noise generator, so the order of
 * triggers and renders is part of what a test fixes. Times are measured from zero crossings, short
 * RMS windows or the sample at which a voice goes inactive.
 */
#include "engine/zuntar/ZuntarEngine.h"
#include "houses/zuntar/ZuntarParams.h"
#include "houses/zuntar/ZuntarVoicings.h"

#include "voices/VoiceMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace varo;
using varo::zuntar::Engine;

namespace
{
using varo::tests::kEndFactor;
using varo::tests::upCrossings;

/** A ZUNTAR bank at a sample rate, with a state at the house's defaults. */
struct Rig
{
    Engine bank;
    zuntar::State state = zuntar::defaultState();

    // Several tests convert samples to seconds with a literal 48000, so they rely on this default
    // rate.
    explicit Rig (double fs = 48000.0) { bank.sampleRate = fs; }

    // Gives a reference into the state, in the parameter's own units and without clamping, so a
    // test can set values far outside the usual range.
    float& knob (int lane, int k) { return state[(size_t) zuntar::drumSlot (lane, k)]; }
    void setBox (int lane, int box) { state[(size_t) zuntar::modelSlot (lane)] = (float) box; }

    // Carries on from where the lane stands: a second call returns the samples that follow the
    // first call's.
    std::vector<float> render (int lane, int n)
    {
        std::vector<float> out ((size_t) n);
        for (auto& x : out)
            x = bank.render (lane);
        return out;
    }

    /** Renders until the voice ends (or `limit` seconds); the sample index where it ended. */
    int samplesToEnd (int lane, double limit)
    {
        // The index counts from this call, not from the trigger, so samples rendered earlier have
        // to be added by the caller.
        const int maxN = (int) (limit * bank.sampleRate);
        for (int i = 0; i < maxN; ++i)
        {
            bank.render (lane);
            if (! bank.voices[(size_t) lane].active)
                return i;
        }
        // Still sounding at the limit; the negative value fails the callers' checks on the end
        // time.
        return -1;
    }
};

/** RMS level in [from, to) seconds. */
float rmsIn (const std::vector<float>& x, double from, double to, double fs)
{
    double sum = 0.0;
    int n = 0;
    // The window is also cut at the end of the render, and n counts only samples really summed; an
    // empty window gives 0 instead of a division by zero.
    for (size_t i = (size_t) (from * fs); i < (size_t) (to * fs) && i < x.size(); ++i, ++n)
        sum += (double) x[i] * x[i];
    return n > 0 ? (float) std::sqrt (sum / n) : 0.0f;
}
} // namespace

TEST (ZuntarVoice, EveryDrumInEveryBoxStaysFiniteAndBounded)
{
    enum Corner { kMin, kVoiced, kMax, kMixedA, kMixedB };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (int d = 0; d < 8; ++d)
            for (int box = 0; box < 8; ++box)
                for (int corner : { kMin, kVoiced, kMax, kMixedA, kMixedB })
                {
                    Rig rig (fs);
                    // The voicing has to come first, because the corner loop below overwrites the
                    // knobs it sets.
                    zuntar::applyBoxVoicing (rig.state, box, d);
                    for (int k = 0; k < 6; ++k)
                    {
                        const auto& spec = zuntar::getParamSpec (zuntar::drumSlot (d, k));
                        // The mixed corners are complements: A puts all knobs but 2 and 4 at
                        // maximum, B only those two.
                        const bool high = corner == kMax || (corner == kMixedA && k != 2 && k != 4)
                                          || (corner == kMixedB && (k == 2 || k == 4));
                        if (corner != kVoiced)
                            rig.knob (d, k) = high ? spec.max : spec.min;
                    }
                    const float pitch = corner == kMax ? 24.0f : (corner == kMin ? -24.0f : 0.0f);
                    rig.bank.trigger (rig.state, d, 1.0f, pitch);
                    float peak = 0.0f;
                    bool finite = true;
                    for (float x : rig.render (d, (int) (0.4 * fs)))
                    {
                        // Tracked apart from the peak, since std::max (peak, NaN) keeps the old
                        // peak and a NaN would slip past the bound.
                        finite = finite && std::isfinite (x);
                        peak = std::max (peak, std::abs (x));
                    }
                    ASSERT_TRUE (finite) << "drum " << d << " box " << box << " corner " << corner << " fs " << fs;
                    EXPECT_LT (peak, 4.0f) << "drum " << d << " box " << box << " corner " << corner << " fs " << fs;
                }
}

TEST (ZuntarVoice, TwoBanksFedAlikeAreBitIdentical)
{
    Rig a, b;
    for (auto* rig : { &a, &b })
        for (int lane = 0; lane < 8; ++lane)
            rig->setBox (lane, lane); // every box once
    // Pairs of lane and sample index. Lanes 0 and 5 are struck twice, to cover retriggers, and
    // hits on the same sample fire in list order, which decides who draws noise first.
    const int hits[][2] = { { 0, 0 }, { 5, 0 }, { 6, 0 }, { 7, 300 }, { 3, 300 }, { 1, 900 }, { 0, 1500 }, { 5, 2000 }, { 4, 2100 } };
    std::vector<float> outA, outB;
    for (auto* rig : { &a, &b })
    {
        auto& out = rig == &a ? outA : outB;
        for (int i = 0; i < 24000; ++i)
        {
            for (const auto& h : hits)
                if (h[1] == i)
                {
                    rig->bank.trigger (rig->state, h[0], 0.7f, 0.0f);
                    // The test does the choking itself: a closed hat (5) chokes a sounding open
                    // hat (6). At sample 0 the open hat has not started yet, so only the hit at
                    // 2000 can choke it.
                    if (h[0] == 5 && rig->bank.voices[6].active)
                        rig->bank.voices[6].choked = true;
                }
            float sum = 0.0f;
            for (int lane = 0; lane < 8; ++lane)
                sum += rig->bank.render (lane);
            out.push_back (sum);
        }
    }
    ASSERT_EQ (outA.size(), outB.size());
    // Compares bits rather than values, so even a zero of the other sign would fail.
    EXPECT_EQ (0, std::memcmp (outA.data(), outB.data(), outA.size() * sizeof (float)));
    EXPECT_EQ (a.bank.noise, b.bank.noise);
}

TEST (ZuntarVoice, NoiseIsDrawnTwicePerTriggerAndOncePerRenderedSample)
{
    Rig rig;
    for (int lane : { 0, 3, 7 })
        rig.bank.trigger (rig.state, lane, 1.0f, 0.0f);
    for (int i = 0; i < 100; ++i)
        for (int lane : { 0, 3, 7, 2 }) // lane 2 is silent and draws nothing
            rig.bank.render (lane);
    // Replays the count from the seed: 3 triggers x 2 draws, then 3 sounding lanes x 100 samples.
    // One draw more or less leaves another generator state.
    std::uint32_t expected = dsp::kNoiseSeed;
    for (int i = 0; i < 6 + 300; ++i)
        dsp::noiseDraw (expected);
    EXPECT_EQ (expected, rig.bank.noise);
}

TEST (ZuntarVoice, BoxHomesComeFromTheHouseVoicings)
{
    Engine bank;
    EXPECT_FLOAT_EQ (bank.clapHome(), 0.1f);
    EXPECT_FLOAT_EQ (bank.tomHome(), 0.3f);
}

TEST (ZuntarVoice, MultiSpreadsItsShortestDecays)
{
    struct Case
    {
        float knobMs;
        int box;
        double seconds;
    };
    // In box 4, knob values from 5 to 12 ms are spread over 8 to 12 ms, a slope of 4/7: 9 ms gives
    // 8 + 4 x 0.5714 = 10.29 ms. From 12 ms on the knob is taken as it is.
    const Case cases[] = {
        { 5.0f, 4, 0.008 },
        { 9.0f, 4, 0.008 + 4.0 * 0.5714286 * 0.001 },
        { 12.0f, 4, 0.012 },
        { 100.0f, 4, 0.1 },
        { 100.0f, 3, 0.088 }, // the second rack's shorter decay
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.knob (3, zuntar::kDecay) = c.knobMs;
        rig.setBox (3, c.box);
        // Trigger returns the sounding length S in seconds.
        const float s = rig.bank.trigger (rig.state, 3, 1.0f, 0.0f);
        EXPECT_NEAR (s, c.seconds, c.seconds * 0.021) << c.knobMs << " ms in box " << c.box;
    }
}

TEST (ZuntarVoice, DecaySetsTheEndOfEachDrum)
{
    struct Case
    {
        int drum, box;
        double levelTime; // how long the drum's level holds, in sounding lengths S
    };
    const Case cases[] = {
        { 0, 4, 1.0 },        // bass drum
        { 0, 3, 1.0 },
        { 1, 5, 1.0 },        // drum 1
        { 2, 4, 1.0 },        // drum 2
        { 3, 4, 1.0 },        // multi, once swelled in
        { 4, 4, 0.85 },       // snare: its wires, (0.25 + 1.5 x 0.4) decays
        { 4, 1, 0.85 * 0.7 }, // the program box shortens the wires
        { 5, 4, 1.0 },        // closed hat
        { 6, 6, 1.0 },        // open hat
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.setBox (c.drum, c.box);
        const float s = rig.bank.trigger (rig.state, c.drum, 1.0f, 0.0f);
        const int end = rig.samplesToEnd (c.drum, 13.0);
        // S comes from the very strike being timed, so its random detune cancels and three samples
        // of tolerance suffice. With S = 0.1 s and level time 1, the end falls at 0.1 x 1.335 =
        // 133.5 ms.
        EXPECT_NEAR (end / 48000.0, s * c.levelTime * kEndFactor, 3.0 / 48000.0) << "drum " << c.drum << " box " << c.box;
    }
}

TEST (ZuntarVoice, BassDrumRingsAtItsTuning)
{
    Rig rig;
    rig.knob (0, zuntar::kShapeA) = 0.0f; // no punch: the resonator holds its pitch
    rig.knob (0, zuntar::kShapeB) = 0.0f;
    rig.knob (0, zuntar::kDrive) = 0.0f;
    const float tune = rig.knob (0, zuntar::kTune);
    rig.bank.trigger (rig.state, 0, 1.0f, 12.0f); // an octave up
    std::vector<double> late;
    for (double t : upCrossings (rig.render (0, 24000), 48000.0))
        if (t > 0.03)
            late.push_back (t);
    // Also keeps the division below from a zero time span.
    ASSERT_GE (late.size(), 10u);
    // N crossings enclose N - 1 cycles: 11 crossings over 0.1 s make 100 Hz.
    const double f = (double) (late.size() - 1) / (late.back() - late.front());
    EXPECT_NEAR (f, 2.0 * tune, 2.0 * tune * 0.004);
}

TEST (ZuntarVoice, BassDrumPunchBendsThePitchIntoTheNote)
{
    // The resonator's frequency follows f0 2^(depth exp(-t / time)); after the bend it runs ahead
    // of an unbent one by f0 x time x the integral of (2^u - 1)/u over u in 0..depth cycles.
    Rig rig;
    rig.knob (0, zuntar::kShapeA) = 1.0f;
    rig.knob (0, zuntar::kShapeB) = 0.0f;
    rig.knob (0, zuntar::kDrive) = 0.0f;
    rig.bank.trigger (rig.state, 0, 1.0f, 0.0f);
    const auto& v = rig.bank.voices[0];
    const double depth = 3.0, time = 0.024; // "PUNCH" 1 at full velocity
    EXPECT_NEAR (v.bendDepth, depth, 1e-6);
    EXPECT_NEAR (v.bendTime, time, 1e-7);

    double integral = 0.0;
    const int steps = 100000;
    for (int i = 0; i < steps; ++i)
    {
        // Taking the middle of each step never evaluates u = 0, where the integrand would be 0/0.
        const double u = depth * (i + 0.5) / steps;
        integral += (std::pow (2.0, u) - 1.0) / u * (depth / steps);
    }
    const double f0 = v.freq;
    // The integral over 0..3 is about 3.94, so at an f0 of 50 Hz the lead is 50 x 0.024 x 3.94 =
    // 4.7 cycles.
    const double lead = f0 * time * integral;

    // Reference: the same drum without punch, to take out the resonator's own phase.
    Rig flat;
    flat.knob (0, zuntar::kShapeA) = 0.0f;
    flat.knob (0, zuntar::kShapeB) = 0.0f;
    flat.knob (0, zuntar::kDrive) = 0.0f;
    flat.bank.trigger (flat.state, 0, 1.0f, 0.0f);
    const auto bent = upCrossings (rig.render (0, 24000), 48000.0);
    const auto straight = upCrossings (flat.render (0, 24000), 48000.0);

    // Phase of the last crossing before 0.4 s in each, in cycles of f0 (both detunes are taken
    // from their own crossings).
    const auto phaseAt = [] (const std::vector<double>& up, double& freq) {
        // The window opens more than six bend time constants after the strike, when the pitch has
        // all but settled.
        std::vector<double> late;
        for (double t : up)
            if (t > 0.15 && t < 0.45)
                late.push_back (t);
        freq = (double) (late.size() - 1) / (late.back() - late.front());
        return late.front();
    };
    // Here fs is the unbent drum's frequency in Hz, not a sample rate.
    double fb = 0.0, fs = 0.0;
    const double tb = phaseAt (bent, fb), ts = phaseAt (straight, fs);
    // Both crossings sit at the same point of a cycle, so the resonator's own phase drops out of
    // the difference, and adding the lead must give a whole number of cycles. Rounding then leaves
    // the error, between -0.5 and 0.5 cycle.
    double frac = (fb * tb) - (fs * ts) + lead;
    frac = frac - std::round (frac);
    EXPECT_NEAR (frac, 0.0, 0.05);
}

TEST (ZuntarVoice, ClapHandsFallInAtTheirSpread)
{
    struct Case
    {
        int box;
        float spread;
        double gap;
    };
    const Case cases[] = {
        { 4, 1.0f, 0.022 },
        { 4, 0.0f, 0.004 },
        { 0, 1.0f, 0.012 },     // the organ box's spread reaches 12 ms
        { 1, 1.0f, 0.022 * 1.35 },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.setBox (7, c.box);
        rig.knob (7, zuntar::kShapeA) = c.spread;
        rig.knob (7, zuntar::kShapeB) = 0.0f; // no room
        rig.knob (7, zuntar::kTune) = 3500.0f; // a high, wide noise band follows the hands closely
        rig.knob (7, zuntar::kTone) = 0.0f;
        rig.bank.trigger (rig.state, 7, 1.0f, 0.0f);
        const auto x = rig.render (7, 9600);
        // Each new hand clap lifts the level well above the tail of the one before; the last
        // one starts at three gaps.
        for (int k = 1; k <= 3; ++k)
        {
            const double onset = k * c.gap;
            // Windows of 48 samples on either side of the onset, short enough to stay between
            // hands even at the 4 ms gap.
            const float before = rmsIn (x, onset - 0.001, onset, 48000.0);
            const float after = rmsIn (x, onset, onset + 0.001, 48000.0);
            // Strictly greater, so silence on both sides fails too.
            EXPECT_GT (after, 1.5f * before) << "box " << c.box << " spread " << c.spread << " clap " << k;
        }
    }
}

TEST (ZuntarVoice, ChokeFadesByOneOverEEveryFourMilliseconds)
{
    Rig free, choked;
    for (auto* rig : { &free, &choked })
    {
        rig->bank.trigger (rig->state, 6, 1.0f, 0.0f);
        rig->render (6, 480);
    }
    // Both banks have had the same calls up to here, so the choke is the only difference between
    // the two renders.
    choked.bank.voices[6].choked = true;
    const auto a = free.render (6, 960);
    const auto b = choked.render (6, 960);
    int checked = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        // Near the hat's zero crossings the ratio would be mostly rounding error; the count below
        // makes sure enough samples were compared.
        if (std::abs (a[i]) > 1e-2f)
        {
            // The time constant is 192 samples and the fade already acts on the first one, hence i
            // + 1: at i = 191 the ratio is 1/e, about 0.368.
            EXPECT_NEAR (b[i] / a[i], std::exp (-(double) (i + 1) / (0.004 * 48000.0)), 1e-3) << i;
            ++checked;
        }
    }
    EXPECT_GT (checked, 100);
    // Counted after the 20 ms rendered above. The choke alone needs ln 10000 x 4 = 36.8 ms, which
    // leaves 16.8 ms, and the hat's own fall shortens that.
    const double end = choked.samplesToEnd (6, 1.0) / 48000.0;
    EXPECT_GT (end, 0.01);
    EXPECT_LT (end, 0.02);
    EXPECT_TRUE (free.bank.voices[6].active);
}

TEST (ZuntarVoice, RetriggerAndCutDeclick)
{
    Rig rig;
    rig.bank.trigger (rig.state, 4, 1.0f, 0.0f);
    rig.render (4, 200);
    const float last = rig.bank.voices[4].lastOut;
    // With a last sample of zero the tail checks below would prove nothing.
    ASSERT_NE (last, 0.0f);
    rig.bank.trigger (rig.state, 4, 1.0f, 0.0f);
    EXPECT_EQ (rig.bank.voices[4].tail, last);
    rig.bank.render (4);
    // One sample of a 72-sample time constant multiplies the tail by about 0.986.
    EXPECT_FLOAT_EQ (rig.bank.voices[4].tail, last * std::exp (-1.0f / (0.0015f * 48000.0f)));

    rig.bank.cut (4);
    // The voice stops at once; what still sounds after a cut is the tail, which has 100 ms to die
    // away.
    EXPECT_FALSE (rig.bank.voices[4].active);
    rig.render (4, 4800);
    EXPECT_TRUE (rig.bank.silent (4));
}

TEST (ZuntarVoice, VelocityZeroIsSilentAndStillEnds)
{
    Rig rig;
    rig.bank.trigger (rig.state, 1, 0.0f, 0.0f);
    for (float x : rig.render (1, 4800))
        ASSERT_EQ (x, 0.0f);
    // Rules out both failures: 0 would mean the voice had already ended during the 100 ms above,
    // -1 that it never ends.
    EXPECT_GT (rig.samplesToEnd (1, 5.0), 0);
}

TEST (ZuntarVoice, AVoiceThatNeverFadesEndsAfterTwelveSeconds)
{
    Rig rig;
    // 10000 s of decay, so the level is nowhere near the end level when the 12 s limit stops the
    // voice. Searching for 13 s leaves room to see that limit missed.
    rig.knob (5, zuntar::kDecay) = 1.0e7f;
    rig.bank.trigger (rig.state, 5, 1.0f, 0.0f);
    EXPECT_NEAR (rig.samplesToEnd (5, 13.0) / 48000.0, 12.0, 2.0 / 48000.0);
}

#include "engine/yemba/YembaEngine.h"
#include "houses/yemba/YembaParams.h"
#include "houses/yemba/YembaVoicings.h"

#include "voices/VoiceMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace varo;
using varo::yemba::Engine;

namespace
{
using varo::tests::kEndFactor;
using varo::tests::upCrossings;

/** A YEMBA bank at a sample rate, with a state at the house's defaults. */
struct Rig
{
    Engine bank;
    yemba::State state = yemba::defaultState();

    explicit Rig (double fs = 48000.0) { bank.sampleRate = fs; }

    float& knob (int lane, int k) { return state[(size_t) yemba::laneSlot (lane, k)]; }
    void setBox (int lane, int box) { state[(size_t) yemba::boxSlot (lane)] = (float) box; }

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
        const int maxN = (int) (limit * bank.sampleRate);
        for (int i = 0; i < maxN; ++i)
        {
            bank.render (lane);
            if (! bank.voices[(size_t) lane].active)
                return i;
        }
        return -1;
    }
};

} // namespace

TEST (YembaVoice, EveryDrumInEveryBoxStaysFiniteAndBounded)
{
    // Knob corners: all at minimum, the box's own voicing, all at maximum, and two mixed corners
    // (long, bright, driven and short, dark, clean).
    enum Corner { kMin, kVoiced, kMax, kMixedA, kMixedB };
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (int d = 0; d < 8; ++d)
            for (int box = 0; box < 10; ++box)
                for (int corner : { kMin, kVoiced, kMax, kMixedA, kMixedB })
                {
                    Rig rig (fs);
                    yemba::applyBoxVoicing (rig.state, box, d);
                    for (int k = 0; k < 6; ++k)
                    {
                        const auto& spec = yemba::getParamSpec (yemba::laneSlot (d, k));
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
                        finite = finite && std::isfinite (x);
                        peak = std::max (peak, std::abs (x));
                    }
                    ASSERT_TRUE (finite) << "drum " << d << " box " << box << " corner " << corner << " fs " << fs;
                    EXPECT_LT (peak, 4.0f) << "drum " << d << " box " << box << " corner " << corner << " fs " << fs;
                }
}

TEST (YembaVoice, TwoBanksFedAlikeAreBitIdentical)
{
    Rig a, b;
    for (auto* rig : { &a, &b })
    {
        rig->setBox (3, 0);
        rig->setBox (5, 3);
        rig->setBox (7, 2);
    }
    // Overlapping voices, a retrigger and a choke: the shared noise is drawn in one order.
    const int hits[][2] = { { 0, 0 }, { 5, 0 }, { 6, 0 }, { 2, 300 }, { 7, 300 }, { 3, 900 }, { 0, 1500 }, { 5, 2000 } };
    std::vector<float> outA, outB;
    for (auto* rig : { &a, &b })
    {
        auto& out = rig == &a ? outA : outB;
        for (int i = 0; i < 24000; ++i)
        {
            for (const auto& h : hits)
                if (h[1] == i)
                {
                    rig->bank.trigger (rig->state, h[0], 0.8f, 0.0f);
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
    EXPECT_EQ (0, std::memcmp (outA.data(), outB.data(), outA.size() * sizeof (float)));
    EXPECT_EQ (a.bank.noise, b.bank.noise);
}

TEST (YembaVoice, NoiseIsDrawnTwicePerTriggerAndOncePerRenderedSample)
{
    Rig rig;
    rig.bank.trigger (rig.state, 5, 1.0f, 0.0f);
    rig.bank.trigger (rig.state, 6, 1.0f, 0.0f);
    for (int i = 0; i < 100; ++i)
    {
        rig.bank.render (5);
        rig.bank.render (6);
        rig.bank.render (2); // silent: draws nothing
    }
    std::uint32_t expected = dsp::kNoiseSeed;
    for (int i = 0; i < 4 + 200; ++i)
        dsp::noiseDraw (expected);
    EXPECT_EQ (expected, rig.bank.noise);
}

TEST (YembaVoice, KickWithoutBendHoldsItsTuning)
{
    Rig rig;
    rig.knob (0, yemba::kShapeA) = 0.0f;
    rig.knob (0, yemba::kTone) = 1.0f;
    rig.knob (0, yemba::kDrive) = 0.0f;
    rig.bank.trigger (rig.state, 0, 1.0f, 0.0f);
    const auto up = upCrossings (rig.render (0, 24000), 48000.0);
    std::vector<double> late;
    for (double t : up)
        if (t > 0.03)
            late.push_back (t);
    ASSERT_GE (late.size(), 10u);
    const double f = (double) (late.size() - 1) / (late.back() - late.front());
    EXPECT_NEAR (f, 50.0, 50.0 * 0.004); // the tuning, within the 0.3 % detune of a strike
}

TEST (YembaVoice, KickBendFallsFromThirtyTwoTimesWithTwoMillisecondTimeConstant)
{
    // Shape A 1 bends by five octaves, shape B 0 gives a 2 ms time constant. The sine's phase is
    // the integral of f0 2^(5 exp(-t/0.002)): once the bend is over, the kick runs ahead of an
    // unbent sine by f0 x 0.002 x the integral of (2^u - 1)/u over u in 0..5 cycles.
    Rig rig;
    rig.knob (0, yemba::kShapeA) = 1.0f;
    rig.knob (0, yemba::kShapeB) = 0.0f;
    rig.knob (0, yemba::kTone) = 1.0f;
    rig.knob (0, yemba::kDrive) = 0.0f;
    rig.bank.trigger (rig.state, 0, 1.0f, 0.0f);
    const float f0 = rig.bank.voices[0].freq;
    EXPECT_NEAR (rig.bank.voices[0].bendDepth, 5.0f, 1e-6f);
    EXPECT_NEAR (rig.bank.voices[0].bendTime, 0.002f, 1e-7f);

    double integral = 0.0;
    const int steps = 100000;
    for (int i = 0; i < steps; ++i)
    {
        const double u = 5.0 * (i + 0.5) / steps;
        integral += (std::pow (2.0, u) - 1.0) / u * (5.0 / steps);
    }
    const double lead = f0 * 0.002 * integral;

    const auto up = upCrossings (rig.render (0, 24000), 48000.0);
    int checked = 0;
    for (double t : up)
        if (t > 0.05 && t < 0.4)
        {
            // Upward crossings sit at whole cycles of the phase f0 t + lead.
            double frac = f0 * t + lead;
            frac -= std::round (frac);
            EXPECT_NEAR (frac, 0.0, 0.03) << "at " << t;
            ++checked;
        }
    EXPECT_GT (checked, 10);
}

TEST (YembaVoice, DecayAndBoxFactorSetTheSoundingLengthAndTheEnd)
{
    struct Case
    {
        int drum, box;
        float boxDecay;    // the box's factor on the decay
        double levelTime;  // how long the drum's level holds, in sounding lengths S
    };
    const Case cases[] = {
        { 0, 9, 1.0f, 1.0 },            // kick: its amplitude
        { 0, 2, 0.85f, 1.0 },
        { 4, 6, 1.1f, 1.0 },            // tom
        { 5, 9, 1.0f, 1.0 },            // closed hat
        { 6, 3, 1.0f, 1.0 },            // open hat through the sweep
        { 1, 9, 1.0f, 0.85 },           // snare: the snares, (1.5 x 0.4 + 0.25) decays
        { 1, 4, 1.0f, 0.85 * 1.4 },     // the plain box lets the snares ring 1.4 times longer
        { 3, 9, 1.0f, 1.5 },            // rim: its ring, (1 + 2 x 0.25) decays
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.setBox (c.drum, c.box);
        const float decayMs = rig.knob (c.drum, yemba::kDecay);
        const float s = rig.bank.trigger (rig.state, c.drum, 1.0f, 0.0f);
        EXPECT_NEAR (s, decayMs * 0.001f * c.boxDecay, decayMs * 0.001f * c.boxDecay * 0.021f) << c.drum;
        // The strike's detune scales every time of the drum alike, so the end follows S.
        const double expected = (double) s * c.levelTime * kEndFactor;
        const int end = rig.samplesToEnd (c.drum, 13.0);
        EXPECT_NEAR (end / 48000.0, expected, 3.0 / 48000.0) << "drum " << c.drum << " box " << c.box;
    }
}

TEST (YembaVoice, ChokeFadesByOneOverEEveryFourMilliseconds)
{
    Rig free, choked;
    for (auto* rig : { &free, &choked })
    {
        rig->bank.trigger (rig->state, 6, 1.0f, 0.0f);
        rig->render (6, 480);
    }
    choked.bank.voices[6].choked = true;
    const auto a = free.render (6, 960);
    const auto b = choked.render (6, 960);
    int checked = 0;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::abs (a[i]) > 1e-2f)
        {
            EXPECT_NEAR (b[i] / a[i], std::exp (-(double) (i + 1) / (0.004 * 48000.0)), 1e-3) << i;
            ++checked;
        }
    }
    EXPECT_GT (checked, 100);
    // Its level falls below the end level some 35 ms (ln 10000 x 4 ms, less the hat's own fall)
    // after the choke, 20 ms of which are rendered above, while the free open hat rings on.
    const double end = choked.samplesToEnd (6, 1.0) / 48000.0;
    EXPECT_GT (end, 0.01);
    EXPECT_LT (end, 0.02);
    EXPECT_TRUE (free.bank.voices[6].active);
}

TEST (YembaVoice, RetriggerHandsTheLastSampleToADeclickTail)
{
    Rig rig;
    rig.bank.trigger (rig.state, 1, 1.0f, 0.0f);
    rig.render (1, 200);
    const float last = rig.bank.voices[1].lastOut;
    ASSERT_NE (last, 0.0f);
    rig.bank.trigger (rig.state, 1, 1.0f, 0.0f);
    EXPECT_EQ (rig.bank.voices[1].tail, last);
    EXPECT_EQ (rig.bank.voices[1].phase[0], 0.0);

    // The tail falls with a 1.5 ms time constant and is gone within a few tens of ms.
    rig.bank.render (1);
    EXPECT_FLOAT_EQ (rig.bank.voices[1].tail, last * std::exp (-1.0f / (0.0015f * 48000.0f)));
    rig.render (1, 2400);
    EXPECT_EQ (rig.bank.voices[1].tail, 0.0f);

    // A cut voice goes silent the same way.
    rig.bank.cut (1);
    EXPECT_FALSE (rig.bank.voices[1].active);
    EXPECT_FALSE (rig.bank.silent (1));
    rig.render (1, 4800);
    EXPECT_TRUE (rig.bank.silent (1));
}

TEST (YembaVoice, VelocityZeroIsSilentAndStillEnds)
{
    Rig rig;
    rig.bank.trigger (rig.state, 4, 0.0f, 0.0f);
    for (float x : rig.render (4, 4800))
        ASSERT_EQ (x, 0.0f);
    EXPECT_GT (rig.samplesToEnd (4, 5.0), 0);
}

TEST (YembaVoice, AVoiceThatNeverFadesEndsAfterTwelveSeconds)
{
    Rig rig;
    rig.knob (5, yemba::kDecay) = 1.0e7f;
    rig.bank.trigger (rig.state, 5, 1.0f, 0.0f);
    const int end = rig.samplesToEnd (5, 13.0);
    EXPECT_NEAR (end / 48000.0, 12.0, 2.0 / 48000.0);
}

TEST (YembaVoice, BoxTwoHoldsHatsAtFortyKilohertzAndTwelveBits)
{
    Rig rig;
    rig.setBox (5, 2);
    rig.setBox (0, 2);
    rig.bank.trigger (rig.state, 5, 1.0f, 0.0f);
    const float trim = rig.bank.voices[5].trim;
    EXPECT_FLOAT_EQ (trim, 1.0f * 1.37f);
    const auto hat = rig.render (5, 4800);
    int changes = 0;
    for (size_t i = 0; i < hat.size(); ++i)
    {
        const float level = hat[i] / trim * 2048.0f;
        ASSERT_NEAR (level, std::round (level), 1e-3f) << i;
        if (i > 0 && i < 960 && hat[i] != hat[i - 1])
            ++changes;
    }
    // Held at 40 kHz, the loud first 20 ms can change value in at most five samples of six.
    EXPECT_LE (changes, 960 * 5 / 6 + 1);
    EXPECT_GT (changes, 960 * 5 / 6 - 60);

    rig.bank.trigger (rig.state, 0, 1.0f, 0.0f);
    int offGrid = 0;
    for (float x : rig.render (0, 4800))
    {
        const float level = x / rig.bank.voices[0].trim * 2048.0f;
        offGrid += std::abs (level - std::round (level)) > 0.01f ? 1 : 0;
    }
    EXPECT_GT (offGrid, 4000); // the kick is not reduced
}

TEST (YembaVoice, FilterBoxSweepsTheSoundDownToItsFloor)
{
    // Brightness: the energy of the sample-to-sample difference against the energy itself. The
    // filter box's sweep falls from 14 kHz toward 250 Hz (tone 0) over a third of the decay; the
    // plain box keeps the open hat as bright at the end as at the strike.
    const auto brightness = [] (const std::vector<float>& x, size_t from, size_t to) {
        double d = 0.0, e = 0.0;
        for (size_t i = from + 1; i < to; ++i)
        {
            d += (double) (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
            e += (double) x[i] * x[i];
        }
        return d / e;
    };
    double change[2] {};
    for (int i = 0; i < 2; ++i)
    {
        Rig rig;
        rig.setBox (6, i == 0 ? 3 : 9);
        rig.knob (6, yemba::kTone) = 0.0f;
        rig.bank.trigger (rig.state, 6, 1.0f, 0.0f);
        const auto x = rig.render (6, 14400);
        change[i] = brightness (x, 14400 - 960, 14400) / brightness (x, 48, 48 + 960);
    }
    EXPECT_LT (change[0], 0.3);
    EXPECT_GT (change[1], 0.7);
}

#include "engine/quelimar/QuelimarEngine.h"
#include "engine/quelimar/QuelimarKnobRules.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "voices/MavessaVoiceRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <memory>

namespace
{
using namespace varo::quelimar;
using voicetest::allFinite;
using voicetest::peak;
using Rig = voicetest::Rig<Engine, State>;

std::unique_ptr<Rig> rigAt (double fs, int box)
{
    State s = defaultState();
    applyBoxVoicing (s, box);
    return std::make_unique<Rig> (fs, s);
}

// ln(10^4) / 6.9: an envelope exp(-6.9 t / T) falls below the end level 0.0001 after T times this.
constexpr double kEndFactor = 1.33483;

const char* const kDrumNames[8] { "kick", "snare", "clap", "rim", "tom", "closedHat", "openHat", "metal" };

enum KnobSet { kDefault, kMin, kMax, kLowHigh, kHighLow, kMaxPitchedUp };

float setKnobs (Rig& r, int d, KnobSet set)
{
    if (set == kDefault)
        return 0.0f;
    for (int k = 0; k < 6; ++k)
    {
        const auto& spec = getParamSpec (voicetest::knobSlot (d, k));
        bool high = set == kMax || set == kMaxPitchedUp;
        if (set == kLowHigh)
            high = (k % 2) == 1;
        if (set == kHighLow)
            high = (k % 2) == 0;
        r.knob (d, k) = high ? spec.max : spec.min;
    }
    return set == kMaxPitchedUp ? 24.0f : 0.0f;
}

/** Magnitude of the component at frequency f over samples [from, to) (a single DFT bin). */
double magnitudeAt (const std::vector<float>& x, size_t from, size_t to, double f, double fs)
{
    std::complex<double> sum {};
    for (size_t i = from; i < to; ++i)
        sum += (double) x[i] * std::polar (1.0, -2.0 * 3.141592653589793 * f * (double) i / fs);
    return std::abs (sum) / (double) (to - from);
}

/** Draws of the noise generator between two of its states (up to `limit`). */
int drawsBetween (std::uint32_t from, std::uint32_t to, int limit)
{
    for (int n = 0; n < limit; ++n)
    {
        if (from == to)
            return n;
        varo::dsp::noiseDraw (from);
    }
    return -1;
}
} // namespace

// Every drum in every box, at the knobs' ends and in between, at three sample rates: the sound
// stays finite and bounded, and every filter of the voice stays between 10 Hz and 0.45 fs.
TEST (QuelimarVoice, EveryDrumAndBoxStaysFiniteAndBoundedAtKnobExtremes)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (int box = 0; box < 4; ++box)
            for (int d = 0; d < 8; ++d)
                for (KnobSet set : { kDefault, kMin, kMax, kLowHigh, kHighLow, kMaxPitchedUp })
                {
                    auto r = rigAt (fs, box);
                    const float pitch = setKnobs (*r, d, set);
                    const float length = r->hit (d, 1.0f, pitch);
                    SCOPED_TRACE (testing::Message() << "fs " << fs << " box " << box << " " << kDrumNames[d] << " set " << (int) set);
                    ASSERT_TRUE (std::isfinite (length));
                    ASSERT_GT (length, 0.0f);

                    const float gLow = std::tan (3.14159265f * 10.0f / (float) fs) * 0.999f;
                    const float gHigh = std::tan (3.14159265f * 0.45f) * 1.001f;
                    const auto& v = r->bank.voices[(size_t) d];
                    for (const auto* f : { &v.filter[0], &v.filter[1], &v.filter[2], &v.lowPass, &v.highPass })
                    {
                        EXPECT_GE (f->g, gLow);
                        EXPECT_LE (f->g, gHigh);
                    }

                    const auto out = r->run (d, (int) (0.5 * fs));
                    ASSERT_TRUE (allFinite (out));
                    EXPECT_LT (peak (out), 6.0f);
                }
}

// Every drum of every box at its longest decay dies away and ends by itself, before the 12 s cut.
TEST (QuelimarVoice, EveryBoxDiesAwayAtMaxDecay)
{
    const double fs = 48000.0;
    for (int box = 0; box < 4; ++box)
        for (int d = 0; d < 8; ++d)
            for (KnobSet set : { kMax, kLowHigh })
            {
                auto r = rigAt (fs, box);
                setKnobs (*r, d, set);
                r->knob (d, 1) = getParamSpec (voicetest::knobSlot (d, 1)).max;
                r->hit (d);
                const auto out = r->untilSilent (d, (int) (13.0 * fs));
                SCOPED_TRACE (testing::Message() << "box " << box << " " << kDrumNames[d] << " set " << (int) set);
                ASSERT_TRUE (allFinite (out));
                EXPECT_LT (out.size(), (size_t) (12.0 * fs));
                EXPECT_LT (peak (out), 6.0f);
                EXPECT_LE (peak (out, out.size() / 2), peak (out, 0, (size_t) (0.25 * fs)));
                EXPECT_LT (peak (out, out.size() - (size_t) (0.05 * fs)), 0.01f);
            }
}

// A voice ends once its envelope has fallen 80 dB: at the decay (after the box, and for the tom
// after CONGA's shortening) times ln(10^4)/6.9. Velocity 0 runs the same course in silence.
TEST (QuelimarVoice, VoicesEndWhenTheirEnvelopeHasFallen)
{
    struct Case { int box, drum; float velocity; };
    const Case cases[] { { 0, 0, 1.0f }, { 3, 0, 1.0f }, { 1, 4, 1.0f }, { 2, 4, 1.0f }, { 0, 5, 1.0f },
                         { 3, 6, 1.0f }, { 2, 0, 0.0f }, { 1, 6, 0.0f } };
    for (const auto& c : cases)
    {
        const double fs = 44100.0;
        auto r = rigAt (fs, c.box);
        const double length = r->hit (c.drum, c.velocity);
        std::vector<float> out;
        while (r->bank.voices[(size_t) c.drum].active && out.size() < (size_t) (13.0 * fs))
            out.push_back (r->bank.render (c.drum));
        SCOPED_TRACE (testing::Message() << "box " << c.box << " " << kDrumNames[c.drum]);
        EXPECT_NEAR ((double) out.size() / fs, length * kEndFactor, 0.002 + 0.001 * length);
        if (c.velocity == 0.0f)
        {
            EXPECT_EQ (peak (out), 0.0f);
        }
        else
        {
            EXPECT_GT (peak (out), 0.05f);
        }
    }

    // TESKA's kick: 1400 ms times its kick decay scale 1.5; the tom's CONGA shortens it.
    auto r = rigAt (44100.0, 3);
    EXPECT_NEAR (r->hit (0), 2.1f, 2.1f * 0.021f);
    r->knob (4, 4) = 1.0f;
    EXPECT_NEAR (r->hit (4), 0.7f * 1.25f * 0.65f, 0.7f * 1.25f * 0.65f * 0.021f);
}

// With no bend the kick and the tom sing at their tuning once the click has passed; a pitch
// offset of +12 doubles it, -12 halves it.
TEST (QuelimarVoice, KickAndTomSettleAtTheirTuning)
{
    struct Case { int box, drum; float tune, pitch; };
    const Case cases[] { { 0, 0, 50.0f, 0.0f }, { 1, 0, 60.0f, 12.0f }, { 2, 0, 45.0f, 0.0f }, { 3, 0, 42.0f, 0.0f },
                         { 0, 4, 105.0f, 0.0f }, { 3, 4, 200.0f, -12.0f } };
    const double fs = 48000.0;
    for (const auto& c : cases)
    {
        auto r = rigAt (fs, c.box);
        r->knob (c.drum, 0) = c.tune;
        r->knob (c.drum, 3) = 0.0f; // no bend
        r->knob (c.drum, 4) = 0.0f; // and for the tom no conga partial
        r->knob (c.drum, 1) = 1500.0f;
        r->hit (c.drum, 1.0f, c.pitch);
        const auto out = r->run (c.drum, (int) (0.6 * fs));
        const double expected = c.tune * std::exp2 (c.pitch / 12.0);
        SCOPED_TRACE (testing::Message() << "box " << c.box << " " << kDrumNames[c.drum]);
        EXPECT_NEAR (voicetest::frequency (out, (size_t) (0.1 * fs), out.size(), fs), expected, expected * 0.006);
    }
}

// TESKA's kick carries a second harmonic that fades with a 50 ms time constant; the other
// boxes' kicks are pure sines (their drive is symmetric and adds no even harmonic).
TEST (QuelimarVoice, OnlyTeskasKickHasASecondHarmonic)
{
    const double fs = 48000.0;
    for (int box = 0; box < 4; ++box)
    {
        auto r = rigAt (fs, box);
        r->knob (0, 0) = 50.0f;
        r->knob (0, 3) = 0.0f;
        r->knob (0, 1) = 2000.0f;
        r->knob (0, 2) = 1.0f; // the output low-pass wide open
        r->knob (0, 5) = 0.0f; // the least drive the box allows
        r->hit (0);
        const auto out = r->run (0, (int) (0.6 * fs));
        auto ratio = [&] (double from, double to)
        {
            const auto a = (size_t) (from * fs), b = (size_t) (to * fs);
            return magnitudeAt (out, a, b, 100.0, fs) / magnitudeAt (out, a, b, 50.0, fs);
        };
        SCOPED_TRACE (testing::Message() << "box " << box);
        if (box == 3)
        {
            EXPECT_GT (ratio (0.02, 0.06), 0.1);
            EXPECT_LT (ratio (0.4, 0.6), 0.02);
        }
        else
        {
            EXPECT_LT (ratio (0.02, 0.06), 0.02);
        }
    }
}

// A clap is a burst of hand hits, one every spacing, then the main clap: THE BEAR and TESKA
// have four hand hits, the other two boxes three, spaced (0.018 spread + 0.004) times the box's
// factor. With the room off, each new hand hit is a jump in level.
TEST (QuelimarVoice, ClapBurstHasTheBoxsNumberOfHands)
{
    struct Case { int box, hits; float spread; };
    const Case cases[] { { 0, 4, 0.55f }, { 1, 3, 0.7f }, { 2, 3, 0.8f }, { 3, 4, 1.25f } };
    const double fs = 96000.0;
    for (const auto& c : cases)
    {
        auto r = rigAt (fs, c.box);
        r->knob (2, 4) = 0.0f;
        r->knob (2, 3) = 1.0f;
        r->hit (2);
        const auto out = r->run (2, (int) (0.25 * fs));
        const double spacing = 0.022 * c.spread;
        const auto window = (size_t) (0.0015 * fs);
        SCOPED_TRACE (testing::Message() << "box " << c.box);
        for (int k = 1; k < c.hits; ++k)
        {
            const auto onset = (size_t) std::ceil (k * spacing * fs) + 2;
            EXPECT_GT (peak (out, onset, onset + window), 4.0f * peak (out, onset - window - 4, onset - 4)) << "hit " << k;
        }
        const auto after = (size_t) std::ceil ((c.hits + 1) * spacing * fs) + 2;
        EXPECT_LT (peak (out, after, after + window), 2.0f * peak (out, after - window - 4, after - 4));
    }
}

// METAL (hats) and BELL (metal) start at the box's target at their home, reach 0 and 1 at the
// knob's ends; every box's home ring sits at or above its target, so RING passes unchanged.
TEST (QuelimarVoice, MixFollowsTheBoxTargetsAroundTheHome)
{
    struct Case { int box, drum; float knobA, shapeA; float knobB, shapeB; };
    const Case cases[] {
        { 0, 5, -1.0f, 0.85f, -1.0f, 0.4f },
        { 1, 6, -1.0f, 0.8f, 0.1f, 0.1f },
        { 2, 7, -1.0f, 0.9f, -1.0f, 0.45f },
        { 3, 5, -1.0f, 0.5f, -1.0f, 0.55f },
        { 3, 5, 0.0f, 0.0f, 1.0f, 1.0f },
        { 0, 7, 1.0f, 1.0f, 0.0f, 0.0f },
        { 3, 6, 0.325f, 0.25f, 0.7f, 0.7f },
        { 0, 7, 0.6f, 0.85f + 0.4f * 0.15f / 0.8f, 0.5f, 0.5f },
    };
    for (const auto& c : cases)
    {
        auto r = rigAt (48000.0, c.box);
        if (c.knobA >= 0.0f)
            r->knob (c.drum, 3) = c.knobA;
        if (c.knobB >= 0.0f)
            r->knob (c.drum, 4) = c.knobB;
        r->hit (c.drum);
        SCOPED_TRACE (testing::Message() << "box " << c.box << " " << kDrumNames[c.drum]);
        EXPECT_NEAR (r->bank.voices[(size_t) c.drum].shapeA, c.shapeA, 1e-5f);
        EXPECT_NEAR (r->bank.voices[(size_t) c.drum].shapeB, c.shapeB, 1e-5f);
    }

    // The ring rule itself, for a home below the target.
    EXPECT_FLOAT_EQ (knobs::ring (0.2f, 0.4f, 0.6f), 0.3f);
    EXPECT_FLOAT_EQ (knobs::ring (0.4f, 0.4f, 0.6f), 0.6f);
    EXPECT_FLOAT_EQ (knobs::ring (0.7f, 0.4f, 0.6f), 0.8f);
}

// Drive: every drum but the kick drives by at least 0.4 times the box's offset; the kick at its
// home drive plays min(home + offset, 1) and reaches 1 + offset at the top. A home at full drive
// leaves no range above it: the rule holds the home's drive rather than dividing by zero.
TEST (QuelimarVoice, DriveRules)
{
    auto r = rigAt (48000.0, 0);
    r->knob (1, 5) = 0.0f;
    r->hit (1);
    EXPECT_NEAR (r->bank.voices[1].driveGain, 1.0f + 14.0f * 0.36f * 0.36f, 1e-5f);
    r->hit (0); // THE BEAR's kick at its home 0.4 with offset 0.9
    EXPECT_NEAR (r->bank.voices[0].driveGain, 15.0f, 1e-5f);
    r->knob (0, 5) = 1.0f;
    r->hit (0);
    EXPECT_NEAR (r->bank.voices[0].driveGain, 1.0f + 14.0f * 1.9f * 1.9f, 1e-4f);

    auto light = rigAt (48000.0, 1); // home 0.15, offset 0.3
    light->hit (0);
    EXPECT_NEAR (light->bank.voices[0].driveGain, 1.0f + 14.0f * 0.45f * 0.45f, 1e-5f);

    struct Case { float drive, home, offset, expected; };
    const Case cases[] {
        { 0.0f, 0.4f, 0.9f, 0.9f }, { 0.2f, 0.4f, 0.9f, 0.95f }, { 0.0f, 0.15f, 0.3f, 0.3f },
        { 1.0f, 1.0f, 0.25f, 1.0f }, { 1.5f, 1.0f, 0.25f, 1.0f }, { 0.5f, 1.0f, 0.25f, 0.625f },
    };
    for (const auto& c : cases)
    {
        const float m = knobs::kickDrive (c.drive, c.home, c.offset);
        EXPECT_TRUE (std::isfinite (m));
        EXPECT_NEAR (m, c.expected, 1e-5f) << "drive " << c.drive << " home " << c.home;
    }
}

// THE MOUSE adds a grain of held noise to the first 30 ms only: at 44.1 kHz a fresh value every
// 6.3 samples, on top of the drum's own one draw a sample.
TEST (QuelimarVoice, MouseGritDrawsOnlyOnTheAttack)
{
    const double fs = 44100.0;
    auto r = rigAt (fs, 2);
    r->hit (6);
    const std::uint32_t start = r->bank.noise;
    r->run (6, 1400); // 30 ms are 1323 samples
    const std::uint32_t attack = r->bank.noise;
    r->run (6, 1000);
    const int first = drawsBetween (start, attack, 4000);
    EXPECT_NEAR (first, 1400 + 1323 / 6.3, 2.0);
    EXPECT_EQ (drawsBetween (attack, r->bank.noise, 4000), 1000);
}

// A retriggered voice starts over, and its last sample goes on as the declick tail (1.5 ms);
// a cut does the same and leaves the lane silent once the tail has gone.
TEST (QuelimarVoice, RetriggerAndCutDeclick)
{
    const double fs = 48000.0;
    auto r = rigAt (fs, 0);
    r->hit (0);
    r->run (0, 2000);
    const float last = r->bank.voices[0].lastOut;
    ASSERT_GT (std::abs (last), 1e-3f);
    r->hit (0);
    EXPECT_EQ (r->bank.voices[0].tail, last);
    r->run (0, (int) std::lround (0.0015 * fs));
    EXPECT_NEAR (r->bank.voices[0].tail, last * std::exp (-1.0f), std::abs (last) * 1e-3f);

    r->run (0, 2000);
    const float before = r->bank.voices[0].lastOut;
    r->bank.cut (0);
    EXPECT_FALSE (r->bank.silent (0));
    EXPECT_FLOAT_EQ (r->bank.render (0), before * std::exp (-1.0f / (0.0015f * (float) fs)));
    const auto rest = r->untilSilent (0, (int) fs);
    EXPECT_TRUE (r->bank.silent (0));
    EXPECT_LT (rest.size(), (size_t) (0.03 * fs));
}

// A choked open hat fades by 1/e every 4 ms against the same hat left alone, and ends soon
// after; a new hit clears the choke. A reset silences the drums and the bass voice.
TEST (QuelimarVoice, ChokeAndReset)
{
    const double fs = 48000.0;
    auto free = rigAt (fs, 3);
    auto choked = rigAt (fs, 3);
    free->hit (6);
    choked->hit (6);
    free->run (6, 1000);
    choked->run (6, 1000);
    choked->bank.voices[6].choked = true;
    const int tau = (int) std::lround (0.004 * fs);
    const auto a = free->run (6, tau);
    const auto b = choked->run (6, tau);
    ASSERT_NE (a.back(), 0.0f);
    EXPECT_NEAR (b.back() / a.back(), std::exp (-1.0), 1e-3);
    EXPECT_LT (choked->lifetime (6, (int) fs), (int) (0.045 * fs));
    choked->hit (6);
    EXPECT_FALSE (choked->bank.voices[6].choked);

    free->bank.bass.active = true;
    const auto noise = free->bank.noise;
    free->bank.reset();
    EXPECT_FALSE (free->bank.bass.active);
    EXPECT_EQ (free->bank.noise, noise);
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_TRUE (free->bank.silent (lane));
}

// The same hits into two banks give the same samples, bit for bit.
TEST (QuelimarVoice, IdenticalInputGivesIdenticalOutput)
{
    auto play = [] (Rig& r)
    {
        std::vector<float> out;
        for (int lane = 0; lane < 8; ++lane)
            r.knob (lane, 9) = (float) (lane % 4);
        for (int block = 0; block < 40; ++block)
        {
            const int lane = (block * 3) % 8;
            r.hit (lane, 0.3f + 0.1f * (float) (block % 7), (float) (block % 5) - 2.0f);
            if (block % 9 == 4)
                r.bank.cut ((lane + 2) % 8);
            for (int i = 0; i < 1200; ++i)
                for (int l = 0; l < 8; ++l)
                    out.push_back (r.bank.render (l));
        }
        return out;
    };
    auto a = rigAt (44100.0, 0);
    auto b = rigAt (44100.0, 0);
    const auto x = play (*a);
    const auto y = play (*b);
    ASSERT_EQ (x.size(), y.size());
    EXPECT_EQ (std::memcmp (x.data(), y.data(), x.size() * sizeof (float)), 0);
    EXPECT_GT (peak (x), 0.1f);
}

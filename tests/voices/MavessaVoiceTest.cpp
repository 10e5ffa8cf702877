#include "engine/mavessa/MavessaEngine.h"
#include "engine/mavessa/MavessaKnobRules.h"
#include "houses/mavessa/MavessaParams.h"
#include "houses/mavessa/MavessaVoicings.h"
#include "voices/MavessaVoiceRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
using namespace varo::mavessa;
using voicetest::allFinite;
using voicetest::peak;
using Rig = voicetest::Rig<Engine, State>;

// A bank is a few kilobytes; keep it off the test's stack.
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

/** Sets lane d's six voice knobs to an extreme pattern of their ranges. Returns the pitch. */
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
} // namespace

// Every drum in every box, at the knobs' ends and in between, at three sample rates: the sound
// stays finite and bounded, and every filter of the voice stays between 10 Hz and 0.45 fs.
TEST (MavessaVoice, EveryDrumAndBoxStaysFiniteAndBoundedAtKnobExtremes)
{
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (int box = 0; box < 8; ++box)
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
                    for (const auto& f : r->bank.voices[(size_t) d].filter)
                    {
                        EXPECT_GE (f.g, gLow);
                        EXPECT_LE (f.g, gHigh);
                    }

                    const auto out = r->run (d, (int) (0.5 * fs));
                    ASSERT_TRUE (allFinite (out));
                    EXPECT_LT (peak (out), 6.0f);
                }
}

// The struck resonators of the 1980 box and the swept low-pass of the 2007 box at the longest
// decays: the voice dies away and ends by itself, never growing and never reaching the 12 s cut.
TEST (MavessaVoice, ResonatorAndSweepBoxesDieAwayAtMaxDecay)
{
    const double fs = 48000.0;
    for (int box : { 1, 4, 5 })
        for (int d = 0; d < 8; ++d)
            for (KnobSet set : { kMax, kHighLow })
            {
                auto r = rigAt (fs, box);
                setKnobs (*r, d, set);
                r->knob (d, 1) = getParamSpec (voicetest::knobSlot (d, 1)).max;
                r->hit (d);
                const auto out = r->untilSilent (d, (int) (13.0 * fs));
                SCOPED_TRACE (testing::Message() << "box " << box << " " << kDrumNames[d] << " set " << (int) set);
                ASSERT_TRUE (allFinite (out));
                EXPECT_LT (out.size(), (size_t) (12.0 * fs));
                const float first = peak (out, 0, (size_t) (0.25 * fs));
                EXPECT_LT (peak (out), 6.0f);
                EXPECT_LE (peak (out, out.size() / 2), first);
                EXPECT_LT (peak (out, out.size() - (size_t) (0.05 * fs)), 0.01f);
            }
}

// The 1980 box's struck resonators tuned far down at high sample rates, where their poles sit
// closest to 1: the ring still dies away with the voice instead of building up.
TEST (MavessaVoice, ResonatorsStayStableAtLowPitchAndHighRates)
{
    for (double fs : { 192000.0, 384000.0 })
        for (int d : { 0, 1, 4 })
            for (float pitch : { -24.0f, -60.0f })
            {
                auto r = rigAt (fs, 1);
                r->knob (d, 0) = getParamSpec (voicetest::knobSlot (d, 0)).min;
                r->knob (d, 1) = getParamSpec (voicetest::knobSlot (d, 1)).max;
                r->knob (d, 3) = 0.0f;
                r->hit (d, 1.0f, pitch);
                std::vector<float> out;
                while (r->bank.voices[(size_t) d].active)
                    out.push_back (r->bank.render (d));
                SCOPED_TRACE (testing::Message() << "fs " << fs << " " << kDrumNames[d] << " pitch " << pitch);
                EXPECT_LT (peak (out), 1.5f);
                EXPECT_LT (peak (out, out.size() - 1000), 0.001f);
            }
}

// A voice ends once its envelope has fallen 80 dB: at the decay (after the box) times
// ln(10^4)/6.9. The longest sound, the 2009 box's kick at 3000 ms, ends near 9.6 s.
// Velocity 0 runs the same course in silence.
TEST (MavessaVoice, VoicesEndWhenTheirEnvelopeHasFallen)
{
    struct Case { int box, drum; float decayMs; float velocity; };
    const Case cases[] {
        { 6, 0, -1.0f, 1.0f }, { 6, 4, -1.0f, 1.0f }, { 6, 5, -1.0f, 1.0f }, { 6, 6, -1.0f, 1.0f },
        { 1, 0, -1.0f, 1.0f }, { 3, 4, -1.0f, 1.0f }, { 5, 0, 3000.0f, 1.0f }, { 6, 6, -1.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        const double fs = 44100.0;
        auto r = rigAt (fs, c.box);
        if (c.decayMs > 0.0f)
            r->knob (c.drum, 1) = c.decayMs;
        const double length = r->hit (c.drum, c.velocity);
        SCOPED_TRACE (testing::Message() << "box " << c.box << " " << kDrumNames[c.drum]);
        std::vector<float> out;
        while (r->bank.voices[(size_t) c.drum].active && out.size() < (size_t) (13.0 * fs))
            out.push_back (r->bank.render (c.drum));
        const double ended = (double) out.size() / fs;
        EXPECT_NEAR (ended, length * kEndFactor, 0.002 + 0.001 * length);
        if (c.velocity == 0.0f)
        {
            EXPECT_EQ (peak (out), 0.0f);
        }
        else
        {
            EXPECT_GT (peak (out), 0.05f);
        }
        if (c.box == 5 && c.drum == 0)
        {
            EXPECT_NEAR (ended, 9.6, 0.2);
        }
    }
}

// With no bend the kick and the tom sing at their tuning once the click has passed, in the
// struck resonator of the 1980 box as in the oscillators of the others; a pitch offset of
// +12 doubles it.
TEST (MavessaVoice, KickAndTomSettleAtTheirTuning)
{
    struct Case { int box, drum; float tune, pitch; };
    const Case cases[] {
        { 6, 0, 50.0f, 0.0f }, { 1, 0, 60.0f, 0.0f }, { 4, 0, 45.0f, 12.0f }, { 0, 0, 55.0f, 0.0f },
        { 6, 4, 115.0f, 0.0f }, { 1, 4, 100.0f, 0.0f }, { 7, 4, 200.0f, -12.0f },
    };
    const double fs = 48000.0;
    for (const auto& c : cases)
    {
        auto r = rigAt (fs, c.box);
        r->knob (c.drum, 0) = c.tune;
        r->knob (c.drum, 3) = 0.0f; // no bend
        r->knob (c.drum, 1) = 1500.0f;
        r->hit (c.drum, 1.0f, c.pitch);
        const auto out = r->run (c.drum, (int) (0.6 * fs));
        const double expected = c.tune * std::exp2 (c.pitch / 12.0);
        SCOPED_TRACE (testing::Message() << "box " << c.box << " " << kDrumNames[c.drum]);
        EXPECT_NEAR (voicetest::frequency (out, (size_t) (0.1 * fs), out.size(), fs), expected, expected * 0.006);
    }
}

// The 1984 box on a snare of 240 ms: every sample is a multiple of 1/63 (times the box trim),
// held for 4 samples at 44.1 kHz, and the sound fades over 3 ms from 1.1 x 240 ms x 0.8.
TEST (MavessaVoice, DigitalBoxHoldsQuantisesAndCutsTheSnare)
{
    const double fs = 44100.0;
    auto r = rigAt (fs, 2);
    r->knob (1, 1) = 240.0f;
    r->knob (1, 5) = 0.0f; // no drive, so the held steps come out as they are
    r->knob (1, 4) = 1.0f; // long snares, so the sound lasts until the box cuts it
    const double decay = r->hit (1);
    EXPECT_NEAR (decay, 0.192, 0.192 * 0.021);
    std::vector<float> out;
    while (r->bank.voices[1].active && out.size() < (size_t) fs)
        out.push_back (r->bank.render (1));

    const float trim = 1.26f;
    for (float x : out)
    {
        const float steps = x / trim * 63.0f;
        ASSERT_NEAR (steps, std::round (steps), 2e-3f);
    }
    // The first hold covers samples 0..2, every later one four samples.
    for (size_t i = 3; i + 4 <= out.size(); i += 4)
        for (size_t j = 1; j < 4; ++j)
            ASSERT_EQ (out[i + j], out[i]) << "sample " << i + j;

    const double fadeStart = 1.1 * decay;
    const size_t quiet = (size_t) std::ceil ((fadeStart + 0.003) * fs) + 1;
    EXPECT_NEAR ((double) out.size() / fs, fadeStart + 0.003, 2.0 / fs);
    EXPECT_GT (peak (out, (size_t) (0.05 * fs), (size_t) (0.1 * fs)), 0.0f);
    EXPECT_LE (out.size(), quiet);
}

// A clap is a burst of short hand claps, one every spacing, then the main clap: the 1979 box
// has one short clap before the main one, the 1980 box three, the 2009 and 2013 boxes four.
// With the room off, each new clap is a jump in level; after the last one the main clap decays.
TEST (MavessaVoice, ClapBurstHasTheBoxsNumberOfHands)
{
    struct Case { int box, claps; float spread; };
    const Case cases[] { { 0, 1, 1.0f }, { 1, 3, 1.4f }, { 5, 4, 1.0f }, { 6, 4, 0.55f } };
    const double fs = 96000.0;
    for (const auto& c : cases)
    {
        auto r = rigAt (fs, c.box);
        r->knob (2, 4) = 0.0f; // no room
        r->knob (2, 3) = 1.0f; // the widest spread, 22 ms times the box's factor
        r->hit (2);
        const auto out = r->run (2, (int) (0.2 * fs));
        const double spacing = 0.022 * c.spread;
        const auto window = (size_t) (0.0015 * fs);
        SCOPED_TRACE (testing::Message() << "box " << c.box);
        for (int k = 1; k <= c.claps; ++k)
        {
            const auto onset = (size_t) std::ceil (k * spacing * fs) + 2;
            EXPECT_GT (peak (out, onset, onset + window), 4.0f * peak (out, onset - window - 4, onset - 4)) << "clap " << k;
        }
        const auto after = (size_t) std::ceil ((c.claps + 1) * spacing * fs) + 2;
        EXPECT_LT (peak (out, after, after + window), 2.0f * peak (out, after - window - 4, after - 4));
    }
}

// The mix and ring rules bend the knobs around each box's homes: the home gives the box's own
// mix (0 in the 1979 box, 1 in the 2009 box), the ends stay at 0 and 1.
TEST (MavessaVoice, HatMixAndRingFollowTheBoxHomes)
{
    struct Case { int box, drum; float knobA, shapeA; float knobB, shapeB; };
    const Case cases[] {
        { 0, 5, -1.0f, 0.0f, -1.0f, 0.15f },   // home mix of the 1979 box: all noise
        { 5, 5, -1.0f, 1.0f, -1.0f, 0.3f },    // the 2009 box: all squares
        { 6, 6, -1.0f, 0.85f, -1.0f, 0.4f },   // the home box's own mix
        { 1, 5, -1.0f, 0.15f, -1.0f, 0.85f },  // home ring 0.4 below the box's 0.85
        { 1, 5, 0.0f, 0.0f, 0.0f, 0.0f },
        { 1, 5, 1.0f, 1.0f, 1.0f, 1.0f },
        { 1, 5, 0.325f, 0.075f, 0.7f, 0.85f + 0.3f * 0.15f / 0.6f },
        { 4, 7, 0.2f, 0.7f, 0.1f, 0.75f * 0.1f / 0.7f },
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
}

// The kick's drive in boxes 4..7 is bent around the box's home drive; with the home at the top
// of the knob there is no range above it to divide, and a drive past it holds the home's drive
// instead of dividing by zero.
TEST (MavessaVoice, KickDriveRuleAroundTheHome)
{
    struct Case { int box; float drive, home, offset, expected; };
    const Case cases[] {
        { 6, 0.0f, 0.4f, 0.9f, 0.9f },      // below the home: from the offset up to c = 1
        { 6, 0.2f, 0.4f, 0.9f, 0.95f },
        { 6, 0.4f, 0.4f, 0.9f, 1.0f },      // at the home: clamp (home + offset)
        { 6, 1.0f, 0.4f, 0.9f, 1.9f },      // at the top: 1 + offset
        { 4, 0.0f, 0.15f, 0.15f, 0.15f },   // home + offset within 1: the plain offset
        { 3, 0.5f, 0.05f, 0.0f, 0.5f },     // boxes 0..3 only add the offset
        { 5, 1.0f, 1.0f, 0.5f, 1.0f },      // home at full drive: nothing above it to stretch
        { 5, 1.5f, 1.0f, 0.5f, 1.0f },
        { 7, 0.5f, 1.0f, 0.2f, 0.6f },
        { 7, -0.5f, 0.0f, 0.2f, 0.0f },
    };
    for (const auto& c : cases)
    {
        const float e = knobs::kickDrive (c.box, c.drive, c.home, c.offset);
        EXPECT_TRUE (std::isfinite (e));
        EXPECT_NEAR (e, c.expected, 1e-5f) << "box " << c.box << " drive " << c.drive << " home " << c.home;
    }

    // Through the bank: the home box's kick at its home drive 0.4 plays the full drive 1.
    auto r = rigAt (48000.0, 6);
    r->hit (0);
    EXPECT_FLOAT_EQ (r->bank.voices[0].driveGain, 15.0f);
}

// A retriggered voice starts over from its attack, and its last sample goes on as the declick
// tail, falling with a 1.5 ms time constant; a cut does the same and leaves the lane silent
// once the tail has gone.
TEST (MavessaVoice, RetriggerAndCutDeclick)
{
    const double fs = 48000.0;
    auto r = rigAt (fs, 6);
    r->hit (0);
    r->run (0, 2000);
    const float last = r->bank.voices[0].lastOut;
    ASSERT_GT (std::abs (last), 1e-3f);
    r->hit (0);
    EXPECT_EQ (r->bank.voices[0].tail, last);
    const int tau = (int) std::lround (0.0015 * fs);
    r->run (0, tau);
    EXPECT_NEAR (r->bank.voices[0].tail, last * std::exp (-1.0f), std::abs (last) * 1e-3f);

    r->run (0, 2000);
    const float before = r->bank.voices[0].lastOut;
    r->bank.cut (0);
    EXPECT_FALSE (r->bank.voices[0].active);
    EXPECT_FALSE (r->bank.silent (0));
    const float first = r->bank.render (0);
    EXPECT_FLOAT_EQ (first, before * std::exp (-1.0f / (0.0015f * (float) fs)));
    const auto rest = r->untilSilent (0, (int) fs);
    EXPECT_TRUE (r->bank.silent (0));
    EXPECT_LT (rest.size(), (size_t) (0.03 * fs));
    EXPECT_EQ (r->bank.render (0), 0.0f);
}

// A choked open hat fades by 1/e every 4 ms against the same hat left alone, and ends soon after.
TEST (MavessaVoice, ChokeFadesTheOpenHat)
{
    const double fs = 48000.0;
    auto free = rigAt (fs, 6);
    auto choked = rigAt (fs, 6);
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

    // A new hit clears the choke.
    choked->hit (6);
    EXPECT_FALSE (choked->bank.voices[6].choked);
}

// Each hit detunes by up to 0.3 % and varies its decay by up to 2 %.
TEST (MavessaVoice, EachHitVariesSlightly)
{
    auto r = rigAt (48000.0, 6);
    float lowF = 1e9f, highF = 0.0f, lowD = 1e9f, highD = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        const float d = r->hit (0);
        const float f = r->bank.voices[0].freq;
        lowF = std::min (lowF, f), highF = std::max (highF, f);
        lowD = std::min (lowD, d), highD = std::max (highD, d);
    }
    // The home box's kick: 50 Hz, 700 ms.
    EXPECT_GE (lowF, 50.0f * 0.997f);
    EXPECT_LE (highF, 50.0f * 1.003f);
    EXPECT_GT (highF - lowF, 50.0f * 0.003f);
    EXPECT_GE (lowD, 0.7f * 0.98f);
    EXPECT_LE (highD, 0.7f * 1.02f);
    EXPECT_GT (highD - lowD, 0.7f * 0.02f);
}

// The same hits into two banks give the same samples, bit for bit, with all eight lanes
// drawing on the one noise generator in turn.
TEST (MavessaVoice, IdenticalInputGivesIdenticalOutput)
{
    auto play = [] (Rig& r)
    {
        std::vector<float> out;
        for (int lane = 0; lane < 8; ++lane)
            r.knob (lane, 9) = (float) lane;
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
    auto a = rigAt (44100.0, 6);
    auto b = rigAt (44100.0, 6);
    const auto x = play (*a);
    const auto y = play (*b);
    ASSERT_EQ (x.size(), y.size());
    EXPECT_EQ (std::memcmp (x.data(), y.data(), x.size() * sizeof (float)), 0);
    EXPECT_GT (peak (x), 0.1f);
    EXPECT_EQ (a->bank.noise, b->bank.noise);
}

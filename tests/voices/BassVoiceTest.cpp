#include "engine/BassVoice.h"
#include "houses/quelimar/QuelimarParams.h"

#include "voices/VoiceMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using varo::quelimar::BassVoice;

namespace
{
using varo::tests::kEndFactor;
using varo::tests::upCrossings;

double noteHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

/** A bass voice with the house's default bass settings. */
struct Rig
{
    BassVoice voice;
    varo::quelimar::State state = varo::quelimar::defaultState();
    double fs;

    explicit Rig (double rate = 48000.0) : fs (rate) { voice.reset(); }

    float& slot (int index) { return state[(size_t) index]; }
    void note (int n, float velocity, int length, bool legato = false) { voice.note ((float) n, velocity, length, legato, fs); }
    void off (int n) { voice.note ((float) n, 0.0f, 0, false, fs); }

    std::vector<float> render (int n)
    {
        std::vector<float> out ((size_t) n);
        for (auto& x : out)
            x = voice.render (state, fs, 0.999f);
        return out;
    }

    /** Samples rendered until the voice ends, at most `limit` seconds; -1 if it did not. */
    int samplesToEnd (double limit)
    {
        for (int i = 0; i < (int) (limit * fs); ++i)
        {
            voice.render (state, fs, 0.999f);
            if (! voice.active)
                return i;
        }
        return -1;
    }
};

} // namespace

TEST (BassVoice, GateStaysOpenForItsLengthLessOneSample)
{
    for (int length : { 2, 3, 100, 4800 })
    {
        Rig rig;
        rig.note (36, 0.8f, length);
        int open = 0;
        for (int i = 0; i < length + 10; ++i)
        {
            rig.voice.render (rig.state, rig.fs, 0.999f);
            open += rig.voice.gate ? 1 : 0;
        }
        EXPECT_EQ (open, length - 1) << length;
        EXPECT_EQ (rig.voice.heldNote, -1);
    }
}

TEST (BassVoice, AOneSampleNoteStillSoundsThroughTheGateRelease)
{
    Rig rig;
    rig.note (36, 0.8f, -1);
    rig.render (2400);
    rig.note (40, 0.8f, 1);
    const float level = rig.voice.gateLevel;
    rig.voice.render (rig.state, rig.fs, 0.999f);
    EXPECT_FALSE (rig.voice.gate);
    EXPECT_TRUE (rig.voice.active);
    // The gate level falls with a 12 ms time constant from where it stood.
    rig.render (575);
    EXPECT_NEAR (rig.voice.gateLevel, level * std::exp (-1.0), 0.01);
    EXPECT_TRUE (rig.voice.active);
}

TEST (BassVoice, HeldNoteSlidesToTheNextAndEndsOnlyAtItsOwnNoteOff)
{
    // MIDI: A held, B pressed in a later block (legato), A released, then B released.
    Rig rig, twin;
    for (auto* r : { &rig, &twin })
    {
        r->slot (BassVoice::kDecaySlot) = 2000.0f; // long and plain, to hear the pitch clearly
        r->slot (BassVoice::kResonanceSlot) = 0.0f;
        r->note (45, 0.8f, -1);
        r->render (4800);
    }
    rig.note (57, 0.8f, -1, true);
    const double from = noteHz (45), to = noteHz (57);
    const double glide = rig.slot (BassVoice::kGlideSlot) * 0.001; // 60 ms by default

    // No new attack: the envelopes run on exactly as in a twin that got no second note.
    const int glideSamples = (int) std::round (glide * rig.fs);
    rig.render (glideSamples);
    twin.render (glideSamples);
    EXPECT_EQ (rig.voice.amplitudeEnvelope, twin.voice.amplitudeEnvelope);
    EXPECT_EQ (rig.voice.filterEnvelope, twin.voice.filterEnvelope);
    // One glide time in, the pitch has come 1 - 1/e of the way.
    EXPECT_NEAR (rig.voice.frequency, to + (from - to) * std::exp (-1.0), to * 0.002);

    // Eight glide times in, it plays B.
    rig.render (7 * glideSamples);
    const auto up = upCrossings (rig.render (4800), rig.fs);
    ASSERT_GE (up.size(), 10u);
    const double f = (double) (up.size() - 1) / (up.back() - up.front());
    EXPECT_NEAR (f, to, to * 0.01);

    rig.off (45); // A no longer holds the gate
    EXPECT_TRUE (rig.voice.gate);
    EXPECT_EQ (rig.voice.heldNote, 57);

    rig.off (57);
    EXPECT_FALSE (rig.voice.gate);
    const float level = rig.voice.gateLevel;
    rig.render (576); // 12 ms
    EXPECT_NEAR (rig.voice.gateLevel, level * std::exp (-1.0), 0.01);
}

TEST (BassVoice, LegatoAfterTheGateClosedRestartsKeepingPhaseAndFilters)
{
    // A slid step whose gate has already closed when the next note comes (a late, swung step).
    Rig rig;
    rig.note (40, 0.8f, 200);
    rig.render (400);
    ASSERT_TRUE (rig.voice.active);
    ASSERT_FALSE (rig.voice.gate);
    const double phase = rig.voice.phase;
    const float ic = rig.voice.stageB.ic2;
    rig.note (47, 1.0f, 200, true);
    EXPECT_EQ (rig.voice.amplitudeEnvelope, 1.0f);
    EXPECT_EQ (rig.voice.filterEnvelope, 1.0f);
    EXPECT_EQ (rig.voice.accent, 1.0f);
    EXPECT_EQ (rig.voice.frequency, rig.voice.targetFrequency); // no glide: it jumps
    EXPECT_EQ (rig.voice.phase, phase);
    EXPECT_EQ (rig.voice.stageB.ic2, ic);
    EXPECT_TRUE (rig.voice.gate);

    // A note on a silent voice starts its oscillator and filters from rest.
    Rig fresh;
    fresh.note (47, 1.0f, 200, true);
    EXPECT_EQ (fresh.voice.phase, 0.0);
    EXPECT_EQ (fresh.voice.stageB.ic2, 0.0f);
    EXPECT_EQ (fresh.voice.amplitudeEnvelope, 1.0f);
}

TEST (BassVoice, AccentShortensTheEnvelopesAndLiftsTheLevel)
{
    struct Case
    {
        float velocity;
        float decayMs;
        bool accented;
        double end; // the amplitude envelope's time, 1.5 decays less 40 % for an accent
    };
    const Case cases[] = {
        { 1.0f, 20.0f, true, 0.018 },
        { 0.99f, 20.0f, false, 0.030 },
        { 127.0f / 127.0f, 260.0f, true, 0.234 },
        { 100.0f / 127.0f, 260.0f, false, 0.390 },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.slot (BassVoice::kDecaySlot) = c.decayMs;
        rig.note (36, c.velocity, -1);
        EXPECT_EQ (rig.voice.accent, c.accented ? 1.0f : 0.0f) << c.velocity;
        rig.render (1);
        // The filter envelope's time is two thirds of the amplitude's (12 ms for 20 ms accented).
        EXPECT_NEAR (std::log (rig.voice.filterEnvelope), -6.9 / (rig.fs * std::max (c.end / 1.5, 0.005)), 1e-5);
        EXPECT_NEAR ((rig.samplesToEnd (2.0) + 1) / rig.fs, c.end * kEndFactor, 2.0 / rig.fs) << c.velocity;
    }

    // Below the accent, velocity scales the output by 0.55 + 0.45 v and nothing else.
    Rig soft, loud;
    soft.note (36, 0.5f, -1);
    loud.note (36, 0.9f, -1);
    const auto a = soft.render (2400);
    const auto b = loud.render (2400);
    for (size_t i = 0; i < a.size(); i += 97)
        if (std::abs (a[i]) > 1e-4f)
            EXPECT_NEAR (b[i] / a[i], (0.55 + 0.45 * 0.9) / (0.55 + 0.45 * 0.5), 1e-4) << i;
}

TEST (BassVoice, WavesHaveTheirShapeAndNoOffset)
{
    struct Case
    {
        int wave;
        double positive; // share of the cycle above zero
    };
    for (const Case c : { Case { 0, 0.5 }, Case { 1, 0.5 }, Case { 2, 0.75 } })
    {
        Rig rig;
        rig.slot (BassVoice::kWaveSlot) = (float) c.wave;
        rig.slot (BassVoice::kCutoffSlot) = 8000.0f;
        rig.slot (BassVoice::kResonanceSlot) = 0.0f;
        rig.slot (BassVoice::kEnvAmountSlot) = 0.0f;
        rig.slot (BassVoice::kDriveSlot) = 0.0f;
        rig.slot (BassVoice::kDecaySlot) = 1.0e6f; // beyond the knob: an envelope that holds still
        rig.note (33, 0.8f, -1); // 55 Hz
        rig.render (4800);
        // 20 whole cycles of 55 Hz at 48 kHz are 17454.5 samples.
        const auto x = rig.render (17455);
        double sum = 0.0, squares = 0.0;
        int positive = 0;
        for (float v : x)
        {
            sum += v;
            squares += (double) v * v;
            positive += v > 0.0f ? 1 : 0;
        }
        const double rms = std::sqrt (squares / (double) x.size());
        EXPECT_LT (std::abs (sum / (double) x.size()), 0.02 * rms) << c.wave;
        EXPECT_NEAR (positive / (double) x.size(), c.positive, 0.02) << c.wave;
    }
}

TEST (BassVoice, BassOffSilencesTheMeterAndGainButTheNoteRunsOn)
{
    Rig rig;
    EXPECT_FLOAT_EQ (BassVoice::gain (rig.state), rig.slot (BassVoice::kLevelSlot));
    rig.slot (BassVoice::kOnSlot) = 0.0f;
    EXPECT_EQ (BassVoice::gain (rig.state), 0.0f);
    rig.note (36, 1.0f, 4800);
    float peak = 0.0f;
    for (float x : rig.render (2400))
        peak = std::max (peak, std::abs (x));
    EXPECT_GT (peak, 0.01f);
    EXPECT_EQ (rig.voice.meter, 0.0f);
    EXPECT_GT (rig.samplesToEnd (5.0), 0);
}

TEST (BassVoice, StaysFiniteAndBoundedAtEverySetting)
{
    // Every bass slot at its minimum, its default and its maximum, every wave, low, middle and
    // top notes, with a slide in the middle of each note.
    for (double fs : { 44100.0, 48000.0, 96000.0 })
        for (int corner = 0; corner < 3; ++corner)
            for (int wave = 0; wave < 3; ++wave)
                for (int note : { 0, 36, 127 })
                    for (float velocity : { 0.01f, 1.0f })
                    {
                        Rig rig (fs);
                        for (int s = BassVoice::kCutoffSlot; s <= BassVoice::kDriveSlot; ++s)
                        {
                            const auto& spec = varo::quelimar::getParamSpec (s);
                            rig.slot (s) = corner == 0 ? spec.min : (corner == 1 ? spec.def : spec.max);
                        }
                        rig.slot (BassVoice::kWaveSlot) = (float) wave;
                        rig.note (note, velocity, -1);
                        auto first = rig.render ((int) (0.1 * fs));
                        rig.note (127 - note, velocity, -1, true);
                        auto second = rig.render ((int) (0.3 * fs));
                        first.insert (first.end(), second.begin(), second.end());
                        for (float x : first)
                        {
                            ASSERT_TRUE (std::isfinite (x)) << fs << " " << corner << " " << wave << " " << note;
                            ASSERT_LT (std::abs (x), 8.0f) << fs << " " << corner << " " << wave << " " << note;
                        }
                    }
}

TEST (BassVoice, TwoVoicesFedAlikeAreBitIdentical)
{
    Rig a, b;
    std::vector<float> out[2];
    int k = 0;
    for (auto* rig : { &a, &b })
    {
        auto& o = out[k++];
        rig->note (36, 1.0f, 3000);
        for (int step = 0; step < 8; ++step)
        {
            const auto x = rig->render (2500);
            o.insert (o.end(), x.begin(), x.end());
            rig->note (36 + 3 * step, step % 2 ? 0.6f : 1.0f, 3000, step % 3 == 0);
        }
    }
    ASSERT_EQ (out[0].size(), out[1].size());
    EXPECT_EQ (0, std::memcmp (out[0].data(), out[1].data(), out[0].size() * sizeof (float)));
}

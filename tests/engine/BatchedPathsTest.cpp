// The engine's batched and vectorised paths against the plain per-sample forms they replace:
// the same bits, not merely close values.

#include "engine/Bus.h"
#include "engine/View.h"
#include "engine/dsp/Blep.h"
#include "engine/dsp/VoiceChunk.h"
#include "engine/dsp/QuickTanh.h"
#include "engine/mavessa/MavessaEngine.h"
#include "engine/quelimar/QuelimarEngine.h"
#include "engine/yemba/YembaEngine.h"
#include "engine/zuntar/ZuntarEngine.h"
#include "houses/mavessa/MavessaParams.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/yemba/YembaParams.h"
#include "houses/zuntar/ZuntarParams.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/Isa.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/SquareBank.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
/** One band-limited square in the plainest form, one at a time: the value at the phase, then the step. */
struct PlainSquare
{
    double phase = 0.0;

    float next (float d)
    {
        const float t = (float) phase;
        float t2 = t + 0.5f;
        if (t2 >= 1.0f)
            t2 -= 1.0f;
        const float value = (t < 0.5f ? 1.0f : -1.0f) + varo::dsp::blepCorrection (t, d) - varo::dsp::blepCorrection (t2, d);
        phase += (double) d;
        if (phase >= 1.0)
            phase -= std::floor (phase);
        return value;
    }
};

/** One sample into a capture, one test and one point at a time. */
void feedPlainly (varo::scope::Record& r, float sample)
{
    if (! r.capturing)
        return;
    r.runMin = sample < r.runMin ? sample : r.runMin;
    r.runMax = sample > r.runMax ? sample : r.runMax;
    const float magnitude = sample < 0.0f ? -sample : sample;
    r.trace.peak = magnitude > r.trace.peak ? magnitude : r.trace.peak;
    if (++r.sampleCounter >= r.samplesPerPoint)
    {
        r.trace.low[r.trace.pointCount] = r.runMin;
        r.trace.high[r.trace.pointCount] = r.runMax;
        ++r.trace.pointCount;
        r.sampleCounter = 0;
        r.runMin = 1.0e9f;
        r.runMax = -1.0e9f;
        if (r.trace.pointCount >= varo::scope::Trace::kPoints)
            r.capturing = false;
    }
}

bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof a) == 0; }

/** A voice's time since its trigger, whichever name its bank gives it. */
template <typename Voice>
auto ageOf (const Voice& v) -> decltype (v.age) { return v.age; }
template <typename Voice>
auto ageOf (const Voice& v) -> decltype (v.time) { return v.time; }

/** The longest chunk renderChunk takes. */
constexpr int kRun = varo::dsp::kLongestRun;

/** A chunk of a bank in the plain form: each sounding lane in turn, one sample at a time. */
template <typename Bank>
void renderPlainly (Bank& bank, const int* lanesIn, int count, int m, float (*out)[kRun], int* sounded)
{
    int lanes[8];
    std::copy_n (lanesIn, count, lanes);
    for (int j = 0; j < m && count > 0; ++j)
    {
        int kept = 0;
        for (int k = 0; k < count; ++k)
        {
            const int l = lanes[k];
            out[l][j] += bank.render (l);
            if (! bank.silent (l))
                lanes[kept++] = l;
            else
                sounded[l] = std::max (sounded[l], j + 1);
        }
        count = kept;
    }
    for (int k = 0; k < count; ++k)
        sounded[lanes[k]] = m;
}

/** Two banks fed the same strikes, cuts and chokes between chunks of every length, one rendered
    plainly and one a chunk at a time; every sample, every voice and the noise must agree. */
template <typename Bank, typename State>
void compareChunkedWithPlain (State state, int decaySlot (int lane), int driveSlot (int lane), int boxSlot (int lane), int numBoxes)
{
    Bank plain, chunked;
    const int order[8] = { 3, 0, 7, 5, 1, 6, 2, 4 }; // the engine's lane order is not 0..7
    std::uint32_t r = 12345u;
    const auto next = [&r] (int below) {
        r = r * 1664525u + 1013904223u;
        return (int) ((r >> 8) % (unsigned) below);
    };
    const auto defaults = state;
    for (int chunk = 0; chunk < 6000; ++chunk)
    {
        // Events between chunks, as the engine dispatches them.
        for (int e = next (3); e > 0; --e)
        {
            const int lane = next (8);
            switch (next (6))
            {
                case 0:
                    plain.cut (lane);
                    chunked.cut (lane);
                    break;
                case 1:
                    if (plain.voices[6].active)
                        plain.voices[6].choked = chunked.voices[6].choked = true;
                    break;
                default:
                {
                    // Short decays end voices inside chunks; a struck voice that still sounds
                    // hands over a declick tail.
                    const float factors[] = { 0.01f, 0.05f, 0.2f, 1.0f };
                    state[(size_t) decaySlot (lane)] = defaults[(size_t) decaySlot (lane)] * factors[next (4)];
                    const float drives[] = { 0.0f, 0.03f, 0.4f, 1.0f };
                    state[(size_t) driveSlot (lane)] = drives[next (4)];
                    state[(size_t) boxSlot (lane)] = (float) next (numBoxes);
                    const int drum = next (8);
                    plain.drum[(size_t) lane] = chunked.drum[(size_t) lane] = drum;
                    const float velocity = 0.2f + 0.1f * (float) next (9);
                    plain.trigger (state, lane, velocity, 0.0f);
                    chunked.trigger (state, lane, velocity, 0.0f);
                }
            }
        }

        // The sounding lanes, and now and then a silent one, which gives one zero sample.
        int lanes[8], count = 0;
        for (int l : order)
            if (! plain.silent (l) || next (16) == 0)
                lanes[count++] = l;
        // Mostly chunks as short as events make them, now and then one of the longest.
        const int m = 1 + next (next (4) == 0 ? kRun : 64);
        // A lane another bank has added into keeps what it holds; a fresh one holds nothing yet
        // (garbage here) and must come out written.
        float want[8][kRun], got[8][kRun];
        const unsigned freshBefore = (unsigned) next (256);
        unsigned fresh = freshBefore;
        unsigned passed = 0;
        for (int k = 0; k < count; ++k)
            passed |= 1u << lanes[k];
        float* gotRows[8];
        for (int l = 0; l < 8; ++l)
        {
            const bool isFresh = (freshBefore & (1u << l)) != 0;
            std::fill_n (want[l], kRun, isFresh ? 0.0f : 0.25f * (float) (l + 1));
            const bool garbage = isFresh && (passed & (1u << l)) != 0;
            std::fill_n (got[l], kRun, garbage ? std::numeric_limits<float>::quiet_NaN() : want[l][0]);
            gotRows[l] = got[l];
        }
        int wantSounded[8] = {}, gotSounded[8] = {};
        renderPlainly (plain, lanes, count, m, want, wantSounded);
        // As the engine does: a bank with a voice whose draws vary renders plainly, on lanes
        // set to zero first.
        bool alike = true;
        for (int k = 0; k < count; ++k)
            alike = alike && chunked.drawsAlike (lanes[k]);
        if (alike)
        {
            const unsigned still = varo::dsp::renderChunk (chunked, lanes, count, m, gotRows, gotSounded, fresh);
            ASSERT_EQ (fresh, freshBefore & ~passed) << "chunk " << chunk;
            for (int k = 0; k < count; ++k)
                ASSERT_EQ ((still & (1u << lanes[k])) != 0, ! chunked.silent (lanes[k])) << "chunk " << chunk;
        }
        else
        {
            for (int l = 0; l < 8; ++l)
                if ((freshBefore & (1u << l)) != 0)
                    std::fill_n (got[l], kRun, 0.0f);
            renderPlainly (chunked, lanes, count, m, got, gotSounded);
        }

        for (int l = 0; l < 8; ++l)
        {
            ASSERT_EQ (wantSounded[l], gotSounded[l]) << "chunk " << chunk << " lane " << l;
            for (int j = 0; j < m; ++j)
            {
                // A written sample may be -0 where one added to zero is +0.
                const float g = (freshBefore & (1u << l)) != 0 ? 0.0f + got[l][j] : got[l][j];
                ASSERT_TRUE (sameBits (want[l][j], g))
                    << "chunk " << chunk << " lane " << l << " sample " << j << ": " << got[l][j] << " want " << want[l][j];
            }
            const auto& a = plain.voices[(size_t) l];
            const auto& b = chunked.voices[(size_t) l];
            ASSERT_EQ (a.active, b.active) << "chunk " << chunk << " lane " << l;
            ASSERT_TRUE (sameBits (a.tail, b.tail) && sameBits (a.lastOut, b.lastOut) && ageOf (a) == ageOf (b))
                << "chunk " << chunk << " lane " << l;
        }
        ASSERT_EQ (plain.noise, chunked.noise) << "chunk " << chunk;
    }
}
/** Every drum of a bank struck in a few decays and boxes and rendered sample by sample to its
    end: wherever the bank says its voice lasts through the next k samples, it must still sound
    after them. A bound that is wrong would let renderChunk skip the copy of a voice it then has
    to go back to. */
template <typename Bank, typename State>
void checkLastsThrough (State state, int decaySlot (int lane), int boxSlot (int lane), int numBoxes)
{
    const auto defaults = state;
    for (int drum = 0; drum < 8; ++drum)
    {
        long long vouched = 0;
        for (const float factor : { 0.01f, 0.2f, 1.0f })
            for (const int box : { 0, numBoxes / 2, numBoxes - 1 })
            {
                Bank bank;
                const int lane = drum;
                bank.drum[(size_t) lane] = drum;
                state[(size_t) decaySlot (lane)] = defaults[(size_t) decaySlot (lane)] * factor;
                state[(size_t) boxSlot (lane)] = (float) box;
                bank.trigger (state, lane, 1.0f, 0.0f);
                const int spans[3] = { 1, 32, kRun };
                std::vector<unsigned char> lasts[3];
                int endAt = -1;
                for (int i = 0; i < 13 * 48000 && endAt < 0; ++i)
                {
                    for (int s = 0; s < 3; ++s)
                        lasts[s].push_back (bank.lastsThrough (lane, spans[s]) ? 1 : 0);
                    bank.render (lane);
                    if (! bank.voices[(size_t) lane].active)
                        endAt = i;
                }
                ASSERT_GE (endAt, 0) << "drum " << drum << " ended";
                for (int s = 0; s < 3; ++s)
                    for (int i = 0; i <= endAt; ++i)
                        if (lasts[s][(size_t) i] != 0)
                        {
                            ++vouched;
                            ASSERT_GE (endAt, i + spans[s])
                                << "drum " << drum << " factor " << factor << " box " << box << " at " << i;
                        }
            }
        EXPECT_GT (vouched, 0) << "drum " << drum << ": the bound vouches for some runs";
    }
}
} // namespace

TEST (BatchedPaths, SquareBankMatchesSquaresRunAlone)
{
    // Steps from a low hat to past the sample rate, so edges, both corrections and the wrap of
    // a phase that runs over more than one cycle all occur.
    const float steps[][6] = { { 0.0042f, 0.0063f, 0.0077f, 0.0109f, 0.0112f, 0.0167f },
                               { 0.061f, 0.09f, 0.11f, 0.155f, 0.16f, 0.237f },
                               { 0.31f, 0.45f, 0.499f, 0.5f, 0.73f, 1.37f } };
    for (const auto& set : steps)
    {
        varo::dsp::SquareBank bank, wideBank;
        PlainSquare plain[6];
        for (int i = 0; i < 6; ++i)
        {
            bank.setStep (i, set[i]);
            wideBank.setStep (i, set[i]);
        }
        alignas (32) float out[8], wideOut[8];
        for (int n = 0; n < 20000; ++n)
        {
            bank.render (out);
            wideBank.renderWide (wideOut);
            for (int i = 0; i < 6; ++i)
            {
                const float want = plain[i].next (set[i]);
                ASSERT_TRUE (sameBits (out[i], want) && sameBits (wideOut[i], want))
                    << "square " << i << " step " << set[i] << " sample " << n << ": " << out[i] << " and "
                    << wideOut[i] << " want " << want;
            }
        }
    }
}

TEST (BatchedPaths, NoiseDrawnInRunsMatchesNoiseDrawnOneAtATime)
{
    // Runs shorter than each vector path, runs of every remainder around the blocks of 64, whole
    // chunks of eight lanes, and a long run; from several seeds (one with a single bit, one with
    // all) and at the units of two rates. Each seed goes on through every count in turn.
    std::vector<int> counts { 0, 1, 3, 7, 8, 9, 10, 11, 12, 13, 63, 64, 65, 72, 127, 128, 511, 512, 1024, 20000 };
    for (int n = 14; n < 200; n += 7)
        counts.push_back (n);
    for (const std::uint32_t seed : { varo::dsp::kNoiseSeed, 1u, 0x80000000u, 0xffffffffu, 0x9e3779b9u })
        for (const float unit : { varo::dsp::kNoiseUnit, varo::dsp::noiseUnit (96000.0) })
        {
            std::uint32_t one = seed, runs = seed;
            for (const int count : counts)
            {
                std::vector<float> got ((size_t) count + 1, 7.0f);
                varo::dsp::noiseDraws (runs, got.data(), count, unit);
                for (int i = 0; i < count; ++i)
                {
                    const float want = varo::dsp::noiseDraw (one, unit);
                    ASSERT_TRUE (sameBits (got[(size_t) i], want))
                        << "seed " << seed << " count " << count << " draw " << i;
                }
                ASSERT_EQ (runs, one) << "seed " << seed << " count " << count;
                EXPECT_EQ (got[(size_t) count], 7.0f) << "count " << count << ": wrote past the end";
            }
        }
}

TEST (BatchedPaths, ScopeFedInRunsMatchesTheScopeFedSampleBySample)
{
    // Points of several sizes, runs that end inside a point and across many, silences between.
    // Runs of eight samples or more take the vector path.
    for (const double rate : { 8000.0, 48000.0, 192000.0 })
    {
        varo::scope::Record one, runs;
        one.start (0.21f, 0.8f, rate);
        runs.start (0.21f, 0.8f, rate);
        std::vector<float> block;
        int k = 0;
        for (int b = 0; one.capturing; ++b)
        {
            const int n = 1 + (b * 37) % 300;
            if (b % 5 == 3)
            {
                for (int i = 0; i < n; ++i)
                    feedPlainly (one, 0.0f);
                runs.feedSilence (n);
                continue;
            }
            block.resize ((size_t) n);
            for (auto& s : block)
            {
                // Now and then a stretch of signed zeros among positive samples: ties for the
                // extremes that only the order of the samples decides.
                s = b % 7 == 5 ? (k % 3 == 0 ? -0.0f : (k % 3 == 1 ? 0.0f : (b % 2 == 0 ? 0.25f : -0.0f)))
                               : (float) std::sin (0.013 * k) * (k % 97 == 0 ? 3.0f : 0.6f);
                ++k;
            }
            for (float s : block)
                feedPlainly (one, s);
            runs.feed (block.data(), n);
        }
        EXPECT_FALSE (runs.capturing);
        EXPECT_EQ (runs.trace.pointCount, one.trace.pointCount);
        EXPECT_EQ (runs.sampleCounter, one.sampleCounter);
        EXPECT_EQ (0, std::memcmp (&runs.trace, &one.trace, sizeof one.trace)) << "rate " << rate;
    }
}

TEST (BatchedPaths, BusRunsMatchTheBusSampleBySample)
{
    // Heat, press and tilt on and off, runs of every length, the bus at rest at the start, loud
    // passages, and a silence long enough (at a low rate) for the detector to fall to where the
    // runs go sample by sample again.
    using varo::orvata::Bus;
    namespace slot = varo::orvata::slot;
    const juce::ScopedNoDenormals noDenormals; // as the instrument runs
    // To the bit in the baseline build; the AVX2 build's fused multiply-adds may round apart.
    const varo::dsp::isa::ScopedBuild baseline (false);
    const float settings[][4] = { { 0.6f, 0.8f, 0.5f, 0.0f }, { 0.0f, 0.0f, -1.0f, -6.0f }, { 1.0f, 0.3f, 1.0f, 6.0f } };
    for (const auto& setting : settings)
    {
        auto state = varo::orvata::defaultState();
        state[slot::heat] = setting[0];
        state[slot::press] = setting[1];
        state[slot::tilt] = setting[2];
        state[slot::output] = setting[3];
        constexpr double rate = 8000.0;
        Bus one, runs;
        one.prepare (rate);
        runs.prepare (rate);
        std::uint32_t r = 99u;
        float phase = 0.0f;
        for (int block = 0; block < 400; ++block)
        {
            one.beginBlock (state, rate);
            runs.beginBlock (state, rate);
            for (int at = 0; at < 512;)
            {
                r = r * 1664525u + 1013904223u;
                const int m = std::min (1 + (int) ((r >> 9) % 64u), 512 - at);
                const bool quiet = block < 3 || (block >= 100 && block < 300);
                float left[64], right[64], wantLeft[64], wantRight[64];
                for (int j = 0; j < m; ++j)
                {
                    phase += 0.031f;
                    left[j] = quiet ? 0.0f : 1.7f * std::sin (phase) * (block % 7 == 3 ? 0.01f : 1.0f);
                    right[j] = quiet ? 0.0f : 0.9f * std::sin (1.3f * phase);
                    wantLeft[j] = left[j];
                    wantRight[j] = right[j];
                    one.process (wantLeft[j], wantRight[j]);
                }
                runs.processRun (left, right, m);
                for (int j = 0; j < m; ++j)
                    ASSERT_TRUE (sameBits (left[j], wantLeft[j]) && sameBits (right[j], wantRight[j]))
                        << "block " << block << " sample " << at + j << ": " << left[j] << " want " << wantLeft[j];
                at += m;
            }
            one.endBlock();
            runs.endBlock();
            ASSERT_TRUE (sameBits (one.pressGainNow(), runs.pressGainNow()) && sameBits (one.outputGainNow(), runs.outputGainNow())
                         && sameBits (one.lowGainNow(), runs.lowGainNow()) && sameBits (one.pressReduction(), runs.pressReduction()))
                << "block " << block;
        }
    }
}

TEST (BatchedPaths, BanksRenderedAChunkAtATimeMatchTheirVoicesRenderedSampleBySample)
{
    using namespace varo;
    // To the bit in the baseline build; in the AVX2 build a run's vector loops and their scalar
    // remainders may fuse multiply-adds apart, so runs of other lengths may round apart.
    const dsp::isa::ScopedBuild baseline (false);
    {
        SCOPED_TRACE ("YEMBA");
        compareChunkedWithPlain<yemba::Engine> (
            yemba::defaultState(), [] (int l) { return yemba::laneSlot (l, yemba::kDecay); },
            [] (int l) { return yemba::laneSlot (l, yemba::kDrive); }, yemba::boxSlot,
            yemba::kNumBoxes);
    }
    {
        SCOPED_TRACE ("ZUNTAR");
        compareChunkedWithPlain<zuntar::Engine> (
            zuntar::defaultState(), [] (int l) { return zuntar::drumSlot (l, zuntar::kDecay); },
            [] (int l) { return zuntar::drumSlot (l, zuntar::kDrive); }, zuntar::modelSlot,
            zuntar::kNumBoxes);
    }
    {
        SCOPED_TRACE ("MAVESSA");
        compareChunkedWithPlain<mavessa::Engine> (
            mavessa::defaultState(), [] (int l) { return mavessa::drumSlot (l, mavessa::kDecay); },
            [] (int l) { return mavessa::drumSlot (l, mavessa::kDrive); },
            [] (int l) { return mavessa::drumSlot (l, mavessa::kModel); }, mavessa::kNumBoxes);
    }
    {
        SCOPED_TRACE ("QUELIMAR");
        compareChunkedWithPlain<quelimar::Engine> (
            quelimar::defaultState(), [] (int l) { return quelimar::drumSlot (l, quelimar::kDecay); },
            [] (int l) { return quelimar::drumSlot (l, quelimar::kDrive); },
            [] (int l) { return quelimar::drumSlot (l, quelimar::kModel); }, quelimar::kNumBoxes);
    }
}

TEST (BatchedPaths, AVoiceSaidToLastThroughARunDoesNotEndInIt)
{
    using namespace varo;
    {
        SCOPED_TRACE ("YEMBA");
        checkLastsThrough<yemba::Engine> (yemba::defaultState(), [] (int l) { return yemba::laneSlot (l, yemba::kDecay); },
                                          yemba::boxSlot, yemba::kNumBoxes);
    }
    {
        SCOPED_TRACE ("ZUNTAR");
        checkLastsThrough<zuntar::Engine> (zuntar::defaultState(), [] (int l) { return zuntar::drumSlot (l, zuntar::kDecay); },
                                           zuntar::modelSlot, zuntar::kNumBoxes);
    }
}

#if defined(__SSE2__)
TEST (BatchedPaths, FourTanhsAtOnceMatchFourCalls)
{
    // Both forms of the bus's tanh and the switch between them, the drive's clamp, signed zeros,
    // infinities and not-a-number.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> xs { 0.0f, -0.0f, 0.25f, -0.25f, 0.2499999f, 7.9053111f, -7.9053111f, 10.0f, -10.0f, 1.0e30f, inf, -inf, 1.0e-30f };
    for (float x = -14.0f; x < 14.0f; x += 0.000913f)
        xs.push_back (x);
    while (xs.size() % 4 != 0)
        xs.push_back (0.5f);

    struct Form
    {
        const char* name;
        __m128 (*four) (__m128);
        float (*one) (float);
    };
    const Form forms[] = { { "fastTanh", [] (__m128 x) { return varo::dsp::fastTanh4 (x); }, [] (float x) { return varo::dsp::fastTanh (x); } },
                           { "quickTanh", [] (__m128 x) { return varo::dsp::quickTanh4 (x); }, [] (float x) { return varo::dsp::quickTanh (x); } } };
    for (const auto& form : forms)
    {
        for (size_t i = 0; i < xs.size(); i += 4)
        {
            alignas (16) float out[4];
            _mm_store_ps (out, form.four (_mm_loadu_ps (&xs[i])));
            for (size_t k = 0; k < 4; ++k)
                ASSERT_TRUE (sameBits (out[k], form.one (xs[i + k]))) << form.name << " x " << xs[i + k];
        }
        alignas (16) float out[4];
        _mm_store_ps (out, form.four (_mm_set1_ps (std::numeric_limits<float>::quiet_NaN())));
        EXPECT_TRUE (std::isnan (out[0])) << form.name;
    }

    // The drive's eight at once, NaN among them.
    xs.push_back (std::numeric_limits<float>::quiet_NaN());
    while (xs.size() % 8 != 0)
        xs.push_back (-0.5f);
    for (size_t i = 0; i < xs.size(); i += 8)
    {
        varo::dsp::vec::F8 x, y;
        std::memcpy (&x, &xs[i], sizeof x);
        y = varo::dsp::quickTanh8 (x);
        for (int k = 0; k < 8; ++k)
        {
            const float want = varo::dsp::quickTanh (xs[i + (size_t) k]);
            ASSERT_TRUE (sameBits (y[k], want) || (std::isnan (y[k]) && std::isnan (want))) << "quickTanh8 x " << xs[i + (size_t) k];
        }
    }
}

TEST (BatchedPaths, FourLogsAndExpsAtOnceMatchFourCalls)
{
    // Over the ranges the vector forms cover, and their edges; outside, they say so.
    std::vector<float> logs { 1.17549435e-38f, 3.40282347e38f, 1.0f, 1.41421354f, 1.41421366f, 0.70710677f, 1e-9f };
    for (float x = 1e-12f; x < 1e12f; x *= 1.0173f)
        logs.push_back (x);
    std::vector<float> exps { 127.0f, -125.99999f, 0.0f, -0.0f, 0.5f, -0.5f, 126.5f };
    for (float x = -125.9f; x < 127.0f; x += 0.0137f)
        exps.push_back (x);
    const auto check = [] (std::vector<float> xs, __m128 (*four) (__m128, bool&), float (*one) (float), const char* name) {
        while (xs.size() % 4 != 0)
            xs.push_back (1.0f);
        for (size_t i = 0; i < xs.size(); i += 4)
        {
            bool ok = false;
            alignas (16) float out[4];
            _mm_store_ps (out, four (_mm_loadu_ps (&xs[i]), ok));
            ASSERT_TRUE (ok) << name << " x " << xs[i];
            for (size_t k = 0; k < 4; ++k)
                ASSERT_TRUE (sameBits (out[k], one (xs[i + k]))) << name << " x " << xs[i + k];
        }
    };
    check (logs, [] (__m128 x, bool& ok) { return varo::dsp::fastLog2x4 (x, ok); }, [] (float x) { return varo::dsp::fastLog2 (x); }, "log2");
    check (exps, [] (__m128 x, bool& ok) { return varo::dsp::fastExp2x4 (x, ok); }, [] (float x) { return varo::dsp::fastExp2 (x); }, "exp2");

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const float bad : { 0.0f, -1.0f, 1.0e-40f, inf, nan })
    {
        bool ok = true;
        varo::dsp::fastLog2x4 (_mm_setr_ps (1.0f, bad, 2.0f, 3.0f), ok);
        EXPECT_FALSE (ok) << "log2 of " << bad;
    }
    for (const float bad : { -126.0f, 127.5f, -inf, nan })
    {
        bool ok = true;
        varo::dsp::fastExp2x4 (_mm_setr_ps (1.0f, 2.0f, bad, 3.0f), ok);
        EXPECT_FALSE (ok) << "exp2 of " << bad;
    }
}
#endif

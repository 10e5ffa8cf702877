// The whole engine against renders recorded from its first, plain implementation: every drum of
// every house in every box on its own output, the bass and the main bus at several sample rates
// and block sizes. Faster code must give the same samples within the error of reordered float
// arithmetic.
//
// Each track is kept as one sample and the RMS of every 48-sample chunk, so a changed formula
// shows anywhere in the sound while the fixture stays small.
//
// To re-record deliberately (after a change that is meant to change the sound):
//   VARO_RECORD_REFERENCE=<checkout>/tests/fixtures/EngineReference.inc
//   VARO_RECORD_ONLY=<parts of scenario names, comma-separated> (optional)
//   varo_tests --gtest_filter='Reference*'
// Only scenarios whose name contains one of the VARO_RECORD_ONLY parts are rendered anew; the
// others keep their recorded data.

#include "engine/Engine.h"
#include "engine/dsp/Isa.h"
#include "model/Catalogue.h"
#include "model/OrvataParams.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace varo::orvata;

namespace
{
const char* const kRecordedText =
#include "fixtures/EngineReference.inc"
    ;

constexpr int kChunk = 48;

using Tracks = std::vector<std::vector<float>>;

/** One rendered situation: a state, a rate, a block size, timed hits and how long it runs. */
struct Scenario
{
    std::string name;
    double rate = 48000.0;
    int block = 512;
    double seconds = 0.35;
    bool ownOutputs = false; // every lane on its own mono output, the main mix not kept
    bool playing = false;
    double bpm = 140.0;
    State state = defaultState();
    struct TimedHit
    {
        double at; // seconds
        Hit hit;
    };
    std::vector<TimedHit> hits;
    /** Changes to the state at the start of a block, by the time in seconds. */
    std::function<void (State&, double)> automation;
};

Hit drumHit (int lane, float velocity, float pitch)
{
    Hit h;
    h.lane = lane;
    h.velocity = velocity;
    h.pitch = pitch;
    return h;
}

Hit bassHit (float note, float velocity, int length)
{
    Hit h;
    h.lane = 8;
    h.velocity = velocity;
    h.pitch = note;
    h.length = length;
    return h;
}

void emptyPatterns (State& s)
{
    for (int lane = 0; lane < 8; ++lane)
        for (int p = 0; p < 8; ++p)
        {
            s[(size_t) stepsSlot (lane, p)] = 0.0f;
            s[(size_t) stepsSlot (lane, p) + 1] = 0.0f;
        }
}

/** A value at fraction f of a slot's range. */
float at (int slotIndex, float f)
{
    const auto& spec = getParamSpec (slotIndex);
    return spec.min + f * (spec.max - spec.min);
}

/** Deterministic knob positions that differ per lane, knob and box, away from the ends. */
float spread (int lane, int knob, int box)
{
    const float u = (float) lane * 0.37f + (float) knob * 0.23f + (float) box * 0.11f;
    return 0.12f + 0.76f * (u - std::floor (u));
}

/** Lane L plays drum L of `house` in `box`; every lane on its own output. Struck at once,
    some lanes again while they sound, the closed hat last so it chokes the open hat. */
Scenario boxScenario (int house, int box, bool varied)
{
    static const double rates[] = { 44100.0, 96000.0, 48000.0 };
    static const int blocks[] = { 64, 480, 17 };
    Scenario sc;
    sc.name = "box" + std::to_string (box) + (varied ? "/varied" : "/plain");
    sc.ownOutputs = true;
    if (varied)
    {
        sc.rate = rates[box % 3];
        sc.block = blocks[box % 3];
    }
    State& s = sc.state;
    emptyPatterns (s);
    for (int lane = 0; lane < 8; ++lane)
    {
        s[(size_t) soundSlot (lane)] = (float) (house * 8 + lane);
        s[(size_t) boxSlot (lane)] = (float) box;
        if (varied)
            for (int k = 0; k < kNumVoiceKnobs; ++k)
                s[(size_t) laneSlot (lane, k)] = at (laneSlot (lane, k), spread (lane, k, box));
        sc.hits.push_back ({ 0.0, drumHit (lane, 1.0f - 0.07f * (float) lane, 0.0f) });
    }
    for (int lane : { 0, 2, 4, 6 })
        sc.hits.push_back ({ 0.12, drumHit (lane, 0.55f, 3.0f) });
    sc.hits.push_back ({ 0.2, drumHit (1, 0.8f, -5.0f) });
    sc.hits.push_back ({ 0.2, drumHit (5, 0.9f, 0.0f) });
    return sc;
}

/** The benchmark's busy kit: every lane on every 16th step, the bass on, heat and press on. */
State busyKit()
{
    State s = defaultState();
    for (int lane = 0; lane < 8; ++lane)
    {
        s[(size_t) stepsSlot (lane, 0)] = 65535.0f;
        s[(size_t) stepsSlot (lane, 0) + 1] = 4369.0f;
    }
    s[slot::rate] = 2.0f;
    s[slot::play] = 0.0f;
    s[slot::bassOn] = 1.0f;
    s[(size_t) bassSlot (0) + kBassSteps] = 0x7777;
    s[(size_t) bassSlot (0) + kBassSlides] = 0x1111;
    s[(size_t) bassSlot (0) + kBassNotes] = 12345.0f;
    s[slot::heat] = 0.6f;
    s[slot::press] = 0.7f;
    return s;
}

Scenario mixScenario (const std::string& name, double rate, int block, double seconds)
{
    Scenario sc;
    sc.name = name;
    sc.rate = rate;
    sc.block = block;
    sc.seconds = seconds;
    sc.playing = true;
    sc.state = busyKit();
    return sc;
}

/** Lanes drawn from the houses given, lane L playing drum L, each in a box of its house. */
void mixedKit (State& s, std::initializer_list<int> houses)
{
    const std::vector<int> h (houses);
    for (int lane = 0; lane < 8; ++lane)
    {
        const int house = h[(size_t) lane % h.size()];
        s[(size_t) soundSlot (lane)] = (float) (house * 8 + lane);
        s[(size_t) boxSlot (lane)] = (float) (kHouseFirstBox[house] + (lane * 3) % kHouseBoxes[house]);
    }
}

std::vector<Scenario> mixScenarios()
{
    std::vector<Scenario> all;
    all.push_back (mixScenario ("mix/busy48", 48000.0, 512, 1.2));
    all.push_back (mixScenario ("mix/busy44-32", 44100.0, 32, 1.0));
    all.push_back (mixScenario ("mix/busy96-1000", 96000.0, 1000, 0.8));
    {
        auto sc = mixScenario ("mix/hot22050", 22050.0, 7, 1.0);
        sc.state[slot::heat] = 1.0f;
        sc.state[slot::press] = 1.0f;
        sc.state[slot::tilt] = -1.0f;
        sc.state[slot::output] = at (slot::output, 0.3f);
        sc.state[slot::bassWave] = 1.0f;
        sc.state[slot::bassDrive] = 0.8f;
        sc.state[slot::bassReso] = at (slot::bassReso, 0.9f);
        all.push_back (std::move (sc));
    }
    {
        auto sc = mixScenario ("mix/mixedTilt", 48000.0, 256, 1.0);
        mixedKit (sc.state, { 0, 1 });
        sc.state[slot::heat] = 0.15f;
        sc.state[slot::press] = 0.0f;
        sc.state[slot::tilt] = 0.7f;
        sc.state[slot::bassWave] = 2.0f;
        sc.state[slot::bassGlide] = at (slot::bassGlide, 0.6f);
        sc.state[slot::bassEnv] = at (slot::bassEnv, 0.9f);
        sc.state[slot::bassDecay] = at (slot::bassDecay, 0.8f);
        for (int lane = 0; lane < 8; ++lane)
        {
            sc.state[(size_t) laneSlot (lane, kLevel)] = at (laneSlot (lane, kLevel), 0.3f + 0.08f * (float) lane);
            sc.state[(size_t) laneSlot (lane, kPan)] = -1.0f + 0.27f * (float) lane;
        }
        // Press, mute and solo come and go while the kit plays.
        sc.automation = [] (State& s, double t) {
            s[slot::press] = t > 0.4 ? 0.9f : 0.0f;
            s[(size_t) laneSlot (2, kMute)] = t > 0.3 && t < 0.6 ? 1.0f : 0.0f;
            s[(size_t) soloSlot (4)] = t > 0.7 ? 1.0f : 0.0f;
            s[(size_t) laneSlot (3, kPan)] = t > 0.5 ? 0.8f : -0.8f;
        };
        all.push_back (std::move (sc));
    }
    {
        auto sc = mixScenario ("mix/allHouses", 48000.0, 384, 1.0);
        mixedKit (sc.state, { 2, 3, 0, 1 });
        sc.state[slot::tilt] = 0.4f;
        all.push_back (std::move (sc));
    }
    {
        // Live bass notes: held, ended by their note-off, tied legato; then a long silence the
        // bus rests in before the kit strikes again.
        Scenario sc;
        sc.name = "mix/liveBassAndRest";
        sc.seconds = 2.4;
        sc.block = 200;
        State& s = sc.state;
        emptyPatterns (s);
        s[slot::bassOn] = 1.0f;
        s[slot::heat] = 0.5f;
        s[slot::press] = 0.8f;
        s[slot::tilt] = -0.3f;
        s[slot::bassGlide] = at (slot::bassGlide, 0.4f);
        sc.hits.push_back ({ 0.0, bassHit (40.0f, 1.0f, -1) });
        sc.hits.push_back ({ 0.05, drumHit (0, 1.0f, 0.0f) });
        sc.hits.push_back ({ 0.15, bassHit (47.0f, 0.7f, -1) });
        sc.hits.push_back ({ 0.3, bassHit (40.0f, 0.0f, 0) });
        sc.hits.push_back ({ 0.32, bassHit (47.0f, 0.0f, 0) });
        sc.hits.push_back ({ 0.4, bassHit (52.0f, 0.6f, 4000) });
        sc.hits.push_back ({ 0.41, drumHit (1, 0.9f, 0.0f) });
        sc.hits.push_back ({ 1.9, drumHit (0, 1.0f, 0.0f) });
        sc.hits.push_back ({ 1.9, drumHit (6, 1.0f, 0.0f) });
        sc.hits.push_back ({ 1.95, bassHit (36.0f, 1.0f, 2000) });
        sc.hits.push_back ({ 2.1, drumHit (5, 0.7f, 0.0f) });
        all.push_back (std::move (sc));
    }
    return all;
}

std::vector<Scenario> allScenarios()
{
    std::vector<Scenario> all;
    for (int house : { 0, 1, 2, 3 })
        for (int b = 0; b < kHouseBoxes[house]; ++b)
            for (bool varied : { false, true })
                all.push_back (boxScenario (house, kHouseFirstBox[house] + b, varied));
    for (auto& sc : mixScenarios())
        all.push_back (std::move (sc));
    return all;
}

/** Renders a scenario and keeps, per track and chunk, one sample (moving through the chunk
    from chunk to chunk) and the chunk's RMS. */
std::vector<float> render (const Scenario& sc)
{
    const juce::ScopedNoDenormals noDenormals;
    auto engine = std::make_unique<Engine>();
    engine->prepare (sc.rate);
    State state = sc.state;

    Transport transport;
    transport.hostSync = true;
    transport.playing = sc.playing;
    transport.bpm = sc.bpm;

    const long long total = (long long) (sc.seconds * sc.rate);
    const int numTracks = sc.ownOutputs ? 8 : 2;
    Tracks tracks ((size_t) numTracks, std::vector<float> ((size_t) total, 0.0f));

    juce::AudioBuffer<float> buffer (2, sc.block);
    std::vector<float> own[8];
    varo::multiout::Targets targets;
    if (sc.ownOutputs)
        for (int lane = 0; lane < 8; ++lane)
        {
            own[lane].assign ((size_t) sc.block, 0.0f);
            targets.channels[lane] = own[lane].data();
        }

    std::vector<Hit> hits;
    for (long long done = 0; done < total;)
    {
        const int n = (int) std::min<long long> (sc.block, total - done);
        hits.clear();
        for (const auto& th : sc.hits)
        {
            const auto when = (long long) std::llround (th.at * sc.rate);
            if (when >= done && when < done + n)
            {
                Hit h = th.hit;
                h.sampleOffset = (int) (when - done);
                hits.push_back (h);
            }
        }
        if (sc.automation)
            sc.automation (state, (double) done / sc.rate);
        transport.ppqPosition = (double) done * sc.bpm / 60.0 / sc.rate;
        buffer.setSize (2, n, false, false, true);
        for (auto& o : own)
            std::fill (o.begin(), o.end(), 0.0f);
        engine->process (state, buffer, transport, hits.empty() ? nullptr : hits.data(), (int) hits.size(),
                         sc.ownOutputs ? &targets : nullptr);
        for (int i = 0; i < n; ++i)
            for (int t = 0; t < numTracks; ++t)
                tracks[(size_t) t][(size_t) (done + i)] = sc.ownOutputs ? own[t][(size_t) i] : buffer.getSample (t, i);
        done += n;
    }

    std::vector<float> summary;
    for (const auto& track : tracks)
        for (long long c = 0; c * kChunk < total; ++c)
        {
            const long long first = c * kChunk;
            const long long last = std::min<long long> (first + kChunk, total);
            double sum = 0.0;
            for (long long i = first; i < last; ++i)
                sum += (double) track[(size_t) i] * (double) track[(size_t) i];
            const long long pick = std::min<long long> (first + (c * 7) % kChunk, last - 1);
            summary.push_back (track[(size_t) pick]);
            summary.push_back ((float) std::sqrt (sum / (double) (last - first)));
        }
    return summary;
}

//==============================================================================
// The fixture: base64 of records "name\0", uint32 count, count floats (little-endian).

using Records = std::map<std::string, std::vector<float>>;

Records decode (const char* text)
{
    juce::MemoryOutputStream bytes;
    juce::Base64::convertFromBase64 (bytes, juce::StringRef (text));
    Records out;
    const auto* p = static_cast<const char*> (bytes.getData());
    const auto* end = p + bytes.getDataSize();
    while (p < end)
    {
        const std::string name (p);
        p += name.size() + 1;
        std::uint32_t count = 0;
        if (end - p < 4)
            break;
        std::memcpy (&count, p, 4);
        p += 4;
        if ((size_t) (end - p) < (size_t) count * 4)
            break;
        std::vector<float> values (count);
        std::memcpy (values.data(), p, (size_t) count * 4);
        p += (size_t) count * 4;
        out[name] = std::move (values);
    }
    return out;
}

void write (const Records& records, const juce::File& file)
{
    juce::MemoryOutputStream bytes;
    for (const auto& [name, values] : records)
    {
        bytes.write (name.c_str(), name.size() + 1);
        const auto count = (std::uint32_t) values.size();
        bytes.write (&count, 4);
        bytes.write (values.data(), values.size() * 4);
    }
    const juce::String text = juce::Base64::toBase64 (bytes.getData(), bytes.getDataSize());
    juce::String out = "// Recorded engine renders (base64); regenerate only on purpose, see ReferenceRenderTest.cpp.\n";
    for (int i = 0; i < text.length(); i += 120)
        out << "\"" << text.substring (i, i + 120) << "\"\n";
    if (text.isEmpty())
        out << "\"\"\n";
    file.replaceWithText (out);
}

/** Allowed error: float reordering stays far below this at full scale 1. */
constexpr float kTolerance = 3.0e-5f;
/** A crusher or an end test may tip the other way on a value that sat on its edge: a few points
    of a track may move by up to a quantiser step. */
constexpr float kEdgeTolerance = 0.02f;
} // namespace

TEST (ReferenceRender, EveryScenarioMatchesItsRecordedRender)
{
    Records recorded = decode (kRecordedText);

    if (const char* path = std::getenv ("VARO_RECORD_REFERENCE"))
    {
        // A comma-separated list of name parts; a scenario is renewed if its name contains one.
        const juce::StringArray only = juce::StringArray::fromTokens (juce::String (std::getenv ("VARO_RECORD_ONLY")), ",", "");
        const auto chosen = [&only] (const std::string& name) {
            if (only.isEmpty())
                return true;
            for (const auto& part : only)
                if (name.find (part.toStdString()) != std::string::npos)
                    return true;
            return false;
        };
        int renewed = 0;
        const varo::dsp::isa::ScopedBuild baseline (false);
        for (const auto& sc : allScenarios())
            if (chosen (sc.name))
            {
                recorded[sc.name] = render (sc);
                ++renewed;
            }
        write (recorded, juce::File::getCurrentWorkingDirectory().getChildFile (path));
        GTEST_SKIP() << "recorded " << renewed << " scenarios into " << path;
    }

    // Both builds of the hot loops, where this processor runs both.
    for (const bool wide : { false, true })
    {
        if (wide && ! varo::dsp::isa::processorHasWide())
            break;
        const varo::dsp::isa::ScopedBuild build (wide);
        for (const auto& sc : allScenarios())
        {
            SCOPED_TRACE (sc.name + (wide ? " (AVX2 build)" : " (baseline build)"));
            const auto found = recorded.find (sc.name);
            ASSERT_NE (found, recorded.end()) << "no recorded render";
            const std::vector<float>& want = found->second;
            const std::vector<float> got = render (sc);
            ASSERT_EQ (got.size(), want.size());

            const int numTracks = sc.ownOutputs ? 8 : 2;
            const size_t perTrack = got.size() / (size_t) numTracks;
            for (int t = 0; t < numTracks; ++t)
            {
                float loudest = 0.0f;
                for (size_t i = 1; i < perTrack; i += 2)
                    loudest = std::max (loudest, want[(size_t) t * perTrack + i]);
                EXPECT_GT (loudest, 0.001f) << "track " << t << " is silent in the recording";

                float worst = 0.0f;
                size_t worstAt = 0;
                int edges = 0;
                bool wild = false;
                for (size_t i = 0; i < perTrack; ++i)
                {
                    const size_t k = (size_t) t * perTrack + i;
                    const float e = std::abs (got[k] - want[k]);
                    if (! (e <= kTolerance))
                    {
                        ++edges;
                        wild = wild || ! (e <= kEdgeTolerance);
                    }
                    if (! (e <= worst))
                    {
                        worst = e;
                        worstAt = i;
                    }
                }
                const int allowedEdges = 2 + (int) (perTrack / 500);
                EXPECT_TRUE (! wild && edges <= allowedEdges)
                    << "track " << t << ": worst error " << worst << " at chunk " << worstAt / 2
                    << (worstAt % 2 == 0 ? " (sample)" : " (rms)") << ", want " << want[(size_t) t * perTrack + worstAt]
                    << " got " << got[(size_t) t * perTrack + worstAt] << "; " << edges << " points off";
            }
        }
    }
}

TEST (ReferenceRender, TwoEnginesFedTheSameGiveTheSameBits)
{
    for (const auto& sc : mixScenarios())
    {
        SCOPED_TRACE (sc.name);
        const auto a = render (sc);
        const auto b = render (sc);
        ASSERT_EQ (a.size(), b.size());
        EXPECT_EQ (0, std::memcmp (a.data(), b.data(), a.size() * sizeof (float)));
    }
}

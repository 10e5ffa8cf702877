#pragma once

#include "engine/Engine.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <memory>
#include <vector>

namespace enginetest
{
using namespace varo::orvata;

/** Stands in for the banks' drums: it hears every drum trigger with its absolute sample and,
    when asked to, sounds a fixed value on the lane for a while. */
struct ProbeVoice : Engine::TestVoice
{
    struct Start
    {
        int lane;
        long long at;
        float velocity;
        float pitch;
    };

    std::vector<Start> starts;
    const long long* clock = nullptr;
    int ringSamples = 0;      // how long each start sounds (0: never)
    float value[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
    int remaining[8] = {};

    ProbeVoice() { starts.reserve (4096); }

    void started (int lane, float velocity, float pitch, int sample) override
    {
        starts.push_back ({ lane, (clock != nullptr ? *clock : 0) + sample, velocity, pitch });
        remaining[lane] = ringSamples;
    }
    bool sounding (int lane) const override { return remaining[lane] > 0; }
    float render (int lane) override
    {
        --remaining[lane];
        return value[lane];
    }

    std::vector<long long> startsOf (int lane) const
    {
        std::vector<long long> at;
        for (const auto& s : starts)
            if (s.lane == lane)
                at.push_back (s.at);
        return at;
    }
};

/** The default state with every drum and bass pattern emptied, so a test sets exactly the steps
    it listens for. */
inline State quietState()
{
    State s = defaultState();
    for (int lane = 0; lane < 8; ++lane)
        for (int p = 0; p < 8; ++p)
        {
            s[(size_t) stepsSlot (lane, p)] = 0.0f;
            s[(size_t) stepsSlot (lane, p) + 1] = 0.0f;
        }
    return s;
}

inline void setSteps (State& s, int lane, int pattern, int steps, int accents = 0)
{
    s[(size_t) stepsSlot (lane, pattern)] = (float) steps;
    s[(size_t) stepsSlot (lane, pattern) + 1] = (float) accents;
}

/** One engine driven block by block like the processor drives it: the host position follows
    the samples rendered unless a test sets it. */
struct Harness
{
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    State state = quietState();
    Transport transport;
    double fs = 48000.0;
    long long clock = 0; // samples rendered so far
    juce::AudioBuffer<float> buffer;
    std::vector<Hit> hits;
    const varo::multiout::Targets* targets = nullptr;
    ProbeVoice probe;
    bool followHost = true;
    int channels = 2;

    explicit Harness (double rate = 48000.0, bool withProbe = true)
    {
        fs = rate;
        engine->prepare (rate);
        transport.hostSync = true;
        transport.playing = true;
        transport.bpm = 120.0;
        probe.clock = &clock;
        if (withProbe)
            engine->setTestVoice (&probe);
        hits.reserve (1024);
    }

    double quarterPerSample() const { return transport.bpm / 60.0 / fs; }

    void block (int n)
    {
        // The processor runs every block with denormals flushed to zero.
        const juce::ScopedNoDenormals noDenormals;
        if (followHost)
            transport.ppqPosition = (double) clock * quarterPerSample();
        buffer.setSize (channels, n, false, false, true);
        engine->process (state, buffer, transport, hits.empty() ? nullptr : hits.data(), (int) hits.size(), targets);
        hits.clear();
        clock += n;
    }

    /** Renders `total` samples in blocks of `n` (the last one shorter). */
    void run (long long total, int n)
    {
        while (total > 0)
        {
            const int m = (int) std::min<long long> (n, total);
            block (m);
            total -= m;
        }
    }

    View view() const
    {
        View v;
        engine->copyView (v);
        return v;
    }
};

} // namespace enginetest

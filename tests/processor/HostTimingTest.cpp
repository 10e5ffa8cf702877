// Timing against a host's transport, through the processor: loop restarts with and without the
// host splitting its block at the loop's end, onsets at every block size and rate, the stop.

#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace varo::orvata;
using proctest::Rig;

namespace
{
/** A host's transport: it plays from `startAt`, goes on from the loop's start whenever it reaches
    the loop's end (when it has a loop), and may or may not report the loop to the plug-in. */
struct Host : juce::AudioPlayHead
{
    double rate = 48000.0;
    double bpm = 120.0;
    double startAt = 0.0;
    double loopStart = 0.0, loopEnd = 0.0; // a loop when the end lies after the start
    bool reportsLoop = true;
    bool playing = true;
    long long clock = 0; // the sample the next block starts at

    double q() const { return bpm / 60.0 / rate; }
    bool loops() const { return loopEnd > loopStart; }
    long long loopSamples() const { return std::llround ((loopEnd - loopStart) / q()); }

    /** The position the host plays at sample c; a loop starts where the play starts. */
    double positionOf (long long c) const
    {
        return loops() ? loopStart + (double) (c % loopSamples()) * q() : startAt + (double) c * q();
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setPpqPosition (positionOf (clock));
        info.setIsPlaying (playing);
        if (reportsLoop && loops())
        {
            info.setLoopPoints (LoopPoints { loopStart, loopEnd });
            info.setIsLooping (true);
        }
        return info;
    }
};

using Onsets = std::vector<std::pair<long long, int>>; // sample, lane

/** Plays `total` samples in blocks of `block`; a splitting host also ends a block at the loop's
    end. Returns every drum start with its sample counted from the start of the play. */
Onsets play (Rig& rig, Host& host, long long total, int block, bool split)
{
    Onsets onsets;
    rig.p().setPlayHead (&host);
    while (host.clock < total)
    {
        int n = (int) std::min<long long> (block, total - host.clock);
        if (split && host.loops())
            n = (int) std::min<long long> (n, host.loopSamples() - host.clock % host.loopSamples());
        const int before = rig.probe.startCount;
        juce::MidiBuffer none;
        rig.block (none, n);
        for (int i = before; i < rig.probe.startCount; ++i)
            onsets.emplace_back (host.clock + rig.probe.starts[i].sample, rig.probe.starts[i].lane);
        host.clock += n;
    }
    rig.p().setPlayHead (nullptr);
    std::sort (onsets.begin(), onsets.end());
    return onsets;
}

/** A state with only the given lanes' steps in patterns A and B. */
State pattern (std::initializer_list<std::pair<int, int>> laneSteps, std::initializer_list<std::pair<int, int>> laneStepsB = {})
{
    State s = defaultState();
    for (int lane = 0; lane < 8; ++lane)
        for (int p = 0; p < 8; ++p)
        {
            s[(size_t) stepsSlot (lane, p)] = 0.0f;
            s[(size_t) stepsSlot (lane, p) + 1] = 0.0f;
        }
    for (const auto& [lane, steps] : laneSteps)
        s[(size_t) stepsSlot (lane, 0)] = (float) steps;
    for (const auto& [lane, steps] : laneStepsB)
        s[(size_t) stepsSlot (lane, 1)] = (float) steps;
    s[slot::seqOn] = 1.0f;
    s[slot::rate] = 2.0f; // sixteenths
    s[slot::length] = 16.0f;
    s[slot::play] = 0.0f;
    s[slot::swing] = 0.0f;
    return s;
}

void useState (Rig& rig, const State& s)
{
    for (int i = 0; i < kNumParams; ++i)
        if (rig.p().slotValues[(size_t) i]->load() != s[(size_t) i])
            rig.set (i, s[(size_t) i]);
}

/** Where the steps of `s` sound while the host plays from 0 (or loops from the loop's start):
    the first sample at or after each step's time, again in every turn of the loop. */
Onsets expected (const State& s, const Host& host, long long total)
{
    const double q = host.q();
    const double swing = s[slot::swing];
    const bool alternate = s[slot::play] == 2.0f; // "A B"
    const double from = host.loops() ? host.loopStart : host.startAt;
    const double to = host.loops() ? host.loopEnd : from + (double) total * q;
    const long long turn = host.loops() ? host.loopSamples() : total;
    Onsets out;
    for (long long first = 0; first < total; first += turn)
        for (long long step = (long long) std::floor (from / 0.25) - 1; step * 0.25 < to; ++step)
        {
            const double t = step * 0.25 + (step % 2 != 0 ? 0.125 * swing : 0.0);
            if (t < from || t >= to)
                continue;
            const long long at = first + (long long) std::ceil ((t - from) / q - 0.000001);
            const long long cycle = (step >= 0 ? step : step - 15) / 16;
            const int p = alternate ? (int) (std::abs (cycle) % 2) : 0;
            const int k = (int) (step - cycle * 16);
            for (int lane = 0; lane < 8; ++lane)
                if (at < total && ((int) s[(size_t) stepsSlot (lane, p)] >> k & 1) != 0)
                    out.emplace_back (at, lane);
        }
    std::sort (out.begin(), out.end());
    return out;
}
} // namespace

TEST (HostTiming, EveryLoopRestartPlaysEachDueStepOnce)
{
    struct Case
    {
        const char* what;
        double rate;
        int block;
        bool split, reportsLoop;
        double loopStart, loopEnd, swing;
        bool alternate;
    };
    const Case cases[] = {
        { "44.1 kHz, 512, not split, loop not reported", 44100.0, 512, false, false, 0.0, 4.0, 0.0, false },
        { "44.1 kHz, 512, not split, loop reported", 44100.0, 512, false, true, 0.0, 4.0, 0.0, false },
        { "48 kHz, 4096, not split, loop not reported", 48000.0, 4096, false, false, 4.0, 8.0, 0.0, false },
        { "48 kHz, 4096, not split, loop reported", 48000.0, 4096, false, true, 4.0, 8.0, 0.0, false },
        { "48 kHz, 17, not split, two bars", 48000.0, 17, false, false, 0.0, 8.0, 0.0, false },
        { "22.05 kHz, 1, not split", 22050.0, 1, false, false, 0.0, 4.0, 0.0, false },
        { "44.1 kHz, 512, split", 44100.0, 512, true, true, 0.0, 4.0, 0.0, false },
        { "48 kHz, 512, split, full swing", 48000.0, 512, true, true, 0.0, 4.0, 1.0, false },
        { "48 kHz, 333, not split, full swing", 48000.0, 333, false, true, 0.0, 4.0, 1.0, false },
        // The second bar of "A B" plays B: only a host that reports its loop lets the crossing
        // block know that pattern B comes again, not A of the bar after the loop.
        { "44.1 kHz, 512, not split, A B, second bar looped", 44100.0, 512, false, true, 4.0, 8.0, 0.0, true },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.p().prepareToPlay (c.rate, c.block);
        State s = pattern ({ { 0, 0x1111 }, { 5, 0x8000 } }, { { 2, 0x0101 }, { 5, 0x8000 } });
        s[slot::swing] = (float) c.swing;
        s[slot::play] = c.alternate ? 2.0f : 0.0f;
        useState (rig, s);

        Host host;
        host.rate = c.rate;
        host.loopStart = c.loopStart;
        host.loopEnd = c.loopEnd;
        host.reportsLoop = c.reportsLoop;
        const long long total = 3 * host.loopSamples() + 1000;
        EXPECT_EQ (play (rig, host, total, c.block, c.split), expected (s, host, total)) << c.what;
    }
}

TEST (HostTiming, OnsetsDoNotDependOnTheBlockSize)
{
    for (const double rate : { 22050.0, 44100.0, 48000.0, 96000.0 })
    {
        Onsets first;
        for (const int block : { 1, 17, 64, 512, 4096 })
        {
            Rig rig;
            rig.p().prepareToPlay (rate, block);
            State s = pattern ({ { 0, 0xffff }, { 6, 0x2222 } });
            s[slot::swing] = 0.37f;
            useState (rig, s);
            Host host;
            host.rate = rate;
            host.bpm = 131.0;
            const long long total = (long long) (0.8 * rate);
            const Onsets got = play (rig, host, total, block, false);
            EXPECT_EQ (got, expected (s, host, total)) << rate << " Hz, blocks of " << block;
            if (first.empty())
                first = got;
            EXPECT_EQ (got, first) << rate << " Hz, blocks of " << block;
        }
    }
}

TEST (HostTiming, AStepDueAfterTheLastSampleBeforeTheStopDoesNotSound)
{
    // 44.1 kHz at 120 BPM: step 1 is due half a sample after sample 5512. The host plays samples
    // 0 to 5512 and stops: step 0 sounds, step 1 never does, whatever the last block's length.
    for (const int block : { 5513, 512, 1 })
    {
        Rig rig;
        rig.p().prepareToPlay (44100.0, block);
        useState (rig, pattern ({ { 0, 0x0003 } }));
        Host host;
        host.rate = 44100.0;
        EXPECT_EQ (play (rig, host, 5513, block, false), (Onsets { { 0, 0 } })) << block;
        host.playing = false;
        EXPECT_TRUE (play (rig, host, 5513 + 4096, 512, false).empty()) << block;
    }
}

// Renders the drum engine offline and prints, per case, its real-time factor (audio seconds per
// CPU second of this thread) and its cost per output sample frame. One figure a line,
// "name value unit", for scripts to read.

#include "Bench.h"

#include "engine/Engine.h"
#include "model/OrvataParams.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

using namespace varo::orvata;

namespace
{
double threadSeconds()
{
    timespec ts {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &ts);
    return (double) ts.tv_sec + 1.0e-9 * (double) ts.tv_nsec;
}

/** What a case changes before and during its render. */
struct Case
{
    const char* name;
    int blockSize = 512;
    double seconds = 10.0;
    bool playing = true;
    int house = -1;          // -1: the default kit; 0..3: every lane plays that house's drums
    bool ringing = false;    // long decays, every lane of every house struck again and again
    bool afterPlay = false;  // a busy bar plays and every voice dies away before the measure
};

State busyKit (int house)
{
    State s = defaultState();
    for (int lane = 0; lane < 8; ++lane)
    {
        s[(size_t) stepsSlot (lane, 0)] = 65535.0f; // every 16th step
        s[(size_t) stepsSlot (lane, 0) + 1] = 4369.0f;
        if (house >= 0)
            s[(size_t) soundSlot (lane)] = (float) (house * 8 + lane);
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

void run (const Case& c)
{
    const double fs = 48000.0;
    auto engine = std::make_unique<Engine>();
    engine->prepare (fs);

    State state = busyKit (c.house);
    if (c.ringing)
        for (int lane = 0; lane < 8; ++lane)
        {
            state[(size_t) laneSlot (lane, kDecay)] = getParamSpec (laneSlot (lane, kDecay)).max;
            state[(size_t) stepsSlot (lane, 0)] = 0.0f;
        }

    Transport transport;
    transport.hostSync = true;
    transport.playing = c.playing;
    transport.bpm = 140.0;
    const double q = transport.bpm / 60.0 / fs;

    juce::AudioBuffer<float> buffer (2, c.blockSize);
    std::vector<Hit> hits (8);
    const long long total = (long long) (c.seconds * fs);
    const long long strikeEvery = (long long) (0.25 * fs);
    long long done = 0, nextStrike = 0;
    int strikeHouse = 0;

    const juce::ScopedNoDenormals noDenormals;
    if (c.afterPlay)
    {
        // One bar of the kit, then the transport stops and every voice and the bass end; only
        // what follows is measured.
        const auto quiet = [&engine] {
            for (int lane = 0; lane < 8; ++lane)
                if (! engine->yembaBank().silent (lane) || ! engine->zuntarBank().silent (lane)
                    || ! engine->mavessaBank().silent (lane) || ! engine->quelimarBank().silent (lane))
                    return false;
            return ! engine->quelimarBank().bass.active;
        };
        const long long bar = (long long) (4.0 / q), longest = (long long) (60.0 * fs);
        for (long long at = 0; at < bar || (! quiet() && at < longest); at += c.blockSize)
        {
            transport.playing = at < bar;
            transport.ppqPosition = (double) at * q;
            engine->process (state, buffer, transport, nullptr, 0, nullptr);
        }
        transport.playing = c.playing;
    }
    const double start = threadSeconds();
    while (done < total)
    {
        int hitCount = 0;
        if (c.ringing && done >= nextStrike)
        {
            // Moving every lane to the next house leaves the old voices ringing: up to 32 at once.
            for (int lane = 0; lane < 8; ++lane)
            {
                state[(size_t) soundSlot (lane)] = (float) (strikeHouse * 8 + lane);
                hits[(size_t) lane] = Hit { 0, lane, 1.0f, 0.0f, 1, false };
            }
            hitCount = 8;
            strikeHouse = (strikeHouse + 1) % 4;
            nextStrike += strikeEvery;
        }
        transport.ppqPosition = (double) done * q;
        engine->process (state, buffer, transport, hitCount > 0 ? hits.data() : nullptr, hitCount, nullptr);
        done += c.blockSize;
    }
    const double cpu = threadSeconds() - start;
    const double audio = (double) done / fs;
    std::printf ("%s_rtf %.2f x_realtime\n", c.name, audio / cpu);
    std::printf ("%s_ns %.1f ns_per_frame\n", c.name, 1.0e9 * cpu / (double) done);
}
} // namespace

void runStateBenchmarks(); // host state save and restore, in StateBench.cpp

int main (int argc, char** argv)
{
    // An optional argument picks the cases whose name contains it (for profiling one case).
    const char* only = argc > 1 ? argv[1] : nullptr;
    const auto run = [only] (const Case& c) {
        if (only == nullptr || std::strstr (c.name, only) != nullptr)
            ::run (c);
    };

    Case idle { "idle_transport" };
    idle.playing = false;
    idle.seconds = 20.0;
    run (idle);

    Case afterPlay { "idle_after_play" };
    afterPlay.playing = false;
    afterPlay.afterPlay = true;
    afterPlay.seconds = 20.0;
    run (afterPlay);

    run (Case { "busy_kit_512" });

    Case small { "busy_kit_32" };
    small.blockSize = 32;
    run (small);

    Case ringing { "many_voices" };
    ringing.ringing = true;
    run (ringing);

    const char* houses[] = { "busy_yemba", "busy_zuntar", "busy_mavessa", "busy_quelimar" };
    for (int h = 0; h < 4; ++h)
    {
        Case c { houses[h] };
        c.house = h;
        run (c);
    }

    if (only == nullptr || std::strstr ("state", only) != nullptr)
        runStateBenchmarks();

    varo::bench::runRegistered (only);
    return 0;
}

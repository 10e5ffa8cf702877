#pragma once

#include "engine/Engine.h"
#include "processor/VaroOrvataProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>

#if defined(__SSE__) || defined(__x86_64__)
 #include <xmmintrin.h>
 #define VARO_HAS_MXCSR 1
#else
 #define VARO_HAS_MXCSR 0
#endif

namespace proctest
{

/** Hears every drum trigger and sounds a constant on the lane for a while; keeps everything in
    fixed arrays so that it never allocates inside a block. */
struct Probe : varo::orvata::Engine::TestVoice
{
    struct Start
    {
        int lane;
        float velocity;
        float pitch;
        int sample;
    };

    static constexpr int kMaxStarts = 1024;
    Start starts[kMaxStarts] {};
    int startCount = 0;
    int ringSamples = 0;
    int remaining[8] = {};
    unsigned int csrSeen = 0;
    bool rendered = false;

    void started (int lane, float velocity, float pitch, int sample) override
    {
        if (startCount < kMaxStarts)
            starts[startCount++] = { lane, velocity, pitch, sample };
        remaining[lane] = ringSamples;
    }
    bool sounding (int lane) const override { return remaining[lane] > 0; }
    float render (int lane) override
    {
#if VARO_HAS_MXCSR
        csrSeen = _mm_getcsr();
#endif
        rendered = true;
        --remaining[lane];
        return 0.5f;
    }
};

/** A play head with fixed answers; a test switches fields off to model poorer hosts. */
struct FakePlayHead : juce::AudioPlayHead
{
    bool hasPosition = true, hasPpq = true, hasBpm = true, hasSignature = true, playing = true;
    double bpm = 120.0, ppq = 0.0;
    int numerator = 4;
    double loopStart = 0.0, loopEnd = 0.0;   // a loop that is on when its end lies after its start

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};
        PositionInfo info;
        if (hasBpm)
            info.setBpm (bpm);
        if (hasPpq)
            info.setPpqPosition (ppq);
        if (hasSignature)
            info.setTimeSignature (TimeSignature { numerator, 4 });
        info.setIsPlaying (playing);
        if (loopEnd > loopStart)
        {
            info.setLoopPoints (LoopPoints { loopStart, loopEnd });
            info.setIsLooping (true);
        }
        return info;
    }
};

/** One processor driven like a host drives it, with the probe in its engine. */
struct Rig
{
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 512;

    std::unique_ptr<VaroOrvataProcessor> processor = std::make_unique<VaroOrvataProcessor>();
    Probe probe;
    juce::AudioBuffer<float> buffer { 2, kBlock };

    Rig()
    {
        processor->engine.setTestVoice (&probe);
        processor->prepareToPlay (kRate, kBlock);
    }

    VaroOrvataProcessor& p() { return *processor; }

    /** Sets a slot in its own units, as a host or a MIDI link would. */
    void set (int slot, float value)
    {
        auto* param = processor->slotParams[(size_t) slot];
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    void block (juce::MidiBuffer& midi, int samples = kBlock)
    {
        buffer.setSize (buffer.getNumChannels(), samples, false, false, true);
        buffer.clear();
        processor->processBlock (buffer, midi);
    }

    void block()
    {
        juce::MidiBuffer none;
        block (none);
    }

    /** Marks the hit list so a test can tell which entries the next block wrote. */
    void markHits()
    {
        for (auto& h : processor->hits)
            h.lane = -99;
    }

    varo::orvata::View view()
    {
        varo::orvata::View v;
        processor->engine.copyView (v);
        return v;
    }
};

inline juce::MidiBuffer oneEvent (const juce::MidiMessage& m, int position = 0)
{
    juce::MidiBuffer midi;
    midi.addEvent (m, position);
    return midi;
}

} // namespace proctest

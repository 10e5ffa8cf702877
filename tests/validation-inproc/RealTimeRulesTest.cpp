// The audio callback of the real instrument (every house's voices, the sequencer, the bass,
// routing, auditions and MIDI) keeps the real-time rules: no allocation, no blocking lock and no
// first-use initialisation of a static, from the very first block after prepareToPlay. A checker
// inside a host cannot see into a loaded plug-in; here the processor is linked in.

#include "processor/AllocationCounter.h"
#include "validation-inproc/LockCounter.h"

#include "model/OrvataParams.h"
#include "processor/VaroOrvataProcessor.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace varo::orvata;

namespace
{
constexpr double kRate = 44100.0;
constexpr int kMaxBlock = 512;

/** A playing host transport. */
struct PlayHead : juce::AudioPlayHead
{
    double ppq = 0.0;
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (128.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (playing);
        info.setTimeSignature (TimeSignature { 4, 4 });
        return info;
    }
};

struct Counts
{
    long allocations = 0, locks = 0, inits = 0;
};

/** One instrument prepared as a host prepares it, its blocks counted. */
struct Rig
{
    std::unique_ptr<VaroOrvataProcessor> processor = std::make_unique<VaroOrvataProcessor>();
    PlayHead head;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    juce::Random random { 0x0a110c };
    Counts counts;

    Rig()
    {
        auto& p = *processor;
        auto layout = p.getBusesLayout();
        for (int b = 1; b <= 8; ++b)
            layout.outputBuses.getReference (b) = b % 3 == 0 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        layout.outputBuses.getReference (5) = juce::AudioChannelSet::disabled();
        EXPECT_TRUE (p.setBusesLayout (layout));
        p.ownOutputs = 0b10110101;
        p.setPlayHead (&head);
        buffer.setSize (p.getTotalNumOutputChannels(), kMaxBlock);
        midi.ensureSize (8192);
    }

    ~Rig() { processor->setPlayHead (nullptr); }

    /** Message thread: every parameter to a random value, the sequencer and the bass on. */
    void randomise()
    {
        for (auto* param : processor->getParameters())
            param->setValueNotifyingHost (random.nextFloat());
        for (int s : { slot::seqOn, slot::bassOn })
            processor->slotParams[(size_t) s]->setValueNotifyingHost (1.0f);
        processor->slotParams[slot::output]->setValueNotifyingHost (0.5f);
    }

    /** One block of `n` samples with random notes, controllers and auditions and the events
        of `extra`, counted. */
    void block (int n, const juce::MidiBuffer* extra = nullptr)
    {
        // Built outside the counted scope: the host owns its buffers.
        midi.clear();
        if (extra != nullptr)
            midi.addEvents (*extra, 0, n, 0);
        for (int k = random.nextInt (6); --k >= 0;)
        {
            const int channel = 1 + random.nextInt (16), at = random.nextInt (n);
            switch (random.nextInt (6))
            {
                case 0: midi.addEvent (juce::MidiMessage::noteOff (channel, 24 + random.nextInt (70)), at); break;
                case 1: midi.addEvent (juce::MidiMessage::controllerEvent (channel, random.nextInt (128), random.nextInt (128)), at); break;
                case 2: midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), at); break;
                default: midi.addEvent (juce::MidiMessage::noteOn (channel, 24 + random.nextInt (70), (juce::uint8) (1 + random.nextInt (127))), at); break;
            }
        }
        if (random.nextInt (8) == 0)
            processor->auditionLane (random.nextInt (8), random.nextFloat());
        if (random.nextInt (16) == 0)
            processor->auditionBass (random.nextInt (128));

        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), n);
        view.clear();
        {
            alloctest::CountAllocations allocations;
            locktest::CountLocks locks;
            processor->processBlock (view, midi);
            counts.allocations += allocations.count();
            counts.locks += locks.locks();
            counts.inits += locks.staticInits();
        }
        head.ppq += (double) n / kRate * 128.0 / 60.0;
    }

    /** Several episodes of random settings, each from a fresh prepare, at many block sizes. */
    void play (int episodes)
    {
        static constexpr int sizes[] = { 1, 17, 64, 250, 512, 333, 32 };
        for (int e = 0; e < episodes; ++e)
        {
            randomise();
            processor->prepareToPlay (kRate, kMaxBlock);
            for (int b = 0; b < 300; ++b)
                block (sizes[(size_t) (b + e) % std::size (sizes)]);
        }
    }
};

bool hooksAvailable() { return alloctest::countingAvailable() && locktest::countingAvailable(); }
} // namespace

TEST (RealTimeRules, TheCountersSeeALockAStaticAndAnAllocation)
{
    if (! hooksAvailable())
        GTEST_SKIP() << "the sanitizer owns these calls";

    juce::CriticalSection section;
    std::mutex mutex;
    locktest::CountLocks scope;
    {
        const juce::ScopedLock hold (section);
    }
    {
        const std::lock_guard<std::mutex> hold (mutex);
    }
    {
        const juce::ScopedTryLock attempt (section); // does not block: not counted
    }
    static juce::String firstUse ("made on first use");
    EXPECT_EQ (scope.locks(), 2);
    EXPECT_EQ (scope.staticInits(), 1);
    EXPECT_TRUE (firstUse.isNotEmpty());
}

TEST (RealTimeRules, AudioCallbackNeitherAllocatesNorLocksNorInitialises)
{
    if (! hooksAvailable())
        GTEST_SKIP() << "the sanitizer owns these calls";

    Rig rig;
    rig.play (6);
    EXPECT_EQ (rig.counts.allocations, 0);
    EXPECT_EQ (rig.counts.locks, 0);
    EXPECT_EQ (rig.counts.inits, 0);
}

TEST (RealTimeRules, AudioCallbackWithChannelFilterNeitherAllocatesNorLocks)
{
    if (! hooksAvailable())
        GTEST_SKIP() << "the sanitizer owns these calls";

    // The filter copies every block through its own buffer.
    Rig rig;
    rig.processor->channel = 10;
    rig.processor->programChange = false;
    rig.play (2);
    EXPECT_EQ (rig.counts.allocations, 0);
    EXPECT_EQ (rig.counts.locks, 0);
    EXPECT_EQ (rig.counts.inits, 0);
}

// A link sets its parameter's own value in the block and leaves telling the host (and the
// framework's listener locks that takes) to the message thread's tick.
TEST (RealTimeRules, LearnedControllersMoveParametersWithoutLocking)
{
    if (! hooksAvailable())
        GTEST_SKIP() << "the sanitizer owns these calls";

    Rig rig;
    auto& map = *rig.processor->midiMap;
    // Controllers 20..29 drive a spread of slots and a pad axis; controller 30 steps a knob and
    // note 60 flips a switch.
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE (map.linkUser (varo::MidiMap::Source::cc, 1, 20 + k, k == 9 ? kNumParams : 9 + k * 37));
    ASSERT_TRUE (map.storeLink (map.user, varo::MidiMap::Source::cc, 1, 30, 10, varo::MidiMap::packMode (varo::MidiMap::relativeOffset, 0.0, 1.0, false, false)));
    ASSERT_TRUE (map.storeLink (map.user, varo::MidiMap::Source::note, 1, 60, 16, 0));
    rig.randomise();
    rig.processor->prepareToPlay (kRate, kMaxBlock);

    auto* target = rig.processor->slotParams[9];
    const float before = target->getValue();
    juce::MidiBuffer controllers;
    for (int b = 0; b < 200; ++b)
    {
        controllers.clear();
        for (int k = 0; k < 10; ++k)
            controllers.addEvent (juce::MidiMessage::controllerEvent (1, 20 + k, (b * 13 + k) % 128), k);
        controllers.addEvent (juce::MidiMessage::controllerEvent (1, 30, 60 + b % 9), 10);
        controllers.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 11);
        rig.block (256, &controllers);
    }
    EXPECT_NE (target->getValue(), before) << "the link moved its parameter";
    EXPECT_EQ (rig.counts.allocations, 0);
    EXPECT_EQ (rig.counts.locks, 0);
}

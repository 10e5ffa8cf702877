// A MIDI link sets its parameter's own value on the audio thread and tells no one; the message
// thread's notifyHost later tells the parameter's listeners (the host and the parameter tree
// among them). The sound follows in the same block, and a value something else set after the
// move is never overwritten by that late report.

#include "MidiRig.h"
#include "processor/MidiProcessorRig.h"

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using varo::MidiMap;
using Source = varo::MidiMap::Source;
using varo::miditest::MidiMapTest;

constexpr int kKnob = 9;
constexpr int kStepped = 11;

/** What a parameter's listeners hear. */
struct Heard : juce::AudioProcessorParameter::Listener
{
    std::vector<float> values;
    int gestures = 0;

    void parameterValueChanged (int, float v) override { values.push_back (v); }
    void parameterGestureChanged (int, bool) override { ++gestures; }
};

TEST_F (MidiMapTest, MovesAreToldOnceAtTheTickWithTheValueTheParameterHolds)
{
    // A stepped parameter rounds what a link writes: the report carries the rounded value.
    targets.owned[kStepped] = std::make_unique<juce::AudioParameterInt> (juce::ParameterID { "stepped", 1 }, "STEPPED", 0, 10, 0);
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 1, kKnob, 0);
    m.storeLink (m.user, Source::cc, 1, 3, kStepped, 0);
    Heard knob, stepped;
    targets[kKnob].addListener (&knob);
    targets[kStepped].addListener (&stepped);

    send ({ cc (1, 1, 127), cc (1, 3, 40) });
    EXPECT_EQ (value (kKnob), 1.0f) << "the value is in place at once";
    EXPECT_FLOAT_EQ (value (kStepped), 0.3f);
    EXPECT_TRUE (knob.values.empty() && stepped.values.empty()) << "nothing is told on the audio thread";
    EXPECT_TRUE (m.isMoved (kKnob));

    m.notifyHost();
    EXPECT_EQ (knob.values, std::vector<float> { 1.0f });
    EXPECT_EQ (stepped.values, std::vector<float> { value (kStepped) });
    EXPECT_EQ (knob.gestures, 0) << "a parameter outside any processor has no host to tell of a gesture";
    EXPECT_FALSE (m.isMoved (kKnob));
    m.notifyHost();
    EXPECT_EQ (knob.values.size(), 1u) << "told once";

    // Several moves between two ticks: the last is told.
    send ({ cc (1, 1, 0) });
    send ({ cc (1, 1, 64) });
    m.notifyHost();
    EXPECT_EQ (knob.values, (std::vector<float> { 1.0f, 64.0f / 127.0f }));

    targets[kKnob].removeListener (&knob);
    targets[kStepped].removeListener (&stepped);
}

TEST_F (MidiMapTest, AValueSetAfterAMoveIsNotOverwrittenByTheTick)
{
    auto& m = makeMap();
    m.storeLink (m.user, Source::cc, 1, 1, kKnob, 0);
    m.storeLink (m.user, Source::cc, 1, 2, kKnob, MidiMap::packMode (MidiMap::relativeOffset, 0.0, 1.0, false, false));
    Heard heard;
    targets[kKnob].addListener (&heard);

    send ({ cc (1, 1, 127) });
    targets[kKnob].setValueNotifyingHost (0.25f);   // the host's automation, after the move
    m.notifyHost();
    EXPECT_EQ (value (kKnob), 0.25f);
    EXPECT_EQ (heard.values, std::vector<float> { 0.25f }) << "only the host's own change";
    EXPECT_FALSE (m.isMoved (kKnob));

    // The next move starts from the host's value and is told in turn.
    send ({ cc (1, 2, 65) });
    m.notifyHost();
    EXPECT_EQ (heard.values, (std::vector<float> { 0.25f, 0.25f + 1.0f / 128.0f }));

    targets[kKnob].removeListener (&heard);
}

// The audio thread moves knobs in short bursts while the message thread reports without pause;
// after each burst one more report must leave the listeners knowing every knob's last value, so
// a move that lands while a report is under way is never dropped.
TEST_F (MidiMapTest, EveryMoveReachesTheListenersWhileReportsRun)
{
    constexpr int kKnobs = 8, kBursts = 2000;
    auto& m = makeMap();
    std::vector<int> knobs;
    for (int t = kKnob; (int) knobs.size() < kKnobs; ++t)
        if (! targets[t].isBoolean())
            knobs.push_back (t);
    std::vector<Heard> heard ((size_t) kKnobs);
    for (int k = 0; k < kKnobs; ++k)
    {
        m.storeLink (m.user, Source::cc, 1, 1 + k, knobs[(size_t) k], 0);
        targets[knobs[(size_t) k]].addListener (&heard[(size_t) k]);
    }

    std::atomic<int> started { -1 }, finished { -1 };
    std::thread audio ([&] {
        juce::MidiBuffer midi;
        for (int burst = 0; burst < kBursts; ++burst)
        {
            while (started.load() < burst) {}
            for (int b = 0; b < 1 + burst % 3; ++b)
            {
                midi.clear();
                for (int k = 0; k < kKnobs; ++k)
                    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1 + k, (burst * 7 + b * 3 + k) % 128), k);
                m.process (midi);
            }
            finished.store (burst);
        }
    });

    int untold = 0;
    for (int burst = 0; burst < kBursts; ++burst)
    {
        started.store (burst);
        while (finished.load() < burst)
            m.notifyHost();
        m.notifyHost();
        for (int k = 0; k < kKnobs; ++k)
        {
            const auto& values = heard[(size_t) k].values;
            untold += ! values.empty() && values.back() == value (knobs[(size_t) k]) ? 0 : 1;
        }
    }
    audio.join();
    for (int k = 0; k < kKnobs; ++k)
        targets[knobs[(size_t) k]].removeListener (&heard[(size_t) k]);
    EXPECT_EQ (untold, 0);
}

//==============================================================================
// Through the processor: the block's own values, the tree's copy and the host's listener.

constexpr int kTune = 8;   // lane 1 tune: a skewed continuous slot

/** What the host hears of the processor's parameters. */
struct HostEar : juce::AudioProcessorListener
{
    std::vector<std::pair<int, float>> changes;
    int begins = 0, ends = 0;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float v) override { changes.emplace_back (index, v); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++begins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++ends; }
};

class MidiHostNotify : public midiproc::ProcessorMidiTest
{
public:
    void SetUp() override
    {
        ProcessorMidiTest::SetUp();
        link (Source::cc, 1, 40, kTune);
        setValue (kTune, 0.0f);
        p().addListener (&ear);
    }

    void TearDown() override
    {
        p().removeListener (&ear);
        ProcessorMidiTest::TearDown();
    }

    juce::RangedAudioParameter& tune() { return *p().slotParams[(size_t) kTune]; }
    float live() { return tune().convertFrom0to1 (tune().getValue()); }   // the value in its own units
    float treeCopy() { return p().slotValues[(size_t) kTune]->load(); }

    HostEar ear;
};

TEST_F (MidiHostNotify, TheBlockSoundsAMoveAndTheHostHearsItAtTheTick)
{
    const float before = treeCopy();
    send ({ midiproc::cc (1, 40, 127) });
    EXPECT_EQ (p().state[(size_t) kTune], live()) << "the block sounds the move";
    EXPECT_NE (live(), before);
    EXPECT_EQ (treeCopy(), before) << "the tree's copy waits for the tick";
    EXPECT_TRUE (ear.changes.empty());

    tick();
    ASSERT_EQ (ear.changes.size(), 1u);
    EXPECT_EQ (ear.changes[0].first, tune().getParameterIndex());
    EXPECT_EQ (ear.changes[0].second, tune().getValue());
    EXPECT_EQ (ear.begins, 1);
    EXPECT_EQ (ear.ends, 1);
    EXPECT_EQ (treeCopy(), live());

    send ({});
    EXPECT_EQ (p().state[(size_t) kTune], live()) << "later blocks read it from the tree's copy";
}

TEST_F (MidiHostNotify, HostAutomationAfterAMoveStands)
{
    send ({ midiproc::cc (1, 40, 127) });
    tune().setValueNotifyingHost (0.25f);   // as a wrapper applies automation before a block
    send ({});
    EXPECT_EQ (p().state[(size_t) kTune], live()) << "the host's value sounds";
    EXPECT_FLOAT_EQ (tune().getValue(), 0.25f);

    tick();
    EXPECT_EQ (ear.changes.size(), 1u) << "only the host's own change: nothing stale from the tick";
    EXPECT_FLOAT_EQ (tune().getValue(), 0.25f);
    EXPECT_EQ (treeCopy(), live());

    // With the link in place, a later move wins in turn.
    send ({ midiproc::cc (1, 40, 0) });
    tick();
    ASSERT_EQ (ear.changes.size(), 2u);
    EXPECT_EQ (ear.changes[1].second, 0.0f);
    EXPECT_EQ (treeCopy(), live());
}

TEST_F (MidiHostNotify, AWholeStateRightAfterAMoveTakesIt)
{
    const float before = treeCopy();

    // A saved state holds a move made since the last tick.
    send ({ midiproc::cc (1, 40, 127) });
    const float moved = live();
    const auto saved = p().makeStateTree().getChildWithProperty ("id", tune().paramID);
    EXPECT_EQ ((float) saved.getProperty ("value"), moved);

    // A preset that sets the value the knob had before the move wins over the move.
    send ({ midiproc::cc (1, 40, 100) });
    varo::orvata::State values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = p().slotValues[i]->load();
    values[(size_t) kTune] = before;
    p().setValues (values, "TEST");
    tick();
    EXPECT_EQ (live(), before);
    EXPECT_EQ (treeCopy(), before);
}
} // namespace

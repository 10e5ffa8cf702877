// Step recording end to end: drum notes played through processBlock while REC is armed and the
// sequencer runs become pattern steps at the processor's tick, one undo step per pass.

#include "processor/MidiProcessorRig.h"

#include "model/OrvataParams.h"
#include "views/HistoryPanel.h"

#include <gtest/gtest.h>

using namespace midiproc;
using namespace varo::orvata;

namespace
{
// One General MIDI drum note per lane.
constexpr int kLaneNote[8] = { 36, 38, 39, 37, 45, 42, 46, 49 };

// Lists the newest step first, the order in which undo would take them back.
juce::StringArray labels (const juce::UndoManager& undo)
{
    juce::StringArray out;
    for (const auto& name : undo.getUndoDescriptions())
        out.add (ui::HistoryPanel::labelOf (name));
    return out;
}
} // namespace

class RecordingPass : public ProcessorMidiTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below already use its rig and processor.
        ProcessorMidiTest::SetUp();
        p().setPlayHead (&head);
        rig->set (slot::seqOn, 1.0f);
        for (int lane = 0; lane < 8; ++lane)
            for (int pattern = 0; pattern < 8; ++pattern)
                for (int k = 0; k < 2; ++k)
                    rig->set (stepsSlot (lane, pattern) + k, 0.0f);
        (void) p().parameters.copyState();
        // copyState above pushes the waiting parameter values into the tree. Cleared before that,
        // the history would later receive the zeroed steps as a step of its own and upset the
        // label checks.
        p().undoManager.clearUndoHistory();
        ASSERT_TRUE (p().toggleRecording());
    }

    void TearDown() override
    {
        // Detached while the processor still exists, before the base fixture tears down.
        p().setPlayHead (nullptr);
        ProcessorMidiTest::TearDown();
    }

    /** A block at `step` of the bar holding each lane's drum note at the given velocity. */
    void hit (int step, std::initializer_list<std::pair<int, int>> laneVelocities)
    {
        head.playing = true;
        // Four steps to a quarter note: step 9 is at 2.25.
        head.ppq = step * 0.25;
        juce::MidiBuffer midi;
        int at = 0;
        for (const auto& [lane, velocity] : laneVelocities)
            midi.addEvent (juce::MidiMessage::noteOn (10, kLaneNote[lane], (juce::uint8) velocity), at++);
        rig->block (midi);
    }

    void hit (int lane, int step, int velocity) { hit (step, { { lane, velocity } }); }

    // The flag alone does nothing; the processor learns of the stop when a block runs.
    void stopped()
    {
        head.playing = false;
        rig->block();
    }

    /** Steps set in pattern A over all lanes. */
    int countSteps (int pattern = 0)
    {
        // getStep gives 0 for off, 1 for set and 2 for accented, so an accented step counts once.
        int n = 0;
        for (int lane = 0; lane < 8; ++lane)
            for (int s = 0; s < 16; ++s)
                n += p().getStep (lane, pattern, s) > 0 ? 1 : 0;
        return n;
    }

    proctest::FakePlayHead head;
};

TEST_F (RecordingPass, HitsLandOnTheNearestStepAndOnlyEverAdd)
{
    struct Case
    {
        int lane, step, before, velocity, after;
    };
    const Case cases[] = {
        { 0, 0, 0, 100, 1 },    // 0.787: set, not accented
        { 1, 3, 0, 102, 2 },    // 0.803: accented
        { 2, 5, 2, 30, 2 },     // a soft hit keeps an accent
        { 3, 7, 1, 127, 2 },    // a hard hit adds one
        { 4, 9, 1, 40, 1 },
        { 7, 15, 0, 1, 1 },
    };
    // Painting makes undo steps of its own, so the history is cleared afterwards to leave just the
    // recording.
    for (const auto& c : cases)
        p().paintStep (c.lane, 0, c.step, c.before);
    p().undoManager.clearUndoHistory();

    for (const auto& c : cases)
        hit (c.lane, c.step, c.velocity);
    // Between two steps the nearer one takes the hit.
    head.ppq = 2.0 * 0.25 + 0.1;
    // Position 0.6 is 2.4 steps, which rounds to step 2. Lane 5 has no entry in the table, so this
    // hit brings the total to seven.
    auto late = proctest::oneEvent (juce::MidiMessage::noteOn (10, kLaneNote[5], (juce::uint8) 90));
    rig->block (late);
    // Hits wait in the record ring until a tick writes them. This single tick writes all seven as
    // one undo step.
    tick();

    for (const auto& c : cases)
        EXPECT_EQ (p().getStep (c.lane, 0, c.step), c.after) << "lane " << c.lane;
    EXPECT_EQ (p().getStep (5, 0, 2), 1);
    EXPECT_EQ (countSteps(), 7);
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ("REC  PATTERN A"));
}

TEST_F (RecordingPass, TheLabelNamesThePatternOfTheFirstChange)
{
    rig->set (slot::play, 4.0f);   // "C"
    (void) p().parameters.copyState();
    p().undoManager.clearUndoHistory();
    hit (1, 2, 90);
    hit (1, 3, 90);
    tick();
    // Pattern index 2 is C. Pattern A must stay empty, so the hits followed the pattern being
    // played.
    EXPECT_EQ (p().getStep (1, 2, 2), 1);
    EXPECT_EQ (countSteps (0), 0);
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ("REC  PATTERN C"));
}

TEST_F (RecordingPass, TicksOfOnePassAreOneUndoStep)
{
    // Steps 0, 4 and 8 on lanes 0 to 2, each with its own tick. The ticks share one transaction,
    // so one undo removes all three.
    for (int t = 0; t < 3; ++t)
    {
        hit (t, 4 * t, 90);
        tick();
    }
    EXPECT_EQ (countSteps(), 3);
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ("REC  PATTERN A"));

    p().undoManager.undo();
    EXPECT_EQ (countSteps(), 0);
}

TEST_F (RecordingPass, AnythingElseInTheHistoryStartsANewStep)
{
    hit (0, 0, 90);
    tick();

    // A knob moved as a step of its own.
    p().undoManager.beginNewTransaction (ui::HistoryPanel::name ("KNOB"));
    // copyState below moves the knob's value into the tree now, so the KNOB transaction holds
    // something before the next hit arrives.
    rig->set (laneSlot (0, kTone), 0.9f);
    (void) p().parameters.copyState();
    hit (0, 1, 90);
    tick();

    // A transaction begun with nothing in it yet (a click that changed nothing).
    p().undoManager.beginNewTransaction (ui::HistoryPanel::name ("CLICK"));
    hit (0, 2, 90);
    tick();
    // Newest first: the hits on steps 2 and 1, the knob, then the hit on step 0. CLICK is absent
    // because it held no change, yet it still split the recording.
    const juce::StringArray three ({ "REC  PATTERN A", "REC  PATTERN A", "KNOB", "REC  PATTERN A" });
    EXPECT_EQ (labels (p().undoManager), three);

    // An undo: the recorded step of the last tick goes, the next hit opens a new step.
    p().undoManager.undo();
    // The undo removed the step 2 recording and this hit adds one, so the labels read as before
    // while the pattern differs.
    hit (0, 3, 90);
    tick();

    EXPECT_EQ (labels (p().undoManager), three);
    EXPECT_EQ (p().getStep (0, 0, 2), 0);
    EXPECT_EQ (p().getStep (0, 0, 3), 1);
}

TEST_F (RecordingPass, AStopEndsThePass)
{
    hit (0, 0, 90);
    tick();
    stopped();
    // The pass is closed by the tick after the stopped block, so the next hit opens a second undo
    // step.
    tick();
    EXPECT_FALSE (p().recordStepOpen);

    hit (0, 4, 90);
    tick();
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ({ "REC  PATTERN A", "REC  PATTERN A" }));
}

TEST_F (RecordingPass, AtMostSixtyFourHitsATick)
{
    // 100 hits on 100 different steps, all before one tick.
    for (int step = 0; step < 13; ++step)
    {
        // Twelve steps of eight lanes and one of four make 100 distinct cells, so each hit written
        // adds exactly one to countSteps.
        const int lanes = step < 12 ? 8 : 4;
        juce::MidiBuffer midi;
        for (int lane = 0; lane < lanes; ++lane)
            midi.addEvent (juce::MidiMessage::noteOn (10, kLaneNote[lane], (juce::uint8) 90), lane);
        head.ppq = step * 0.25;
        rig->block (midi);
    }
    ASSERT_EQ (p().engine.getRecordRing().size(), 100);

    tick();
    EXPECT_EQ (countSteps(), 64);
    // The first tick leaves 36 hits in the ring. This one writes them into the same undo step.
    tick();
    EXPECT_EQ (countSteps(), 100);
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ("REC  PATTERN A"));
}

TEST_F (RecordingPass, WhileRecIsOffHitsAreDrainedAndDropped)
{
    hit (0, 0, 90);
    EXPECT_FALSE (p().toggleRecording());   // writes the waiting hit first
    EXPECT_EQ (countSteps(), 1);
    EXPECT_FALSE (p().recordStepOpen);

    auto& ring = p().engine.getRecordRing();
    // Pushed straight into the ring while REC is off. The limit of 64 a tick holds for dropping
    // too: 70 leave 6, and the next tick takes those without setting a step.
    for (int i = 0; i < 70; ++i)
        ASSERT_TRUE (ring.push ({ i % 8, 0, i % 16, 1.0f }));
    tick();
    EXPECT_EQ (ring.size(), 6);
    tick();
    EXPECT_EQ (ring.size(), 0);
    EXPECT_EQ (countSteps(), 1);
}

TEST_F (RecordingPass, RecordsOutOfRangeAreClamped)
{
    rig->block();   // the sequencer runs
    // Lane, pattern, step and velocity: lane 12 becomes 7, pattern -3 becomes 0 and step 40
    // becomes 15, while 0.9 is loud enough for an accent. The second record meets the opposite
    // limits.
    ASSERT_TRUE (p().engine.getRecordRing().push ({ 12, -3, 40, 0.9f }));
    ASSERT_TRUE (p().engine.getRecordRing().push ({ -1, 9, -5, 0.5f }));
    tick();
    EXPECT_EQ (p().getStep (7, 0, 15), 2);
    EXPECT_EQ (p().getStep (0, 7, 0), 1);
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ("REC  PATTERN A"));
}

TEST_F (RecordingPass, TheRecActionWritesFirstAndEndsThePass)
{
    hit (0, 0, 90);
    tick();
    // Left waiting without a tick, so the REC OFF action must write it before recording is
    // switched off.
    hit (0, 1, 90);

    map().pendingAction.exchange (9);
    EXPECT_EQ (tickLines(), juce::StringArray ("MIDI  |  REC OFF"));
    EXPECT_EQ (p().getStep (0, 0, 1), 1);
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ("REC  PATTERN A"));

    // The same action arms REC again. That is a new pass, so the hit after it gets its own undo
    // step.
    map().pendingAction.exchange (9);
    EXPECT_EQ (tickLines(), juce::StringArray ("MIDI  |  REC"));
    hit (0, 2, 90);
    tick();
    EXPECT_EQ (labels (p().undoManager), juce::StringArray ({ "REC  PATTERN A", "REC  PATTERN A" }));
}

TEST_F (RecordingPass, StoppingTheStandaloneClockWritesFirstAndEndsThePass)
{
    // Replaces the processor prepared in SetUp, so the sequencer, the empty pattern and the armed
    // REC have to be set up again. No fake play head is attached; the PLAY and STOP actions run
    // the clock.
    makeRig (juce::AudioProcessor::wrapperType_Standalone);
    rig->set (slot::seqOn, 1.0f);
    for (int lane = 0; lane < 8; ++lane)
        for (int k = 0; k < 2; ++k)
            rig->set (stepsSlot (lane, 0) + k, 0.0f);
    (void) p().parameters.copyState();
    p().undoManager.clearUndoHistory();
    p().toggleRecording();

    map().pendingAction.exchange (10);   // PLAY
    // Carries out PLAY before the block, so the note arrives while the clock runs.
    tick();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 110), 0);
    rig->block (midi);

    map().pendingAction.exchange (11);   // STOP
    EXPECT_EQ (tickLines(), juce::StringArray ("MIDI  |  STOP"));
    // Velocity 110 is 0.866, above the accent level. STOP writes the hit and ends the pass, but
    // REC stays armed.
    EXPECT_EQ (p().getStep (0, 0, 0), 2);
    EXPECT_FALSE (p().recordStepOpen);
    EXPECT_TRUE (p().recording);
}

// Step, bass, song and routing edits: the slots they write, the gestures, and their undo steps.

#include "processor/VaroOrvataProcessor.h"

#include "model/OrvataParams.h"
#include "processor/OutputRouting.h"
#include "views/HistoryPanel.h"

#include <gtest/gtest.h>

#include <map>

using namespace varo::orvata;
using varo::orvata::ui::HistoryPanel;

namespace
{
/** Counts gestures and host-notified writes per parameter index. */
struct HostLog : juce::AudioProcessorListener
{
    // Looking up an index with [] creates it with a count of 0. That suits checks on silent
    // parameters, but a test that reads size() must not do such lookups first.
    std::map<int, int> writes;
    std::map<int, int> gestures;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { ++writes[index]; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++gestures[index]; }

    int totalWrites() const
    {
        int n = 0;
        for (const auto& w : writes)
            n += w.second;
        return n;
    }
};

// Reads the plain value, in the parameter's own units, and not the 0 to 1 value that hosts see.
float valueOf (VaroOrvataProcessor& p, int slotIndex)
{
    return p.slotValues[(size_t) slotIndex]->load();
}

/** A processor whose patterns are all empty, so each test sets exactly what it reads. */
std::unique_ptr<VaroOrvataProcessor> quietProcessor()
{
    auto p = std::make_unique<VaroOrvataProcessor>();
    State s = defaultState();
    // Each lane and pattern owns two neighbouring slots, the step mask and then the accent mask.
    // Each bass pattern owns seven slots in a row.
    for (int lane = 0; lane < 8; ++lane)
        for (int pattern = 0; pattern < 8; ++pattern)
            s[(size_t) stepsSlot (lane, pattern)] = s[(size_t) stepsSlot (lane, pattern) + 1] = 0.0f;
    for (int pattern = 0; pattern < 8; ++pattern)
        for (int k = 0; k < 7; ++k)
            s[(size_t) (bassSlot (pattern) + k)] = 0.0f;
    p->setValues (s, HistoryPanel::name ("QUIET"));
    // Filling in the empty patterns is itself an undoable step, so the history is cleared;
    // otherwise a test's canUndo or undo could reach back into this setup.
    p->undoManager.clearUndoHistory();
    return p;
}
} // namespace

// A transaction name is the label, the separator 0x1f and the time in milliseconds. The clock is
// read on both sides of the call because the exact time cannot be known. A name without the
// separator is its own label.
TEST (Editing, TransactionNamesCarryALabelAndTheTime)
{
    const auto before = juce::Time::currentTimeMillis();
    const auto name = HistoryPanel::name ("PRESET  HOUSE");
    const auto after = juce::Time::currentTimeMillis();

    ASSERT_TRUE (name.startsWith (juce::String ("PRESET  HOUSE") + juce::String::charToString (0x1f)));
    const auto millis = name.fromFirstOccurrenceOf (juce::String::charToString (0x1f), false, false).getLargeIntValue();
    EXPECT_GE (millis, before);
    EXPECT_LE (millis, after);
    EXPECT_EQ (HistoryPanel::labelOf (name), "PRESET  HOUSE");
    EXPECT_EQ (HistoryPanel::labelOf ("PLAIN"), "PLAIN");
}

// The expected slots are written as numbers, so a change in the parameter layout fails here. Lane
// 7, pattern 7 gives 198 + 56 + 14 = 268, and step 15 is bit 15 of that mask.
TEST (Editing, StepsLandInTheirPatternsMasks)
{
    struct Case
    {
        int lane, pattern, step, slot, bit;
    };
    const Case cases[] = {
        { 3, 2, 0, 128, 0 },  // C: 112 + 4 lane + 2 pattern
        { 3, 4, 0, 230, 0 },  // E: 198 + 8 lane + 2 pattern
        { 3, 1, 0, 58, 0 },   // B: 17 + 13 lane + 2 pattern
        { 0, 0, 7, 17, 7 },
        { 7, 7, 15, 268, 15 },
        { 9, -1, 20, 108, 15 }, // clamped to lane 7, pattern A, step 15
    };
    for (const auto& c : cases)
    {
        auto p = quietProcessor();
        p->paintStep (c.lane, c.pattern, c.step, 2);
        // Level 2 sets the same bit in the step mask and in the accent mask after it; level 1 sets
        // only the first, and level 0 clears both.
        EXPECT_EQ (maskOf (valueOf (*p, c.slot)), 1 << c.bit) << c.slot;
        EXPECT_EQ (maskOf (valueOf (*p, c.slot + 1)), 1 << c.bit) << c.slot;
        EXPECT_EQ (p->getStep (c.lane, c.pattern, c.step), 2);

        p->paintStep (c.lane, c.pattern, c.step, 1);
        EXPECT_EQ (p->getStep (c.lane, c.pattern, c.step), 1);
        p->paintStep (c.lane, c.pattern, c.step, 0);
        EXPECT_EQ (p->getStep (c.lane, c.pattern, c.step), 0);
        EXPECT_EQ (valueOf (*p, c.slot + 1), 0.0f) << "turning a step off clears its accent";
    }

    // An accent without its step reads as off.
    auto p = quietProcessor();
    // Slot 18 is the accent mask of lane 0, pattern A, and the value 1 is its first step. It is
    // written as a host would do it, because paintStep does not set an accent without its step.
    p->slotParams[18]->setValueNotifyingHost (p->slotParams[18]->convertTo0to1 (1.0f));
    EXPECT_EQ (p->getStep (0, 0, 0), 0);
}

// A mask that keeps its value gets neither a gesture nor a write, so the host is not told of
// changes that did not happen.
TEST (Editing, PaintStepWritesOnlyTheMasksThatChange)
{
    struct Case
    {
        const char* what;
        int from, to;
        int stepWrites, accentWrites;
    };
    const Case cases[] = {
        { "off to accented", 0, 2, 1, 1 },
        { "accented to on", 2, 1, 0, 1 },
        { "on to on", 1, 1, 0, 0 },
        { "off to off", 0, 0, 0, 0 },
        { "accented to off", 2, 0, 1, 1 },
    };
    for (const auto& c : cases)
    {
        auto p = quietProcessor();
        // The starting level is painted before the listener is added, so the log holds only the
        // edit under test.
        p->paintStep (2, 0, 5, c.from);
        HostLog log;
        p->addListener (&log);
        p->paintStep (2, 0, 5, c.to);
        p->removeListener (&log);
        const int steps = stepsSlot (2, 0);
        EXPECT_EQ (log.writes[steps], c.stepWrites) << c.what;
        EXPECT_EQ (log.writes[steps + 1], c.accentWrites) << c.what;
        EXPECT_EQ (log.gestures[steps] + log.gestures[steps + 1], c.stepWrites + c.accentWrites) << c.what;
        EXPECT_EQ (log.totalWrites(), c.stepWrites + c.accentWrites) << c.what;
    }
}

// Slots 315 to 317 are bit masks with one bit per step. Notes are packed four to a slot in 5-bit
// fields, 20 bits in all: step 5 is the second field of the second note slot, 319, so note 7 is
// stored as 7 << 5, or 224.
TEST (Editing, PaintBassWritesLevelNoteAndSlide)
{
    auto p = quietProcessor();
    p->paintBass (0, 5, 2, 7, true);
    EXPECT_EQ (maskOf (valueOf (*p, 315)), 1 << 5);
    EXPECT_EQ (maskOf (valueOf (*p, 316)), 1 << 5);
    EXPECT_EQ (maskOf (valueOf (*p, 317)), 1 << 5);
    EXPECT_EQ (nearestInt (valueOf (*p, 319), 0, 0xfffff), 7 << 5);

    // Off with an out-of-range note: the bits clear, the note is kept clamped to 24.
    p->paintBass (0, 5, 0, 30, false);
    EXPECT_EQ (valueOf (*p, 315), 0.0f);
    EXPECT_EQ (valueOf (*p, 316), 0.0f);
    EXPECT_EQ (valueOf (*p, 317), 0.0f);
    EXPECT_EQ (nearestInt (valueOf (*p, 319), 0, 0xfffff), 24 << 5);

    // Other steps of the same word keep their notes; the last pattern's last step is the top field.
    p->paintBass (0, 4, 1, 3, false);
    // Step 4 shares slot 319 with step 5 but uses the lowest field, so the result is 768 + 3 =
    // 771.
    EXPECT_EQ (nearestInt (valueOf (*p, 319), 0, 0xfffff), (24 << 5) | 3);
    // Pattern 12 is clamped to 7 and step 99 to 15. That pattern starts at 315 + 7 * 7 = 364, and
    // its last step is the top field of its last slot, 370.
    p->paintBass (12, 99, 1, 24, false);
    EXPECT_EQ (bassSlot (7), 364);
    EXPECT_EQ (maskOf (valueOf (*p, 364)), 1 << 15);
    EXPECT_EQ (nearestInt (valueOf (*p, 370), 0, 0xfffff), 24 << 15);

    HostLog log;
    p->addListener (&log);
    p->paintBass (7, 15, 1, 24, false);
    p->removeListener (&log);
    EXPECT_EQ (log.totalWrites(), 0) << "nothing changed, nothing sent";
}

// The length is clamped to 1 to 32 before it is stored and before the label is made, so a request
// for 40 reads as 32 slots.
TEST (Editing, SongLengthIsANamedStepOfItsOwn)
{
    struct Case
    {
        int request, length;
        const char* label;
    };
    const Case cases[] = {
        { 0, 1, "SONG  1 SLOT" },
        { 1, 1, "SONG  1 SLOT" },
        { 5, 5, "SONG  5 SLOTS" },
        { 40, 32, "SONG  32 SLOTS" },
    };
    for (const auto& c : cases)
    {
        VaroOrvataProcessor p;
        const float before = valueOf (p, slot::songLength);
        p.setSongLength (c.request);
        EXPECT_EQ (valueOf (p, slot::songLength), (float) c.length);
        // If the request equals the starting length there is no change to undo, so the history is
        // checked only when the value moved.
        if (before != (float) c.length)
        {
            EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), c.label);
            ASSERT_TRUE (p.undoManager.undo());
            EXPECT_EQ (valueOf (p, slot::songLength), before);
        }
    }

    // The current length still makes a gesture.
    VaroOrvataProcessor p;
    HostLog log;
    p.addListener (&log);
    p.setSongLength ((int) valueOf (p, slot::songLength));
    p.removeListener (&log);
    EXPECT_EQ (log.gestures[slot::songLength], 1);
}

// The paint calls open no transaction of their own. The view opens one for a whole stroke, and a
// single undo then takes back every step painted in it.
TEST (Editing, StepEditsJoinTheTransactionTheViewOpened)
{
    auto p = quietProcessor();
    const auto name = HistoryPanel::name ("STEP  KICK");
    p->undoManager.beginNewTransaction (name);
    p->paintStep (0, 0, 3, 2);
    p->paintStep (0, 0, 4, 1);
    EXPECT_EQ (p->undoManager.getUndoDescription(), name);

    ASSERT_TRUE (p->undoManager.undo());
    EXPECT_EQ (p->getStep (0, 0, 3), 0);
    EXPECT_EQ (p->getStep (0, 0, 4), 0);
    ASSERT_TRUE (p->undoManager.redo());
    EXPECT_EQ (p->getStep (0, 0, 3), 2);
    EXPECT_EQ (p->getStep (0, 0, 4), 1);

    // A new transaction keeps the bass edit apart from the steps before it, so this undo removes
    // the bass alone.
    p->undoManager.beginNewTransaction (HistoryPanel::name ("BASS"));
    p->paintBass (2, 0, 1, 12, true);
    EXPECT_EQ (HistoryPanel::labelOf (p->undoManager.getUndoDescription()), "BASS");
    ASSERT_TRUE (p->undoManager.undo());
    EXPECT_EQ (valueOf (*p, bassSlot (2)), 0.0f);
}

TEST (Editing, SetValuesIsOneNamedStepThatSendsOnlyTheChanges)
{
    auto p = quietProcessor();
    const int generation = p->midiMap->generation.load();
    State s {};
    // A copy of the values the processor already has, so the first setValues finds nothing to send
    // and leaves nothing to undo.
    for (int i = 0; i < kNumParams; ++i)
        s[(size_t) i] = valueOf (*p, i);

    HostLog log;
    p->addListener (&log);
    p->setValues (s, HistoryPanel::name ("PRESET  SAME"));
    EXPECT_EQ (log.totalWrites(), 0);
    EXPECT_FALSE (p->undoManager.canUndo());

    const State before = s;
    s[slot::tempo] = 97.0f;
    s[(size_t) laneSlot (2, kDecay)] = 0.25f;
    s[(size_t) stepsSlot (1, 3)] = 0x0f0f;
    p->setValues (s, HistoryPanel::name ("PRESET  NEW"));
    p->removeListener (&log);

    EXPECT_EQ (log.totalWrites(), 3);
    // One gesture entry for each of the three changed slots. The log has not been searched with []
    // before this, so its size is exact.
    EXPECT_EQ (log.gestures.size(), 3u);
    // The count rises by 2 over the two setValues calls, although the first of them sent no
    // writes.
    EXPECT_EQ (p->midiMap->generation.load(), generation + 2);
    EXPECT_NEAR (valueOf (*p, slot::tempo), 97.0f, 1.0e-3f);

    // Undo at once: the tree has already taken the values into the transaction.
    EXPECT_EQ (HistoryPanel::labelOf (p->undoManager.getUndoDescription()), "PRESET  NEW");
    ASSERT_TRUE (p->undoManager.undo());
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_NEAR (valueOf (*p, i), before[(size_t) i], 1.0e-3f * juce::jmax (1.0f, std::abs (before[(size_t) i]))) << i;
    EXPECT_FALSE (p->undoManager.canUndo());
    ASSERT_TRUE (p->undoManager.redo());
    EXPECT_EQ (maskOf (valueOf (*p, stepsSlot (1, 3))), 0x0f0f);
}

TEST (Editing, RoutingIsAnUndoableStep)
{
    VaroOrvataProcessor p;
    // The mask has one bit per lane: 5 is bits 0 and 2. A call that asks for the mask already in
    // force returns false and adds no undo step.
    EXPECT_TRUE (p.setOwnOutputs (5, HistoryPanel::name ("OUTPUTS  KICK, CLAP")));
    EXPECT_EQ (p.ownOutputs.load(), 5);
    EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "OUTPUTS  KICK, CLAP");
    EXPECT_FALSE (p.setOwnOutputs (5, HistoryPanel::name ("OUTPUTS  SAME")));
    EXPECT_EQ (HistoryPanel::labelOf (p.undoManager.getUndoDescription()), "OUTPUTS  KICK, CLAP");

    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (p.ownOutputs.load(), 0);
    ASSERT_TRUE (p.undoManager.redo());
    EXPECT_EQ (p.ownOutputs.load(), 5);

    std::atomic<int> mask { 0 };
    int changes = 0;
    // Drives the undo action directly, without an undo manager. It writes through the pointer to
    // the mask and calls back after perform and after undo alike, hence two changes.
    varo::multiout::RouteStep step (&mask, 0, 0xff, [&] { ++changes; });
    EXPECT_EQ (step.getSizeInUnits(), 1);
    EXPECT_TRUE (step.perform());
    EXPECT_EQ (mask.load(), 255);
    EXPECT_TRUE (step.undo());
    EXPECT_EQ (mask.load(), 0);
    EXPECT_EQ (changes, 2);
}

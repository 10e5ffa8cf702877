// The factory presets as the host's programs: the list, loading with the performer's slots
// kept, the shown names, and undo and redo carrying values and names together.

#include "HostStateRig.h"

#include "presets/FactoryPresets.h"
#include "processor/UserFilesHalves.h"
#include "views/HistoryPanel.h"

#include <cmath>

using namespace varo::orvata;
using namespace statetest;
using varo::orvata::ui::HistoryPanel;

namespace
{
using Programs = TempHome;

// Returns a copy, so a snapshot taken before a load stays as it was while the processor moves on.
State live (const VaroOrvataProcessor& p)
{
    return p.liveValues();
}

/** The performer's own values, away from every default. */
void setPerformer (VaroOrvataProcessor& p, bool lock)
{
    // The lock flag decides whether a later load must keep the beat slots too, see
    // LoadingKeepsThePerformersSlots.
    setSlot (p, slot::tempo, 133.0f);
    setSlot (p, slot::seqOn, 0.0f);
    setSlot (p, slot::patternLock, lock ? 1.0f : 0.0f);
    setSlot (p, soloSlot (2), 1.0f);
    setSlot (p, soloSlot (7), 1.0f);
}

// The undo manager describes the step that the next undo would take back, and labelOf turns that
// stored name into the text shown.
juce::String undoLabel (VaroOrvataProcessor& p)
{
    return HistoryPanel::labelOf (p.undoManager.getUndoDescription());
}

::testing::AssertionResult presetSlotsValid (const State& s)
{
    // A slot is valid when sanitising it changes nothing, so the check follows the same rule as
    // the model and needs no ranges of its own. It stops at the first bad slot and names it.
    for (int i = 0; i < kNumParams; ++i)
        if (! std::isfinite (s[(size_t) i]) || s[(size_t) i] != sanitise (getParamSpec (i), s[(size_t) i]))
            return ::testing::AssertionFailure() << getParamSpec (i).id << " = " << s[(size_t) i];
    return ::testing::AssertionSuccess();
}

/** Equal up to the rounding step a value takes through its parameter's normalised range. */
::testing::AssertionResult near (const State& a, const State& b)
{
    // The margin is relative to b, the reference: 133 may differ by 0.00133, and values up to 1 in
    // size by 0.00001.
    for (int i = 0; i < kNumParams; ++i)
        if (std::abs (a[(size_t) i] - b[(size_t) i]) > 1.0e-5f * std::max (1.0f, std::abs (b[(size_t) i])))
            return ::testing::AssertionFailure() << getParamSpec (i).id << ": " << a[(size_t) i] << " vs " << b[(size_t) i];
    return ::testing::AssertionSuccess();
}

// Compares just the names and the program number; slot values are checked apart, through near or
// plain equality.
bool sameNames (const VaroOrvataProcessor::Held& a, const VaroOrvataProcessor::Held& b)
{
    return a.presetName == b.presetName && a.program == b.program && a.kitName == b.kitName
        && a.sequenceName == b.sequenceName;
}
} // namespace

TEST_F (Programs, TheHostSeesTheFactoryListInOrder)
{
    VaroOrvataProcessor p;
    const auto& list = getFactoryPresets();
    // Pins the size of the list, so valid indices run from 0 to 198. The tests below use 198 as
    // the last preset and 199 as the first index past the end.
    ASSERT_EQ (p.getNumPrograms(), 199);
    ASSERT_EQ ((int) list.size(), 199);
    for (int i = 0; i < p.getNumPrograms(); ++i)
        EXPECT_EQ (p.getProgramName (i), list[(size_t) i].name) << i;
    EXPECT_EQ (p.getProgramName (0), "INIT");
    EXPECT_EQ (p.getProgramName (-1), "");
    EXPECT_EQ (p.getProgramName (p.getNumPrograms()), "");
    EXPECT_EQ (p.getCurrentProgram(), 0);

    // Renaming has no effect: the shown name still comes from the factory list.
    p.changeProgramName (5, "RENAMED");
    EXPECT_EQ (p.getProgramName (5), list[5].name);
}

TEST_F (Programs, SetCurrentProgramLoadsOnlyAnotherIndex)
{
    VaroOrvataProcessor p;
    // An edit the load of program 0 would overwrite, so its survival shows that no load took
    // place. No undo step may appear either.
    setSlot (p, laneSlot (0, kTune), 77.0f);
    p.setCurrentProgram (0); // the current one: nothing, even after an edit
    EXPECT_EQ (slotValue (p, laneSlot (0, kTune)), 77.0f);
    EXPECT_FALSE (p.undoManager.canUndo());

    p.setCurrentProgram (12);
    EXPECT_EQ (p.getCurrentProgram(), 12);
    EXPECT_EQ (p.held.presetName, getFactoryPresets()[12].name);
    EXPECT_EQ (undoLabel (p), "PRESET  " + getFactoryPresets()[12].name);

    // Goes to loadFactoryPreset directly, so the range check has to sit in the loader itself. One
    // below, one past the end and far beyond must each leave values and program alone.
    for (int bad : { -1, 199, 100000 })
    {
        const auto before = live (p);
        p.loadFactoryPreset (bad);
        EXPECT_EQ (live (p), before);
        EXPECT_EQ (p.getCurrentProgram(), 12);
    }
}

TEST_F (Programs, LoadingKeepsThePerformersSlots)
{
    const auto& list = getFactoryPresets();
    for (bool lock : { false, true })
        for (int index : { 1, 17, 80, 198 })
        {
            SCOPED_TRACE (juce::String (index) + (lock ? " locked" : ""));
            VaroOrvataProcessor p;
            p.loadFactoryPreset (5); // a running beat unlike the one loaded
            setPerformer (p, lock);
            // Taken after the performer's values are in place, because these are the ones the load
            // has to keep.
            const auto before = live (p);
            p.loadFactoryPreset (index);
            const auto after = live (p);

            // Starts from the preset's own state and puts back what the load must not touch.
            State expected = list[(size_t) index].state;
            for (int i = 0; i < kNumParams; ++i)
            {
                const auto set = slotSetOf (i);
                // Performer slots are kept in both rounds, beat slots only when the pattern lock
                // is on.
                if (set == SlotSet::performer || (lock && set == SlotSet::beat))
                {
                    expected[(size_t) i] = before[(size_t) i];
                    // Kept slots must match exactly, since nothing should write them. The loaded
                    // ones go through the normalised range and are compared with near further
                    // down.
                    EXPECT_EQ (after[(size_t) i], before[(size_t) i]) << getParamSpec (i).id;
                }
            }
            EXPECT_TRUE (near (after, expected));
        }
}

TEST_F (Programs, UndoAndRedoCarryValuesAndNamesTogether)
{
    VaroOrvataProcessor p;
    p.loadFactoryPreset (30);
    // Set by hand because a preset load leaves both names empty; with text in them, undo has
    // something to bring back.
    p.held.kitName = "A KIT";
    p.held.sequenceName = "A SEQUENCE";
    const auto valuesBefore = live (p);
    const auto namesBefore = p.held;

    p.loadFactoryPreset (31);
    const auto valuesAfter = live (p);
    const auto namesAfter = p.held;
    // Were the two presets equal in value, the undo checks below would pass without anything being
    // restored.
    ASSERT_NE (valuesAfter, valuesBefore);
    EXPECT_EQ (namesAfter.kitName, "");
    EXPECT_EQ (namesAfter.sequenceName, "");
    EXPECT_EQ (namesAfter.program, 31);

    // The second round undoes a step that was itself redone, so redo has to leave the history as
    // usable as the first load did.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_TRUE (p.undoManager.undo());
        EXPECT_TRUE (near (live (p), valuesBefore));
        EXPECT_TRUE (sameNames (p.held, namesBefore));
        ASSERT_TRUE (p.undoManager.redo());
        EXPECT_TRUE (near (live (p), valuesAfter));
        EXPECT_TRUE (sameNames (p.held, namesAfter));
    }
}

TEST_F (Programs, LoadingTheSameValuesIsStillANamedStep)
{
    VaroOrvataProcessor p;
    // Program is already 0, so the test calls loadFactoryPreset: setCurrentProgram (0) would
    // return without loading, as SetCurrentProgramLoadsOnlyAnotherIndex shows.
    p.held = { "MINE", 0, "K", "S" };
    const auto before = live (p);
    p.loadFactoryPreset (0); // INIT over a default state: no value differs
    EXPECT_EQ (live (p), before);
    EXPECT_EQ (undoLabel (p), "PRESET  INIT");
    EXPECT_TRUE (sameNames (p.held, { "INIT", 0, {}, {} }));

    // No value changes here, so the names alone have to make the step undoable. One undo empties
    // the history, which shows the load was a single step.
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_TRUE (sameNames (p.held, { "MINE", 0, "K", "S" }));
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (Programs, LoadingDropsTheRandomiserSnapshot)
{
    VaroOrvataProcessor p;
    // Sets both parts by hand, the stored values and the flag that they are showing. The load must
    // clear the two together, or the flag would refer to a snapshot that is gone.
    p.unrolled = defaultState();
    p.showingUnrolled = true;
    p.loadFactoryPreset (2);
    EXPECT_FALSE (p.unrolled.has_value());
    EXPECT_FALSE (p.showingUnrolled);
}

TEST_F (Programs, EveryFactoryPresetLoadsPlaysAndSurvivesARoundTrip)
{
    // Each program is loaded as a host would, played for two beats from the top at 120 BPM,
    // saved and restored into a second instance.
    struct PlayHead : juce::AudioPlayHead
    {
        double ppq = 0.0;
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setBpm (120.0);
            info.setPpqPosition (ppq);
            info.setTimeSignature (TimeSignature { 4, 4 });
            info.setIsPlaying (true);
            return info;
        }
    };

    // copy is never prepared or played; it only receives the saved state of p.
    VaroOrvataProcessor p, copy;
    PlayHead head;
    p.setPlayHead (&head);
    p.prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    const auto& list = getFactoryPresets();

    for (int index = 0; index < (int) list.size(); ++index)
    {
        SCOPED_TRACE (list[(size_t) index].name);
        // A request for the current program does nothing, so preset 0 is reached by way of 1 and
        // the others by way of 0.
        p.setCurrentProgram (index == 0 ? 1 : 0); // every load a real change of program
        p.setCurrentProgram (index);
        ASSERT_EQ (p.getCurrentProgram(), index);
        EXPECT_TRUE (presetSlotsValid (live (p)));

        p.prepareToPlay (48000.0, 512);
        float peak = 0.0f;
        bool finite = true;
        // 48000 samples at 48 kHz are one second, two beats at 120 BPM. The loop rounds up to
        // whole blocks, 94 of them, and each moves the position by about 0.0213 beats.
        for (int done = 0; done < 48000; done += 512)
        {
            head.ppq = (double) done * 2.0 / 48000.0;
            juce::MidiBuffer midi;
            buffer.clear();
            p.processBlock (buffer, midi);
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                for (int c = 0; c < 2; ++c)
                {
                    const float v = buffer.getSample (c, i);
                    // Kept apart from the peak because std::max drops a NaN in its second
                    // argument: peak < NaN is false, so the old peak stays and a broken sample
                    // would go unnoticed.
                    finite = finite && std::isfinite (v);
                    peak = std::max (peak, std::abs (v));
                }
        }
        EXPECT_TRUE (finite);
        bool hasSteps = false;
        // A preset with no steps here may stay silent, so sound is demanded only when some lane
        // has a bit set in the first step slot of pattern 0.
        for (int lane = 0; lane < kNumLanes; ++lane)
            hasSteps = hasSteps || maskOf (slotValue (p, stepsSlot (lane, 0))) != 0;
        if (hasSteps)
            EXPECT_GT (peak, 0.001f);

        const auto block = save (p);
        restore (copy, block);
        // Exact equality, unlike near: restoring must give back the very values saved. Saving the
        // copy again has to produce an identical block, so nothing is lost or added on the way.
        EXPECT_EQ (live (copy), live (p));
        EXPECT_TRUE (sameNames (copy.held, p.held));
        EXPECT_EQ (save (copy), block);
    }
    // head was declared after p and is destroyed before it, so p must let go of the pointer here.
    p.setPlayHead (nullptr);
}

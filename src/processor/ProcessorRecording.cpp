#include "processor/VaroOrvataProcessor.h"

#include "views/HistoryPanel.h"

#include <cmath>

// Step recording: the engine notes every live drum hit of a playing block in its record ring;
// here, on the message thread, the hits become pattern steps, one undo step per recording pass.

using namespace varo::orvata;

namespace
{
constexpr float kAccentVelocity = 0.8f;

int levelIn (const State& values, int stepsIndex, int bit) noexcept
{
    if ((maskOf (values[(size_t) stepsIndex]) & bit) == 0)
        return 0;
    return (maskOf (values[(size_t) stepsIndex + 1]) & bit) != 0 ? 2 : 1;
}
} // namespace

void VaroOrvataProcessor::recordTick()
{
    RecordedHit drained[RecordRing::kMaxDrain];
    // Drained whether or not REC is armed: hits played while it is off are dropped here.
    const int n = engine.getRecordRing().drain (drained, RecordRing::kMaxDrain);

    if (n > 0 && recording)
    {
        State working {};
        for (int i = 0; i < kNumParams; ++i)
            working[(size_t) i] = valueOf (i);
        const State kept = working;

        int labelPattern = -1;
        for (int k = 0; k < n; ++k)
        {
            const auto& hit = drained[k];
            const int pattern = juce::jlimit (0, 7, hit.pattern);
            const int s = stepsSlot (juce::jlimit (0, 7, hit.lane), pattern);
            const int bit = 1 << juce::jlimit (0, 15, hit.step);
            const int current = levelIn (working, s, bit);
            // A recorded hit only ever adds: it never clears a step nor takes an accent away.
            const int wanted = (hit.velocity >= kAccentVelocity || current == 2) ? 2 : 1;
            if (wanted == current)
                continue;
            working[(size_t) s] = (float) (maskOf (working[(size_t) s]) | bit);
            const int accents = maskOf (working[(size_t) s + 1]);
            working[(size_t) s + 1] = (float) (wanted == 2 ? (accents | bit) : (accents & ~bit));
            if (labelPattern < 0)
                labelPattern = pattern;
        }

        if (labelPattern >= 0)
        {
            // In this framework the head transaction keeps its name while a new one is pending,
            // but its action count reads 0 then: a count of our own above 0 tells that nothing
            // has begun, undone or added anything since our last write.
            const bool continues = recordStepOpen
                                && recordStepActions > 0
                                && undoManager.getUndoDescription() == recordStepName
                                && undoManager.getNumActionsInCurrentTransaction() == recordStepActions;
            if (! continues)
            {
                flushToTree();   // changes still in flight belong to the step before
                const auto letter = juce::String::charToString ((juce::juce_wchar) ('A' + labelPattern));
                undoManager.beginNewTransaction (ui::HistoryPanel::name ("REC  PATTERN " + letter));
            }

            for (int i = 0; i < kNumParams; ++i)
                if (std::abs (working[(size_t) i] - kept[(size_t) i]) > 1.0e-6f)
                    writeSlot (i, working[(size_t) i]);
            flushToTree();

            recordStepOpen = true;
            recordStepName = undoManager.getUndoDescription();
            recordStepActions = undoManager.getNumActionsInCurrentTransaction();
        }
    }

    // The engine records only while its sequencer runs, so a stop ends the pass: hits after
    // the next start open a new undo step.
    if (recordStepOpen && ! engine.isRunning())
        endRecordingPass();
}

void VaroOrvataProcessor::endRecordingPass() noexcept
{
    recordStepOpen = false;
    recordStepActions = 0;
}

bool VaroOrvataProcessor::toggleRecording()
{
    const bool was = recording;
    recordTick();   // what was recorded so far is written under the old setting
    recording = ! was;
    engine.setRecordingArmed (recording);
    if (was)
        endRecordingPass();
    return recording;
}

void VaroOrvataProcessor::stopStandalone()
{
    standalonePlaying.exchange (false);
    recordTick();
    endRecordingPass();
}

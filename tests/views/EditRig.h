#pragma once

// A processor for the editing views' tests: every pattern and bass line empty, an empty undo
// history, a play head the test starts and stops, and readers for what a click left behind
// (the undo step's label, the auditions the next block would play).

#include "look/Skins.h"
#include "processor/ProcessorRig.h"
#include "views/HistoryPanel.h"

namespace varo::test
{

struct EditRig : proctest::Rig
{
    proctest::FakePlayHead head;

    EditRig()
    {
        head.playing = false;
        p().setPlayHead (&head);
        auto s = orvata::defaultState();
        for (int pattern = 0; pattern < 8; ++pattern)
        {
            for (int lane = 0; lane < 8; ++lane)
                s[(size_t) orvata::stepsSlot (lane, pattern)] = s[(size_t) orvata::stepsSlot (lane, pattern) + 1] = 0.0f;
            for (int k = 0; k < 7; ++k)
                s[(size_t) (orvata::bassSlot (pattern) + k)] = 0.0f;
        }
        s[orvata::slot::seqOn] = 1.0f;
        edit (s);
    }

    ~EditRig()
    {
        p().setPlayHead (nullptr);
        orvata::currentSkin() = (int) orvata::Skin::NOCHE; // painting tests pick their skins
        orvata::followedBox() = nullptr;
    }

    /** Sets the state outside the undo history. */
    void edit (const orvata::State& s)
    {
        p().setValues (s, orvata::ui::HistoryPanel::name ("SET UP"));
        p().undoManager.clearUndoHistory();
    }

    void edit (int slotIndex, float value)
    {
        auto s = p().liveValues();
        s[(size_t) slotIndex] = value;
        edit (s);
    }

    /** Starts or stops the host's transport and runs one block, so the engine's View says so. */
    void transport (bool playing)
    {
        head.playing = playing;
        block();
    }

    float value (int slotIndex) { return p().slotValues[(size_t) slotIndex]->load(); }
    int mask (int slotIndex) { return orvata::maskOf (value (slotIndex)); }

    /** The label of the step undo would take back, and how many steps there are. */
    juce::String label() { return orvata::ui::HistoryPanel::labelOf (p().undoManager.getUndoDescription()); }
    int steps() { return p().undoManager.getUndoDescriptions().size(); }

    /** The audition a lane or the bass would play at the next block, taken away. */
    float takeAudition (int lane) { return p().auditions[(size_t) lane].exchange (0.0f); }
    int takeBass() { return p().bassAudition.exchange (-1); }
};

} // namespace varo::test

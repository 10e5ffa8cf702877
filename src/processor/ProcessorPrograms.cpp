// The factory presets as the host's programs, and the names shown for the current state.

#include "processor/VaroOrvataProcessor.h"

#include "presets/FactoryPresets.h"
#include "processor/MessageThreadCall.h"
#include "processor/UserFilesHalves.h"
#include "views/HistoryPanel.h"

using namespace varo::orvata;

// The factory list is built by the first of these calls (a host's program query, a program
// change, a preset action or a menu), never in the constructor and never on the audio thread.

int VaroOrvataProcessor::getNumPrograms()
{
    return (int) getFactoryPresets().size();
}

void VaroOrvataProcessor::setCurrentProgram (int index)
{
    // The same index is no reload: hosts repeat the current program after a restore.
    const auto load = [this, index] {
        if (index != held.program)
            loadFactoryPreset (index);
    };
    if (varo::onMessageThread())
        load();
    else
        varo::callOnMessageThread (load, lifetime.alive, true, false);
}

const juce::String VaroOrvataProcessor::getProgramName (int index)
{
    const auto& list = getFactoryPresets();
    if (index < 0 || index >= (int) list.size())
        return {};
    return list[(size_t) index].name;
}

State VaroOrvataProcessor::liveValues() const
{
    State live {};
    for (int i = 0; i < kNumParams; ++i)
        live[(size_t) i] = valueOf (i);
    return live;
}

void VaroOrvataProcessor::keepPerformer (State& values) const
{
    varo::orvata::keepPerformer (values, liveValues());
}

void VaroOrvataProcessor::loadFactoryPreset (int index)
{
    const auto& list = getFactoryPresets();
    if (index < 0 || index >= (int) list.size())
        return;

    const auto& preset = list[(size_t) index];
    const Held before = held;
    State values = preset.state;
    keepPerformer (values);
    setValues (values, ui::HistoryPanel::name ("PRESET  " + preset.name));

    held = Held { preset.name, index, {}, {} };
    addHeldStep (before);

    unrolled.reset();
    showingUnrolled = false;
}

void VaroOrvataProcessor::addHeldStep (const Held& before)
{
    // Joins the transaction that is open, so undo brings back the values (through the tree's
    // own actions) and the names together.
    struct HeldSwap : juce::UndoableAction
    {
        HeldSwap (VaroOrvataProcessor* p, Held b, Held a)
            : processor (p), before (std::move (b)), after (std::move (a))
        {
        }

        bool perform() override
        {
            // The first call is the change itself, already made by the caller.
            if (first)
                first = false;
            else
                processor->held = after;
            processor->publishState();
            return true;
        }

        bool undo() override
        {
            processor->held = before;
            processor->publishState();
            return true;
        }

        VaroOrvataProcessor* processor;
        Held before;
        Held after;
        bool first = true;
    };

    undoManager.perform (new HeldSwap (this, before, held));
}

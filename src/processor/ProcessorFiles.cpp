// The user's preset, kit and sequence files and the kit randomiser, as processor operations:
// each whole change is one named undo step, and the shown names change in the same step.

#include "processor/VaroOrvataProcessor.h"

#include "io/FileIo.h"
#include "processor/KitRandomiser.h"
#include "processor/UserFilesHalves.h"
#include "processor/UserFilesReader.h"
#include "views/HistoryPanel.h"

using namespace varo::orvata;

juce::String VaroOrvataProcessor::userFilesTitle (int product)
{
    return varo::orvata::userFilesTitle (product);
}

juce::Array<juce::File> VaroOrvataProcessor::userFiles (int holds, int product)
{
    return varo::orvata::userFiles (holds, product);
}

void VaroOrvataProcessor::removeStaleFiles()
{
    // A few small folders, looked at by every instance: the first one after a crash finds
    // what is left, the others find nothing.
    varo::files::removeStaleTemporaries (userProductFolder (0), ".xml", { "MIDI Map", "Pad Templates" });
    for (int holds : { kHoldsPresets, kHoldsKits, kHoldsSequences })
        varo::files::removeStaleTemporaries (userKindFolder (holds, 0), "." + userFileExtension (holds, 0));
    varo::files::removeStaleTemporaries (varo::MidiMap::controllersFolder().getChildFile ("Products"), ".json");
}

bool VaroOrvataProcessor::readPresetFile (const juce::File& file, State& values) const
{
    return varo::orvata::readPresetFile (file, values);
}

void VaroOrvataProcessor::applyKit (const State& values, const juce::String& name)
{
    // The name is a file's: kept clean like every shown name.
    const auto shown = cleanName (name);
    const Held before = held;
    setValues (withKit (liveValues(), values), ui::HistoryPanel::name (kitLabel (shown)));
    held.kitName = shown;
    addHeldStep (before);
    unrolled.reset();
    showingUnrolled = false;
}

void VaroOrvataProcessor::applySequence (const State& values, const juce::String& name)
{
    // The name is a file's: kept clean like every shown name.
    const auto shown = cleanName (name);
    const Held before = held;
    setValues (withSequence (liveValues(), values), ui::HistoryPanel::name (sequenceLabel (shown)));
    held.sequenceName = shown;
    addHeldStep (before);
    unrolled.reset();
    showingUnrolled = false;
}

void VaroOrvataProcessor::roll (const juce::StringArray& groups, float amount)
{
    RollSnapshot<Held> snapshot { unrolled, unrolledHeld, rolled, rolledHeld, showingUnrolled };
    const State live = liveValues();
    snapshot.beforeRoll (live, held);

    const State next = rollKit (live, groups, amount, random);
    setValues (next, ui::HistoryPanel::name (rollLabel (groups)));
    snapshot.afterRoll (next, held);
}

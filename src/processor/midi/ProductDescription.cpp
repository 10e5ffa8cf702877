#include "processor/midi/ProductDescription.h"

#include "io/FileIo.h"
#include "processor/midi/ControllerMaps.h"

namespace varo
{

namespace description
{

namespace
{
const char* kindOf (const juce::RangedAudioParameter& p)
{
    if (p.isBoolean() || p.getNumSteps() == 2)
        return "switch";
    return p.isDiscrete() ? "steps" : "knob";
}

bool sameBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (! file.existsAsFile() || file.getSize() != (juce::int64) bytes.getSize())
        return false;
    juce::MemoryBlock existing;
    bool tooLarge = false;
    return files::readRegularFile (file, (juce::int64) bytes.getSize(), existing, tooLarge)
        && existing == bytes;
}
} // namespace

juce::File fileFor (const MidiMap& map)
{
    return MidiMap::controllersFolder().getChildFile ("Products").getChildFile (map.productName + ".json");
}

juce::var build (const MidiMap& map)
{
    juce::Array<juce::var> params, frontPanel;
    for (const auto* p : map.params)
    {
        if (p == nullptr)
            continue;
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("id", p->getParameterID());
        entry->setProperty ("name", p->getName (64));
        entry->setProperty ("kind", kindOf (*p));
        params.add (juce::var (entry));
    }

    for (const auto& job : map.jobs)
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("job", job.name);
        if (job.target >= MidiMap::kActionBase)
            entry->setProperty ("action", job.target - MidiMap::kActionBase);
        else if (job.target >= 0 && job.target < (int) map.params.size() && map.params[(size_t) job.target] != nullptr)
            entry->setProperty ("param", map.params[(size_t) job.target]->getParameterID());
        frontPanel.add (juce::var (entry));
    }

    auto* root = new juce::DynamicObject();
    root->setProperty ("varoproduct", 1);
    root->setProperty ("product", map.productName);
    root->setProperty ("params", params);
    root->setProperty ("frontPanel", frontPanel);
    return juce::var (root);
}

juce::String text (const MidiMap& map)
{
    return juce::JSON::toString (build (map), false);
}

Outcome writeIfChanged (const juce::File& file, const juce::String& text)
{
    juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (sameBytes (file, bytes))
        return Outcome::unchanged;

    // Another instance may make the folder between the framework's check and its own mkdir,
    // which then fails: what counts is that the folder is there afterwards.
    const auto folder = file.getParentDirectory();
    if ((! folder.createDirectory().wasOk() && ! folder.isDirectory()) || file.isDirectory())
        return Outcome::failed;

    return files::writeAtomically (file, bytes).wasOk() ? Outcome::written : Outcome::failed;
}

} // namespace description

void MidiMap::writeProductDescription() const noexcept
{
    // Runs in the constructor of every instance, the one the plug-in build makes to describe
    // itself included, where the home folder may be missing or read-only: nothing may escape.
    try
    {
        description::writeIfChanged (description::fileFor (*this), description::text (*this));
    }
    catch (...)
    {
    }
}

} // namespace varo

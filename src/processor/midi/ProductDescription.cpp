#include "processor/midi/ProductDescription.h"

#include "processor/midi/ControllerMaps.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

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

/** A temporary name no other writer can pick: this process's id and a count of this process's
    writes, beside the target so the rename stays on one file system. */
juce::File temporaryBeside (const juce::File& target)
{
    static std::atomic<juce::uint32> writes { 0 };
   #if ! JUCE_WINDOWS
    const auto process = (juce::int64) ::getpid();
   #else
    const auto process = (juce::int64) juce::Random::getSystemRandom().nextInt();
   #endif
    const auto name = "." + target.getFileNameWithoutExtension() + "_temp" + juce::String::toHexString (process)
                    + "_" + juce::String::toHexString ((juce::int64) writes.fetch_add (1)) + target.getFileExtension();
    return target.getSiblingFile (name);
}

bool sameBytes (const juce::File& file, const juce::MemoryBlock& bytes)
{
    if (! file.existsAsFile() || file.getSize() != (juce::int64) bytes.getSize())
        return false;
    juce::MemoryBlock existing;
    bool tooLarge = false;
    return controllermaps::readRegularFile (file, (juce::int64) bytes.getSize(), existing, tooLarge)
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

    const auto temp = temporaryBeside (file);
    bool written = false;
    {
        juce::FileOutputStream out (temp);
        if (out.openedOk())
        {
            out.setPosition (0);
            out.truncate();
            written = out.write (bytes.getData(), bytes.getSize());
            out.flush();
            written = written && out.getStatus().wasOk();
        }
    }

    // A rename replaces the target in one step, so the path always names a whole file. (The
    // framework's replace deletes a missing target's path first, and its text writer ignores a
    // failed write.)
   #if ! JUCE_WINDOWS
    const bool moved = written && std::rename (temp.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()) == 0;
   #else
    const bool moved = written && temp.replaceFileIn (file);
   #endif
    if (! moved)
    {
        temp.deleteFile();
        return Outcome::failed;
    }
    return Outcome::written;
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

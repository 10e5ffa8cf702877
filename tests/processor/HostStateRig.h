#pragma once

// Helpers of the host-state, program and user-file tests: a private home folder (the processor
// reads and writes the user's MIDI map there), saving and wrapping blocks, and a snapshot of
// everything a restore may change.

#include "processor/VaroOrvataProcessor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace statetest
{

/** Each test runs with HOME in a fresh temporary folder. */
class TempHome : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* h = std::getenv ("HOME"))
            savedHome = h;
        home = juce::File::createTempFile ("state-home");
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        if (savedHome.isNotEmpty())
            ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");
        home.deleteRecursively();
    }

    juce::File mapFile() const
    {
        return home.getChildFile ("Music/Kestrun/VARO ORVATA/MIDI Map.xml");
    }

    juce::File home;
    juce::String savedHome;
};

inline juce::MemoryBlock save (VaroOrvataProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void restore (VaroOrvataProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

/** The saved document of a processor as a tree, to be edited and wrapped again. */
inline juce::ValueTree savedTree (VaroOrvataProcessor& p)
{
    const auto block = save (p);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
}

inline juce::MemoryBlock blockOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

/** The PARAM child of a parameter id in a saved tree. */
inline juce::ValueTree paramChild (const juce::ValueTree& tree, const juce::String& id)
{
    for (const auto& child : tree)
        if (child.hasType ("PARAM") && child.getProperty ("id").toString() == id)
            return child;
    return {};
}

inline float slotValue (const VaroOrvataProcessor& p, int slot)
{
    return p.slotValues[(size_t) slot]->load();
}

/** Sets a slot in its own units, as a host would. */
inline void setSlot (VaroOrvataProcessor& p, int slot, float value)
{
    auto* param = p.slotParams[(size_t) slot];
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

/** Everything a restore may change. */
struct Snapshot
{
    std::vector<float> values; // all 375 host parameters, in their own units
    VaroOrvataProcessor::Held held;
    int channel = 0, outChannel = 0, own = 0;
    bool programChange = false, thru = false;
    std::vector<varo::MidiMap::Link> links;
    juce::String controllerMapName;

    explicit Snapshot (VaroOrvataProcessor& p)
    {
        for (auto* param : p.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
                values.push_back (ranged->convertFrom0to1 (ranged->getValue()));
        held = p.held;
        channel = p.channel.load();
        outChannel = p.outChannel.load();
        own = p.ownOutputs.load();
        programChange = p.programChange.load();
        thru = p.thru.load();
        links = p.midiMap->getLinks();
        controllerMapName = p.midiMap->controllerMapName;
    }

    static bool sameLinks (const std::vector<varo::MidiMap::Link>& a, const std::vector<varo::MidiMap::Link>& b)
    {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].channel != b[i].channel || a[i].number != b[i].number || a[i].target != b[i].target
                || a[i].source != b[i].source || a[i].mode != b[i].mode || a[i].min != b[i].min || a[i].max != b[i].max
                || a[i].invert != b[i].invert || a[i].pickup != b[i].pickup || a[i].fromControllerMap != b[i].fromControllerMap)
                return false;
        return true;
    }

    static ::testing::AssertionResult same (const Snapshot& a, const Snapshot& b)
    {
        for (size_t i = 0; i < a.values.size() && i < b.values.size(); ++i)
            if (a.values[i] != b.values[i])
                return ::testing::AssertionFailure() << "parameter " << i << ": " << a.values[i] << " vs " << b.values[i];
        if (a.values.size() != b.values.size())
            return ::testing::AssertionFailure() << "parameter counts differ";
        if (a.held.presetName != b.held.presetName || a.held.program != b.held.program
            || a.held.kitName != b.held.kitName || a.held.sequenceName != b.held.sequenceName)
            return ::testing::AssertionFailure() << "shown names: " << a.held.presetName << " / " << b.held.presetName;
        if (a.channel != b.channel || a.outChannel != b.outChannel || a.own != b.own
            || a.programChange != b.programChange || a.thru != b.thru)
            return ::testing::AssertionFailure() << "MIDI settings or routing differ";
        if (! sameLinks (a.links, b.links) || a.controllerMapName != b.controllerMapName)
            return ::testing::AssertionFailure() << "MIDI links differ";
        return ::testing::AssertionSuccess();
    }
};

/** A processor away from every default: a factory preset, edits, names, MIDI settings,
    routing, a learned link and a moved pad axis. */
inline void makeEverythingDiffer (VaroOrvataProcessor& p)
{
    p.loadFactoryPreset (20);
    setSlot (p, varo::orvata::slot::tempo, 97.5f);
    setSlot (p, varo::orvata::laneSlot (2, varo::orvata::kDecay), 0.3125f);
    setSlot (p, varo::orvata::slot::patternLock, 1.0f);
    p.held.kitName = "MY KIT";
    p.held.sequenceName = juce::String::fromUTF8 ("S\xc3\xa9quence");
    p.channel.store (5);
    p.programChange.store (false);
    p.thru.store (true);
    p.outChannel.store (9);
    p.ownOutputs.store (0xa5);
    p.midiMap->linkUser (varo::MidiMap::Source::cc, 3, 21, varo::orvata::laneSlot (1, varo::orvata::kTune));
    p.midiMap->linkUser (varo::MidiMap::Source::note, 10, 40, varo::orvata::slot::seqOn);
    auto* x = p.pad->axisParameter (0);
    x->setValueNotifyingHost (0.25f);
    // The pad moves X's target on its next tick: now, so that no later tick changes what a test
    // has saved.
    p.pad->timerCallback();
}

} // namespace statetest

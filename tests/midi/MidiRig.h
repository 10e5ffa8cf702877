/*
 * Gives MIDI map tests a full set of parameters, a map over them and a temporary home folder, so
 * the map's file stays apart from the user's own. SetUp redirects HOME before a test can build a
 * map; makeMap then hands the map raw pointers into the fixture's targets, and send and value
 * drive it and read the result. The parameters must therefore outlive the map, and send needs a
 * map that makeMap has already built.
 */
#pragma once

#include "model/OrvataParams.h"
#include "processor/midi/MidiMap.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace varo::miditest
{

/** The 375 targets as stand-alone parameters with the product's ids: toggles are switches,
    every other slot and the pad axes are continuous 0..1. */
struct Targets
{
    // Held through unique_ptr so that each parameter keeps its address while the vector grows;
    // pointers() hands those addresses out.
    std::vector<std::unique_ptr<juce::RangedAudioParameter>> owned;

    Targets()
    {
        for (int i = 0; i < orvata::kNumParams; ++i)
        {
            const auto& spec = orvata::getParamSpec (i);
            if (spec.type == orvata::kToggle)
                owned.push_back (std::make_unique<juce::AudioParameterBool> (juce::ParameterID { spec.id, 1 }, spec.name, false));
            else
                owned.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { spec.id, 1 }, spec.name, juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
        }
        // The axes go in after every slot because the position in the list is the target number:
        // with 371 slots, X is target 371 and W is 374.
        for (const char* axis : { "X", "Y", "Z", "W" })
            owned.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { juce::String ("pad") + axis, 1 },
                                                                          juce::String ("WXYZ ") + axis, juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
    }

    std::vector<juce::RangedAudioParameter*> pointers() const
    {
        std::vector<juce::RangedAudioParameter*> list;
        for (const auto& p : owned)
            list.push_back (p.get());
        return list;
    }

    juce::RangedAudioParameter& operator[] (int target) const { return *owned[(size_t) target]; }
};

/** Each test runs with HOME in a fresh temporary folder, so the map's file lives there. */
class MidiMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // getenv gives null when HOME is unset; savedHome then stays empty, which tells TearDown
        // to unset HOME again.
        if (const char* h = std::getenv ("HOME"))
            savedHome = h;
        // createTempFile only picks an unused name, so the folder itself has to be made before
        // HOME points to it.
        home = juce::File::createTempFile ("midimap-home");
        home.createDirectory();
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    }

    void TearDown() override
    {
        // The map goes first, while HOME still names the temporary folder and that folder still
        // exists.
        map.reset();
        if (savedHome.isNotEmpty())
            ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");
        home.deleteRecursively();
    }

    varo::MidiMap& makeMap()
    {
        // A second call destroys the earlier map, so references to it dangle, while the parameters
        // and their values carry over.
        map = std::make_unique<varo::MidiMap> (targets.pointers());
        return *map;
    }

    juce::File mapFile() const
    {
        return home.getChildFile ("Music").getChildFile ("Kestrun").getChildFile ("VARO ORVATA").getChildFile ("MIDI Map.xml");
    }

    // One block holding the given raw three-byte messages.
    void send (std::initializer_list<std::array<int, 3>> messages)
    {
        juce::MidiBuffer buffer;
        int t = 0;
        for (const auto& m : messages)
        {
            const juce::uint8 bytes[3] = { (juce::uint8) m[0], (juce::uint8) m[1], (juce::uint8) m[2] };
            // A program change (0xC0 on any channel, as the mask drops the low four bits) is two
            // bytes long, so its third value is left out. Each message gets the next sample
            // position, which keeps the given order.
            buffer.addEvent (bytes, (m[0] & 0xF0) == 0xC0 ? 2 : 3, t++);
        }
        map->process (buffer);
    }

    // Channels count from 1 here and from 0 in the status byte: channel 10 gives 0xB9.
    static std::array<int, 3> cc (int channel, int number, int value) { return { 0xB0 + channel - 1, number, value }; }
    static std::array<int, 3> noteOn (int channel, int number, int velocity = 100) { return { 0x90 + channel - 1, number, velocity }; }

    float value (int target) const { return targets[target].getValue(); }
    // Sets the normalised value without calling the parameter's listeners, unlike
    // setValueNotifyingHost.
    void setValue (int target, float v) { targets[target].setValue (v); }

    // Declared before the map, so it is destroyed after it.
    Targets targets;
    std::unique_ptr<varo::MidiMap> map;
    juce::File home;
    juce::String savedHome;
};

} // namespace varo::miditest

#pragma once

#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"
#include "processor/midi/MidiMap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace midiproc
{

using Bytes = std::array<int, 3>;

inline Bytes cc (int channel, int number, int value) { return { 0xB0 + channel - 1, number, value }; }
inline Bytes noteOn (int channel, int number, int velocity = 100) { return { 0x90 + channel - 1, number, velocity }; }
inline Bytes program (int channel, int number) { return { 0xC0 + channel - 1, number, 0 }; }
inline Bytes bend (int channel) { return { 0xE0 + channel - 1, 0, 80 }; }

/** One block of raw messages in order, a sample apart; program changes are two bytes. */
inline juce::MidiBuffer blockOf (std::initializer_list<Bytes> messages, int firstSample = 0)
{
    juce::MidiBuffer midi;
    int t = firstSample;
    for (const auto& m : messages)
    {
        const juce::uint8 bytes[3] = { (juce::uint8) m[0], (juce::uint8) m[1], (juce::uint8) m[2] };
        midi.addEvent (bytes, (m[0] & 0xF0) == 0xC0 ? 2 : 3, t++);
    }
    return midi;
}

/** A processor driven like a host drives it, with HOME in a fresh temporary folder (the MIDI
    map reads and writes its file under Music there) and the status lines collected. */
class ProcessorMidiTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        if (const char* h = std::getenv ("HOME"))
            savedHome = h;
        home = juce::File::createTempFile ("midiproc-home");
        ASSERT_TRUE (home.createDirectory().wasOk());
        ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        makeRig (juce::AudioProcessor::wrapperType_Undefined);
    }

    void TearDown() override
    {
        rig.reset();
        if (savedHome.isNotEmpty())
            ::setenv ("HOME", savedHome.toRawUTF8(), 1);
        else
            ::unsetenv ("HOME");
        home.deleteRecursively();
    }

    /** A fresh processor made by the given wrapper (the standalone one has its own clock). */
    void makeRig (juce::AudioProcessor::WrapperType wrapper)
    {
        rig.reset();
        juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
        rig = std::make_unique<proctest::Rig>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        p().onMidiStatus = [this] (const juce::String& line) { lines.add (line); };
    }

    VaroOrvataProcessor& p() { return rig->p(); }
    varo::MidiMap& map() { return *p().midiMap; }

    void send (std::initializer_list<Bytes> messages)
    {
        auto midi = blockOf (messages);
        rig->block (midi);
    }

    /** The processor's timer tick. */
    void tick()
    {
        p().runMidi();
        p().recordTick();
    }

    /** The lines the tick gives. */
    juce::StringArray tickLines()
    {
        lines.clear();
        tick();
        return lines;
    }

    float value (int target) { return map().params[(size_t) target]->getValue(); }
    void setValue (int target, float v) { map().params[(size_t) target]->setValueNotifyingHost (v); }

    /** A user link with its mode word; the pickup state starts afresh as after any map change. */
    void link (varo::MidiMap::Source source, int channel, int number, int target, int kind = 0, double min = 0.0,
               double max = 1.0, bool invert = false, bool pickup = false)
    {
        ASSERT_TRUE (map().storeLink (map().user, source, channel, number, target,
                                      varo::MidiMap::packMode (kind, min, max, invert, pickup)));
        map().nrpnLinks.exchange (map().countNrpnLinks());
        map().generation.fetch_add (1);
    }

    juce::File mapFile() const
    {
        return home.getChildFile ("Music").getChildFile ("Kestrun").getChildFile ("VARO ORVATA").getChildFile ("MIDI Map.xml");
    }

    std::unique_ptr<proctest::Rig> rig;
    juce::StringArray lines;
    juce::File home;
    juce::String savedHome;
};

} // namespace midiproc

// The built plug-ins, loaded as a host loads them: scanned, instantiated, prepared, played with
// MIDI and a host transport, saved and restored.

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>

namespace
{

struct Format
{
    const char* name;
};

/** A play head that reports a playing transport at a fixed tempo, moving with the blocks. */
class TestPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0, sampleRate = 48000.0;
    juce::int64 samplePosition = 0;
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        info.setTimeInSamples (samplePosition);
        info.setPpqPosition ((double) samplePosition / sampleRate * bpm / 60.0);
        info.setTimeSignature (TimeSignature { 4, 4 });
        return info;
    }
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& formatName, double rate, int block,
                                                       juce::String& error)
{
    juce::AudioPluginFormatManager manager;
    manager.addDefaultFormats();

    for (auto* format : manager.getFormats())
    {
        if (format->getName() != formatName)
            continue;

        juce::OwnedArray<juce::PluginDescription> found;
        if (formatName == "VST3")
        {
            format->findAllTypesForFile (found, VARO_VST3_PATH);
        }
        else
        {
            const juce::FileSearchPath path (VARO_LV2_FOLDER);
            for (const auto& id : format->searchPathsForPlugins (path, true, false))
                if (id == VARO_LV2_URI)
                    format->findAllTypesForFile (found, id);
        }

        if (found.isEmpty())
        {
            error = "no plug-in found";
            return nullptr;
        }
        return manager.createPluginInstance (*found[0], rate, block, error);
    }
    error = "format missing";
    return nullptr;
}

float peakOf (const juce::AudioBuffer<float>& buffer, bool& finite)
{
    float peak = 0.0f;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const float v = buffer.getSample (c, i);
            finite = finite && std::isfinite (v);
            peak = juce::jmax (peak, std::abs (v));
        }
    return peak;
}

class HostedPlugin : public ::testing::TestWithParam<const char*>
{
protected:
    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

    void SetUp() override
    {
        juce::String error;
        plugin = loadPlugin (GetParam(), rate, block, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->setPlayHead (&playHead);
        plugin->prepareToPlay (rate, block);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    /** Renders `blocks` blocks with the given MIDI in the first, returns the peak. */
    float render (int blocks, juce::MidiBuffer firstMidi, bool& finite)
    {
        juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), block);
        float peak = 0.0f;
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            juce::MidiBuffer midi;
            if (b == 0)
                midi = firstMidi;
            plugin->processBlock (buffer, midi);
            peak = juce::jmax (peak, peakOf (buffer, finite));
            playHead.samplePosition += block;
        }
        return peak;
    }

    TestPlayHead playHead;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

} // namespace

TEST_P (HostedPlugin, DescribesAnInstrument)
{
    EXPECT_EQ (plugin->getName(), "VARO ORVATA");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_GE (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);
    // LV2 has no way to report a tail; VST3 does.
    if (juce::String (GetParam()) == "VST3")
        EXPECT_NEAR (plugin->getTailLengthSeconds(), 4.0, 1e-9);
}

TEST_P (HostedPlugin, ProcessesFiniteAudio)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 110), 10);
    bool finite = true;
    render (50, midi, finite);
    EXPECT_TRUE (finite);
}

TEST_P (HostedPlugin, StateRoundTripsIntoASecondInstance)
{
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);

    juce::String error;
    auto second = loadPlugin (GetParam(), rate, block, error);
    ASSERT_NE (second, nullptr) << error;
    second->setStateInformation (saved.getData(), (int) saved.getSize());

    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (saved, again);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::Values ("VST3", "LV2"));

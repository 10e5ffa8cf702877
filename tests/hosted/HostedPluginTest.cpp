// The built plug-ins, loaded as a host loads them: scanned, instantiated, prepared, played with
// MIDI and a host transport, saved and restored.

#include "HostParameterIds.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

namespace
{

/** A play head that reports a transport at a fixed tempo, moving with the blocks; with a loop
    (its end after its start) it plays on from the loop's start at the loop's end, and may or
    may not report the loop. */
class TestPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0, sampleRate = 48000.0;
    juce::int64 samplePosition = 0;
    bool playing = true;
    double loopStart = 0.0, loopEnd = 0.0;
    bool reportsLoop = true;

    double quarterNotesPerSample() const { return bpm / 60.0 / sampleRate; }
    juce::int64 loopSamples() const { return (juce::int64) std::llround ((loopEnd - loopStart) / quarterNotesPerSample()); }
    bool loops() const { return loopEnd > loopStart; }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        info.setTimeInSamples (samplePosition);
        info.setPpqPosition (loops() ? loopStart + (double) (samplePosition % loopSamples()) * quarterNotesPerSample()
                                     : (double) samplePosition * quarterNotesPerSample());
        info.setTimeSignature (TimeSignature { 4, 4 });
        if (loops() && reportsLoop)
        {
            info.setLoopPoints (LoopPoints { loopStart, loopEnd });
            info.setIsLooping (true);
        }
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

/** The id a host of this format shows for one of the instrument's parameter ids. */
juce::String hostIdOf (const juce::String& format, const juce::String& id)
{
    if (format == "VST3") // the wrapper's hash of the id, top bit clear
        return juce::String ((juce::uint32) id.hashCode() & 0x7fffffffu);
    return "des:" + juce::String (VARO_LV2_URI) + ":" + id;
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

    bool isVst3() const { return juce::String (GetParam()) == "VST3"; }

    /** The hosted parameter of each instrument id. */
    std::map<juce::String, juce::AudioProcessorParameter*> parametersById (juce::AudioPluginInstance& p) const
    {
        std::map<juce::String, juce::AudioProcessorParameter*> byHostId, byId;
        for (auto* param : p.getParameters())
            if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (param))
                byHostId[hosted->getParameterID()] = param;
        for (const char* id : hosted::kParameterIds)
        {
            const auto found = byHostId.find (hostIdOf (GetParam(), id));
            if (found != byHostId.end())
                byId[id] = found->second;
        }
        return byId;
    }

    /** A second instance with `saved` restored, prepared and run for two blocks: an LV2 host
        learns the restored values from the plug-in's output while it runs. */
    std::unique_ptr<juce::AudioPluginInstance> restoredInstance (const juce::MemoryBlock& saved)
    {
        juce::String error;
        auto second = loadPlugin (GetParam(), rate, block, error);
        EXPECT_NE (second, nullptr) << error;
        if (second == nullptr)
            return {};
        second->setStateInformation (saved.getData(), (int) saved.getSize());
        second->setPlayHead (&playHead);
        second->prepareToPlay (rate, block);
        juce::AudioBuffer<float> buffer (second->getTotalNumOutputChannels(), block);
        for (int b = 0; b < 2; ++b)
        {
            juce::MidiBuffer none;
            second->processBlock (buffer, none);
        }
        return second;
    }

    /** Sets a parameter to a value of its own range [lo, hi]. */
    static void setValue (juce::AudioProcessorParameter* p, float value, float lo, float hi)
    {
        p->setValueNotifyingHost ((value - lo) / (hi - lo));
    }

    /** Renders `blocks` blocks, the given MIDI in the first, into `out` (all channels of all
        blocks, back to back) and returns the peak. */
    float render (int blocks, const juce::MidiBuffer& firstMidi, bool& finite, std::vector<float>* mainLeft = nullptr)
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
            if (mainLeft != nullptr)
                mainLeft->insert (mainLeft->end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + block);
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
    // LV2 has no way to report a tail; VST3 does.
    if (isVst3())
        EXPECT_NEAR (plugin->getTailLengthSeconds(), 12.5, 1e-9);
}

TEST_P (HostedPlugin, ShowsEveryParameterIdAndTheVst3OnesInOrder)
{
    const auto byId = parametersById (*plugin);
    for (const char* id : hosted::kParameterIds)
        EXPECT_EQ (byId.count (id), 1u) << id;

    const char* axes[] = { "padX", "padY", "padZ", "padW" };
    for (int a = 0; a < 4; ++a)
        if (byId.count (axes[a]) != 0)
            EXPECT_EQ (byId.at (axes[a])->getName (100), juce::String ("WXYZ ") + "XYZW"[a]);

    // A VST3 host adds its own parameters (bypass, the MIDI controller emulation) after ours.
    if (isVst3())
    {
        const auto& params = plugin->getParameters();
        ASSERT_GE (params.size(), hosted::kNumParameterIds);
        for (int i = 0; i < hosted::kNumParameterIds; ++i)
            EXPECT_EQ (dynamic_cast<juce::HostedAudioProcessorParameter*> (params[i])->getParameterID(),
                       hostIdOf ("VST3", hosted::kParameterIds[i])) << i;
    }
}

TEST_P (HostedPlugin, OffersAMainAndEightLaneOutputs)
{
    ASSERT_EQ (plugin->getBusCount (false), 9);
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Main");
    EXPECT_EQ (plugin->getChannelCountOfBus (false, 0), 2);
    for (int b = 1; b <= 8; ++b)
        EXPECT_EQ (plugin->getBus (false, b)->getName(), "LANE " + juce::String (b));

    plugin->releaseResources();
    auto layout = plugin->getBusesLayout();
    for (int b = 1; b <= 8; ++b)
        layout.outputBuses.getReference (b) = juce::AudioChannelSet::stereo();
    EXPECT_TRUE (plugin->setBusesLayout (layout));
    EXPECT_EQ (plugin->getTotalNumOutputChannels(), 18);

    // LV2 ports are fixed; a VST3 host may ask for other arrangements.
    if (isVst3())
    {
        struct Case
        {
            const char* what;
            int bus;
            juce::AudioChannelSet set;
            bool accepted;
        };
        const Case cases[] = {
            { "mono lane", 3, juce::AudioChannelSet::mono(), true },
            { "disabled lane", 5, juce::AudioChannelSet::disabled(), true },
            { "mono main", 0, juce::AudioChannelSet::mono(), true },
            { "surround lane", 6, juce::AudioChannelSet::create5point1(), false },
            { "surround main", 0, juce::AudioChannelSet::create5point1(), false },
        };
        for (const auto& c : cases)
        {
            auto l = layout;
            l.outputBuses.getReference (c.bus) = c.set;
            EXPECT_EQ (plugin->setBusesLayout (l), c.accepted) << c.what;
        }
    }
    plugin->prepareToPlay (rate, block);
}

TEST_P (HostedPlugin, ANoteSounds)
{
    playHead.playing = false; // only the note, no pattern
    bool finite = true;
    const float quiet = render (20, {}, finite);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 110), 10);
    const float loud = render (50, midi, finite);
    EXPECT_TRUE (finite);
    EXPECT_LT (quiet, 1.0e-4f);
    EXPECT_GT (loud, 0.01f);
}

TEST_P (HostedPlugin, APatternPlaysInTimeWithTheHostTransport)
{
    auto byId = parametersById (*plugin);
    ASSERT_EQ ((int) byId.size(), hosted::kNumParameterIds);

    // Pattern A with the rim on its first and fifth sixteenths, every other step cleared.
    for (const auto& [id, param] : byId)
        if (id.contains ("Steps") || id.contains ("Accents") || id.contains ("Slides"))
            param->setValueNotifyingHost (0.0f);
    setValue (byId["rimStepsA"], (float) (1 | (1 << 4)), 0.0f, 65535.0f);
    byId["seqOn"]->setValueNotifyingHost (1.0f);
    byId["play"]->setValueNotifyingHost (0.0f); // "A", the first choice
    setValue (byId["rate"], 2.0f, 0.0f, 3.0f);  // "1/16"
    byId["swing"]->setValueNotifyingHost (0.0f);
    setValue (byId["length"], 16.0f, 1.0f, 16.0f);

    bool finite = true;
    playHead.playing = false;
    render (4, {}, finite); // the values reach the instrument

    playHead.playing = true;
    playHead.samplePosition = 0;
    std::vector<float> out;
    render (60, {}, finite, &out);
    ASSERT_TRUE (finite);

    // The rim sounds at once, is quiet well before the second beat, and sounds again at 24000.
    auto peakIn = [&] (int from, int to) {
        float p = 0.0f;
        for (int i = from; i < to; ++i)
            p = juce::jmax (p, std::abs (out[(size_t) i]));
        return p;
    };
    const float first = peakIn (0, 600);
    EXPECT_GT (first, 0.01f);
    EXPECT_LT (peakIn (23000, 23990), first * 0.05f);
    EXPECT_GT (peakIn (24000, 24600), first * 0.5f);
}

TEST_P (HostedPlugin, EveryLoopRestartPlaysItsStepsOnceWhetherOrNotTheHostSplitsItsBlock)
{
    // The same bar looped three times by a host that ends a block at the loop's end and by one
    // that does not (which, without the loop reported, cannot tell the plug-in where it ends):
    // the same sound, so no step of the loop's start plays twice.
    struct Run
    {
        bool split, reportsLoop;
    };
    std::vector<Run> runs { { true, true }, { false, false } };
    if (isVst3()) // an LV2 host has no way to report its loop
        runs.push_back ({ false, true });

    std::vector<std::vector<float>> outs;
    for (const auto& run : runs)
    {
        juce::String error;
        auto p = loadPlugin (GetParam(), rate, block, error);
        ASSERT_NE (p, nullptr) << error;
        TestPlayHead head;
        head.loopStart = 4.0; // the second bar
        head.loopEnd = 8.0;
        head.reportsLoop = run.reportsLoop;
        head.playing = false;
        p->setPlayHead (&head);
        p->prepareToPlay (rate, block);

        auto byId = parametersById (*p);
        for (const auto& [id, param] : byId)
            if (id.contains ("Steps") || id.contains ("Accents") || id.contains ("Slides"))
                param->setValueNotifyingHost (0.0f);
        setValue (byId["rimStepsA"], (float) (1 | (1 << 8)), 0.0f, 65535.0f);
        setValue (byId["closedHatStepsA"], (float) (1 << 15), 0.0f, 65535.0f);
        byId["seqOn"]->setValueNotifyingHost (1.0f);
        byId["play"]->setValueNotifyingHost (0.0f);
        setValue (byId["rate"], 2.0f, 0.0f, 3.0f);
        byId["swing"]->setValueNotifyingHost (0.0f);
        setValue (byId["length"], 16.0f, 1.0f, 16.0f);

        juce::AudioBuffer<float> buffer (p->getTotalNumOutputChannels(), block);
        auto play = [&] (int n) {
            buffer.setSize (buffer.getNumChannels(), n, false, false, true);
            buffer.clear();
            juce::MidiBuffer none;
            p->processBlock (buffer, none);
            head.samplePosition += n;
        };
        for (int b = 0; b < 4; ++b)
            play (block); // the values reach the instrument
        head.samplePosition = 0;
        head.playing = true;

        std::vector<float> out;
        bool finite = true;
        const juce::int64 total = 3 * head.loopSamples();
        while (head.samplePosition < total)
        {
            int n = (int) std::min<juce::int64> (block, total - head.samplePosition);
            if (run.split)
                n = (int) std::min<juce::int64> (n, head.loopSamples() - head.samplePosition % head.loopSamples());
            play (n);
            peakOf (buffer, finite);
            out.insert (out.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }
        EXPECT_TRUE (finite);
        outs.push_back (std::move (out));
        p->releaseResources();
    }

    float loudest = 0.0f;
    for (const float v : outs[0])
        loudest = juce::jmax (loudest, std::abs (v));
    EXPECT_GT (loudest, 0.01f);
    for (size_t r = 1; r < outs.size(); ++r)
    {
        ASSERT_EQ (outs[r].size(), outs[0].size());
        float worst = 0.0f;
        size_t at = 0;
        for (size_t i = 0; i < outs[0].size(); ++i)
            if (std::abs (outs[r][i] - outs[0][i]) > worst)
            {
                worst = std::abs (outs[r][i] - outs[0][i]);
                at = i;
            }
        EXPECT_LT (worst, 1.0e-4f) << "run " << r << ": at sample " << at;
    }
}

TEST_P (HostedPlugin, OnOffAndChoiceParametersReadBackTheStepTheyHold)
{
    // A VST3 host writes values between the steps; the instrument takes the nearest step and
    // tells the host, which from then on reads that step, and reads it again after a restore.
    // (An LV2 host writes a value in the parameter's own units, which the framework's wrapper
    // rounds to a step before the instrument sees it; the host keeps the number it wrote.)
    if (! isVst3())
        GTEST_SKIP();
    auto byId = parametersById (*plugin);
    const std::pair<const char*, float> written[] = { { "seqOn", 0.41f }, { "snareMute", 0.66f }, { "rate", 0.4f }, { "play", 0.2f } };
    const std::map<juce::String, float> held { { "seqOn", 0.0f }, { "snareMute", 1.0f }, { "rate", 1.0f / 3.0f }, { "play", 2.0f / 11.0f } };
    for (const auto& [id, value] : written)
        byId[id]->setValueNotifyingHost (value);

    // The instrument tells the host on its own message thread, within a tenth of a second.
    bool finite = true;
    for (int round = 0; round < 20; ++round)
    {
        render (2, {}, finite);
        juce::Thread::sleep (20);
    }
    for (const auto& [id, value] : held)
        EXPECT_NEAR (byId[id]->getValue(), value, 1.0e-6f) << id;

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto second = restoredInstance (saved);
    ASSERT_NE (second, nullptr);
    auto secondById = parametersById (*second);
    for (const auto& [id, value] : held)
        EXPECT_NEAR (secondById[id]->getValue(), byId[id]->getValue(), 1.0e-6f) << id;
}

TEST_P (HostedPlugin, StateRoundTripsIntoASecondInstance)
{
    auto byId = parametersById (*plugin);
    ASSERT_EQ (byId.count ("tempo"), 1u);
    byId["tempo"]->setValueNotifyingHost (0.3f);
    setValue (byId["kickStepsC"], 0x0f0f, 0.0f, 65535.0f);
    bool finite = true;
    render (2, {}, finite);

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    auto second = restoredInstance (saved);
    ASSERT_NE (second, nullptr);

    auto secondById = parametersById (*second);
    for (const char* id : { "tempo", "kickStepsC" })
        EXPECT_NEAR (secondById[id]->getValue(), byId[id]->getValue(), 1.0e-5f) << id;

    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (saved, again);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPlugin, ::testing::Values ("VST3", "LV2"));

namespace juce
{
// The platform's message pump: one message, or false at once when none waits.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
/** Runs the messages waiting on the message thread for about `ms` milliseconds. */
void pumpMessages (int ms)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) ms;
    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (2);
}
} // namespace

TEST_P (HostedPlugin, OpensItsOwnEditorInAWindow)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "the editor's window needs a display (the test scripts run under Xvfb)";

    // A home of its own: the editor reads and writes its settings file there.
    const auto home = juce::File::createTempFile ("varo-hosted-editor");
    ASSERT_TRUE (home.createDirectory());
    const juce::String previous (std::getenv ("HOME"));
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    ASSERT_TRUE (plugin->hasEditor());
    for (int round = 0; round < 2; ++round)   // closed and opened again on the same instance
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        // The product's own window at its first size, not the framework's list of parameters.
        EXPECT_EQ (editor->getWidth(), 1000);
        EXPECT_EQ (editor->getHeight(), 1020);

        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        pumpMessages (600);
        EXPECT_TRUE (editor->isShowing());

        // The instrument keeps playing with its window open.
        bool finite = true;
        juce::MidiBuffer note;
        note.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 120), 0);
        EXPECT_GT (render (50, note, finite), 0.01f);
        EXPECT_TRUE (finite);
        pumpMessages (100);

        editor.reset();
        pumpMessages (100);
    }

    setenv ("HOME", previous.toRawUTF8(), 1);
    home.deleteRecursively();
}

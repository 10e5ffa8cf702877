// The processor as a host first meets it: identity, buses and layouts, host parameters.

#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"
#include "processor/HostParameters.h"

#include <gtest/gtest.h>

using namespace varo::orvata;

namespace
{
using Set = juce::AudioChannelSet;

// Puts the main set first and the lanes after it, so lanes[k] lands on output bus k + 1, the same
// numbering the bus checks use. The input list stays empty, and a test that wants an input bus
// adds it to the result.
juce::AudioProcessor::BusesLayout layoutOf (const Set& main, const std::array<Set, 8>& lanes)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (main);
    for (const auto& s : lanes)
        layout.outputBuses.add (s);
    return layout;
}

// p has to be a parameter that carries an ID, because the cast's result is dereferenced at once.
// The returned reference points into the parameter and lives as long as its processor.
const juce::String& idOf (juce::AudioProcessorParameter* p)
{
    return dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->paramID;
}
} // namespace

TEST (ProcessorFrame, FreshInstanceDescribesTheInstrument)
{
    VaroOrvataProcessor p;
    EXPECT_EQ (p.getName(), "VARO ORVATA");
    EXPECT_DOUBLE_EQ (p.getTailLengthSeconds(), 12.5);
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "INIT");
    // An index outside the list answers with an empty name.
    EXPECT_EQ (p.getProgramName (-1), "");
    EXPECT_EQ (p.held.presetName, "INIT");
    EXPECT_EQ (p.parameters.state.getType().toString(), "VARO_YEMBA");
    EXPECT_TRUE (p.parameters.state.getChildWithName ("PAD").isValid());

    EXPECT_EQ (p.getBusCount (true), 0);
    ASSERT_EQ (p.getBusCount (false), 9);
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Main");
    EXPECT_TRUE (p.getBus (false, 0)->isEnabled());
    EXPECT_EQ (p.getChannelCountOfBus (false, 0), 2);
    // Lane buses start switched off, yet their default layout is stereo, which is what a host gets
    // when it enables one without naming a layout.
    for (int b = 1; b <= 8; ++b)
    {
        const auto* bus = p.getBus (false, b);
        EXPECT_EQ (bus->getName(), "LANE " + juce::String (b));
        EXPECT_FALSE (bus->isEnabled());
        EXPECT_EQ (bus->getDefaultLayout(), Set::stereo());
    }
}

TEST (ProcessorFrame, HostSeesTheSlotsInTableOrderThenThePadAxes)
{
    VaroOrvataProcessor p;
    const auto& params = p.getParameters();
    // Asserted rather than expected, because the loops below index params up to this count.
    ASSERT_EQ (params.size(), kNumHostParams);

    // One index i has to mean the same slot in the parameter list, the spec table, slotParams,
    // slotValues and state. The ID check stops the test at the first slip, since each later
    // comparison would then pair the wrong records.
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& spec = getParamSpec (i);
        ASSERT_EQ (idOf (params[i]), spec.id) << i;
        EXPECT_EQ (params[i]->getName (100), spec.name) << i;
        EXPECT_EQ (p.slotParams[(size_t) i], params[i]) << i;

        // Every slot starts at its record's default, whole-number types cut toward zero.
        const float expected = spec.type == kToggle ? (spec.def >= 0.5f ? 1.0f : 0.0f)
                             : spec.type == kReal   ? spec.def
                                                    : (float) (int) spec.def;
        // The tolerance grows with the value: a default of 120 may be off by 0.012, while anything
        // up to 1 in size gets the plain 0.0001.
        EXPECT_NEAR (p.slotValues[(size_t) i]->load(), expected, 1.0e-4f * juce::jmax (1.0f, std::abs (expected))) << spec.id;
        // state keeps the record's default uncut, unlike slotValues: a whole-number default of 2.7
        // would have to read 2 above and 2.7 here.
        EXPECT_FLOAT_EQ (p.state[(size_t) i], spec.def) << spec.id;
    }

    const char* axes[] = { "X", "Y", "Z", "W" };
    const float defaults[] = { 0.5f, 0.5f, 0.0f, 0.0f };
    for (int a = 0; a < 4; ++a)
    {
        // The pad axes follow the last slot, so axis a sits at kNumParams + a, both in the host's
        // list and in the MIDI map.
        auto* param = params[kNumParams + a];
        EXPECT_EQ (idOf (param), juce::String ("pad") + axes[a]);
        EXPECT_EQ (param->getName (100), juce::String ("WXYZ ") + axes[a]);
        EXPECT_FLOAT_EQ (param->getDefaultValue(), defaults[a]);
        EXPECT_EQ (p.pad->axisParameter (a), param);
        EXPECT_EQ (p.midiMap->params[(size_t) (kNumParams + a)], param);
    }
    EXPECT_EQ ((int) p.midiMap->params.size(), kNumHostParams);
}

TEST (ProcessorFrame, AcceptsMonoOrStereoOrDisabledLanesWithAMonoOrStereoMain)
{
    VaroOrvataProcessor p;
    const Set choices[] = { Set::disabled(), Set::mono(), Set::stereo() };

    int accepted = 0, combinations = 0;
    for (const auto& main : { Set::mono(), Set::stereo() })
        for (int code = 0; code < 6561; ++code) // 3^8 lane layouts
        {
            std::array<Set, 8> lanes;
            // Reads code as a base-3 number whose digit l picks the layout of lane l. Code 5 is 2
            // + 1 * 3, so lane 0 is stereo, lane 1 mono and the rest are disabled.
            for (int l = 0, c = code; l < 8; ++l, c /= 3)
                lanes[(size_t) l] = choices[c % 3];
            ++combinations;
            // Counting the accepted layouts gives one comparison of totals, 13122 on each side,
            // instead of a message for each refused layout.
            accepted += p.checkBusesLayoutSupported (layoutOf (main, lanes)) ? 1 : 0;
        }
    EXPECT_EQ (accepted, combinations);
}

TEST (ProcessorFrame, RefusesWhatTheInstrumentCannotPlay)
{
    VaroOrvataProcessor p;
    std::array<Set, 8> off;
    off.fill (Set::disabled());

    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };

    // Array indices count from 0 and the case names from 1, so [2] is lane 3 and [4] is lane 5.
    auto lanes35 = off;
    lanes35[2] = Set::stereo();
    lanes35[4] = Set::mono();
    // Copied from the accepted lanes35, so the 5.1 set on lane 7 is the one thing that can get it
    // refused.
    auto surroundLane = lanes35;
    surroundLane[6] = Set::create5point1();
    auto discreteLane = off;
    // Two discrete channels have stereo's channel count but are a different set, so a rule that
    // merely counted channels would let this through.
    discreteLane[0] = Set::discreteChannels (2);

    auto withInput = layoutOf (Set::stereo(), off);
    withInput.inputBuses.add (Set::stereo());
    auto withDisabledInput = layoutOf (Set::stereo(), off);
    withDisabledInput.inputBuses.add (Set::disabled());

    const Case cases[] = {
        { "mono main", layoutOf (Set::mono(), off), true },
        { "lane 3 stereo, lane 5 mono", layoutOf (Set::stereo(), lanes35), true },
        { "disabled input", withDisabledInput, true },
        { "disabled main", layoutOf (Set::disabled(), off), false },
        { "surround main", layoutOf (Set::create5point1(), off), false },
        { "two discrete main channels", layoutOf (Set::discreteChannels (2), off), false },
        { "surround lane", layoutOf (Set::stereo(), surroundLane), false },
        { "discrete lane", layoutOf (Set::stereo(), discreteLane), false },
        { "enabled input", withInput, false },
        { "no outputs", juce::AudioProcessor::BusesLayout {}, false },
    };
    // Calls isBusesLayoutSupported directly. JUCE's checkBusesLayoutSupported compares the number
    // of buses first, so the cases with an added input or no outputs would be turned away before
    // the processor's own rule was asked.
    for (const auto& c : cases)
        EXPECT_EQ (p.isBusesLayoutSupported (c.layout), c.accepted) << c.what;
}

TEST (ProcessorFrame, TwoInstancesKeepTheirOwnState)
{
    VaroOrvataProcessor a, b;
    EXPECT_NE (a.midiMap.get(), b.midiMap.get());
    EXPECT_NE (a.pad.get(), b.pad.get());
    EXPECT_NE (a.slotParams[7], b.slotParams[7]);

    auto* tempo = a.slotParams[slot::tempo];
    // The host side speaks in normalised values from 0 to 1, so 90 is converted first. The trip
    // there and back can round, hence the small tolerance below.
    tempo->setValueNotifyingHost (tempo->convertTo0to1 (90.0f));
    EXPECT_NEAR (a.slotValues[slot::tempo]->load(), 90.0f, 1.0e-3f);
    EXPECT_NEAR (b.slotValues[slot::tempo]->load(), getParamSpec (slot::tempo).def, 1.0e-3f);
}

TEST (ProcessorFrame, DestroysCleanlyWithoutEverPlaying)
{
    auto p = std::make_unique<VaroOrvataProcessor>();
    // createEditor hands ownership to the caller. The editor refers to its processor, so it has to
    // be destroyed first, as the two resets below do. prepareToPlay is left out on purpose of the
    // test: teardown must not depend on it.
    std::unique_ptr<juce::AudioProcessorEditor> editor (p->createEditor());
    EXPECT_NE (editor, nullptr);
    editor.reset();
    p.reset();
    SUCCEED();
}

// Routing mask and bus layout to the engine's per-lane targets, heard through the buses.

#include "processor/ProcessorRig.h"

#include "processor/OutputRouting.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using proctest::Rig;
using Set = juce::AudioChannelSet;

namespace
{
// Takes the largest absolute sample over the whole block, so a result of exactly 0 means that
// every sample of the channel is zero.
float peak (const juce::AudioBuffer<float>& b, int channel)
{
    return b.getMagnitude (channel, 0, b.getNumSamples());
}

/** Lane buses 1..8 set to the given layouts; main stays stereo. */
void setLanes (VaroOrvataProcessor& p, std::initializer_list<std::pair<int, Set>> lanes)
{
    // Starting from the current layout leaves the main bus and any lane bus not listed as they
    // were. Index 0 is the main bus, so the zero-based lane n has bus n + 1.
    auto layout = p.getBusesLayout();
    for (const auto& [bus, set] : lanes)
        layout.outputBuses.getReference (bus) = set;
    // A failed ASSERT here returns from this helper only; the calling test carries on with the old
    // layout.
    ASSERT_TRUE (p.setBusesLayout (layout));
}

/** Kick, clap and tom auditioned and sounding for the whole block. */
void playKickClapTom (Rig& rig, juce::AudioBuffer<float>& buffer)
{
    rig.probe.ringSamples = 100000;
    // These lane numbers are zero-based: 0, 2 and 4 belong to buses 1, 3 and 5.
    for (int lane : { 0, 2, 4 })
        rig.p().auditions[(size_t) lane] = 1.0f;
    // The buffer starts out non-zero, so a channel that reads 0 afterwards was really overwritten
    // or cleared by processBlock.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.25f, buffer.getNumSamples());
    juce::MidiBuffer none;
    rig.p().processBlock (buffer, none);
}
} // namespace

TEST (OutputRouting, MaskAndLayoutGiveEachLaneItsBusChannels)
{
    Rig rig;
    // Buses: main 0-1, lane 1 (kick) 2-3, lane 3 (clap) 4-5, lane 5 (tom) 6 mono.
    setLanes (rig.p(), { { 1, Set::stereo() }, { 3, Set::stereo() }, { 5, Set::mono() } });
    // Bit n stands for lane n, so bits 0, 4 and 7 are set. The clap, bit 2, is left out although
    // its bus is on.
    rig.p().ownOutputs = 0b00010001 | 0b10000000; // kick, tom, and metal whose bus is off
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), Rig::kBlock);
    ASSERT_EQ (buffer.getNumChannels(), 7);

    playKickClapTom (rig, buffer);
    const auto& t = rig.p().targets;
    // The array holds the first channel of lane n at index n and the second at n + 8, so the kick
    // uses 0 and 8.
    EXPECT_EQ (t.channels[0], buffer.getWritePointer (2));
    EXPECT_EQ (t.channels[8], buffer.getWritePointer (3));
    EXPECT_EQ (t.channels[4], buffer.getWritePointer (6));
    EXPECT_EQ (t.channels[12], nullptr) << "a mono bus gets the mono sum";
    // Both conditions are needed for a target: lane 2 has a bus but no mask bit, lane 7 has a bit
    // but no bus.
    for (int lane : { 1, 2, 3, 5, 6, 7 })
    {
        EXPECT_EQ (t.channels[lane], nullptr) << lane;
        EXPECT_EQ (t.channels[lane + 8], nullptr) << lane;
    }

    EXPECT_GT (peak (buffer, 2), 0.0f);
    EXPECT_GT (peak (buffer, 3), 0.0f);
    EXPECT_GT (peak (buffer, 6), 0.0f);
    EXPECT_EQ (peak (buffer, 4), 0.0f) << "an unrouted bus is cleared";
    EXPECT_EQ (peak (buffer, 5), 0.0f);
    EXPECT_GT (peak (buffer, 0), 0.0f) << "the clap stays on the main bus";
}

TEST (OutputRouting, RoutedLanesLeaveTheMainBus)
{
    Rig rig;
    setLanes (rig.p(), { { 1, Set::stereo() }, { 3, Set::stereo() }, { 5, Set::stereo() } });
    // Bits 0, 2 and 4 cover all three sounding lanes, which leaves nothing for the main bus.
    rig.p().ownOutputs = 0b00010101;
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), Rig::kBlock);
    playKickClapTom (rig, buffer);
    EXPECT_EQ (peak (buffer, 0), 0.0f);
    EXPECT_EQ (peak (buffer, 1), 0.0f);
    for (int c = 2; c < 8; ++c)
        EXPECT_GT (peak (buffer, c), 0.0f) << c;
}

TEST (OutputRouting, ADisabledBusKeepsItsLaneOnTheMainBus)
{
    Rig rig;
    // Every lane asks for its own output, but without setLanes only the stereo main bus is on.
    rig.p().ownOutputs = 0xff;
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), Rig::kBlock);
    ASSERT_EQ (buffer.getNumChannels(), 2);
    playKickClapTom (rig, buffer);
    for (auto* c : rig.p().targets.channels)
        EXPECT_EQ (c, nullptr);
    EXPECT_GT (peak (buffer, 0), 0.0f);
}

TEST (OutputRouting, ABusOutsideTheBufferIsPassedOver)
{
    VaroOrvataProcessor p;
    auto layout = p.getBusesLayout();
    layout.outputBuses.getReference (1) = Set::stereo();
    layout.outputBuses.getReference (2) = Set::stereo();
    ASSERT_TRUE (p.setBusesLayout (layout));

    // Channel 4 does exist in five channels, yet a stereo pair that fits only by half gets no
    // first channel either.
    juce::AudioBuffer<float> shortBuffer (5, 16); // bus 2 would need channels 4 and 5
    shortBuffer.clear();
    varo::multiout::Targets t;
    varo::multiout::buildTargets (p, shortBuffer, 0xff, t);
    EXPECT_EQ (t.channels[0], shortBuffer.getWritePointer (2));
    EXPECT_EQ (t.channels[1], nullptr);
}

// The audio callback keeps the real-time rules: no allocation and denormals flushed.

#include "processor/AllocationCounter.h"
#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace varo::orvata;
using proctest::Rig;

TEST (RealTime, ProcessBlockAllocatesNothingWithMidiAuditionsAndRouting)
{
    if (! alloctest::countingAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    Rig rig;
    // Buses 1 and 3 carry lanes 0 and 2, the lanes whose bits are set in ownOutputs below. The
    // layout is changed before prepareToPlay, so that preparation sees the final channels.
    auto layout = rig.p().getBusesLayout();
    layout.outputBuses.getReference (1) = juce::AudioChannelSet::stereo();
    layout.outputBuses.getReference (3) = juce::AudioChannelSet::mono();
    ASSERT_TRUE (rig.p().setBusesLayout (layout));
    rig.p().ownOutputs = 0b00000101;
    rig.p().channel = 0;
    rig.p().programChange = false; // the filter copies every block

    proctest::FakePlayHead head;
    rig.p().setPlayHead (&head);
    rig.p().prepareToPlay (Rig::kRate, Rig::kBlock);

    // Five channels, two for the main bus, two for bus 1 and one for bus 3; the rig's own buffer
    // has just two.
    juce::AudioBuffer<float> buffer (rig.p().getTotalNumOutputChannels(), Rig::kBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    long allocations = 0;

    for (int b = 0; b < 200; ++b)
    {
        // Built outside the counted scope: the host owns its buffers.
        midi.clear();
        // Cycles through channels 1, 5 and 9. The last position is 23 * 21 = 483, so all 24 notes
        // fall inside the block in rising order.
        for (int i = 0; i < 24; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1 + (i % 3) * 4, 35 + i, (juce::uint8) (20 + i)), (i * 21) % Rig::kBlock);
        midi.addEvent (juce::MidiMessage::noteOn (2, 40 + b % 12, (juce::uint8) 90), 5);
        midi.addEvent (juce::MidiMessage::noteOff (2, 40 + b % 12), 300);
        midi.addEvent (juce::MidiMessage::programChange (1, 3), 9);
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, b % 128), 11);
        for (int lane = 0; lane < 8; ++lane)
            rig.p().auditions[(size_t) lane] = (b + lane) % 5 == 0 ? 0.6f : 0.0f;
        rig.p().bassAudition = b % 7 == 0 ? 36 : -1;
        head.ppq = (double) (b * Rig::kBlock) / Rig::kRate * 2.0;
        buffer.clear();

        {
            // The scope surrounds processBlock alone, so the events added above do not count.
            alloctest::CountAllocations scope;
            rig.p().processBlock (buffer, midi);
            allocations += scope.count();
        }
    }
    rig.p().setPlayHead (nullptr);
    EXPECT_EQ (allocations, 0);
    // Zero allocations would mean little if no drum had been triggered.
    EXPECT_GT (rig.probe.startCount, 0);
}

TEST (RealTime, CounterSeesAnAllocation)
{
    if (! alloctest::countingAvailable())
        GTEST_SKIP();
    // Kept in a volatile so the compiler cannot drop the pairs.
    static void* volatile sink = nullptr;
    // Guards the test above: a counter that saw nothing would report zero there as well. At least
    // two are expected, as operator new may itself call malloc and be counted again.
    alloctest::CountAllocations scope;
    sink = std::malloc (100);
    std::free (sink);
    sink = new int (3);
    delete static_cast<int*> (sink);
    EXPECT_GE (scope.count(), 2);
}

#if VARO_HAS_MXCSR
TEST (RealTime, DenormalsAreFlushedInsideTheBlockAndTheModeRestoredAfter)
{
    // The flush-to-zero and denormals-are-zero bits of the MXCSR register.
    constexpr unsigned int ftz = 0x8000, daz = 0x0040;
    Rig rig;
    // With the default of 0 the probe would never sound, render would not run and csrSeen would
    // stay empty.
    rig.probe.ringSamples = 64;
    rig.p().auditions[0] = 1.0f;

    const unsigned int before = _mm_getcsr();
    // Both bits are cleared first, so if the probe finds them set, the block set them.
    _mm_setcsr (before & ~(ftz | daz));
    rig.block();
    const unsigned int after = _mm_getcsr();
    // Put back before the checks, because a failing ASSERT returns at once and would leave the
    // changed mode to later tests.
    _mm_setcsr (before);

    ASSERT_TRUE (rig.probe.rendered);
    EXPECT_EQ (rig.probe.csrSeen & (ftz | daz), ftz | daz);
    EXPECT_EQ (after & (ftz | daz), 0u);
}
#endif

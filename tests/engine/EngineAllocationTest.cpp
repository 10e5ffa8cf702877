// The engine's block must never allocate: counted with the test executable's one replacement of
// the global allocators (operator new and the C allocator), per thread, only inside a
// CountAllocations scope.

#include "EngineHarness.h"
#include "model/Catalogue.h"
#include "processor/AllocationCounter.h"

#include <gtest/gtest.h>

using namespace enginetest;

// Guards the zero totals in the tests below, which would mean nothing if the counter never
// counted. It skips itself where the counter cannot run.
TEST (EngineAllocation, CounterSeesAnAllocation)
{
    if (! alloctest::countingAvailable())
        GTEST_SKIP() << "the sanitizer owns the allocator";
    const alloctest::CountAllocations counting;
    auto p = std::make_unique<int> (3);
    EXPECT_GE (counting.count(), 1);
}

TEST (EngineAllocation, BlocksAllocateNothingFromTheFirstHitOfEveryBoxOn)
{
    const juce::ScopedNoDenormals noDenormals;
    // The probe is left out, so the boxes' own drums render under the count.
    Harness h (44100.0, false);
    h.state = defaultState();
    h.state[slot::bassOn] = 1.0f;
    h.state[(size_t) bassSlot (0) + kBassSteps] = 65535.0f;
    h.state[(size_t) bassSlot (0) + kBassSlides] = 0x5555;
    h.state[(size_t) bassSlot (0) + kBassNotes] = 12345.0f;
    h.engine->setRecordingArmed (true);
    for (int lane = 0; lane < 8; ++lane)
        setSteps (h.state, lane, 0, 0xFFFF, 0x1111);
    // Ring, buffer and hit list get their memory here, before a counting scope opens, or their own
    // allocations would be counted.
    auto ring = std::make_unique<RecordedHit[]> (RecordRing::kMaxDrain);
    h.buffer.setSize (2, 512);
    std::vector<Hit> hits (kMaxHits);

    long total = 0;
    for (int house = 0; house < 4; ++house)
        for (int box = 0; box < kHouseBoxes[house]; ++box)
        {
            for (int lane = 0; lane < 8; ++lane)
            {
                // A sound number is house times 8 plus drum: house 2, lane 3 gives 19.
                h.state[(size_t) soundSlot (lane)] = (float) (house * 8 + lane);
                h.state[(size_t) boxSlot (lane)] = (float) (kHouseFirstBox[house] + box);
                hits[(size_t) lane] = Hit { 7 * lane, lane, 0.9f, 0.0f, 1, true };
            }
            // A bass note-on at sample 100 without a length is held, and the velocity 0 at 300
            // releases it within the same block.
            hits[8] = Hit { 100, 8, 0.8f, 40.0f, -1, false };
            hits[9] = Hit { 300, 8, 0.0f, 40.0f, -1, false };
            {
                // Only the two process calls lie in the scope. The second gets no hits, so it
                // covers voices ringing on.
                const alloctest::CountAllocations counting;
                h.engine->process (h.state, h.buffer, h.transport, hits.data(), kMaxHits, nullptr);
                h.engine->process (h.state, h.buffer, h.transport, nullptr, 0, nullptr);
                total += counting.count();
            }
            h.engine->getRecordRing().drain (ring.get());
            // process is called directly, not through Harness::block, so the host position has to
            // be moved by hand.
            h.transport.ppqPosition += 1.0;
        }
    EXPECT_EQ (total, 0);
}

TEST (EngineAllocation, RecoveryAndLaneOutputsAllocateNothing)
{
    Harness h;
    h.probe.ringSamples = 100;
    // Lane 0 sounds NaN in the first block, which forces the recovery path. The second call
    // renders the block after it.
    h.probe.value[0] = std::nanf ("");
    std::vector<float> own[2] = { std::vector<float> (256), std::vector<float> (256) };
    varo::multiout::Targets targets;
    targets.channels[1] = own[0].data();
    targets.channels[9] = own[1].data();
    h.buffer.setSize (1, 256);
    Hit hits[2] = { Hit { 0, 0, 1.0f, 0.0f, 1, false }, Hit { 3, 1, 1.0f, 0.0f, 1, false } };
    const alloctest::CountAllocations counting;
    h.engine->process (h.state, h.buffer, h.transport, hits, 2, &targets);
    h.engine->process (h.state, h.buffer, h.transport, hits + 1, 1, &targets);
    EXPECT_EQ (counting.count(), 0);
}

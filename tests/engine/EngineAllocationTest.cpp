// Counts heap allocations made on this thread while `countAllocations` is set: the engine's
// block must never allocate. Other threads and other tests pay one thread-local test.

#include "EngineHarness.h"
#include "model/Catalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace
{
thread_local bool countAllocations = false;
thread_local long allocationCount = 0;

void* allocate (std::size_t size)
{
    if (countAllocations)
        ++allocationCount;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (countAllocations)
        ++allocationCount;
    const auto a = (std::size_t) alignment;
    if (void* p = std::aligned_alloc (a, ((size + a - 1) / a) * a))
        return p;
    throw std::bad_alloc();
}

struct Counting
{
    Counting()
    {
        allocationCount = 0;
        countAllocations = true;
    }
    ~Counting() { countAllocations = false; }
};
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }

using namespace enginetest;

TEST (EngineAllocation, CounterSeesAnAllocation)
{
    Counting counting;
    auto* p = new int (3);
    delete p;
    EXPECT_EQ (allocationCount, 1);
}

TEST (EngineAllocation, BlocksAllocateNothingFromTheFirstHitOfEveryBoxOn)
{
    const juce::ScopedNoDenormals noDenormals;
    Harness h (44100.0, false);
    h.state = defaultState();
    h.state[slot::bassOn] = 1.0f;
    h.state[(size_t) bassSlot (0) + kBassSteps] = 65535.0f;
    h.state[(size_t) bassSlot (0) + kBassSlides] = 0x5555;
    h.state[(size_t) bassSlot (0) + kBassNotes] = 12345.0f;
    h.engine->setRecordingArmed (true);
    for (int lane = 0; lane < 8; ++lane)
        setSteps (h.state, lane, 0, 0xFFFF, 0x1111);
    auto ring = std::make_unique<RecordedHit[]> (RecordRing::kMaxDrain);
    h.buffer.setSize (2, 512);
    std::vector<Hit> hits (kMaxHits);

    long total = 0;
    for (int house = 0; house < 4; ++house)
        for (int box = 0; box < kHouseBoxes[house]; ++box)
        {
            for (int lane = 0; lane < 8; ++lane)
            {
                h.state[(size_t) soundSlot (lane)] = (float) (house * 8 + lane);
                h.state[(size_t) boxSlot (lane)] = (float) (kHouseFirstBox[house] + box);
                hits[(size_t) lane] = Hit { 7 * lane, lane, 0.9f, 0.0f, 1, true };
            }
            hits[8] = Hit { 100, 8, 0.8f, 40.0f, -1, false };
            hits[9] = Hit { 300, 8, 0.0f, 40.0f, -1, false };
            {
                Counting counting;
                h.engine->process (h.state, h.buffer, h.transport, hits.data(), kMaxHits, nullptr);
                h.engine->process (h.state, h.buffer, h.transport, nullptr, 0, nullptr);
                total += allocationCount;
            }
            h.engine->getRecordRing().drain (ring.get());
            h.transport.ppqPosition += 1.0;
        }
    EXPECT_EQ (total, 0);
}

TEST (EngineAllocation, RecoveryAndLaneOutputsAllocateNothing)
{
    Harness h;
    h.probe.ringSamples = 100;
    h.probe.value[0] = std::nanf ("");
    std::vector<float> own[2] = { std::vector<float> (256), std::vector<float> (256) };
    varo::multiout::Targets targets;
    targets.channels[1] = own[0].data();
    targets.channels[9] = own[1].data();
    h.buffer.setSize (1, 256);
    Hit hits[2] = { Hit { 0, 0, 1.0f, 0.0f, 1, false }, Hit { 3, 1, 1.0f, 0.0f, 1, false } };
    Counting counting;
    h.engine->process (h.state, h.buffer, h.transport, hits, 2, &targets);
    h.engine->process (h.state, h.buffer, h.transport, hits + 1, 1, &targets);
    EXPECT_EQ (allocationCount, 0);
}

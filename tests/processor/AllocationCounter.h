#pragma once

// Counts heap allocations made by the current thread while a CountAllocations is alive. The
// global operator new and the C allocator are replaced once for the whole test executable
// (AllocationCounter.cpp); include this header rather than replacing them again.

namespace alloctest
{

/** False in sanitizer builds, whose runtimes own the allocator. */
bool countingAvailable() noexcept;

class CountAllocations
{
public:
    CountAllocations() noexcept;
    ~CountAllocations();

    /** Allocations so far by this thread inside this scope. */
    long count() const noexcept;

    CountAllocations (const CountAllocations&) = delete;
    CountAllocations& operator= (const CountAllocations&) = delete;

private:
    long start = 0;
    bool wasCounting = false;
};

} // namespace alloctest

#pragma once

// Benchmark cases that live in their own files register here; main runs them after the
// engine's cases, each printing its own `name value unit` lines.

#include <algorithm>
#include <chrono>
#include <vector>

namespace varo::bench
{

using CaseFunction = void (*)();

struct Registration
{
    Registration (const char* name, CaseFunction run);
};

/** Runs every registered case whose name contains `only` (all of them when it is null), in
    the order of their names, with the framework's GUI side set up for those that paint. */
void runRegistered (const char* only);

/** The median wall time of `runs` calls of `once`, in microseconds. */
template <typename Once>
double medianMicros (int runs, Once&& once)
{
    std::vector<double> times;
    times.reserve ((size_t) runs);
    for (int i = 0; i < runs; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        once();
        times.push_back (std::chrono::duration<double, std::micro> (std::chrono::steady_clock::now() - start).count());
    }
    std::sort (times.begin(), times.end());
    return times.empty() ? 0.0 : times[times.size() / 2];
}

} // namespace varo::bench

/** Defines and registers a case: VARO_BENCH (pad_tick) { ... prints its figures ... } */
#define VARO_BENCH(name)                                                              \
    static void varoBench_##name();                                                   \
    static const varo::bench::Registration varoBenchRegistration_##name (#name, varoBench_##name); \
    static void varoBench_##name()

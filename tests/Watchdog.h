#pragma once

// A reader that hangs would hang the whole test run. The watchdog runs the work on a thread of
// its own; when it has not finished in time, the test fails and the process ends at once, which
// the test runner reports as a failure.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace varotest
{

inline void finishesInTime (const char* what, std::function<void()> work,
                            std::chrono::milliseconds limit = std::chrono::milliseconds (10000))
{
    auto done = std::make_shared<std::atomic<bool>> (false);
    std::thread ([done, work = std::move (work)] {
        work();
        done->store (true);
    }).detach();

    const auto until = std::chrono::steady_clock::now() + limit;
    while (! done->load())
    {
        if (std::chrono::steady_clock::now() > until)
        {
            ADD_FAILURE() << what << " did not finish in time";
            std::fprintf (stderr, "%s hangs: giving up on the run\n", what);
            std::fflush (stderr);
            std::_Exit (1);
        }
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}

} // namespace varotest

#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <memory>

namespace varo
{

// Host callbacks may arrive on a thread other than the message thread (some hosts restore
// projects from a loading thread; an LV2 host never calls on the framework's own message
// thread). What they touch of the processor's message-thread state is handed over here.

constexpr int kMessageThreadWaitMs = 2000;

/** Work for the message thread made on another thread. The caller waits a while; a message
    thread that does not come in that time may be waiting for the caller itself. */
struct MessageJob
{
    std::function<void()> work;
    std::atomic<int> stage { 0 }; // 0 queued, 1 taken by the message thread, 2 taken back
    juce::WaitableEvent done { true };
};

/** Runs `work` on the message thread, waiting up to a limit for it. When the limit passes,
    with `runHereAfterWait` the work runs on the calling thread instead (unless the message
    thread has just begun it); without, it stays queued. True when it has run on return. */
inline bool callOnMessageThread (std::function<void()> work, const std::shared_ptr<std::atomic<bool>>& alive,
                                 bool wait, bool runHereAfterWait)
{
    auto job = std::make_shared<MessageJob>();
    job->work = std::move (work);
    const bool posted = juce::MessageManager::callAsync ([job, alive] {
        int queued = 0;
        if (job->stage.compare_exchange_strong (queued, 1))
        {
            if (alive->load())
                job->work();
            job->done.signal();
        }
    });

    if (! posted)
    {
        job->stage.store (2);
        job->work();
        return true;
    }
    if (wait && job->done.wait (kMessageThreadWaitMs))
        return true;
    if (! runHereAfterWait)
        return false;

    int queued = 0;
    if (job->stage.compare_exchange_strong (queued, 2))
    {
        job->work();
        return true;
    }
    job->done.wait (-1); // the message thread is running it now
    return true;
}

/** True on the message thread, with the message manager locked, or with no message manager. */
inline bool onMessageThread()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();
    return mm == nullptr || mm->isThisTheMessageThread() || mm->currentThreadHasLockedMessageManager();
}

} // namespace varo

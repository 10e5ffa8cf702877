#pragma once

// Counts blocking locks and first-use initialisations of function statics made by the current
// thread while a CountLocks is alive. pthread_mutex_lock, the two rwlock locks and
// __cxa_guard_acquire are replaced once for the whole test executable (LockCounter.cpp): every
// mutex the framework or the standard library takes (CriticalSection, std::mutex, listener
// locks) goes through the first, every guarded static through the last. Try-locks do not block
// and are not counted.

namespace locktest
{

/** False in sanitizer builds, whose runtimes intercept the same calls. */
bool countingAvailable() noexcept;

class CountLocks
{
public:
    CountLocks() noexcept;
    ~CountLocks();

    /** Blocking lock calls so far by this thread inside this scope. */
    long locks() const noexcept;

    /** Function statics first initialised by this thread inside this scope. */
    long staticInits() const noexcept;

    CountLocks (const CountLocks&) = delete;
    CountLocks& operator= (const CountLocks&) = delete;

private:
    long startLocks = 0, startInits = 0;
    bool wasCounting = false;
};

} // namespace locktest

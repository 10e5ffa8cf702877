#include "validation-inproc/LockCounter.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <pthread.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define VARO_COUNT_LOCKS 0
#else
 #define VARO_COUNT_LOCKS 1
#endif

namespace
{
// Trivially initialised, so that reading them from inside a hook never initialises anything.
thread_local bool counting = false;
thread_local long lockCount = 0;
thread_local long initCount = 0;
} // namespace

namespace locktest
{

bool countingAvailable() noexcept { return VARO_COUNT_LOCKS != 0; }

CountLocks::CountLocks() noexcept : startLocks (lockCount), startInits (initCount), wasCounting (counting)
{
    counting = true;
}

CountLocks::~CountLocks()
{
    counting = wasCounting;
}

long CountLocks::locks() const noexcept { return lockCount - startLocks; }
long CountLocks::staticInits() const noexcept { return initCount - startInits; }

} // namespace locktest

#if VARO_COUNT_LOCKS

namespace
{
/** The next definition of `name` after this executable's, the C library's; found on first use
    (dlsym takes its own locks inside the C library, which do not come back here). */
template <typename Function>
Function next (Function& cached, const char* name) noexcept
{
    auto f = __atomic_load_n (&cached, __ATOMIC_ACQUIRE);
    if (f == nullptr)
    {
        f = reinterpret_cast<Function> (dlsym (RTLD_NEXT, name));
        __atomic_store_n (&cached, f, __ATOMIC_RELEASE);
    }
    return f;
}

// Constant-initialised, so no hook ever waits for a static of its own.
int (*mutexLock) (pthread_mutex_t*) = nullptr;
int (*readLock) (pthread_rwlock_t*) = nullptr;
int (*writeLock) (pthread_rwlock_t*) = nullptr;
int (*guardAcquire) (__cxxabiv1::__guard*) = nullptr;
} // namespace

extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* m) __THROW
{
    if (counting)
        ++lockCount;
    return next (mutexLock, "pthread_mutex_lock") (m);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* l) __THROW
{
    if (counting)
        ++lockCount;
    return next (readLock, "pthread_rwlock_rdlock") (l);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* l) __THROW
{
    if (counting)
        ++lockCount;
    return next (writeLock, "pthread_rwlock_wrlock") (l);
}
}

namespace __cxxabiv1
{
extern "C" int __cxa_guard_acquire (__guard* guard)
{
    const int first = next (guardAcquire, "__cxa_guard_acquire") (guard);
    if (first != 0 && counting)
        ++initCount;
    return first;
}
} // namespace __cxxabiv1

#endif

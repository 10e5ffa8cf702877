/*
 * Replaces the C allocator and the global operator new so that each request on a thread bumps that
 * thread's counter while its flag is on. A CountAllocations scope raises the flag, remembers the
 * counter and later reports the difference. The replacements forward to glibc's own __libc_
 * functions, so they neither call themselves nor count one request twice. Sanitizer builds drop
 * the replacements, and countingAvailable() then returns false.
 */
#include "processor/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define VARO_COUNT_ALLOCATIONS 0
#else
 #define VARO_COUNT_ALLOCATIONS 1
#endif

namespace
{
// Trivially initialised, so reading them from inside the allocator never allocates.
thread_local bool counting = false;
// Runs on for the life of the thread and is not reset, so nested scopes can each subtract their
// own starting value.
thread_local long allocations = 0;

inline void note() noexcept
{
    if (counting)
        ++allocations;
}
} // namespace

namespace alloctest
{

bool countingAvailable() noexcept { return VARO_COUNT_ALLOCATIONS != 0; }

CountAllocations::CountAllocations() noexcept : start (allocations), wasCounting (counting)
{
    counting = true;
}

CountAllocations::~CountAllocations()
{
    // Restoring the old flag, not clearing it, lets an outer scope go on counting after an inner
    // one ends.
    counting = wasCounting;
}

long CountAllocations::count() const noexcept
{
    return allocations - start;
}

} // namespace alloctest

#if VARO_COUNT_ALLOCATIONS

// The framework's containers allocate with the C allocator, the standard library with operator
// new (which glibc's libstdc++ builds on malloc); both are counted.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);

void* malloc (std::size_t size)
{
    note();
    return __libc_malloc (size);
}

void* calloc (std::size_t count, std::size_t size)
{
    note();
    return __libc_calloc (count, size);
}

void* realloc (void* p, std::size_t size)
{
    note();
    return __libc_realloc (p, size);
}

void free (void* p)
{
    __libc_free (p);
}
}

namespace
{
void* allocate (std::size_t size)
{
    note();
    // A zero-byte new must still return a non-null pointer, so it asks for one byte.
    if (void* p = __libc_malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { note(); return __libc_malloc (size == 0 ? 1 : size); }
// Every delete goes to __libc_free, the partner of the __libc_malloc behind each new; frees are
// not counted.
void operator delete (void* p) noexcept { __libc_free (p); }
void operator delete[] (void* p) noexcept { __libc_free (p); }
void operator delete (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete[] (void* p, std::size_t) noexcept { __libc_free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { __libc_free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { __libc_free (p); }

#endif

#pragma once

// For the per-sample helpers, a dozen operations or so, that a call would cost more than.
#if defined(__GNUC__)
    #define VARO_ALWAYS_INLINE inline __attribute__ ((always_inline))
#else
    #define VARO_ALWAYS_INLINE inline
#endif

// A lambda's call operator that must be inlined, for the vector bodies handed to the shared
// loops; the two compilers take the attribute on either side of noexcept.
#if defined(__clang__)
    #define VARO_INLINE_NOEXCEPT __attribute__ ((always_inline)) noexcept
#elif defined(__GNUC__)
    #define VARO_INLINE_NOEXCEPT noexcept __attribute__ ((always_inline))
#else
    #define VARO_INLINE_NOEXCEPT noexcept
#endif

#pragma once

// For the per-sample helpers, a dozen operations or so, that a call would cost more than.
#if defined(__GNUC__)
    #define VARO_ALWAYS_INLINE inline __attribute__ ((always_inline))
#else
    #define VARO_ALWAYS_INLINE inline
#endif

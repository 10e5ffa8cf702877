#pragma once

#include <cstdint>

// The compiler's vector types for the loops that take several samples at a time. A build for
// AVX2 takes a 32-byte vector in single operations, a baseline build in two halves; the
// operations lane by lane are the same. Such vectors only go to functions that are always
// inlined: passed by value to a call, they would travel differently in the two builds.
#if defined(__GNUC__)
namespace varo::dsp::vec
{
using F4 = float __attribute__ ((vector_size (16)));
using F8 = float __attribute__ ((vector_size (32)));
using I4 = std::int32_t __attribute__ ((vector_size (16)));
using I8 = std::int32_t __attribute__ ((vector_size (32)));
using D4 = double __attribute__ ((vector_size (32)));
using U4 = std::uint64_t __attribute__ ((vector_size (32)));
using L2 = long long __attribute__ ((vector_size (16)));
using L4 = long long __attribute__ ((vector_size (32)));
} // namespace varo::dsp::vec
#endif

#pragma once

// The hottest loops are built twice on x86-64: for the baseline instruction set, and for AVX2
// with fused multiply-adds, whose three-operand encodings spare the register copies the baseline
// needs and whose fused products save an operation and a rounding. The AVX2 build runs where the
// processor has both. The two builds agree within float rounding, not to the bit: a product
// and a sum fused in one may be two steps in the other, and a run's vector loop and its scalar
// remainder may fuse differently, so in the AVX2 build the host's block size may move the last
// bits. Each build on its own gives the same bits for the same input in the same blocks.
//
// A function `f` built both ways is declared as `fPlain` and `fWide`, with the shared body in an
// always-inlined helper, and `f` picks one:
//
//     VARO_PLAIN int fPlain (...) { return body (...); }
//     VARO_WIDE  int fWide  (...) { return body (...); }
//
// Both are flattened, so everything the body calls is built with them, except other functions
// built both ways: those stay calls, and pick their own build.
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && ! defined(__AVX2__)
    #define VARO_HAS_WIDE 1
    #define VARO_PLAIN [[gnu::flatten, gnu::noinline]]
    #define VARO_WIDE [[gnu::flatten, gnu::noinline, gnu::target ("avx2,fma")]]
#else
    #define VARO_HAS_WIDE 0
    #define VARO_PLAIN [[gnu::flatten, gnu::noinline]]
    #define VARO_WIDE [[gnu::flatten, gnu::noinline]]
#endif

namespace varo::dsp::isa
{

/** True when this processor runs the AVX2 builds (it has AVX2 and fused multiply-adds). */
inline bool processorHasWide() noexcept
{
#if VARO_HAS_WIDE
    __builtin_cpu_init(); // may run before the library's own start-up has
    return __builtin_cpu_supports ("avx2") != 0 && __builtin_cpu_supports ("fma") != 0;
#else
    return false;
#endif
}

/** Whether the hot loops take their AVX2 build: set once as the program loads, before any
    audio runs. A test may clear it, before rendering, to run the baseline build. */
inline bool wide = processorHasWide();

/** Holds `wide` at a value for a scope (for tests), then puts it back. */
struct ScopedBuild
{
    explicit ScopedBuild (bool useWide) noexcept : before (wide) { wide = useWide && processorHasWide(); }
    ~ScopedBuild() { wide = before; }
    ScopedBuild (const ScopedBuild&) = delete;
    ScopedBuild& operator= (const ScopedBuild&) = delete;
    const bool before;
};

} // namespace varo::dsp::isa

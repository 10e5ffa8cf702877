#include "engine/dsp/FastMath.h"
#include "engine/dsp/Isa.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

using namespace varo::dsp;

namespace
{
/** The same bits, or both not-a-number. */
bool sameResult (float a, float b)
{
    return std::memcmp (&a, &b, sizeof a) == 0 || (std::isnan (a) && std::isnan (b));
}

/** Each of `edges` with the floats either side of it. */
std::vector<float> withNeighbours (std::initializer_list<float> edges)
{
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values;
    for (const float x : edges)
        for (const float y : { std::nextafter (x, -inf), x, std::nextafter (x, inf) })
            values.push_back (y);
    return values;
}
} // namespace

// The fast forms stand in for the library functions on the per-sample paths: scan their ranges
// densely and hold them to the error the engine's reference renders allow.
TEST (FastMath, StaysWithinAFewRoundingsOfTheLibrary)
{
    float worstExp = 0.0f, worstLog = 0.0f, worstTanh = 0.0f;
    for (float x = -125.0f; x < 127.0f; x += 0.000731f)
    {
        const float want = std::exp2 (x);
        worstExp = std::max (worstExp, std::abs (fastExp2 (x) - want) / want);
    }
    for (float x = 1.0e-30f; x < 1.0e30f; x *= 1.0001317f)
        worstLog = std::max (worstLog, std::abs (fastLog2 (x) - std::log2 (x)) / std::max (1.0f, std::abs (std::log2 (x))));
    for (float x = -12.0f; x < 12.0f; x += 0.0000371f)
        worstTanh = std::max (worstTanh, std::abs (fastTanh (x) - std::tanh (x)));
    float worstSine = 0.0f;
    for (float p = -3.0f; p < 3.0f; p += 0.0000173f)
        worstSine = std::max (worstSine, std::abs (sineOfCycle (p) - (float) std::sin (6.283185307179586 * (double) p)));
    EXPECT_LT (worstSine, 2.0e-7f);
    EXPECT_LT (worstExp, 1.0e-6f);
    EXPECT_LT (worstLog, 1.0e-6f);
    EXPECT_LT (worstTanh, 1.5e-7f);
}

TEST (FastMath, EdgesAndNotANumber)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE (std::isnan (fastExp2 (nan)));
    EXPECT_TRUE (std::isnan (fastLog2 (nan)));
    EXPECT_TRUE (std::isnan (fastTanh (nan)));
    EXPECT_EQ (fastExp2 (-200.0f), 0.0f);
    EXPECT_EQ (fastExp2 (200.0f), inf);
    EXPECT_EQ (fastExp2 (0.0f), 1.0f);
    EXPECT_EQ (fastLog2 (0.0f), -inf);
    EXPECT_EQ (fastLog2 (1.0f), 0.0f);
    EXPECT_EQ (fastTanh (inf), 1.0f);
    EXPECT_EQ (fastTanh (-inf), -1.0f);
    EXPECT_EQ (fastTanh (0.0f), 0.0f);
    EXPECT_TRUE (std::isnan (sineOfCycle (nan)));
    EXPECT_EQ (sineOfCycle (0.0f), 0.0f);
}

TEST (FastMath, RemainderOfAFewRepeatsIsTheLibrarysToTheBit)
{
    const auto check = [&] (float t, float d) {
        const float want = std::fmod (t, d), got = fmodOfFew (t, d);
        EXPECT_TRUE (sameResult (got, want)) << "fmod (" << t << ", " << d << ")";
    };
    // The claps' gaps, with ages stepped as a voice steps them, past four gaps; and the edges
    // one float either side of every multiple.
    for (const float d : { 0.004f, 0.0073f, 0.022f, 0.1f / 3.0f, 1.0e-38f })
    {
        for (double age = 0.0; age < 4.5 * d; age += (double) (1.0f / 44100.0f))
            check ((float) age, d);
        for (int k = 0; k <= 5; ++k)
        {
            const float at = (float) k * d;
            for (const float t : { std::nextafter (at, 0.0f), at, std::nextafter (at, 1.0f) })
                check (t, d);
        }
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float t : { -0.0f, -0.001f, 0.0f, 0.003f, inf, nan })
        for (const float d : { 0.004f, 0.0f, -0.004f, inf, nan })
            check (t, d);
}

namespace
{
VARO_PLAIN void exp2RunPlain (const float* x, float* out, int count) { exp2Run (x, out, count); }
VARO_WIDE void exp2RunWide (const float* x, float* out, int count) { exp2Run (x, out, count); }
VARO_PLAIN void expRunPlain (const float* x, float* out, int count) { expRun (x, out, count); }
VARO_WIDE void expRunWide (const float* x, float* out, int count) { expRun (x, out, count); }
VARO_PLAIN void quickExpRunPlain (const float* x, float* out, int count) { quickExpRun (x, out, count); }
VARO_WIDE void quickExpRunWide (const float* x, float* out, int count) { quickExpRun (x, out, count); }
VARO_PLAIN void quickExp2RunPlain (const float* x, float* out, int count) { quickExp2Run (x, out, count); }
VARO_WIDE void quickExp2RunWide (const float* x, float* out, int count) { quickExp2Run (x, out, count); }
VARO_PLAIN void sineRunPlain (const float* p, float* out, int count) { sineRun (p, out, count); }
VARO_WIDE void sineRunWide (const float* p, float* out, int count) { sineRun (p, out, count); }
VARO_PLAIN float sineOfCyclePlain (float p) { return sineOfCycle (p); }
VARO_WIDE float sineOfCycleWide (float p) { return sineOfCycle (p); }

using RunFunction = void (*) (const float*, float*, int);

/** A run of powers under test: its two builds, the range it works out itself, the exact
    function and the library's float function beyond that range. */
struct Power
{
    const char* name;
    RunFunction plain, wide;
    float limit; // beyond it the library's float function
    double (*exact) (double);
    float (*library) (float);
};

/** `run` over `in` in runs of every length from 0 to `longest`, in turn, so that a vector loop and
    its remainder both see every value; one more value than `in` holds is left untouched. */
std::vector<float> inRuns (RunFunction run, const std::vector<float>& in, int longest)
{
    std::vector<float> out (in.size() + 1, 7.0f);
    int length = 0;
    for (size_t at = 0; at < in.size(); length = (length + 1) % (longest + 1))
    {
        const int n = (int) std::min<size_t> ((size_t) length, in.size() - at);
        run (in.data() + at, out.data() + at, n);
        at += (size_t) n;
    }
    EXPECT_EQ (out.back(), 7.0f) << "wrote past the end";
    return out;
}
} // namespace

TEST (FastMath, RunOfExponentialsIsTheDoubleOneRoundedOnce)
{
    // 2^x and e^x: a dense scan of the range, the edges of the library's part and beyond, signed
    // zeros, infinities and not-a-number; cut into runs of every length up to nine, so both the
    // four-at-a-time loop and its remainder see every value.
    const Power powers[] {
        { "2^", exp2RunPlain, exp2RunWide, 125.0f, [] (double x) { return std::exp2 (x); }, [] (float x) { return std::exp2 (x); } },
        { "e^", expRunPlain, expRunWide, (float) (125.0 / 1.4426950408889634), [] (double x) { return std::exp (x); },
          [] (float x) { return std::exp (x); } },
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& power : powers)
    {
        const float e = power.limit;
        std::vector<float> xs = withNeighbours ({ e, -e, 126.0f, -126.0f, 127.9f, -149.5f, -150.0f, 200.0f, -200.0f,
                                                  88.7f, -103.9f, 0.0f, -0.0f, 1.0e-30f, -1.0e-30f, 0.5f, -0.5f, 1.5f,
                                                  2.5f, inf, -inf, std::numeric_limits<float>::quiet_NaN() });
        for (float x = -126.0f; x < 126.0f; x += 0.000917f)
            xs.push_back (x);

        for (const bool wide : { false, true })
        {
            if (wide && ! isa::processorHasWide())
                break;
            const std::vector<float> got = inRuns (wide ? power.wide : power.plain, xs, 9);
            for (size_t i = 0; i < xs.size(); ++i)
            {
                const float x = xs[i];
                const float want = std::abs (x) <= e ? (float) power.exact ((double) x) : power.library (x);
                ASSERT_TRUE (sameResult (got[i], want))
                    << (wide ? "AVX2 build: " : "baseline build: ") << power.name << x << " gave " << got[i] << " want " << want;
                // And within one last place of the library's float function.
                const float library = power.library (x);
                if (std::isfinite (library) && library > 0.0f)
                    ASSERT_LE (std::abs (got[i] - library), std::nextafter (library, inf) - library) << power.name << x;
            }
        }
    }
}

TEST (FastMath, QuickRunOfExponentialsIsWithinTwoLastPlaces)
{
    // e^x and 2^x: a dense scan of the range each works out itself, its edges and beyond (the
    // library's part), signed zeros, infinities and not-a-number; in runs of every length up to
    // seventeen, so the eight-at-a-time loop and its remainder both see every value.
    const Power powers[] {
        { "e^", quickExpRunPlain, quickExpRunWide, 86.0f, [] (double x) { return std::exp (x); },
          [] (float x) { return std::exp (x); } },
        { "2^", quickExp2RunPlain, quickExp2RunWide, 125.0f, [] (double x) { return std::exp2 (x); },
          [] (float x) { return std::exp2 (x); } },
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const auto& power : powers)
    {
        const float e = power.limit;
        std::vector<float> xs = withNeighbours ({ e, -e, 88.7f, -87.5f, -103.9f, 127.9f, -126.5f, 200.0f, -200.0f, 0.0f,
                                                  -0.0f, 1.0e-30f, -1.0e-30f, 0.34657359f, -0.34657359f, 0.5f, -0.5f,
                                                  1.0f, inf, -inf, std::numeric_limits<float>::quiet_NaN() });
        for (float x = -e; x < e; x += 0.000731f)
            xs.push_back (x);

        for (const bool wide : { false, true })
        {
            if (wide && ! isa::processorHasWide())
                break;
            const std::vector<float> got = inRuns (wide ? power.wide : power.plain, xs, 17);
            for (size_t i = 0; i < xs.size(); ++i)
            {
                const float x = xs[i];
                const char* build = wide ? "AVX2 build: " : "baseline build: ";
                if (! (std::abs (x) <= e))
                {
                    ASSERT_TRUE (sameResult (got[i], power.library (x))) << build << power.name << x << " is the library's";
                    continue;
                }
                const float exact = (float) power.exact ((double) x);
                const float place = std::nextafter (exact, inf) - exact;
                ASSERT_LE (std::abs (got[i] - exact), 2.0f * place)
                    << build << power.name << x << " gave " << got[i] << " want " << exact;
            }
        }
    }
}

TEST (FastMath, RunOfSinesIsSineOfCycleToTheBit)
{
    // Phases across the folds and the quarter cycles, signed zeros, halves, large phases, those
    // the library takes and not-a-number; in runs of every length up to seventeen, so the
    // eight-at-a-time loop and its remainder both see every value, in the build it runs in.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> ps = withNeighbours ({ 0.0f, -0.0f, 0.25f, -0.25f, 0.5f, -0.5f, 0.75f, 1.0f, 1.5f, 1.0e-30f,
                                              8388608.5f, 2147483520.0f, -2147483520.0f, 3.0e9f, inf, -inf,
                                              std::numeric_limits<float>::quiet_NaN() });
    for (float p = -2.5f; p < 2.5f; p += 0.000613f)
        ps.push_back (p);

    for (const bool wide : { false, true })
    {
        if (wide && ! isa::processorHasWide())
            break;
        const std::vector<float> got = inRuns (wide ? sineRunWide : sineRunPlain, ps, 17);
        for (size_t i = 0; i < ps.size(); ++i)
        {
            const float want = (wide ? sineOfCycleWide : sineOfCyclePlain) (ps[i]);
            ASSERT_TRUE (sameResult (got[i], want))
                << (wide ? "AVX2 build: " : "baseline build: ") << "phase " << ps[i] << " gave " << got[i] << " want " << want;
        }
    }
}

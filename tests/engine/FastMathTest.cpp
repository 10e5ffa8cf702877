#include "engine/dsp/FastMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::dsp;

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

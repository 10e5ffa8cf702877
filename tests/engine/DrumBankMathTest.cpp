// The fast functions of the drums' sample paths against the exact ones, over the
// ranges the drums feed them.

#include "engine/dsp/Fall.h"
#include "engine/dsp/QuickTanh.h"
#include "engine/zuntar/ZuntarBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo;

TEST (DrumBankMath, QuickTanhStaysWithinAFewRoundings)
{
    // Drive gains reach 15 and saturators see a few times full scale: well past where tanh is 1.
    double worst = 0.0;
    for (float x = -20.0f; x < 20.0f; x += 0.0000731f)
        worst = std::max (worst, std::abs ((double) dsp::quickTanh (x) - std::tanh ((double) x)));
    EXPECT_LT (worst, 4.0e-7);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE (std::isnan (dsp::quickTanh (nan)));
    EXPECT_EQ (dsp::quickTanh (0.0f), 0.0f);
    EXPECT_EQ (dsp::quickTanh (-inf), -dsp::quickTanh (inf));
    EXPECT_NEAR (dsp::quickTanh (inf), 1.0f, 4.0e-7f);
    EXPECT_LE (dsp::quickTanh (inf), 1.0f);
}

TEST (DrumBankMath, TanOfAngleIsTheRoundedExactTan)
{
    // Filter angles from 10 Hz at 192 kHz up to 0.45 of any rate; every float between them would
    // take long, so every 31st.
    int tried = 0, offExact = 0, offLibrary = 0;
    for (float a = 1.6e-4f; a <= 1.4138f; a = std::nextafter (a, 2.0f))
    {
        for (int skip = 0; skip < 30; ++skip)
            a = std::nextafter (a, 2.0f);
        const float got = zuntar::blocks::tanOfAngle (a);
        ++tried;
        offExact += got != (float) std::tan ((double) a) ? 1 : 0;
        offLibrary += std::abs (got - std::tan (a)) > std::nextafter (std::tan (a), 10.0f) - std::tan (a) ? 1 : 0;
    }
    EXPECT_GT (tried, 3000000);
    EXPECT_LE (offExact, tried / 1000000);
    EXPECT_EQ (offLibrary, 0); // never more than one last place from the library's tan

    // Outside its range it is the library's.
    for (float a : { -0.3f, 1.6f, 100.0f })
        EXPECT_EQ (zuntar::blocks::tanOfAngle (a), std::tan (a));
    EXPECT_TRUE (std::isnan (zuntar::blocks::tanOfAngle (std::numeric_limits<float>::quiet_NaN())));
}

// A fall read without its floor over a run that clearOfFloor vouched for gives the same values
// as the floored read; the check lets slow falls through, and fast ones once they reach zero.
TEST (DrumBankMath, FallReadWithoutFloorWhereClearMatchesTheFlooredRead)
{
    struct Case
    {
        const char* name;
        double rate, step;
    };
    const Case cases[] {
        { "slow envelope", 6.9 / 2.0, 1.0 / 48000.0 },
        { "short pitch fall", 1.0 / 0.01, 1.0 / 48000.0 },
        { "stick, too fast for the bound", 1.0 / 0.0008, 1.0 / 44100.0 },
        { "low rate, coarse steps", 1.0 / 0.0025, 1.0 / 8000.0 },
        { "held", 0.0, 1.0 / 48000.0 },
    };
    constexpr int span = varo::dsp::Fall::kClearSpan;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        varo::dsp::Fall fall;
        fall.start (c.rate, c.step);
        int clearRuns = 0;
        for (int run = 0; run < 4000; ++run)
        {
            const bool clear = fall.clearOfFloor();
            if (clear)
            {
                ++clearRuns;
                auto floored = fall;
                for (int j = 0; j < span; ++j)
                {
                    ASSERT_EQ (fall.next<false>(), floored.next()) << "run " << run << ", sample " << j;
                    ASSERT_EQ (fall.value, floored.value);
                }
            }
            else
            {
                for (int j = 0; j < span; ++j)
                    fall.next();
            }
            EXPECT_TRUE (fall.value == 0.0 || fall.value >= 1.0e-30);
        }
        EXPECT_TRUE (fall.clearOfFloor());
        EXPECT_GT (clearRuns, 3000);
    }
}

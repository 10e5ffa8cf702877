#include "engine/dsp/Isa.h"
#include "engine/dsp/Tangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace varo::dsp;

namespace
{
VARO_PLAIN void tangentRunPlain (const float* x, float* out, int count) { tangentRun (x, out, count); }
VARO_WIDE void tangentRunWide (const float* x, float* out, int count) { tangentRun (x, out, count); }
} // namespace

TEST (Tangent, RunStaysWithinALastPlaceOfTheLibrary)
{
    // A dense scan of the range the series takes, its edges and their neighbours, zeros, values
    // beyond it (the library's, to the bit), infinities and not-a-number; in runs of every
    // length up to nine, so the four-at-a-time loop and its remainder both see every value.
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> xs;
    for (const float edge : { kTangentLimit, -kTangentLimit, 0.0f, -0.0f, 1.0e-30f, 1.3194689f, 1.5707964f, 3.0f, -20.0f })
        for (const float x : { std::nextafter (edge, -inf), edge, std::nextafter (edge, inf) })
            xs.push_back (x);
    xs.insert (xs.end(), { inf, -inf, std::numeric_limits<float>::quiet_NaN() });
    for (float x = -kTangentLimit; x < kTangentLimit; x += 0.0000917f)
        xs.push_back (x);

    for (const bool wide : { false, true })
    {
        if (wide && ! isa::processorHasWide())
            break;
        std::vector<float> got (xs.size() + 1, 7.0f);
        int length = 0;
        for (size_t at = 0; at < xs.size(); length = (length + 1) % 10)
        {
            const int n = (int) std::min<size_t> ((size_t) length, xs.size() - at);
            (wide ? tangentRunWide : tangentRunPlain) (xs.data() + at, got.data() + at, n);
            at += (size_t) n;
        }
        ASSERT_EQ (got.back(), 7.0f) << "wrote past the end";

        for (size_t i = 0; i < xs.size(); ++i)
        {
            const float x = xs[i], want = std::tan (x);
            const char* build = wide ? "AVX2 build: " : "baseline build: ";
            if (! (std::abs (x) <= kTangentLimit))
            {
                ASSERT_TRUE (std::isnan (want) ? std::isnan (got[i]) : got[i] == want) << build << "tan " << x;
                continue;
            }
            ASSERT_EQ (std::signbit (got[i]), std::signbit (want)) << build << "tan " << x;
            const float place = std::nextafter (std::abs (want), inf) - std::abs (want);
            ASSERT_LE (std::abs (got[i] - want), place) << build << "tan " << x << " gave " << got[i] << " want " << want;
        }
    }
}

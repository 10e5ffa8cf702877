#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace varo::tests
{

// ln(10000) / 6.9: an envelope env(T) falls below 0.0001, the end level, after this many T.
inline const double kEndFactor = std::log (10000.0) / 6.9;

/** Upward zero crossings of a render, linearly interpolated, in seconds. */
inline std::vector<double> upCrossings (const std::vector<float>& x, double fs)
{
    std::vector<double> t;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (x[i - 1] < 0.0f && x[i] >= 0.0f)
            t.push_back (((double) i - 1.0 + (double) (-x[i - 1] / (x[i] - x[i - 1]))) / fs);
    return t;
}

} // namespace varo::tests

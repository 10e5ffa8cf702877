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

/** Loudness of a render as a loudness meter weighs it (the K-weighting of ITU-R BS.1770: its
    high shelf and its high-pass, designed from their analogue curves for the rate), counted
    below `band` Hz (an eighth-order Butterworth low-pass, left out when the band reaches the
    rate's top): 10 log10 of the weighted energy, so two renders' difference is in LU. */
inline double weightedLoudness (const std::vector<float>& x, double fs, double band)
{
    struct Biquad
    {
        double b0, b1, b2, a1, a2, z1 = 0.0, z2 = 0.0;
        double operator() (double in)
        {
            const double out = b0 * in + z1;
            z1 = b1 * in - a1 * out + z2;
            z2 = b2 * in - a2 * out;
            return out;
        }
    };
    const double pi = 3.14159265358979323846;
    std::vector<Biquad> chain;
    if (band < 0.49 * fs)
    {
        const double k = std::tan (pi * band / fs);
        for (int i = 0; i < 4; ++i)
        {
            const double q = 1.0 / (2.0 * std::cos (pi * (2 * i + 1) / 16.0));
            const double a0 = 1.0 + k / q + k * k;
            chain.push_back ({ k * k / a0, 2.0 * k * k / a0, k * k / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 });
        }
    }
    {
        const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan (pi * f0 / fs), vh = std::pow (10.0, gainDb / 20.0), vb = std::pow (vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        chain.push_back ({ (vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                           2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 });
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan (pi * f0 / fs);
        const double a0 = 1.0 + k / q + k * k;
        chain.push_back ({ 1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0 });
    }
    double energy = 0.0;
    for (const float s : x)
    {
        double y = s;
        for (auto& f : chain)
            y = f (y);
        energy += y * y;
    }
    return 10.0 * std::log10 (energy / fs + 1.0e-30);
}

} // namespace varo::tests

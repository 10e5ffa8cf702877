#include "pad/PadMotion.h"

#include <cmath>

namespace varo::pad
{

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;

/** A triangle from -1 up to 1 and back, one period per unit. */
double tri (double u) noexcept
{
    const double f = u - std::floor (u);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

/** SQUARE: each quarter cycle slides from the last corner to the next in its first fifth, eased,
    and rests there for the other four fifths; corners top-left, top-right, bottom-right,
    bottom-left. The modulo stays in 0..3 for negative phases (a count-in). */
juce::Point<double> squareOffset (double p) noexcept
{
    static constexpr double xs[] = { -1.0, 1.0, 1.0, -1.0 };
    static constexpr double ys[] = { 1.0, 1.0, -1.0, -1.0 };
    const double q = 4.0 * p;
    const double n = std::floor (q);
    const double f = q - n;
    const int c = (int) (n - 4.0 * std::floor (n / 4.0)) & 3;
    const int b = (c + 3) & 3;
    const double e = 0.5 - 0.5 * std::cos (kPi * std::fmin (1.0, f / 0.2));
    return { xs[b] + e * (xs[c] - xs[b]), ys[b] + e * (ys[c] - ys[b]) };
}

juce::Point<double> offsetOf (int shape, double p) noexcept
{
    const double a = kTwoPi * p;
    switch (shape)
    {
        case 1: return { std::sin (a), 0.5 * std::sin (2.0 * a) };
        case 2: return { std::sin (a), 0.0 };
        case 3: return { tri (p), tri (1.5 * p + 0.25) };
        case 4: return squareOffset (p);
        default: return { std::cos (a), std::sin (a) };
    }
}

/** Into [0, 1]; not a number gives 0, so no bad size or centre reaches a parameter. */
double unit (double v) noexcept
{
    return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
}
} // namespace

juce::Point<float> drivePoint (int shape, double phase, double size, double centreX, double centreY) noexcept
{
    const auto k = offsetOf (shape, phase);
    return { (float) unit (centreX + size * 0.5 * k.x), (float) unit (centreY + size * 0.5 * k.y) };
}

} // namespace varo::pad

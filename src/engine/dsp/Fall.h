#pragma once

#include <cmath>

namespace varo::dsp
{

/** An exponential fall exp(-rate * age), read once a sample as the age moves on by a fixed step.
    It gives the same curve as evaluating the exponential of the age every sample, for the cost
    of one multiplication: the product is kept in double, so even a twelve-second note stays
    within a few float roundings of the direct form. Far below any audible level (1e-30) it
    lands on zero, so no denormal tail is left behind.

    That floor is a test and a select a sample. A caller that reads a fall for a run of at most
    kClearSpan samples may ask first whether the run stays clear of it (clearOfFloor) and then
    read it with next<false>, which leaves the test out and gives the same values. */
struct Fall
{
    /** The most samples a run read with next<false> may take after clearOfFloor. */
    static constexpr int kClearSpan = 256;

    double value = 0.0;
    double factor = 0.0;
    double spanFactor = 0.0; // factor to the power kClearSpan

    /** Starts at exp(-rate * age0) for an age that then moves by `step` seconds a sample. */
    void start (double rate, double step, double age0 = 0.0) noexcept
    {
        value = age0 > 0.0 ? std::exp (-rate * age0) : 1.0;
        factor = std::exp (-rate * step);
        spanFactor = std::exp (-rate * step * (double) kClearSpan);
    }

    /** The value at the current age, then the age moves on. `Floored` false leaves out the
        floor, for a run that clearOfFloor has vouched for. */
    template <bool Floored = true>
    float next() noexcept
    {
        const float now = (float) value;
        value *= factor;
        if constexpr (Floored)
            value = value < 1.0e-30 ? 0.0 : value;
        return now;
    }

    /** True when the next kClearSpan samples cannot reach the floor: the value is zero, where
        it stays, or a decaying value stays above it (by a factor of two, far beyond the
        products' rounding) after that many steps. */
    bool clearOfFloor() const noexcept
    {
        return value == 0.0 || (factor <= 1.0 && value * spanFactor > 2.0e-30);
    }

    /** A bound below every value the next kClearSpan samples read: a falling value goes down by
        spanFactor at most over them, a steady or rising one never goes below where it is. */
    double lowestOverSpan() const noexcept { return value * (spanFactor < 1.0 ? spanFactor : 1.0); }
};

/** A level meter over `count` silent samples: it falls by `fall` a sample, as the samples
    themselves would let it, but below 1e-6 (120 dB down, further than any meter shows) it lands
    on zero, so a lane that has fallen silent soon costs nothing again. */
inline void meterRest (float& meter, int count, float fall) noexcept
{
    for (int i = 0; i < count && meter != 0.0f; ++i)
        meter = meter * fall < 1.0e-6f ? 0.0f : meter * fall;
}

} // namespace varo::dsp

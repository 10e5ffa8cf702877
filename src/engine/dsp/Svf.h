#pragma once

#include "engine/dsp/Inline.h"

#include <cmath>

namespace varo::dsp
{

/** Trapezoidal state-variable filter: one set of coefficients (g, k and the three a's) and two
    integrator states. Coefficients are set once per block or per trigger where the sound allows;
    `tick` runs per sample and gives all three outputs at once. */
struct Svf
{
    float g = 0.1f, k = 1.4f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f;
    float ic1 = 0.0f, ic2 = 0.0f;

    struct Out
    {
        float low, band, high;
    };

    /** g = tan(pi fc / fs); the caller clamps fc below Nyquist. */
    void setG (float newG, float damping) noexcept
    {
        g = newG;
        k = damping;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    void set (float cutoffHz, float damping, double sampleRate) noexcept
    {
        setG (std::tan (3.14159265f * cutoffHz / (float) sampleRate), damping);
    }

    VARO_ALWAYS_INLINE Out tick (float x) noexcept
    {
        const float d = x - ic2;
        const float band = a1 * ic1 + a2 * d;
        const float low = ic2 + a2 * ic1 + a3 * d;
        ic1 = 2.0f * band - ic1;
        ic2 = 2.0f * low - ic2;
        return { low, band, x - k * band - low };
    }

    void clear() noexcept { ic1 = ic2 = 0.0f; }
};

} // namespace varo::dsp

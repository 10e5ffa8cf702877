#pragma once

namespace varo::dsp
{

/** The polynomial correction that rounds off a step edge at phase 0 over one sample: `u` is the
    phase in 0..1, `d` the phase step a sample. Added at a rising edge, subtracted at a falling
    one; zero away from the edges. */
inline float blepCorrection (float u, float d) noexcept
{
    if (u < d)
    {
        const float w = u / d;
        return 2.0f * w - w * w - 1.0f;
    }
    if (u > 1.0f - d)
    {
        const float w = (u - 1.0f) / d;
        return w * w + 2.0f * w + 1.0f;
    }
    return 0.0f;
}

} // namespace varo::dsp

#pragma once

#include "engine/dsp/FastMath.h"

#include <algorithm>
#include <cmath>

namespace varo::dsp
{

/** The repeats of a hand clap, each falling in 3.5 ms and `gap` seconds apart, three of them:
    their level at the next `count` samples into `e` (0 once the three are over), the first at
    `age` and each further one `step` on, the ages stepping as a voice's own. Worked out ahead
    of a voice's sample loop, for the exponential's call would make the loop keep all its values
    in memory. */
inline void clapRepeats (double age, double step, float gap, float* e, int count) noexcept
{
    const float claps = 3.0f * gap;
    int j = 0;
    for (; j < count && (float) age < claps; ++j)
    {
        e[j] = std::exp (-fmodOfFew ((float) age, gap) / 0.0035f);
        age += step;
    }
    std::fill (e + j, e + count, 0.0f);
}

} // namespace varo::dsp

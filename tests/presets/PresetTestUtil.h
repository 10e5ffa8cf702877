#pragma once

// Helpers shared by the preset tests: reading masks back as step texts and checking a whole
// state against its parameter table.

#include "model/ParamSpec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace presettest
{
/** A steps mask and its accents mask as a 16-character text: 'X', 'x' or '.'. */
inline std::string textOf (float steps, float accents)
{
    const int on = varo::orvata::maskOf (steps);
    const int acc = varo::orvata::maskOf (accents);
    std::string s (16, '.');
    for (int i = 0; i < 16; ++i)
        if ((on >> i) & 1)
            s[(size_t) i] = ((acc >> i) & 1) ? 'X' : 'x';
    return s;
}

/** Every slot finite, inside its record's range, whole where the record is not real. */
template <typename StateT, typename SpecFn>
::testing::AssertionResult validState (const StateT& s, SpecFn spec)
{
    for (size_t i = 0; i < s.size(); ++i)
    {
        const auto& r = spec ((int) i);
        const float v = s[i];
        if (! std::isfinite (v) || v < r.min || v > r.max)
            return ::testing::AssertionFailure() << "slot " << i << " (" << r.id << ") = " << v << " outside "
                                                 << r.min << ".." << r.max;
        if (r.type != varo::orvata::kReal && v != std::round (v))
            return ::testing::AssertionFailure() << "slot " << i << " (" << r.id << ") = " << v << " not whole";
    }
    return ::testing::AssertionSuccess();
}
} // namespace presettest

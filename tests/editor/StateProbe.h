#pragma once

// States and undo steps as the tests read them. States are compared as the host parameters carry them: a value set through a parameter comes
// back through its 0..1 form, so it matches to a small part of the slot's range, not bit for bit.

#include "model/OrvataParams.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace varo::test
{

inline bool nearSlot (int slot, float a, float b)
{
    const auto& spec = orvata::getParamSpec (slot);
    return std::abs (a - b) <= 1.0e-5f * std::max (1.0f, spec.max - spec.min);
}

/** Every slot of `actual` matches `expected` (to the parameter's precision). */
inline ::testing::AssertionResult sameState (const orvata::State& actual, const orvata::State& expected)
{
    for (int i = 0; i < orvata::kNumParams; ++i)
        if (! nearSlot (i, actual[(size_t) i], expected[(size_t) i]))
            return ::testing::AssertionFailure() << "slot " << i << ": " << actual[(size_t) i] << " where "
                                                 << expected[(size_t) i] << " was expected";
    return ::testing::AssertionSuccess();
}

/** The label of the step undo would take back. */
inline juce::String lastStep (VaroOrvataProcessor& p)
{
    return orvata::ui::HistoryPanel::labelOf (p.undoManager.getUndoDescription());
}

} // namespace varo::test

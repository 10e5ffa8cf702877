/*
 * Gives the views one shared answer for menu clicks, undo step naming and dim text colour.
 */
#include "views/ViewKit.h"

#include "look/Legible.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"

namespace varo::orvata::ui
{

bool isPopupClick (const juce::ModifierKeys& mods) noexcept
{
    return mods.isPopupMenu() || (mods.isLeftButtonDown() && mods.isCtrlDown());
}

bool isPopupClick (const juce::MouseEvent& e) noexcept
{
    return isPopupClick (e.mods);
}

void openStep (VaroOrvataProcessor& processor, const juce::String& label)
{
    processor.flushToTree();
    // JUCE starts the transaction with the next recorded change, so callers open the step first
    // and write afterwards.
    processor.undoManager.beginNewTransaction (HistoryPanel::name (label));
}

void renameStep (VaroOrvataProcessor& processor, const juce::String& label)
{
    processor.flushToTree();
    processor.undoManager.setCurrentTransactionName (HistoryPanel::name (label));
}

juce::Colour dimText (const Palette& palette)
{
    // The contrast is measured against c1, so this ink suits text on that fill.
    return legible::reach (palette.c7, palette.c1, palette.light ? 6.0f : 5.0f);
}

} // namespace varo::orvata::ui

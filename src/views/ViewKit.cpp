#include "views/ViewKit.h"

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
    processor.undoManager.beginNewTransaction (HistoryPanel::name (label));
}

void renameStep (VaroOrvataProcessor& processor, const juce::String& label)
{
    processor.flushToTree();
    processor.undoManager.setCurrentTransactionName (HistoryPanel::name (label));
}

} // namespace varo::orvata::ui

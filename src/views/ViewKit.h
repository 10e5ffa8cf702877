#pragma once

#include "look/Skins.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VaroOrvataProcessor;

namespace varo::orvata::ui
{

/** A click that asks for a menu rather than acting: the right button, or Ctrl with the left
    button. The framework counts only the right button on Linux, so every view asks here. */
bool isPopupClick (const juce::ModifierKeys& mods) noexcept;
bool isPopupClick (const juce::MouseEvent& e) noexcept;

/** Opens a new undo transaction of the processor named `HistoryPanel::name (label)`. Parameter
    changes still on their way into the tree go into the step before it first, so two quick
    edits never share one step. */
void openStep (VaroOrvataProcessor& processor, const juce::String& label);

/** Renames the step being made (the pending transaction, else the last one) while a gesture
    goes on, after bringing its changes in. */
void renameStep (VaroOrvataProcessor& processor, const juce::String& label);

/** Dim ink over the panel fill (c7 over c1), kept legible: a contrast of 5, or 6 on light
    palettes. */
juce::Colour dimText (const Palette& palette);

} // namespace varo::orvata::ui

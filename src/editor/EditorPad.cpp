// The VARO PAD panel, one of the editor's overlays: built fresh at every opening from the pad's
// engine, the look in use and the editor's callbacks, and destroyed at closing. The pad itself
// belongs to the processor and goes on working while the panel is closed.

#include "editor/VaroOrvataEditor.h"
#include "pad/PanelStyle.h"

using namespace varo;
using namespace varo::editor;

std::vector<int> VaroOrvataEditor::padMidiTargets (const juce::Array<int>& slots)
{
    // The four axis parameters come after the state's slots.
    std::vector<int> targets;
    targets.reserve ((size_t) slots.size());
    for (const int s : slots)
        targets.push_back (orvata::kNumParams + s);
    return targets;
}

void VaroOrvataEditor::toggleVaroPad()
{
    if (padPanel != nullptr)
    {
        padPanel.reset();
        padKey.setToggleState (false, juce::dontSendNotification);
        if (isShowing())
            grabKeyboardFocus();
        return;
    }
    if (processor.pad == nullptr)
        return;

    closeOverlays (Overlay::pad);

    const auto sayHere = [this] (const juce::String& text) { say (text); };
    auto onMidi = [this, sayHere] (const juce::Array<int>& slots, const juce::String& title, juce::Component* at) {
        orvata::ui::showMidiMenuFor (processor, padMidiTargets (slots), title, at, sayHere);
    };
    padPanel = std::make_unique<pad::Panel> (*processor.pad, pad::paletteStyle (palette()), std::move (onMidi), sayHere);

    // The panel asks to close from inside its own handlers: it goes on the next pass of the loop.
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    padPanel->onClose = [self] {
        juce::MessageManager::callAsync ([self] {
            if (self != nullptr && self->padPanel != nullptr)
                self->toggleVaroPad();
        });
    };

    content.addAndMakeVisible (*padPanel);
    padKey.setToggleState (true, juce::dontSendNotification);
    layoutContent();
    padPanel->grabKeyboardFocus();
}

void VaroOrvataEditor::closePicker()
{
    if (picker.onClose != nullptr)
        picker.onClose();
    else
        picker.setVisible (false);
}

// Mouse, keys and undo naming: popup clicks open MIDI learn, every other press is one named undo
// step. Their handling comes with the input work; the editor hears its children's mouse already.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::mouseDown (const juce::MouseEvent&)
{
}

void VaroOrvataEditor::mouseUp (const juce::MouseEvent&)
{
}

void VaroOrvataEditor::toggleRec()
{
}

void VaroOrvataEditor::pressPlay (bool)
{
}

bool VaroOrvataEditor::keyPressed (const juce::KeyPress&)
{
    return false;
}

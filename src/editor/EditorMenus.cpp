// The MIDI, OUTS and VIEW menus of the header; they come with the menus.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::showMidiLinks()
{
}

void VaroOrvataEditor::showOutsMenu()
{
}

void VaroOrvataEditor::showViewMenu()
{
}

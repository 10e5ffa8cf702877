// The PRESETS menu, the arrows that step through the factory presets and SAVE; they come with the
// preset files.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::stepPreset (int)
{
}

void VaroOrvataEditor::showPresetMenu()
{
}

void VaroOrvataEditor::savePreset()
{
}

// The VARO PAD panel, opened and closed by the editor; it comes with the pad's hosting.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::toggleVaroPad()
{
}

// Pattern actions on the edited pattern: COPY ONTO, CLEAR and BEAT, each one undo step; they come
// with the pattern actions.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::showCopyMenu()
{
}

void VaroOrvataEditor::clearPattern()
{
}

void VaroOrvataEditor::writeBeat()
{
}

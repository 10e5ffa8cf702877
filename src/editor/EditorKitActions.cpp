// Kit actions: a lane's box menu, SOLO ALONE and CLEAR SOLO, each one undo step; they come with
// the kit actions.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::soloAlone (int)
{
}

void VaroOrvataEditor::clearSolos()
{
}

void VaroOrvataEditor::showModelMenu (int)
{
}

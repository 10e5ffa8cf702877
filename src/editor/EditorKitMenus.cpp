// The KITS and SEQUENCES menus and their files; they come with the kit and sequence files.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::showKitMenu (bool)
{
}

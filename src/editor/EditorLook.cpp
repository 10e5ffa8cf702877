// Skins, the look that follows the kit's box, and the lane refresh (each strip's texts for its
// drum); they come with the look's wiring.

#include "editor/VaroOrvataEditor.h"

void VaroOrvataEditor::applySkin (int)
{
}

void VaroOrvataEditor::followBox (bool)
{
}

void VaroOrvataEditor::refreshLanes()
{
}

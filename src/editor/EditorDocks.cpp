// The overlays: the RANDOM and RESET docks, the HISTORY panel, THE BOXES wall and the drum
// picker, at most one at a time. THE BOXES shows and hides here already, so that it opens by
// itself until it has been closed once; the rest comes with the docks.

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"

using namespace varo;
using namespace varo::editor;

void VaroOrvataEditor::showBoxes (bool show)
{
    if (boxes.isVisible() == show)
        return;

    if (show)
    {
        boxes.setVisible (true);
        boxes.toFront (true);
        say ("THE BOXES  |  PICK ONE TO PLAY IT  |  ESC: BACK");
    }
    else
    {
        boxes.setVisible (false);
        if (isShowing())
            grabKeyboardFocus();
        if (! settings::boxesSeen (settings.get()))
            settings::write (settings.get(), settings::key::boxesSeen, true);
    }
    boxesKey.setToggleState (show, juce::dontSendNotification);
}

void VaroOrvataEditor::toggleRandomDock()
{
}

void VaroOrvataEditor::toggleResetPanel()
{
}

void VaroOrvataEditor::toggleHistory()
{
}

void VaroOrvataEditor::showPicker (int)
{
}

void VaroOrvataEditor::auditionLane (int, float)
{
}

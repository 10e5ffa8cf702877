// What the pattern panel shows (the edited pattern, the grid or the song), and UNDO and REDO.

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"

using namespace varo;
using namespace varo::editor;

// The pattern is clamped to the first or last one, then given to the grid and the bass lane
// together, so both edit the same pattern.
void VaroOrvataEditor::setEditPattern (int pattern)
{
    const int p = juce::jlimit (0, orvata::kNumPatterns - 1, pattern);
    grid.pattern = p;
    grid.repaint();
    bass.pattern = p;
    bass.repaint();

    // While the song is shown no tab is lit; showSong lights the right one again when it hides the
    // song.
    for (int i = 0; i < orvata::kNumPatterns; ++i)
        patternTabs[i].setToggleState (i == p && ! songShown, juce::dontSendNotification);

    settings::write (settings.get(), settings::key::edit, p);
    content.repaint (patternArea);
}

// The grid and the song share the panel, so exactly one of them is visible afterwards.
void VaroOrvataEditor::showSong (bool show)
{
    songShown = show;
    grid.setVisible (! show);
    song.setVisible (show);
    loopButton.setVisible (show);

    stepsTab.setToggleState (! show, juce::dontSendNotification);
    songTab.setToggleState (show, juce::dontSendNotification);
    for (int i = 0; i < orvata::kNumPatterns; ++i)
        patternTabs[i].setToggleState (i == grid.pattern && ! show, juce::dontSendNotification);

    settings::write (settings.get(), settings::key::song, show);
    content.repaint (patternArea);
}

void VaroOrvataEditor::undoStep()
{
    processor.undoManager.undo();
    // The attached controls follow their parameters by themselves, but the grid is repainted by
    // hand here.
    grid.repaint();
}

void VaroOrvataEditor::redoStep()
{
    processor.undoManager.redo();
    grid.repaint();
}

void VaroOrvataEditor::openThanks()
{
    // Whatever lies over the canvas goes first.
    closeOverlays (Overlay::thanks);

    thanks.showOver (content);
}

// The status line and the 33 ms refresh tick.

#include "editor/VaroOrvataEditor.h"

using namespace varo;
using namespace varo::editor;

void VaroOrvataEditor::say (const juce::String& text)
{
    statusText = text;
    statusTime = juce::Time::getMillisecondCounter();

    // Only the status strip, (200, 48) to (800, 63) of the canvas, as far as the canvas reaches.
    const int w = juce::jmin (content.getWidth(), 800) - 200;
    const int h = juce::jmin (content.getHeight(), 63) - 48;
    if (w > 0 && h > 0)
        content.repaint (200, 48, w, h);
}

void VaroOrvataEditor::timerCallback()
{
    // The refresh tick (keys, the snapshot, the views, the hint, the lanes, the status line's
    // age) comes with the live refresh.
}

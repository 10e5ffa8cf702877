#include "editor/WindowFit.h"

#include "editor/EditorLayout.h"

#include <cstdio>
#include <cstdlib>

namespace varo::fit
{

namespace
{
void toStandardOutput (const juce::String& line)
{
    std::fputs ((line + "\n").toRawUTF8(), stdout);
    std::fflush (stdout);
}

const char* yesNo (bool b) noexcept { return b ? "yes" : "no"; }

juce::Rectangle<int> onScreen (const juce::Component& c)
{
    return c.localAreaToGlobal (c.getLocalBounds());
}
} // namespace

juce::Rectangle<int> fitBelowTitle (juce::Rectangle<int> c, juce::Rectangle<int> a) noexcept
{
    if (a.getWidth() <= 0 || a.getHeight() - kTitleBand <= 0)
        return c;
    const int w = juce::jmin (c.getWidth(), a.getWidth());
    const int h = juce::jmin (c.getHeight(), a.getHeight() - kTitleBand);
    const int x = juce::jlimit (a.getX(), a.getX() + juce::jmax (0, a.getWidth() - c.getWidth()), c.getX());
    const int top = a.getY() + kTitleBand;
    const int y = juce::jlimit (top, top + juce::jmax (0, a.getHeight() - kTitleBand - c.getHeight()), c.getY());
    return { x, y, w, h };
}

bool windowCheck()
{
    const char* value = std::getenv ("VARO_WINDOW_CHECK");
    return value != nullptr && *value != 0;
}

void freeShape (juce::Component& editor, const std::function<void (const juce::String&)>& writeLine)
{
    const auto write = writeLine ? writeLine : std::function<void (const juce::String&)> (toStandardOutput);

    // Every editor of the program shares the place last written.
    static juce::Rectangle<int> lastPrinted;

    auto* asEditor = dynamic_cast<juce::AudioProcessorEditor*> (&editor);
    const bool resizable = asEditor != nullptr && asEditor->isResizable();

    // 1. The editor's shape, freed: the standalone window takes any size above the minimum.
    if (resizable)
        if (auto* bounds = asEditor->getConstrainer())
            if (bounds->getFixedAspectRatio() != 0.0 || bounds->getMaximumWidth() < kFreeLimit)
            {
                bounds->setFixedAspectRatio (0.0);
                bounds->setMaximumWidth (juce::jmax (bounds->getMinimumWidth(), kFreeLimit));
                bounds->setMaximumHeight (juce::jmax (bounds->getMinimumHeight(), kFreeLimit));
            }

    auto* top = editor.getTopLevelComponent();

    // 2. The FIT line, once for every new place or size of the editor.
    if (resizable && windowCheck() && top != nullptr && top != &editor && editor.isShowing())
    {
        const auto e = onScreen (editor);
        const auto w = onScreen (*top);
        if (e != lastPrinted)
        {
            lastPrinted = e;
            const bool inside = w.getX() <= e.getX() && w.getY() <= e.getY() && w.getRight() >= e.getRight()
                             && w.getBottom() >= e.getBottom();
            write ("VARO FIT  window " + w.toString() + "  editor " + e.toString() + "  inside "
                   + (inside ? "yes" : "NO"));
        }
    }

    // 3. The native window, once: the system's title bar with its three buttons and its edges.
    auto* window = dynamic_cast<juce::DocumentWindow*> (top);
    if (window == nullptr || top == &editor || window->isUsingNativeTitleBar() || ! window->isOnDesktop())
        return;

    // Where the content is before the switch: the framework's own title bar and edges go, and
    // the content keeps its place and size instead of growing into their room.
    const auto* content = window->getContentComponent();
    const auto c = content != nullptr ? onScreen (*content) : onScreen (*window);

    window->setTitleBarButtonsRequired (juce::DocumentWindow::allButtons, true);
    window->setUsingNativeTitleBar (true);
    window->setResizable (true, false);

    const auto bounds = fitBelowTitle (c, freeArea (window));
    window->setBounds (bounds);

    if (auto* peer = window->getPeer(); peer != nullptr && windowCheck())
    {
        const int style = peer->getStyleFlags();
        write (juce::String ("VARO WINDOW  native ") + yesNo (window->isUsingNativeTitleBar())
               + "  close " + yesNo ((style & juce::ComponentPeer::windowHasCloseButton) != 0)
               + "  minimise " + yesNo ((style & juce::ComponentPeer::windowHasMinimiseButton) != 0)
               + "  zoom " + yesNo ((style & juce::ComponentPeer::windowHasMaximiseButton) != 0)
               + "  edges resize " + yesNo ((style & juce::ComponentPeer::windowIsResizable) != 0)
               + "  bounds " + bounds.toString());
    }
}

} // namespace varo::fit

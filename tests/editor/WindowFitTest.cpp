// The Standalone window as the editor adapts it: the constrainer freed, the window switched once
// to the system's title bar and fitted below the title band, and the lines of the window check.

#include "EditorRig.h"

#include "editor/WindowFit.h"

#include <gtest/gtest.h>

#include <cstdlib>

using varo::test::EditorRig;
namespace fit = varo::fit;

namespace
{
TEST (WindowFit, TheContentMovesAndShrinksOnlyAsFarAsTheFreeAreaAsks)
{
    using R = juce::Rectangle<int>;
    const struct { const char* what; R content, area, expected; } cases[] = {
        { "inside stays", { 100, 200, 800, 600 }, { 0, 0, 1920, 1200 }, { 100, 200, 800, 600 } },
        { "too big: the area's width, its height less the band", { 50, 10, 3000, 2000 }, { 0, 24, 1920, 1176 }, { 0, 56, 1920, 1144 } },
        { "off to the right comes back", { 1500, 100, 800, 600 }, { 0, 0, 1920, 1200 }, { 1120, 100, 800, 600 } },
        { "under the title band comes down", { 10, 5, 800, 600 }, { 0, 0, 1920, 1200 }, { 10, 32, 800, 600 } },
        { "below the bottom comes up", { 10, 900, 800, 600 }, { 0, 0, 1920, 1200 }, { 10, 600, 800, 600 } },
        { "an area 32 high leaves it", { 10, 900, 800, 600 }, { 0, 0, 1920, 32 }, { 10, 900, 800, 600 } },
        { "no area leaves it", { 10, 900, 800, 600 }, {}, { 10, 900, 800, 600 } },
        { "a second screen", { 1900, 100, 800, 600 }, { 1920, 0, 1280, 1024 }, { 1920, 100, 800, 600 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ (fit::fitBelowTitle (c.content, c.area), c.expected) << c.what;
}

TEST (WindowFit, TheEditorsShapeIsFreedOnceAndAFreeOneLeftAlone)
{
    EditorRig rig;
    auto& e = rig.open();
    auto* bounds = e.getConstrainer();
    ASSERT_NE (bounds, nullptr);
    ASSERT_NE (bounds->getFixedAspectRatio(), 0.0);

    fit::freeShape (e, [] (const juce::String&) {});
    EXPECT_EQ (bounds->getFixedAspectRatio(), 0.0);
    EXPECT_EQ (bounds->getMaximumWidth(), 16384);
    EXPECT_EQ (bounds->getMaximumHeight(), 16384);
    EXPECT_EQ (bounds->getMinimumWidth(), 500);

    bounds->setMaximumWidth (20000);
    bounds->setMaximumHeight (300);
    fit::freeShape (e, [] (const juce::String&) {});
    EXPECT_EQ (bounds->getMaximumWidth(), 20000);
    EXPECT_EQ (bounds->getMaximumHeight(), 300);
}

TEST (WindowFit, TheStandaloneWindowTurnsNativeOnceAndTheCheckSaysWhereItIs)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "the window needs a display (the test scripts run under Xvfb)";

    EditorRig rig;
    auto& e = rig.open();
    setenv ("VARO_WINDOW_CHECK", "1", 1);
    juce::StringArray lines;
    const auto write = [&lines] (const juce::String& line) { lines.add (line); };

    juce::DocumentWindow window ("VARO ORVATA", juce::Colours::black, juce::DocumentWindow::closeButton, false);
    window.setContentNonOwned (&e, true);
    window.setTopLeftPosition (120, 140);
    window.addToDesktop();
    window.setVisible (true);
    ASSERT_FALSE (window.isUsingNativeTitleBar());

    fit::freeShape (e, write);
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    ASSERT_EQ (lines.size(), 2) << lines.joinIntoString ("\n");
    EXPECT_TRUE (lines[0].startsWith ("VARO FIT  window ")) << lines[0];
    EXPECT_TRUE (lines[0].endsWith ("  inside yes")) << lines[0];
    EXPECT_TRUE (lines[1].startsWith ("VARO WINDOW  native yes  close yes  minimise yes  zoom yes  edges resize yes  bounds "))
        << lines[1];

    // Once native, the window is left alone: what follows is at most the FIT line of the place
    // the switch gave the editor, then nothing while it stays there.
    fit::freeShape (e, write);
    fit::freeShape (e, write);
    ASSERT_LE (lines.size(), 3);
    if (lines.size() == 3)
    {
        EXPECT_TRUE (lines[2].startsWith ("VARO FIT  window ")) << lines[2];
    }
    const int settled = lines.size();
    fit::freeShape (e, write);
    EXPECT_EQ (lines.size(), settled);

    // An editor reaching out of its window is reported.
    e.setTopLeftPosition (-40, 0);
    fit::freeShape (e, write);
    ASSERT_EQ (lines.size(), settled + 1);
    EXPECT_TRUE (lines[settled].endsWith ("  inside NO")) << lines[settled];

    // Without the variable nothing is written.
    unsetenv ("VARO_WINDOW_CHECK");
    e.setTopLeftPosition (0, 0);
    fit::freeShape (e, write);
    EXPECT_EQ (lines.size(), settled + 1);

    window.clearContentComponent();
}
} // namespace

// Per-lane outputs through the built plug-ins, as a user sets them in a host: the host opens
// every lane output, the user routes lanes to their own outputs in the editor's OUTS menu (real
// clicks on the plug-in's own window and menus), and each lane is then heard on its bus only.
// Needs a display and xdotool (the test scripts run under Xvfb and install it); it moves the real
// pointer, so it runs on its own (VARO_HOSTED_CLICKS set, no other test at the same time).

#include "validation/PluginHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

/** The General MIDI drum note of each lane. */
constexpr int kNotes[8] = { 36, 38, 39, 37, 45, 42, 46, 56 };

/** Lets the plug-in's window and menus take their events. */
void pump (int ms)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (ms);
}

/** A tool's standard output; empty when it fails to start. */
juce::String run (const juce::StringArray& args)
{
    juce::ChildProcess p;
    if (! p.start (args, juce::ChildProcess::wantStdOut))
        return {};
    const auto text = p.readAllProcessOutput();
    p.waitForProcessToFinish (5000);
    return text;
}

bool haveTool (const char* name)
{
    return run ({ "sh", "-c", juce::String ("command -v ") + name }).trim().isNotEmpty();
}

/** The visible popup menus of the plug-in (their windows are named "menu"). */
juce::StringArray menus()
{
    juce::StringArray ids;
    ids.addLines (run ({ "xdotool", "search", "--onlyvisible", "--name", "^menu$" }));
    ids.removeEmptyStrings();
    return ids;
}

/** Waits, pumping, for a menu window that is not one of `known` (the framework lets a closed
    menu's window go only at a later event); empty when none comes. */
juce::String waitForNewMenu (const juce::StringArray& known, int tries = 60)
{
    for (int i = 0; i < tries; ++i)
    {
        pump (50);
        for (const auto& id : menus())
            if (! known.contains (id))
            {
                // A menu takes no click in its first moments (a press that opened it must not
                // choose in it).
                pump (500);
                return id;
            }
    }
    return {};
}

juce::Rectangle<int> geometry (const juce::String& window)
{
    int x = 0, y = 0, w = 0, h = 0;
    juce::StringArray lines;
    lines.addLines (run ({ "xwininfo", "-id", window }));
    for (const auto& line : lines)
    {
        const auto value = line.fromLastOccurrenceOf (":", false, false).trim().getIntValue();
        if (line.contains ("Absolute upper-left X")) x = value;
        if (line.contains ("Absolute upper-left Y")) y = value;
        if (line.trim().startsWith ("Width:")) w = value;
        if (line.trim().startsWith ("Height:")) h = value;
    }
    return { x, y, w, h };
}

void clickAt (juce::Point<int> p)
{
    run ({ "xdotool", "mousemove", "--sync", juce::String (p.x), juce::String (p.y), "click", "1" });
    pump (150);
}

/** The middle of row `row` of a menu window whose rows are spelt by `layout`: I an item, H a
    section header (one and a half rows), S a separator (half a row). */
juce::Point<int> rowOf (juce::Rectangle<int> menu, const char* layout, int row)
{
    const auto size = [] (char c) { return c == 'H' ? 1.5 : c == 'S' ? 0.5 : 1.0; };
    double units = 0.0, before = 0.0;
    for (int i = 0; layout[i] != 0; ++i)
    {
        if (i < row)
            before += size (layout[i]);
        units += size (layout[i]);
    }
    const double h = (menu.getHeight() - 4) / units;
    return { menu.getCentreX(), menu.getY() + 2 + juce::roundToInt ((before + size (layout[row]) / 2.0) * h) };
}

class HostedOuts : public ::testing::TestWithParam<const char*>
{
};

TEST_P (HostedOuts, LanesRoutedInTheOutsMenuAreHeardOnTheirOwnBusesOnly)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "the editor's window needs a display (the test scripts run under Xvfb)";
    if (std::getenv ("VARO_HOSTED_CLICKS") == nullptr)
        GTEST_SKIP() << "moves the pointer: runs alone, as the ctest hosted_outs_menu";
    if (! haveTool ("xdotool") || ! haveTool ("xwininfo"))
        GTEST_SKIP() << "needs xdotool and xwininfo (scripts/setup.sh installs them)";

    Session s (GetParam(), kRate, kBlock);
    ASSERT_TRUE (s.loaded()) << s.error;
    auto& plugin = *s.plugin;
    s.head.playing = false;

    // The host opens every lane output.
    plugin.releaseResources();
    auto layout = plugin.getBusesLayout();
    for (int b = 1; b <= 8; ++b)
        layout.outputBuses.getReference (b) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (plugin.setBusesLayout (layout));
    plugin.prepareToPlay (kRate, kBlock);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    pump (800);
    ASSERT_TRUE (editor->isShowing());
    const auto origin = editor->getScreenPosition();
    const double scale = editor->getHeight() / 1020.0;
    const auto onEditor = [&] (int x, int y) {
        return origin + juce::Point<int> (juce::roundToInt (x * scale), juce::roundToInt (y * scale));
    };

    // OUTS: for each of these lanes, its submenu, then its own output.
    const char* outsRows = "HIIIIIIIISIISIII";
    const int routed[] = { 0, 3, 7 };
    for (int lane : routed)
    {
        SCOPED_TRACE (lane);
        // A click that lands while the last menu is still going away is lost: click again.
        auto known = menus();
        juce::String outs;
        for (int attempt = 0; attempt < 3 && outs.isEmpty(); ++attempt)
        {
            clickAt (onEditor (911, 29));
            outs = waitForNewMenu (known, 20);
        }
        ASSERT_TRUE (outs.isNotEmpty()) << "the OUTS menu did not open";
        known.add (outs);
        clickAt (rowOf (geometry (outs), outsRows, 1 + lane));
        const auto sub = waitForNewMenu (known);
        ASSERT_TRUE (sub.isNotEmpty()) << "the lane's submenu did not open";
        clickAt (rowOf (geometry (sub), "II", 1));
        pump (300);
    }

    // Each lane's note, one at a time, after the last has rung out.
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), kBlock);
    const auto busPeaks = [&] (int note) {
        std::array<float, 9> peaks {};
        for (int block = 0; block < 40; ++block)
        {
            buffer.clear();
            juce::MidiBuffer midi;
            if (block == 0 && note > 0)
                midi.addEvent (juce::MidiMessage::noteOn (10, note, (juce::uint8) 120), 0);
            plugin.processBlock (buffer, midi);
            int first = 0;
            for (int bus = 0; bus < 9; ++bus)
            {
                const int n = plugin.getChannelCountOfBus (false, bus);
                for (int c = first; c < first + n; ++c)
                    peaks[(size_t) bus] = juce::jmax (peaks[(size_t) bus], buffer.getMagnitude (c, 0, kBlock));
                first += n;
            }
        }
        return peaks;
    };

    for (int lane = 0; lane < 8; ++lane)
    {
        for (int quiet = 0; quiet < 100; ++quiet)
        {
            const auto rest = busPeaks (0);
            if (*std::max_element (rest.begin(), rest.end()) < 5.0e-6f)
                break;
        }
        const auto peaks = busPeaks (kNotes[lane]);
        const bool own = std::find (std::begin (routed), std::end (routed), lane) != std::end (routed);
        const int heardOn = own ? lane + 1 : 0;
        for (int bus = 0; bus < 9; ++bus)
        {
            if (bus == heardOn)
                EXPECT_GT (peaks[(size_t) bus], 0.01f) << "lane " << lane << " on bus " << bus;
            else
                EXPECT_LT (peaks[(size_t) bus], 1.0e-5f) << "lane " << lane << " leaks onto bus " << bus;
        }
    }

    editor.reset();
    pump (100);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedOuts, ::testing::Values ("VST3", "LV2"));
} // namespace

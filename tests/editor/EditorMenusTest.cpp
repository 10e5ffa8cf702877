// The header's VIEW, OUTS and MIDI menus: what each shows for the editor's and the processor's
// state of the moment, and what each item does through the menu's handler.

#include "EditorRig.h"
#include "MenuProbe.h"

#include "editor/EditorSettings.h"
#include "editor/OutsMenu.h"
#include "editor/StandaloneHooks.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <vector>

using varo::test::EditorRig;
namespace settings = varo::editor::settings;
namespace multiout = varo::multiout;

namespace
{
using varo::test::entriesOf;
using varo::test::entryWithId;
using varo::test::MenuEntry;

// The pointer returned points into `entries`, so the vector must be a named one that outlives its
// use. With two items of the same text the first in menu order is found, and null means no item
// has it.
const MenuEntry* withText (const std::vector<MenuEntry>& entries, const juce::String& text)
{
    for (const auto& e : entries)
        if (e.text == text)
            return &e;
    return nullptr;
}

/** The ticked items' ids within from..to, in menu order. */
std::vector<int> ticked (const std::vector<MenuEntry>& entries, int from, int to)
{
    // One menu holds several groups of ticks, so a test asks for one group by its id range, both
    // ends included: 1 to 5 for the skins, 10 to 18 for the sizes, 60 to 63 for the rates and the
    // effect.
    std::vector<int> ids;
    for (int id : varo::test::tickedIds (entries))
        if (id >= from && id <= to)
            ids.push_back (id);
    return ids;
}

/** The entries of the submenu titled `title`. */
std::vector<MenuEntry> inSubmenu (const std::vector<MenuEntry>& entries, const juce::String& title)
{
    // Entries arrive as one flat list in which each names the submenu it sits in. The matches are
    // copied, so the result doesn't depend on the list it came from.
    std::vector<MenuEntry> out;
    for (const auto& e : entries)
        if (e.submenu == title)
            out.push_back (e);
    return out;
}

bool hasDisplay() { return ! juce::Desktop::getInstance().getDisplays().displays.isEmpty(); }

//==============================================================================
TEST (ViewMenu, ShowsTheSkinTheSizesThatFitAndTheRate)
{
    EditorRig rig;
    auto& e = rig.open();
    // Written straight to the shared skin index, without the menu's handler, so this test depends
    // on what the menu shows and not on how a choice is applied.
    varo::orvata::currentSkin() = 1;   // NOCHE, listed second

    // The area is chosen so that its height decides. 100 % is 1000 x 1020 and fits in 1100, while
    // 115 % would need about 1173, although its width of 1150 would still fit in 1200.
    const auto items = entriesOf (e.buildViewMenu ({ 0, 0, 1200, 1100 }));
    const char* order[] = { "SKIN", "BLANCO", "NOCHE", "VARO", "SILVER", "BERLIN",
                            "FOLLOWS THE BOX  (the kit's box or house lends its look)",
                            "SIZE  (or drag the bottom-right corner)",
                            "50 %", "60 %", "70 %", "85 %", "100 %",
                            "115 %  (BIGGER THAN THIS SCREEN)", "130 %  (BIGGER THAN THIS SCREEN)",
                            "150 %  (BIGGER THAN THIS SCREEN)", "175 %  (BIGGER THAN THIS SCREEN)" };
    // An assertion, not an expectation, because the loop below indexes `items` up to the length of
    // `order` and would read past the end of a shorter menu.
    ASSERT_GE (items.size(), std::size (order));
    for (size_t i = 0; i < std::size (order); ++i)
        EXPECT_EQ (items[i].text, order[i]) << i;
    EXPECT_EQ (ticked (items, 1, 5), std::vector<int> { 1 });
    EXPECT_TRUE (items[2].ticked);
    // Ids 10 to 18 stand for the nine sizes from 50 % to 175 %, so 14 is 100 %, the last that fits
    // here. The larger ones stay listed but can't be chosen.
    for (int id = 10; id <= 18; ++id)
        EXPECT_EQ (entryWithId (items, id).enabled, id <= 14) << id;

    EXPECT_TRUE (withText (items, "STILL  (A FRAME PER CHANGE: BIG SESSIONS, OLD COMPUTERS)") != nullptr);
    // Two ticks from one id range: 60 is the frame rate in force and 63 is the effect's own
    // switch, which is ticked independently of the rate.
    EXPECT_EQ (ticked (items, 60, 63), (std::vector<int> { 60, 63 }));
    EXPECT_EQ (items.back().text, "FONT LICENCES...");
    EXPECT_EQ (items.back().id, 50);

    // The size ticked is the height's scale, so a widened window keeps its size's tick.
    const struct { int width, height; int tick; } sizes[] = {
        { 850, 867, 13 }, { 1000, 1020, 14 }, { 1400, 1020, 14 }, { 1750, 1785, 18 }, { 930, 950, -1 },
    };
    // With 1020 as the height of 100 %, 867 / 1020 is 0.85 and ticks 13, and 1785 / 1020 is 1.75
    // and ticks 18. 950 / 1020 is about 0.93, which is no listed size, so nothing is ticked.
    for (const auto& s : sizes)
    {
        e.setSize (s.width, s.height);
        const auto t = ticked (entriesOf (e.buildViewMenu ({})), 10, 18);
        EXPECT_EQ (t, s.tick < 0 ? std::vector<int>() : std::vector<int> { s.tick }) << s.width << " x " << s.height;
    }
}

TEST (ViewMenu, RatesAndGlostaAreKeptInTheSettings)
{
    EditorRig rig;
    auto& e = rig.open();

    // The steps build on each other and their order matters: STILL must come first, while no
    // choice for the effect has been saved, so that the return to 30 FPS can show the default.
    e.viewMenuChosen (62);   // STILL: the effect stops, its saved choice stays
    EXPECT_EQ (e.line.rate, 2);
    EXPECT_FALSE (varo::glosta::enabled());
    const auto still = entriesOf (e.buildViewMenu ({}));
    // Under STILL the effect's item is greyed and unticked, which shows the effect as stopped
    // without touching the saved choice.
    EXPECT_FALSE (entryWithId (still, 63).enabled);
    EXPECT_FALSE (entryWithId (still, 63).ticked);
    // Settings are read from the file again for each check, so this proves that the choice reached
    // the disk and not merely the editor's own state.
    EXPECT_EQ (settings::animaRate (rig.home.readSettings().get()), 2);

    e.viewMenuChosen (60);   // 30 FPS: back with the saved choice (none yet: on)
    EXPECT_TRUE (varo::glosta::enabled());

    e.viewMenuChosen (63);   // off, and saved
    EXPECT_FALSE (varo::glosta::enabled());
    // Changing the rate after the effect was switched off tells a remembered "off" from the
    // default "on": if the handler simply enabled the effect for any moving rate, the check two
    // lines down would fail.
    e.viewMenuChosen (61);
    EXPECT_EQ (e.line.rate, 1);
    EXPECT_FALSE (varo::glosta::enabled());
    const auto file = rig.home.readSettings();
    EXPECT_EQ (settings::animaRate (file.get()), 1);
    EXPECT_FALSE (settings::glosta (file.get(), 1));
    // The item is a toggle, so the same id that switched the effect off now switches it on again.
    e.viewMenuChosen (63);
    EXPECT_TRUE (varo::glosta::enabled());
}

TEST (ViewMenu, SkinsFollowingTheBoxAndSizesAreAppliedAndSaved)
{
    EditorRig rig;
    auto& e = rig.open();
    const bool before = e.followsBox;

    // The expected values are worked out from `before`, so the test holds whichever way the
    // setting starts. Choosing the item twice covers both status lines and leaves the setting as
    // it was found.
    e.viewMenuChosen (40);
    EXPECT_EQ (e.followsBox, ! before);
    EXPECT_EQ (settings::followsBox (rig.home.readSettings().get()), ! before);
    EXPECT_EQ (e.statusText, before ? "SKIN  |  FIXED" : "SKIN  |  FOLLOWS THE BOX");
    e.viewMenuChosen (40);
    EXPECT_EQ (e.statusText, before ? "SKIN  |  FOLLOWS THE BOX" : "SKIN  |  FIXED");

    // The skin items by id, whatever their order in the menu.
    e.followsBox = false;
    // The id isn't the skin's index plus one: id 3 gives skin 2, id 1 gives skin 1 and id 2 gives
    // skin 0. Code that derives one from the other by arithmetic would pick the wrong skin for the
    // first three items.
    const struct { int id, skin; } skins[] = { { 3, 2 }, { 1, 1 }, { 2, 0 }, { 4, 3 }, { 5, 4 } };
    for (const auto& c : skins)
    {
        e.viewMenuChosen (c.id);
        EXPECT_EQ (varo::orvata::currentSkin(), c.skin) << c.id;
        EXPECT_EQ (settings::skin (rig.home.readSettings().get()), c.skin) << c.id;
        // The menu is built anew after each choice, because a menu built earlier keeps the ticks
        // of its own moment.
        EXPECT_EQ (ticked (entriesOf (e.buildViewMenu ({})), 1, 5), std::vector<int> { c.id });
    }

    namespace layout = varo::editor::layout;
    const struct { int id; float scale; } cases[] = { { 12, 0.7f }, { 14, 1.0f }, { 10, 0.5f } };
    for (const auto& c : cases)
    {
        e.viewMenuChosen (c.id);
        // The expected size goes through the same fitting to the free screen area as the editor's,
        // so the test also passes on a display too small for the size asked.
        const auto size = layout::sizeFor (layout::fitScale (c.scale, varo::fit::freeArea (&e)));
        EXPECT_EQ (e.getWidth(), size.x) << c.id;
        EXPECT_EQ (e.getHeight(), size.y) << c.id;
        // What is saved is the scale asked for, not the one the screen allowed. A 100 % chosen on
        // a small display is therefore still stored as 1.0.
        EXPECT_FLOAT_EQ (settings::scale (rig.home.readSettings().get()), c.scale) << c.id;
    }

    // Ids of no item change nothing.
    const auto width = e.getWidth();
    // These ids lie just outside the ranges in use: 6 and 9 between the skins and the sizes, 19
    // after the sizes, 41 after the follow switch, 64 after the effect's switch, and -1 below them
    // all. The width shows that none was taken for a size.
    for (int id : { 6, 9, 19, 41, 64, -1 })
        e.viewMenuChosen (id);
    EXPECT_EQ (e.getWidth(), width);
}

TEST (ViewMenu, FontLicencesOpenOneWindow)
{
    if (! hasDisplay())
        GTEST_SKIP() << "the licence window needs a display (the test scripts run under Xvfb)";
    EditorRig rig;
    auto& e = rig.open();

    e.viewMenuChosen (50);
    // The editor's handle is asked for the component each time, and is null when there is no
    // window. The assertion stops the test before the pointer is used.
    auto* window = e.fontLicences.getComponent();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getName(), "VARO ORVATA  |  FONT LICENCES");
    EXPECT_TRUE (window->isAlwaysOnTop());
    auto* text = dynamic_cast<juce::TextEditor*> (window->getContentComponent());
    ASSERT_NE (text, nullptr);
    EXPECT_TRUE (text->isReadOnly());
    EXPECT_TRUE (text->getText().startsWith ("SAIRA CONDENSED (the lettering): SIL Open Font License 1.1\n\n"));
    EXPECT_TRUE (text->getText().contains ("SYNCOPATE (the name, NOCHE skin): Apache License 2.0"));
    EXPECT_TRUE (text->getText().contains ("GLOSTA KANA (a Noto Sans JP subset, the deciphering names)"));
    EXPECT_TRUE (text->getText().contains ("Apache License"));

    // A second choice must give the same window and not another one. The pointer comparison alone
    // would miss a stray extra window, so the desktop's components are counted by name as well.
    e.viewMenuChosen (50);
    EXPECT_EQ (e.fontLicences.getComponent(), window);
    int windows = 0;
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (juce::Desktop::getInstance().getComponent (i)->getName() == "VARO ORVATA  |  FONT LICENCES")
            ++windows;
    EXPECT_EQ (windows, 1);

    // Closing the rig ends the editor's life while the window is still open, so a window that
    // outlived its editor would still be found on the desktop by the loop below.
    rig.close();   // the editor takes its window with it
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        EXPECT_NE (juce::Desktop::getInstance().getComponent (i)->getName(), "VARO ORVATA  |  FONT LICENCES");
}

//==============================================================================
TEST (OutsMenu, TitlesTicksAndShortcutsFollowTheMaskAndTheOpenBuses)
{
    EditorRig rig;
    auto& p = *rig.processor;
    auto& e = rig.open();
    const auto names = e.outsLaneNames();
    ASSERT_EQ (names.size(), 8);
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_TRUE (names[lane].startsWith (juce::String (lane + 1) + " ")) << names[lane];

    struct Case
    {
        const char* what;
        int mask;
        bool busesOpen;
    };
    // In the mask, bit n is lane n counted from 0, so 8 is the fourth lane alone and 255 is all
    // eight. The middle case separates what is asked for from what the host has opened.
    for (const auto& c : { Case { "all on main", 0, false }, Case { "each its own, no bus open", 255, false },
                           Case { "lane 4 own, buses open", 8, true } })
    {
        SCOPED_TRACE (c.what);
        // Bus 0 is the main output and stays as it is, and buses 1 to 8 belong to the lanes. The
        // processor must accept the layout before the menu is built, since the titles depend on
        // which buses are open.
        auto layout = p.getBusesLayout();
        for (int b = 1; b <= 8; ++b)
            layout.outputBuses.getReference (b) = c.busesOpen ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
        ASSERT_TRUE (p.setBusesLayout (layout));

        const auto menu = multiout::buildMenu (p, names, c.mask);
        const auto items = entriesOf (menu);
        EXPECT_EQ (items.front().text, "OUTS: each drum on MAIN or on its own out");
        int lane = 0;
        for (const auto& i : items)
        {
            // The list is flat and also holds headings, the submenus' own entries and the general
            // items. `lane` advances only on items that open a submenu, and the count of 8 after
            // the loop proves that no lane was left out.
            if (! i.opensSubmenu)
                continue;
            // For lane 3 and mask 8 the bit is set, so the title ends in OUT 5: the main output is
            // OUT 1, which puts lane n on OUT n + 2.
            const bool own = (c.mask >> lane & 1) != 0;
            auto title = names[lane] + "   >   " + (own ? "OUT " + juce::String (lane + 2) : juce::String ("MAIN"));
            if (own && ! c.busesOpen)
                title << "   (not open in the host: on MAIN)";
            EXPECT_EQ (i.text, title);
            const auto sub = inSubmenu (items, i.text);
            ASSERT_EQ (sub.size(), 2u);
            EXPECT_EQ (sub[0].text, "MAIN  (1-2)");
            // Each lane has a pair of ids, the even one for MAIN and the odd one for its own
            // output. Lane 3 has 106 and 107, and its stereo pair reads 9-10, from 2 * 3 + 3 and 2
            // * 3 + 4.
            EXPECT_EQ (sub[0].id, 100 + 2 * lane);
            EXPECT_EQ (sub[0].ticked, ! own);
            EXPECT_EQ (sub[1].text, "OUT " + juce::String (lane + 2) + "  (" + juce::String (2 * lane + 3) + "-"
                                        + juce::String (2 * lane + 4) + ")  - leaves the main mix");
            EXPECT_EQ (sub[1].id, 101 + 2 * lane);
            EXPECT_EQ (sub[1].ticked, own);
            ++lane;
        }
        EXPECT_EQ (lane, 8);
        // Each of the two general items is greyed when it would change nothing: ALL ON MAIN at
        // mask 0, and EACH ITS OWN at mask 255.
        EXPECT_EQ (entryWithId (items, 1).enabled, c.mask != 0);
        EXPECT_EQ (entryWithId (items, 2).enabled, c.mask != 255);
        EXPECT_TRUE (withText (items, "An out the host has not opened plays on MAIN. Saved with the project, never with a preset") != nullptr);
    }
}

TEST (OutsMenu, AChoiceGivesTheNewMaskAndItsLabel)
{
    const juce::StringArray names { "1 A", "2 B", "3 C", "4 D", "5 E", "6 F", "7 G", "8 H" };
    // An id from 100 to 115 carries both lane and target: 107 is 7 past 100, so lane 3 and its own
    // output, which sets bit 8. 114 is lane 7 to MAIN, which clears 128 and leaves 0. The rows
    // that don't act cover routes already in force and ids on either side of the valid ones.
    const struct { int id, mask; bool acts; int next; const char* label; } cases[] = {
        { 107, 0, true, 8, "OUTS  4 D > OUT 5" },
        { 101, 0, true, 1, "OUTS  1 A > OUT 2" },
        { 115, 0, true, 128, "OUTS  8 H > OUT 9" },
        { 114, 128, true, 0, "OUTS  8 H > MAIN" },
        { 1, 5, true, 0, "OUTS  ALL ON MAIN" },
        { 2, 0, true, 255, "OUTS  EACH ITS OWN" },
        { 106, 0, false, 0, "" },    // the route the lane already has
        { 107, 8, false, 0, "" },
        { 0, 0, false, 0, "" },      // dismissed
        { -1, 0, false, 0, "" },     // an information line
        { 99, 0, false, 0, "" },
        { 116, 0, false, 0, "" },
        { 3, 0, false, 0, "" },
    };
    for (const auto& c : cases)
    {
        const auto route = multiout::chosen (c.id, names, c.mask);
        // Asserted so that a wrong answer ends the test here. For the rows that don't act, `next`
        // and `label` are placeholders and are not compared.
        ASSERT_EQ (route.has_value(), c.acts) << c.id;
        if (route)
        {
            EXPECT_EQ (route->mask, c.next) << c.id;
            EXPECT_EQ (route->label, c.label) << c.id;
        }
    }
}

TEST (OutsMenu, ARouteIsOneUndoStepWithItsPlainLabel)
{
    EditorRig rig;
    auto& p = *rig.processor;
    auto& e = rig.open();
    const auto names = e.outsLaneNames();
    // Opening the editor may already have left steps in the history, and clearing it makes the
    // undo below refer to the route alone.
    p.undoManager.clearUndoHistory();

    const auto route = multiout::chosen (107, names, p.ownOutputs.load());
    ASSERT_TRUE (route.has_value());
    // The mask and its label travel together from the menu's answer, and the same label must
    // appear both as the undo description and in the status line.
    e.routeOutputs (route->mask, route->label);
    EXPECT_EQ (p.ownOutputs.load(), 8);
    EXPECT_EQ (route->label, "OUTS  " + names[3] + " > OUT 5");
    EXPECT_EQ (p.undoManager.getUndoDescription(), route->label);
    EXPECT_EQ (e.statusText, route->label);

    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_EQ (p.ownOutputs.load(), 0);
    ASSERT_TRUE (p.undoManager.redo());
    EXPECT_EQ (p.ownOutputs.load(), 8);

    // The same mask again is no step, but the line still says what was asked.
    const int steps = p.undoManager.getNumActionsInCurrentTransaction();
    // Asking for the mask already in force must not add an action to the undo history, or the user
    // would have to undo a step that changed nothing. The old description staying in place
    // confirms it.
    e.routeOutputs (8, "OUTS  AGAIN");
    EXPECT_EQ (p.undoManager.getNumActionsInCurrentTransaction(), steps);
    EXPECT_EQ (p.undoManager.getUndoDescription(), route->label);
    EXPECT_EQ (e.statusText, "OUTS  AGAIN");
}

/** The peak of each bus (0 main, 1..8 the lanes) over a few blocks after one lane's hit. */
std::array<float, 9> busPeaks (VaroOrvataProcessor& p, int lane, int blockSize)
{
    std::array<float, 9> peaks {};
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;
    // The hit is triggered once before rendering, and 24 blocks then follow its start. At 512
    // samples and 48 kHz that is 12288 samples, about a quarter of a second.
    p.auditionLane (lane, 1.0f);
    for (int block = 0; block < 24; ++block)
    {
        buffer.clear();
        p.processBlock (buffer, midi);
        for (int bus = 0; bus < 9; ++bus)
        {
            // The process buffer holds the channels of the open buses one after another, so a
            // bus's first channel has to be looked up. A closed bus has no channels, the inner
            // loop doesn't run and its peak stays 0.
            const int first = p.getChannelIndexInProcessBlockBuffer (false, bus, 0);
            for (int c = first; c < first + p.getChannelCountOfBus (false, bus); ++c)
                peaks[(size_t) bus] = juce::jmax (peaks[(size_t) bus], buffer.getMagnitude (c, 0, blockSize));
        }
    }
    return peaks;
}

/** Renders until every output has been silent for a few blocks (a voice rings 12 s at most). */
void ringOut (VaroOrvataProcessor& p, int blockSize)
{
    juce::AudioBuffer<float> buffer (p.getTotalNumOutputChannels(), blockSize);
    juce::MidiBuffer midi;
    // Four quiet blocks in a row are needed, because one could be a gap within a sound. The limit
    // of 2000 blocks, about 21 s at 512 samples and 48 kHz, ends the loop even if silence never
    // comes.
    for (int block = 0, quiet = 0; block < 2000 && quiet < 4; ++block)
    {
        buffer.clear();
        p.processBlock (buffer, midi);
        float peak = 0.0f;
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            peak = juce::jmax (peak, buffer.getMagnitude (c, 0, blockSize));
        // A block at or above the threshold starts the count again. The threshold is ten times
        // lower than the 1.0e-5 the routing test allows on other buses, so a tail that passes here
        // can't be mistaken for a leak there.
        quiet = peak < 1.0e-6f ? quiet + 1 : 0;
    }
}

TEST (OutsMenu, EachRoutedLaneIsHeardOnItsOwnBusOnlyInAHost)
{
    EditorRig rig;
    auto& p = *rig.processor;

    // The host opens every lane output, then plays.
    auto layout = p.getBusesLayout();
    // The buses are opened before `prepareToPlay`, as a host does it, because a layout is settled
    // while the processor isn't prepared and the channel count of the render buffers follows from
    // it.
    for (int b = 1; b <= 8; ++b)
        layout.outputBuses.getReference (b) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (p.setBusesLayout (layout));
    constexpr int block = 512;
    p.prepareToPlay (48000.0, block);
    auto& e = rig.open();

    // Lanes 1, 4 and 8 on their own outputs, through the menu's handler, one choice at a time.
    for (int id : { 101, 107, 115 })
        if (const auto route = multiout::chosen (id, e.outsLaneNames(), p.ownOutputs.load()))
            e.routeOutputs (route->mask, route->label);
    // Each choice above starts from the mask of that moment, so the three add up: 1, then 9, then
    // 137. Had they all started from the first mask, only the last lane would be routed.
    ASSERT_EQ (p.ownOutputs.load(), 1 | 8 | 128);

    for (int lane = 0; lane < 8; ++lane)
    {
        // The previous lane's tail has to die away first, or it would be measured as sound on a
        // bus where this lane must be silent.
        ringOut (p, block);
        const auto peaks = busPeaks (p, lane, block);
        // A routed lane n is heard on bus n + 1, since bus 0 is the main one: lane 3 on bus 4. A
        // lane whose bit is clear, such as lane 1, is heard on bus 0.
        const int heardOn = (p.ownOutputs.load() >> lane & 1) != 0 ? lane + 1 : 0;
        for (int bus = 0; bus < 9; ++bus)
        {
            // The limits are far apart on purpose: the right bus must exceed 0.01 and the others
            // stay below 0.00001, so a routed lane that also played on MAIN at a low level would
            // still be caught.
            if (bus == heardOn)
                EXPECT_GT (peaks[(size_t) bus], 0.01f) << "lane " << lane << " on bus " << bus;
            else
                EXPECT_LT (peaks[(size_t) bus], 1.0e-5f) << "lane " << lane << " leaks onto bus " << bus;
        }
    }
    p.releaseResources();
}

//==============================================================================
/** A controller-map file below the user's Controllers folder. */
juce::File writeMap (const juce::String& fileName, const juce::String& nameField)
{
    const auto file = varo::MidiMap::controllersFolder().getChildFile (fileName);
    // `fileName` may name a subfolder, as in "sub/c keys.varomap", so the parent folder is created
    // and not just the Controllers folder.
    file.getParentDirectory().createDirectory();
    // `nameField` is pasted into the JSON as it is, so it must bring its own trailing comma, or be
    // empty to leave the field out. The map ties controller 20 on channel 2 to one job.
    file.replaceWithText (R"({"varomap": 1, )" + nameField
                          + R"( "controller": {"channel": 2, "controls": [{"id": "k", "cc": 20}]},
                               "templates": [{"product": "ORVATA", "assign": [{"control": "k", "job": "MAIN 1"}]}]})");
    return file;
}

int userLinks (const varo::MidiMap& map)
{
    // Links learned by the user and links brought by a controller map come in one list, and the
    // flag on each link tells them apart.
    int n = 0;
    for (const auto& l : map.getLinks())
        n += l.fromControllerMap ? 0 : 1;
    return n;
}

TEST (MidiMenu, ArmedLearnIsCancelledByTheKey)
{
    EditorRig rig;
    auto& e = rig.open();
    // A `learnTarget` of 0 or more means that learn is armed for that target, and a negative one
    // that it isn't. The first check makes sure there is something to cancel.
    rig.processor->midiMap->startLearn (12);
    ASSERT_GE (rig.processor->midiMap->learnTarget.load(), 0);
    e.showMidiLinks();
    EXPECT_LT (rig.processor->midiMap->learnTarget.load(), 0);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  CANCELLED");
}

TEST (MidiMenu, ListsAtMostFortyEightLinks)
{
    EditorRig rig;
    auto& map = *rig.processor->midiMap;
    auto& e = rig.open();

    // `last` holds the line expected after the links, if there is one: the hint for an empty list,
    // or the count of what was cut. 48 and 49 stand on either side of the limit.
    const struct { int links; std::vector<juce::String> last; } cases[] = {
        { 0, { "Nothing learned yet" } },
        { 1, {} },
        { 48, {} },
        { 49, { "... and 1 more" } },
        { 60, { "... and 12 more" } },
    };
    for (const auto& c : cases)
    {
        // Both layers are emptied for each case, as links left from the case before would be
        // counted again.
        varo::MidiMap::clearLayer (map.user);
        varo::MidiMap::clearLayer (map.controller);
        // Each link gets a channel and controller pair of its own, so none replaces another. With
        // at most 60 links they all fall on channel 1, as controllers 0 to 59.
        for (int i = 0; i < c.links; ++i)
            map.linkUser (varo::MidiMap::Source::cc, 1 + i / 100, i % 100, i);

        const auto items = entriesOf (e.buildMidiMenu());
        std::vector<juce::String> lines;
        // The first item is the section's heading, and the lines of interest run from there to the
        // next heading. They are information only, hence none may be enabled.
        for (size_t i = 1; i < items.size() && ! items[i].header; ++i)
        {
            EXPECT_FALSE (items[i].enabled);
            lines.push_back (items[i].text);
        }
        // For 60 links, 48 are shown and one line says that 12 more exist, 49 lines in all. For
        // none, the hint is the single line.
        const int shown = juce::jmin (c.links, 48);
        ASSERT_EQ ((int) lines.size(), shown + (int) c.last.size()) << c.links;
        if (c.links > 0)
        {
            EXPECT_EQ (lines[0], "CC 0  ch 1   >   " + rig.processor->describeMidiTarget (0));
        }
        if (! c.last.empty())
        {
            EXPECT_EQ (lines.back(), c.last.back());
        }
        EXPECT_EQ (entryWithId (items, 1).enabled, c.links > 0) << c.links;
    }
}

TEST (MidiMenu, ControllerMapsAreListedAppliedUnloadedAndUndone)
{
    EditorRig rig;
    auto& map = *rig.processor->midiMap;
    auto& e = rig.open();
    // Forgetting comes before the user's link is added, so the test starts with exactly one link
    // whatever the map held.
    map.forgetAll();
    map.linkUser (varo::MidiMap::Source::cc, 3, 7, 40);

    // No folder yet: the hint, and nothing to unload or undo but the forget above.
    auto items = entriesOf (e.buildMidiMenu());
    EXPECT_TRUE (withText (items, "No controller maps yet (Music / Kestrun / Controllers)") != nullptr);
    EXPECT_FALSE (entryWithId (items, 2000).enabled);
    EXPECT_TRUE (entryWithId (items, 2002).enabled);

    // The three maps cover the ways to a title: no name field and an empty one both fall back on
    // the file's name without its extension, and a filled one is used as it stands. One lies in a
    // subfolder, which must be searched too.
    writeMap ("b pads.varomap", "");
    writeMap ("a desk.varomap", R"("name": "Desk Twenty",)");
    writeMap ("sub/c keys.varomap", R"("name": "",)");
    varo::MidiMap::controllersFolder().getChildFile ("d broken.varomap").replaceWithText ("{ not json");

    // The menu has to be built again for new files to be listed. Maps are numbered from 2010, and
    // the broken file gets no entry, so looking up 2013 gives an entry with id 0.
    items = entriesOf (e.buildMidiMenu());
    EXPECT_EQ (entryWithId (items, 2010).text, "Desk Twenty");
    EXPECT_EQ (entryWithId (items, 2011).text, "b pads");
    EXPECT_EQ (entryWithId (items, 2012).text, "c keys");
    EXPECT_EQ (entryWithId (items, 2013).id, 0);

    e.midiMenuChosen (2011);
    EXPECT_EQ (map.controllerMapName, "b pads");
    EXPECT_TRUE (e.statusText.startsWith ("CONTROLLER  |  ")) << e.statusText;
    items = entriesOf (e.buildMidiMenu());
    EXPECT_TRUE (withText (items, "CONTROLLER  |  B PADS") != nullptr);
    EXPECT_TRUE (entryWithId (items, 2011).ticked);
    EXPECT_FALSE (entryWithId (items, 2010).ticked);
    EXPECT_TRUE (entryWithId (items, 2000).enabled);
    // The map's link is taken from the end of the list, behind the user's own. Its text carries
    // the controller and channel written in the file, and the suffix marks it as coming from the
    // map.
    EXPECT_TRUE (withText (items, "CC 20  ch 2   >   " + rig.processor->describeMidiTarget (map.getLinks().back().target) + "   (MAP)") != nullptr);

    // NONE keeps the user's own link; UNDO brings the map back, once.
    e.midiMenuChosen (2000);
    EXPECT_EQ (e.statusText, "CONTROLLER  |  NONE  |  YOUR OWN LINKS STAY  |  UNDO IS IN THE MIDI MENU");
    EXPECT_TRUE (map.controllerMapName.isEmpty());
    EXPECT_EQ (userLinks (map), 1);
    EXPECT_EQ ((int) map.getLinks().size(), 1);
    // Undo here is a single step of the MIDI menu: it brings the map back and is then greyed until
    // something else can be undone.
    e.midiMenuChosen (2001);
    EXPECT_EQ (e.statusText, "MIDI  |  UNDONE  |  B PADS");
    EXPECT_EQ (map.controllerMapName, "b pads");
    EXPECT_FALSE (entryWithId (entriesOf (e.buildMidiMenu()), 2001).enabled);

    // Forgetting all takes the map too; UNDO brings back both.
    e.midiMenuChosen (1);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  ALL LINKS FORGOTTEN  |  UNDO IS IN THIS MENU");
    EXPECT_TRUE (map.getLinks().empty());
    EXPECT_TRUE (map.controllerMapName.isEmpty());
    e.midiMenuChosen (2001);
    EXPECT_EQ (userLinks (map), 1);
    EXPECT_EQ (map.controllerMapName, "b pads");

    // A map that no longer parses when chosen changes nothing.
    e.buildMidiMenu();
    // The file is spoilt after the menu was built, so 2010 still refers to it and the failure
    // appears only when the choice reads it again. The links and the name of the loaded map must
    // survive that.
    varo::MidiMap::controllersFolder().getChildFile ("a desk.varomap").replaceWithText ("[");
    const auto before = map.getLinks().size();
    e.midiMenuChosen (2010);
    EXPECT_TRUE (e.statusText.startsWith ("CONTROLLER  |  NOT A VARO MAP: ")) << e.statusText;
    EXPECT_EQ (map.getLinks().size(), before);
    EXPECT_EQ (map.controllerMapName, "b pads");

    // Ids outside the list do nothing.
    e.say ({});
    // The status line was emptied just before, so anything the handler said for one of these would
    // show. 2013 is one past the three listed maps, and 1017 is one past channel 16.
    for (int id : { 2013, 2289, 2290, 1017, 1062 })
        e.midiMenuChosen (id);
    EXPECT_TRUE (e.statusText.isEmpty());
}

TEST (MidiMenu, ListenChannelAndProgramChange)
{
    EditorRig rig;
    auto& p = *rig.processor;
    auto& e = rig.open();
    ASSERT_TRUE (p.programChange.load());

    // Each row starts from the state the row before left. Ids 1000 to 1016 set the channel, with
    // 1000 as channel 0 for OMNI, and 1020 flips program change: that is why it appears twice,
    // once for off and once for on.
    const struct { int id; int channel; bool programs; const char* line; const char* title; } steps[] = {
        { 1005, 5, true, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE ON", "LISTENS ON:  5" },
        { 1020, 5, false, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE OFF", "LISTENS ON:  5" },
        { 1016, 16, false, "MIDI  |  CHANNEL 16  |  PROGRAM CHANGE OFF", "LISTENS ON:  16" },
        { 1000, 0, false, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE OFF", "LISTENS ON:  OMNI" },
        { 1020, 0, true, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE ON", "LISTENS ON:  OMNI" },
    };
    for (const auto& s : steps)
    {
        e.midiMenuChosen (s.id);
        EXPECT_EQ (p.channel.load(), s.channel) << s.id;
        EXPECT_EQ (p.programChange.load(), s.programs) << s.id;
        EXPECT_EQ (e.statusText, s.line);
        const auto menu = e.buildMidiMenu();
        const auto items = entriesOf (menu);
        // `sub` points into `items`, which therefore has to stay in scope for the checks that
        // follow.
        const auto* sub = withText (items, s.title);
        ASSERT_NE (sub, nullptr) << s.title;
        EXPECT_TRUE (sub->opensSubmenu);
        // Exactly one channel may be ticked, and the range stops at 1016 so that the program
        // change item isn't counted among them.
        EXPECT_EQ (ticked (inSubmenu (items, s.title), 1000, 1016), std::vector<int> { 1000 + s.channel });
        EXPECT_EQ (entryWithId (items, 1020).ticked, s.programs);
    }
}

TEST (MidiMenu, PortsAreTheStandalonesOwnAndTheHostsElsewhere)
{
    // The hooks are shared by the whole process, so what is set here would reach later tests. They
    // are put back at the end, which also drops the lambda that refers to the local `opened`.
    auto& hooks = varo::editor::standalone::hooks();
    int opened = 0;
    hooks.available = [] { return true; };
    hooks.openPorts = [&opened] { ++opened; };

    {
        // In a host the line is there but cannot be chosen, whatever the hooks say.
        EditorRig rig;
        const auto items = entriesOf (rig.open().buildMidiMenu());
        // The lookup gives an entry with id 0 when the menu has no such item, so this says that
        // the standalone's line is absent, not merely greyed.
        EXPECT_EQ (entryWithId (items, 1041).id, 0);
        ASSERT_EQ (entryWithId (items, 1063).id, 1063);
        EXPECT_EQ (entryWithId (items, 1063).text, "PORTS: the host's (in a DAW or any host, the host routes MIDI)");
        EXPECT_FALSE (entryWithId (items, 1063).enabled);
    }
    {
        // The Standalone is known by the wrapper its processor was made for.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
        EditorRig rig;
        // The wrapper type was set for the processors made next, and the rig has just made its
        // own. Resetting it at once keeps later ones from being taken for a standalone's.
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
        ASSERT_EQ (rig.processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
        auto& e = rig.open();
        auto items = entriesOf (e.buildMidiMenu());
        ASSERT_EQ (entryWithId (items, 1041).id, 1041);
        EXPECT_EQ (entryWithId (items, 1041).text, "PORTS ...  (the standalone's audio and MIDI devices)");
        EXPECT_TRUE (entryWithId (items, 1041).enabled);
        e.midiMenuChosen (1041);
        EXPECT_EQ (opened, 1);
        EXPECT_EQ (e.statusText, "MIDI  |  PORTS");

        // Without the wrapper's holder nothing opens.
        hooks.available = [] { return false; };
        items = entriesOf (e.buildMidiMenu());
        EXPECT_EQ (entryWithId (items, 1041).id, 0);
        // Choosing by id skips the menu, so the handler has to ask the hooks for itself. The count
        // staying at 1 shows that it does.
        e.midiMenuChosen (1041);
        EXPECT_EQ (opened, 1);
    }
    hooks = {};
}

/** HOME and PATH set for a while, and back afterwards whatever happens. */
struct Environment
{
    // The members are filled before the constructor's body runs, so they hold the old values by
    // the time the variables are changed. `path` is also needed there to extend the search path.
    juce::String home { std::getenv ("HOME") }, path { std::getenv ("PATH") };

    Environment (const juce::File& newHome, const juce::File& firstOnPath)
    {
        setenv ("HOME", newHome.getFullPathName().toRawUTF8(), 1);
        // The new folder goes in front of the old path: programs are looked up from left to right,
        // so the test's opener is found before the system's, while the shell's usual tools stay
        // reachable.
        setenv ("PATH", (firstOnPath.getFullPathName() + ":" + path).toRawUTF8(), 1);
    }

    ~Environment()
    {
        setenv ("HOME", home.toRawUTF8(), 1);
        setenv ("PATH", path.toRawUTF8(), 1);
    }
};

TEST (MidiMenu, TheControllersFolderOpensWithItsPathAsOneArgument)
{
    // A home whose path a shell would take apart; the opener on the path records what it got.
    const auto root = juce::File::getSpecialLocation (juce::File::tempDirectory)
                          .getNonexistentChildFile ("varo menu", "", false);
    // The name holds a quote, a semicolon, a command substitution, backticks and spaces. Passed
    // through a shell unquoted it would be split or would create a file called pwned, which the
    // checks at the end look for.
    const auto home = root.getChildFile ("it's; $(touch pwned) `x` home");
    const auto bin = root.getChildFile ("bin");
    ASSERT_TRUE (home.createDirectory());
    ASSERT_TRUE (bin.createDirectory());
    const auto record = root.getChildFile ("args.txt");
    const auto opener = bin.getChildFile ("xdg-open");
    // The script notes how many arguments it got and the first of them. It writes to a .part file
    // and renames it when done, so the loop waiting for the record can't read it half written.
    opener.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.getFullPathName() + ".part\"\nmv \""
                                + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                            false, false, "\n");
    ASSERT_TRUE (opener.setExecutePermission (true));

    {
        Environment environment (home, bin);
        // Both objects are made and used while the changed variables are in force, and `folder` is
        // resolved in the same scope, so it names the folder under the test's home.
        auto processor = std::make_unique<VaroOrvataProcessor>();
        auto editor = std::make_unique<VaroOrvataEditor> (*processor);
        editor->midiMenuChosen (2002);
        EXPECT_EQ (editor->statusText, "CONTROLLER  |  THE CONTROLLERS FOLDER");
        const auto folder = varo::MidiMap::controllersFolder();
        EXPECT_TRUE (folder.isDirectory());
        // The editor goes first because it was built on a reference to the processor.
        editor.reset();
        processor.reset();

        // The opener runs as a process of its own and may finish later, so the test looks for its
        // record every 10 ms, for about 5 s at most.
        for (int i = 0; i < 500 && ! record.existsAsFile(); ++i)
            juce::Thread::sleep (10);
        juce::StringArray got;
        got.addLines (record.loadFileAsString());
        got.removeEmptyStrings();
        // A count of 1 together with the full path proves that the path arrived whole: split at
        // its spaces it would have given a higher count and a shorter first argument.
        EXPECT_EQ (got, juce::StringArray ("1", folder.getFullPathName()));
        EXPECT_FALSE (root.getChildFile ("pwned").exists());
        EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("pwned").exists());
    }
    root.deleteRecursively();
}
} // namespace

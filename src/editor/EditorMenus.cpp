// The header's VIEW, OUTS and MIDI menus: each a builder and a handler by item id, shown
// asynchronously; a handler does nothing once its editor is gone or the menu was dismissed.

#include "editor/VaroOrvataEditor.h"

#include "editor/EditorSettings.h"
#include "editor/OutsMenu.h"
#include "editor/StandaloneHooks.h"
#include "look/Utf8.h"
#include "processor/midi/ControllerMaps.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace varo;
using namespace varo::editor;

namespace
{
//==============================================================================
// VIEW

constexpr float kSizes[] = { 0.5f, 0.6f, 0.7f, 0.85f, 1.0f, 1.15f, 1.3f, 1.5f, 1.75f };
// Counted from the array, so the menu loop and the id range in viewMenuChosen follow when a size
// is added or removed.
constexpr int kNumSizes = (int) (sizeof (kSizes) / sizeof (kSizes[0]));

namespace view
{
// Skins by item id 1..5, in the order the menu lists them.
constexpr int noche = 1, varo = 2, blanco = 3, silver = 4, berlin = 5;
// Sizes take the ids from firstSize upwards, now 10 to 18, and must stay below followsBox at 40.
// The three rates must stay consecutive, because the handler subtracts fps30 to get the rate. Id 0
// has to stay unused: the menu reports it when dismissed.
constexpr int firstSize = 10, followsBox = 40, licences = 50, fps30 = 60, fps15 = 61, still = 62, glosta = 63;
} // namespace view

/** The largest scale that fits the free area around the editor (1.75 without one). */
float sizeLimit (juce::Rectangle<int> area)
{
    if (area.getWidth() < 1 || area.getHeight() < 1)
        return layout::kMaxScale;
    // Holds back the same 16 and 64 pixels as layout::fitScale, so a size offered as fitting is
    // not shrunk when applySize fits it. An area of 1366 x 728 gives 0.651: 60 % can be chosen and
    // 70 % cannot.
    const float limit = juce::jmin (((float) area.getWidth() - 16.0f) / (float) layout::kBaseWidth,
                                    ((float) area.getHeight() - 64.0f) / (float) layout::kHeight);
    // The lower bound keeps the 50 % entry available on however small a screen, in line with the
    // floor in fitScale.
    return juce::jlimit (layout::kMinScale, layout::kMaxScale, limit);
}

juce::String licenceText (const char* data, int size)
{
    // Missing or empty data gives an empty string, so the dialog still shows its headings and the
    // other licences.
    return data != nullptr && size > 0 ? juce::String::fromUTF8 (data, size) : juce::String();
}

//==============================================================================
// MIDI

namespace midi
{
// The channel items use omni + 0 to omni + 16, so 1000 to 1016 belong to them. hostPorts labels a
// disabled row and therefore has no branch in midiMenuChosen.
constexpr int forgetAll = 1, omni = 1000, programChange = 1020, ports = 1041, hostPorts = 1063;
constexpr int unloadMap = 2000, undoMap = 2001, showFolder = 2002, firstMap = 2010;
// maxLinks bounds the rows shown, not the links kept. maxMaps bounds both the list and the
// accepted ids, 2010 to 2289; anything added above firstMap must stay outside that range.
constexpr int maxLinks = 48, maxMaps = 280;
} // namespace midi

/** The name a controller map is listed under: its "name", else its file's name. */
juce::String mapTitle (const juce::File& file)
{
    juce::var map;
    // The file is read again for each listing, so an edited name shows the next time the menu
    // opens. An unreadable file or an empty name falls through to the file name, and the entry
    // stays in the list.
    if (controllermaps::readMap (file, map).wasOk())
        if (const auto name = map.getProperty ("name", {}).toString(); name.isNotEmpty())
            return name;
    return file.getFileNameWithoutExtension();
}

/** Opens a folder in the desktop's file manager: the opener itself, given the path as its one
    argument, never a shell. Openers that have finished are reaped at the next call. */
void openFolder (const juce::File& folder)
{
    // Static, so the running openers outlive this call and the editor that made it, and are shared
    // by all editors in the process.
    static std::vector<std::unique_ptr<juce::ChildProcess>> openers;
    openers.erase (std::remove_if (openers.begin(), openers.end(), [] (const auto& p) { return ! p->isRunning(); }),
                   openers.end());

    auto opener = std::make_unique<juce::ChildProcess>();
    // The flags are 0 because nobody reads the opener's output. An opener that fails to start is
    // not kept: the unique_ptr drops it on return.
    if (opener->start (juce::StringArray { "xdg-open", folder.getFullPathName() }, 0))
        openers.push_back (std::move (opener));
}

juce::String midiSettingsLine (VaroOrvataProcessor& p)
{
    // The stored channel is 0 for every channel, else 1 to 16 as shown. Both settings are read
    // here, so a handler must store its change before it asks for this line.
    const int channel = listenChannel (p).load();
    return "MIDI  |  CHANNEL " + (channel == 0 ? juce::String ("OMNI") : juce::String (channel))
           + "  |  PROGRAM CHANGE " + (programChangeOn (p).load() ? "ON" : "OFF");
}
} // namespace

//==============================================================================
juce::PopupMenu VaroOrvataEditor::buildViewMenu (juce::Rectangle<int> freeArea)
{
    juce::PopupMenu menu;
    // The skin numbers compared below are those of orvata::Skin, with VARO at 0, and differ from
    // the menu ids. The ids are translated by name in viewMenuChosen, so the menu's order can
    // change freely.
    const int skin = orvata::currentSkin();

    menu.addSectionHeader ("SKIN");
    menu.addItem (view::blanco, "BLANCO", true, skin == 2);
    menu.addItem (view::noche, "NOCHE", true, skin == 1);
    menu.addItem (view::varo, "VARO", true, skin == 0);
    menu.addItem (view::silver, "SILVER", true, skin == 3);
    menu.addItem (view::berlin, "BERLIN", true, skin == 4);
    menu.addItem (view::followsBox, "FOLLOWS THE BOX  (the kit's box or house lends its look)", true, followsBox);

    // The scale shown is the height's: a widened window keeps its scale.
    menu.addSectionHeader ("SIZE  (or drag the bottom-right corner)");
    const float limit = sizeLimit (freeArea);
    const float current = (float) getHeight() / (float) layout::kHeight;
    for (int i = 0; i < kNumSizes; ++i)
    {
        // The small allowance keeps float rounding from disabling a size that fits exactly.
        const bool fits = kSizes[i] <= limit + 0.001f;
        auto text = juce::String (juce::roundToInt (kSizes[i] * 100.0f)) + " %";
        if (! fits)
            text << "  (BIGGER THAN THIS SCREEN)";
        // The tick needs a match within 0.02, and the sizes lie at least 0.1 apart, so at most one
        // is ticked. A height of 867 ticks 85 %; a height of 800 gives 0.784 and ticks none.
        menu.addItem (view::firstSize + i, text, fits, std::abs (current - kSizes[i]) < 0.02f);
    }

    menu.addSectionHeader (utf8 ("\xc3\x81NIMA  (THE LINE)"));
    menu.addItem (view::fps30, "30 FPS", true, line.rate == 0);
    menu.addItem (view::fps15, "15 FPS", true, line.rate == 1);
    menu.addItem (view::still, "STILL  (A FRAME PER CHANGE: BIG SESSIONS, OLD COMPUTERS)", true, line.rate == 2);
    // STILL greys the entry out and clears its tick, whatever the user chose for the effect.
    menu.addItem (view::glosta, "GLOSTA  (NAMES DECIPHER AS THEY ARRIVE)", line.rate != 2,
                  line.rate != 2 && glosta::enabled());

    menu.addSectionHeader ("LICENCE");
    menu.addItem (view::licences, "FONT LICENCES...");
    return menu;
}

void VaroOrvataEditor::showViewMenu()
{
    // The menu returns its answer after this function has ended, when the editor may already be
    // deleted; the SafePointer is null by then.
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    // Built afresh at each opening, so ticks and fitting sizes match the present state and the
    // display the editor is on now.
    buildViewMenu (fit::freeArea (this))
        .showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&skinButton), [self] (int id) {
            if (id != 0 && self != nullptr)
                self->viewMenuChosen (id);
        });
}

void VaroOrvataEditor::viewMenuChosen (int id)
{
    switch (id)
    {
        case view::noche:  applySkin ((int) orvata::Skin::NOCHE); return;
        case view::varo:   applySkin ((int) orvata::Skin::VARO); return;
        case view::blanco: applySkin ((int) orvata::Skin::BLANCO); return;
        case view::silver: applySkin ((int) orvata::Skin::SILVER); return;
        case view::berlin: applySkin ((int) orvata::Skin::BERLIN); return;

        case view::followsBox:
            followsBox = ! followsBox;
            settings::write (settings.get(), settings::key::skinFollowsBox, followsBox);
            // Forced, because followBox otherwise waits until two lanes have changed their box.
            // With following switched off the same call finds no palette to lend and returns to
            // the chosen skin.
            followBox (true);
            say (followsBox ? "SKIN  |  FOLLOWS THE BOX" : "SKIN  |  FIXED");
            return;

        case view::licences:
            openFontLicences();
            return;

        case view::fps30:
        case view::fps15:
        case view::still:
            // Ids 60, 61 and 62 become the rates 0, 1 and 2. The rate is set first, as the
            // effect's state on the next line is worked out from it.
            line.rate = id - view::fps30;
            // STILL stops the effect; the other rates bring back what the user chose for it.
            glosta::enabled() = settings::glosta (settings.get(), line.rate);
            settings::write (settings.get(), settings::key::animaRate, line.rate);
            line.repaint();
            return;

        case view::glosta:
            glosta::enabled() = ! glosta::enabled();
            // The choice must reach the settings, because a later change of rate reads it back
            // from there.
            settings::write (settings.get(), settings::key::glosta, glosta::enabled());
            return;

        default:
            // The range check turns the id into a valid index: 14 is kSizes[4], a scale of 1.0.
            // Any other id is ignored.
            if (id >= view::firstSize && id < view::firstSize + kNumSizes)
                applySize (kSizes[id - view::firstSize]);
            return;
    }
}

void VaroOrvataEditor::openFontLicences()
{
    // Keeps to one licence window per editor: while it is open, a second request brings it
    // forward. Once the window is deleted the pointer reads null and a new one is built.
    if (auto* open = fontLicences.getComponent())
    {
        open->toFront (true);
        return;
    }

    const auto text = "SAIRA CONDENSED (the lettering): SIL Open Font License 1.1\n\n"
                      + licenceText (BinaryData::SairaCondensedOFL_txt, BinaryData::SairaCondensedOFL_txtSize)
                      + "\n\n----------------------------------------\n\n"
                        "SYNCOPATE (the name, NOCHE skin): Apache License 2.0\n\n"
                      + licenceText (BinaryData::SyncopateApache2_0_txt, BinaryData::SyncopateApache2_0_txtSize)
                      + "\n\n----------------------------------------\n\n"
                        "GLOSTA KANA (a Noto Sans JP subset, the deciphering names): SIL Open Font License 1.1\n\n"
                      + licenceText (BinaryData::VaroGlostaKanaOFL_txt, BinaryData::VaroGlostaKanaOFL_txtSize);

    auto editor = std::make_unique<juce::TextEditor>();
    editor->setMultiLine (true);
    editor->setReadOnly (true);
    editor->setScrollbarsShown (true);
    editor->setText (text, false);
    // The content is sized before the launch because the dialog takes its own size from it.
    editor->setSize (560, 420);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = "VARO ORVATA  |  FONT LICENCES";
    options.dialogBackgroundColour = juce::Colour (0xffd3d3d3);
    // Ownership passes to the launch options here and on to the window, so the local pointer must
    // not be used after the release.
    options.content.setOwned (editor.release());
    options.componentToCentreAround = this;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    options.useBottomRightCornerResizer = false;

    // The call returns at once and the window deletes itself when closed, so it is kept through a
    // pointer that notices the deletion rather than as an owner.
    fontLicences = options.launchAsync();
    if (auto* window = fontLicences.getComponent())
        window->setAlwaysOnTop (true);
}

//==============================================================================
juce::StringArray VaroOrvataEditor::outsLaneNames()
{
    juce::StringArray names;
    // The lane's sound is held as a parameter value, a float, and is rounded to the whole number
    // that getSoundName takes. Lanes are numbered from 1 for the reader and from 0 inside.
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        names.add (juce::String (lane + 1) + " "
                   + orvata::getSoundName (juce::roundToInt (valueOf (processor, orvata::soundSlot (lane)))));
    return names;
}

void VaroOrvataEditor::showOutsMenu()
{
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    // Names and the current mask are gathered when the menu opens. The choice comes back later
    // through the callback, which checks that the editor still exists.
    multiout::showMenu (outsKey, processor, outsLaneNames(), processor.ownOutputs.load(),
                        [self] (int mask, const juce::String& label) {
                            if (self != nullptr)
                                self->routeOutputs (mask, label);
                        });
}

void VaroOrvataEditor::routeOutputs (int mask, const juce::String& label)
{
    // The routing step carries its plain label: it is no edit of the state's slots.
    processor.setOwnOutputs (mask, label);
    // The same label names the routing step and appears in the status line, so the two read alike.
    say (label);
}

//==============================================================================
void VaroOrvataEditor::showMidiLinks()
{
    auto& map = *processor.midiMap;
    // A target of 0 or more means that a learn is waiting for a controller. The MIDI key then
    // cancels it and opens no menu, so a second click is needed to see the links.
    if (map.learnTarget.load() >= 0)
    {
        map.cancelLearn();
        say ("MIDI LEARN  |  CANCELLED");
        return;
    }

    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    buildMidiMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&midiKey), [self] (int id) {
        // Only positive ids count: 0 is a dismissed menu and -1 marks the rows that merely inform.
        if (id > 0 && self != nullptr)
            self->midiMenuChosen (id);
    });
}

juce::PopupMenu VaroOrvataEditor::buildMidiMenu()
{
    auto& map = *processor.midiMap;
    juce::PopupMenu menu;
    menu.addSectionHeader ("Right-click any knob or switch > MIDI LEARN");

    const auto links = map.getLinks();
    // Lists the first 48 links as disabled rows and sums up the rest below: 60 links give 48 rows
    // and "... and 12 more".
    for (int i = 0; i < (int) links.size() && i < midi::maxLinks; ++i)
    {
        const auto& link = links[(size_t) i];
        auto text = MidiMap::describeControl (link) + "   >   " + processor.describeMidiTarget (link.target);
        if (link.fromControllerMap)
            text << "   (MAP)";
        menu.addItem (-1, text, false, false);
    }
    if ((int) links.size() > midi::maxLinks)
        menu.addItem (-1, "... and " + juce::String ((int) links.size() - midi::maxLinks) + " more", false, false);
    if (links.empty())
        menu.addItem (-1, "Nothing learned yet", false, false);

    // The list the handler chooses from is the one shown here.
    controllerMaps = map.findControllerMaps();
    const auto applied = map.controllerMapName;
    menu.addSectionHeader ("CONTROLLER" + (applied.isNotEmpty() ? "  |  " + applied.toUpperCase() : juce::String()));
    for (int i = 0; i < (int) controllerMaps.size() && i < midi::maxMaps; ++i)
    {
        const auto title = mapTitle (controllerMaps[(size_t) i]);
        // The tick compares titles, not files, so it relies on controllerMapName holding the same
        // text that mapTitle returns.
        menu.addItem (midi::firstMap + i, title, true, title == applied);
    }
    if (controllerMaps.empty())
        menu.addItem (-1, "No controller maps yet (Music / Kestrun / Controllers)", false, false);

    menu.addItem (midi::unloadMap, "NONE  -  unload the controller map", applied.isNotEmpty(), false);
    // Offered only while a snapshot exists; the handler tests the same condition again before it
    // undoes anything.
    menu.addItem (midi::undoMap, "UNDO the last MIDI map change", map.undoTree.isValid(), false);
    menu.addItem (midi::showFolder, "Show the Controllers folder", true, false);

    menu.addSeparator();
    menu.addItem (-1, "PROGRAM CHANGE picks a factory preset", false, false);
    menu.addItem (-1, "NOTES: 36 KICK  37 RIM  38 SNARE  39 CLAP  41-50 TOM  42 CH  46 OH  49 / 56 METAL", false, false);
    menu.addItem (midi::forgetAll, "Forget all MIDI learn", ! links.empty(), false);

    menu.addSeparator();
    menu.addSectionHeader ("MIDI SETTINGS  (kept with the project)");
    const int channel = listenChannel (processor).load();
    juce::PopupMenu channels;
    channels.addItem (midi::omni, "OMNI  (every channel)", true, channel == 0);
    // The channel is carried in the id itself: 1010 is channel 10, and omni alone is channel 0.
    for (int c = 1; c <= 16; ++c)
        channels.addItem (midi::omni + c, "CHANNEL " + juce::String (c), true, channel == c);
    menu.addSubMenu ("LISTENS ON:  " + (channel == 0 ? juce::String ("OMNI") : juce::String (channel)), channels);
    menu.addItem (midi::programChange, "PROGRAM CHANGE PICKS PRESETS", true, programChangeOn (processor).load());

    // The ports entry needs both a standalone processor and a hook that can open the ports.
    // Otherwise a disabled row says where the routing is done.
    if (isStandalone (processor) && standalone::portsAvailable())
        menu.addItem (midi::ports, "PORTS ...  (the standalone's audio and MIDI devices)", true, false);
    else
        menu.addItem (midi::hostPorts, "PORTS: the host's (in a DAW or any host, the host routes MIDI)", false, false);
    return menu;
}

void VaroOrvataEditor::midiMenuChosen (int id)
{
    auto& map = *processor.midiMap;

    if (id == midi::forgetAll)
    {
        map.forgetAll();
        say ("MIDI LEARN  |  ALL LINKS FORGOTTEN  |  UNDO IS IN THIS MENU");
    }
    else if (id >= midi::omni && id <= midi::omni + 16)
    {
        // Undoes the offset given in buildMidiMenu: 1000 stores 0 for OMNI and 1010 stores 10. The
        // status line after it reads the stored value back.
        listenChannel (processor).store (id - midi::omni);
        say (midiSettingsLine (processor));
    }
    else if (id == midi::programChange)
    {
        programChangeOn (processor).store (! programChangeOn (processor).load());
        say (midiSettingsLine (processor));
    }
    else if (id == midi::ports)
    {
        if (standalone::portsAvailable())
            standalone::hooks().openPorts();
        say ("MIDI  |  PORTS");
    }
    else if (id == midi::unloadMap)
    {
        map.unloadControllerMap();
        say ("CONTROLLER  |  NONE  |  YOUR OWN LINKS STAY  |  UNDO IS IN THE MIDI MENU");
    }
    else if (id == midi::undoMap)
    {
        // One step only: the snapshot goes with it, so a second undo has nothing left.
        if (! map.undoTree.isValid())
            return;
        map.undoLastChange();
        // Reads the map name after the undo, so the message names the controller map that is now
        // in force, or says that there is none.
        say ("MIDI  |  UNDONE  |  "
             + (map.controllerMapName.isNotEmpty() ? map.controllerMapName.toUpperCase() : juce::String ("NO CONTROLLER MAP")));
    }
    else if (id == midi::showFolder)
    {
        const auto folder = MidiMap::controllersFolder();
        // The folder may not exist before the first map is saved, so it is created before the file
        // manager is asked to show it.
        folder.createDirectory();
        openFolder (folder);
        say ("CONTROLLER  |  THE CONTROLLERS FOLDER");
    }
    else if (id >= midi::firstMap && id < midi::firstMap + midi::maxMaps
             && id - midi::firstMap < (int) controllerMaps.size())
    {
        // The index refers to the list stored when the menu was built, so files added or removed
        // while it was open cannot shift the choice: id 2012 is still entry 2. The cast follows
        // the size check in the condition above.
        const auto report = controllermaps::loadMapFile (map, controllerMaps[(size_t) (id - midi::firstMap)]);
        // The status line is made from the report's message alone, so whatever loadMapFile reports
        // there reaches the user.
        say (controllermaps::statusLine (report.message));
    }
}

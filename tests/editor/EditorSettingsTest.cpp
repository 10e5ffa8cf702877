// The editor's settings file: where it sits, the defaults of a first start, the values a user's
// file may hold (good, out of range, not numbers), and that a write which changes nothing leaves
// the disk alone.

#include "EditorRig.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
using varo::test::TempHome;
namespace settings = varo::editor::settings;

namespace
{
/** The editor's size for a scale as the screen it is on allows it (headless: the scale itself;
    under Xvfb the virtual screen's height may cut it down). */
juce::Point<int> fitted (VaroOrvataEditor& e, float clampedScale)
{
    namespace layout = varo::editor::layout;
    // The expected size goes through the same layout functions as the editor, so no pixel size is
    // pinned here. The caller passes a scale already limited to 0.5..1.75.
    return layout::sizeFor (layout::fitScale (clampedScale, varo::fit::freeArea (&e)));
}

/** A file time an hour back, in whole seconds as the file system keeps it. */
juce::Time anHourAgo()
{
    // The integer division drops the milliseconds: 1700000123456 becomes 1700000123, less 3600 is
    // 1699996523, and times 1000 gives milliseconds again. Without this, a time read back from the
    // disk could differ from the one set and the equality checks would fail.
    return juce::Time ((juce::Time::currentTimeMillis() / 1000 - 3600) * 1000);
}
} // namespace

TEST (EditorSettings, TheFileIsTheFrameworksPlaceForTheOptions)
{
    // This has to stand before any use of the settings, because it redirects HOME; without it the
    // test would work on the real settings file of whoever runs it.
    TempHome home;
    const auto o = settings::options();
    EXPECT_EQ (o.applicationName, "VARO ORVATA");
    EXPECT_EQ (o.filenameSuffix, "settings");
    EXPECT_EQ (o.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE (o.ignoreCaseOfKeyNames);
    EXPECT_EQ (o.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (home.settingsFile(), home.dir.getChildFile (".config/Kestrun/VARO ORVATA.settings"));

    // The framework's XML property form: PROPERTIES with one VALUE per key.
    home.writeSettings ({ { "skin", "4" } });
    // A file that is missing or does not parse gives a null pointer, so the assertion below ends
    // the test before anything is dereferenced.
    const auto xml = juce::parseXML (home.settingsFile());
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
    ASSERT_NE (xml->getChildByAttribute ("name", "skin"), nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("name", "skin")->getStringAttribute ("val"), "4");
}

TEST (EditorSettings, StoredValuesReadWithTheirDefaultsAndLimits)
{
    TempHome home;
    // A number outside the range falls back to the default skin 1 and is not limited to the
    // nearest one. Text without digits reads as the number 0, which is a valid skin, so "letters"
    // gives 0 and not 1.
    const struct { const char* skin; int expected; } skins[] = {
        { "0", 0 }, { "2", 2 }, { "4", 4 }, { "7", 1 }, { "-1", 1 }, { "letters", 0 },
    };
    for (const auto& c : skins)
    {
        home.writeSettings ({ { "skin", c.skin } });
        EXPECT_EQ (settings::skin (home.readSettings().get()), c.expected) << c.skin;
    }

    // ANIMA and GLOSTA: STILL switches the effect off whatever the file says.
    const struct { const char* rate; const char* glosta; int expectedRate; bool expectedGlosta; } rates[] = {
        { "5", "1", 2, false }, { "-3", "1", 0, true }, { "0", "0", 0, false },
        { "1", "0", 1, false }, { "1", nullptr, 1, true }, { "2", "1", 2, false },
    };
    // Unlike the skin, the rate is limited to the nearest end of 0..2: "5" becomes 2 and "-3"
    // becomes 0.
    for (const auto& c : rates)
    {
        std::map<juce::String, juce::String> values { { "animaRate", c.rate } };
        if (c.glosta != nullptr)
            values["glosta"] = c.glosta;
        // Writing settings keeps the keys already in the file. Without the deletion, the row with
        // no glosta key would find the "0" of the row before it and read false where the default
        // true is expected.
        home.settingsFile().deleteFile();
        home.writeSettings (values);
        const auto file = home.readSettings();
        // The limited rate is handed on to the next call, not the raw text: a stored "5" arrives
        // there as 2, which turns the effect off although the file says "1".
        const int rate = settings::animaRate (file.get());
        EXPECT_EQ (rate, c.expectedRate) << c.rate;
        EXPECT_EQ (settings::glosta (file.get(), rate), c.expectedGlosta) << c.rate << " " << (c.glosta ? c.glosta : "-");
    }

    // No file at all, and no file object: every default.
    home.settingsFile().deleteFile();
    // The list holds raw pointers, so the first one is released from its owner here and taken over
    // again inside the loop, which deletes it at the end of its round.
    for (auto file : { home.readSettings().release(), (juce::PropertiesFile*) nullptr })
    {
        const std::unique_ptr<juce::PropertiesFile> owned (file);
        EXPECT_EQ (settings::skin (file), 1);
        EXPECT_TRUE (settings::followsBox (file));
        EXPECT_EQ (settings::animaRate (file), 0);
        // The rate passed is 0 because rate 2 would give false and hide the default.
        EXPECT_TRUE (settings::glosta (file, 0));
        EXPECT_EQ (settings::edit (file), 0);
        EXPECT_FALSE (settings::song (file));
        EXPECT_FALSE (settings::boxesSeen (file));
        EXPECT_FLOAT_EQ (settings::scale (file), 1.0f);
        EXPECT_EQ (settings::text (file, settings::key::random), "");
    }
}

TEST (EditorSettings, AWriteThatChangesNothingLeavesTheDiskAlone)
{
    TempHome home;
    auto file = home.readSettings();
    // The file is expected on the disk directly after this call, so a write may not wait for the
    // 3000 ms of the options.
    settings::write (file.get(), settings::key::skin, 2);
    ASSERT_TRUE (home.settingsFile().existsAsFile());

    // Move the file's time back, then write the same value again.
    const auto old = anHourAgo();
    // Two writes within the same second could leave equal file times. Moving the time back an hour
    // makes a needless save visible.
    ASSERT_TRUE (home.settingsFile().setLastModificationTime (old));
    settings::write (file.get(), settings::key::skin, 2);
    EXPECT_EQ (home.settingsFile().getLastModificationTime(), old);

    settings::write (file.get(), settings::key::skin, 3);
    // This is the counterpart to the equality above: a changed value does move the file time. The
    // value is then read through a new object, so the 3 comes from the disk and not from memory.
    EXPECT_NE (home.settingsFile().getLastModificationTime(), old);
    EXPECT_EQ (settings::skin (home.readSettings().get()), 3);

    settings::write (nullptr, settings::key::skin, 4);   // no file: nothing, no crash
}

TEST (EditorSettings, AFirstStartUsesTheDefaultsAndLeavesAFile)
{
    EditorRig rig;
    ASSERT_FALSE (rig.home.settingsFile().exists());
    auto& e = rig.open();

    EXPECT_EQ (varo::orvata::currentSkin(), 1);
    EXPECT_TRUE (e.followsBox);
    EXPECT_EQ (e.grid.pattern, 0);
    EXPECT_TRUE (e.patternTabs[0].getToggleState());
    EXPECT_TRUE (e.grid.isVisible());
    EXPECT_FALSE (e.song.isVisible());
    EXPECT_TRUE (e.stepsTab.getToggleState());
    EXPECT_EQ (juce::Point<int> (e.getWidth(), e.getHeight()), fitted (e, 1.0f));

    const auto file = rig.home.readSettings();
    ASSERT_TRUE (rig.home.settingsFile().existsAsFile());
    EXPECT_EQ (file->getValue ("edit"), "0");
    EXPECT_EQ (file->getValue ("song"), "0");

    // THE BOXES opens once by itself as soon as the message loop runs.
    EXPECT_FALSE (e.boxes.isVisible());
    // The wall is still closed before this call, which shows that the constructor leaves the
    // opening to the message loop.
    varo::test::pumpMessages (30);
    EXPECT_TRUE (e.boxes.isVisible());
    EXPECT_TRUE (e.boxesKey.getToggleState());
}

TEST (EditorSettings, ClosingTheBoxesTheFirstTimeIsRememberedOnce)
{
    EditorRig rig;
    auto& e = rig.open();
    // The wall must have opened by itself first, since it is the closing that stores boxesSeen.
    varo::test::pumpMessages (30);
    ASSERT_TRUE (e.boxes.isVisible());

    e.showBoxes (false);
    EXPECT_TRUE (rig.home.readSettings()->getBoolValue ("boxesSeen"));
    EXPECT_FALSE (e.boxesKey.getToggleState());

    const auto old = anHourAgo();
    ASSERT_TRUE (rig.home.settingsFile().setLastModificationTime (old));
    e.showBoxes (true);
    e.showBoxes (false);
    EXPECT_EQ (rig.home.settingsFile().getLastModificationTime(), old);

    // The next editor does not open the wall.
    rig.close();
    // The old editor is already destroyed, so `e` must not be used from here on.
    auto& next = rig.open();
    varo::test::pumpMessages (30);
    EXPECT_FALSE (next.boxes.isVisible());
}

TEST (EditorSettings, TheSavedPatternTabAndScaleComeBack)
{
    const struct { const char* edit; const char* song; const char* scale; int pattern; bool songShown; float clamped; const char* editBack; } cases[] = {
        { "3", "1", "1.5", 3, true, 1.5f, "3" },
        { "12", "0", "3.0", 7, false, 1.75f, "7" },   // clamped, and written back clamped
        { "-3", "0", "0.2", 0, false, 0.5f, "0" },
        { "5", "0", "nan", 5, false, 1.0f, "5" },     // a scale that is not a number: 1
        { "2", "0", "", 2, false, 1.0f, "2" },
    };
    for (const auto& c : cases)
    {
        // Each row gets its own home, so no key is left over from the row before.
        EditorRig rig;
        std::map<juce::String, juce::String> values { { "edit", c.edit }, { "song", c.song }, { "boxesSeen", "1" } };
        if (*c.scale != 0)
            values["scale"] = c.scale;
        // The file has to be written before the editor is made, because the editor takes its
        // pattern, tab and scale from it while opening.
        rig.home.writeSettings (values);

        auto& e = rig.open();
        EXPECT_EQ (e.grid.pattern, c.pattern) << c.edit;
        EXPECT_EQ (e.bass.pattern, c.pattern);
        EXPECT_EQ (e.songShown, c.songShown);
        EXPECT_EQ (e.song.isVisible(), c.songShown);
        EXPECT_EQ (e.loopButton.isVisible(), c.songShown);
        EXPECT_EQ (e.songTab.getToggleState(), c.songShown);
        // The pattern is kept even while the song is shown, but then no pattern tab is lit. In the
        // first row the grid is on pattern 3 and all eight tabs are off; in the second only tab 7
        // is on.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ (e.patternTabs[i].getToggleState(), i == c.pattern && ! c.songShown) << c.edit << " tab " << i;
        EXPECT_EQ (juce::Point<int> (e.getWidth(), e.getHeight()), fitted (e, c.clamped)) << c.scale;
        EXPECT_EQ (rig.home.readSettings()->getValue ("edit"), c.editBack);
    }
}

TEST (EditorSettings, AScaleChangeKeepsWhatWasAskedForNotWhatFitted)
{
    EditorRig rig;
    rig.home.writeSettings ({ { "boxesSeen", "1" } });
    auto& e = rig.open();

    const struct { float asked; double stored; } cases[] = { { 1.3f, 1.3 }, { 0.3f, 0.5 }, { 2.0f, 1.75 }, { 0.85f, 0.85 } };
    for (const auto& c : cases)
    {
        e.applySize (c.asked);
        EXPECT_EQ (juce::Point<int> (e.getWidth(), e.getHeight()), fitted (e, (float) c.stored));
        // The stored scale is the limited request, such as 1.75 for 2.0, even where the screen
        // makes the window smaller. The tolerance covers the float: 1.3f differs from 1.3 by about
        // 5e-8.
        EXPECT_NEAR (rig.home.readSettings()->getDoubleValue ("scale"), c.stored, 1.0e-6);
    }
}

TEST (EditorSettings, TheLinesRateAndTheGlostaSwitchComeFromTheFile)
{
    const struct { const char* rate; const char* glosta; int expectedRate; bool expectedGlosta; } cases[] = {
        { "1", nullptr, 1, true }, { "0", "0", 0, false }, { "5", "1", 2, false }, { "-3", "1", 0, true },
    };
    for (const auto& c : cases)
    {
        EditorRig rig;
        std::map<juce::String, juce::String> values { { "animaRate", c.rate }, { "boxesSeen", "1" } };
        if (c.glosta != nullptr)
            values["glosta"] = c.glosta;
        rig.home.writeSettings (values);
        auto& e = rig.open();
        EXPECT_EQ (e.line.rate, c.expectedRate) << c.rate;
        EXPECT_EQ (varo::glosta::enabled(), c.expectedGlosta) << c.rate;
    }
    // The switch lives outside the rig and outlasts the editor that set it, so it is put back on
    // for tests that run later in the same process.
    varo::glosta::enabled() = true;
}

// The user's preset, kit and sequence files as the editor writes them: names made legal and kept
// in their folder, the extension added, the document's form, the writers' attributes, and what
// one instance writes another reads back to the same state through the processor's reader.

#include "EditorRig.h"

#include "StateProbe.h"

#include "editor/EditorFiles.h"
#include "processor/UserFilesHalves.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
namespace files = varo::editor::files;
namespace orvata = varo::orvata;

namespace
{
/** A state away from the defaults in both halves (a kit from one house, a beat rolled). */
void moveAwayFromDefaults (VaroOrvataEditor& e)
{
    // Kit choice and rolled beat go through the editor's own actions, so both the kit half and the
    // beat half hold something a loader must bring across.
    e.chooseOneOfEach (2);
    e.setEditPattern (1);
    e.writeBeat();
    // A copy of the state is edited and handed back whole, so swing and heat change together in
    // one setValues call.
    auto s = e.processor.liveValues();
    s[orvata::slot::swing] = 0.3f;
    s[orvata::slot::heat] = 0.7f;
    e.processor.setValues (s, "SET");
}

std::unique_ptr<juce::XmlElement> readXml (const juce::File& f)
{
    // Null when the file is missing or not well-formed XML. Callers that dereference the result at
    // once rely on an ASSERT on the write just before.
    return juce::XmlDocument::parse (f);
}
} // namespace

TEST (EditorFiles, HeldNamesBecomeFileNamesThatStayInTheirFolder)
{
    // Illegal characters are dropped, not replaced, and dots and spaces are trimmed from the ends:
    // "../../etc/passwd" loses its slashes and leading dots and becomes "etcpasswd". The dot
    // inside "Mr. Beat" stays. When nothing is left, as with "..." or "/", the kind's default name
    // steps in.
    const struct { const char* held; int holds; const char* name; } rows[] = {
        { "DEEP HOUSE", orvata::kHoldsPresets, "DEEP HOUSE" },
        { "Mr. Beat", orvata::kHoldsPresets, "Mr. Beat" },
        { "../../etc/passwd", orvata::kHoldsPresets, "etcpasswd" },
        { ".hidden", orvata::kHoldsKits, "hidden" },
        { "a/b\\c:d*?", orvata::kHoldsSequences, "abcd" },
        { "tab\tand\nline", orvata::kHoldsPresets, "tabandline" },
        { "  spaced out. ", orvata::kHoldsPresets, "spaced out" },
        { "", orvata::kHoldsPresets, "MY PRESET" },
        { "...", orvata::kHoldsKits, "MY KIT" },
        { "/", orvata::kHoldsSequences, "MY SEQUENCE" },
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ (files::legalName (r.held, r.holds), r.name) << r.held;
        const auto f = files::defaultFile (r.holds, r.held);
        // The parent must be exactly the kind's folder, which fails if any separator or ".."
        // survives in the name.
        EXPECT_EQ (f.getParentDirectory(), files::folderOf (r.holds)) << r.held;
        EXPECT_EQ (f.getFileName(), juce::String (r.name) + "." + files::extensionOf (r.holds)) << r.held;
    }
    EXPECT_EQ (files::folderOf (orvata::kHoldsKits).getParentDirectory(), VaroOrvataProcessor::getUserPresetFolder().getParentDirectory());
    EXPECT_EQ (files::folderOf (orvata::kHoldsSequences).getFileName(), "Sequences");
}

TEST (EditorFiles, TheExtensionIsAddedNeverPutInPlaceOfWhatWasTyped)
{
    const auto dir = juce::File ("/tmp/somewhere");
    // Only the kind's own extension counts as already there: "done.orvata" stays as a preset, but
    // "kit.orvata" saved as a kit gains ".orvatakit". A trailing dot is not doubled. Replacing
    // instead of adding would turn "Mr. Beat" into "Mr.orvata".
    const struct { const char* typed; int holds; const char* saved; } rows[] = {
        { "My Kit", orvata::kHoldsKits, "My Kit.orvatakit" },
        { "Mr. Beat", orvata::kHoldsPresets, "Mr. Beat.orvata" },
        { "groove.xml", orvata::kHoldsSequences, "groove.xml.orvataseq" },
        { "done.orvata", orvata::kHoldsPresets, "done.orvata" },
        { "kit.orvata", orvata::kHoldsKits, "kit.orvata.orvatakit" },
        { "trailing.", orvata::kHoldsPresets, "trailing.orvata" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (files::withExtension (dir.getChildFile (r.typed), r.holds), dir.getChildFile (r.saved)) << r.typed;
    // An empty File, which JUCE's file chooser gives on cancel, has to stay empty and not become a
    // path made of an extension alone.
    EXPECT_EQ (files::withExtension (juce::File(), orvata::kHoldsPresets), juce::File());
    EXPECT_EQ (files::nameOf (dir.getChildFile ("Mr. Beat.orvata")), "Mr. Beat");
}

TEST (EditorFiles, TheWriteReplacesWholeOrNotAtAll)
{
    varo::test::TempHome home;
    // Nothing in this test creates these two levels, so the first write has to make them itself.
    const auto folder = home.dir.getChildFile ("deep/er");
    const auto file = folder.getChildFile ("a.orvata");

    juce::ValueTree tree ("VARO_YEMBA");
    tree.setProperty ("presetName", "a", nullptr);
    ASSERT_TRUE (files::writeTree (file, tree));
    const auto text = file.loadFileAsString();
    // Checked on the raw text, since parsing would hide the declaration and its CRLF line end.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_EQ (readXml (file)->getStringAttribute ("presetName"), "a");

    // Over the old file: the new text, and nothing left beside it.
    tree.setProperty ("presetName", "b", nullptr);
    ASSERT_TRUE (files::writeTree (file, tree));
    EXPECT_EQ (readXml (file)->getStringAttribute ("presetName"), "b");
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // An invalid tree, a folder that cannot be made or a folder in the file's place: nothing.
    EXPECT_FALSE (files::writeTree (file, juce::ValueTree()));
    // The refused write must leave the previous contents readable.
    EXPECT_EQ (readXml (file)->getStringAttribute ("presetName"), "b");
    // Here the parent would be a.orvata, a regular file, so no folder can be made there.
    EXPECT_FALSE (files::writeTree (file.getChildFile ("x.orvata"), tree));
    EXPECT_FALSE (files::writeTree (folder, tree));
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST (EditorFiles, APresetFileHoldsTheStateAndItsNamesAndNothingOfTheHost)
{
    EditorRig rig;
    auto& e = rig.open();
    moveAwayFromDefaults (e);
    auto& p = *rig.processor;
    // Set by hand to known values, so the kitName and factory attributes below can be checked
    // exactly.
    p.held.kitName = "K";
    p.held.program = 3;

    const auto chosen = files::folderOf (orvata::kHoldsPresets).getChildFile ("Late Night");
    ASSERT_TRUE (e.writePreset (chosen));
    // Replacing the extension is harmless here because "Late Night" has no dot. A dotted name
    // needs files::withExtension, as in the kit and sequence test.
    const auto file = chosen.withFileExtension ("orvata");
    EXPECT_EQ (e.statusText, "SAVED  |  LATE NIGHT  |  MY PRESETS");
    // The status line shows the name in capitals, while the held name keeps the case that was
    // typed.
    EXPECT_EQ (p.held.presetName, "Late Night");
    EXPECT_EQ (p.held.program, 3);

    const auto xml = readXml (file);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "VARO_YEMBA");
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Late Night");
    EXPECT_EQ (xml->getStringAttribute ("factory"), "3");
    EXPECT_EQ (xml->getStringAttribute ("version"), VaroOrvataProcessor::kVersion);
    EXPECT_EQ (xml->getStringAttribute ("kitName"), "K");
    EXPECT_TRUE (xml->hasAttribute ("sequenceName"));
    // Only kit and sequence files carry "holds", with KIT or SEQUENCE; a whole preset goes without
    // it.
    EXPECT_FALSE (xml->hasAttribute ("holds"));
    for (const char* hostOnly : { "MIDI_MAP", "MIDI_SETTINGS", "OUTS" })
        EXPECT_EQ (xml->getChildByName (hostOnly), nullptr) << hostOnly;
    EXPECT_NE (xml->getChildByAttribute ("id", "tempo"), nullptr);
    EXPECT_NE (xml->getChildByAttribute ("id", "padX"), nullptr);

    // Another instance reads it back to the same state.
    VaroOrvataProcessor other;
    // The reader fills this array, and the comparison is made on it, not on the other processor's
    // live values. It starts from the defaults, so a reader that left it untouched would not match
    // the moved state.
    auto values = orvata::defaultState();
    ASSERT_TRUE (other.readPresetFile (file, values));
    EXPECT_TRUE (varo::test::sameState (values, p.liveValues()));
}

TEST (EditorFiles, KitAndSequenceFilesSayWhatTheyHoldAndLoadTheirHalfElsewhere)
{
    EditorRig rig;
    auto& e = rig.open();
    moveAwayFromDefaults (e);
    auto& p = *rig.processor;
    // Emptied so the loop can show that an empty kit name is still written, and that saving a kit
    // does not fill it in.
    p.held.kitName = {};

    for (const bool sequences : { false, true })
    {
        const int holds = sequences ? orvata::kHoldsSequences : orvata::kHoldsKits;
        // The dot is deliberate: ".v2" must survive as part of the name, giving
        // "mine.v2.orvatakit" and "mine.v2.orvataseq".
        const auto chosen = files::folderOf (holds).getChildFile ("mine.v2");
        ASSERT_TRUE (e.writeHalf (sequences, chosen));
        const auto file = files::withExtension (chosen, holds);
        EXPECT_TRUE (file.existsAsFile());
        EXPECT_EQ (e.statusText, sequences ? "SAVED  |  MINE.V2  |  MY SEQUENCES" : "SAVED  |  MINE.V2  |  MY KITS");
        const auto xml = readXml (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getStringAttribute ("presetName"), "mine.v2");
        EXPECT_EQ (xml->getStringAttribute ("holds"), sequences ? "SEQUENCE" : "KIT");
        // getStringAttribute gives "" for a missing attribute too, so its presence needs a check
        // of its own.
        EXPECT_TRUE (xml->hasAttribute ("kitName"));
        EXPECT_EQ (xml->getStringAttribute ("kitName"), "");
    }
    // Saving names no step and changes no held name.
    EXPECT_EQ (p.held.kitName, "");

    // A second instance in the same home takes the kit alone from the kit file, then the beat
    // from the sequence.
    VaroOrvataProcessor q;
    // Declared after its processor, so it is destroyed first and never outlives the q it refers
    // to.
    VaroOrvataEditor e2 (q);
    // Taken before anything is loaded, since the performer slots are expected to keep these
    // values.
    const auto before = q.liveValues();
    for (const bool sequences : { false, true })
    {
        const auto menu = e2.buildKitMenu (sequences);
        ASSERT_EQ (menu.files.size(), 1); // the other kind's file is not listed
        e2.kitChosen (sequences, varo::editor::files::kFirstFileItem, menu.files);
    }
    // The two halves together should carry over every slot of the first instance except the
    // performer ones, which neither file may change in the second.
    auto expected = p.liveValues();
    for (int i = 0; i < orvata::kNumParams; ++i)
        if (orvata::slotSetOf (i) == orvata::SlotSet::performer)
            expected[(size_t) i] = before[(size_t) i];
    EXPECT_TRUE (varo::test::sameState (q.liveValues(), expected));
    // Loading, unlike saving, does set the held names, each from its own half's file.
    EXPECT_EQ (q.held.kitName, "mine.v2");
    EXPECT_EQ (q.held.sequenceName, "mine.v2");
}

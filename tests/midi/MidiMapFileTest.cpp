/*
 * Checks how a MidiMap goes to its XML file and comes back, and what happens to a user's file that
 * it cannot read or cannot fully keep. toTree() and fromTree() convert between the link tables and
 * a MIDI_MAP tree, while saveDefault() and loadFile() carry such trees to and from disk. Saving
 * looks at the file already there first: an unreadable one is put aside, and one holding more than
 * the map keeps is copied before the rewrite. Most cases write a file by hand, make a map over it,
 * save, and then compare contents and count the files in the folder. A failed load or save must
 * leave the links in memory as they were.
 */
#include "MidiRig.h"

#include "Watchdog.h"
#include "io/FileSizeLimit.h"

#include <sys/stat.h>

namespace orvata = varo::orvata;

namespace
{
using varo::MidiMap;
using Source = varo::MidiMap::Source;
using varo::miditest::MidiMapTest;

// Text that is not well-formed XML gives an invalid tree, so callers can look for children or a
// type without a null check.
juce::ValueTree parse (const juce::String& xml)
{
    const auto e = juce::parseXML (xml);
    return e != nullptr ? juce::ValueTree::fromXml (*e) : juce::ValueTree();
}

// Files name a parameter by its id and not by its slot number, so the tests build their XML
// through this lookup.
juce::String idOf (int slot) { return orvata::getParamSpec (slot).id; }

// The order of the links counts, and min and max compare exactly. A round trip through a file must
// therefore give back the very same stored values, not merely close ones.
bool sameLinks (const std::vector<MidiMap::Link>& a, const std::vector<MidiMap::Link>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].channel != b[i].channel || a[i].number != b[i].number || a[i].target != b[i].target
            || a[i].source != b[i].source || a[i].mode != b[i].mode || a[i].min != b[i].min || a[i].max != b[i].max
            || a[i].invert != b[i].invert || a[i].pickup != b[i].pickup || a[i].fromControllerMap != b[i].fromControllerMap)
            return false;
    return true;
}

TEST_F (MidiMapTest, SavesTheSmallestTreeForEachLink)
{
    auto& m = makeMap();
    m.linkUser (Source::cc, 1, 7, 8);
    m.saveDefault();

    const auto text = mapFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    const auto tree = parse (text);
    ASSERT_TRUE (tree.hasType ("MIDI_MAP"));
    EXPECT_EQ ((int) tree["version"], 2);
    ASSERT_EQ (tree.getNumChildren(), 1);
    const auto link = tree.getChild (0);
    EXPECT_TRUE (link.hasType ("LINK"));
    // A link with default settings is written with its control and target alone. Mode, range,
    // invert and pickup are left out, and reading fills the same defaults in again.
    ASSERT_EQ (link.getNumProperties(), 3);
    EXPECT_EQ ((int) link["channel"], 1);
    EXPECT_EQ ((int) link["cc"], 7);
    EXPECT_EQ (link["param"].toString(), idOf (8));

    m.linkUser (Source::note, 10, 36, MidiMap::kActionBase + 3);
    m.storeLink (m.user, Source::nrpn, 2, 1000, 9, MidiMap::packMode (2, 0.25, 0.5, true, true));
    const auto full = m.toTree();
    // User CC links sit directly under the root, while notes and NRPNs each get a group of their
    // own. The group already tells the source, so those links carry no source attribute.
    ASSERT_EQ (full.getNumChildren(), 3);
    const auto note = full.getChildWithName ("NOTES").getChild (0);
    EXPECT_EQ ((int) note["channel"], 10);
    EXPECT_EQ ((int) note["cc"], 36);
    // The file holds the bare action number, 3, and not the target kActionBase + 3. A link has
    // either action or param, never both, when the map writes it.
    EXPECT_EQ ((int) note["action"], 3);
    EXPECT_FALSE (note.hasProperty ("param"));
    EXPECT_FALSE (note.hasProperty ("source"));
    const auto nrpn = full.getChildWithName ("NRPNS").getChild (0);
    EXPECT_EQ (nrpn["mode"].toString(), "relative-offset");
    EXPECT_EQ ((int) nrpn["cc"], 1000);
    EXPECT_TRUE ((bool) nrpn["invert"] && (bool) nrpn["pickup"]);
    // The range ends are stored in 12 bits, so 0.25 becomes 1024 / 4095, about 0.25006. That is
    // why this check allows a small difference.
    EXPECT_NEAR ((double) nrpn["min"], 0.25, 1.0e-3);
    EXPECT_FALSE (nrpn.hasProperty ("source"));
}

TEST_F (MidiMapTest, ReadsLinkAttributesWithBounds)
{
    auto& m = makeMap();
    const auto p = idOf (9);
    // Each link tries one kind of odd value. A control out of range is clamped and its link kept,
    // but a link whose target cannot be resolved is skipped. The action 4294967296 is 2 to the
    // 32nd and would turn into the valid action 0 if it were cut to 32 bits.
    const auto tree = parse ("<MIDI_MAP>"
                             "<LINK channel='3' cc='4' param='" + p + "' min='0.25' max='0.75' invert='1' mode='fine'/>"
                             "<LINK channel='0' cc='-5' param='" + p + "'/>"
                             "<LINK channel='17' cc='200' param='" + p + "'/>"
                             "<LINK channel='abc' cc='9' action='5' param='" + p + "'/>"
                             "<LINK channel='3' cc='x9' param='" + p + "'/>"
                             "<LINK channel='2' cc='1' action='14'/>"
                             "<LINK channel='2' cc='2' action='-1'/>"
                             "<LINK channel='2' cc='3' action='4294967296'/>"
                             "<LINK channel='2' cc='4' action='99999999999999999999999'/>"
                             "<LINK channel='2' cc='5' param='nosuchid'/>"
                             "<LINK channel='2' cc='6'/>"
                             "<LINK channel='2' cc='7' param='" + p + "' min='nan' max='1e999'/>"
                             "<LINK channel='2' cc='8' param='" + p + "' min='-1e999' max='-3'/>"
                             "<LINK channel='4294967297' cc='4294967303' param='" + p + "'/>"
                             "<NRPNS><LINK channel='5' cc='200' param='" + p + "'/><LINK cc='99999' param='" + p + "'/></NRPNS>"
                             "<OTHER><LINK channel='9' cc='9' param='" + p + "'/></OTHER>"
                             "</MIDI_MAP>");
    ASSERT_TRUE (m.fromTree (tree, false));

    // Reads the packed table entry itself, which shows the code and the mode word apart from what
    // getLinks() makes of them.
    const auto at = [&m] (int channel, int number) { return m.user.cc[(size_t) MidiMap::controlIndex (channel, number)].load(); };
    const auto fine = MidiMap::unpackMode (MidiMap::ccWord (at (3, 4)));
    EXPECT_EQ (fine.kind, MidiMap::fourteenBit);
    // Bits 8 to 19 of the mode word hold min and bits 20 to 31 hold max, each scaled by 4095. 0.25
    // gives 1023.75, rounded to 1024, and 0.75 gives 3071.25, rounded to 3071.
    EXPECT_EQ (MidiMap::ccWord (at (3, 4)) >> 8 & 0xFFFu, 1024u);
    EXPECT_EQ (MidiMap::ccWord (at (3, 4)) >> 20, 3071u);
    EXPECT_TRUE (fine.invert);
    // The code is the target plus one, so slot 9 reads as 10 in these checks.
    EXPECT_EQ (MidiMap::ccCode (at (1, 0)), 10) << "channel 0 reads 1, cc -5 reads 0";
    EXPECT_EQ (MidiMap::ccCode (at (16, 127)), 10) << "channel 17 reads 16, cc 200 reads 127";
    EXPECT_EQ (at (1, 9), MidiMap::packCc (MidiMap::kActionBase + 6, MidiMap::kLearnedWord))
        << "the action decides over the param; a channel that is no number reads 0, then 1";
    EXPECT_EQ (MidiMap::ccCode (at (3, 0)), 10) << "a number that is no number reads 0";
    for (int number : { 1, 2, 3, 4, 5, 6 })
        EXPECT_EQ (at (2, number), 0u) << "skipped: " << number;
    EXPECT_EQ (MidiMap::ccWord (at (2, 7)), MidiMap::kLearnedWord) << "NaN min is 0, an endless max is 1";
    EXPECT_EQ (MidiMap::ccWord (at (2, 8)), 0u) << "both ends below 0 clamp to 0";
    // Cut to 32 bits, 4294967297 and 4294967303 would become channel 1 and number 7. Clamped, they
    // become 16 and 127.
    EXPECT_EQ (MidiMap::ccCode (at (16, 127)), 10) << "huge channel and number saturate, never wrap";

    const auto links = m.getLinks();
    int nrpns = 0;
    for (const auto& l : links)
        if (l.source == Source::nrpn)
        {
            ++nrpns;
            // An NRPN number has 14 bits, so 200 stays as it is here although a CC would clamp it
            // to 127, and 99999 clamps to 16383. The second link names no channel and gets channel
            // 1.
            EXPECT_TRUE ((l.channel == 5 && l.number == 200) || (l.channel == 1 && l.number == 16383));
        }
    EXPECT_EQ (nrpns, 2);
    // The link inside OTHER is not read, because links count only under the root or in a group
    // that the map knows.
    EXPECT_EQ (m.user.cc[(size_t) MidiMap::controlIndex (9, 9)].load(), 0u);
}

TEST_F (MidiMapTest, ModeWordsAndSources)
{
    // Case and surrounding spaces do not matter, but the spelling does: relative twos without its
    // hyphen is unknown. Unknown and empty words fall back to 0, absolute.
    const std::pair<const char*, int> words[] = {
        { "Relative", 1 }, { "relative-twos", 1 }, { "  TWOS ", 1 }, { "relative-offset", 2 }, { "offset", 2 },
        { "binoffset", 2 }, { "relative-signbit", 3 }, { "signbit", 3 }, { "signed", 3 }, { "14bit", 4 },
        { "14-bit", 4 }, { "FINE", 4 }, { "abs", 0 }, { "absolute", 0 }, { "", 0 }, { "relative twos", 0 },
    };
    for (const auto& [text, mode] : words)
        EXPECT_EQ (MidiMap::parseMode (text), mode) << text;

    auto& m = makeMap();
    const auto p = idOf (9);
    // A link's own source attribute wins over the place it stands in: the first is a note outside
    // NOTES and the second an NRPN inside it. The capital NRPN is not recognised, so the third
    // link takes the source of its group and becomes a note.
    ASSERT_TRUE (m.fromTree (parse ("<MIDI_MAP><LINK source='note' channel='2' cc='40' param='" + p + "'/>"
                                    "<NOTES><LINK source='nrpn' channel='2' cc='4000' param='" + p + "'/>"
                                    "<LINK source='NRPN' channel='2' cc='41' param='" + p + "'/></NOTES></MIDI_MAP>"), false));
    const auto links = m.getLinks();
    ASSERT_EQ (links.size(), 3u);
    EXPECT_EQ (links[0].source, Source::note);
    EXPECT_EQ (links[0].number, 40);
    EXPECT_EQ (links[1].source, Source::note) << "sources are case-sensitive";
    EXPECT_EQ (links[2].source, Source::nrpn);
    EXPECT_EQ (links[2].number, 4000);
    EXPECT_EQ (m.nrpnLinks.load(), 1);
}

TEST_F (MidiMapTest, ControllerMapNameNeedsALink)
{
    auto& m = makeMap();
    m.linkUser (Source::cc, 1, 1, 1);
    // The only link in this controller map names an unknown parameter and is dropped. With no link
    // left the name is dropped too, so the map does not claim a controller map that does nothing.
    ASSERT_TRUE (m.fromTree (parse ("<MIDI_MAP><CONTROLLER_MAP name='BOX'><LINK cc='3' param='gone'/></CONTROLLER_MAP></MIDI_MAP>"), true));
    EXPECT_TRUE (m.controllerMapName.isEmpty());
    EXPECT_TRUE (m.getLinks().empty()) << "the tree replaced every link";
    EXPECT_FALSE (parse (mapFile().loadFileAsString()).getChildWithName ("CONTROLLER_MAP").isValid());

    // Two CONTROLLER_MAP blocks are merged into one layer: both links stay and the later name
    // wins.
    ASSERT_TRUE (m.fromTree (parse ("<MIDI_MAP><CONTROLLER_MAP name='A'><LINK cc='3' param='" + idOf (5) + "'/></CONTROLLER_MAP>"
                                    "<CONTROLLER_MAP name='B'><LINK source='note' cc='4' action='2'/></CONTROLLER_MAP></MIDI_MAP>"), false));
    EXPECT_EQ (m.controllerMapName, "B");
    const auto saved = m.toTree().getChildWithName ("CONTROLLER_MAP");
    ASSERT_EQ (saved.getNumChildren(), 2);
    // A controller map has no groups for notes, so a note link in it must say its source. A CC
    // link needs none, as CC is the default.
    EXPECT_FALSE (saved.getChild (0).hasProperty ("source"));
    EXPECT_EQ (saved.getChild (1)["source"].toString(), "note");

    const int generationBefore = m.generation.load();
    EXPECT_FALSE (m.fromTree (parse ("<OTHER_MAP/>"), true));
    EXPECT_EQ (m.getLinks().size(), 2u) << "another root changes nothing";
    EXPECT_EQ (m.generation.load(), generationBefore);
}

TEST_F (MidiMapTest, FileRoundTripAcrossInstances)
{
    {
        auto& m = makeMap();
        m.linkUser (Source::cc, 1, 7, 8);
        m.storeLink (m.user, Source::cc, 16, 127, 371, MidiMap::packMode (4, 0.1, 0.9, true, true));
        m.storeLink (m.user, Source::cc, 2, 3, 100013, MidiMap::packMode (1, 0.0, 1.0, false, false));
        m.storeLink (m.user, Source::note, 10, 36, 0, 0);
        m.storeLink (m.user, Source::nrpn, 3, 16383, 115, MidiMap::packMode (0, 0.5, 0.5, false, true));
        m.storeLink (m.controller, Source::cc, 1, 9, 20, MidiMap::packMode (3, 0.2, 0.4, false, false));
        m.storeLink (m.controller, Source::note, 1, 9, 100000, 0);
        m.storeLink (m.controller, Source::nrpn, 1, 9, 374, 0);
        m.controllerMapName = "DESK";
        m.saveDefault();
    }
    // The block above ends the use of m before makeMap() runs again. From here on the test reaches
    // the newest map through the fixture's map member.
    const auto first = makeMap().getLinks();
    const auto bytes = mapFile().loadFileAsString();
    ASSERT_EQ (first.size(), 8u);
    EXPECT_EQ (map->controllerMapName, "DESK");
    // The count covers both layers, one user NRPN and one in the controller layer.
    EXPECT_EQ (map->nrpnLinks.load(), 2);

    map->saveDefault();
    // Saving what was just read must give the same text to the last character, or the file would
    // drift a little with each load and save.
    EXPECT_EQ (mapFile().loadFileAsString(), bytes);
    EXPECT_TRUE (sameLinks (makeMap().getLinks(), first));
    EXPECT_EQ (mapFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";
}

TEST_F (MidiMapTest, HostileFilesLeaveTheMapAlone)
{
    auto& m = makeMap();
    m.linkUser (Source::cc, 1, 7, 8);
    const auto before = m.getLinks();
    const auto bad = home.getChildFile ("bad.xml");

    juce::MemoryBlock garbage;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    juce::Random random (7);
    for (int i = 0; i < 4096; ++i)
    {
        const auto byte = (juce::uint8) random.nextInt (256);
        garbage.append (&byte, 1);
    }
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<MIDI_MAP>";
    std::string huge ("<MIDI_MAP>");
    const auto line = ("<LINK channel='1' cc='1' param='" + idOf (1) + "'/>\n").toStdString();
    // The file is well-formed and made of valid links, so its size beyond kMaxFileBytes is the one
    // reason to refuse it.
    while (huge.size() < MidiMap::kMaxFileBytes + 10)
        huge += line;
    huge += "</MIDI_MAP>";

    // Some of these fail as XML and some only by their root or size. The two DOCTYPE texts have
    // the right root name and are refused all the same.
    const juce::String texts[] = {
        "",
        "not xml at all",
        "<MIDI_MAP><LINK channel='1'",
        "<OTHER><LINK channel='1' cc='1' param='" + idOf (1) + "'/></OTHER>",
        juce::String (deep),
        juce::String (huge),
        "<?xml version='1.0'?><!DOCTYPE MIDI_MAP [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><MIDI_MAP><LINK param='&e;'/></MIDI_MAP>",
        "<!DOCTYPE x [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]><MIDI_MAP name='&b;'/>",
    };
    for (const auto& text : texts)
    {
        ASSERT_TRUE (bad.replaceWithText (text));
        EXPECT_FALSE (m.loadFile (bad, true)) << text.substring (0, 60);
        EXPECT_TRUE (sameLinks (m.getLinks(), before));
    }
    // The random bytes are written as raw data, since going through a string would change them.
    ASSERT_TRUE (bad.replaceWithData (garbage.getData(), garbage.getSize()));
    EXPECT_FALSE (m.loadFile (bad, false));
    EXPECT_FALSE (m.loadFile (home.getChildFile ("missing.xml"), false));
    EXPECT_FALSE (m.loadFile (home, false)) << "a folder";
    EXPECT_TRUE (sameLinks (m.getLinks(), before));
}

TEST_F (MidiMapTest, AnUnreadableMapFileIsKeptAside)
{
    const auto text = juce::String ("<MIDI_MAP><LINK broken");
    mapFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (mapFile().replaceWithText (text));
    // House 1's file is not consulted when this product's file exists.
    const auto yemba = home.getChildFile ("Music/Kestrun/VARO YEMBA/MIDI Map.xml");
    yemba.getParentDirectory().createDirectory();
    ASSERT_TRUE (yemba.replaceWithText ("<MIDI_MAP><LINK channel='1' cc='1' param='" + idOf (3) + "'/></MIDI_MAP>"));

    auto& m = makeMap();
    EXPECT_TRUE (m.getLinks().empty());
    EXPECT_EQ (mapFile().loadFileAsString(), text) << "reading never rewrites";

    m.linkUser (Source::cc, 1, 2, 4);
    m.saveDefault();
    const auto aside = mapFile().getSiblingFile ("MIDI Map (unreadable).xml");
    EXPECT_EQ (aside.loadFileAsString(), text);
    // The broken text has moved to the file beside it, and the map's own file now holds just the
    // new link.
    EXPECT_EQ (MidiMap::readMapFile (mapFile()).getNumChildren(), 1);

    // A second broken file goes beside the first instead of replacing it.
    ASSERT_TRUE (mapFile().replaceWithText ("junk"));
    m.saveDefault();
    EXPECT_EQ (aside.loadFileAsString(), text);
    // The three files are the map, the first broken file and the second one.
    EXPECT_EQ (mapFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 3);
}

TEST_F (MidiMapTest, HouseOneMapIsTakenOverWhenThereIsNoneOfOurOwn)
{
    const auto yemba = home.getChildFile ("Music/Kestrun/VARO YEMBA/MIDI Map.xml");
    yemba.getParentDirectory().createDirectory();
    // The second link names a parameter that this product does not have. It is dropped without
    // spoiling the rest, so one link is taken over.
    ASSERT_TRUE (yemba.replaceWithText ("<MIDI_MAP><LINK channel='1' cc='1' param='" + idOf (3) + "'/>"
                                        "<LINK channel='1' cc='2' param='yembaOnly'/></MIDI_MAP>"));
    auto& m = makeMap();
    ASSERT_EQ (m.getLinks().size(), 1u);
    EXPECT_EQ (m.getLinks()[0].target, 3);
    EXPECT_FALSE (mapFile().exists()) << "nothing is written at construction";
    EXPECT_EQ (m.jobs.size(), 57u);
}

TEST_F (MidiMapTest, SaveFailsQuietlyWhenTheFolderCannotBeMade)
{
    const auto kestrun = home.getChildFile ("Music/Kestrun");
    kestrun.getParentDirectory().createDirectory();
    // A plain file now has the name of a folder on the way to the map file, so that folder cannot
    // be created. The link in memory must outlive the failed save.
    ASSERT_TRUE (kestrun.replaceWithText ("a file where the folder should be"));
    auto& m = makeMap();
    m.linkUser (Source::cc, 1, 2, 4);
    m.saveDefault();
    EXPECT_FALSE (mapFile().exists());
    EXPECT_EQ (m.getLinks().size(), 1u);
}
} // namespace

//==============================================================================
// The user's file when it is not one of ours: more than the map holds, a full disk, a pipe.

namespace
{
using varo::miditest::MidiMapTest;

/** A hand-written map: 200 NRPN links where the map holds 128, a link to a target this product
    does not have, a comment and a newer version. */
juce::String handWrittenMap()
{
    juce::String text ("<?xml version='1.0'?>\n<!-- my studio map -->\n<MIDI_MAP version='3'>\n"
                       "  <LINK channel='1' cc='7' param='" + idOf (8) + "'/>\n"
                       "  <LINK channel='1' cc='8' param='notInThisProduct'/>\n  <NRPNS>\n");
    // The table has room for 128 of these 200 links, so 72 are lost on reading. That loss is what
    // makes the file worth copying before a save.
    for (int n = 0; n < 200; ++n)
        text << "    <LINK channel='2' cc='" << n << "' param='" << idOf (9) << "'/>\n";
    return text + "  </NRPNS>\n</MIDI_MAP>\n";
}
} // namespace

TEST_F (MidiMapTest, AFileHoldingMoreThanTheMapKeepsIsCopiedOnceBeforeItIsRewritten)
{
    mapFile().getParentDirectory().createDirectory();
    const auto original = handWrittenMap();
    // The line ending is given because the default of replaceWithText() is a carriage return and a
    // line feed. The copy is compared with original character by character below.
    ASSERT_TRUE (mapFile().replaceWithText (original, false, false, "\n"));

    auto& m = makeMap();
    EXPECT_EQ (m.countNrpnLinks(), MidiMap::kNumNrpn);
    m.linkUser (Source::cc, 3, 3, 12);
    ASSERT_TRUE (m.saveDefault());

    const auto copy = mapFile().getSiblingFile ("MIDI Map (original).xml");
    EXPECT_EQ (copy.loadFileAsString(), original);
    EXPECT_EQ (m.takeFileNote(), "MIDI  |  YOUR MAP FILE HELD MORE THAN THIS VERSION KEEPS  |  THE ORIGINAL IS KEPT AS MIDI MAP (ORIGINAL).XML");
    EXPECT_EQ (m.takeFileNote(), "") << "said once";

    // The rewrite holds only what the map keeps: later saves, of this map or another, keep no
    // second copy.
    EXPECT_FALSE (m.readDiskFile (mapFile()).lossy);
    m.linkUser (Source::cc, 3, 4, 13);
    ASSERT_TRUE (m.saveDefault());
    auto& again = makeMap();
    ASSERT_TRUE (again.saveDefault());
    EXPECT_EQ (again.takeFileNote(), "");
    // The folder holds the map file and the one copy.
    EXPECT_EQ (mapFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 2);

    // A second hand-written file is kept beside the first copy, not over it.
    ASSERT_TRUE (mapFile().replaceWithText (original.replace ("my studio", "my other studio")));
    ASSERT_TRUE (again.saveDefault());
    EXPECT_EQ (copy.loadFileAsString(), original);
    EXPECT_TRUE (mapFile().getSiblingFile ("MIDI Map (original 2).xml").existsAsFile());
}

TEST_F (MidiMapTest, WhatAFileHoldsBeyondTheMapIsToldApart)
{
    const auto p = idOf (8);
    struct Case
    {
        juce::String text;
        bool lossy;
    };
    // lossy is true when writing the map back would drop or change something the file says.
    // Spelling out defaults such as min 0 and max 1 loses nothing, and neither do a CC and a note
    // with the same number, as they have separate tables. A clamped value, an ignored param beside
    // an action, or a second link on one control does lose something.
    const Case cases[] = {
        { "<MIDI_MAP version='2'><LINK channel='1' cc='7' param='" + p + "'/></MIDI_MAP>", false },
        { "<MIDI_MAP><LINK cc='7' param='" + p + "' mode='absolute' min='0' max='1'/>"
          "<NOTES><LINK channel='10' cc='36' action='3'/></NOTES></MIDI_MAP>", false },
        { "<MIDI_MAP><CONTROLLER_MAP name='DESK'><LINK channel='1' cc='9' param='" + p + "'/>"
          "<LINK channel='1' cc='9' source='note' action='0'/></CONTROLLER_MAP></MIDI_MAP>", false },
        { "<MIDI_MAP version='3'/>", true },
        { "<MIDI_MAP owner='me'/>", true },
        { "<MIDI_MAP><!-- mine --></MIDI_MAP>", true },
        { "<MIDI_MAP>notes</MIDI_MAP>", true },
        { "<MIDI_MAP><GROUP/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' param='unknown'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' action='14'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' param='" + p + "' colour='red'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='17' cc='7' param='" + p + "'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='300' param='" + p + "'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' param='" + p + "' mode='logarithmic'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' param='" + p + "' min='-1'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' action='1' param='" + p + "'/></MIDI_MAP>", true },
        { "<MIDI_MAP><LINK channel='1' cc='7' action='1'/><LINK channel='1' cc='7' action='2'/></MIDI_MAP>", true },
    };
    auto& m = makeMap();
    for (const auto& c : cases)
    {
        const auto read = m.readMapText (c.text);
        // A lossy file is still a readable one: its tree is valid and its usable links load. Only
        // a wrong root gives an invalid tree.
        ASSERT_TRUE (read.tree.isValid()) << c.text;
        EXPECT_EQ (read.lossy, c.lossy) << c.text;
    }
    EXPECT_FALSE (m.readMapText ("<OTHER/>").tree.isValid());
    EXPECT_FALSE (m.readMapText ("<midi_map/>").tree.isValid()) << "the root's name compares exactly";
}

TEST_F (MidiMapTest, AFileWhoseRootOnlyLooksLikeOursIsKeptAsideBeforeASave)
{
    // Found by the fuzzer: the framework's tag test ignores case, so a file with a root of
    // another case passed as a map the save could overwrite, though the map had read nothing.
    mapFile().getParentDirectory().createDirectory();
    const juce::String text ("<midi_map><LINK channel='1' cc='7' param='" + idOf (8) + "'/></midi_map>");
    ASSERT_TRUE (mapFile().replaceWithText (text));
    auto& m = makeMap();
    EXPECT_TRUE (m.getLinks().empty());
    m.linkUser (Source::cc, 1, 2, 4);
    ASSERT_TRUE (m.saveDefault());
    // A root of the wrong case counts as unreadable, so the file goes aside under that name and
    // not as an original that was partly kept.
    EXPECT_EQ (mapFile().getSiblingFile ("MIDI Map (unreadable).xml").loadFileAsString(), text);
}

TEST_F (MidiMapTest, AFullDiskKeepsTheMapFileAndSaysSo)
{
    auto& m = makeMap();
    m.linkUser (Source::cc, 1, 7, 8);
    ASSERT_TRUE (m.saveDefault());
    const auto good = mapFile().loadFileAsString();

    for (int i = 0; i < 100; ++i)
        m.linkUser (Source::cc, 2, i, i + 20);
    {
        // The limit leaves 64 bytes beyond the old file's size, far too little for a hundred more
        // links, so the write fails partway. The block ends the limit before the checks that
        // follow.
        varotest::FileSizeLimit nearlyFull ((rlim_t) good.length() + 64);
        EXPECT_FALSE (m.saveDefault());
    }
    EXPECT_EQ (mapFile().loadFileAsString(), good);
    EXPECT_EQ (m.takeFileNote(), "MIDI  |  MAP NOT SAVED  |  DISK FULL");
    // One file in the folder means that the failed save left no partly written file behind.
    EXPECT_EQ (mapFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);
    // A new map reads the old file with its single link, although m still had the later ones in
    // memory.
    EXPECT_EQ (makeMap().getLinks().size(), 1u);
}

TEST_F (MidiMapTest, APipeNamedLikeTheMapFileHoldsNothingUp)
{
    mapFile().getParentDirectory().createDirectory();
    // Opening a pipe for reading normally waits until somebody opens it for writing, and nobody
    // does here. A plain open would hang, so the steps below run under a time limit.
    ASSERT_EQ (::mkfifo (mapFile().getFullPathName().toRawUTF8(), 0600), 0);
    varotest::finishesInTime ("making a map beside a pipe", [this] { makeMap(); });
    EXPECT_TRUE (map->getLinks().empty());

    // The pipe is no map: the first save puts it aside, as any unreadable file.
    map->linkUser (Source::cc, 1, 2, 4);
    varotest::finishesInTime ("saving over a pipe", [this] { EXPECT_TRUE (map->saveDefault()); });
    EXPECT_EQ (MidiMap::readMapFile (mapFile()).getNumChildren(), 1);
    EXPECT_TRUE (mapFile().getSiblingFile ("MIDI Map (unreadable).xml").exists());
}

TEST_F (MidiMapTest, AControllerMapNameIsBoundedOnTheWayIn)
{
    // A name of megabytes would make the user's file larger than its reader takes, and every
    // link would be gone at the next start.
    auto& m = makeMap();
    m.linkUser (Source::cc, 1, 7, 8);
    const auto huge = juce::String::repeatedString ("N", 5 << 20);
    auto tree = m.toTree();
    // The controller map is built by hand and added to the map's own tree, so the long name enters
    // through fromTree() as it would from a file.
    juce::ValueTree fromMap ("CONTROLLER_MAP");
    fromMap.setProperty ("name", huge, nullptr);
    juce::ValueTree link ("LINK");
    link.setProperty ("channel", 1, nullptr);
    link.setProperty ("cc", 9, nullptr);
    link.setProperty ("param", idOf (9), nullptr);
    fromMap.appendChild (link, nullptr);
    tree.appendChild (fromMap, nullptr);

    // The true asks for a save as well, which is why the size of the file can be checked next. The
    // name is cut to 128 characters before it is written.
    ASSERT_TRUE (m.fromTree (tree, true));
    EXPECT_EQ (m.controllerMapName, juce::String::repeatedString ("N", 128));
    EXPECT_LT (mapFile().getSize(), 4096);
    EXPECT_EQ (makeMap().getLinks().size(), 2u);

    // A controller map in JSON is a second way in for a name, and the same bound of 128 must hold
    // there. The one control and its assignment give the map a link, so that the load succeeds.
    const auto report = map->loadControllerMap (juce::JSON::parse ("{\"varomap\": 1, \"name\": \"" + huge + "\", "
                                                                   "\"controller\": {\"controls\": [{\"id\": \"k\", \"cc\": 5}]}, "
                                                                   "\"templates\": [{\"assign\": [{\"control\": \"k\", \"job\": \"MAIN 1\"}]}]}"),
                                                "file");
    ASSERT_TRUE (report.ok);
    EXPECT_EQ (map->controllerMapName.length(), 128);
}

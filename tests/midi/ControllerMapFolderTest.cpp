/*
 * Checks how controller map files are found below the controllers folder, sorted, measured for
 * nesting and loaded, with real files, links and a pipe on disk. Most tests write a small tree,
 * let findControllerMaps() or loadMapFile() work on it, and compare relative paths or the exact
 * message shown to the user. The fixture supplies the map object and the home folder. Listing and
 * loading judge a file separately, so a file can be listed and still be refused when loaded.
 */
#include "MidiRig.h"

#include "processor/midi/ControllerMaps.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using varo::MidiMap;
using varo::miditest::MidiMapTest;
namespace maps = varo::controllermaps;

// The smallest map used here that both lists and loads: one control, and one template for this
// product that assigns it. Tests that need a file to fail for a single reason start from this
// text.
const juce::String kFitting = R"({"varomap": 1, "controller": {"controls": [{"id": "k", "cc": 7}]},
                                  "templates": [{"product": "ORVATA", "assign": [{"control": "k", "job": "MAIN 1"}]}]})";

// Creates the parent folders first, so callers can name a nested path directly. A failed write is
// reported but does not stop the test; the file is returned so that the call can initialise a
// constant.
juce::File write (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (file.replaceWithText (text));
    return file;
}

juce::StringArray relativeNames (const std::vector<juce::File>& files, const juce::File& root)
{
    juce::StringArray names;
    for (const auto& f : files)
        names.add (f.getRelativePathFrom (root));
    return names;
}

// For example, a depth of 3 gives "[[[]]]".
juce::String nested (int depth)
{
    return juce::String::repeatedString ("[", depth) + juce::String::repeatedString ("]", depth);
}

TEST_F (MidiMapTest, ListsFittingMapsInNaturalOrderTiesByPath)
{
    auto& m = makeMap();
    const auto root = MidiMap::controllersFolder();
    EXPECT_TRUE (m.findControllerMaps().empty());   // no folder yet

    // The three maps called "Pad 1" tie by name, so their paths decide. There "a/Pad 1" comes
    // before "a/deeper" because a capital P sorts before a small d, which means the tie is broken
    // with regard to case although names are compared without it.
    write (root.getChildFile ("Pad 10.varomap"), kFitting);
    write (root.getChildFile ("b/pad 2.varomap"), kFitting);
    write (root.getChildFile ("a/deeper/Pad 1.VaroMap"), kFitting);
    write (root.getChildFile ("z/Pad 1.varomap"), kFitting);
    write (root.getChildFile ("a/Pad 1.varomap"), kFitting);
    // The extension matches in any case, and the product "ALL" fits too. The next file is listed
    // although its version is newer; a map for another product, one without a version and one with
    // broken JSON are left out.
    write (root.getChildFile ("Generic.VAROMAP"), R"({"varomap": 1, "templates": [{"product": "ALL"}]})");
    write (root.getChildFile ("Newer.varomap"), R"({"varomap": 2, "templates": [{}]})");
    write (root.getChildFile ("Yemba only.varomap"), R"({"varomap": 1, "templates": [{"product": "VARO YEMBA"}]})");
    write (root.getChildFile ("Unversioned.varomap"), R"({"templates": [{}]})");
    write (root.getChildFile ("Broken.varomap"), "{\"varomap\": 1,");
    write (root.getChildFile ("Pad 3.json"), kFitting);
    write (root.getChildFile ("Pad 4.varomap.txt"), kFitting);
    write (root.getChildFile ("Products/VARO ORVATA.json"), "{}");
    // A folder is not a map, even with the right extension.
    root.getChildFile ("Folder.varomap").createDirectory();

    EXPECT_EQ (relativeNames (m.findControllerMaps(), root),
               juce::StringArray ({ "Generic.VAROMAP", "Newer.varomap", "a/Pad 1.varomap", "a/deeper/Pad 1.VaroMap",
                                    "z/Pad 1.varomap", "b/pad 2.varomap", "Pad 10.varomap" }));
}

TEST_F (MidiMapTest, SortsByNaturalNameWithoutCase)
{
    const auto root = home.getChildFile ("names");
    std::vector<juce::File> files;
    // Leading blanks are passed over by the natural comparison.
    for (const char* name : { "Pad 10.varomap", "pad 2.varomap", "Pad 1.varomap", "Desk.varomap", "desk 01.varomap",
                              "  spaced.varomap", "Desk.varomap" })
        files.push_back (root.getChildFile (name));
    // Gives the second "Desk" another folder, so that the two tie by name and the path has to
    // decide. None of these files exists on disk: sorting needs only their paths.
    files[6] = root.getChildFile ("x/Desk.varomap");
    maps::sortByName (files);
    EXPECT_EQ (relativeNames (files, root).joinIntoString ("|"),
               juce::StringArray ({ "Desk.varomap", "x/Desk.varomap", "desk 01.varomap", "Pad 1.varomap",
                                    "pad 2.varomap", "Pad 10.varomap", "  spaced.varomap" }).joinIntoString ("|"));
}

TEST_F (MidiMapTest, NestingIsMeasuredOutsideStrings)
{
    // The limit is inclusive, and braces count like brackets: the third text opens { [ { [ and so
    // needs 4. Brackets inside single or double quotes do not count, and an escaped quote does not
    // end a string. An unterminated string runs to the end of the text, which leaves just the one
    // bracket before it.
    const struct { juce::String text; int limit; bool within; } cases[] = {
        { nested (64), 64, true },
        { nested (65), 64, false },
        { "{\"a\": [{\"b\": []}]}", 4, true },
        { "{\"a\": [{\"b\": []}]}", 3, false },
        { "[\"[[[[[[\", '{{{{{{', \"\\\"[[[[\"]", 1, true },
        { "[\"\\\\\", [[[]]]]", 3, false },          // an escaped backslash ends before the quote
        { "[[[]]] [[[]]] [[[]]]", 3, true },         // depth, not count
        { "]]]]]][[[", 3, true },
        { "[\"unterminated [[[[[[", 1, true },
        { "", 0, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ (maps::nestingWithin (c.text, c.limit), c.within) << c.text;
}

TEST_F (MidiMapTest, HostileFilesAreRefusedWithAReason)
{
    auto& m = makeMap();
    const auto root = MidiMap::controllersFolder();
    const auto deep = write (root.getChildFile ("Deep.varomap"), "{\"varomap\": 1, \"templates\": " + nested (100000) + "}");
    // A fitting map padded with blanks past the limit, so its size is the only reason to refuse
    // it.
    const auto huge = write (root.getChildFile ("Huge.varomap"),
                             kFitting + juce::String::repeatedString (" ", (int) maps::kMaxFileBytes));
    const auto text = write (root.getChildFile ("Text.varomap"), "hello");
    const auto binary = root.getChildFile ("Binary.varomap");
    const unsigned char bytes[] = { 0xFF, 0xFE, 0x00, 0xD8, 0x7B, 0x00, 0xC3, 0x28 };
    ASSERT_TRUE (binary.replaceWithData (bytes, sizeof (bytes)));
    // A minus sign, a NUL, then bytes the parser would read as a run of digits past the end.
    const auto minus = root.getChildFile ("Minus.varomap");
    {
        juce::MemoryOutputStream out;
        out << "{\"varomap\": -";
        out.writeByte (0);
        for (int i = 0; i < 100; ++i)
            out.writeByte ((char) 0xB4);
        // Written as raw data with an explicit size, because the content holds a NUL that would
        // end a C string early.
        ASSERT_TRUE (minus.replaceWithData (out.getData(), out.getDataSize()));
    }
    const auto pipe = root.getChildFile ("Pipe.varomap");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here.
    // Loading and listing must therefore rule it out beforehand, or the test would hang.
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    const auto empty = write (root.getChildFile ("Empty.varomap"), "");
    // Refused when loaded, but still part of the listing checked further down.
    const auto newer = write (root.getChildFile ("Newer.varomap"), R"({"varomap": 3, "templates": [{}]})");
    const auto good = write (root.getChildFile ("Good.varomap"), kFitting);

    const struct { juce::File file; juce::String message; } cases[] = {
        { deep, "NOT A VARO MAP: NESTED MORE THAN 64 DEEP" },
        { minus, "NOT A VARO MAP: A MINUS SIGN WITHOUT A NUMBER" },
        { huge, "NOT A VARO MAP: LARGER THAN 256 KB" },
        { text, "NOT A VARO MAP: 1:1: error: Expected '{' or '['" },
        { pipe, "NOT A VARO MAP: CANNOT READ THE FILE" },
        { root.getChildFile ("Missing.varomap"), "NOT A VARO MAP: CANNOT READ THE FILE" },
        { root.getChildFile ("Products"), "NOT A VARO MAP: CANNOT READ THE FILE" },
        { empty, "NOT A VARO MAP" },
        { newer, "MADE FOR A NEWER VARO: UPDATE THIS PRODUCT" },
    };
    // The table above holds only the path, so the folder can be created here, before the loop
    // tries to load it as a file.
    root.getChildFile ("Products").createDirectory();
    for (const auto& c : cases)
    {
        const auto r = maps::loadMapFile (m, c.file);
        EXPECT_FALSE (r.ok) << c.file.getFileName();
        EXPECT_EQ (r.message, c.message);
        // A refused file must leave no links behind. The good map is loaded after this loop, so
        // links of its own cannot blur the check.
        EXPECT_TRUE (m.getLinks().empty());
    }
    // Only the start is compared, so the reason given after it is left open for this file.
    EXPECT_TRUE (maps::loadMapFile (m, binary).message.startsWith ("NOT A VARO MAP"));

    // Only the good map is listed; none of the others hangs or breaks the listing.
    EXPECT_EQ (relativeNames (m.findControllerMaps(), root), juce::StringArray ({ "Good.varomap", "Newer.varomap" }));

    const auto r = maps::loadMapFile (m, good);
    EXPECT_TRUE (r.ok);
    // The message shows the file name in upper case, while controllerMapName keeps it as written.
    EXPECT_EQ (r.message, "GOOD  |  1 CONTROLS");
    EXPECT_EQ (maps::statusLine (r.message), "CONTROLLER  |  GOOD  |  1 CONTROLS");
    EXPECT_EQ (m.controllerMapName, "Good");
}

TEST_F (MidiMapTest, TheFolderWalkEndsOnLinkCyclesDepthAndCounts)
{
    auto& m = makeMap();
    const auto root = MidiMap::controllersFolder();
    write (root.getChildFile ("loop/Inside.varomap"), kFitting);
    // The target is relative to the folder holding the link, so "up" leads back to the root, as
    // does "again" with an absolute path. "self" points to itself and "Dangling.varomap" to
    // nothing, so neither can be resolved.
    ASSERT_EQ (::symlink ("..", root.getChildFile ("loop/up").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink (root.getFullPathName().toRawUTF8(), root.getChildFile ("loop/again").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("self", root.getChildFile ("self").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::symlink ("nowhere", root.getChildFile ("Dangling.varomap").getFullPathName().toRawUTF8()), 0);

    // A linked folder outside the tree is followed; its files are found once.
    write (home.getChildFile ("elsewhere/Linked.varomap"), kFitting);
    ASSERT_EQ (::symlink (home.getChildFile ("elsewhere").getFullPathName().toRawUTF8(),
                          root.getChildFile ("link").getFullPathName().toRawUTF8()), 0);

    // Builds one chain, d1/d2/d3 and so on, with a map at each level, going two levels past the
    // deepest one the walk may enter.
    auto level = root;
    for (int d = 1; d <= maps::kMaxDepth + 2; ++d)
    {
        level = level.getChildFile ("d" + juce::String (d));
        write (level.getChildFile ("Level " + juce::String (d) + ".varomap"), kFitting);
    }

    const auto names = relativeNames (m.findControllerMaps(), root);
    // The two are Inside and Linked; the rest are Level 1 to Level kMaxDepth. A walk that went
    // round the links would list Inside more than once and break this count.
    EXPECT_EQ (names.size(), 2 + maps::kMaxDepth);
    EXPECT_TRUE (names.contains ("loop/Inside.varomap"));
    EXPECT_TRUE (names.contains ("link/Linked.varomap"));
    EXPECT_EQ (names.joinIntoString (",").indexOf ("Level " + juce::String (maps::kMaxDepth + 1)), -1);
    EXPECT_TRUE (names.joinIntoString (",").contains ("Level " + juce::String (maps::kMaxDepth) + ".varomap"));

    const auto crowd = root.getChildFile ("crowd");
    crowd.createDirectory();
    // Together with the maps already in the tree, this goes well past the limit, so the scan has
    // to stop at exactly kMaxFiles. The filtered list is held only to the same upper bound.
    for (int i = 0; i < maps::kMaxFiles + 40; ++i)
        crowd.getChildFile ("Map " + juce::String (i) + ".varomap").replaceWithText (kFitting);
    const auto scanned = maps::scanFolder (root);
    EXPECT_EQ ((int) scanned.size(), maps::kMaxFiles);
    EXPECT_LE ((int) m.findControllerMaps().size(), maps::kMaxFiles);
}

} // namespace

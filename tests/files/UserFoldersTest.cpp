/*
 * Checks where user files of each kind and product live and which of them are listed. The
 * fixture's temporary folder stands in for the Music folder, passed as the last argument, so
 * nothing is written to the real one. A kind and a product number together pick the folder, the
 * extension and the pattern; a listed file has to fit both folder and extension. Numbers out of
 * range fall back to valid ones.
 */
#include "UserFilesTestUtil.h"

#include "processor/UserFiles.h"

#include <set>

using namespace varo::orvata;
using varo::filestest::TempFolder;

namespace
{
using UserFoldersTest = TempFolder;

// A set drops the order of the listing, so these tests say nothing about sorting.
std::set<juce::String> namesOf (const juce::Array<juce::File>& files)
{
    std::set<juce::String> names;
    for (const auto& f : files)
        names.insert (f.getFileName());
    return names;
}
} // namespace

TEST_F (UserFoldersTest, FoldersAndExtensionsOfEveryKind)
{
    struct Case
    {
        int holds, product;
        const char* path; // below the Music folder
        const char* extension;
    };
    // An unknown kind becomes presets, while a product out of range goes to the nearest end: 7 and
    // 9 give product 4's presets, -1 and -3 product 0's.
    const Case cases[] = {
        { 0, 0, "Kestrun/VARO ORVATA/Presets", "orvata" },
        { 1, 0, "Kestrun/VARO ORVATA/Kits", "orvatakit" },
        { 2, 0, "Kestrun/VARO ORVATA/Sequences", "orvataseq" },
        { 0, 1, "Kestrun/VARO YEMBA/Presets", "yemba" },
        { 1, 2, "Kestrun/VARO ZUNTAR/Kits", "zuntarkit" },
        { 2, 3, "Kestrun/VARO MAVESSA/Sequences", "mavessaseq" },
        { 0, 4, "Kestrun/VARO QUELIMAR/Presets", "quelimar" },
        { 7, 9, "Kestrun/VARO QUELIMAR/Presets", "quelimar" },  // unknown kinds are presets
        { -1, -3, "Kestrun/VARO ORVATA/Presets", "orvata" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (userKindFolder (c.holds, c.product, folder), folder.getChildFile (c.path)) << c.path;
        EXPECT_EQ (userFileExtension (c.holds, c.product), c.extension);
        EXPECT_EQ (userFilePattern (c.holds, c.product), juce::String ("*.") + c.extension);
    }
    EXPECT_EQ (userPresetFolder (folder), folder.getChildFile ("Kestrun/VARO ORVATA/Presets"));
    // Without an argument the base is the real Music folder, three levels above Presets.
    EXPECT_EQ (userPresetFolder().getParentDirectory().getParentDirectory().getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userMusicDirectory));
    EXPECT_FALSE (userPresetFolder (folder).exists()) << "naming a folder does not create it";
}

TEST (UserFilesTitle, ProductTitles)
{
    // Clamped here as well: -2 takes the title of 0, and 7 that of 4.
    const std::pair<int, const char*> cases[] = {
        { -2, "MY" }, { 0, "MY" }, { 1, "FROM YEMBA" }, { 2, "FROM ZUNTAR" },
        { 3, "FROM MAVESSA" }, { 4, "FROM QUELIMAR" }, { 7, "FROM QUELIMAR" },
    };
    for (const auto& [product, title] : cases)
        EXPECT_EQ (userFilesTitle (product), title) << product;
}

TEST_F (UserFoldersTest, ListsMatchingFilesDirectlyInTheKindsFolder)
{
    const auto kits = "Kestrun/VARO ZUNTAR/Kits/";
    // Content plays no part in the listing: a root element, a single letter and an empty file must
    // all appear.
    write (juce::String (kits) + "Boom.zuntarkit", "<VARO_ZUNTAR/>");
    write (juce::String (kits) + "10 Late.zuntarkit", "x");
    write (juce::String (kits) + "2 Early.zuntarkit", "");
    write (juce::String (kits) + "Preset.zuntar", "<VARO_ZUNTAR/>");          // another kind
    write (juce::String (kits) + "Near.zuntarkitx", "");                      // another extension
    write (juce::String (kits) + "Own.orvatakit", "<VARO_YEMBA/>");           // another product
    write (juce::String (kits) + "deeper/Below.zuntarkit", "");               // not directly inside
    // A directory whose name fits the pattern must not be listed as a file.
    ASSERT_TRUE (folder.getChildFile (juce::String (kits) + "Folder.zuntarkit").createDirectory().wasOk());
    write ("Kestrun/VARO ZUNTAR/Presets/Other.zuntarkit", "");                // another kind's folder

    EXPECT_EQ (namesOf (userFiles (kHoldsKits, 2, folder)),
               (std::set<juce::String> { "Boom.zuntarkit", "10 Late.zuntarkit", "2 Early.zuntarkit" }));
    // The presets folder does hold a file, but with the kit extension.
    EXPECT_TRUE (userFiles (kHoldsPresets, 2, folder).isEmpty());

    // The product index is clamped: 9 reads QUELIMAR's folder.
    write ("Kestrun/VARO QUELIMAR/Sequences/Run.quelimarseq", "");
    EXPECT_EQ (namesOf (userFiles (kHoldsSequences, 9, folder)), (std::set<juce::String> { "Run.quelimarseq" }));
}

TEST_F (UserFoldersTest, MissingFoldersListNothing)
{
    for (int holds = 0; holds < 3; ++holds)
        for (int product = 0; product < kNumUserFileProducts; ++product)
            EXPECT_TRUE (userFiles (holds, product, folder).isEmpty());
    EXPECT_TRUE (userFiles (0, 0, folder.getChildFile ("no such music")).isEmpty());

    // A file where the kind's folder should be is no folder either.
    write ("Kestrun/VARO ORVATA/Kits", "not a folder");
    // write() made the parents and then a plain file called Kits, so the path exists but holds
    // nothing to list.
    EXPECT_TRUE (userFiles (kHoldsKits, 0, folder).isEmpty());
}

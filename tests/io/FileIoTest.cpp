// Writing the user's files: a write that cannot finish (a full disk, a size limit) keeps the old
// file and says why, and what a killed writer left behind is cleaned up at the next start.

#include "io/FileIo.h"

#include "files/UserFilesTestUtil.h"
#include "io/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace varo;

namespace
{
juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

using FileIo = varo::filestest::TempFolder;
} // namespace

TEST_F (FileIo, AWriteThatCannotFinishKeepsTheOldFile)
{
    const auto target = folder.getChildFile ("MIDI Map.xml");
    const auto good = bytesOf ("<MIDI_MAP version=\"2\"/>");
    ASSERT_TRUE (files::writeAtomically (target, good).wasOk());

    juce::MemoryBlock big (100000);
    big.fillWith ('x');
    {
        varotest::FileSizeLimit nearlyFull (4096);
        const auto result = files::writeAtomically (target, big);
        ASSERT_TRUE (result.failed());
        EXPECT_EQ (result.getErrorMessage(), "DISK FULL");
    }
    juce::MemoryBlock after;
    ASSERT_TRUE (target.loadFileAsData (after));
    EXPECT_EQ (after, good);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles), 1) << "the temporary file is gone";

    // A folder where the file should be, and a missing folder, fail too and change nothing.
    EXPECT_TRUE (files::writeAtomically (folder, good).failed());
    EXPECT_TRUE (files::writeAtomically (folder.getChildFile ("none/x.xml"), good).failed());

    // The new file keeps the old one's access rights.
    ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0640), 0);
    ASSERT_TRUE (files::writeAtomically (target, big).wasOk());
    struct stat info {};
    ASSERT_EQ (::stat (target.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0640u);
}

TEST_F (FileIo, StaleTemporaryFilesOfOurNamingGoAndNothingElse)
{
    const auto make = [this] (const juce::String& name, juce::int64 ageMs) {
        auto f = folder.getChildFile (name);
        EXPECT_TRUE (f.replaceWithText ("x"));
        EXPECT_TRUE (f.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::milliseconds (ageMs)));
        return f;
    };
    const auto own = juce::String::toHexString ((juce::int64) ::getpid());
    constexpr juce::int64 hour = 3600 * 1000;

    // Gone: a writer that no longer runs, this process's own left from long ago, the framework's
    // naming of earlier builds once it is old.
    const juce::File gone[] = {
        make (".MIDI Map_temp7ffffff0_3.xml", 0),
        make (".Pad Templates_temp7ffffff0_0.xml", 0),
        make (".MIDI Map_temp" + own + "_1f.xml", hour),
        make ("MIDI Map_temp1a2b3c4d.xml", hour),
    };
    // Kept: writes that may be under way, other names, other extensions.
    const juce::File kept[] = {
        make (".MIDI Map_temp" + own + "_2.xml", 0),
        make ("MIDI Map_temp1a2b3c4d5.xml", 0),
        make ("MIDI Map.xml", hour),
        make ("My Kit_temp1a2b3c4d.xml", hour),
        make (".notes_tempzz_1.xml", hour),
        make (".MIDI Map_temp7ffffff0_3.json", hour),
        make (".MIDI Map_temp_3.xml", hour),
    };
    EXPECT_EQ (files::removeStaleTemporaries (folder, ".xml", { "MIDI Map" }), 4);
    for (const auto& f : gone)
        EXPECT_FALSE (f.exists()) << f.getFileName();
    for (const auto& f : kept)
        EXPECT_TRUE (f.exists()) << f.getFileName();
    EXPECT_EQ (files::removeStaleTemporaries (folder.getChildFile ("missing"), ".xml"), 0);

    // A temporary name of this process is of that naming, and unique.
    const auto a = files::temporaryBeside (folder.getChildFile ("MIDI Map.xml"));
    const auto b = files::temporaryBeside (folder.getChildFile ("MIDI Map.xml"));
    EXPECT_NE (a, b);
    EXPECT_TRUE (a.getFileName().startsWith (".MIDI Map_temp" + own + "_"));
    EXPECT_TRUE (a.getFileName().endsWith (".xml"));
}

TEST_F (FileIo, AReaderOpensOnlyRegularFilesAndNeverWaits)
{
    const auto pipe = folder.getChildFile ("MIDI Map.xml");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    juce::MemoryBlock data;
    bool tooLarge = true;
    EXPECT_FALSE (files::readRegularFile (pipe, 1000, data, tooLarge));
    EXPECT_FALSE (tooLarge);
    EXPECT_FALSE (files::readRegularFile (folder, 1000, data, tooLarge)) << "a folder";
    EXPECT_FALSE (files::readRegularFile (folder.getChildFile ("none"), 1000, data, tooLarge));

    const auto file = folder.getChildFile ("f.xml");
    ASSERT_TRUE (file.replaceWithText ("12345"));
    EXPECT_FALSE (files::readRegularFile (file, 4, data, tooLarge));
    EXPECT_TRUE (tooLarge);
    ASSERT_TRUE (files::readRegularFile (file, 5, data, tooLarge));
    EXPECT_EQ (data.toString(), "12345");
}

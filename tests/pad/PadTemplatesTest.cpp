// Pad templates: the factory list, applying one, and the user templates file as it is read,
// written and kept safe.

#include "PadRig.h"

#include "io/FileSizeLimit.h"
#include "pad/PadTemplates.h"
#include "processor/VaroOrvataProcessor.h"

using padtest::PadRig;
using padtest::named;
using varo::pad::Template;

namespace
{
/** A fresh folder under the system's temporary folder, removed with the fixture. */
struct Folder
{
    // createTempFile only picks an unused name and creates nothing, so the constructor can make a
    // folder of that name.
    juce::File dir = juce::File::createTempFile ("pad-templates");
    Folder() { dir.createDirectory(); }
    ~Folder() { dir.deleteRecursively(); }
    // Names a path inside the folder; the file need not exist yet.
    juce::File file (const juce::String& name = "Pad Templates.xml") const { return dir.getChildFile (name); }
};
} // namespace

TEST (PadTemplates, TheFactoryListInMenuOrder)
{
    const auto list = varo::pad::padTemplates();
    ASSERT_EQ (list.size(), 12u);
    const char* names[] = { "THE HAMMER", "THE ANVIL", "THE HATS", "THE METAL", "THE HANDS", "THE TOM",
                            "THE FIRE", "ALL THE DECAYS", "GROOVE", "SHORT AND LONG", "INTO THE FIRE", "DARK FORGE" };
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_EQ (list[i].name, names[i]);
        // Axes templates come first, indices 0 to 8, and corners templates follow from 9. Other
        // tests pick by index, such as 11 for DARK FORGE, so a change in the order breaks them
        // too.
        EXPECT_EQ (list[i].corners, i >= 9) << names[i];
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ ((list[i].corners ? list[i].axisTarget[k] : list[i].cornerTarget[k]), "") << names[i];
    }
    EXPECT_EQ (list[2].axisTarget[2], "openHatDecay");
    EXPECT_EQ (list[6].axisTarget[3], "kickDrive");
    EXPECT_EQ (list[8].axisTarget[0], "swing");
    EXPECT_EQ (list[10].cornerTarget[2], "snareDrive");
}

TEST (PadTemplates, ApplyingOneWritesEveryTargetAndKeepsTheSettings)
{
    PadRig rig;
    auto& pad = rig.pad();
    pad.set ("hold", true);
    pad.set ("size", 0.3);
    // A touch is left open on purpose: applying a template has to end it and close its gestures
    // before the targets change under the hand.
    pad.beginTouch();

    pad.applyTemplate (pad.factoryTemplates[11], false);
    EXPECT_FALSE (pad.touching);
    EXPECT_EQ (rig.log.stillOpen(), 0);

    // A ValueTree is a handle to shared data, so this one copy also shows what the second template
    // writes further down.
    const auto node = pad.padNode();
    EXPECT_TRUE ((bool) node["corners"]);
    EXPECT_EQ (node["template"].toString(), "DARK FORGE");
    const char* ids[] = { "tilt", "closedHatTone", "kickTone", "press" };
    const bool down[] = { true, true, true, false };
    for (int k = 0; k < 4; ++k)
    {
        // The empty axis targets are written too, so nothing of the previous template stays behind
        // in the mode that is not showing.
        EXPECT_EQ (node["t" + juce::String (k)].toString(), "");
        EXPECT_EQ (node["c" + juce::String (k)].toString(), ids[k]);
        EXPECT_EQ ((bool) node["d" + juce::String (k)], down[k]);
    }
    // Hold and size are settings of the pad, not part of a template, so they keep the values set
    // above.
    EXPECT_TRUE (pad.isHold());
    EXPECT_FLOAT_EQ (pad.driveSize(), 0.3f);

    // An id that names no control is taken as it is and moves nothing.
    pad.applyTemplate (named ("ELSEWHERE", "someOtherProductsKnob"), true);
    EXPECT_EQ (node["t0"].toString(), "someOtherProductsKnob");
    // The unknown id stays in the node as text, but looking it up gives -1, which stands for no
    // target.
    EXPECT_EQ (pad.axisTarget (0), -1);
    EXPECT_EQ (node["c0"].toString(), "");
    // One undo takes back the whole second template, its name included.
    EXPECT_TRUE (rig.p().undoManager.undo());
    EXPECT_EQ (pad.templateName(), "DARK FORGE");
}

TEST (PadTemplates, AFileIsReadChildByChildWhateverItsNames)
{
    Folder folder;
    const auto file = folder.file();
    // Neither the root's tag nor the children's tags matter, and the loose text is skipped, so
    // five child nodes give four templates. A flag is true when its first character after leading
    // blanks is 1, t or y in either case: " true" and "Y" count, "no" and "0" do not.
    file.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>
<SOMETHING>
  <ONE name="ONLY A NAME"/>
  text between
  <TWO name="MINE" corners="yes" c0="heat" d0=" true" d1="no" d2="0" d3="Y" t1="swing"/>
  <TEMPLATE name="MINE" corners="false"/>
  <TEMPLATE corners="T"/>
</SOMETHING>)");

    const auto list = varo::pad::readTemplates (file);
    ASSERT_EQ (list.size(), 4u);
    EXPECT_EQ (list[0].name, "ONLY A NAME");
    EXPECT_FALSE (list[0].corners);
    // Missing attributes read as empty targets and false flags, not as a reason to drop the entry.
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE (list[0].axisTarget[k].isEmpty() && list[0].cornerTarget[k].isEmpty() && ! list[0].cornerDown[k]);

    EXPECT_TRUE (list[1].corners);
    EXPECT_EQ (list[1].cornerTarget[0], "heat");
    // An entry may carry targets for both modes; the reader keeps them whatever corners says.
    EXPECT_EQ (list[1].axisTarget[1], "swing");
    const bool down[] = { true, false, false, true };
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (list[1].cornerDown[k], down[k]) << k;
    EXPECT_EQ (list[2].name, "MINE"); // duplicates all stay, in file order
    EXPECT_FALSE (list[2].corners);
    // An entry without a name is kept under an empty one.
    EXPECT_EQ (list[3].name, "");
    EXPECT_TRUE (list[3].corners);
}

TEST (PadTemplates, AFileThatCannotBeReadGivesNoTemplates)
{
    Folder folder;
    const auto file = folder.file();
    // Each entry is 20 bytes, so 60000 of them with the root tags come to 1200029 bytes. The text
    // is well formed, so only the size limit can turn it away.
    const juce::String big = "<PADTEMPLATES>" + juce::String::repeatedString ("<TEMPLATE name=\"X\"/>", 60000) + "</PADTEMPLATES>";
    // Guards the case below: if the limit were raised past this text, the file would be read and
    // the case would no longer test the limit.
    ASSERT_GT (big.getNumBytesAsUTF8(), varo::pad::kMaxTemplateFileBytes);

    struct Case
    {
        const char* what;
        juce::String text;
    };
    const Case cases[] = {
        { "empty", "" },
        { "not XML", "THE HAMMER, THE ANVIL" },
        { "cut short", "<PADTEMPLATES><TEMPLATE name=\"A\"" },
        { "an entity", "<!DOCTYPE x [<!ENTITY e \"boom\">]><PADTEMPLATES><TEMPLATE name=\"&e;\"/></PADTEMPLATES>" },
        { "over 1 MiB", big },
    };
    // Must come before the loop, whose first write creates the file.
    EXPECT_TRUE (varo::pad::readTemplates (file).empty()) << "missing";
    for (const auto& c : cases)
    {
        file.replaceWithText (c.text);
        EXPECT_TRUE (varo::pad::readTemplates (file).empty()) << c.what;
    }
}

TEST (PadTemplates, WrittenInTheFrameworksFormatAndReadBack)
{
    Folder folder;
    // Neither parent folder exists yet, so the writer has to create both.
    const auto file = folder.dir.getChildFile ("deeper/still/Pad Templates.xml");
    Template c;
    c.name = "BLEND";
    c.corners = true;
    c.cornerTarget[1] = "heat";
    c.cornerDown[1] = true;
    const std::vector<Template> list { named ("FIRST", "swing"), c };

    ASSERT_TRUE (varo::pad::writeTemplates (file, list));
    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // Empty targets and false flags are written out as well, and flags as 0 or 1, which the
    // reader's first-character rule understands.
    EXPECT_TRUE (text.contains ("<PADTEMPLATES>\r\n  <TEMPLATE name=\"FIRST\" corners=\"0\" t0=\"swing\" c0=\"\" d0=\"0\""));
    EXPECT_FALSE (text.contains ("\n\n"));
    // Compares whole templates, so a field lost in writing or reading shows up here.
    EXPECT_EQ (varo::pad::readTemplates (file), list);
    // A single entry in the folder means that no temporary file was left beside the result.
    EXPECT_EQ (folder.dir.getChildFile ("deeper/still").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    ASSERT_TRUE (varo::pad::writeTemplates (file, {}));
    // Parsed directly, because readTemplates returns an empty list for an unreadable file too and
    // could not tell the two apart.
    const auto root = juce::parseXML (file);
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("PADTEMPLATES"));
    EXPECT_EQ (root->getNumChildElements(), 0);
}

TEST (PadTemplates, AFileThatDoesNotReadIsKeptBesideTheNewOne)
{
    Folder folder;
    const auto file = folder.file();
    const juce::String theirs = "<PADTEMPLATES><TEMPLATE name=\"HALF";
    file.replaceWithText (theirs);
    // Takes the first name the writer would choose for the kept copy, so it has to find another
    // one and leave this older file alone.
    folder.file ("Pad Templates (unreadable).xml").replaceWithText ("an older one");

    ASSERT_TRUE (varo::pad::writeTemplates (file, { named ("NEW", "heat") }));
    EXPECT_EQ (varo::pad::readTemplates (file).size(), 1u);
    EXPECT_EQ (folder.file ("Pad Templates (unreadable).xml").loadFileAsString(), "an older one");
    bool kept = false;
    // The copy is looked for by its text, so the test does not depend on the name chosen for it.
    for (const auto& f : folder.dir.findChildFiles (juce::File::findFiles, false))
        kept = kept || f.loadFileAsString() == theirs;
    EXPECT_TRUE (kept);

    // A readable file, and an empty one, are simply replaced.
    ASSERT_TRUE (varo::pad::writeTemplates (file, {}));
    file.replaceWithText ("");
    ASSERT_TRUE (varo::pad::writeTemplates (file, {}));
    // The templates file, the older unreadable one and the copy kept above. Another file would
    // mean that one of the last two writes had set a copy aside needlessly.
    EXPECT_EQ (folder.dir.getNumberOfChildFiles (juce::File::findFiles), 3);

    // Where the file would go there is a folder: nothing is written, nothing is lost.
    const auto blocked = folder.file ("blocked.xml");
    blocked.createDirectory();
    EXPECT_FALSE (varo::pad::writeTemplates (blocked, {}));
    EXPECT_TRUE (blocked.isDirectory());
}

TEST (PadTemplates, AFullDiskKeepsTheOldFileAndALongNameIsCut)
{
    Folder folder;
    const auto file = folder.file();
    ASSERT_TRUE (varo::pad::writeTemplates (file, { named ("KEPT", "heat") }));
    // Kept as text so that the old file can be compared in full after the failed write.
    const auto good = file.loadFileAsString();

    // A little more than fits: the framework's stream takes a short last write for a whole one.
    std::vector<Template> many;
    // Three entries against the one in the good file: the two extra ones need more than the 64
    // bytes of room allowed below, so the write has to fail near its end.
    for (int i = 0; i < 3; ++i)
        many.push_back (named ("MORE " + juce::String (i), "swing"));
    {
        // The limit lasts only for this block; the later write in this test needs it gone.
        varotest::FileSizeLimit nearlyFull ((rlim_t) good.length() + 64);
        EXPECT_FALSE (varo::pad::writeTemplates (file, many));
    }
    EXPECT_EQ (file.loadFileAsString(), good);
    EXPECT_EQ (folder.dir.getNumberOfChildFiles (juce::File::findFiles), 1) << "no temporary file left";

    // A name of megabytes in a hand-made file is read as the longest name the pad shows.
    file.replaceWithText ("<PADTEMPLATES><TEMPLATE name=\"" + juce::String::repeatedString ("N", 300000) + "\"/></PADTEMPLATES>");
    const auto list = varo::pad::readTemplates (file);
    ASSERT_EQ (list.size(), 1u);
    EXPECT_EQ (list[0].name.length(), VaroOrvataProcessor::kMaxNameLength);
}

TEST (PadTemplates, TheEngineKeepsItsFileInTheMusicFolder)
{
    // Has to exist before the Music folder is looked up, because its constructor points HOME at
    // the temporary folder. Built the other way round, the expected path would lie in the real
    // home.
    PadRig rig;
    const auto expected = juce::File::getSpecialLocation (juce::File::userMusicDirectory)
                              .getChildFile ("Kestrun/VARO ORVATA/Pad Templates.xml");
    EXPECT_EQ (rig.pad().userFile, expected);
    // The templates file sits beside the user preset folder, not inside it.
    EXPECT_EQ (rig.pad().userFile.getParentDirectory(), VaroOrvataProcessor::getUserPresetFolder().getParentDirectory());
    // The home is fresh, so no file exists yet, and a missing file reads as an empty list.
    EXPECT_TRUE (rig.pad().userTemplates().empty());

    rig.pad().writeUserTemplates ({ named ("MINE", "heat") });
    // Each call to userTemplates is expected to reflect what was just written; the size is
    // asserted first because the next line indexes the list.
    ASSERT_EQ (rig.pad().userTemplates().size(), 1u);
    EXPECT_EQ (rig.pad().userTemplates()[0].name, "MINE");
}

/*
 * Checks the JSON description of parameters and front panel jobs that a map writes for its
 * product: the exact text, when the file is rewritten, how failures end, and what happens when
 * several writers run at once. description::text builds the string from the map's params and jobs,
 * writeIfChanged compares it with the file and reports an Outcome, and writeProductDescription
 * does both for the file under HOME. The fixture gives each test a fresh HOME, so no description
 * exists at the start. Tests that put pointers to local parameters into the map must clear them
 * before those locals are destroyed.
 */
#include "MidiRig.h"

#include "io/FileIo.h"
#include "processor/VaroOrvataProcessor.h"
#include "processor/midi/ControllerMaps.h"
#include "processor/midi/ProductDescription.h"

#include <thread>

namespace orvata = varo::orvata;

namespace
{
using varo::MidiMap;
using varo::miditest::MidiMapTest;
namespace description = varo::description;
using Outcome = description::Outcome;

// Spells the path out instead of asking description::fileFor, so a change of location fails the
// tests.
juce::File descriptionFile (const juce::File& home)
{
    return home.getChildFile ("Music/Kestrun/Controllers/Products/VARO ORVATA.json");
}

// Names every other file beside the description, hidden ones included, which is where a temporary
// from an unfinished write would show up.
juce::StringArray leftovers (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& f : folder.findChildFiles (juce::File::findFiles, false, "*"))
        if (f.getFileName() != "VARO ORVATA.json")
            names.add (f.getFileName());
    return names;
}

TEST_F (MidiMapTest, DescriptionHasTheExactLayout)
{
    auto& m = makeMap();
    juce::AudioParameterFloat padX (juce::ParameterID { "padX", 1 }, "WXYZ X", 0.0f, 1.0f, 0.5f);
    // The quote in the id and the backslash in the name must both come out escaped.
    juce::AudioParameterBool seq (juce::ParameterID { "seq\"On", 1 }, "Seq \\ On", true);
    // The null in slot 1 is left out of the params list, and a job that points to it gets no
    // param.
    m.params = { &padX, nullptr, &seq };
    // One job for each way a target can resolve: a parameter, a null slot, an index past the three
    // entries, a negative number and an action. Jobs that resolve to nothing are still listed by
    // name, so the others keep their places on the panel.
    m.jobs = { { "PAD X", 0 }, { "HOLE", 1 }, { "BEYOND", 3 }, { "NEGATIVE", -2 }, { "RANDOM", MidiMap::kActionBase } };

    const juce::String expected =
        "{\r\n"
        "  \"varoproduct\": 1,\r\n"
        "  \"product\": \"VARO ORVATA\",\r\n"
        "  \"params\": [\r\n"
        "    {\r\n"
        "      \"id\": \"padX\",\r\n"
        "      \"name\": \"WXYZ X\",\r\n"
        "      \"kind\": \"knob\"\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"id\": \"seq\\\"On\",\r\n"
        "      \"name\": \"Seq \\\\ On\",\r\n"
        "      \"kind\": \"switch\"\r\n"
        "    }\r\n"
        "  ],\r\n"
        "  \"frontPanel\": [\r\n"
        "    {\r\n"
        "      \"job\": \"PAD X\",\r\n"
        "      \"param\": \"padX\"\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"job\": \"HOLE\"\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"job\": \"BEYOND\"\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"job\": \"NEGATIVE\"\r\n"
        "    },\r\n"
        "    {\r\n"
        "      \"job\": \"RANDOM\",\r\n"
        "      \"action\": 0\r\n"
        "    }\r\n"
        "  ]\r\n"
        "}";
    // Compared as a whole string, so key order, indentation, CRLF line ends and the missing final
    // line end all count.
    EXPECT_EQ (description::text (m), expected);
    m.params.clear();   // the locals go before the map
}

TEST_F (MidiMapTest, DescriptionKindsFollowWhatParametersReport)
{
    auto& m = makeMap();
    juce::AudioParameterBool toggle (juce::ParameterID { "t", 1 }, "T", false);
    juce::AudioParameterChoice two (juce::ParameterID { "c2", 1 }, "C2", juce::StringArray { "A", "B" }, 0);
    juce::AudioParameterChoice three (juce::ParameterID { "c3", 1 }, "C3", juce::StringArray { "A", "B", "C" }, 0);
    juce::AudioParameterInt pair (juce::ParameterID { "i2", 1 }, "I2", 3, 4, 3);
    juce::AudioParameterInt many (juce::ParameterID { "i9", 1 }, "I9", 0, 8, 0);
    juce::AudioParameterFloat real (juce::ParameterID { "r", 1 }, "R", 0.0f, 1.0f, 0.0f);
    juce::AudioParameterFloat longName (juce::ParameterID { "long", 1 }, juce::String::repeatedString ("N", 80), 0.0f, 1.0f, 0.0f);
    m.params = { &toggle, &two, &three, &pair, &many, &real, &longName };
    // With no jobs the text must still hold an empty frontPanel array, which is read further down.
    m.jobs.clear();

    const auto parsed = juce::JSON::parse (description::text (m));
    const auto* params = parsed["params"].getArray();
    ASSERT_NE (params, nullptr);
    juce::StringArray kinds;
    for (const auto& p : *params)
        kinds.add (p["kind"].toString());
    // Two values make a switch whatever the type, so the integer from 3 to 4 is one. Three choices
    // make steps, while the integer with nine values and the floats are knobs.
    EXPECT_EQ (kinds, juce::StringArray ({ "switch", "switch", "steps", "switch", "knob", "knob", "knob" }));
    // The 80-character name is cut to 64.
    EXPECT_EQ (params->getLast()["name"].toString().length(), 64);
    EXPECT_EQ (parsed["frontPanel"].getArray()->size(), 0);
    m.params.clear();
}

TEST_F (MidiMapTest, DescriptionIsRewrittenOnlyWhenItsTextChanged)
{
    auto& m = makeMap();
    const auto file = descriptionFile (home);
    // Building the map must not write anything here yet; the folders appear only with the call
    // below.
    ASSERT_FALSE (file.getParentDirectory().getParentDirectory().exists());

    m.writeProductDescription();   // both missing folders are made
    ASSERT_TRUE (file.existsAsFile());
    const auto text = description::text (m);
    EXPECT_EQ (file.loadFileAsString(), text);
    juce::MemoryBlock raw;
    file.loadFileAsData (raw);
    // The size is checked on the raw bytes because loadFileAsString drops a byte-order mark, so
    // the string comparison above would not notice one.
    EXPECT_EQ (raw.getSize(), text.getNumBytesAsUTF8());                         // no byte-order mark
    EXPECT_NE (static_cast<const char*> (raw.getData())[raw.getSize() - 1], '\n'); // no final line end

    // An unchanged text leaves the file alone, its time included.
    const auto old = juce::Time (2001, 0, 1, 0, 0);
    // A time far in the past makes any rewrite visible; with a fresh time, a second write could
    // fall within the file system's resolution and look like no write.
    ASSERT_TRUE (file.setLastModificationTime (old));
    EXPECT_EQ (description::writeIfChanged (file, text), Outcome::unchanged);
    m.writeProductDescription();
    EXPECT_EQ (file.getLastModificationTime(), old);

    // Each edit defeats a looser comparison: the first differs only in line ends, the second keeps
    // the same length, and the others add or drop text at an end or leave nothing.
    const juce::String edits[] = { text.replace ("\r\n", "\n"), text.replaceFirstOccurrenceOf ("VARO ORVATA", "VARO ORVATB"),
                                   "\xEF\xBB\xBF" + text, text + "\r\n", text.dropLastCharacters (1), "" };
    for (const auto& edited : edits)
    {
        // The null line ending writes the text as it stands; the default would turn the first
        // edit's line feeds back into CRLF, and the file would match again.
        file.replaceWithText (edited, false, false, nullptr);
        ASSERT_TRUE (file.setLastModificationTime (old));
        m.writeProductDescription();
        EXPECT_EQ (file.loadFileAsString(), text);
        EXPECT_NE (file.getLastModificationTime(), old);
    }
    EXPECT_TRUE (leftovers (file.getParentDirectory()).isEmpty());
}

TEST_F (MidiMapTest, DescriptionFailuresAreSilent)
{
    auto& m = makeMap();
    const auto file = descriptionFile (home);

    // A folder where the file should be.
    file.createDirectory();
    // The write must fail without removing or replacing the folder, and without leaving a
    // temporary beside it.
    EXPECT_EQ (description::writeIfChanged (file, description::text (m)), Outcome::failed);
    m.writeProductDescription();
    EXPECT_TRUE (file.isDirectory());
    EXPECT_TRUE (leftovers (file.getParentDirectory()).isEmpty());
    file.deleteRecursively();

    // A home below a plain file: no folder can be made there.
    const auto blocker = home.getChildFile ("blocker");
    blocker.replaceWithText ("x");
    ::setenv ("HOME", blocker.getChildFile ("home").getFullPathName().toRawUTF8(), 1);
    // The map was made under the earlier HOME, where the folder in the way is now gone and a write
    // could succeed. Failure here therefore also shows that fileFor follows HOME as it is at the
    // call.
    EXPECT_EQ (description::writeIfChanged (description::fileFor (m), description::text (m)), Outcome::failed);
    m.writeProductDescription();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    // A failed attempt to make folders must not replace the plain file that stands in the way.
    EXPECT_TRUE (blocker.existsAsFile());
}

TEST_F (MidiMapTest, ConcurrentWritersLeaveAWholeFile)
{
    // The race folder doesn't exist yet, so the first writers also compete to create it.
    const auto file = home.getChildFile ("race/out.json");
    // The two texts differ in length (52003 and 46503 bytes) as well as content, so a cut-off file
    // or a mix of both equals neither.
    const juce::String a = juce::String::repeatedString ("a line of the first text\r\n", 2000) + "end";
    const juce::String b = juce::String::repeatedString ("the second text, another line\r\n", 1500) + "END";

    std::atomic<bool> done { false };
    std::atomic<int> broken { 0 }, reads { 0 };
    std::thread reader ([&]
    {
        while (! done.load())
        {
            // Read through one open descriptor: the framework's stream takes the length from
            // the path, which a rename in between would make another file's.
            juce::MemoryBlock seen;
            bool tooLarge = false;
            // Reads fail until the first writer has put the file in place; those rounds are
            // skipped and not counted. Both texts are far below the limit of 1048576 bytes.
            if (! varo::files::readRegularFile (file, 1 << 20, seen, tooLarge))
                continue;
            reads.fetch_add (1);
            const auto text = seen.toString();
            if (text != a && text != b)
                broken.fetch_add (1);
        }
    });

    std::vector<std::thread> writers;
    for (int w = 0; w < 6; ++w)
        writers.emplace_back ([&, w]
        {
            for (int i = 0; i < 40; ++i)
                EXPECT_NE (description::writeIfChanged (file, (i + w) % 2 == 0 ? a : b), Outcome::failed);
        });
    for (auto& t : writers)
        t.join();
    // Set only after every writer has joined, so the reader keeps checking for as long as files
    // are being replaced.
    done = true;
    reader.join();

    EXPECT_EQ (broken.load(), 0) << "of " << reads.load() << " reads";
    const auto last = file.loadFileAsString();
    // Which writer comes last is up to the scheduler, so either text will do, as long as it is
    // whole.
    EXPECT_TRUE (last == a || last == b);
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 1);   // no temporary left
}

TEST_F (MidiMapTest, InstancesStartingTogetherWriteOneWholeDescription)
{
    // Collected once and only read by the threads; all the maps they build share these parameters.
    const auto pointers = targets.pointers();
    std::vector<std::thread> starts;
    for (int s = 0; s < 6; ++s)
        starts.emplace_back ([&]
        {
            for (int i = 0; i < 3; ++i)
                MidiMap (pointers).writeProductDescription();
        });
    for (auto& t : starts)
        t.join();

    // Made after the threads have joined and not asked to write, so the file compared below is
    // theirs.
    auto& m = makeMap();
    const auto file = descriptionFile (home);
    EXPECT_EQ (file.loadFileAsString(), description::text (m));
    EXPECT_TRUE (leftovers (file.getParentDirectory()).isEmpty());
}

// The instrument itself: its constructor writes the description of its own 375 parameters and
// 57 named targets.
TEST_F (MidiMapTest, TheInstrumentDescribesItself)
{
    const auto file = descriptionFile (home);
    // The constructor writes under the fixture's temporary HOME, and the processor is destroyed
    // before TearDown puts the old HOME back.
    VaroOrvataProcessor processor;
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.loadFileAsString(), description::text (*processor.midiMap));

    const auto parsed = juce::JSON::parse (file);
    EXPECT_EQ ((int) parsed["varoproduct"], 1);
    EXPECT_EQ (parsed["product"].toString(), "VARO ORVATA");
    const auto* params = parsed["params"].getArray();
    ASSERT_NE (params, nullptr);
    // Fatal on a mismatch, because the loops below index the array up to the last axis.
    ASSERT_EQ (params->size(), orvata::kNumParams + 4);
    for (int i = 0; i < orvata::kNumParams; ++i)
    {
        const auto& spec = orvata::getParamSpec (i);
        const auto& p = params->getReference (i);
        EXPECT_EQ (p["id"].toString(), spec.id);
        // The expected kind is worked out from the slot's spec, by the same rule of two values
        // making a switch: an integer counts when its range spans exactly 1. The fixture's own
        // Targets would not do here, as they turn every slot but the toggles into a float.
        const char* kind = spec.type == orvata::kToggle ? "switch"
                         : spec.type == orvata::kChoice ? (spec.choices.size() == 2 ? "switch" : "steps")
                         : spec.type == orvata::kInteger && spec.max - spec.min == 1.0f ? "switch"
                                                                                          : "knob";
        EXPECT_EQ (p["kind"].toString(), kind) << spec.id;
    }
    const char* axes[] = { "X", "Y", "Z", "W" };
    for (int a = 0; a < 4; ++a)
    {
        // The axes follow the slots in the order X, Y, Z, W, the same numbering that Targets uses.
        const auto& p = params->getReference (orvata::kNumParams + a);
        EXPECT_EQ (p["id"].toString(), juce::String ("pad") + axes[a]);
        EXPECT_EQ (p["name"].toString(), juce::String ("WXYZ ") + axes[a]);
        EXPECT_EQ (p["kind"].toString(), "knob");
    }

    const auto* panel = parsed["frontPanel"].getArray();
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->size(), 57);
    // Place 16 on the panel drives slot 0: a job's position and its target number are independent.
    const auto& switch1 = panel->getReference (16);
    EXPECT_EQ (switch1["job"].toString(), "SWITCH 1");
    EXPECT_EQ (switch1["param"].toString(), orvata::getParamSpec (0).id);
    EXPECT_FALSE (switch1.hasProperty ("action"));
    juce::StringArray actions;
    for (const auto& job : *panel)
        if (job.hasProperty ("action"))
        {
            // A job names either a parameter or an action, not both.
            EXPECT_FALSE (job.hasProperty ("param"));
            actions.add (job["job"].toString() + "=" + job["action"].toString());
        }
    // The number is the target minus kActionBase. The list follows the panel, not the numbers, so
    // 11 comes before 9; moving a job or renumbering an action fails here.
    EXPECT_EQ (actions, juce::StringArray ({ "RANDOM=0", "NEXT PRESET=1", "PREVIOUS PRESET=2", "PLAY=3", "STOP=11",
                                             "REC=9", "UNDO=12", "REDO=13" }));
}

} // namespace

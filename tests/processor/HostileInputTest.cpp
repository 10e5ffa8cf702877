// What a hostile or unlucky project, file or disk does to a whole instrument: the readers it
// reaches answer at once and refuse what they do not know, values that are no numbers never
// reach a parameter, and what a crash left behind is cleaned up at the next start.

#include "HostStateRig.h"

#include "Watchdog.h"
#include "processor/UserFilesReader.h"

#include <sys/stat.h>

using namespace varo::orvata;
using namespace statetest;

namespace
{
using HostileInput = TempHome;

// The processing instruction stands after the root's opening tag and before its text, not ahead of
// the root, so a reader meets it while collecting the element's content.
const juce::String kLoopingDocument ("<VARO_YEMBA><?x?>t</VARO_YEMBA>");

// Builds the block by hand: a fixed 32-bit number, the length in UTF-8 bytes without a terminator,
// then the text. No XML parser sees the text on the way, so a malformed document gets through to
// the reader unchanged.
juce::MemoryBlock binaryBlock (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    return out.getMemoryBlock();
}
} // namespace

TEST_F (HostileInput, AProcessingInstructionInsideAnElementHangsNoReader)
{
    // A host state, a preset file and the map file every instance reads at construction.
    VaroOrvataProcessor p;
    setSlot (p, slot::tempo, 133.0f);
    // Taken after the tempo was set, so the comparison below also fails if a refused restore
    // resets or half applies values.
    const Snapshot before (p);
    const auto block = binaryBlock (kLoopingDocument);
    varotest::finishesInTime ("restoring the state", [&] { restore (p, block); });
    EXPECT_TRUE (Snapshot::same (Snapshot (p), before));

    const auto preset = home.getChildFile ("x.orvata");
    ASSERT_TRUE (preset.replaceWithText (kLoopingDocument));
    State values = defaultState();
    // The refusal is checked inside the timed call: the reader must both return and answer false.
    varotest::finishesInTime ("reading the preset", [&] { EXPECT_FALSE (readPresetFile (preset, values)); });

    mapFile().getParentDirectory().createDirectory();
    ASSERT_TRUE (mapFile().replaceWithText ("<MIDI_MAP><?x?>t</MIDI_MAP>"));
    std::unique_ptr<VaroOrvataProcessor> next;
    varotest::finishesInTime ("reading the map file", [&] {
        // One null per target gives the map the length it expects with no parameter to drive; only
        // the reading of the file matters here.
        std::vector<juce::RangedAudioParameter*> none (varo::MidiMap::kNumTargets, nullptr);
        varo::MidiMap map (none);
        EXPECT_TRUE (map.getLinks().empty());
    });
    EXPECT_EQ (mapFile().loadFileAsString(), "<MIDI_MAP><?x?>t</MIDI_MAP>") << "kept as the user left it";
}

TEST_F (HostileInput, APipeNamedLikeOneOfOurFilesHoldsNothingUp)
{
    mapFile().getParentDirectory().createDirectory();
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here ever does. A reader that simply opens whatever bears the right name would wait forever.
    ASSERT_EQ (::mkfifo (mapFile().getFullPathName().toRawUTF8(), 0600), 0);
    const auto preset = home.getChildFile ("Music/Kestrun/VARO ORVATA/Presets/Pipe.orvata");
    preset.getParentDirectory().createDirectory();
    ASSERT_EQ (::mkfifo (preset.getFullPathName().toRawUTF8(), 0600), 0);

    varotest::finishesInTime ("reading the map file", [] {
        std::vector<juce::RangedAudioParameter*> none (varo::MidiMap::kNumTargets, nullptr);
        varo::MidiMap map (none);
    });
    VaroOrvataProcessor p;
    // The pipe is still listed as a preset, so the refusal has to come from the reading below, not
    // from the listing.
    ASSERT_EQ (p.userFiles (kHoldsPresets, 0).size(), 1);
    State values = defaultState();
    varotest::finishesInTime ("reading the preset", [&] { EXPECT_FALSE (p.readPresetFile (preset, values)); });
}

TEST_F (HostileInput, StaleTemporaryFilesOfOurNamingGoAtTheNextStart)
{
    const auto folder = mapFile().getParentDirectory();
    folder.getChildFile ("Kits").createDirectory();
    const auto products = home.getChildFile ("Music/Kestrun/Controllers/Products");
    products.createDirectory();
    const auto hourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    // The time is set after the text is written, because writing makes the file new again. Both
    // steps are checked, since a file that is missing or too young would make the test say
    // nothing.
    const auto leave = [&hourAgo] (const juce::File& f) {
        EXPECT_TRUE (f.replaceWithText ("half a file"));
        EXPECT_TRUE (f.setLastModificationTime (hourAgo));
        return f;
    };
    const juce::File left[] = {
        leave (folder.getChildFile ("MIDI Map_temp5e1f0a2b.xml")),          // the framework's naming
        leave (folder.getChildFile (".MIDI Map_temp7ffffff0_0.xml")),
        leave (folder.getChildFile ("Kits/.Deep_temp7ffffff0_4.orvatakit")),
        leave (products.getChildFile (".VARO ORVATA_temp7ffffff0_1.json")),
    };
    // Same content, same age and same folder as one of the leftovers, but without the temporary
    // naming: age alone must not get a user's kit deleted.
    const auto mine = leave (folder.getChildFile ("Kits/Deep.orvatakit"));

    // Constructing the processor is the only step between leaving the files and looking for them,
    // so the cleaning has to happen there.
    VaroOrvataProcessor p;
    for (const auto& f : left)
        EXPECT_FALSE (f.exists()) << f.getFileName();
    EXPECT_TRUE (mine.existsAsFile());
}

TEST_F (HostileInput, AValueThatIsNoNumberIsRefusedAndNeverSaved)
{
    VaroOrvataProcessor p;
    const int slots[] = { slot::tempo, laneSlot (2, kLevel), slot::rate, slot::seqOn, boxSlot (3), slot::bassOn };
    // Real parameters go to three quarters of their maximum, on/off and choice ones to their last
    // step. The values to be kept are therefore plain finite ones that the test set itself.
    for (int s : slots)
        setSlot (p, s, getParamSpec (s).type == kReal ? 0.75f * getParamSpec (s).max : getParamSpec (s).max);
    // The pad's axis is not reached through the slots, so it is set and checked separately in each
    // round.
    auto* x = p.pad->axisParameter (0);
    x->setValueNotifyingHost (0.25f);
    const auto saved = save (p);
    const Snapshot before (p);

    // As both formats' wrappers pass a host's value on: set and tell the listeners.
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity() })
    {
        for (int s : slots)
            p.slotParams[(size_t) s]->setValueNotifyingHost (bad);
        x->setValueNotifyingHost (bad);
        for (int s : slots)
            EXPECT_TRUE (std::isfinite (p.slotParams[(size_t) s]->getValue())) << getParamSpec (s).id;
        EXPECT_EQ (x->getValue(), 0.25f);
        EXPECT_TRUE (Snapshot::same (Snapshot (p), before));
        const auto again = save (p);
        // Compared with the state saved before the first bad value, so a change that builds up
        // over the three rounds shows too.
        EXPECT_EQ (again, saved);
        EXPECT_FALSE (again.toString().containsIgnoreCase ("nan"));
    }

    // A finite value still lands, and is then what a refused one keeps.
    setSlot (p, slot::tempo, 111.0f);
    // The kept value must be the 111 just set, which rules out a fallback to the tempo from the
    // start of the test.
    p.slotParams[slot::tempo]->setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ (slotValue (p, slot::tempo), 111.0f);
}

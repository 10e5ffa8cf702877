// The host state: round trips across instances, what each part of a block restores, blocks
// from outside brought into range, and garbage that must leave the processor as it was.

#include "HostStateRig.h"

#include "model/Catalogue.h"
#include "model/Import.h"
#include "presets/FactoryPresets.h"

#include <cmath>
#include <thread>

using namespace varo::orvata;
using namespace statetest;

namespace juce
{
// The platform's message pump, for a test that plays the message thread while another
// thread calls the host callbacks.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
using HostState = TempHome;

/** Every parameter finite and inside its range, names clean, settings inside theirs. */
::testing::AssertionResult validProcessor (VaroOrvataProcessor& p)
{
    // Parameters are read through the host-facing normalised value and then converted to their own
    // units. Both numbers go through isfinite because a NaN would pass the two range comparisons,
    // which are false for it.
    for (auto* param : p.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (param))
        {
            const float n = ranged->getValue();
            const float v = ranged->convertFrom0to1 (n);
            const auto& range = ranged->getNormalisableRange();
            if (! std::isfinite (n) || ! std::isfinite (v) || v < range.start || v > range.end)
                return ::testing::AssertionFailure() << ranged->paramID << " = " << v;
        }
    for (int i = 0; i < kNumParams; ++i)
    {
        const float v = slotValue (p, i);
        // Being in range means that sanitise would leave the value as it is, which also covers
        // rounding of stepped slots. The negated equality matters: a NaN equals nothing, so it
        // fails here, where a plain "not equal to the bounds" style of test could let it through.
        if (! (v == sanitise (getParamSpec (i), v)))
            return ::testing::AssertionFailure() << getParamSpec (i).id << " holds " << v;
    }
    // A name counts as clean when cleaning it again changes nothing.
    for (const auto* name : { &p.held.presetName, &p.held.kitName, &p.held.sequenceName })
        if (*name != VaroOrvataProcessor::cleanName (*name))
            return ::testing::AssertionFailure() << "name not clean: " << *name;
    if (p.held.program < 0 || p.held.program >= p.getNumPrograms())
        return ::testing::AssertionFailure() << "program " << p.held.program;
    // The two channels have different lower bounds: channel may be 0, while outChannel starts at
    // 1. ownOutputs is a set of eight bits, hence 0 to 255.
    if (p.channel.load() < 0 || p.channel.load() > 16 || p.outChannel.load() < 1 || p.outChannel.load() > 16
        || p.ownOutputs.load() < 0 || p.ownOutputs.load() > 255)
        return ::testing::AssertionFailure() << "MIDI settings or routing out of range";
    return ::testing::AssertionSuccess();
}

// Builds a block by hand so that the header can lie about the text. The words go out little-endian
// through writeInt, and the text follows without the closing zero byte that copyXmlToBinary
// writes.
juce::MemoryBlock rawBlock (std::initializer_list<juce::uint32> words, const juce::String& text)
{
    juce::MemoryOutputStream out;
    for (auto w : words)
        out.writeInt ((int) w);
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return out.getMemoryBlock();
}
} // namespace

// The snapshot compares the fields it lists with exact float equality, and comparing the saved
// blocks covers the rest of the document, such as the pad and the order of children. Either check
// alone would leave a gap.
TEST_F (HostState, SaveThenRestoreIntoAnotherInstanceGivesEverythingBackByteForByte)
{
    VaroOrvataProcessor a;
    makeEverythingDiffer (a);
    a.midiMap->controllerMapName = {};
    const auto saved = save (a);

    VaroOrvataProcessor b;
    restore (b, saved);
    EXPECT_TRUE (Snapshot::same (Snapshot (b), Snapshot (a)));
    EXPECT_EQ (save (b), saved);

    // A fresh instance round trips too, and saving twice changes nothing.
    VaroOrvataProcessor fresh, copy;
    const auto freshBlock = save (fresh);
    EXPECT_EQ (save (fresh), freshBlock);
    restore (copy, freshBlock);
    EXPECT_EQ (save (copy), freshBlock);
}

TEST_F (HostState, TheDocumentHasTheStateTreeThenMapSettingsAndRouting)
{
    VaroOrvataProcessor p;
    makeEverythingDiffer (p);
    const auto tree = savedTree (p);

    EXPECT_EQ (tree.getType().toString(), "VARO_YEMBA");
    const char* props[] = { "presetName", "factory", "version", "kitName", "sequenceName" };
    // The count is asserted first, so the loop below compares names and order of exactly these
    // five properties, and an added property fails the test.
    ASSERT_EQ (tree.getNumProperties(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (tree.getPropertyName (i).toString(), props[i]);
    // The version is spelled out here, so this line has to change together with the version the
    // processor writes.
    EXPECT_EQ (tree["version"].toString(), "0.5.13");
    EXPECT_EQ (tree["kitName"].toString(), "MY KIT");

    const int n = tree.getNumChildren();
    // The floor is 375 PARAM children, one PAD and the three host children, 379 together. It is a
    // lower bound because the state tree may hold more, so the host children are found by counting
    // back from the end.
    ASSERT_GE (n, 379);
    EXPECT_EQ (tree.getChild (n - 3).getType().toString(), "MIDI_MAP");
    EXPECT_EQ (tree.getChild (n - 2).getType().toString(), "MIDI_SETTINGS");
    EXPECT_EQ (tree.getChild (n - 1).getType().toString(), "OUTS");
    EXPECT_EQ ((int) tree.getChild (n - 2)["channel"], 5);
    EXPECT_EQ ((int) tree.getChild (n - 1)["own"], 0xa5);
    // isEquivalentTo compares type, properties and children. Comparing with == would ask whether
    // both handles share one node, which two separately built trees do not.
    EXPECT_TRUE (tree.getChild (n - 3).isEquivalentTo (p.midiMap->toTree()));

    int params = 0;
    for (const auto& child : tree)
        params += child.hasType ("PARAM") ? 1 : 0;
    EXPECT_EQ (params, 375);
    EXPECT_TRUE (tree.getChildWithName ("PAD").isValid());

    // Saving changes nothing in the processor, and the state tree carries no host children.
    const auto stateTree = p.makeStateTree();
    EXPECT_FALSE (stateTree.getChildWithName ("MIDI_MAP").isValid());
    // The host children belong to the saved copy only. If saving appended them to the live state,
    // a second save would carry them twice.
    EXPECT_FALSE (p.parameters.state.getChildWithName ("OUTS").isValid());
}

// Two kinds of gap are tested: tempo, heat and padX lose their whole PARAM child, while swing
// keeps its child but has no value property.
TEST_F (HostState, MissingParametersTakeTheirDefaultsNotTheCurrentValues)
{
    VaroOrvataProcessor source;
    auto tree = savedTree (source); // all defaults
    for (const auto* id : { "tempo", "heat", "padX" })
        tree.removeChild (paramChild (tree, id), nullptr);
    paramChild (tree, "swing").removeProperty ("value", nullptr);

    VaroOrvataProcessor p;
    makeEverythingDiffer (p);
    // The target must differ from the defaults in each removed parameter, or keeping the current
    // value would pass unnoticed. Tempo (97.5) and the pad axis (0.25) are already moved by
    // makeEverythingDiffer; heat and swing are pushed to their maximum here.
    setSlot (p, slot::heat, getParamSpec (slot::heat).max);
    setSlot (p, slot::swing, getParamSpec (slot::swing).max);
    restore (p, blockOf (tree));

    EXPECT_TRUE (Snapshot::same (Snapshot (p), Snapshot (source)));
    // The tolerance allows for rounding when the default passes through the normalised 0 to 1 form
    // and back.
    EXPECT_NEAR (slotValue (p, slot::tempo), getParamSpec (slot::tempo).def, 1.0e-4f);
    EXPECT_FLOAT_EQ (p.pad->axisParameter (0)->getValue(), 0.5f);
    EXPECT_FALSE (p.undoManager.canUndo()) << "a restore cannot be undone";
}

TEST_F (HostState, ValuesFromOutsideAreBroughtIntoRange)
{
    // Values are given as text because that is how they stand in the XML, and because text can
    // spell nan and inf.
    struct Case
    {
        const char* id;
        const char* text;
        float expected; // NAN: the parameter's default
    };
    const auto& tempo = getParamSpec (slot::tempo);
    // Finite numbers go to the nearest bound, non-finite ones to the default. The row with -1e300
    // guards the line between them: it is finite as a double but overflows a float, so narrowing
    // it before the finiteness check would turn it into -inf and give the default instead of the
    // minimum.
    const Case cases[] = {
        { "tempo", "1e30", tempo.max },
        { "tempo", "-1e300", tempo.min },
        { "tempo", "nan", NAN },
        { "tempo", "inf", NAN },
        { "tempo", "-inf", NAN },
        { "tempo", "lots", tempo.min }, // text reads as 0
        { "rate", "2.6", 3.0f },
        { "rate", "2.5", 2.0f },        // halves to even
        { "length", "99", getParamSpec (slot::length).max },
        { "seqOn", "0.2", 0.0f },
        { "padY", "7", 1.0f },
        { "padY", "nan", 0.5f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + c.text);
        // A fresh processor for each case keeps one bad value from hiding behind the result of the
        // case before it.
        VaroOrvataProcessor p;
        auto tree = savedTree (p);
        paramChild (tree, c.id).setProperty ("value", c.text, nullptr);
        restore (p, blockOf (tree));
        auto* param = p.parameters.getParameter (c.id);
        ASSERT_NE (param, nullptr);
        const float v = param->convertFrom0to1 (param->getValue());
        // NAN serves as a marker in the table and has to be replaced before comparing, since it
        // never equals anything. getDefaultValue is normalised, so it is converted to the
        // parameter's own units first.
        const float expected = std::isnan (c.expected) ? param->convertFrom0to1 (param->getDefaultValue()) : c.expected;
        EXPECT_FLOAT_EQ (v, expected);
        EXPECT_TRUE (validProcessor (p));
    }
}

// Each row alters one property and lists all four results, so a setting that leaks into another
// one shows up as well.
TEST_F (HostState, SettingsRoutingAndProgramAreClamped)
{
    struct Case
    {
        const char* child;
        const char* property;
        const char* text;
        int channel, outChannel, own, program;
    };
    VaroOrvataProcessor probe;
    const int last = probe.getNumPrograms() - 1;
    // Channels and the program go to the nearest bound, but own keeps its low eight bits. The -1
    // row tells the two apart: it has all bits set, so masking gives 255, where clamping would
    // give 0. The 511 row gives 255 either way.
    const Case cases[] = {
        { "MIDI_SETTINGS", "channel", "20", 16, 1, 0, 0 },
        { "MIDI_SETTINGS", "channel", "-3", 0, 1, 0, 0 },
        { "MIDI_SETTINGS", "outChannel", "0", 0, 1, 0, 0 },
        { "MIDI_SETTINGS", "outChannel", "40", 0, 16, 0, 0 },
        { "OUTS", "own", "511", 0, 1, 255, 0 },
        { "OUTS", "own", "-1", 0, 1, 255, 0 },
        { "", "factory", "9999", 0, 1, 0, last },
        { "", "factory", "-4", 0, 1, 0, 0 },
        { "", "factory", "7", 0, 1, 0, 7 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.child) + " " + c.property + " = " + c.text);
        VaroOrvataProcessor p;
        auto tree = savedTree (p);
        // A ValueTree is a handle to a shared node, so setting a property on target edits the tree
        // that is wrapped below.
        auto target = juce::String (c.child).isEmpty() ? tree : tree.getChildWithName (c.child);
        ASSERT_TRUE (target.isValid());
        target.setProperty (c.property, c.text, nullptr);
        restore (p, blockOf (tree));
        EXPECT_EQ (p.channel.load(), c.channel);
        EXPECT_EQ (p.outChannel.load(), c.outChannel);
        EXPECT_EQ (p.ownOutputs.load(), c.own);
        EXPECT_EQ (p.held.program, c.program);
        EXPECT_EQ (p.getCurrentProgram(), c.program);
    }

    // Without the children: the defaults, every lane on the main bus.
    VaroOrvataProcessor p;
    // Starting away from the defaults (channel 5, program change off, thru on, output channel 9,
    // own 0xa5) proves that the restore writes them, and does not merely leave them alone.
    makeEverythingDiffer (p);
    auto tree = savedTree (p);
    tree.removeChild (tree.getChildWithName ("MIDI_SETTINGS"), nullptr);
    tree.removeChild (tree.getChildWithName ("OUTS"), nullptr);
    restore (p, blockOf (tree));
    EXPECT_EQ (p.channel.load(), 0);
    EXPECT_TRUE (p.programChange.load());
    EXPECT_FALSE (p.thru.load());
    EXPECT_EQ (p.outChannel.load(), 1);
    EXPECT_EQ (p.ownOutputs.load(), 0);
}

TEST_F (HostState, NamesFromOutsideAreCleaned)
{
    const juce::String longName = juce::String::repeatedString ("AB", 400);
    struct Case
    {
        juce::String given, expected;
    };
    // Control characters and line separators are dropped and the ends trimmed, but inner spaces
    // are not merged: in the second case the two characters between the spaces vanish and both
    // spaces stay. The long name has 800 characters, to be cut at kMaxNameLength.
    const Case cases[] = {
        { "  \tBad\x01Na\x7fme\n  ", "BadName" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9 \xc2\x85\xe2\x80\xa8 Noir"), juce::String::fromUTF8 ("Caf\xc3\xa9  Noir") },
        { longName, longName.substring (0, VaroOrvataProcessor::kMaxNameLength) },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        VaroOrvataProcessor p;
        auto tree = savedTree (p);
        tree.setProperty ("presetName", c.given, nullptr);
        tree.setProperty ("kitName", c.given, nullptr);
        tree.setProperty ("sequenceName", c.given, nullptr);
        restore (p, blockOf (tree));
        EXPECT_EQ (p.held.presetName, c.expected);
        EXPECT_EQ (p.held.kitName, c.expected);
        EXPECT_EQ (p.held.sequenceName, c.expected);
    }

    VaroOrvataProcessor p;
    auto tree = savedTree (p);
    for (const auto* name : { "presetName", "factory", "kitName", "sequenceName" })
        tree.removeProperty (name, nullptr);
    // Every held field gets a value first, so anything carried over from before the restore would
    // show: OLD and 3 have to become INIT and 0.
    p.held = { "OLD", 3, "K", "S" };
    restore (p, blockOf (tree));
    EXPECT_EQ (p.held.presetName, "INIT");
    EXPECT_EQ (p.held.program, 0);
    EXPECT_EQ (p.held.kitName, "");
    EXPECT_EQ (p.held.sequenceName, "");
}

TEST_F (HostState, OldVersionsMigrateTheirKnobCurves)
{
    // Lane 1 on a drum of another house, with a knob the migration moves.
    State raw = defaultState(), migrated = raw;
    int knob = -1;
    // The search tries knobs until fromOldCurves really changes one, so the test does not depend
    // on which curves differ. Sounds come in groups of eight per house: sound 8 is the first with
    // index 1 in kHouseHomeBox, and the box is set to match.
    for (int sound = 8; sound < kNumSounds && knob < 0; ++sound)
        for (int k : { kDecay, kShapeA, kShapeB, kDrive })
        {
            raw = defaultState();
            raw[(size_t) soundSlot (0)] = (float) sound;
            raw[(size_t) boxSlot (0)] = (float) kHouseHomeBox[sound / 8];
            const auto& spec = getParamSpec (laneSlot (0, k));
            // A point 30 percent up the range lies clear of both ends; with a range of 0 to 1 it
            // would be 0.3.
            raw[(size_t) laneSlot (0, k)] = spec.min + 0.3f * (spec.max - spec.min);
            migrated = raw;
            fromOldCurves (migrated);
            if (migrated[(size_t) laneSlot (0, k)] != raw[(size_t) laneSlot (0, k)])
            {
                // The break leaves only the inner loop; the outer one stops because knob is no
                // longer negative. raw and migrated then still hold the pair that differs, and the
                // cases below rely on that.
                knob = laneSlot (0, k);
                break;
            }
        }
    ASSERT_GE (knob, 0);
    struct Case
    {
        const char* version; // nullptr: no version at all
        bool migrates;
    };
    // The boundary lies between 0.2.7 and 0.2.8. Two-part versions are compared too, and a version
    // that is empty or absent counts as old.
    const Case cases[] = { { "0.2.7", true }, { "0.1", true }, { "", true }, { nullptr, true },
                           { "0.2.8", false }, { "0.3", false }, { "1.0.0", false } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.version != nullptr ? c.version : "(none)");
        VaroOrvataProcessor p;
        // The raw values go in before saving, and only the version is edited afterwards, so all
        // cases restore the same numbers and differ only in how old they claim to be.
        p.setValues (raw, "RAW");
        auto tree = savedTree (p);
        if (c.version != nullptr)
            tree.setProperty ("version", c.version, nullptr);
        else
            tree.removeProperty ("version", nullptr);
        restore (p, blockOf (tree));
        const float expected = (c.migrates ? migrated : raw)[(size_t) knob];
        // The tolerance is relative, one part in 100000, because the knobs have ranges of
        // different sizes.
        EXPECT_NEAR (slotValue (p, knob), expected, 1.0e-5f * std::abs (expected));
        EXPECT_EQ (slotValue (p, soundSlot (0)), raw[(size_t) soundSlot (0)]);
    }
}

TEST_F (HostState, AForeignRootSetsOnlyMidiAndRouting)
{
    VaroOrvataProcessor p;
    makeEverythingDiffer (p);
    // Taken before the restore; it supplies the values that a document with another root must
    // leave untouched.
    const Snapshot before (p);

    juce::ValueTree foreign ("SOMETHING_ELSE");
    foreign.setProperty ("presetName", "FOREIGN", nullptr);
    juce::ValueTree param ("PARAM");
    param.setProperty ("id", "tempo", nullptr);
    param.setProperty ("value", 200.0, nullptr);
    foreign.appendChild (param, nullptr);
    restore (p, blockOf (foreign));

    Snapshot after (p);
    // The foreign tree has no settings or routing children, so these fall back to their defaults,
    // just as they do for a document with the known root.
    EXPECT_EQ (after.channel, 0);
    EXPECT_TRUE (after.programChange);
    EXPECT_FALSE (after.thru);
    EXPECT_EQ (after.outChannel, 1);
    EXPECT_EQ (after.own, 0);
    // The rest stays as it was.
    after.channel = before.channel;
    after.programChange = before.programChange;
    after.thru = before.thru;
    after.outChannel = before.outChannel;
    after.own = before.own;
    // With the five reset settings copied back from before, what remains to compare is the
    // parameters, shown names and links. The tempo of 200 in the foreign tree would show here if
    // it were read.
    EXPECT_TRUE (Snapshot::same (after, before));

    // With a map, the map is taken and saved as the user's.
    VaroOrvataProcessor other;
    other.midiMap->forgetAll();
    other.midiMap->linkUser (varo::MidiMap::Source::cc, 7, 70, slot::tempo);
    foreign.appendChild (other.midiMap->toTree().createCopy(), nullptr);
    restore (p, blockOf (foreign));
    EXPECT_TRUE (Snapshot::sameLinks (p.midiMap->getLinks(), other.midiMap->getLinks()));
    EXPECT_EQ (slotValue (p, slot::tempo), 97.5f);
}

TEST_F (HostState, RestoringAProjectSavesItsMapAsTheUsersMap)
{
    VaroOrvataProcessor a;
    a.midiMap->forgetAll();
    a.midiMap->linkUser (varo::MidiMap::Source::cc, 2, 33, slot::heat);
    const auto block = save (a);
    // With the file gone, its existence after the restore can only come from the restore itself.
    mapFile().deleteFile();

    VaroOrvataProcessor b;
    b.midiMap->forgetAll();
    restore (b, block);
    ASSERT_TRUE (mapFile().existsAsFile());
    const auto onDisk = varo::MidiMap::readMapFile (mapFile());
    EXPECT_TRUE (onDisk.isEquivalentTo (a.midiMap->toTree()));

    // A later instance starts with that map.
    VaroOrvataProcessor c;
    EXPECT_TRUE (Snapshot::sameLinks (c.midiMap->getLinks(), a.midiMap->getLinks()));

    // Restoring the same project again writes the file again only when it has changed since:
    // gone, or written by someone else.
    mapFile().deleteFile();
    // b already holds these links in memory, so the decision to write has to look at the file on
    // disk; comparing with the links in memory alone would leave it deleted.
    restore (b, block);
    EXPECT_TRUE (varo::MidiMap::readMapFile (mapFile()).isEquivalentTo (a.midiMap->toTree()));
    // c replaces the file with a map that has one more link, which stands for another instance
    // saving in between.
    c.midiMap->linkUser (varo::MidiMap::Source::cc, 9, 99, slot::press);
    c.midiMap->saveDefault();
    restore (b, block);
    EXPECT_TRUE (varo::MidiMap::readMapFile (mapFile()).isEquivalentTo (a.midiMap->toTree()));
}

TEST_F (HostState, RestoringAProjectKeepsTheUsersOwnMapBesideIt)
{
    VaroOrvataProcessor project;
    project.midiMap->forgetAll();
    project.midiMap->linkUser (varo::MidiMap::Source::cc, 2, 33, slot::heat);
    const auto block = save (project);

    // The user's own links, on disk.
    VaroOrvataProcessor p;
    p.midiMap->forgetAll();
    p.midiMap->linkUser (varo::MidiMap::Source::cc, 5, 71, slot::tempo);
    p.midiMap->saveDefault();
    const auto own = p.midiMap->toTree();
    const auto kept = mapFile().getSiblingFile ("MIDI Map (before the project).xml");
    // Collects the status lines, so that both the wording and the number of messages can be
    // checked.
    juce::StringArray said;
    p.onMidiStatus = [&said] (const juce::String& line) { said.add (line); };

    restore (p, block);
    ASSERT_TRUE (kept.existsAsFile());
    EXPECT_TRUE (varo::MidiMap::readMapFile (kept).isEquivalentTo (own));
    EXPECT_TRUE (varo::MidiMap::readMapFile (mapFile()).isEquivalentTo (project.midiMap->toTree()));
    EXPECT_EQ (said, juce::StringArray ("MIDI MAP  |  FROM THE PROJECT  |  YOURS KEPT AS MIDI Map (before the project).xml"));

    // The same project again, in a fresh instance as a host reopening it: the file already holds
    // its links, so the kept copy stays the user's.
    VaroOrvataProcessor again;
    again.onMidiStatus = [&said] (const juce::String& line) { said.add (line); };
    restore (again, block);
    EXPECT_TRUE (varo::MidiMap::readMapFile (kept).isEquivalentTo (own));
    // Still one line in total: the second restore found the project's links on disk, so it
    // replaced nothing and reported nothing.
    EXPECT_EQ (said.size(), 1);

    // Another project's map: the copy is the latest map replaced, one file only.
    VaroOrvataProcessor other;
    // The new instance started with the links on disk, so they are cleared first. The file must go
    // on holding the first project's map, because that is the map the next restore is expected to
    // move into the kept copy.
    varo::MidiMap::clearLayer (other.midiMap->user);   // in memory only: the disk stays as it is
    varo::MidiMap::clearLayer (other.midiMap->controller);
    other.midiMap->linkUser (varo::MidiMap::Source::note, 10, 40, slot::swing);
    restore (again, save (other));
    EXPECT_TRUE (varo::MidiMap::readMapFile (kept).isEquivalentTo (project.midiMap->toTree()));
    EXPECT_EQ (mapFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "MIDI Map*").size(), 2);
}

TEST_F (HostState, RestoreDropsTheRandomiserSnapshotAndTheUndoHistory)
{
    VaroOrvataProcessor p;
    p.loadFactoryPreset (3);
    // The randomiser fields are set by hand, and the preset load above provides an undo step, so
    // there is something to drop. Restoring the processor's own state is enough to clear all
    // three.
    p.unrolled = defaultState();
    p.showingUnrolled = true;
    ASSERT_TRUE (p.undoManager.canUndo());
    restore (p, save (p));
    EXPECT_FALSE (p.unrolled.has_value());
    EXPECT_FALSE (p.showingUnrolled);
    EXPECT_FALSE (p.undoManager.canUndo());
}

TEST_F (HostState, GarbageLeavesTheStateAsItWasOrValid)
{
    VaroOrvataProcessor source;
    makeEverythingDiffer (source);
    const auto real = save (source);

    VaroOrvataProcessor p;
    // The target differs from the source block in preset, tempo (150 against 97.5), channel and
    // routing, so even a partly applied block would break the comparison with the baseline.
    p.loadFactoryPreset (40);
    setSlot (p, slot::tempo, 150.0f);
    p.channel.store (3);
    p.ownOutputs.store (7);
    const Snapshot baseline (p);
    const auto unchanged = [&] { return Snapshot::same (Snapshot (p), baseline); };

    // Every truncation of a real block: the document never completes.
    const auto* bytes = static_cast<const char*> (real.getData());
    // The longest cut leaves out the last two bytes, the final character of the XML and the
    // closing zero. Cutting only the zero would leave a whole document, so that length is not
    // tried.
    for (size_t n = 0; n + 1 < real.getSize(); ++n)
    {
        p.setStateInformation (bytes, (int) n);
        ASSERT_TRUE (unchanged()) << "cut at " << n;
    }
    p.setStateInformation (nullptr, 0);
    p.setStateInformation (nullptr, 100);
    p.setStateInformation (bytes, -5);
    EXPECT_TRUE (unchanged());

    // Headers that give no document: a wrong magic number, lengths of 0 and below, huge
    // lengths over a text that is no XML, text that is no XML, a document type.
    const juce::String good = juce::String::fromUTF8 (bytes + 8, (int) real.getSize() - 9);
    // The first word is off by one from the right magic number, 0x21324356. Read as signed,
    // 0x80000000 and 0xffffffff are negative lengths, and 0x7fffffff is the largest positive one.
    // The last block has only 4 bytes, too few for a header.
    const juce::MemoryBlock refused[] = {
        rawBlock ({ 0x21324357u, (juce::uint32) good.length() }, good),
        rawBlock ({ 0x21324356u, 0u }, good),
        rawBlock ({ 0x21324356u, 0x80000000u }, good),
        rawBlock ({ 0x21324356u, 0xffffffffu }, good),
        rawBlock ({ 0x21324356u, 0x7fffffffu }, "not xml at all"),
        rawBlock ({ 0x21324356u, 0x7fffffffu }, "<VARO_YEMBA"),
        rawBlock ({ 0x21324356u, 8u }, "<?xml?>"),
        rawBlock ({ 0x21324356u, 200u }, "<!DOCTYPE a [<!ENTITY e \"x\">]><VARO_YEMBA presetName=\"&e;\"/>"),
        rawBlock ({ 0x21324356u, 0x7fffffffu }, juce::String::repeatedString ("<a>", 100000)),
        rawBlock ({ 0x21324356u, 4u }, "\xff\xfe\xfd\xfc"),
        rawBlock ({ 0x21324356u }, ""),
    };
    for (const auto& block : refused)
    {
        restore (p, block);
        ASSERT_TRUE (unchanged());
    }

    // A huge stored length over a whole document reads up to the block's end.
    restore (p, rawBlock ({ 0x21324356u, 0x7fffffffu }, good));
    // From here on p holds the source's state and no longer the baseline, so the rounds below
    // check validity and not that nothing changed.
    EXPECT_TRUE (Snapshot::same (Snapshot (p), Snapshot (source)));

    // Random bytes, with and without the header, and real blocks with bytes changed.
    juce::Random random (1234);
    // Rounds go in threes: plain random bytes, random bytes behind a valid magic number, and a
    // damaged real block. The fixed seed repeats the same sequence on each run, and p carries its
    // state from one round to the next.
    for (int round = 0; round < 300; ++round)
    {
        juce::MemoryBlock block;
        if (round % 3 == 2)
        {
            block = real;
            auto* b = static_cast<juce::uint8*> (block.getData());
            // The limit is drawn again on each pass, so between 1 and 8 bytes are written: the
            // first pass always runs, and at k = 8 no draw can be high enough.
            for (int k = 0; k < 1 + random.nextInt (8); ++k)
                b[(size_t) random.nextInt ((int) block.getSize())] = (juce::uint8) random.nextInt (256);
        }
        else
        {
            block.setSize ((size_t) random.nextInt (600), false);
            random.fillBitsRandomly (block.getData(), block.getSize());
            // The size check keeps the write inside the block, and the swap stores the word
            // little-endian on any machine, as the header requires.
            if (round % 3 == 1 && block.getSize() >= 8)
                static_cast<juce::uint32*> (block.getData())[0] = juce::ByteOrder::swapIfBigEndian (0x21324356u);
        }
        restore (p, block);
        ASSERT_TRUE (validProcessor (p)) << "round " << round;
    }
}

TEST_F (HostState, HostCallsFromAnotherThreadRunOnTheMessageThread)
{
    VaroOrvataProcessor source;
    makeEverythingDiffer (source);
    const auto block = save (source);

    VaroOrvataProcessor p;
    std::atomic<bool> finished { false };
    juce::MemoryBlock again;
    // The lambda captures locals by reference, so the thread has to be joined before they go out
    // of scope. finished is set last, once both host calls have returned.
    std::thread host ([&] {
        restore (p, block);
        p.getStateInformation (again);
        finished = true;
    });
    // The test's own thread plays the message thread. The dispatch returns when nothing is
    // pending, so the loop gets back to checking finished and does not block after the last
    // message.
    while (! finished.load())
        juce::dispatchNextMessageOnSystemQueue (true);
    // Joining also orders the memory: again is a plain block written by the other thread and may
    // be read only after this.
    host.join();

    EXPECT_TRUE (Snapshot::same (Snapshot (p), Snapshot (source)));
    EXPECT_EQ (again, block);

    // A program change from the host's thread, too.
    finished = false;
    std::thread programs ([&] {
        p.setCurrentProgram (7);
        finished = true;
    });
    while (! finished.load())
        juce::dispatchNextMessageOnSystemQueue (true);
    programs.join();
    EXPECT_EQ (p.getCurrentProgram(), 7);
    EXPECT_EQ (p.held.presetName, getFactoryPresets()[7].name);
}

TEST_F (HostState, AHostThreadDoesNotWaitForeverForABusyMessageThread)
{
    // The message thread is blocked on the host thread: the restore gives up waiting, stays
    // queued and lands as soon as messages flow again; saving meanwhile still answers.
    VaroOrvataProcessor source;
    makeEverythingDiffer (source);
    const auto block = save (source);

    VaroOrvataProcessor p;
    juce::MemoryBlock during;
    std::thread host ([&] {
        restore (p, block);
        p.getStateInformation (during);
    });
    // No messages are dispatched while joining, so a restore that waited without limit would hang
    // the test here.
    host.join();
    EXPECT_GT (during.getSize(), 8u);
    // The restore has not been applied yet, so the name is still that of a fresh processor,
    // although the save above has already answered with more than a bare header.
    EXPECT_EQ (p.held.presetName, "INIT");

    // The number of passes is limited so that a lost restore fails the comparison below and does
    // not loop forever. The queued work runs inside the dispatch on this thread, so held can be
    // read without a lock.
    for (int i = 0; i < 100 && p.held.presetName == "INIT"; ++i)
        juce::dispatchNextMessageOnSystemQueue (true);
    EXPECT_TRUE (Snapshot::same (Snapshot (p), Snapshot (source)));
}

// The pad's model: its PAD node as a fresh instrument and a restored project find it, the
// queries over stored values, the texts, and the settings as undo steps.

#include "PadRig.h"

#include "model/OrvataParams.h"
#include "views/HistoryPanel.h"

#include <cmath>

using padtest::PadRig;
using varo::orvata::ui::HistoryPanel;

namespace
{
/** A processor of three target parameters and the four axes, for what the instrument's own
    parameters do not show. */
struct SmallProcessor : juce::AudioProcessor
{
    // The undo manager must be declared before the tree: members are built in this order, and the
    // tree is given its address and is destroyed before it.
    juce::UndoManager undo;
    juce::AudioProcessorValueTreeState tree;

    // The three targets differ in how their text meets their unit: a label with stray spaces, a
    // text that already ends in its unit in other letter case, and a text that is too long and
    // starts with spaces.
    static juce::AudioProcessorValueTreeState::ParameterLayout layout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout l;
        const auto hz = juce::AudioParameterFloatAttributes().withLabel (" Hz ").withStringFromValueFunction (
            [] (float v, int) { return juce::String (juce::roundToInt (v)); });
        const auto withUnit = juce::AudioParameterFloatAttributes().withLabel ("ms").withStringFromValueFunction (
            [] (float v, int) { return juce::String (juce::roundToInt (v)) + " MS"; });
        const auto longText = juce::AudioParameterFloatAttributes().withStringFromValueFunction (
            [] (float, int) { return juce::String ("  ABCDEFGHIJKLMNOP"); });
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "pitch", 1 }, "PITCH", juce::NormalisableRange<float> (20.0f, 2000.0f), 440.0f, hz));
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "time", 1 }, "TIME", juce::NormalisableRange<float> (0.0f, 1000.0f), 250.0f, withUnit));
        l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { "word", 1 }, "WORD", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f, longText));
        // The pad's own axes, all resting at the middle of their range.
        for (const char* a : { "padX", "padY", "padZ", "padW" })
            l.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { a, 1 }, a, juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f));
        return l;
    }

    SmallProcessor() : tree (*this, &undo, "STATE", layout()) {}

    const juce::String getName() const override { return "SMALL"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    // The engine is built on this processor's tree, so the tests declare it after the processor
    // and it is destroyed first.
    std::unique_ptr<varo::pad::Engine> makeEngine (std::vector<varo::pad::Template> templates = {})
    {
        varo::pad::Engine::Setup setup;
        // Four targets come out of three parameters, with "time" at both 1 and 3. Valid indices
        // are therefore 0 to 3.
        for (const char* id : { "pitch", "time", "word", "time" }) // the repeated id resolves to the first
            setup.targets.push_back (tree.getParameter (id));
        setup.factoryTemplates = std::move (templates);
        return std::make_unique<varo::pad::Engine> (tree, std::move (setup));
    }
};
} // namespace

TEST (PadModel, AFreshInstrumentStartsOnTheFirstTemplateWithoutAnUndoStep)
{
    PadRig rig;
    const auto node = rig.p().parameters.state.getChildWithName ("PAD");
    ASSERT_TRUE (node.isValid());

    const auto& first = rig.pad().factoryTemplates.front();
    EXPECT_EQ (first.name, "THE HAMMER");
    EXPECT_EQ (node["template"].toString(), "THE HAMMER");
    EXPECT_FALSE ((bool) node["corners"]);
    const char* hammer[] { "kickDecay", "kickShapeA", "kickDrive", "kickTone" };
    for (int k = 0; k < 4; ++k)
    {
        // t, c and d with an index are the axis target, the corner target and the corner's
        // direction. A template without corners still writes c as an empty text, so the property
        // exists but names nothing.
        EXPECT_EQ (node["t" + juce::String (k)].toString(), hammer[k]);
        EXPECT_TRUE (node.hasProperty ("c" + juce::String (k)));
        EXPECT_EQ (node["c" + juce::String (k)].toString(), "");
        EXPECT_FALSE ((bool) node["d" + juce::String (k)]);
    }
    // The switch is not stored at first, yet reads as on: the default lies in the query, not in
    // the node.
    EXPECT_FALSE (node.hasProperty ("on"));
    EXPECT_TRUE (rig.pad().isOn());
    // Were the setup an undo step, the first undo in a new instrument would take the template
    // away.
    EXPECT_FALSE (rig.p().undoManager.canUndo());

    EXPECT_EQ (rig.pad().axisTarget (0), rig.candidate (varo::orvata::laneSlot (0, varo::orvata::kDecay)));
}

TEST (PadModel, QueriesReadStoredValuesAndTheirDefaults)
{
    PadRig rig;
    auto& pad = rig.pad();
    // A ValueTree is a handle to shared data, so what is written through node is what the pad's
    // queries read.
    auto node = pad.padNode();
    node.removeAllProperties (nullptr);

    EXPECT_TRUE (pad.isOn());
    EXPECT_FALSE (pad.isHold());
    EXPECT_FALSE (pad.isDriveOn());
    EXPECT_FALSE (pad.isCorners());
    EXPECT_EQ (pad.driveRate(), 2);
    EXPECT_EQ (pad.driveShape(), 0);
    EXPECT_FLOAT_EQ (pad.driveSize(), 0.7f);
    EXPECT_EQ (pad.templateName(), "");
    for (int k = 0; k < 4; ++k)
    {
        // -1 means no target, and callers have to check for it before using the number as an
        // index.
        EXPECT_EQ (pad.axisTarget (k), -1);
        EXPECT_EQ (pad.cornerTarget (k), -1);
        EXPECT_FALSE (pad.cornerDown (k));
    }

    // Stored values as a restored project brings them: text for everything.
    node.setProperty ("on", "0", nullptr);
    node.setProperty ("rate", "9", nullptr);
    node.setProperty ("size", "3.5", nullptr);
    node.setProperty ("corners", "1", nullptr);
    node.setProperty ("t0", "swing", nullptr);
    node.setProperty ("c0", "tempo", nullptr);     // the tempo is no target
    node.setProperty ("c1", "kickdecay", nullptr); // ids are case-sensitive
    node.setProperty ("c2", "heat", nullptr);
    node.setProperty ("d2", "1", nullptr);
    EXPECT_FALSE (pad.isOn());
    EXPECT_EQ (pad.driveRate(), 9);
    EXPECT_DOUBLE_EQ (varo::pad::driveBeats (pad.driveRate()), 32.0); // clamped where the cycle is looked up
    EXPECT_DOUBLE_EQ (varo::pad::driveBeats (-4), 1.0);
    EXPECT_FLOAT_EQ (pad.driveSize(), 3.5f);                          // used as stored
    EXPECT_EQ (pad.axisTarget (0), rig.candidate (varo::orvata::slot::swing));
    EXPECT_EQ (pad.cornerTarget (0), -1);
    EXPECT_EQ (pad.cornerTarget (1), -1);
    EXPECT_EQ (pad.cornerTarget (2), rig.candidate (112));
    EXPECT_TRUE (pad.cornerDown (2));
    // With corners on, target follows the corner targets. Axis 0 still has swing stored, but its
    // corner names something that is not a target, so the result is -1.
    EXPECT_EQ (pad.target (2), pad.cornerTarget (2));
    EXPECT_EQ (pad.target (0), -1);

    // A size that is no number would drive the dot nowhere: it reads as the default.
    for (const double bad : { std::nan (""), HUGE_VAL, -HUGE_VAL })
    {
        node.setProperty ("size", bad, nullptr);
        EXPECT_FLOAT_EQ (pad.driveSize(), 0.7f) << bad;
    }

    // The queries make the node again when a state comes without one.
    rig.p().parameters.state.removeChild (node, nullptr);
    EXPECT_TRUE (pad.isOn());
    EXPECT_TRUE (rig.p().parameters.state.getChildWithName ("PAD").isValid());
}

TEST (PadModel, ValueTextsCarryTheirUnitOnce)
{
    SmallProcessor sp;
    auto engine = sp.makeEngine();
    const auto& params = engine->params;

    // valueText takes a 0..1 position, hence the conversion. The label " Hz " is trimmed before it
    // is joined, which leaves one space between number and unit.
    EXPECT_EQ (engine->valueText (0, params[0]->convertTo0to1 (440.0f)), "440 Hz");
    EXPECT_EQ (engine->valueText (1, params[1]->convertTo0to1 (250.0f)), "250 MS"); // ends with its unit already
    EXPECT_EQ (engine->valueText (2, 0.3f), "ABCDEFGHIJ");                        // 12 characters, then trimmed
    // Indices on either side of the list give an empty text, so the -1 of an unset target can be
    // passed straight in.
    EXPECT_EQ (engine->valueText (4, 0.3f), "");
    EXPECT_EQ (engine->valueText (-1, 0.3f), "");
    EXPECT_EQ (engine->indexOf ("time"), 1);
    // Cleared targets are stored as empty texts, so an empty id must find nothing.
    EXPECT_EQ (engine->indexOf (""), -1);
}

TEST (PadModel, EnsureSetupFillsOnlyANodeWithoutTargets)
{
    SmallProcessor sp;
    varo::pad::Template t;
    t.name = "FIRST";
    // One target is enough for the template to count; the other three axes stay without a name.
    t.axisTarget[0] = "pitch";
    auto engine = sp.makeEngine ({ t });
    auto node = engine->padNode();

    node.setProperty ("c0", "time", nullptr); // a corners node counts as set up
    engine->ensureSetup();
    // The node has no t0 here, so a test of the axis targets alone would have overwritten the
    // user's corners.
    EXPECT_FALSE (node.hasProperty ("template"));

    node.removeAllProperties (nullptr);
    // Clearing the node removes c0, and hold by itself does not count as set up, so the template
    // is now filled in.
    node.setProperty ("hold", true, nullptr);
    engine->ensureSetup();
    EXPECT_EQ (node["template"].toString(), "FIRST");
    EXPECT_EQ (engine->axisTarget (0), 0);
    EXPECT_TRUE (engine->isHold()); // settings beside the targets stay
    // Writes made with a null undo manager leave no trace, so this holds only if ensureSetup
    // writes that way too.
    EXPECT_FALSE (sp.undo.canUndo());

    // Without factory templates nothing is filled in.
    SmallProcessor bare;
    auto none = bare.makeEngine();
    none->ensureSetup();
    EXPECT_FALSE (none->padNode().hasProperty ("t0"));
}

TEST (PadModel, SettingsAreStepsOfTheOpenTransaction)
{
    PadRig rig;
    auto& pad = rig.pad();
    // The counter is compared before and after rather than with a fixed number, since setup may
    // already have raised it.
    const int before = pad.changes;

    // openStep has to come before the change: it starts the named transaction into which the
    // following set falls. Without the second openStep, hold and drive would be undone together.
    pad.openStep ("PAD  HOLD");
    pad.set ("hold", true);
    EXPECT_GT (pad.changes, before);
    EXPECT_TRUE (pad.isHold());
    EXPECT_EQ (HistoryPanel::labelOf (rig.p().undoManager.getUndoDescription()), "PAD  HOLD");

    pad.openStep ("PAD  DRIVE");
    pad.setDrive (true);
    // The first undo takes back only the drive, the second the hold, newest first.
    EXPECT_TRUE (rig.p().undoManager.undo());
    EXPECT_FALSE (pad.isDriveOn());
    EXPECT_TRUE (pad.isHold());
    EXPECT_TRUE (rig.p().undoManager.undo());
    EXPECT_FALSE (pad.isHold());
}

TEST (PadModel, DriveStartsAroundTheDotOnceAndStopsTheTouch)
{
    PadRig rig;
    auto& pad = rig.pad();
    rig.moveAxis (0, 0.2f);
    rig.moveAxis (1, 0.9f);
    // Values that a fresh start would not have, so the reset to 0 and -1 below can be seen.
    pad.drivePhase = 3.0;
    pad.driftStep = 7;

    pad.setDrive (true);
    // Switching on takes the dot's current position as the centre of the motion, so the drive
    // begins where the user left the dot.
    EXPECT_FLOAT_EQ (pad.driveCentre[0], 0.2f);
    EXPECT_FLOAT_EQ (pad.driveCentre[1], 0.9f);
    EXPECT_EQ (pad.drivePhase, 0.0);
    EXPECT_EQ (pad.driftStep, -1);

    rig.moveAxis (0, 0.6f);
    pad.drivePhase = 0.25;
    // A second call that restarted would take 0.6 as the new centre and put the phase back to 0,
    // making the dot jump.
    pad.setDrive (true); // already on: nothing moves
    EXPECT_FLOAT_EQ (pad.driveCentre[0], 0.2f);
    EXPECT_EQ (pad.drivePhase, 0.25);

    pad.beginTouch();
    EXPECT_TRUE (pad.touching);
    // Switching the drive off while a touch is held must also end that touch's gestures; one left
    // open would keep the host believing that the parameter is still being moved.
    pad.setDrive (false);
    EXPECT_FALSE (pad.touching);
    EXPECT_EQ (rig.log.stillOpen(), 0);
}

TEST (PadModel, ARestoreKeepsOnlyWhatThePadReads)
{
    juce::ValueTree stored ("PAD");
    stored.setProperty ("on", false, nullptr);
    stored.setProperty ("size", 0.4, nullptr);
    stored.setProperty ("c3", "press", nullptr);
    stored.setProperty ("d3", true, nullptr);
    stored.setProperty ("template", "MINE", nullptr);
    stored.setProperty ("secret", "left behind", nullptr);
    // Only indices 0 to 3 are read, so t9 is dropped just like a name the pad does not know.
    stored.setProperty ("t9", "heat", nullptr);
    stored.appendChild (juce::ValueTree ("EXTRA"), nullptr);

    const auto kept = varo::pad::Engine::readableCopy (stored);
    EXPECT_TRUE (kept.hasType ("PAD"));
    EXPECT_EQ (kept.getNumChildren(), 0);
    // The five kept are on, size, c3, d3 and template. A new setting has to be made known to
    // readableCopy, or it is lost on restore.
    EXPECT_EQ (kept.getNumProperties(), 5);
    EXPECT_FALSE (kept.hasProperty ("secret"));
    EXPECT_FALSE (kept.hasProperty ("t9"));
    EXPECT_EQ (kept["c3"].toString(), "press");
    // A stored false has to come through as false: if it were dropped, the pad would read its
    // default and switch on.
    EXPECT_FALSE ((bool) kept["on"]);
}

TEST (PadModel, AHostsMoveRightAfterARestoreMovesItsTarget)
{
    // The axes' restored values are no move of the pad's; a host's move that arrives before the
    // pad's next tick is one.
    PadRig source;
    source.moveAxis (0, 0.8f);
    // The tick carries the axis move over to its target, so the saved state holds the two in
    // agreement.
    source.tick();
    juce::MemoryBlock saved;
    source.p().getStateInformation (saved);

    PadRig rig;
    // This tick gives the pad a last seen position from before the restore, which the restore must
    // then replace.
    rig.tick();
    const int target = rig.pad().axisTarget (0);
    // The index is used on params right below, so a missing target has to end the test here.
    ASSERT_GE (target, 0);
    auto* moved = rig.pad().params[(size_t) target];
    rig.p().setStateInformation (saved.getData(), (int) saved.getSize());
    const float restored = moved->getValue();
    // No tick may come between the restore and this move. If the pad took whatever it finds at the
    // next tick as restored, the jump from 0.8 to 0.1 would be swallowed and the target would
    // stay.
    rig.moveAxis (0, 0.1f);
    rig.tick();
    EXPECT_GT (std::abs (moved->getValue() - restored), 0.05f) << "the move after the restore moved the target";
}

TEST (PadModel, SettingsSurviveTheHostStateIntoAFreshInstance)
{
    PadRig rig;
    auto& pad = rig.pad();
    pad.applyTemplate (pad.factoryTemplates[11], true); // DARK FORGE
    // These values differ from the pad's defaults, on being false and rate 4 instead of 2, so a
    // setting that is not restored cannot pass by chance.
    pad.set ("drive", true);
    pad.set ("rate", 4);
    pad.set ("shape", 3);
    pad.set ("size", 0.35);
    pad.set ("hold", true);
    pad.set ("on", false);
    rig.moveAxis (3, 0.75f);

    juce::MemoryBlock saved;
    rig.p().getStateInformation (saved);

    PadRig other;
    other.p().setStateInformation (saved.getData(), (int) saved.getSize());
    // The checks come after a tick, so they also show that the pad's first tick leaves the
    // restored settings alone.
    other.tick();
    auto& restored = other.pad();
    EXPECT_EQ (restored.templateName(), "DARK FORGE");
    EXPECT_TRUE (restored.isCorners());
    EXPECT_TRUE (restored.isDriveOn());
    EXPECT_TRUE (restored.isHold());
    EXPECT_FALSE (restored.isOn());
    EXPECT_EQ (restored.driveRate(), 4);
    EXPECT_EQ (restored.driveShape(), 3);
    EXPECT_FLOAT_EQ (restored.driveSize(), 0.35f);
    EXPECT_EQ (restored.cornerTarget (3), other.candidate (113));
    // The template gives its corners different directions, so both a false and a true have to
    // survive.
    EXPECT_FALSE (restored.cornerDown (3));
    EXPECT_TRUE (restored.cornerDown (0));
    EXPECT_FLOAT_EQ (other.axis (3).getValue(), 0.75f);

    juce::MemoryBlock again;
    other.p().getStateInformation (again);
    // Saving again must give the same bytes. This catches anything the restore or the tick adds,
    // drops or writes differently, including values that are not checked above.
    EXPECT_EQ (saved, again);
}

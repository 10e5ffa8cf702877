// Kits, sequences, preset files and rolls of the randomiser as processor operations: each is one
// named undo step that carries the shown names, and loading ends a run of rolls.

#include "HostStateRig.h"

#include "presets/FactoryPresets.h"
#include "processor/KitRandomiser.h"
#include "processor/UserFilesHalves.h"
#include "views/HistoryPanel.h"

#include <cmath>

using namespace varo::orvata;
using namespace statetest;
using varo::orvata::ui::HistoryPanel;

namespace
{
using UserFileActions = TempHome;

// The description goes through HistoryPanel's own conversion, so the tests compare the text the
// history panel makes of a step, not the raw transaction name.
juce::String undoLabel (VaroOrvataProcessor& p)
{
    return HistoryPanel::labelOf (p.undoManager.getUndoDescription());
}

/** Brings edits made as a host makes them into the tree now, so that they do not join the
    next named step. */
void flushEdits (VaroOrvataProcessor& p)
{
    (void) p.parameters.copyState();
    // This has to come after the copy: only edits already in the tree are shut off from the step
    // that follows.
    p.undoManager.beginNewTransaction();
}

bool close (float a, float b)
{
    // The tolerance is 1e-5 up to a magnitude of 1 and grows with `b` beyond that, so a tempo of
    // 101 may be off by about 0.001. A NaN on either side is never close.
    return std::abs (a - b) <= 1.0e-5f * std::max (1.0f, std::abs (b));
}

bool sameNames (const VaroOrvataProcessor::Held& a, const VaroOrvataProcessor::Held& b)
{
    return a.presetName == b.presetName && a.program == b.program && a.kitName == b.kitName
        && a.sequenceName == b.sequenceName;
}
} // namespace

// Loads one half of preset 150 over an edited preset 9. Slots of that half must come from the
// loaded state, and every other slot must keep its value. One undo and one redo must then carry
// values and names together.
TEST_F (UserFileActions, KitsAndSequencesSetOnlyTheirHalfAndTheirName)
{
    struct Case
    {
        bool kit;
        SlotSet half;
        const char* label;
    };
    const Case cases[] = { { true, SlotSet::kit, "KIT  DUSTY" }, { false, SlotSet::beat, "SEQUENCE  DUSTY" } };
    const State& other = getFactoryPresets()[150].state;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        VaroOrvataProcessor p;
        p.loadFactoryPreset (9);
        setSlot (p, slot::tempo, 101.0f);
        setSlot (p, soloSlot (4), 1.0f);
        // Without this the tempo and solo edits would join the load's undo step, and undoing it
        // would go back past `before`.
        flushEdits (p);
        p.held.kitName = "OLD KIT";
        p.held.sequenceName = "OLD SEQUENCE";
        // Set by hand to look like a run of rolls in progress, so that the check after the load
        // has something to find cleared.
        p.unrolled = defaultState();
        const auto namesBefore = p.held;
        const auto before = p.liveValues();

        if (c.kit)
            p.applyKit (other, "DUSTY");
        else
            p.applySequence (other, "DUSTY");
        const auto after = p.liveValues();

        for (int i = 0; i < kNumParams; ++i)
        {
            const float expected = slotSetOf (i) == c.half ? other[(size_t) i] : before[(size_t) i];
            EXPECT_TRUE (close (after[(size_t) i], expected)) << getParamSpec (i).id;
        }
        EXPECT_EQ (p.held.presetName, namesBefore.presetName);
        EXPECT_EQ (p.held.program, namesBefore.program);
        EXPECT_EQ (p.held.kitName, c.kit ? "DUSTY" : "OLD KIT");
        EXPECT_EQ (p.held.sequenceName, c.kit ? "OLD SEQUENCE" : "DUSTY");
        EXPECT_EQ (undoLabel (p), c.label);
        EXPECT_FALSE (p.unrolled.has_value());

        // Taken before the undo, because the redo is compared with it.
        const auto namesAfter = p.held;
        ASSERT_TRUE (p.undoManager.undo());
        EXPECT_TRUE (sameNames (p.held, namesBefore));
        for (int i = 0; i < kNumParams; ++i)
            EXPECT_TRUE (close (p.liveValues()[(size_t) i], before[(size_t) i])) << getParamSpec (i).id;
        ASSERT_TRUE (p.undoManager.redo());
        EXPECT_TRUE (sameNames (p.held, namesAfter));
    }
}

TEST_F (UserFileActions, AFileWrittenFromTheStateTreeReadsBackAsTheLiveState)
{
    VaroOrvataProcessor p;
    p.loadFactoryPreset (120); // a house preset: lanes away from the first house
    setSlot (p, laneSlot (3, kDrive), 0.61f);
    const auto file = home.getChildFile ("Music/Kestrun/VARO ORVATA/Kits/MINE.orvatakit");
    ASSERT_TRUE (file.getParentDirectory().createDirectory().wasOk());
    auto tree = p.makeStateTree();
    // An extra property beside the saved values. Reading the file back must give the same state
    // with it there.
    tree.setProperty ("holds", 1, nullptr);
    ASSERT_TRUE (tree.createXml()->writeTo (file));

    // Starting from the defaults shows that the reader filled the state, since the preset and the
    // drive edit were made on the processor only.
    State read = defaultState();
    ASSERT_TRUE (p.readPresetFile (file, read));
    EXPECT_EQ (read, p.liveValues()) << "a current file is not migrated";

    const auto listed = VaroOrvataProcessor::userFiles (VaroOrvataProcessor::Holds::kHoldsKits, 0);
    ASSERT_EQ (listed.size(), 1);
    EXPECT_EQ (listed[0], file);
    EXPECT_EQ (VaroOrvataProcessor::userFilesTitle (2), "FROM ZUNTAR");

    // A failed read must return false and also leave the caller's state as it was.
    State untouched = defaultState();
    EXPECT_FALSE (p.readPresetFile (home.getChildFile ("missing.orvata"), untouched));
    EXPECT_EQ (untouched, defaultState());
}

TEST_F (UserFileActions, NamesFromFilesAreCleaned)
{
    VaroOrvataProcessor p;
    // The tab inside the name is dropped, not turned into a space, and the blanks at both ends go
    // too. The kit holds the live values themselves, so the load must leave a named step even when
    // no value changes.
    p.applyKit (p.liveValues(), "  TAB\tKIT \n");
    EXPECT_EQ (p.held.kitName, "TABKIT");
    EXPECT_EQ (undoLabel (p), "KIT  TABKIT");
}

TEST_F (UserFileActions, RollsAreNamedStepsAroundOneSnapshot)
{
    VaroOrvataProcessor p;
    p.loadFactoryPreset (4);
    // A solo is set so that the roll has one to leave alone, which is checked below.
    setSlot (p, soloSlot (1), 1.0f);
    flushEdits (p);
    p.held.kitName = "BEFORE";
    const auto first = p.liveValues();
    const auto names = p.held;

    const juce::StringArray keys { "KICK", "PATTERN" };
    p.roll (keys, 0.7f);
    EXPECT_EQ (undoLabel (p), "RANDOM  KICK PATTERN");
    EXPECT_TRUE (sameNames (p.held, names)) << "a roll keeps the shown names";
    ASSERT_TRUE (p.unrolled.has_value());
    EXPECT_EQ (*p.unrolled, first);
    EXPECT_TRUE (sameNames (*p.unrolledHeld, names));
    // `rolled` holds what the roll worked out, and the live parameters must have arrived at the
    // same values.
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_TRUE (close (p.liveValues()[(size_t) i], p.rolled[(size_t) i])) << getParamSpec (i).id;
    EXPECT_LE (slotValue (p, laneSlot (0, kTune)), 90.0f);
    EXPECT_EQ (slotValue (p, soloSlot (1)), 1.0f);

    // A second roll keeps the snapshot from before the first; undo takes back only the values.
    p.roll ({ "SNARE", "GROOVE", "BELLOWS" }, 1.0f);
    EXPECT_EQ (*p.unrolled, first);
    EXPECT_FALSE (p.showingUnrolled);
    // Each roll is a step of its own, so it takes two undos to reach the values from before the
    // first.
    ASSERT_TRUE (p.undoManager.undo());
    ASSERT_TRUE (p.undoManager.undo());
    EXPECT_TRUE (sameNames (p.held, names));
    for (int i = 0; i < kNumParams; ++i)
        EXPECT_TRUE (close (p.liveValues()[(size_t) i], first[(size_t) i])) << getParamSpec (i).id;

    // No key at all changes no value but still takes part in the run.
    VaroOrvataProcessor q;
    const auto before = q.liveValues();
    q.roll ({}, 0.5f);
    EXPECT_EQ (q.liveValues(), before);
    ASSERT_TRUE (q.unrolled.has_value());
    EXPECT_EQ (q.rolled, before);
    EXPECT_FALSE (q.undoManager.canUndo()) << "nothing changed, nothing to undo";

    // Loading a kit ends the run.
    p.applyKit (p.liveValues(), "K");
    // The kit was made of the live values, so it is the load itself that ends the run, not a
    // change of sound.
    EXPECT_FALSE (p.unrolled.has_value());
}

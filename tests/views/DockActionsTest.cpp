// What the RANDOM and RESET docks do to the processor: a roll, a switch between the roll and
// the sound before it, and a reset, each one named undo step, with the dock's line and its
// ORIGINAL button following.

#include "views/DockActions.h"

#include "model/OrvataParams.h"
#include "views/EditRig.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using namespace varo::orvata::ui;

namespace
{
struct Docks : ::testing::Test, varo::test::EditRig
{
    /** How many slots differ between two states. Undo puts a value back through the
        parameter's 0..1 form, so a rolled value can come back a float step away: the same
        allowance as a default's round trip. */
    static int differences (const State& a, const State& b)
    {
        int n = 0;
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto& spec = getParamSpec (i);
            n += std::abs (a[(size_t) i] - b[(size_t) i]) > 1.0e-5f * juce::jmax (1.0f, std::abs (spec.max - spec.min)) ? 1 : 0;
        }
        return n;
    }

    /** Whether a slot holds its default, within the parameter's round trip through 0..1. */
    static bool atDefault (const State& s, int slot)
    {
        const auto& spec = getParamSpec (slot);
        return std::abs (s[(size_t) slot] - spec.def) <= 1.0e-5f * juce::jmax (1.0f, std::abs (spec.max - spec.min));
    }

    /** A state away from the defaults in every slot a reset can touch. */
    State moved()
    {
        auto s = p().liveValues();
        for (int i = 0; i < kNumParams; ++i)
        {
            const auto& spec = getParamSpec (i);
            s[(size_t) i] = spec.def != spec.max ? spec.max : spec.min;
        }
        return s;
    }
};
} // namespace

TEST (DockParts, EverySlotButTheSoloTempoLockAndSwitchBelongsToOnePart)
{
    const struct { int slot; const char* part; } cases[] = {
        { laneSlot (0, kTune), "KICK" }, { laneSlot (0, kMute), "KICK" }, { laneSlot (0, kMute) + 1, "PATTERN" },
        { laneSlot (5, kDecay), "HATS" }, { laneSlot (6, kPan), "HATS" }, { laneSlot (7, kLevel), "METAL" },
        { stepsSlot (7, 1) + 1, "PATTERN" }, { boxSlot (0), "KICK" }, { soundSlot (7), "METAL" }, { soundSlot (6), "HATS" },
        { slot::rate, "GROOVE" }, { slot::accent, "GROOVE" }, { slot::heat, "BELLOWS" }, { slot::output, "BELLOWS" },
        { stepsSlot (0, 2), "PATTERN" }, { slot::songLength, "PATTERN" }, { songSlot (15) + 1, "PATTERN" },
        { stepsSlot (7, 7) + 1, "PATTERN" }, { songSlot (16), "PATTERN" }, { slot::bassOn, "PATTERN" }, { kNumParams - 1, "PATTERN" },
        { slot::seqOn, "" }, { slot::patternLock, "" }, { slot::tempo, "" }, { soloSlot (0), "" }, { soloSlot (7), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (resetPartOf (c.slot), c.part) << c.slot;

    int none = 0;
    for (int i = 0; i < kNumParams; ++i)
        none += resetPartOf (i).isEmpty() ? 1 : 0;
    EXPECT_EQ (none, 3 + kNumLanes) << "only the switch, the lock, the tempo and the solos";
    EXPECT_TRUE (resetPartOf (-1).isEmpty());
    EXPECT_TRUE (resetPartOf (kNumParams).isEmpty());
}

TEST (DockParts, TipsForTheFixedPartsAndTheLanes)
{
    EXPECT_EQ (partTip ("GROOVE"), "GROOVE: RATE, SWING, LENGTH, PLAY, ACCENT");
    EXPECT_EQ (partTip ("BELLOWS"), "BELLOWS: HEAT, PRESS, TONE (RESET also puts back OUT)");
    EXPECT_EQ (partTip ("TOM"), "TOM: TUNE, DECAY, its three, DRIVE (RESET also LEVEL, PAN, MUTE)");
    EXPECT_TRUE (partTip ("HOUSES").startsWith ("HOUSES: with a lane's part chosen"));
    EXPECT_TRUE (partTip ("PATTERN").endsWith ("RESET brings back INIT's"));
    EXPECT_EQ (partKeys().size(), 11);
}

TEST_F (Docks, ResetPutsTheTickedPartsBackAsOneStep)
{
    const auto start = moved();
    edit (start);

    auto dock = makeResetDock (p());
    dock->pick ({ "KICK" });
    dock->roll();
    EXPECT_EQ (label(), "RESET  KICK");
    EXPECT_EQ (steps(), 1);
    EXPECT_EQ (dock->line, "RESET  KICK  (UNDO takes it back)");
    const auto after = p().liveValues();
    for (int knob = 0; knob < kNumLaneKnobs; ++knob)
        EXPECT_TRUE (atDefault (after, laneSlot (0, knob))) << knob;
    EXPECT_TRUE (atDefault (after, boxSlot (0)));
    EXPECT_TRUE (atDefault (after, soundSlot (0)));
    EXPECT_EQ (after[(size_t) laneSlot (1, kTune)], start[(size_t) laneSlot (1, kTune)]) << "other lanes stay";
    EXPECT_EQ (after[(size_t) stepsSlot (0, 0)], start[(size_t) stepsSlot (0, 0)]) << "the kick's beat stays";

    p().undoManager.undo();
    EXPECT_EQ (differences (p().liveValues(), start), 0);

    // EVERYTHING: all back but the performer's slots.
    dock->quick (2).triggerClick();
    varo::test::pumpMessages (5);
    dock->roll();
    const auto all = p().liveValues();
    for (const int kept : { (int) slot::seqOn, (int) slot::patternLock, (int) slot::tempo, soloSlot (0), soloSlot (7) })
        EXPECT_EQ (all[(size_t) kept], start[(size_t) kept]) << kept;
    for (const int reset : { (int) slot::bassOn, bassSlot (7) + kBassNotes, songSlot (31), (int) slot::output, (int) slot::swing })
        EXPECT_TRUE (atDefault (all, reset)) << reset;
}

TEST_F (Docks, AResetThatChangesNothingAddsNoStep)
{
    auto dock = makeResetDock (p());
    dock->pick ({ "HOUSES" });
    dock->roll();
    EXPECT_EQ (steps(), 0);
    EXPECT_EQ (dock->line, "RESET  HOUSES  (UNDO takes it back)");
    EXPECT_EQ (resetParts (p(), {}), "NOTHING TICKED");
    EXPECT_EQ (steps(), 0);
}

TEST_F (Docks, ARollAndTheWayBackAreStepsCarryingValuesAndNames)
{
    p().held.presetName = "BEFORE";
    const auto before = p().liveValues();
    auto dock = makeRandomDock (p());
    dock->setSize (600, 176);
    EXPECT_FALSE (dock->getOriginalButton().isVisible()) << "nothing rolled yet";

    dock->pick ({ "KICK", "SNARE", "PATTERN" });
    dock->roll();
    EXPECT_EQ (label(), "RANDOM  KICK SNARE PATTERN");
    EXPECT_EQ (dock->line, "RANDOM  KICK SNARE PATTERN   (LEVELS, PANS, MUTES, OUT, TEMPO AND LOCK NEVER CHANGE)");
    EXPECT_TRUE (dock->getOriginalButton().isVisible());
    EXPECT_EQ (dock->getOriginalButton().getButtonText(), "ORIGINAL");
    const auto rolled = p().liveValues();
    ASSERT_GT (differences (rolled, before), 0);
    p().held.presetName = "ROLLED";

    // ORIGINAL: the sound from before the roll, and its names.
    dock->getOriginalButton().triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_EQ (label(), "ORIGINAL");
    EXPECT_EQ (differences (p().liveValues(), before), 0);
    EXPECT_EQ (p().held.presetName, "BEFORE");
    EXPECT_EQ (dock->line, "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED");
    EXPECT_EQ (dock->getOriginalButton().getButtonText(), "BACK TO RANDOM");
    EXPECT_TRUE (dock->getOriginalButton().getToggleState());

    // Undo takes back values and names together.
    p().undoManager.undo();
    EXPECT_EQ (differences (p().liveValues(), rolled), 0);
    EXPECT_EQ (p().held.presetName, "ROLLED");
    p().undoManager.redo();

    // BACK TO RANDOM: the roll again.
    dock->getOriginalButton().triggerClick();
    varo::test::pumpMessages (5);
    EXPECT_EQ (label(), "BACK TO RANDOM");
    EXPECT_EQ (differences (p().liveValues(), rolled), 0);
    EXPECT_EQ (p().held.presetName, "ROLLED");
    EXPECT_EQ (dock->line, "BACK TO THE ROLL");
    EXPECT_EQ (dock->getOriginalButton().getButtonText(), "ORIGINAL");
    EXPECT_EQ (steps(), 3);

    // A preset drops the sound from before the roll; the editor's tick hides the button.
    p().loadFactoryPreset (1);
    followOriginal (*dock, p());
    EXPECT_FALSE (dock->getOriginalButton().isVisible());
    const int stepsNow = steps();
    EXPECT_TRUE (swapRoll (p()).isEmpty());
    EXPECT_EQ (steps(), stepsNow);
}

TEST_F (Docks, RollingFromTheSoundBeforeTheRollStartsANewRun)
{
    const auto first = p().liveValues();
    rollParts (p(), { "KICK" }, 1.0f);
    swapRoll (p());                          // back on `first`
    edit (laneSlot (0, kLevel), 0.3f);       // and changed by hand
    const auto second = p().liveValues();
    rollParts (p(), { "KICK" }, 1.0f);
    ASSERT_TRUE (originalFlags (p()).held);
    EXPECT_FALSE (originalFlags (p()).shown);
    swapRoll (p());
    EXPECT_EQ (differences (p().liveValues(), second), 0) << "the new run starts where it was rolled from";
    EXPECT_GT (differences (second, first), 0);
}

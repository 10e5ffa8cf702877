// What the sound-choosing overlays' choices do to the processor: a picked drum, a box for the
// whole kit, ONE OF EACH and THREE HOUSES, each one named undo step that changes only the
// lanes' drums, boxes and (voiced) sound knobs.

#include "views/KitActions.h"

#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "views/EditRig.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using namespace varo::orvata::ui;

namespace
{
// Joins the test fixture with the processor rig, so each test gets its own processor with an empty
// history. steps() therefore counts only what the test did since its last edit, which clears the
// history.
struct Kits : ::testing::Test, varo::test::EditRig
{
    /** The slots a kit action may change: each lane's drum, box and six sound knobs. */
    static bool isSoundSlot (int slot)
    {
        // The knobs are tested as one range, which relies on the slots from kTune to kDrive being
        // consecutive within a lane. A knob placed between them would count as a sound knob too.
        for (int lane = 0; lane < kNumLanes; ++lane)
            if (slot == boxSlot (lane) || slot == soundSlot (lane)
                || (slot >= laneSlot (lane, kTune) && slot <= laneSlot (lane, kDrive)))
                return true;
        return false;
    }

    static void expectOnlySoundsChanged (const State& before, const State& after)
    {
        for (int i = 0; i < kNumParams; ++i)
        {
            if (! isSoundSlot (i))
            {
                EXPECT_EQ (before[(size_t) i], after[(size_t) i]) << "slot " << i;
            }
        }
    }

    static bool sameKnobs (const State& a, const State& b, int lane)
    {
        for (int k = kTune; k <= kDrive; ++k)
        {
            // Within the parameter's round trip through 0..1.
            const auto& spec = getParamSpec (laneSlot (lane, k));
            // The tolerance grows with the parameter's range: a knob running from 0 to 100 may be
            // off by 0.001.
            if (std::abs (a[(size_t) laneSlot (lane, k)] - b[(size_t) laneSlot (lane, k)]) > 1.0e-5f * (spec.max - spec.min))
                return false;
        }
        return true;
    }

    int sound (int lane) { return juce::roundToInt (value (soundSlot (lane))); }
    int box (int lane) { return juce::roundToInt (value (boxSlot (lane))); }
};
} // namespace

TEST_F (Kits, APickedDrumIsOneStepAndSoundsAtItsMagnitude)
{
    // A level set by hand, so that the check of the other slots below also shows that the pick
    // leaves the mix alone. edit clears the history, so the pick is the first step.
    edit (laneSlot (2, kLevel), 0.4f);
    const auto before = p().liveValues();

    // Lane 2 is shown as LANE 3. House 1 and drum 7 make sound 1 * 8 + 7 = 15, and box 16 supplies
    // the year in the label. The final true takes over the box's knobs as well.
    const auto status = pickDrum (p(), 2, 1, 7, 16, true);
    EXPECT_EQ (label(), "LANE 3  ZUNTAR CLAP  2021");
    EXPECT_EQ (status, "LANE 3  ZUNTAR CLAP  2021  |  UNDO TAKES IT BACK");
    EXPECT_EQ (steps(), 1);
    EXPECT_EQ (sound (2), 15);
    EXPECT_EQ (box (2), 16);
    // The expected knobs come from applying the same sound to a copy of the earlier state, without
    // the processor.
    auto voiced = before;
    applySound (voiced, 2, 1, 7, 16, true);
    EXPECT_TRUE (sameKnobs (p().liveValues(), voiced, 2)) << "as it came: the box's voicing";
    expectOnlySoundsChanged (before, p().liveValues());

    // The picker asks for a negative velocity; the lane plays once, at 0.8.
    probe.startCount = 0;
    block();
    ASSERT_EQ (probe.startCount, 1);
    EXPECT_EQ (probe.starts[0].lane, 2);
    EXPECT_FLOAT_EQ (probe.starts[0].velocity, 0.8f);
    // The first block took the request away, so a second one must not start the drum again.
    block();
    EXPECT_EQ (probe.startCount, 1);

    p().undoManager.undo();
    EXPECT_EQ (sound (2), before[(size_t) soundSlot (2)]);
}

TEST_F (Kits, APickWithShiftKeepsTheKnobsAndAForeignBoxReadsAsTheHomeBox)
{
    const auto before = p().liveValues();
    pickDrum (p(), 5, 2, 5, 3, false);   // MAVESSA's closed hat, asked from a YEMBA box
    EXPECT_EQ (label(), "LANE 6  MAVESSA CLOSED HAT  2013  KNOBS KEPT") << "the year of MAVESSA's home box";
    // Box 3 belongs to another house than the drum, so the drum's home box 24 is stored in its
    // place, and the label takes its year from there.
    EXPECT_EQ (box (5), 24);
    EXPECT_TRUE (sameKnobs (p().liveValues(), before, 5));
    // No block has run since the pick, so the request is still waiting and can be read with its
    // negative sign.
    EXPECT_EQ (takeAudition (5), -0.8f);
}

TEST_F (Kits, ABoxForTheKitGivesEveryLaneItsRole)
{
    edit (laneSlot (3, kPan), -0.5f);
    const auto before = p().liveValues();

    EXPECT_EQ (pickBox (p(), 13, false), "2001 SECOND RACK  AS IT CAME  |  EACH LANE CAN PLAY ANY DRUM OF ANY HOUSE  |  UNDO TAKES IT BACK");
    EXPECT_EQ (label(), "2001 SECOND RACK  AS IT CAME");
    // The drum of the house that each lane plays. Lane 1 has drum 4, which is sound 8 + 4 = 12.
    const int zuntarRoles[kNumLanes] = { 0, 4, 7, 3, 1, 5, 6, 2 };
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        EXPECT_EQ (sound (lane), 8 + zuntarRoles[lane]) << lane;
        EXPECT_EQ (box (lane), 13) << lane;
    }
    expectOnlySoundsChanged (before, p().liveValues());
    EXPECT_EQ (kitModel (p().liveValues()), 13);

    // Taken after the first pick, so the comparison below shows that the second box changes the
    // drums but not the knobs. The flag works the other way round from pickDrum's last one: here
    // true keeps the knobs.
    const auto voiced = p().liveValues();
    pickBox (p(), 10, true);
    EXPECT_EQ (label(), "1976 ORGAN BOX  CIRCUITS ONLY");
    for (int lane = 0; lane < kNumLanes; ++lane)
        EXPECT_TRUE (sameKnobs (p().liveValues(), voiced, lane)) << lane;
    EXPECT_EQ (steps(), 2);

    // 99 is beyond the last box, 29, and is brought back to it.
    pickBox (p(), 99, false);
    EXPECT_EQ (label(), "TESKA DEZ ADOV  AS IT CAME") << "the box is clamped";
    EXPECT_EQ (box (0), 29);
}

TEST_F (Kits, OneOfEachTakesEachDrumFromItsHousesTable)
{
    // The expected box of each lane. For ZUNTAR, lane 1 plays drum 4, the table gives that drum
    // box 3 of the house, and the house starts at box 10, so the lane gets 13.
    const struct { int house; const char* name; int boxes[kNumLanes]; } cases[] = {
        { 0, "YEMBA", { 6, 3, 0, 1, 7, 2, 8, 9 } },
        // ZUNTAR's lanes play drums 0, 4, 7, 3, 1, 5, 6, 2; its table gives drums 0..7 the
        // boxes 5, 1, 2, 7, 3, 0, 6, 4 of the house.
        { 1, "ZUNTAR", { 15, 13, 14, 17, 11, 10, 16, 12 } },
        { 2, "MAVESSA", { 23, 19, 24, 20, 22, 18, 21, 25 } },
        { 3, "QUELIMAR", { 26, 27, 26, 28, 29, 27, 28, 29 } },
    };
    for (const auto& c : cases)
    {
        const auto status = oneOfEach (p(), c.house);
        EXPECT_EQ (label(), juce::String ("ONE OF EACH  ") + c.name);
        EXPECT_EQ (status, juce::String ("ONE OF EACH  ") + c.name + "  |  EIGHT DRUMS FROM EIGHT OF ITS BOXES  |  UNDO TAKES IT BACK");
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            EXPECT_EQ (box (lane), c.boxes[lane]) << c.name << " lane " << lane;
            EXPECT_EQ (sound (lane), 8 * c.house + roleType (c.house, lane)) << c.name << " lane " << lane;
        }
        // The house is still recognised although the lanes use different boxes.
        EXPECT_EQ (kitHouse (p().liveValues()), c.house);
    }
    EXPECT_EQ (steps(), 4);
}

TEST_F (Kits, ThreeHousesNeverFewerAndEveryLaneKeepsItsRole)
{
    const auto start = p().liveValues();
    bool sawFour = false;
    for (int seed = 1; seed <= 300; ++seed)
    {
        juce::Random random (seed);
        // Works on a copy: it takes a state and returns a new one, so these 300 runs leave the
        // processor and its history untouched.
        const auto kit = kitThreeHouses (start, random);
        int seen = 0;
        for (int lane = 0; lane < kNumLanes; ++lane)
        {
            const int s = juce::roundToInt (kit[(size_t) soundSlot (lane)]);
            // Each house has eight sounds in a row, so sound 21 is drum 5 of house 2. The drum has
            // to be the lane's role in that house, and the box has to belong to the same house.
            const int house = s / 8;
            // One bit for each house met. Three bits are the least allowed, and 15 means that all
            // four are there.
            seen |= 1 << house;
            ASSERT_EQ (s % 8, roleType (house, lane)) << "seed " << seed;
            ASSERT_EQ (houseOfBox (juce::roundToInt (kit[(size_t) boxSlot (lane)])), house) << "seed " << seed;
        }
        ASSERT_GE (juce::countNumberOfBits ((juce::uint32) seen), 3) << "seed " << seed;
        sawFour = sawFour || seen == 15;
        expectOnlySoundsChanged (start, kit);
    }
    EXPECT_TRUE (sawFour) << "all four houses may appear";

    juce::Random a (42), b (42);
    EXPECT_EQ (kitThreeHouses (start, a), kitThreeHouses (start, b)) << "the generator alone decides";

    juce::Random random (7);
    EXPECT_EQ (threeHouses (p(), random),
               "THREE HOUSES  |  A KIT ACROSS THREE OR MORE OF YEMBA, ZUNTAR, MAVESSA AND QUELIMAR  |  UNDO TAKES IT BACK");
    EXPECT_EQ (label(), "THREE HOUSES");
    // Only threeHouses has written to the processor, so there is a single step.
    EXPECT_EQ (steps(), 1);
}

TEST (KitHouse, AKitIsJudgedByItsDrums)
{
    auto s = defaultState();
    // The lane number serves as the drum number too, so the kit has all eight drums of house 2,
    // every one set to box 20.
    for (int lane = 0; lane < kNumLanes; ++lane)
        applySound (s, lane, 2, lane, 20, true);
    EXPECT_EQ (kitHouse (s), 2);
    s[(size_t) boxSlot (4)] = 3.0f;   // a YEMBA box: the drum still plays MAVESSA's home box
    EXPECT_EQ (kitHouse (s), 2);
    EXPECT_EQ (shownBox (s, 4), 24);
    // kitModel needs the same box in every lane. Lane 4 now shows 24 while the others were set to
    // 20, so the answer is -1.
    EXPECT_EQ (kitModel (s), -1);
    // Sound 1 belongs to house 0, and one such lane is enough for the kit to have no single house.
    s[(size_t) soundSlot (7)] = 1.0f;
    EXPECT_EQ (kitHouse (s), -1);
}

// The pad's motion, driven tick by tick on the test's clock: axes and corners moving their
// targets, touches and the host gestures they hold, the hand, and the drive.

#include "PadRig.h"

#include "model/OrvataParams.h"
#include "pad/PadMotion.h"

#include <thread>

using padtest::PadRig;
using varo::pad::drivePoint;

namespace
{
constexpr int kKickDecay = 9, kKickShapeA = 11, kKickDrive = 13, kSnareDecay = 22, kHeat = 112;
} // namespace

TEST (PadMotion, DriveShapesStandWhereTheirFormulasSay)
{
    struct Case
    {
        const char* what;
        int shape;
        double phase, size;
        float x, y;
    };
    const Case cases[] = {
        { "circle at its start", 0, 0.0, 0.7, 0.85f, 0.5f },
        { "circle at 3 pi: left of the centre", 0, 1.5, 0.7, 0.15f, 0.5f },
        { "figure 8, an eighth in", 1, 0.125, 0.7, 0.5f + 0.35f * 0.70710678f, 0.675f },
        { "figure 8 on its right loop", 1, 0.25, 0.7, 0.85f, 0.5f },
        { "sweep at three quarters", 2, 0.75, 0.7, 0.15f, 0.5f },
        { "bounce at its start", 3, 0.0, 0.7, 0.15f, 0.5f },
        { "bounce at half a cycle", 3, 0.5, 0.7, 0.85f, 0.15f },
        { "square resting top-left", 4, 0.05, 0.7, 0.15f, 0.85f },
        { "square halfway to top-right", 4, 0.275, 0.7, 0.5f, 0.85f },
        { "square resting top-right", 4, 0.3, 0.7, 0.85f, 0.85f },
        { "square in a count-in: bottom-left", 4, -0.2, 0.7, 0.15f, 0.15f },
        { "square a cycle back: as forward", 4, -0.95, 0.7, 0.15f, 0.85f },
        { "drift drawn as the circle", 5, 0.25, 0.7, 0.5f, 0.85f },
        { "unknown shape as the circle", 42, 0.5, 0.7, 0.15f, 0.5f },
        { "a size past the field clamps", 0, 0.0, 3.0, 1.0f, 0.5f },
        { "no number for a size stands at 0", 0, 0.0, std::nan (""), 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        const auto p = drivePoint (c.shape, c.phase, c.size, 0.5, 0.5);
        EXPECT_NEAR (p.x, c.x, 1.0e-5f) << c.what;
        EXPECT_NEAR (p.y, c.y, 1.0e-5f) << c.what;
    }
}

TEST (PadMotion, AnAxisMovesItsTargetAtTheNextTickAndItsTouchClosesWhenIdle)
{
    PadRig rig;
    rig.axes (kKickDecay, kKickShapeA, kKickDrive, -1);
    rig.tick();

    rig.moveAxis (0, 0.8f);
    const float before = rig.slot (kKickDecay);
    EXPECT_NE (before, 0.8f);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.slot (kKickDecay), 0.8f);
    EXPECT_TRUE (rig.pad().touching);
    // The touch holds a gesture on each of its three targets, and on nothing else.
    EXPECT_EQ (rig.log.stillOpen(), 3);
    EXPECT_EQ (rig.log.open[kKickShapeA], 1);

    rig.moveAxis (3, 0.9f); // W has no target
    rig.tick (400);
    EXPECT_TRUE (rig.pad().touching);
    rig.tick (400); // 400 since the last move: still open
    EXPECT_TRUE (rig.pad().touching);
    rig.tick (1);
    EXPECT_FALSE (rig.pad().touching);
    EXPECT_EQ (rig.log.stillOpen(), 0);
    EXPECT_FLOAT_EQ (rig.slot (kKickDecay), 0.8f);

    // A move too small to count writes nothing.
    const int writes = rig.log.writes[kKickDecay];
    rig.pad().moved[0].store (true);
    rig.tick();
    EXPECT_EQ (rig.log.writes[kKickDecay], writes);
    EXPECT_FALSE (rig.pad().touching);
}

TEST (PadMotion, CornersBlendFromTheValuesAtTheTouchStart)
{
    struct Case
    {
        const char* what;
        int slots[4];
        bool down[4];
        float start;
        float (*expected) (float x, float y);
    };
    const Case cases[] = {
        { "all four on one target, pulling up: always 1", { kHeat, kHeat, kHeat, kHeat }, { false, false, false, false }, 0.3f,
          [] (float, float) { return 1.0f; } },
        { "top up, bottom down: follows y", { kHeat, kHeat, kHeat, kHeat }, { false, false, true, true }, 0.8f,
          [] (float, float y) { return y; } },
        { "one corner: its weight of the way to 1", { kHeat, -1, -1, -1 }, { false, false, false, false }, 0.2f,
          [] (float x, float y) { return 0.2f + 0.8f * (1.0f - x) * y; } },
    };
    const float points[][2] { { 0.0f, 1.0f }, { 0.25f, 0.75f }, { 1.0f, 0.0f }, { 0.6f, 0.4f }, { 0.5f, 0.5f } };

    for (const auto& c : cases)
    {
        PadRig rig;
        rig.corners (c.slots, c.down);
        rig.setSlot (kHeat, c.start);
        rig.tick();
        for (const auto& pt : points)
        {
            rig.moveAxis (0, pt[0]);
            rig.moveAxis (1, pt[1]);
            rig.tick();
            EXPECT_NEAR (rig.slot (kHeat), c.expected (pt[0], pt[1]), 1.0e-5f) << c.what << " at " << pt[0] << ", " << pt[1];
        }
    }
}

TEST (PadMotion, ARepeatedCornerTargetIsWrittenOnceAndZOrWMoveNoCorner)
{
    PadRig rig;
    rig.corners ({ kKickDecay, kKickDecay, kSnareDecay, -1 }, { false, false, false, false });
    rig.tick();

    rig.moveAxis (1, 0.9f);
    rig.tick();
    EXPECT_EQ (rig.log.writes[kKickDecay], 1);
    EXPECT_EQ (rig.log.writes[kSnareDecay], 1);
    EXPECT_EQ (rig.log.stillOpen(), 2);
    rig.tick (500);
    ASSERT_FALSE (rig.pad().touching);

    const int changes = rig.pad().changes;
    const auto kick = rig.slot (kKickDecay);
    rig.moveAxis (2, 0.7f);
    rig.moveAxis (3, 0.1f);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.slot (kKickDecay), kick);
    EXPECT_GT (rig.pad().changes, changes);
    EXPECT_TRUE (rig.pad().touching);
}

TEST (PadMotion, APadThatIsOffTakesMovesInButMovesNothing)
{
    PadRig rig;
    rig.axes (kKickDecay, -1, -1, -1);
    rig.pad().set ("on", false);
    const float before = rig.slot (kKickDecay);

    rig.moveAxis (0, 0.9f);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.slot (kKickDecay), before);
    EXPECT_FALSE (rig.pad().touching);

    rig.pad().set ("on", true);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.slot (kKickDecay), before); // the move is not replayed
}

TEST (PadMotion, TheDriveFollowsTheHostOrRunsOnTheTempo)
{
    PadRig rig;
    auto& pad = rig.pad();
    rig.axes (kKickDecay, -1, -1, -1);
    rig.moveAxis (0, 0.5f);
    rig.moveAxis (1, 0.5f);
    rig.tick();
    pad.set ("rate", 2); // 1 BAR
    pad.setDrive (true);

    // Host at 6 quarter notes: 1.5 cycles, the circle's left.
    pad.hostPlaying = true;
    pad.hostPosition = 6.0;
    rig.tick();
    EXPECT_NEAR (rig.axis (0).getValue(), 0.15f, 1.0e-5f);
    EXPECT_NEAR (rig.axis (1).getValue(), 0.5f, 1.0e-5f);
    EXPECT_GT (std::abs (rig.slot (kKickDecay) - 0.15f), 0.01f); // the target follows one tick later
    rig.tick();
    EXPECT_NEAR (rig.slot (kKickDecay), 0.15f, 1.0e-5f);

    // Free running: the phase goes on at the tempo from where it last free-ran (0 here).
    pad.hostPlaying = false;
    pad.hostTempo = 120.0;
    pad.set ("rate", 0); // a quarter note a turn: 0.5 s
    rig.tick (125);
    EXPECT_NEAR (pad.drivePhase, 0.25, 1.0e-9);
    EXPECT_NEAR (rig.axis (1).getValue(), 0.85f, 1.0e-5f);
    rig.tick (2000); // a stalled thread: at most a quarter second counts
    EXPECT_NEAR (pad.drivePhase, 0.75, 1.0e-9);

    // A tempo no host should send runs at 120.
    pad.hostTempo = std::nan ("");
    rig.tick (125);
    EXPECT_NEAR (pad.drivePhase, 1.0, 1.0e-9);

    // While the hand holds the pad the drive waits; and the touch never times out while it runs.
    pad.handDown = true;
    rig.tick (125);
    EXPECT_NEAR (pad.drivePhase, 1.0, 1.0e-9);
    pad.handDown = false;
    rig.tick (600);
    EXPECT_TRUE (pad.touching);
}

TEST (PadMotion, TheFirstTickAfterStartAdvancesNothing)
{
    PadRig rig;
    auto& pad = rig.pad();
    pad.setDrive (true);
    ASSERT_EQ (pad.lastTick, 0.0);
    rig.tick (5000);
    EXPECT_EQ (pad.drivePhase, 0.0);
}

TEST (PadMotion, DriftDrawsTwoNumbersAtEachNewQuarterAndGlidesBetween)
{
    PadRig rig;
    auto& pad = rig.pad();
    rig.moveAxis (0, 0.4f);
    rig.moveAxis (1, 0.6f);
    pad.set ("shape", 5);
    pad.set ("rate", 0); // a cycle a quarter note, so the host position is the phase
    pad.set ("size", 0.5);
    pad.setDrive (true);
    pad.random.setSeed (42);
    juce::Random mirror (42);
    pad.hostPlaying = true;

    const auto at = [&] (double position) {
        pad.hostPosition = position;
        rig.tick();
        return juce::Point<float> (rig.axis (0).getValue(), rig.axis (1).getValue());
    };
    const auto ease = [] (float f) { return 0.5f - 0.5f * std::cos (juce::MathConstants<float>::pi * f); };
    const auto target = [&] (float cx, float cy) {
        const float rx = mirror.nextFloat(), ry = mirror.nextFloat();
        return juce::Point<float> (juce::jlimit (0.0f, 1.0f, cx + 0.25f * (2.0f * rx - 1.0f)),
                                   juce::jlimit (0.0f, 1.0f, cy + 0.25f * (2.0f * ry - 1.0f)));
    };

    // The first segment leaves from the centre.
    const auto first = target (0.4f, 0.6f);
    auto p = at (0.125); // step 0, halfway
    EXPECT_NEAR (p.x, 0.4f + ease (0.5f) * (first.x - 0.4f), 1.0e-5f);
    EXPECT_NEAR (p.y, 0.6f + ease (0.5f) * (first.y - 0.6f), 1.0e-5f);
    p = at (0.2); // the same step: the same segment, no new numbers
    EXPECT_NEAR (p.x, 0.4f + ease (0.8f) * (first.x - 0.4f), 1.0e-5f);

    // The next one leaves from where the last one went.
    const auto second = target (0.4f, 0.6f);
    p = at (0.3);
    EXPECT_NEAR (p.x, first.x + ease (0.2f) * (second.x - first.x), 1.0e-5f);
    EXPECT_NEAR (p.y, first.y + ease (0.2f) * (second.y - first.y), 1.0e-5f);
}

TEST (PadMotion, TheHandsReleaseSpringsBackHoldsOrHandsOverToTheDrive)
{
    struct Case
    {
        const char* what;
        bool hold, drive;
    };
    for (const auto& c : { Case { "spring back", false, false }, Case { "hold", true, false }, Case { "drive", false, true } })
    {
        PadRig rig;
        auto& pad = rig.pad();
        rig.axes (kKickDecay, kKickShapeA, kKickDrive, -1);
        pad.set ("hold", c.hold);
        rig.moveAxis (0, 0.5f);
        rig.moveAxis (1, 0.5f);
        rig.tick (500);
        if (c.drive)
            pad.setDrive (true);
        const float decay = rig.slot (kKickDecay), drive = rig.slot (kKickDrive);

        pad.pressHand();
        rig.moveAxis (0, 0.9f);
        rig.moveAxis (1, 0.2f);
        rig.moveAxis (2, 0.7f);
        rig.tick();
        rig.tick (1000); // the hand's touch does not time out
        ASSERT_TRUE (pad.touching) << c.what;
        ASSERT_FLOAT_EQ (rig.slot (kKickDecay), 0.9f) << c.what;
        pad.releaseHand();

        EXPECT_FALSE (pad.touching) << c.what;
        EXPECT_EQ (rig.log.stillOpen(), 0) << c.what;
        EXPECT_NEAR (rig.axis (2).getValue(), 0.7f, 1.0e-6f) << c.what; // Z is never sprung back
        if (c.hold || c.drive)
        {
            EXPECT_FLOAT_EQ (rig.slot (kKickDecay), 0.9f) << c.what;
            EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.9f) << c.what;
        }
        else
        {
            EXPECT_FLOAT_EQ (rig.slot (kKickDecay), decay) << c.what;
            EXPECT_FLOAT_EQ (rig.slot (kKickDrive), drive) << c.what;
            EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.5f) << c.what;
            EXPECT_FLOAT_EQ (rig.axis (1).getValue(), 0.5f) << c.what;
            rig.tick(); // the spring-back of the dot is no move
            EXPECT_FLOAT_EQ (rig.slot (kKickDecay), decay) << c.what;
        }
        if (c.drive)
        {
            EXPECT_FLOAT_EQ (pad.driveCentre[0], 0.9f);
            EXPECT_FLOAT_EQ (pad.driveCentre[1], 0.2f);
            EXPECT_EQ (pad.drivePhase, 0.0);
        }
    }
}

TEST (PadMotion, NoHostGestureOutlivesAReplacedStateOrTheEngine)
{
    PadRig rig;
    juce::MemoryBlock saved;
    rig.p().getStateInformation (saved);

    rig.axes (kKickDecay, kKickShapeA, -1, -1);
    rig.moveAxis (0, 0.3f);
    rig.tick();
    ASSERT_EQ (rig.log.stillOpen(), 2);

    rig.p().setStateInformation (saved.getData(), (int) saved.getSize());
    rig.tick();
    EXPECT_EQ (rig.log.stillOpen(), 0);
    EXPECT_FALSE (rig.pad().touching);
    // The restored axes are no moves of their own.
    EXPECT_FLOAT_EQ (rig.axis (0).getValue(), 0.5f);
    const int writes = rig.log.writes[kKickDecay];
    rig.tick();
    EXPECT_EQ (rig.log.writes[kKickDecay], writes);

    // A touch and a hand still down when the engine goes.
    rig.axes (kKickDecay, -1, -1, -1);
    rig.pad().pressHand();
    rig.moveAxis (0, 0.6f);
    rig.tick();
    ASSERT_GT (rig.log.stillOpen(), 0);
    rig.p().pad.reset();
    EXPECT_EQ (rig.log.stillOpen(), 0);
}

TEST (PadMotionThreaded, AxisMovesFromAnotherThreadMeetTheTickAndTheSpringBack)
{
    PadRig rig;
    rig.p().removeListener (&rig.log); // the log is the message thread's
    rig.axes (kKickDecay, kKickShapeA, -1, -1);
    auto& pad = rig.pad();
    auto& z = rig.axis (2);

    std::atomic<bool> stop { false };
    std::thread automation ([&] {
        for (int i = 0; ! stop.load(); ++i)
            z.setValueNotifyingHost ((float) (i % 100) / 100.0f);
    });
    for (int round = 0; round < 200; ++round)
    {
        pad.pressHand();
        rig.moveAxis (0, (float) (round % 10) / 10.0f);
        rig.tick();
        pad.releaseHand();
        rig.tick (1);
    }
    stop.store (true);
    automation.join();
    // The last moves of Z may have opened a touch of their own; it closes when they stop.
    rig.tick();
    rig.tick (500);
    EXPECT_FALSE (pad.touching);
    rig.p().addListener (&rig.log);
}

// THE LINE as a control surface and an animation: wire and sun gestures as named undo steps,
// hover tips, MIDI-learn clicks, holding still, and how the tick paces the picture.

#include "views/line/LineView.h"

#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "processor/VaroOrvataProcessor.h"
#include "look/Utf8.h"
#include "views/HistoryPanel.h"
#include "views/LineStage.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using ui::HistoryPanel;
using ui::LineView;
using varo::test::Mouse;
using varo::test::ViewBuilder;

namespace
{

// Drives a lane view over a real processor: simulated mouse gestures go in at points taken from
// the view's own geometry, and the outcome is read from the parameters, the undo history and the
// view's open state. The fixture adds the mouse and records what the view says and which lanes it
// marks. Zone 0 of the touch layer is the sun and zone n + 1 is the wire of lane n, while texts
// count lanes from 1. Most ticks are handed a time and a showing flag, so the animation runs on
// invented milliseconds instead of the wall clock.
struct Fixture : varo::test::LineStage
{
    Mouse mouse { line };
    juce::StringArray said;
    std::vector<int> marked;

    explicit Fixture (int w = 940, int h = 98) : LineStage (w, h)
    {
        // Both callbacks append to lists that tests compare whole, so an extra or missing call
        // fails just as a wrong one does.
        line.say = [this] (const juce::String& s) { said.add (s); };
        line.markLane = [this] (int lane) { marked.push_back (lane); };
    }

    juce::Point<float> sun() const
    {
        // The sun's place depends on the tilt in its own units, so a point taken before a tilt
        // change is stale afterwards.
        return line.geometry().sunCentre (plain (slot::tilt));
    }

    juce::String lastStep()
    {
        // The flush comes first so that parameter changes still waiting to reach the state tree
        // are counted in the undo description. Tests that undo call this beforehand for the same
        // reason.
        processor.flushToTree();
        return HistoryPanel::labelOf (processor.undoManager.getUndoDescription());
    }
};

} // namespace

TEST (LineView, ASidewaysWireDragIsOneDecayStepThatNeverTurnsIntoTune)
{
    Fixture f;
    const int tune = laneSlot (3, kTune), decay = laneSlot (3, kDecay);
    const float tuneBefore = f.normalised (tune), decayBefore = f.normalised (decay);

    const auto from = f.onWire (3, 0.3f);
    f.mouse.down (from);
    EXPECT_EQ (f.marked, std::vector<int> { 3 });
    f.mouse.drag (from + juce::Point<float> (5, 1)); // 5 right, 1 down: sideways
    // The pointer is now 60 up against 40 across, so choosing the axis afresh at each event would
    // turn this into tune. The choice made by the first small movement has to last until release.
    f.mouse.drag (from + juce::Point<float> (40, -60));
    // Taken while the button is still down, because release empties the readout.
    const auto readout = f.line.touch.readout;
    f.mouse.up (from + juce::Point<float> (40, -60), Mouse::left(), true);

    EXPECT_EQ (f.normalised (tune), tuneBefore);
    const auto* p = f.processor.slotParams[(size_t) decay];
    // Travel is measured from the press, not from the previous event: 40 / (0.6 * 940) is about
    // 0.071 of the range. Going to the parameter's units and back applies the same snapping that
    // the stored value went through.
    const float expected = p->convertTo0to1 (p->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, decayBefore + 0.000001f + 40.0f / (0.6f * 940.0f))));
    EXPECT_NEAR (f.normalised (decay), expected, 1.0e-5f);
    EXPECT_EQ (f.lastStep(), "LANE 4  DECAY");

    // The readout reads in the units of the drum the lane plays.
    const int sound = juce::roundToInt (f.plain (soundSlot (3)));
    // A sound number is house * 8 + drum, so 12 means house 1, drum 4. The drum decides the knob's
    // name as well as how its value is written.
    const auto name = getKnobName (sound / 8, sound % 8, kDecay);
    EXPECT_EQ (readout, name + "  " + soundText (sound / 8, sound % 8, kDecay, soundValue (3, sound / 8, sound % 8, kDecay, f.plain (decay))));
    EXPECT_EQ (f.line.glosta.text, name);
    EXPECT_TRUE (f.line.touch.readout.isEmpty());

    // Two drag events changed the value, yet one undo must bring back the value from before the
    // press.
    ASSERT_TRUE (f.processor.undoManager.undo());
    EXPECT_NEAR (f.normalised (decay), decayBefore, 1.0e-6f);
}

TEST (LineView, DraggingTheSunUpEightTenthsOfTheHeightMovesTheToneHalfItsRange)
{
    Fixture f;
    // Starting from the bottom of the range lets the normalised value be read directly as the
    // share travelled. The history is cleared afterwards so that this setup is not taken for a
    // user's step.
    f.setPlain (slot::tilt, -1.0f);
    f.processor.undoManager.clearUndoHistory();
    const float h = (float) f.line.getHeight();

    const auto at = f.sun();
    EXPECT_FLOAT_EQ (at.x, 0.865f * 940.0f); // right of the vanishing point, as drawn
    EXPECT_EQ (f.line.touch.hitTest (at), 0);

    f.mouse.down (at);
    // 0.8 of 98 is 78.4 pixels for half the range, so the whole range takes 1.6 heights.
    f.mouse.drag (at - juce::Point<float> (0, 0.8f * h));
    EXPECT_NEAR (f.normalised (slot::tilt), 0.5f, 0.006f);
    EXPECT_TRUE (f.line.touch.readout.startsWith ("TONE  "));
    // Three heights would be 1.875 ranges; the value has to stop at exactly 1.
    f.mouse.drag (at - juce::Point<float> (0, 3.0f * h));
    EXPECT_EQ (f.normalised (slot::tilt), 1.0f);
    f.mouse.up (at - juce::Point<float> (0, 3.0f * h), Mouse::left(), true);
    EXPECT_EQ (f.lastStep(), "TONE");

    // Its reach follows the sun: 0.15 h + 6 around its centre.
    const auto centre = f.sun();
    // The tone is now at its top, so the centre was read again. With h = 98 the reach is 20.7
    // pixels: 19.7 is inside and 21.7 outside. Outside, a wire may answer, hence the check for
    // "not the sun" rather than for nothing.
    EXPECT_EQ (f.line.touch.hitTest (centre + juce::Point<float> (0.15f * h + 5.0f, 0)), 0);
    EXPECT_NE (f.line.touch.hitTest (centre + juce::Point<float> (0.15f * h + 7.0f, 0)), 0);
}

TEST (LineView, WheelEventsAreOneTuneStepEach)
{
    Fixture f;
    const int tune = laneSlot (0, kTune);
    const float before = f.normalised (tune);
    f.mouse.wheel (f.onWire (0, 0.1f), 0.2f);
    const float once = f.normalised (tune);
    EXPECT_GT (once, before);
    EXPECT_EQ (f.lastStep(), "LANE 1  TUNE");
    f.mouse.wheel (f.onWire (0, 0.1f), 0.2f);
    EXPECT_GT (f.normalised (tune), once);
    EXPECT_EQ (f.lastStep(), "LANE 1  TUNE");

    // Were the two events merged into one step, the first undo would jump straight to the starting
    // value instead of stopping at the middle one.
    ASSERT_TRUE (f.processor.undoManager.undo());
    EXPECT_NEAR (f.normalised (tune), once, 1.0e-6f);
    ASSERT_TRUE (f.processor.undoManager.undo());
    EXPECT_NEAR (f.normalised (tune), before, 1.0e-6f);
}

TEST (LineView, APressWithoutMovementChangesNothing)
{
    Fixture f;
    const auto before = f.processor.liveValues();
    f.mouse.click (f.onWire (6, 0.5f));
    // The press still marks its lane; only the parameters and the history stay untouched.
    EXPECT_EQ (f.marked, std::vector<int> { 6 });
    EXPECT_EQ (f.processor.liveValues(), before);
    // Without the flush, a change still on its way to the tree would go unnoticed by canUndo().
    f.processor.flushToTree();
    EXPECT_FALSE (f.processor.undoManager.canUndo());
}

TEST (LineView, WireTipsNameTheHouseAndDrumTheLanePlaysNow)
{
    Fixture f;
    const auto at = f.onWire (2, 0.4f);
    f.mouse.move (at);
    const int sound = juce::roundToInt (f.plain (soundSlot (2)));
    const char* houses[] = { "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" };
    EXPECT_EQ (f.line.touch.zones[3].tip, "WIRE 3  " + juce::String (houses[sound / 8]) + " " + getSoundName (sound)
                                           + varo::utf8 (": UP / DOWN = TUNE  \xc2\xb7  SIDEWAYS = DECAY  \xc2\xb7  DOUBLE-CLICK: HOLD"));

    f.setPlain (soundSlot (2), 8.0f + 4.0f); // a ZUNTAR snare
    // The tip is composed when the pointer enters a zone, not on each move within it, so the new
    // sound must not show yet. Leaving for an empty spot and coming back composes it anew.
    f.mouse.move (at + juce::Point<float> (1, 0)); // still on the wire: the tip stays
    EXPECT_FALSE (f.line.touch.zones[3].tip.contains ("ZUNTAR"));
    f.mouse.move ({ 5, 5 });
    f.mouse.move (at);
    EXPECT_TRUE (f.line.touch.zones[3].tip.startsWith ("WIRE 3  ZUNTAR SNARE: "));
}

TEST (LineView, RightClicksAskForTheMidiMenuOfTheTuneUnderThePointer)
{
    Fixture f;
    const juce::RangedAudioParameter* asked = nullptr;
    const auto before = f.processor.liveValues();
    // Taking over onMenu records the parameter asked for, so the test needs no real popup.
    f.line.touch.onMenu = [&asked] (juce::RangedAudioParameter* p, const juce::MouseEvent&) { asked = p; };

    const auto at = f.onWire (5, 0.25f);
    f.mouse.down (at, Mouse::right());
    f.mouse.drag (at + juce::Point<float> (30, 0), Mouse::right()); // where a drag would move decay
    f.mouse.up (at + juce::Point<float> (30, 0), Mouse::right());
    // 73 is the tune slot of lane index 5. The sideways movement must not switch the request to
    // decay.
    EXPECT_EQ (f.line.slotOf (asked), 73);
    EXPECT_EQ (f.processor.liveValues(), before);
    f.processor.flushToTree();
    EXPECT_FALSE (f.processor.undoManager.canUndo());

    EXPECT_EQ (f.line.slotOf (nullptr), -1);
    // The parameter at index kNumParams lies just past those with a slot, so it gets -1 as null
    // does.
    EXPECT_EQ (f.line.slotOf (dynamic_cast<juce::RangedAudioParameter*> (f.processor.getParameters()[kNumParams])), -1);
    EXPECT_EQ (f.line.slotOf (f.processor.slotParams[slot::tilt]), slot::tilt);
}

TEST (LineView, WiresAtOneHeightGoToTheLowerLane)
{
    // With no height every wire lies on the same line.
    Fixture f (940, 0);
    const auto at = f.onWire (6, 0.5f);
    EXPECT_EQ (f.line.touch.hitTest (at), 1);
    // Each zone's own hit test already yields to lower lanes, so exactly one wire claims the point
    // whatever order the zones are asked in.
    for (int lane = 0; lane < kNumLanes; ++lane)
        EXPECT_EQ (f.line.touch.zones[(size_t) lane + 1].hit (at), lane == 0);
}

TEST (LineView, DoubleClicksHoldThePictureAndLetItMoveAgain)
{
    Fixture f;
    f.mouse.doubleClick ({ 300, 5 }); // off the zones
    EXPECT_TRUE (f.line.hold);
    f.mouse.doubleClick (f.onWire (1, 0.2f)); // on a zone
    EXPECT_FALSE (f.line.hold);
    f.mouse.doubleClick (f.onWire (1, 0.2f));
    EXPECT_TRUE (f.line.hold);
    // A hold started on a wire also says how to end it; the one started off the zones does not.
    EXPECT_EQ (f.said, (juce::StringArray { "THE LINE HOLDS", "THE LINE MOVES AGAIN", "THE LINE HOLDS  |  DOUBLE-CLICK: IT MOVES AGAIN" }));
}

TEST (LineView, HitsGlowAndFlashThePictureUnlessItHolds)
{
    Fixture f;
    double now = 1000.0;
    ViewBuilder b;
    b.trace (2, 5).running().step (3);
    // The counter already stands at 5 here. Treating that as a fresh hit would make lanes glow
    // whenever a view opens on a running processor.
    f.line.tick (b, now, true); // the first tick only takes the counters in
    EXPECT_EQ (f.line.laneGlow[2], 0.0f);
    EXPECT_EQ (f.line.playStep, 3);
    EXPECT_EQ (f.line.stepFlash, 1.0f - 2.0f / 30.0f);

    b.trace (2, 6, 0.9f, 40).flash (2, 1.0f);
    f.line.tick (b, now += 33.0, true);
    // A hit sets the glow to 1 and the same tick already fades it by 1.6 / 30, leaving about
    // 0.947.
    EXPECT_FLOAT_EQ (f.line.laneGlow[2], 1.0f - 1.6f / 30.0f);
    EXPECT_EQ (f.line.traces[2].triggerCount, 6);
    EXPECT_EQ (f.line.traces[2].pointCount, 40);
    EXPECT_GT (f.line.glitch, 0.0f);
    EXPECT_NEAR (f.line.dt, 0.033f, 1.0e-6f);
    const double clock = f.line.clock;

    // Held: new hits neither glow nor change the traces, and the clock stands still.
    f.line.hold = true;
    b.trace (2, 7, 0.5f, 90).trace (4, 1);
    // At 1.6 / 30 a tick, 0.947 needs 18 ticks to reach zero, so 20 are enough and the floor at 0
    // is checked too.
    for (int i = 0; i < 20; ++i)
        f.line.tick (b, now += 33.0, true);
    EXPECT_EQ (f.line.laneGlow[4], 0.0f);
    EXPECT_EQ (f.line.laneGlow[2], 0.0f); // the glow it had still fades
    EXPECT_EQ (f.line.traces[2].triggerCount, 6);
    EXPECT_EQ (f.line.clock, clock);
    EXPECT_EQ (f.line.lastCount[4], 1);   // counted all the same: no flash when it moves again

    f.line.hold = false;
    // On release the traces catch up to count 7, but the hits that fell during the hold were
    // already counted and cause no glow.
    f.line.tick (b, now += 33.0, true);
    EXPECT_EQ (f.line.laneGlow[4], 0.0f);
    EXPECT_EQ (f.line.traces[2].triggerCount, 7);
    EXPECT_GT (f.line.clock, clock);

    // Stopping: no step lit.
    b.running (false);
    f.line.tick (b, now += 33.0, true);
    EXPECT_EQ (f.line.playStep, -1);
}

TEST (LineView, TheTickPacesRepaintsByTheRate)
{
    Fixture f;
    ViewBuilder idle;
    double now = 5000.0;

    // 30 FPS: every tick; 15 FPS: every second tick, at twice the step.
    f.line.rate = 0;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (f.line.tick (idle, now += 33.0, true));
    f.line.rate = 1;
    int painted = 0;
    for (int i = 0; i < 8; ++i)
    {
        const bool p = f.line.tick (idle, now += 33.0, true);
        painted += p ? 1 : 0;
        // Time adds up over a skipped tick: 0.033 s on it, then 0.066 s on the painted one. The
        // picture therefore moves at the same speed at half the frame rate.
        EXPECT_NEAR (f.line.dt, p ? 0.066f : 0.033f, 1.0e-5f);
    }
    EXPECT_EQ (painted, 4);

    // STILL: only while a zone is dragged or a name deciphers.
    f.line.rate = 2;
    EXPECT_FALSE (f.line.tick (idle, now += 33.0, true));
    const auto at = f.onWire (0, 0.2f);
    f.mouse.down (at);
    // A press counts as a drag before the pointer has moved at all.
    EXPECT_TRUE (f.line.tick (idle, now += 33.0, true));
    f.mouse.drag (at + juce::Point<float> (0, -10));
    f.mouse.up (at + juce::Point<float> (0, -10), Mouse::left(), true);
    // The name shown after release is timed by the real high-resolution counter, not by the
    // invented time, so the following ticks must be given times from that clock.
    const double hiRes = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (f.line.glosta.running (hiRes));
    EXPECT_TRUE (f.line.tick (idle, hiRes, true));
    EXPECT_FALSE (f.line.tick (idle, f.line.glosta.end + 1.0, true));

    // Not showing: nothing painted and no time passes.
    f.line.rate = 0;
    const double clock = f.line.clock;
    EXPECT_FALSE (f.line.tick (idle, f.line.glosta.end + 40.0, false));
    EXPECT_EQ (f.line.dt, 0.0f);
    EXPECT_EQ (f.line.clock, clock);
}

TEST (LineView, AHeldPictureSaysSoAtTheTopRight)
{
    Fixture f;
    const juce::Rectangle<float> corner (700, 0, 228, 24);
    const auto moving = varo::test::Picture::of (f.line);
    f.line.hold = true;
    const auto held = varo::test::Picture::of (f.line);
    // The plate's text: bright ink where the moving picture has none.
    const auto ink = juce::Colour (0xFFE0E0E0);
    // Nothing ticks between the two pictures, so the hold is their only difference. The margin of
    // 20 pixels keeps a few stray bright ones from passing as text.
    EXPECT_GT (held.countNear (corner, ink, 40), moving.countNear (corner, ink, 40) + 20);
}

TEST (LineView, TheCensusCountsTheLanesOfEachHouse)
{
    State s {};
    // House is the rounded sound divided by 8: 0 and 1 fall in the first, 9 to 11 in the second,
    // and 26, 26.4 and 31 in the fourth. The third has no lane and is left out of the text.
    const float sounds[8] = { 0, 1, 9, 10, 11, 26, 26.4f, 31 };
    for (int lane = 0; lane < 8; ++lane)
        s[(size_t) soundSlot (lane)] = sounds[lane];
    EXPECT_EQ (ui::housesCensus (s), varo::utf8 ("\xe2\x97\x8f YEMBA 2   \xe2\x96\xa0 ZUNTAR 3   \xe2\x97\x86 QUELIMAR 3"));
}

TEST (LineView, OnTheDesktopTheTickSeesItShowAndARightClickOpensTheMidiMenu)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
        GTEST_SKIP() << "needs a display";

    Fixture f;
    f.line.setTopLeftPosition (100, 100);
    f.line.addToDesktop (0);
    f.line.setVisible (true);
    ViewBuilder idle;
    // This form of tick finds out the time and the visibility by itself, which is why the view
    // must really be on the desktop.
    EXPECT_TRUE (f.line.tick (idle));
    const double clock = f.line.clock;
    EXPECT_TRUE (f.line.tick (idle));
    EXPECT_GT (f.line.clock, clock);

    f.mouse.down (f.onWire (5, 0.25f), Mouse::right());
    // Dismissing returns true only if a menu was open, which is the proof that the right click
    // opened one. Its result arrives through the message loop, so messages are pumped before
    // checking that nothing was said.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    varo::test::pumpMessages (100);
    EXPECT_TRUE (f.said.isEmpty()); // dismissed: nothing happens

    f.line.setVisible (false);
    EXPECT_FALSE (f.line.tick (idle));
    f.line.removeFromDesktop();
}

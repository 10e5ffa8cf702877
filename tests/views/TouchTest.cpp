// The interaction zones: hit priority, how a drag chooses its axis, fine drags, right-clicks,
// host change gestures and wheel steps, and the text plates.

#include "views/anima/Plate.h"
#include "views/anima/Touch.h"

#include "processor/VaroOrvataProcessor.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

namespace anima = varo::anima;
using varo::test::Mouse;

namespace
{

/** A host that counts what the protocol asks of it. */
struct Host : anima::Host
{
    int resets = 0, endings = 0, redraws = 0, hovers = 0, doubleClicks = 0;
    juce::MouseCursor::StandardCursorType cursor = juce::MouseCursor::NormalCursor;

    // Resets and endings are counted apart, since a reset need not end a gesture and the tests ask
    // how many gestures were finished.
    void resetGesture (bool ending) override { ++resets; endings += ending ? 1 : 0; }
    void redraw() override { ++redraws; }
    void hoverChanged() override { ++hovers; }
    void showCursor (juce::MouseCursor::StandardCursorType type) override { cursor = type; }
    void doubleClicked() override { ++doubleClicks; }
};

/** Records the order of the host change gestures of parameters. */
struct Gestures : juce::AudioProcessorParameter::Listener
{
    std::vector<std::pair<int, bool>> events; // parameter index, starting

    // Value changes are left out on purpose: the list then holds starts and ends alone and can be
    // compared as a whole.
    void parameterValueChanged (int, float) override {}
    void parameterGestureChanged (int index, bool starting) override { events.push_back ({ index, starting }); }
};

/** A view to deliver events to, with one Touch over two overlapping zones and a third. */
struct Fixture
{
    VaroOrvataProcessor processor;
    juce::Component view;
    Mouse mouse { view };
    Host host;
    anima::Touch touch;
    std::vector<anima::Drag> drags;
    std::vector<juce::String> steps;
    std::vector<juce::Point<float>> presses;

    // The callbacks capture this, so a Fixture has to stay where it was built and must not be
    // copied or moved.
    Fixture()
    {
        view.setSize (400, 200);
        touch.onStep = [this] (const juce::String& label) { steps.push_back (label); };
        // 0 and 1 overlap on x 50..100; 1 moves two parameters on two axes; 2 is a one-axis zone.
        touch.zones.push_back (zone ("first", { 0, 0, 100, 100 }, false, 8));
        // The order of the list is the priority. At x = 120 this zone is hit without competition,
        // which is why many tests press there; x = 220 reaches the third.
        touch.zones.push_back (zone ("second", { 50, 0, 100, 100 }, true, 9));
        touch.zones.push_back (zone ("third", { 200, 0, 100, 100 }, false, 10));
    }

    anima::Zone zone (const juce::String& name, juce::Rectangle<float> area, bool twoAxes, int slot)
    {
        anima::Zone z;
        z.name = name;
        z.twoAxes = twoAxes;
        z.cursor = juce::MouseCursor::UpDownResizeCursor;
        z.hit = [area] (juce::Point<float> at) { return area.contains (at); };
        z.press = [this] (juce::Point<float> at) { presses.push_back (at); };
        // The value follows the vertical travel since the press: 40 px up gives 0.5 + 40 / 400 =
        // 0.6, held within 0 to 1. A two-axis zone moves slot and slot + 1 together, whichever
        // axis was chosen. touchParameter comes before the new value so that the host sees the
        // gesture begin before the parameter changes.
        z.drag = [this, slot, twoAxes] (const anima::Drag& d, anima::Touch& t) {
            drags.push_back (d);
            for (int s : twoAxes ? std::vector<int> { slot, slot + 1 } : std::vector<int> { slot })
            {
                auto* p = processor.slotParams[(size_t) s];
                t.touchParameter (*p);
                p->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, 0.5f - d.delta.y / 400.0f));
            }
        };
        z.label = [name] (int axis) { return name + (axis == 2 ? " SIDEWAYS" : " UP"); };
        // Axis 1 is the vertical one and gives slot itself; axis 2 is sideways and gives slot + 1.
        z.param = [this, slot] (int axis) { return processor.slotParams[(size_t) (slot + axis - 1)]; };
        return z;
    }

    juce::MouseEvent at (juce::Point<float> p, juce::ModifierKeys mods = Mouse::left()) const
    {
        return mouse.event (p, mods);
    }

    void down (juce::Point<float> p, juce::ModifierKeys mods = Mouse::left())
    {
        // The press point is stored before the event is built. Later drags are measured from it,
        // and dragTo does not set one.
        mouse.downAt = p;
        touch.mouseDown (host, mouse.event (p, mods));
    }
    void dragTo (juce::Point<float> p, juce::ModifierKeys mods = Mouse::left())
    {
        touch.mouseDrag (host, mouse.event (p, mods, 1, true));
    }
    void up (juce::Point<float> p) { touch.mouseUp (host, mouse.event (p, {})); }
};

} // namespace

TEST (Touch, EarlierZonesWinOverlapsAndMovesSetCursorAndHover)
{
    Fixture f;
    EXPECT_EQ (f.touch.hitTest ({ 75, 50 }), 0);
    EXPECT_EQ (f.touch.hitTest ({ 125, 50 }), 1);
    EXPECT_EQ (f.touch.hitTest ({ 175, 150 }), anima::Touch::none);

    f.touch.zones[0].hit = nullptr; // an empty hit function never hits
    EXPECT_EQ (f.touch.hitTest ({ 75, 50 }), 1);

    f.touch.mouseMove (f.host, f.at ({ 75, 50 }));
    EXPECT_EQ (f.touch.hover, 1);
    EXPECT_EQ (f.host.cursor, juce::MouseCursor::UpDownResizeCursor);
    EXPECT_EQ (f.host.hovers, 1);
    f.touch.mouseMove (f.host, f.at ({ 80, 50 })); // the same zone: nothing new
    EXPECT_EQ (f.host.hovers, 1);
    // Bare ground and leaving the view both have to clear the hover, or the zone would stay marked
    // with no pointer on it. The move also has to give back the normal cursor, which the zone had
    // replaced.
    f.touch.mouseMove (f.host, f.at ({ 175, 150 }));
    EXPECT_EQ (f.touch.hover, anima::Touch::none);
    EXPECT_EQ (f.host.cursor, juce::MouseCursor::NormalCursor);

    f.touch.mouseMove (f.host, f.at ({ 75, 50 }));
    f.touch.mouseExit (f.host);
    EXPECT_EQ (f.touch.hover, anima::Touch::none);
}

TEST (Touch, DragsChooseTheirAxisPastAThreshold)
{
    // A two-axis zone waits for about 5 px and goes sideways if |dx| is more than 1.4 |dy|: 8 by 5
    // is 1.6 and passes, 7 by 5 is just 1.4 and stays vertical. A one-axis zone waits for 2 px and
    // reports axis 1, even in the two Shift rows, where the mouse moves purely sideways and its
    // travel counts for a quarter.
    const struct
    {
        juce::Point<float> from, to;
        bool shift;
        int axis; // 0: nothing moves yet
    } cases[] = {
        { { 120, 50 }, { 122.9f, 47.2f }, false, 0 },    // two axes, 4 px diagonally
        { { 120, 50 }, { 126, 46 }, false, 2 },          // past 5 px, |dx| = 1.5 |dy|
        { { 120, 50 }, { 124.4f, 46.6f }, false, 1 },    // rounded to 4 by 3 first: vertical
        { { 120, 50 }, { 127, 55 }, false, 1 },          // |dx| = 1.4 |dy| exactly: vertical
        { { 120, 50 }, { 128, 55 }, false, 2 },
        { { 120, 50 }, { 120, 56 }, false, 1 },
        { { 220, 50 }, { 220, 51.4f }, false, 0 },       // one axis, 1 px
        { { 220, 50 }, { 220, 52 }, false, 1 },          // one axis, 2 px
        { { 220, 50 }, { 227, 50 }, true, 0 },           // Shift: 7 px of travel is 1.75
        { { 220, 50 }, { 228, 50 }, true, 1 },           // Shift: 8 px of travel is 2
    };
    for (const auto& c : cases)
    {
        // A new fixture for each row, because the chosen axis and the recorded lists would
        // otherwise carry over into the next one.
        Fixture f;
        const auto mods = c.shift ? Mouse::with (Mouse::left(), juce::ModifierKeys::shiftModifier) : Mouse::left();
        f.down (c.from, mods);
        f.dragTo (c.to, mods);
        EXPECT_EQ (f.touch.drag.axis, c.axis) << c.to.toString();
        // The move that crosses the threshold is itself delivered, so a single move gives one drag
        // and one named step. Below the threshold there is neither.
        EXPECT_EQ (f.drags.size(), c.axis == 0 ? 0u : 1u) << c.to.toString();
        EXPECT_EQ (f.steps.size(), c.axis == 0 ? 0u : 1u) << c.to.toString();
        f.up (c.to);
    }
}

TEST (Touch, AGestureOpensOneNamedStepAndKeepsItsAxis)
{
    Fixture f;
    f.down ({ 120, 50 });
    ASSERT_EQ (f.presses.size(), 1u);
    f.dragTo ({ 130, 51 });  // sideways
    f.dragTo ({ 131, 90 });  // then down: the axis stays
    f.dragTo ({ 120, 130 });
    // The first move, 10 by 1 px, settles the axis and names the step. The later ones would count
    // as vertical if judged by themselves, but they change neither the axis nor the name.
    EXPECT_EQ (f.steps, std::vector<juce::String> { "second SIDEWAYS" });
    ASSERT_EQ (f.drags.size(), 3u);
    EXPECT_EQ (f.drags.back().axis, 2);
    // The delta runs from the press point, not from the previous move, and the threshold is not
    // taken off: 130 - 50 = 80.
    EXPECT_EQ (f.drags.back().delta, juce::Point<float> (0, 80));
    EXPECT_EQ (f.drags.back().position, juce::Point<float> (120, 130));
    EXPECT_FALSE (f.drags.back().wheel);

    f.up ({ 120, 130 });
    // The next gesture depends on this clean-up: it has to find no active zone and no name given,
    // so that it can choose its own axis and open its own step.
    EXPECT_EQ (f.touch.active, anima::Touch::none);
    EXPECT_FALSE (f.touch.named);
    EXPECT_EQ (f.host.endings, 1);

    // A press released without moving moves nothing and names nothing.
    f.down ({ 120, 50 });
    f.up ({ 120, 50 });
    EXPECT_EQ (f.steps.size(), 1u);
    EXPECT_EQ (f.drags.size(), 3u);
}

TEST (Touch, EveryMovedParameterGetsOneGestureEndedInTheOrderItBegan)
{
    Fixture f;
    Gestures gestures;
    auto* tune = f.processor.slotParams[9];
    auto* decay = f.processor.slotParams[10];
    tune->addListener (&gestures);
    decay->addListener (&gestures);

    f.down ({ 120, 50 });
    // From 56 to 116 by 4 makes 16 moves, and each one touches both parameters. The host may still
    // see just one begin for each, and the ends come at the release in the order of the begins,
    // not in reverse.
    for (int y = 56; y < 120; y += 4)
        f.dragTo ({ 120, (float) y });
    f.up ({ 120, 120 });

    const std::vector<std::pair<int, bool>> expected = {
        { tune->getParameterIndex(), true }, { decay->getParameterIndex(), true },
        { tune->getParameterIndex(), false }, { decay->getParameterIndex(), false } };
    EXPECT_EQ (gestures.events, expected);
    EXPECT_TRUE (f.touch.touched.empty());
    // The listener is declared after the fixture and so is destroyed before the processor. Taking
    // it off first keeps the parameters from holding a pointer to a dead object.
    tune->removeListener (&gestures);
    decay->removeListener (&gestures);
}

TEST (Touch, RightClicksOpenTheMenuOfTheVerticalParameterAndNeverDrag)
{
    for (const auto mods : { Mouse::right(), Mouse::with (Mouse::left(), juce::ModifierKeys::ctrlModifier) })
    {
        Fixture f;
        juce::RangedAudioParameter* asked = nullptr;
        f.touch.onMenu = [&asked] (juce::RangedAudioParameter* p, const juce::MouseEvent&) { asked = p; };

        f.down ({ 120, 50 }, mods);
        // The zone has two axes, but the menu is for axis 1, hence slot 9 and not 10. The zone is
        // not told of the press and does not become active, so the drag that follows has nothing
        // to move.
        EXPECT_EQ (asked, f.processor.slotParams[9]);
        EXPECT_EQ (f.touch.active, anima::Touch::none);
        EXPECT_TRUE (f.presses.empty());
        f.dragTo ({ 120, 90 }, mods);
        EXPECT_TRUE (f.drags.empty());

        // A right-button drag after a left press is ignored as well.
        f.down ({ 120, 50 });
        // This time a zone is active from the left press, so it is the button held during the drag
        // that has to stop it.
        f.dragTo ({ 120, 90 }, Mouse::right());
        EXPECT_TRUE (f.drags.empty());
    }
}

TEST (Touch, EachWheelEventIsAWholeGestureNamedByTheVerticalAxis)
{
    Fixture f;
    Gestures gestures;
    auto* tune = f.processor.slotParams[9];
    tune->addListener (&gestures);

    // The braces set the other fields to zero, so there is no sideways movement in the event.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 0.5f;
    // One unit of the wheel counts as 60 px, so 0.5 gives a delta of -30, which the fixture's zone
    // turns into 0.5 + 30 / 400 = 0.575. The event runs through a press, a drag and an ending in
    // one call, and leaves no touched parameter or readout behind.
    f.touch.mouseWheelMove (f.host, f.at ({ 120, 50 }), wheel);
    f.touch.mouseWheelMove (f.host, f.at ({ 120, 50 }, Mouse::with ({}, juce::ModifierKeys::shiftModifier)), wheel);

    EXPECT_EQ (f.steps, (std::vector<juce::String> { "second UP", "second UP" }));
    ASSERT_EQ (f.drags.size(), 2u);
    EXPECT_TRUE (f.drags[0].wheel);
    EXPECT_EQ (f.drags[0].axis, 1);
    EXPECT_FLOAT_EQ (f.drags[0].delta.y, -30.0f); // scrolling up moves like dragging up
    EXPECT_FLOAT_EQ (f.drags[1].delta.y, -7.5f);  // Shift: a quarter
    EXPECT_EQ (f.presses.size(), 2u);
    // The listener sits on slot 9 alone. The zone moves slot 10 as well, but its gestures are not
    // in this list.
    EXPECT_EQ (gestures.events.size(), 4u);       // begin and end, twice
    EXPECT_TRUE (f.touch.touched.empty());
    EXPECT_TRUE (f.touch.readout.isEmpty());
    EXPECT_EQ (f.host.endings, 2);

    f.touch.mouseWheelMove (f.host, f.at ({ 175, 150 }), wheel); // on no zone: nothing
    EXPECT_EQ (f.drags.size(), 2u);
    tune->removeListener (&gestures);
}

TEST (Touch, DoubleClicksGoToHoldOnAZoneElseToTheHost)
{
    Fixture f;
    int holds = 0;
    // A hold needs both the callback and a zone under the pointer. If either is absent the
    // double-click falls through to the host, so these three calls give one hold and two host
    // calls.
    f.touch.mouseDoubleClick (f.host, f.at ({ 120, 50 }));
    EXPECT_EQ (f.host.doubleClicks, 1); // no onHold set
    f.touch.onHold = [&holds] { ++holds; };
    f.touch.mouseDoubleClick (f.host, f.at ({ 120, 50 }));
    f.touch.mouseDoubleClick (f.host, f.at ({ 175, 150 }));
    EXPECT_EQ (holds, 1);
    EXPECT_EQ (f.host.doubleClicks, 2);
}

TEST (Plate, DrawsNothingForAnEmptyTextAndEndsRightAlignedPlatesPastX)
{
    anima::Ink ink;
    ink.plate = juce::Colour (0xFF101010);
    ink.text = juce::Colour (0xFFE0E0E0);
    const auto font = juce::Font (12.0f);

    const auto empty = varo::test::Picture::draw (200, 60, 1.0f, [&] (juce::Graphics& g) {
        anima::plates::plate (g, {}, 100, 40, font, ink, true, false, false);
    });
    // An empty text must not leave a bare plate behind, so the whole picture is checked and not
    // just the area around the given point.
    EXPECT_EQ (empty.countPainted ({ 0, 0, 200, 60 }), 0);

    const auto right = varo::test::Picture::draw (200, 60, 1.0f, [&] (juce::Graphics& g) {
        anima::plates::plate (g, "TONE  +0.20", 150, 40, font, ink, true, false, false);
    });
    // The plate ends 4 px right of x and its text area ends at y: 14 high (raised), 3 below.
    EXPECT_GT (right.countPainted ({ 150, 30, 4, 6 }), 0);
    // These three areas fence the plate in: nothing from x = 150 + 4 rightwards, nothing from y =
    // 44, one row below its lower edge at 40 + 3, and nothing above 40 - 14 = 26.
    EXPECT_EQ (right.countPainted ({ 154, 0, 46, 60 }), 0);
    EXPECT_EQ (right.countPainted ({ 0, 44, 200, 16 }), 0);
    EXPECT_EQ (right.countPainted ({ 0, 0, 200, 26 }), 0);
    EXPECT_GT (right.countNear ({ 80, 27, 70, 16 }, ink.text, 60), 5); // legible text on it
}

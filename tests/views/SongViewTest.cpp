// The song view: what clicks, shift-clicks, the wheel and double-clicks change, the names of
// their undo steps and their status lines, the summary line, and the playing slot's picture.

#include "views/SongView.h"

#include "look/Skins.h"
#include "views/EditRig.h"
#include "views/ViewHarness.h"
#include "views/ViewKit.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using varo::test::EditRig;
using varo::test::Mouse;
using Part = ui::SongView::Part;

namespace
{
// A song view of 742 by 194 px on a real processor, with a mouse that delivers events to it. The
// members must keep their declared order: the view is built on the rig's processor and the mouse
// on the view. The view's two callbacks fill said and opened, which is how a test sees what the
// view reported.
struct Song
{
    EditRig rig;
    ui::SongView song { rig.p() };
    Mouse mouse { song };
    juce::StringArray said;
    int opened = -1;

    static constexpr float kWidth = 742.0f, kHeight = 194.0f;
    static constexpr float sw = kWidth / 32.0f;

    Song()
    {
        song.setBounds (0, 0, (int) kWidth, (int) kHeight);
        song.say = [this] (const juce::String& line) { said.add (line); };
        song.onOpenPattern = [this] (int pattern) { opened = pattern; };
        // Four slots: A x1, B x2, C x3, D x4.
        auto s = rig.p().liveValues();
        s[slot::songLength] = 4.0f;
        // All 32 slots are filled, not just the four inside the song, so a test that reaches past
        // the end knows what it finds there: index 9 holds 9 % 4 = 1, which is B, with 2 repeats.
        for (int k = 0; k < 32; ++k)
        {
            s[(size_t) songSlot (k)] = (float) (k % 4);
            s[(size_t) songSlot (k) + 1] = (float) (k % 4 + 1);
        }
        // The tests count undo steps from here: this edit is not among them, since the first
        // effective click is expected to bring steps() to 1.
        rig.edit (s);
    }

    static juce::Point<float> number (int slot) { return { (slot + 0.5f) * sw, 8.0f }; }
    static juce::Point<float> letter (int slot) { return { (slot + 0.5f) * sw, 60.0f }; }
    static juce::Point<float> repeats (int slot) { return { (slot + 0.5f) * sw, 150.0f }; }

    // A slot takes two neighbouring values: the pattern, with 0 for A, and right after it the
    // repeats.
    int pattern (int slot) { return (int) rig.value (songSlot (slot)); }
    int repeatsOf (int slot) { return (int) rig.value (songSlot (slot) + 1); }
    int length() { return (int) rig.value (slot::songLength); }

    static juce::ModifierKeys shift() { return Mouse::with (Mouse::left(), juce::ModifierKeys::shiftModifier); }
};
} // namespace

TEST (SongView, TheNumberStripSetsTheSongLengthAsItsOwnStep)
{
    Song t;
    // The cases run in this order on one song. The clicked slot becomes the last one, so index 4
    // gives 5 slots, and Shift makes no difference here.
    const struct { int slot; bool shift; int length; const char* label; const char* line; } cases[] = {
        { 4, false, 5, "SONG  5 SLOTS", "SONG  |  5 SLOTS  |  UNDO TAKES IT BACK" },
        { 11, true, 12, "SONG  12 SLOTS", "SONG  |  12 SLOTS  |  UNDO TAKES IT BACK" },
        { 0, false, 1, "SONG  1 SLOT", "SONG  |  1 SLOT  |  UNDO TAKES IT BACK" },
    };
    for (const auto& c : cases)
    {
        t.mouse.click (Song::number (c.slot), c.shift ? Song::shift() : Mouse::left());
        EXPECT_EQ (t.length(), c.length);
        EXPECT_EQ (t.rig.label(), c.label);
        EXPECT_EQ (t.said.strings.getLast(), c.line);
    }
    EXPECT_EQ (t.rig.steps(), 3);
    // Three clicks are three steps, so one undo goes from 1 back to 12 and not to the fixture's 4.
    ASSERT_TRUE (t.rig.p().undoManager.undo());
    EXPECT_EQ (t.length(), 12);
}

TEST (SongView, PatternAndRepeatsStepUpAndDownWithinTheirRanges)
{
    Song t;
    t.rig.edit (songSlot (2) + 1, 16.0f);
    // The rows build on one another. Patterns wrap round through 0 to 7, so Shift takes A to H and
    // a plain click takes it back. Repeats move by one and stop at 1 and 16.
    const struct { juce::Point<float> at; bool shift; int slot; int pattern, repeats; const char* label; } cases[] = {
        { Song::letter (0), true, 0, 7, 1, "SONG 1  H x 1" },  // A down to H
        { Song::letter (0), false, 0, 0, 1, "SONG 1  A x 1" }, // H up to A
        { Song::letter (1), false, 1, 2, 2, "SONG 2  C x 2" },
        { Song::repeats (1), false, 1, 2, 3, "SONG 2  C x 3" },
        { Song::repeats (1), true, 1, 2, 2, "SONG 2  C x 2" },
    };
    int steps = 0;
    for (const auto& c : cases)
    {
        t.mouse.click (c.at, c.shift ? Song::shift() : Mouse::left());
        EXPECT_EQ (t.pattern (c.slot), c.pattern) << c.label;
        EXPECT_EQ (t.repeatsOf (c.slot), c.repeats) << c.label;
        EXPECT_EQ (t.rig.label(), c.label);
        EXPECT_EQ (t.rig.steps(), ++steps) << c.label;
    }
    EXPECT_EQ (t.said.strings.getLast(), "SONG 2  |  C x 2");

    // At a stop nothing changes and no step is added, but the slot is still reported.
    t.mouse.click (Song::repeats (2));
    // Had repeats wrapped like patterns, 16 would have become 1 here and 1 would become 16 below.
    // The step count matters too: an empty step would make a later undo seem to do nothing.
    EXPECT_EQ (t.repeatsOf (2), 16);
    t.mouse.click (Song::repeats (0), Song::shift());
    EXPECT_EQ (t.repeatsOf (0), 1);
    EXPECT_EQ (t.rig.steps(), steps);
    EXPECT_EQ (t.said.strings.getLast(), "SONG 1  |  A x 1");
    EXPECT_EQ (t.length(), 4) << "edits inside the song leave its length";
}

TEST (SongView, EditingASlotPastTheEndLengthensTheSongInTheSameStep)
{
    Song t;
    // Slot index 9 starts as B x 2, outside the song. The click makes it C and the length 9 + 1 =
    // 10. Both belong in one step, because the single undo below has to restore them together.
    t.mouse.click (Song::letter (9));
    EXPECT_EQ (t.length(), 10);
    EXPECT_EQ (t.pattern (9), 2);
    EXPECT_EQ (t.rig.label(), "SONG 10  C x 2");
    EXPECT_EQ (t.rig.steps(), 1);

    ASSERT_TRUE (t.rig.p().undoManager.undo());
    EXPECT_EQ (t.length(), 4);
    EXPECT_EQ (t.pattern (9), 1);
}

TEST (SongView, ADoubleClickOnALetterOpensItsPatternAsItWas)
{
    Song t;
    t.mouse.click (Song::repeats (3)); // an earlier step that must stay
    const auto before = t.rig.p().liveValues();

    // The first half of a double-click arrives as an ordinary click and has already moved C to D
    // when the second press comes with a click count of 2. The view has to take that step back
    // before it opens the pattern, or it would open 3 instead of 2. The label of slot 4 shows that
    // the undo went no further.
    t.mouse.click (Song::letter (2));
    EXPECT_EQ (t.pattern (2), 3);
    t.mouse.down (Song::letter (2), Mouse::left(), 2);
    EXPECT_EQ (t.pattern (2), 2);
    EXPECT_EQ (t.opened, 2);
    EXPECT_EQ (t.rig.p().liveValues(), before);
    EXPECT_EQ (t.rig.label(), "SONG 4  D x 5");

    // A second click whose first click made no step of this view's undoes nothing.
    t.opened = -1;
    // Here the latest step is not the view's own, as it is opened by hand and sets a grid cell.
    // Label and cell must both survive, so the view cannot simply undo whatever came last.
    varo::orvata::ui::openStep (t.rig.p(), "LANE 1  A1  ON");
    t.rig.p().paintStep (0, 0, 0, 1);
    t.mouse.down (Song::letter (1), Mouse::left(), 2);
    EXPECT_EQ (t.opened, 1);
    EXPECT_EQ (t.rig.label(), "LANE 1  A1  ON");
    EXPECT_EQ (t.rig.p().getStep (0, 0, 0), 1);
}

TEST (SongView, TheWheelGathersSmallMovementsIntoOneStep)
{
    Song t;
    // A notch of this platform's wheel is one step.
    t.mouse.wheel (Song::letter (1), 50.0f / 256.0f);
    EXPECT_EQ (t.pattern (1), 2);
    t.mouse.wheel (Song::repeats (1), -50.0f / 256.0f);
    EXPECT_EQ (t.repeatsOf (1), 1);
    EXPECT_EQ (t.rig.steps(), 2);

    // Fine movements gather across slots and rows; the step lands where the mouse is then.
    for (const auto& at : { Song::letter (5), Song::repeats (6), Song::letter (7) })
        t.mouse.wheel (at, 0.05f);
    // Three movements of 0.05 make 0.15, short of the 50 / 256, or about 0.195, of a notch. The
    // fourth makes 0.2, and slot index 3, under the mouse at that moment, goes from 4 repeats to
    // 5.
    EXPECT_EQ (t.rig.steps(), 2);
    t.mouse.wheel (Song::repeats (3), 0.05f);
    EXPECT_EQ (t.repeatsOf (3), 5);
    EXPECT_EQ (t.rig.steps(), 3);
    // The surplus of about 0.005 is dropped, not carried into the next step.
    EXPECT_EQ (t.song.wheel, 0.0f);

    // Over the number strip and the summary line the wheel does nothing.
    t.mouse.wheel (Song::number (2), 1.0f);
    t.mouse.wheel ({ 100.0f, Song::kHeight - 8.0f }, 1.0f);
    EXPECT_EQ (t.rig.steps(), 3);
}

TEST (SongView, PopupClicksAndClicksBelowTheRowsDoNothing)
{
    Song t;
    const auto before = t.rig.p().liveValues();
    // Taken for plain clicks, the first would turn slot 2 to C and the second would make the song
    // 9 slots long. Control with the left button is a popup click by the macOS convention. Even
    // the status line stays silent, unlike at a stop, where the slot is still reported.
    t.mouse.click (Song::letter (1), Mouse::right());
    t.mouse.click (Song::number (8), Mouse::with (Mouse::left(), juce::ModifierKeys::ctrlModifier));
    t.mouse.click ({ 100.0f, Song::kHeight - 8.0f });
    EXPECT_EQ (t.rig.p().liveValues(), before);
    EXPECT_EQ (t.rig.steps(), 0);
    EXPECT_TRUE (t.said.isEmpty());
}

TEST (SongView, TheSummaryLineCountsTheSongAndSaysWhereItIs)
{
    Song t;
    auto s = t.rig.p().liveValues();
    s[slot::length] = 16.0f;
    s[slot::songLoop] = 1.0f;
    s[slot::play] = 0.0f;
    // The repeats add up to 1 + 2 + 3 + 4 = 10 rounds, and 10 * 16 = 160 steps. The second call
    // has one slot with one round of 5 steps.
    EXPECT_EQ (ui::SongView::summaryLine (s), "4 SLOTS, 10 TIMES ROUND (160 STEPS), THEN FROM THE TOP");
    s[slot::songLength] = 1.0f;
    s[slot::songLoop] = 0.0f;
    s[slot::length] = 5.0f;
    EXPECT_EQ (ui::SongView::summaryLine (s), "1 SLOT, 1 TIMES ROUND (5 STEPS), THEN SILENCE");

    const View stopped;
    // Slot and round count from 0, so (2, 1) reads as SLOT 3 and 2 OF 3, where the last 3 is that
    // slot's repeats in s. A running view gets its place even though play is 0; the hint about
    // PLAY is for the stopped one.
    const View playing = varo::test::ViewBuilder().running().song (2, 1).pattern (2);
    const View ended = varo::test::ViewBuilder().running().song (3, 0, true);
    EXPECT_EQ (ui::SongView::whereLine (s, stopped), "PLAY IS NOT ON SONG: SET PLAY TO SONG TO HEAR IT");
    EXPECT_EQ (ui::SongView::whereLine (s, playing), "SLOT 3  C  2 OF 3");
    EXPECT_EQ (ui::SongView::whereLine (s, ended), "THE SONG HAS ENDED");
    s[slot::play] = (float) kPlaySong;
    EXPECT_EQ (ui::SongView::whereLine (s, stopped), "");
}

TEST (SongView, ThePlayingSlotLightsUpAndCountsItsRepeats)
{
    Song t;
    const auto& pal = currentPalette();
    t.song.view = varo::test::ViewBuilder().running().song (3, 1).pattern (3);
    const auto picture = varo::test::Picture::of (t.song, 1.75f);

    const auto body = [] (int slot) { return juce::Rectangle<float> (slot * Song::sw + 4.0f, 20.0f, Song::sw - 8.0f, 150.0f); };
    EXPECT_GT (picture.countNear (body (3), pal.c4.brighter (0.12f), 0), 1000);
    EXPECT_LT (picture.countNear (body (2), pal.c4.brighter (0.12f), 0), 5) << "only where a letter's edge blends";

    // Slot 4 repeats four times and plays its second: two dots lit, two not.
    const float ph = 156.0f * 0.62f, rem = 156.0f - ph;
    // The two heights add up to 156 again, so the dots are looked for in a band 4 px high from y =
    // 16 + 156 - 8 = 164. Slot index 1 does not play and serves as the control.
    const juce::Rectangle<float> dots (3 * Song::sw, 16.0f + ph + rem - 8.0f, Song::sw, 4.0f);
    const juce::Rectangle<float> dotsOfSlot2 (1 * Song::sw, 16.0f + ph + rem - 8.0f, Song::sw, 4.0f);
    EXPECT_GT (picture.countNear (dots, pal.c10, 30), 6);
    EXPECT_EQ (picture.countNear (dotsOfSlot2, pal.c10, 30), 0);

    // The end of the song: a bar on the right edge of slot 4.
    EXPECT_GT (picture.countNear ({ 4 * Song::sw - 1.0f, 30.0f, 2.0f, 100.0f }, pal.c10, 4), 100);
}

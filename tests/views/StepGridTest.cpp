// The step grid: what a click, a drag and a name press write, how the undo steps are named,
// what sounds, and what the painting shows of the playing step, the pattern length and mutes.

#include "views/StepGrid.h"

#include "look/Skins.h"
#include "views/EditRig.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using varo::test::EditRig;
using varo::test::Mouse;

namespace
{
// A step grid of 742 by 216 px with its processor and mouse. Lane names take the left 66 px and
// the number strip the top 14, which leaves cells of 676 / 16 = 42.25 by 202 / 8 = 25.25 px. The
// rig is declared first because the grid is built on its processor, and the mouse on the grid.
struct Grid
{
    EditRig rig;
    ui::StepGrid grid { rig.p() };
    Mouse mouse { grid };

    Grid() { grid.setBounds (0, 0, 742, 216); }

    static constexpr float cw = (742.0f - 66.0f) / 16.0f;
    static constexpr float rh = (216.0f - 14.0f) / 8.0f;

    /** The centre of a cell, and a point on a lane's name. */
    static juce::Point<float> cell (int step, int lane) { return { 66.0f + (step + 0.5f) * cw, 14.0f + (lane + 0.5f) * rh }; }
    static juce::Point<float> name (int lane) { return { 30.0f, 14.0f + (lane + 0.5f) * rh }; }
};
} // namespace

TEST (StepGrid, AClickCyclesTheCellAsOneNamedStepAndSoundsWhileStopped)
{
    Grid t;
    t.grid.pattern = 2;
    // The first three rows walk one cell through off, on, accent and back to off, so their order
    // matters; the last takes the far corner. Names count from 1: lane 2, pattern 2, step 4 reads
    // LANE 3  C5. Clearing a cell is silent.
    const struct { int lane, step; int before, after; const char* label; float sound; } cases[] = {
        { 2, 4, 0, 1, "LANE 3  C5  ON", 0.75f },
        { 2, 4, 1, 2, "LANE 3  C5  ACCENT", 1.0f },
        { 2, 4, 2, 0, "LANE 3  C5  OFF", 0.0f },
        { 7, 15, 0, 1, "LANE 8  C16  ON", 0.75f },
    };
    int steps = 0;
    for (const auto& c : cases)
    {
        ASSERT_EQ (t.rig.p().getStep (c.lane, 2, c.step), c.before) << c.label;
        // Mind the order of arguments: cell takes step, lane, while getStep and paintStep take
        // lane, pattern, step. Swapping them still compiles.
        t.mouse.click (Grid::cell (c.step, c.lane));
        EXPECT_EQ (t.rig.p().getStep (c.lane, 2, c.step), c.after) << c.label;
        // Each lane keeps a pattern as two neighbouring bit masks, on and accent. Step 4 is the
        // bit of value 16: an accent has it set in both masks, and switching off clears both.
        const int bit = 1 << c.step;
        EXPECT_EQ ((t.rig.mask (stepsSlot (c.lane, 2)) & bit) != 0, c.after > 0) << c.label;
        EXPECT_EQ ((t.rig.mask (stepsSlot (c.lane, 2) + 1) & bit) != 0, c.after == 2) << c.label;
        EXPECT_EQ (t.rig.label(), c.label);
        EXPECT_EQ (t.rig.steps(), ++steps) << "quick clicks are steps of their own";
        EXPECT_EQ (t.rig.takeAudition (c.lane), c.sound) << c.label;
        EXPECT_EQ (t.rig.p().getStep (c.lane, 0, c.step), 0) << "only the edited pattern changes";
    }

    // Undo walks back one click at a time.
    ASSERT_TRUE (t.rig.p().undoManager.undo());
    // The first undo takes back the click on lane 8 and leaves the OFF click as the latest step;
    // the second undoes that one, and the accent (2) returns.
    EXPECT_EQ (t.rig.p().getStep (7, 2, 15), 0);
    EXPECT_EQ (t.rig.label(), "LANE 3  C5  OFF");
    ASSERT_TRUE (t.rig.p().undoManager.undo());
    EXPECT_EQ (t.rig.p().getStep (2, 2, 4), 2);
}

TEST (StepGrid, WhileTheSequencerRunsAClickIsSilentAndANameStillSounds)
{
    Grid t;
    t.rig.transport (true);
    ASSERT_TRUE (t.rig.p().engine.isRunning());

    // While the sequencer runs the cell is still written, but neither the first click nor the
    // accent click sounds. A name press writes nothing, so sounding its lane is its whole effect,
    // and it does so here too, louder with Shift.
    t.mouse.click (Grid::cell (3, 1));
    EXPECT_EQ (t.rig.p().getStep (1, 0, 3), 1);
    EXPECT_EQ (t.rig.takeAudition (1), 0.0f);
    t.mouse.click (Grid::cell (3, 1));
    EXPECT_EQ (t.rig.takeAudition (1), 0.0f);

    t.mouse.click (Grid::name (5));
    EXPECT_EQ (t.rig.takeAudition (5), 0.75f);
    t.mouse.click (Grid::name (5), Mouse::with (Mouse::left(), juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (t.rig.takeAudition (5), 1.0f);
}

TEST (StepGrid, AClickOnAStoppedGridIsHeardAtTheNextBlock)
{
    Grid t;
    t.rig.transport (false);
    t.mouse.click (Grid::cell (0, 4));
    t.mouse.click (Grid::name (6));
    // Cleared after the clicks and before the block, so the count covers what this block starts
    // and nothing earlier.
    t.rig.probe.startCount = 0;
    t.rig.block();
    ASSERT_EQ (t.rig.probe.startCount, 2);
    // The order of the two starts is left open: 4 + 6 = 10 either way. A cell switched on and a
    // plain name press both sound at 0.75, so the velocity check holds for whichever comes first.
    EXPECT_EQ (t.rig.probe.starts[0].lane + t.rig.probe.starts[1].lane, 10);
    EXPECT_FLOAT_EQ (t.rig.probe.starts[0].velocity, 0.75f);
}

TEST (StepGrid, ADragPaintsTheClickedValueAsOneStepNamedAfterThePattern)
{
    Grid t;
    t.grid.pattern = 3;
    t.rig.p().paintStep (0, 3, 2, 1); // already what the drag paints: left alone
    t.rig.p().paintStep (0, 3, 3, 2);
    // The prepared cells must not stay in the history, or they could be counted as steps beside
    // the drag.
    t.rig.p().undoManager.clearUndoHistory();

    // From step 0 across to step 5 of lane 0, back and forth inside cells on the way.
    t.mouse.down (Grid::cell (0, 0));
    EXPECT_EQ (t.rig.label(), "LANE 1  D1  ON");
    t.mouse.drag (Grid::cell (0, 0) + juce::Point<float> (5, 3));
    EXPECT_EQ (t.rig.label(), "LANE 1  D1  ON") << "a drag inside its first cell keeps the click's name";
    // The second move of each round stays inside the cell, whose half size is about 21 by 12.6 px,
    // and so adds nothing. Leaving the first cell is what turns the click's name into PAINT  D.
    for (int s = 1; s <= 5; ++s)
    {
        t.mouse.drag (Grid::cell (s, 0));
        t.mouse.drag (Grid::cell (s, 0) + juce::Point<float> (-4, 2));
    }
    t.mouse.up (Grid::cell (5, 0), Mouse::left(), true);

    for (int s = 0; s <= 5; ++s)
        EXPECT_EQ (t.rig.p().getStep (0, 3, s), 1) << s;
    EXPECT_EQ (t.rig.p().getStep (0, 3, 6), 0);
    EXPECT_EQ (t.rig.label(), "PAINT  D");
    EXPECT_EQ (t.rig.steps(), 1);
    EXPECT_EQ (t.rig.takeAudition (0), 0.75f) << "the click sounded, the drag did not add to it";

    // The whole stroke goes back at once, and to what the cells held before: step 2 is still on,
    // the overwritten accent at step 3 returns, and the others are off.
    ASSERT_TRUE (t.rig.p().undoManager.undo());
    EXPECT_EQ (t.rig.p().getStep (0, 3, 0), 0);
    EXPECT_EQ (t.rig.p().getStep (0, 3, 2), 1);
    EXPECT_EQ (t.rig.p().getStep (0, 3, 3), 2);
    EXPECT_EQ (t.rig.p().getStep (0, 3, 5), 0);
}

TEST (StepGrid, GesturesThatStartOffTheCellsOrAskForAMenuWriteNothing)
{
    Grid t;
    const auto before = t.rig.p().liveValues();
    using M = juce::ModifierKeys;
    // The place of the press decides the gesture: from a name, or from y = 6 above the cells, the
    // drag crosses cells without writing to them. The sound of lane 2 is the one effect expected
    // here.
    t.mouse.dragFromTo (Grid::name (2), Grid::cell (6, 2));
    t.mouse.dragFromTo ({ 200.0f, 6.0f }, Grid::cell (9, 3)); // the number strip
    t.mouse.dragFromTo (Grid::cell (1, 1), Grid::cell (4, 1), 4, Mouse::right());
    t.mouse.dragFromTo (Grid::cell (1, 1), Grid::cell (4, 1), 4, Mouse::with (Mouse::left(), M::ctrlModifier));

    EXPECT_EQ (t.rig.p().liveValues(), before);
    EXPECT_EQ (t.rig.steps(), 0);
    EXPECT_EQ (t.rig.takeAudition (1), 0.0f);
    EXPECT_EQ (t.rig.takeAudition (2), 0.75f) << "the name press plays its lane";
}

TEST (StepGrid, PaintingShowsThePlayingColumnOnlyForTheEditedPattern)
{
    Grid t;
    // Set before the palette is read, because the expected colours are those of the current skin.
    // The setting lies outside the fixture and outlives the test, so a test that needs a certain
    // skin has to set it.
    currentSkin() = (int) Skin::NOCHE;
    const auto& pal = currentPalette();
    const auto strong = pal.c4.brighter (0.12f);
    const auto column = [] (int step) {
        return juce::Rectangle<float> (66.0f + step * Grid::cw + 4.0f, 14.0f, Grid::cw - 8.0f, 216.0f - 14.0f);
    };

    // The grid edits pattern 0. The three pictures show the same step and change one condition at
    // a time: first the edited pattern running, then pattern 1 running, then pattern 0 stopped.
    t.grid.view = varo::test::ViewBuilder().running().pattern (0).step (4);
    auto picture = varo::test::Picture::of (t.grid);
    EXPECT_GT (picture.countNear (column (4), strong, 2), 500);
    EXPECT_EQ (picture.countNear (column (5), strong, 2), 0);

    t.grid.view = varo::test::ViewBuilder().running().pattern (1).step (4);
    picture = varo::test::Picture::of (t.grid);
    EXPECT_EQ (picture.countNear (column (4), strong, 2), 0) << "another pattern plays";

    t.grid.view = varo::test::ViewBuilder().pattern (0).step (4);
    picture = varo::test::Picture::of (t.grid);
    EXPECT_EQ (picture.countNear (column (4), strong, 2), 0) << "stopped";
}

TEST (StepGrid, DotsFadeBeyondThePatternLengthAndOnMutedLanes)
{
    Grid t;
    currentSkin() = (int) Skin::VARO;
    const auto& pal = currentPalette();
    // With a length of 5, steps 0 to 4 are inside, so step 2 plays and step 8 lies beyond. One
    // muted lane and one open lane make four combinations, each holding an accent (2).
    t.rig.edit (slot::length, 5.0f);
    t.rig.edit (laneSlot (1, kMute), 1.0f);
    for (const int lane : { 0, 1 })
        for (const int step : { 2, 8 })
            t.rig.p().paintStep (lane, 0, step, 2);
    t.grid.view = varo::test::ViewBuilder().running().pattern (0).step (2);

    const auto picture = varo::test::Picture::of (t.grid, 1.75f);
    // Beside the middle of an accent's dot (its notch sits at the top centre).
    const auto dot = [&] (int step, int lane) {
        return picture.at (Grid::cell (step, lane).x + 6.0f, Grid::cell (step, lane).y + 2.0f);
    };
    const auto near = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) <= 3 && std::abs (a.getGreen() - b.getGreen()) <= 3
            && std::abs (a.getBlue() - b.getBlue()) <= 3;
    };
    // The accent colour at alpha 0x40, about a quarter, over c3. The same colour is expected at
    // step 8 of the muted lane: two reasons to fade do not fade twice.
    const auto faded = pal.c3.overlaidWith (pal.c10.withAlpha ((juce::uint8) 0x40));
    EXPECT_TRUE (near (dot (2, 0), pal.text)) << "the playing column swaps the accent to the text colour";
    EXPECT_TRUE (near (dot (8, 0), faded)) << "beyond the length";
    EXPECT_TRUE (near (dot (2, 1), pal.c4.brighter (0.12f).overlaidWith (pal.c10.withAlpha ((juce::uint8) 0x40))))
        << "a muted lane stays faded in the playing column";
    EXPECT_TRUE (near (dot (8, 1), faded));

    // Outlines of steps past the length are drawn in c6 (told apart from c2 on a light skin).
    currentSkin() = (int) Skin::BLANCO;
    const auto& light = currentPalette();
    const auto outlines = varo::test::Picture::of (t.grid, 1.75f);
    // Two empty cells of lane 0, steps 1 and 9, on either side of the length and clear of the
    // painted dots and the playing column, so the outline colours are not mixed with those.
    const juce::Rectangle<float> inside (66.0f + Grid::cw, 14.0f, Grid::cw, Grid::rh);
    const juce::Rectangle<float> beyond (66.0f + 9 * Grid::cw, 14.0f, Grid::cw, Grid::rh);
    EXPECT_GT (outlines.countNear (inside, light.c2, 2), 20);
    EXPECT_EQ (outlines.countNear (beyond, light.c2, 2), 0);
    EXPECT_GT (outlines.countNear (beyond, light.c6, 2), 20);
}

TEST (StepGrid, AHeldNameFieldAndTheHoveredCellAreLit)
{
    Grid t;
    currentSkin() = (int) Skin::NOCHE;
    const auto& pal = currentPalette();
    const auto lit = pal.c4.brighter (0.06f);
    // The field of lane index 3 starts at y = 14 + 3 * 25.25 + 4 = 93.75 and is 17.25 px high.
    const juce::Rectangle<float> field3 (2.0f, 14.0f + 3 * Grid::rh + 4.0f, 54.0f, Grid::rh - 8.0f);

    EXPECT_EQ (varo::test::Picture::of (t.grid).countNear (field3, lit, 1), 0);
    t.mouse.down (Grid::name (3));
    EXPECT_GT (varo::test::Picture::of (t.grid).countNear (field3, lit, 1), 300);
    // The pointer is still on the name, yet the field goes dark on release. The press alone had
    // lit it; no move has been sent so far, and it is the move below that lights the field by
    // hovering.
    t.mouse.up (Grid::name (3));
    EXPECT_EQ (varo::test::Picture::of (t.grid).countNear (field3, lit, 1), 0);

    t.mouse.move (Grid::name (3));
    EXPECT_GT (varo::test::Picture::of (t.grid).countNear (field3, lit, 1), 300) << "hovering a name lights it";
    t.mouse.move (Grid::cell (7, 3));
    const auto picture = varo::test::Picture::of (t.grid);
    EXPECT_EQ (picture.countNear (field3, lit, 1), 0);
    const auto hover = pal.c8.withAlpha ((juce::uint8) 0x99).overlaidWith (pal.c3);
    EXPECT_GT (picture.countNear ({ 66.0f + 7 * Grid::cw, 14.0f + 3 * Grid::rh, Grid::cw, Grid::rh }, hover, 12), 40);
}

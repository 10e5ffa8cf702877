// The bass lane: notes placed by height, drags that move a note or draw the line, accents,
// slides, double-clicks and the menu, each one undo step named by the lane; what sounds and
// what the status line says; and how the line is drawn.

#include "views/BassLane.h"

#include "look/Legible.h"
#include "look/Skins.h"
#include "model/BassLine.h"
#include "views/EditRig.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using varo::test::EditRig;
using varo::test::Mouse;

namespace
{
// Sends mouse gestures to a bass lane and checks the stored step, the note that sounded, the
// status line, and the name and number of undo steps. The rig, the lane and the mouse are declared
// in that order because each is built from the one before, and lines passed to `say` collect in
// `said`. Tests aim with at(), which turns a step and a note into a point, and read back with
// step(), which follows lane.pattern. takeBass() is read after each gesture, with -1 expected when
// nothing new sounded. The last test paints the lane and compares pixels with colours worked out
// from the palette.
struct Lane
{
    EditRig rig;
    ui::BassLane lane { rig.p() };
    Mouse mouse { lane };
    juce::StringArray said;

    // Width of one step's cell: the 742 px lane less 66 px left of the steps, over 16 steps, is
    // 42.25 px. The middle of step 4 is then at 66 + 4.5 * 42.25 = 256.125.
    static constexpr float cw = (742.0f - 66.0f) / 16.0f;
    // Height the notes spread over: 68 px less 6 px at the top and bottom. The 24 semitones share
    // 56 px, so note 24 lies at y 6, note 12 at 34 and note 0 at 62.
    static constexpr float sp = 68.0f - 12.0f;

    Lane()
    {
        // The size has to agree with cw, sp and at(), or the clicks land on other steps and notes.
        lane.setBounds (0, 0, 742, 68);
        lane.say = [this] (const juce::String& line) { said.add (line); };
        rig.edit (slot::bassOctave, 0.0f); // note 0 is C1
    }

    /** Where note n of step s is drawn. */
    static juce::Point<float> at (int step, int note) { return { 66.0f + (step + 0.5f) * cw, 6.0f + sp - note * sp / 24.0f }; }

    // Reads the pattern the lane shows at the time of the call, so a test that changes
    // lane.pattern gets steps of the new one.
    BassStep step (int s) { return bassStep (rig.p().liveValues(), lane.pattern, s); }

    static juce::ModifierKeys held (int extra) { return Mouse::with (Mouse::left(), extra); }
};

using M = juce::ModifierKeys;
} // namespace

TEST (BassLane, AClickPlacesTheNoteOfItsHeightAndSoundsIt)
{
    Lane t;
    // The height picks the nearest note: y 35.5 gives (62 - 35.5) * 24 / 56 = 11.36, so 11. A y of
    // -3 would give almost 28 and is held at 24, the top note.
    const struct { int step; float y; int note; const char* line; } cases[] = {
        { 4, 6.0f, 24, "BASS  A5  C3" },
        { 4, 62.0f, 0, "BASS  A5  C1" },
        { 4, 34.0f, 12, "BASS  A5  C2" },
        { 0, 35.5f, 11, "BASS  A1  B1" }, // nearer 11 than 12
        { 15, -3.0f, 24, "BASS  A16  C3" },
    };
    for (const auto& c : cases)
    {
        t.mouse.click ({ Lane::at (c.step, 0).x, c.y });
        const auto b = t.step (c.step);
        EXPECT_EQ (b.value, 1) << c.line;
        EXPECT_EQ (b.note, c.note) << c.line;
        EXPECT_EQ (t.rig.takeBass(), 24 + c.note) << c.line;
        EXPECT_EQ (t.said.strings.getLast(), c.line);
        // The undo name is the status line without its last part: "BASS  A5  C3" is undone as
        // "BASS  A5".
        EXPECT_EQ (t.rig.label(), juce::String (c.line).upToLastOccurrenceOf ("  ", false, false));
    }
    // One undo step per click, although three of the five clicks hit the same step.
    EXPECT_EQ (t.rig.steps(), 5);

    // Octave and transpose move what sounds, not what is stored.
    t.rig.edit (slot::bassOctave, 2.0f);
    t.rig.edit (slot::bassTranspose, -3.0f);
    t.mouse.click (Lane::at (7, 12));
    EXPECT_EQ (t.step (7).note, 12);
    // The stored 12, less 3 for the transpose, plus 24 for two octaves, plus 24 for the pitch of
    // note 0, makes 57, which the status line calls A3.
    EXPECT_EQ (t.rig.takeBass(), 12 - 3 + 24 + 24);
    EXPECT_EQ (t.said.strings.getLast(), "BASS  A8  A3");
}

TEST (BassLane, WhileTheSequencerRunsPlacingIsSilentButStillNamed)
{
    Lane t;
    t.rig.transport (true);
    // Patterns count from 0 and are shown as letters, so 5 is F, and step 2 is shown as 3.
    t.lane.pattern = 5;
    t.mouse.click (Lane::at (2, 7));
    EXPECT_EQ (t.step (2).note, 7);
    EXPECT_EQ (t.rig.takeBass(), -1);
    EXPECT_EQ (t.said.strings.getLast(), "BASS  F3  G1");
    EXPECT_EQ (t.rig.label(), "BASS  F3");
}

TEST (BassLane, ADragMovesTheNoteAndDrawsTheLineAsOneStep)
{
    Lane t;
    t.lane.pattern = 1;
    t.mouse.down (Lane::at (3, 5));
    EXPECT_EQ (t.rig.takeBass(), 24 + 5);

    // Up and down inside the step: each new note sounds once.
    t.mouse.drag (Lane::at (3, 9));
    EXPECT_EQ (t.step (3).note, 9);
    EXPECT_EQ (t.rig.takeBass(), 24 + 9);
    // 6 px across stays inside the 42.25 px cell, and half a pixel down is about a fifth of a
    // semitone, so neither the step nor the note changes.
    t.mouse.drag (Lane::at (3, 9) + juce::Point<float> (6.0f, 0.5f));
    EXPECT_EQ (t.rig.takeBass(), -1) << "the same note again";

    // Across: the height is drawn onto every step crossed, each sounding as it is reached.
    for (int s = 4; s <= 6; ++s)
    {
        t.mouse.drag (Lane::at (s, 9));
        EXPECT_EQ (t.rig.takeBass(), 24 + 9) << s;
    }
    t.mouse.up (Lane::at (6, 9), Mouse::left(), true);

    for (int s = 3; s <= 6; ++s)
        EXPECT_EQ (t.step (s).note, 9) << s;
    EXPECT_EQ (t.step (7).value, 0);
    // A drag across steps is named for the line and the pattern, not for the step it began on.
    EXPECT_EQ (t.rig.label(), "BASS LINE  B");
    EXPECT_EQ (t.rig.steps(), 1);
    // A single undo takes back the press, the move to note 9 and the steps drawn after it, so step
    // 3 is off again too.
    ASSERT_TRUE (t.rig.p().undoManager.undo());
    for (int s = 3; s <= 6; ++s)
        EXPECT_EQ (t.step (s).value, 0) << s;

    // Only a plain click starts a drag.
    t.mouse.dragFromTo (Lane::at (8, 3), Lane::at (11, 3), 6, Lane::held (M::shiftModifier));
    // Looks at the far end of the drag, because the shift press itself may change step 8.
    EXPECT_EQ (t.step (11).value, 0);
    // x 30 is left of the first cell, which begins at 66, so this press takes hold of no step and
    // the drag draws nothing.
    t.mouse.dragFromTo ({ 30.0f, 30.0f }, Lane::at (2, 3));
    EXPECT_EQ (t.step (2).value, 0);
}

TEST (BassLane, ShiftTogglesTheAccentAndAltTheSlide)
{
    Lane t;
    // The cases build on one another on a single step. Values are 0 for off, 1 for on and 2 for
    // accented. y 20 is note 18; y 60 would be note 1, so a note that stays at 18 shows that the
    // height is ignored once the step is on.
    const struct { int mods; float y; int value, note; bool slide; const char* label; } cases[] = {
        { M::shiftModifier, 20.0f, 2, 18, false, "BASS  A4  ACCENT" },     // off: on, accented, at the height
        { M::shiftModifier, 60.0f, 1, 18, false, "BASS  A4  ACCENT" },     // the accent goes; the note stays
        { M::altModifier, 60.0f, 1, 18, true, "BASS  A4  SLIDE" },
        { M::altModifier | M::shiftModifier, 60.0f, 2, 18, true, "BASS  A4  ACCENT" }, // shift wins
        { M::altModifier, 60.0f, 2, 18, false, "BASS  A4  SLIDE" },
    };
    for (const auto& c : cases)
    {
        t.mouse.click ({ Lane::at (3, 0).x, c.y }, Lane::held (c.mods));
        const auto b = t.step (3);
        EXPECT_EQ (b.value, c.value) << c.label;
        EXPECT_EQ (b.note, c.note) << c.label;
        EXPECT_EQ (b.slide, c.slide) << c.label;
        EXPECT_EQ (t.rig.label(), c.label);
    }
    EXPECT_EQ (t.rig.steps(), 5);
    EXPECT_EQ (t.rig.takeBass(), -1) << "accent and slide edits are silent";
    EXPECT_TRUE (t.said.isEmpty());

    // Step 9 was off, so here the height does count: the step comes on without an accent, at note
    // 4.
    t.mouse.click (Lane::at (9, 4), Lane::held (M::altModifier));
    EXPECT_EQ (t.step (9).value, 1);
    EXPECT_EQ (t.step (9).note, 4);
    EXPECT_TRUE (t.step (9).slide) << "an off step comes on sliding";
}

TEST (BassLane, ADoubleClickTurnsTheStepOffAndKeepsItsNote)
{
    Lane t;
    t.mouse.click (Lane::at (6, 10), Lane::held (M::altModifier));
    t.mouse.doubleClick (Lane::at (6, 10), Lane::held (M::shiftModifier));
    EXPECT_EQ (t.step (6).value, 2) << "a double-click with shift is two shift-clicks and nothing more";

    // A plain click at the same height leaves the accent and the slide alone, as the undo at the
    // end of this test shows.
    t.mouse.click (Lane::at (6, 10)); // the first click of the double-click
    t.mouse.doubleClick (Lane::at (6, 10));
    const auto b = t.step (6);
    EXPECT_EQ (b.value, 0);
    EXPECT_FALSE (b.slide);
    EXPECT_EQ (b.note, 10);
    EXPECT_EQ (t.rig.label(), "BASS  A7  OFF");
    // Turning off is an undo step of its own, and undoing it brings back the accent and the slide
    // together.
    ASSERT_TRUE (t.rig.p().undoManager.undo());
    EXPECT_EQ (t.step (6).value, 2);
    EXPECT_TRUE (t.step (6).slide);
}

TEST (BassLane, TheMenuOffersWhatTheStepAllowsAndNamesEachChoice)
{
    Lane t;
    // Writes the menu as one string: "#" before a heading, " -" after a disabled entry and " +"
    // after a ticked one.
    const auto items = [&] (int step) {
        juce::String shown;
        const auto menu = t.lane.menuFor (step);
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            shown << (item.isSectionHeader ? "#" : "") << item.text << (item.isEnabled ? "" : " -") << (item.isTicked ? " +" : "") << "; ";
        }
        return shown;
    };

    EXPECT_EQ (items (2), "#BASS  A3; OFF -; ACCENT; SLIDE INTO THE NEXT; AN OCTAVE UP -; AN OCTAVE DOWN -; ");
    // Note 12 is the one note with room both ways, to 24 and to 0. Below, 13 would go up to 25 and
    // 11 down to -1, so the entry for that direction is disabled.
    t.rig.p().paintBass (0, 2, 2, 12, true);
    EXPECT_EQ (items (2), "#BASS  A3; OFF; ACCENT +; SLIDE INTO THE NEXT +; AN OCTAVE UP; AN OCTAVE DOWN; ");
    t.rig.p().paintBass (0, 2, 1, 13, false);
    EXPECT_EQ (items (2), "#BASS  A3; OFF; ACCENT; SLIDE INTO THE NEXT; AN OCTAVE UP -; AN OCTAVE DOWN; ");
    t.rig.p().paintBass (0, 2, 1, 11, false);
    EXPECT_EQ (items (2), "#BASS  A3; OFF; ACCENT; SLIDE INTO THE NEXT; AN OCTAVE UP; AN OCTAVE DOWN -; ");
    // Drops whatever the painting above left in the history, so the count below starts at zero.
    t.rig.p().undoManager.clearUndoHistory();

    // The ids number the entries from OFF as 1 to AN OCTAVE DOWN as 5. The cases run in sequence
    // from the step painted last, note 11 without accent or slide, so the first one goes up to 23.
    const struct { int id; int value, note; bool slide; const char* label; } cases[] = {
        { 4, 1, 23, false, "BASS  A3  OCTAVE UP" },
        { 2, 2, 23, false, "BASS  A3  ACCENT" },
        { 3, 2, 23, true, "BASS  A3  SLIDE" },
        { 5, 2, 11, true, "BASS  A3  OCTAVE DOWN" },
        { 1, 0, 11, false, "BASS  A3  OFF" },
    };
    int steps = 0;
    for (const auto& c : cases)
    {
        t.lane.menuChosen (c.id, 2, t.step (2).value);
        const auto b = t.step (2);
        EXPECT_EQ (b.value, c.value) << c.label;
        EXPECT_EQ (b.note, c.note) << c.label;
        EXPECT_EQ (b.slide, c.slide) << c.label;
        EXPECT_EQ (t.rig.label(), c.label);
        EXPECT_EQ (t.rig.steps(), ++steps);
    }

    // The value captured at the click decides, whatever changed while the menu was open.
    t.rig.p().paintBass (0, 2, 2, 11, false);
    // The step is accented by now, but the menu was opened on an off step. Choosing ACCENT
    // therefore sets 2; toggling the present value would have given 1.
    t.lane.menuChosen (2, 2, 0);
    EXPECT_EQ (t.step (2).value, 2);

    const auto before = t.rig.p().liveValues();
    // 0 is what a menu returns when it is dismissed, and 9 belongs to no entry; neither may write
    // anything.
    t.lane.menuChosen (0, 2, 2);
    t.lane.menuChosen (9, 2, 2);
    EXPECT_EQ (t.rig.p().liveValues(), before);
}

TEST (BassLane, APopupClickOpensTheMenuWhoseDismissalWritesNothing)
{
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        GTEST_SKIP() << "menus need a display (the test command gives one)";

    Lane t;
    const auto before = t.rig.p().liveValues();
    // A right click and a left click with ctrl both count as a popup click.
    for (const auto mods : { Mouse::right(), Lane::held (M::ctrlModifier) })
    {
        t.mouse.click (Lane::at (5, 12), mods);
        EXPECT_EQ (t.rig.p().liveValues(), before) << "opening the menu writes nothing";
        EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "a menu was open";
        // The menu's answer arrives through the message loop, so it has to run before the values
        // are compared again.
        varo::test::pumpMessages();
    }
    EXPECT_EQ (t.rig.p().liveValues(), before);
    EXPECT_EQ (t.rig.steps(), 0);

    // A menu that outlives its lane answers nobody.
    auto gone = std::make_unique<ui::BassLane> (t.rig.p());
    gone->setBounds (0, 0, 742, 68);
    Mouse (*gone).click (Lane::at (5, 12), Mouse::right());
    // The lane is destroyed while its menu is still open. The answer delivered by the pump below
    // must then not reach for the lane.
    gone.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    varo::test::pumpMessages();
    EXPECT_EQ (t.rig.p().liveValues(), before);
}

namespace
{
// Compares red, green and blue and ignores alpha. The tolerance takes up rounding from blending.
bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}
} // namespace

TEST (BassLane, BarsShowAccentsSlidesThePlayingStepAndASilentBass)
{
    Lane t;
    // Set before the palette is fetched and the lane painted, since the expected colours come from
    // that palette.
    currentSkin() = (int) Skin::VARO;
    const auto& pal = currentPalette();
    t.rig.edit (slot::length, 12.0f);
    t.rig.p().paintBass (0, 1, 2, 4, true);  // accented, slides into step 2
    t.rig.p().paintBass (0, 2, 1, 20, false);
    t.rig.p().paintBass (0, 5, 1, 8, false); // the playing step
    t.rig.p().paintBass (0, 13, 1, 8, false); // beyond the length

    const auto barAt = [] (int step, int note) { return Lane::at (step, note) + juce::Point<float> (-8.0f, 0.0f); };
    t.rig.edit (slot::bassOn, 1.0f);
    t.lane.view = varo::test::ViewBuilder().running().pattern (0).step (5);
    auto picture = varo::test::Picture::of (t.lane, 1.75f);
    // Holds `picture` by reference, so after each new painting assigned to it the same lambda
    // reads the new one.
    const auto pixel = [&] (juce::Point<float> p) { return picture.at (p.x, p.y); };
    EXPECT_TRUE (near (pixel (barAt (1, 4)), pal.c10)) << "an accent in c10";
    // A plain bar is c8 at 0xCC, or 80 %, over the field c3. Beyond the length, and on a silent
    // bass, the alpha is 0x4C, about 30 %.
    EXPECT_TRUE (near (pixel (barAt (2, 20)), pal.c3.overlaidWith (pal.c8.withAlpha ((juce::uint8) 0xCC))));
    EXPECT_TRUE (near (pixel (barAt (5, 8)), pal.c10)) << "the playing step swaps a plain note to c10";
    EXPECT_TRUE (near (pixel (barAt (13, 8)), pal.c3.overlaidWith (pal.c8.withAlpha ((juce::uint8) 0x4C))));

    // The slide: a line between the two bars, in the gap between their cells, in the colour of
    // the note it slides into.
    const float gapX = 66.0f + 2.0f * Lane::cw;
    // A strip 2 px wide on the border between steps 1 and 2, at x 150.5, reaching from the height
    // of note 20 down to that of note 4.
    const juce::Rectangle<float> gap (gapX - 1.0f, Lane::at (0, 20).y, 2.0f, Lane::at (0, 4).y - Lane::at (0, 20).y);
    EXPECT_GT (picture.countNear (gap, pal.c8, 4), 3);
    // The same two notes without the slide leave the strip empty, so what was counted before was
    // the slide's line.
    t.rig.p().paintBass (0, 1, 2, 4, false);
    EXPECT_EQ (varo::test::Picture::of (t.lane, 1.75f).countPainted (gap), 0);

    // A silent bass fades every bar, the playing one and the slides too, and still takes edits.
    t.rig.p().paintBass (0, 1, 2, 4, true);
    t.rig.edit (slot::bassMute, 1.0f);
    picture = varo::test::Picture::of (t.lane, 1.75f);
    // With the bass silent the playing step loses its c10 bar; what still marks it is the brighter
    // field underneath.
    EXPECT_TRUE (near (pixel (barAt (5, 8)), pal.c4.brighter (0.12f).overlaidWith (pal.c8.withAlpha ((juce::uint8) 0x4C))));
    EXPECT_TRUE (near (pixel (barAt (1, 4)), pal.c3.overlaidWith (pal.c10.withAlpha ((juce::uint8) 0x4C))));
    EXPECT_GT (picture.countPainted (gap), 3);
    // No pixel in the strip may be more opaque than a faded bar, so the slide cannot stand out
    // from the notes it joins.
    EXPECT_EQ (picture.count (gap, [] (juce::Colour c) { return c.getAlpha() > 0x4C; }), 0);
    t.mouse.click (Lane::at (9, 3));
    EXPECT_EQ (t.step (9).note, 3);

    // On a light skin the main ink is dark like the field under the bars: plain notes take the
    // field's text colour there, so they still show.
    t.rig.edit (slot::bassMute, 0.0f);
    // Step 2 is a plain note that is not playing, so it shows the ordinary bar colour. The second
    // check asks that the bar also stands out from its field by contrast, whatever the palette
    // holds.
    for (const auto skin : { Skin::BLANCO, Skin::SILVER })
    {
        currentSkin() = (int) skin;
        const auto& light = currentPalette();
        picture = varo::test::Picture::of (t.lane, 1.75f);
        EXPECT_TRUE (near (pixel (barAt (2, 20)), light.c3.overlaidWith (light.text.withAlpha ((juce::uint8) 0xCC))));
        EXPECT_GT (varo::legible::contrast (pixel (barAt (2, 20)), light.c3), 4.5);
    }
}

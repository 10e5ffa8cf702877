// THE BOXES wall as a view: its geometry and hit spots, what a click asks for, the glow and
// lane counts it takes from the engine's snapshot, its hover help and keys, and its paint:
// the kept image and the playing pictures over it give exactly the pixels of a direct paint.

#include "views/BoxesView.h"

#include "look/Skins.h"
#include "views/ViewHarness.h"

#include <gtest/gtest.h>

using namespace varo::orvata;
using namespace varo::orvata::ui;
using varo::test::Mouse;
using varo::test::Picture;
using varo::test::SkinScope;

namespace
{
// A wall with recorders on its four callbacks, so a test can compare what was asked for and in
// what order. The callbacks hold this, so a rig has to stay where it was built.
struct WallRig
{
    BoxesView wall;
    std::vector<std::pair<int, bool>> picks;
    std::vector<int> houses;
    int threes = 0, backs = 0;

    explicit WallRig (int width = 1152, int height = 932)
    {
        wall.setSize (width, height);
        wall.onPick = [this] (int box, bool circuitsOnly) { picks.emplace_back (box, circuitsOnly); };
        wall.onHouse = [this] (int house) { houses.push_back (house); };
        wall.onThree = [this] { ++threes; };
        wall.onBack = [this] { ++backs; };
    }

    // One total over the four recorders: if it stays the same across a click, no callback ran. The
    // keep switch makes no callback and has to be checked on its own.
    int calls() const { return (int) picks.size() + (int) houses.size() + threes + backs; }

    juce::Point<float> centreOf (int spot) const { return wall.spotArea (spot).getCentre(); }

    // Stands in for one tick of the engine. Meters left out keep View's initial value, but a lane
    // left out of the boxes would play box 0, not nothing, so callers name a box for all eight
    // lanes. Neither list may be longer than the lanes: the loops do not check.
    void play (std::initializer_list<int> boxes, std::initializer_list<float> meters)
    {
        View v;
        int lane = 0;
        for (const float m : meters)
            v.flash[lane++] = m;
        int lanes[kNumLanes] = {};
        lane = 0;
        for (const int b : boxes)
            lanes[lane++] = b;
        wall.setView (v, lanes);
    }
};

/** Whether two pictures have the same pixels; the first that differs is reported. */
::testing::AssertionResult samePixels (const Picture& a, const Picture& b)
{
    // Has to come first: the loops below take their limits from a alone and would read outside a
    // smaller b.
    if (a.image.getBounds() != b.image.getBounds())
        return ::testing::AssertionFailure() << "sizes differ";
    const juce::Image::BitmapData da (a.image, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b.image, juce::Image::BitmapData::readOnly);
    // Whole rows are compared as bytes, which is quick when the pictures match; a row that differs
    // is then searched pixel by pixel for the message. Rows whose bytes differ but whose colours
    // read the same pass.
    for (int y = 0; y < da.height; ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (da.width * da.pixelStride)) != 0)
            for (int x = 0; x < da.width; ++x)
                if (da.getPixelColour (x, y) != db.getPixelColour (x, y))
                    return ::testing::AssertionFailure() << "pixel " << x << ", " << y << ": "
                                                         << da.getPixelColour (x, y).toString() << " against "
                                                         << db.getPixelColour (x, y).toString();
    return ::testing::AssertionSuccess();
}

// The reference picture, at the wall's current size and state. The tests call it between counted
// paints, so a direct paint must not add to layerBuilds().
Picture direct (BoxesView& wall, float scale)
{
    return Picture::draw (wall.getWidth(), wall.getHeight(), scale, [&wall] (juce::Graphics& g) { wall.paintUncached (g); });
}
} // namespace

TEST (BoxesWall, GeometryFollowsTheSize)
{
    WallRig narrow (952, 932);
    const auto t = narrow.wall.spotArea (0);
    // Tiles run from x 148 to 16 short of the right edge: 952 - 148 - 16 = 788. Nine gaps of 6
    // take 54, and the remaining 734 over ten tiles is 73.4 each, a pitch of 79.4.
    EXPECT_NEAR (t.getWidth(), 73.4f, 1.0e-4f);
    EXPECT_EQ (t.getHeight(), 189.0f) << "shelves of 197, tiles 8 less";
    EXPECT_EQ (t.getPosition(), juce::Point<float> (148, 70));
    EXPECT_EQ (narrow.wall.spotArea (10).getY(), 70.0f + 197.0f);
    EXPECT_NEAR (narrow.wall.spotArea (9).getRight(), 952.0f - 16.0f, 1.0e-3f) << "ten tiles fill the first shelf";
    EXPECT_NEAR (narrow.wall.spotArea (29).getX(), 148.0f + 3.0f * 79.4f, 1.0e-3f) << "QUELIMAR's fourth, left-aligned";
    // The second house's button: the second shelf's tiles run from 267 to 456, and the button from
    // 410 to 448, so it ends 8 above their bottom.
    EXPECT_EQ (narrow.wall.spotArea (31), juce::Rectangle<float> (24, 70 + 197 + 189 - 46, 112, 38));
    // Three equal buttons in the bottom row: 48 is the margin of 16 on both sides plus two gaps of
    // 8. Each is 301.33 wide here, and the third ends at 936, 16 short of the edge.
    const float B = (952.0f - 48.0f) / 3.0f;
    EXPECT_EQ (narrow.wall.spotArea (BoxesView::kBackSpot), juce::Rectangle<float> (16 + 2 * (B + 8), 932 - 64, B, 48));
    EXPECT_TRUE (narrow.wall.spotArea (-1).isEmpty());
    EXPECT_TRUE (narrow.wall.spotArea (BoxesView::kNumSpots).isEmpty());

    // Too narrow for tiles: their width is negative and none can be hit.
    WallRig tiny (164, 400);
    // 164 - 148 - 16 leaves 0 for the tiles, and taking off the 54 of gaps gives -54 / 10 = -5.4.
    EXPECT_EQ (tiny.wall.spotArea (0).getWidth(), -5.4f);
    // Sweeps the area below the header in steps finer than a button. Spots past the boxes, such as
    // a house button, may still answer here; just the box numbers are ruled out.
    for (int x = 0; x < 164; x += 2)
        for (int y = 60; y < 400; y += 3)
            EXPECT_FALSE (juce::isPositiveAndBelow (tiny.wall.spotAt ({ (float) x, (float) y }), kNumBoxes));
}

TEST (BoxesWall, ClicksAskForKitsAndTheSwitchToggles)
{
    WallRig r;
    Mouse mouse (r.wall);
    const auto shift = Mouse::with (Mouse::left(), juce::ModifierKeys::shiftModifier);

    // The order matters, since the switch stays as it was left: the pick of 27 falls while it is
    // on, and the pick of 0 after it is off again shows that a plain click is back to the whole
    // box.
    mouse.down (r.centreOf (12));
    mouse.down (r.centreOf (12), shift);
    mouse.down (r.centreOf (BoxesView::kKeepSpot));
    EXPECT_TRUE (r.wall.keepKnobs);
    mouse.down (r.centreOf (27), Mouse::right());
    mouse.down (r.centreOf (BoxesView::kKeepSpot));
    EXPECT_FALSE (r.wall.keepKnobs);
    mouse.down (r.centreOf (0));
    const std::vector<std::pair<int, bool>> expected { { 12, false }, { 12, true }, { 27, true }, { 0, false } };
    EXPECT_EQ (r.picks, expected);

    // The house buttons follow the thirty boxes, so spot 33 is house 3.
    mouse.down (r.centreOf (33));
    mouse.down (r.centreOf (BoxesView::kThreeSpot));
    mouse.down (r.centreOf (BoxesView::kBackSpot));
    EXPECT_EQ (r.houses, std::vector<int> { 3 });
    EXPECT_EQ (r.threes, 1);
    EXPECT_EQ (r.backs, 1);

    // Gaps: between tiles, between shelves, the header, beside the buttons.
    const int before = r.calls();
    const auto t0 = r.wall.spotArea (0);
    // Tiles are 6 apart and shelves 8, so the first two points fall in the middle of a gap. The
    // others lie above the first shelf at y 70, over the first house button, which starts at y
    // 213, and right of the bottom row, which ends at x 1136.
    for (const auto at : { juce::Point<float> (t0.getRight() + 3, t0.getCentreY()), juce::Point<float> (t0.getCentreX(), t0.getBottom() + 4),
                           juce::Point<float> (500, 40), juce::Point<float> (60, 100), juce::Point<float> (1150, 900) })
    {
        EXPECT_EQ (r.wall.spotAt (at), -1) << at.toString();
        mouse.down (at);
    }
    EXPECT_EQ (r.calls(), before);
    EXPECT_FALSE (r.wall.keepKnobs);

    // Empty callbacks are never called.
    BoxesView quiet;
    quiet.setSize (1152, 932);
    // The sweep passes the keep spot once, so the switch must end up on: it works with no callback
    // set.
    for (int spot = 0; spot < BoxesView::kNumSpots; ++spot)
        quiet.clickSpot (spot, false);
    EXPECT_TRUE (quiet.keepKnobs);
}

TEST (BoxesWall, EachBoxGlowsWithItsLoudestLane)
{
    WallRig r;
    r.play ({ 4, 4, 40, -3, 17, 17, 17, 17 }, { 0.3f, 0.5f, 0.2f, 0.9f, 0.1f, 0.0f, 0.0f, 0.0f });
    // A glow is the loudest meter among the box's lanes times 1.4, held at 1. Box 4 has lanes at
    // 0.3 and 0.5, which gives 0.5 x 1.4 = 0.7; the lane at 0.9 would give 1.26 and is cut to 1.
    EXPECT_FLOAT_EQ (r.wall.boxGlow[4], 0.7f);
    EXPECT_FLOAT_EQ (r.wall.boxGlow[29], 0.28f) << "a lane box beyond 29 counts as 29";
    EXPECT_FLOAT_EQ (r.wall.boxGlow[0], 1.0f) << "below 0 as 0, and never above 1";
    EXPECT_FLOAT_EQ (r.wall.boxGlow[17], 0.14f);
    for (const int quiet : { 1, 5, 16, 28 })
        EXPECT_EQ (r.wall.boxGlow[quiet], 0.0f);

    // Counts hold box numbers to 0..29 just as the glow does, so the lane on 40 counts for 29 and
    // the one on -3 for 0.
    const auto counts = r.wall.laneCounts();
    EXPECT_EQ (counts[4], 2);
    EXPECT_EQ (counts[29], 1);
    EXPECT_EQ (counts[0], 1);
    EXPECT_EQ (counts[17], 4);
    EXPECT_EQ (r.wall.laneBoxes[2], 40) << "kept as handed in";

    // The next tick starts again from dark.
    r.play ({ 9, 9, 9, 9, 9, 9, 9, 9 }, { 0.1f });
    // No lane plays box 4 any more. Had the glow been kept as a running maximum, 0.7 would still
    // stand here.
    EXPECT_EQ (r.wall.boxGlow[4], 0.0f);
    EXPECT_FLOAT_EQ (r.wall.boxGlow[9], 0.14f);
}

TEST (BoxesWall, HoverHelpChangesOnlyWithTheSpot)
{
    WallRig r;
    Mouse mouse (r.wall);
    mouse.move (r.centreOf (26));
    EXPECT_EQ (r.wall.hoverSpot, 26);
    EXPECT_TRUE (r.wall.getTooltip().startsWith ("2013 THE BEAR (QUELIMAR). " + getModelTip (26) + ".  CLICK: the kit becomes this box AS IT CAME"));
    EXPECT_TRUE (r.wall.getTooltip().endsWith ("SHIFT-CLICK or KEEP MY KNOBS: only its circuits. One undo step"));
    // A text the wall would never write: if it survives the next move, which stays inside the same
    // tile, the tooltip was not set again.
    r.wall.setTooltip ("marker");
    mouse.move (r.centreOf (26) + juce::Point<float> (5, 5));
    EXPECT_EQ (r.wall.getTooltip(), "marker");

    mouse.move (r.centreOf (32));
    EXPECT_EQ (r.wall.getTooltip(), "ONE OF EACH: eight drums of MAVESSA from eight of its boxes, each where it is best, as it came");
    mouse.move (r.centreOf (BoxesView::kKeepSpot));
    EXPECT_EQ (r.wall.getTooltip(), "KEEP MY KNOBS: picking a box changes only the circuits; every knob stays where you put it");
    mouse.move ({ 500, 40 });
    EXPECT_TRUE (r.wall.getTooltip().isEmpty());
    mouse.move (r.centreOf (BoxesView::kBackSpot));
    // Leaving the wall clears the hover spot but keeps the last help text, unlike a move onto a
    // gap, which empties it.
    mouse.exit ({ -1, -1 });
    EXPECT_EQ (r.wall.hoverSpot, -1);
    EXPECT_EQ (r.wall.getTooltip(), "Back to the instrument, nothing changed. The BOXES key in the header opens this again");
}

TEST (BoxesWall, EscapeWithoutModifiersGoesBack)
{
    WallRig r;
    // False leaves the key to whoever else handles it; with a modifier held, Escape must neither
    // be taken nor call onBack.
    EXPECT_FALSE (r.wall.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (r.wall.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::altModifier, 0)));
    EXPECT_EQ (r.backs, 0);
    EXPECT_TRUE (r.wall.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (r.backs, 1);
    EXPECT_FALSE (r.wall.keyPressed (juce::KeyPress ('b')));
}

TEST (BoxesWall, KeptImageGivesThePixelsOfADirectPaint)
{
    // One state of the wall to paint. The boxes go to setView as a bare pointer, so a scene has to
    // list one for every lane; the meters may be fewer.
    struct Scene
    {
        const char* name;
        Skin skin;
        std::vector<int> boxes;
        std::vector<float> meters;
        int hover;
        bool keep;
    };
    const Scene scenes[] = {
        { "stopped", Skin::NOCHE, { 9, 9, 9, 9, 9, 9, 9, 9 }, {}, -1, false },
        { "playing", Skin::NOCHE, { 6, 3, 0, 1, 7, 2, 8, 9 }, { 0.7f, 0.5f, 0.3f, 0.1f, 0.6f, 0.4f, 0.2f, 0.05f }, 14, false },
        { "whole kit", Skin::BLANCO, { 22, 22, 22, 22, 22, 22, 22, 22 }, { 0.9f, 0.2f }, 22, true },
        { "three houses", Skin::BERLIN, { 3, 12, 12, 20, 27, 27, 29, 40 }, { 0.2f, 0.9f, 0.4f, 0.0f, 0.8f }, BoxesView::kThreeSpot, false },
    };
    // At 1.75 even whole coordinates fall between pixels: the first shelf's top, 70, lands on
    // 122.5.
    for (const float scale : { 1.0f, 1.75f })
        for (const auto& s : scenes)
        {
            SkinScope skin (s.skin);
            WallRig r;
            View v;
            for (size_t i = 0; i < s.meters.size(); ++i)
                v.flash[i] = s.meters[i];
            r.wall.setView (v, s.boxes.data());
            // Written straight into the fields, with no mouse event or repaint, so the paint
            // itself has to read them.
            r.wall.hoverSpot = s.hover;
            r.wall.keepKnobs = s.keep;

            const auto first = Picture::of (r.wall, scale);
            EXPECT_TRUE (samePixels (first, direct (r.wall, scale))) << s.name << " at " << scale;

            // The next tick lights the pictures differently over the same kept image.
            for (auto& m : v.flash)
                m = 1.0f - m;
            // Same boxes, hover and switch, with the meters turned over (0.7 becomes 0.3), so the
            // single build from the first paint must serve again.
            r.wall.setView (v, s.boxes.data());
            const auto next = Picture::of (r.wall, scale);
            EXPECT_EQ (r.wall.layerBuilds(), 1) << s.name;
            EXPECT_TRUE (samePixels (next, direct (r.wall, scale))) << s.name << " next tick at " << scale;
        }
}

TEST (BoxesWall, KeptImageIsMadeAgainOnlyWhenWhatItShowsChanges)
{
    SkinScope skin (Skin::NOCHE);
    WallRig r;
    r.play ({ 1, 1, 1, 1, 2, 2, 2, 2 }, { 0.5f });
    const auto paint = [&r] (float scale = 1.0f) { return Picture::of (r.wall, scale); };
    paint();
    // The counts below build on this one, so the test stops here if it is wrong.
    ASSERT_EQ (r.wall.layerBuilds(), 1);

    r.play ({ 1, 1, 1, 1, 2, 2, 2, 2 }, { 0.1f, 0.9f });
    paint();
    EXPECT_EQ (r.wall.layerBuilds(), 1) << "only the glow changed";

    // The changes pile up: none is undone before the next, and each must cost exactly one build,
    // taking the count from 1 to 7. The palette and the lent look are changed without a call to
    // the wall, so it has to find the difference when it paints.
    const struct { const char* what; std::function<void()> change; } changes[] = {
        { "hover", [&r] { r.wall.hoverSpot = 5; } },
        { "switch", [&r] { r.wall.keepKnobs = true; } },
        { "lanes", [&r] { r.play ({ 1, 1, 1, 1, 2, 2, 2, 3 }, { 0.5f }); } },
        { "palette", [] { currentSkin() = (int) Skin::SILVER; } },
        { "lent look", [] { followedBox() = boxLook (3); } },
        { "size", [&r] { r.wall.setSize (1000, 932); } },
    };
    int builds = 1;
    for (const auto& c : changes)
    {
        c.change();
        const auto cached = paint();
        EXPECT_EQ (r.wall.layerBuilds(), ++builds) << c.what;
        // The count alone would also pass for an image rebuilt with stale content.
        EXPECT_TRUE (samePixels (cached, direct (r.wall, 1.0f))) << c.what;
    }
    paint (1.75f);
    EXPECT_EQ (r.wall.layerBuilds(), ++builds) << "scale";

    // Hidden, the wall lets its image go; shown again, the first paint makes it anew.
    r.wall.setVisible (true);
    // A juce::Component starts out invisible, so the line above is a real change of visibility;
    // being shown must not drop the image, only being hidden.
    paint (1.75f);
    EXPECT_EQ (r.wall.layerBuilds(), builds);
    r.wall.setVisible (false);
    r.wall.setVisible (true);
    EXPECT_TRUE (samePixels (paint (1.75f), direct (r.wall, 1.75f)));
    EXPECT_EQ (r.wall.layerBuilds(), ++builds) << "after hiding";
}

TEST (BoxesWall, KeptImageLandsOnWholePixelsInsideAScaledParent)
{
    // The editor draws its content through a scale: at 70 % the wall's origin falls on
    // (16.8, 44.8). The kept image is drawn at that fraction and laid on whole pixels.
    SkinScope skin (Skin::VARO);
    juce::Component content;
    content.setSize (1200, 1000);
    WallRig r;
    r.wall.setBounds (24, 64, 1152, 932);
    content.addAndMakeVisible (r.wall);
    r.play ({ 6, 3, 0, 1, 7, 2, 8, 9 }, { 0.7f, 0.5f, 0.3f, 0.1f, 0.6f, 0.4f, 0.2f, 0.05f });

    const float scale = 0.7f;
    const auto viaParent = Picture::draw (1200, 1000, scale, [&content] (juce::Graphics& g) { content.paintEntireComponent (g, false); });
    const auto directly = Picture::draw (1200, 1000, scale, [&r] (juce::Graphics& g) {
        // Repeats by hand what the parent does for a child: move the origin to its corner, then
        // clip to its bounds in its own coordinates.
        g.setOrigin (24, 64);
        g.reduceClipRegion (r.wall.getLocalBounds());
        r.wall.paintUncached (g);
    });
    // Inside its bounds, less the pixels its edges share with the parent: edges land within a
    // rounding of the arithmetic (a few levels of a channel); half a pixel off would show as
    // differences of a hundred and more.
    const auto inner = (juce::Rectangle<float> (24, 64, 1152, 932) * scale).getSmallestIntegerContainer().reduced (2);
    // The largest difference in red, green or blue over the inner area. Exact equality, as
    // samePixels asks for, would be too strict here.
    int worst = 0;
    for (int y = inner.getY(); y < inner.getBottom(); ++y)
        for (int x = inner.getX(); x < inner.getRight(); ++x)
        {
            const auto a = viaParent.image.getPixelAt (x, y), b = directly.image.getPixelAt (x, y);
            worst = juce::jmax (worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                std::abs (a.getBlue() - b.getBlue()));
        }
    EXPECT_LE (worst, 12);
}

TEST (BoxesWall, TilesMarkTheirLanesAndDimOnlyUnplayedPictures)
{
    SkinScope skin (Skin::NOCHE);
    const auto& p = currentPalette();
    WallRig r;
    // All eight lanes on one box and no meters given, so the marks looked for come from the lane
    // count, not from a glow.
    r.play ({ 22, 22, 22, 22, 22, 22, 22, 22 }, {});
    const auto tile = r.wall.spotArea (22);
    // A strip of 20 by 2 on the middle of the tile's top edge, 40 in area; more than half of it
    // has to show the frame's colour.
    const auto edge = juce::Rectangle<float> (tile.getCentreX() - 10, tile.getY(), 20, 2);

    auto pic = Picture::of (r.wall);
    EXPECT_GT (pic.countNear (edge, p.c10, 20), 20) << "the whole kit's tile has the c10 frame";
    EXPECT_GT (pic.countNear ({ tile.getX() + 6, tile.getBottom() - 14, tile.getWidth() - 12, 14 }, p.c10, 30), 10)
        << "and says THE WHOLE KIT in c10";
    r.wall.hoverSpot = 22;
    EXPECT_GT (Picture::of (r.wall).countNear (edge, p.c10, 20), 20) << "also while hovered";

    // Box 5 plays nowhere: its picture shows at 85 %, under the mouse at full strength; the
    // tile's text stays the same.
    const auto other = r.wall.spotArea (5);
    // Both sample areas start 5 or 6 in from the tile's sides, which keeps a frame along the edge
    // out of the counts.
    const auto picture = juce::Rectangle<float> (other.getX() + 5, other.getY() + 6, other.getWidth() - 10, 40);
    const auto year = juce::Rectangle<float> (other.getX() + 6, other.getY() + 94, other.getWidth() - 12, 18);
    // Takes the mouse off tile 22 first, so the two pictures differ just in whether tile 5 is
    // hovered.
    r.wall.hoverSpot = -1;
    const auto dim = Picture::of (r.wall);
    r.wall.hoverSpot = 5;
    const auto full = Picture::of (r.wall);
    int pictureDiffers = 0, yearDiffers = 0;
    for (int y = (int) picture.getY(); y < (int) picture.getBottom(); ++y)
        for (int x = (int) picture.getX(); x < (int) picture.getRight(); ++x)
            pictureDiffers += dim.image.getPixelAt (x, y) != full.image.getPixelAt (x, y) ? 1 : 0;
    for (int y = (int) year.getY(); y < (int) year.getBottom(); ++y)
        for (int x = (int) year.getX(); x < (int) year.getRight(); ++x)
            yearDiffers += dim.image.getPixelAt (x, y) != full.image.getPixelAt (x, y) ? 1 : 0;
    // The picture area is about 83 by 40, over 3000 pixels, so 100 is a low bar that allows for
    // parts that look alike at both strengths. The year allows none: a dimming laid over the whole
    // tile would show up there.
    EXPECT_GT (pictureDiffers, 100);
    EXPECT_EQ (yearDiffers, 0);
}

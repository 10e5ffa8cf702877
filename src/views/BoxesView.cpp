/*
 * Draws a wall of picture tiles and buttons and turns mouse and key input into callbacks. Geometry
 * starts in `shelves`, from which `spotArea` derives each rectangle; hit test and painting both
 * read those rectangles, so what is drawn and what is clicked cannot drift apart. `setView` stores
 * the lanes' boxes and levels, and the next `paint` compares a key of everything the still part
 * depends on, rebuilds the kept image when the key differs, then draws the live pictures over it.
 * Clicks go through `spotAt` to `clickSpot`, which reports to whichever callbacks are set and
 * changes only the KEEP MY KNOBS switch itself.
 */
#include "views/BoxesView.h"

#include "look/LookAndFeel.h"
#include "look/MarkedText.h"
#include "look/pictures/BoxPictures.h"
#include "presets/FactoryPresets.h"
#include "views/ViewKit.h"

#include <cmath>

namespace varo::orvata::ui
{

namespace
{
// The second header line ends at 50 + 14 = 64, so the first shelf starts 6 units below it.
constexpr float kShelvesTop = 70.0f;
// The label column's buttons span 24 to 136, which leaves 12 units before the first tile.
constexpr float kTilesLeft = 148.0f;
constexpr float kTileGap = 6.0f;
constexpr float kGlowGain = 1.4f;   // a lane at 0.7 of full scale lights its box fully

const char* const kEpithets[kNumHouses] = { "THE MOLVAR", "THE SUNDRAL", "THE NOSSEL", "THE BASKO" };

// The right and bottom edges are outside, so a point on an edge shared by two areas belongs to one
// of them only. An area of zero or negative size is never hit, which matters when the wall is too
// small for its tiles.
bool hits (juce::Rectangle<float> r, juce::Point<float> p) noexcept
{
    return p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom();
}


/** A rectangle's outline half a unit in, so a thin line falls on whole pixels. */
juce::Rectangle<float> outlineOf (juce::Rectangle<float> r)
{
    // A 100 x 50 rectangle at (10, 20) becomes 99 x 49 at (10.5, 20.5). The clamps stop a
    // rectangle under one unit from getting a negative size.
    return { r.getX() + 0.5f, r.getY() + 0.5f, juce::jmax (r.getWidth() - 1.0f, 0.0f), juce::jmax (r.getHeight() - 1.0f, 0.0f) };
}

/** A button's caption: a title over an optional subtitle. */
void drawCaption (juce::Graphics& g, const Palette& p, juce::Rectangle<float> c, float buttonHeight,
                  const juce::String& title, const juce::String& subtitle)
{
    const bool two = subtitle.isNotEmpty();
    // With a subtitle the title takes 55 % of the button: 26.4 of 48 units, leaving 21.6 below.
    // The title then sits at the bottom of its part and the subtitle at the top of the rest, so
    // the two meet at the split.
    const float lineH = juce::jmin (c.getHeight(), two ? buttonHeight * 0.55f : buttonHeight);
    auto rest = c;
    const auto titleLine = rest.removeFromTop (lineH);

    g.setColour (p.text);
    g.setFont (LookAndFeel::font (two ? 12.0f : 10.5f));
    if (two)
        g.drawText (title, titleLine.withTrimmedTop (juce::jmin (4.0f, titleLine.getHeight())),
                    juce::Justification::bottomLeft, true);
    else
        g.drawText (title, titleLine, juce::Justification::centredLeft, true);

    if (two)
    {
        g.setColour (p.text.withAlpha ((juce::uint8) 0x99));
        g.setFont (LookAndFeel::data (9.5f));
        g.drawText (subtitle, rest, juce::Justification::topLeft, true);
    }
}

/** The physical offset of the view's origin in the pixels of the window it is painted into
    (zero when it is painted on its own). The kept image is made at the same fraction of a pixel,
    so that it lands on whole pixels, exactly as a direct paint would have drawn it. */
juce::Point<float> pixelFraction (const juce::Component& c, float scale)
{
    const auto* top = c.getTopLevelComponent();
    if (top == &c)
        return {};
    // `scale` counts pixels per unit of `c`, but the position below is in units of the top
    // component. The ratio of the two scale factors converts it, and the lower bound avoids a
    // division by zero.
    const float topScale = scale * juce::Component::getApproximateScaleFactorForComponent (top)
                         / juce::jmax (1.0e-6f, juce::Component::getApproximateScaleFactorForComponent (&c));
    const auto at = top->getLocalPoint (&c, juce::Point<float>()) * topScale;
    // An origin at (10, 20) with a scale of 1.25 lies at pixel (12.5, 25), so the fraction is
    // (0.5, 0). `floor` keeps it within 0..1 for negative positions too: -0.25 gives 0.75, where a
    // cast to int would give -0.25.
    return { at.x - std::floor (at.x), at.y - std::floor (at.y) };
}
} // namespace

//==============================================================================
BoxesView::BoxesView()
{
    // Opaque tells JUCE not to paint what lies behind, so `paintWall` has to cover the whole area,
    // which its `fillAll` does.
    setOpaque (true);
    // Without keyboard focus the Escape key would not reach `keyPressed`.
    setWantsKeyboardFocus (true);
}

BoxesView::~BoxesView() = default;

// `boxes` must hold kNumLanes entries. The glows are cleared first because the loop only ever
// raises them; without that a box would stay lit after its lanes fell silent.
void BoxesView::setView (const View& snapshot, const int boxes[kNumLanes])
{
    view = snapshot;
    std::fill (std::begin (boxGlow), std::end (boxGlow), 0.0f);
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        // The raw number is kept, and the clamp is applied where it is used: here for the glow and
        // in `laneCounts` for the tally. Both clamp alike, so a lane out of range lights and
        // counts on the same end box.
        laneBoxes[lane] = boxes[lane];
        const int b = juce::jlimit (0, kNumBoxes - 1, boxes[lane]);
        // Two lanes on one box at 0.3 and 0.5 give 0.42 and 0.7, and the box glows at 0.7.
        boxGlow[b] = juce::jmax (boxGlow[b], juce::jmin (1.0f, kGlowGain * view.flash[lane]));
    }
    if (isShowing())
        repaint();
}

// Each lane adds one to exactly one box, so the counts sum to kNumLanes, and a box with that count
// is played by the whole kit.
std::array<int, kNumBoxes> BoxesView::laneCounts() const noexcept
{
    std::array<int, kNumBoxes> counts {};
    for (const int b : laneBoxes)
        ++counts[(size_t) juce::jlimit (0, kNumBoxes - 1, b)];
    return counts;
}

//==============================================================================
BoxesView::Shelves BoxesView::shelves() const noexcept
{
    // The height gives up 144 units: 70 above the shelves and 74 below for the button row and its
    // margins. The width gives up 218: 148 left of the tiles, nine gaps of 6 and 16 at the right,
    // with ten tiles sharing the rest. A wall of 1200 x 800 gives R = 164, T = 98.2 and th = 156.
    // At widths of 164 or less T stays at -5.4, the value the formula reaches there, so sizes can
    // be negative and callers must clamp them.
    const float W = (float) getWidth(), H = (float) getHeight();
    const float R = (H - 144.0f) / 4.0f;
    return { R, W - 164.0f > 0.0f ? (W - 218.0f) / 10.0f : -5.4f, R - 8.0f };
}

juce::Rectangle<float> BoxesView::spotArea (int spot) const
{
    const auto s = shelves();
    const float W = (float) getWidth(), H = (float) getHeight();
    if (spot >= 0 && spot < kNumBoxes)
    {
        // The column is counted from the house's first box, so each shelf starts again at the left
        // edge.
        const int h = houseOfBox (spot);
        return { kTilesLeft + (s.T + kTileGap) * (float) (spot - kHouseFirstBox[h]), kShelvesTop + (float) h * s.R, s.T, s.th };
    }
    // The button ends 8 units above the bottom of the tiles on its shelf.
    if (spot >= kOneOfEachSpot && spot < kOneOfEachSpot + kNumHouses)
        return { 24.0f, kShelvesTop + (float) (spot - kOneOfEachSpot) * s.R + s.th - 46.0f, 112.0f, 38.0f };
    if (spot >= kThreeSpot && spot <= kBackSpot)
    {
        // Three widths, two gaps of 8 and margins of 16 fill the wall: at W = 1200 each button is
        // 384 wide, at x = 16, 408 and 800. This needs the three spot numbers to stay consecutive.
        const float B = (W - 48.0f) / 3.0f;
        return { 16.0f + (B + 8.0f) * (float) (spot - kThreeSpot), H - 64.0f, B, 48.0f };
    }
    // An empty rectangle can never be hit, so an unknown spot is harmless to the hit test.
    return {};
}

int BoxesView::spotAt (juce::Point<float> point) const
{
    for (int spot = 0; spot < kNumSpots; ++spot)
        if (hits (spotArea (spot), point))
            return spot;
    return -1;
}

// A spot of -1, a click between the areas, matches no branch and does nothing.
void BoxesView::clickSpot (int spot, bool shift)
{
    if (spot >= 0 && spot < kNumBoxes)
    {
        // Shift asks for circuits only for this one click, while the switch asks for it until it
        // is turned off. Shift does not invert the switch: with both on the answer is still true.
        if (onPick)
            onPick (spot, keepKnobs || shift);
    }
    else if (spot >= kOneOfEachSpot && spot < kOneOfEachSpot + kNumHouses)
    {
        if (onHouse)
            onHouse (spot - kOneOfEachSpot);
    }
    else if (spot == kThreeSpot)
    {
        if (onThree)
            onThree();
    }
    else if (spot == kKeepSpot)
    {
        // No callback reports the switch; it takes effect through the flag passed to `onPick` at
        // the next pick.
        keepKnobs = ! keepKnobs;
        repaint();
    }
    else if (spot == kBackSpot)
    {
        if (onBack)
            onBack();
    }
}

juce::String BoxesView::tipFor (int spot) const
{
    if (spot >= 0 && spot < kNumBoxes)
        return getModelNames()[spot] + " (" + houseName (houseOfBox (spot)) + "). " + getModelTip (spot)
             + ".  CLICK: the kit becomes this box AS IT CAME (your levels, pans, mutes and beat stay). "
               "SHIFT-CLICK or KEEP MY KNOBS: only its circuits. One undo step";
    if (spot >= kOneOfEachSpot && spot < kOneOfEachSpot + kNumHouses)
        return "ONE OF EACH: eight drums of " + houseName (spot - kOneOfEachSpot) + " from eight of its boxes, each where it is best, as it came";
    if (spot == kThreeSpot)
        return "THREE HOUSES: a kit rolled across the houses (three or more of YEMBA, ZUNTAR, MAVESSA and QUELIMAR in it), "
               "every lane keeping its role: a kick stays a kick. Click again for another";
    if (spot == kKeepSpot)
        return "KEEP MY KNOBS: picking a box changes only the circuits; every knob stays where you put it";
    if (spot == kBackSpot)
        return "Back to the instrument, nothing changed. The BOXES key in the header opens this again";
    return {};
}

//==============================================================================
void BoxesView::mouseMove (const juce::MouseEvent& e)
{
    const int s = spotAt (e.position);
    // The hovered spot is part of the image key, so a repaint after a change rebuilds the kept
    // image. Leaving early while the pointer stays on one spot avoids that on every small move.
    if (s == hoverSpot)
        return;
    hoverSpot = s;
    setTooltip (tipFor (s));
    repaint();
}

void BoxesView::mouseExit (const juce::MouseEvent&)
{
    hoverSpot = -1;
    repaint();
}

void BoxesView::mouseDown (const juce::MouseEvent& e)
{
    clickSpot (spotAt (e.position), e.mods.isShiftDown());
}

bool BoxesView::keyPressed (const juce::KeyPress& key)
{
    // Escape counts only without modifiers. It is reported as used even when `onBack` is not set,
    // while other keys return false so that a parent may handle them.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        if (onBack)
            onBack();
        return true;
    }
    return false;
}

//==============================================================================
bool BoxesView::LayerKey::operator== (const LayerKey& o) const noexcept
{
    // Whatever `paintWall` reads that can change must be compared here, or the image goes stale.
    // The glow levels are left out on purpose: a box that glows is in `live`, and its picture is
    // drawn fresh on each paint.
    return width == o.width && height == o.height && scale == o.scale && offset == o.offset
        && palette == o.palette && hover == o.hover && keep == o.keep && counts == o.counts && live == o.live;
}

// One bit a box, which fits 32 bits for 30 boxes: lanes on boxes 0 and 5 give 1 + 32 = 33. A box
// with a lane counts even at zero glow, so a level rising or falling does not change the mask and
// does not force a rebuild.
juce::uint32 BoxesView::liveBoxes (const std::array<int, kNumBoxes>& counts) const noexcept
{
    juce::uint32 live = 0;
    for (int b = 0; b < kNumBoxes; ++b)
        if (counts[(size_t) b] > 0 || boxGlow[b] != 0.0f)
            live |= 1u << b;
    return live;
}

void BoxesView::paint (juce::Graphics& g)
{
    const auto counts = laneCounts();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    LayerKey key;
    key.width = getWidth();
    key.height = getHeight();
    key.scale = scale;
    key.offset = pixelFraction (*this, scale);
    key.palette = currentPalette();
    key.hover = hoverSpot;
    key.keep = keepKnobs;
    key.counts = counts;
    key.live = liveBoxes (counts);

    if (! layer.isValid() || ! (key == layerKey))
    {
        // The fraction is added before rounding up, so the shifted drawing still fits: 1000 units
        // at 1.25 with an offset of 0.5 need 1251 pixels.
        const int w = (int) std::ceil ((float) key.width * scale + key.offset.x);
        const int h = (int) std::ceil ((float) key.height * scale + key.offset.y);
        if (w <= 0 || h <= 0)
            return;
        // An image of the right size is reused. It must be cleared because the fractional offset
        // can leave edge pixels only partly covered, and the old drawing would show through them.
        if (layer.getWidth() != w || layer.getHeight() != h)
            layer = juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
        else
            layer.clear (layer.getBounds());

        juce::Graphics lg (layer);
        // Scaling comes first and the shift second, so the offset is in pixels and is not scaled
        // itself.
        lg.addTransform (juce::AffineTransform::scale (scale).translated (key.offset));
        paintWall (lg, key.live);
        // The key is stored only once the image is painted, so the early return for an empty size
        // leaves the old image and its key matching.
        layerKey = key;
        ++builds;
    }

    {
        // Laid on whole pixels, as it was drawn: a plain copy, never resampled.
        juce::Graphics::ScopedSaveState saved (g);
        g.setOpacity (1.0f);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        // This undoes the transform used for the image: back by the offset, then from pixels to
        // units.
        g.drawImageTransformed (layer, juce::AffineTransform::translation (-key.offset).scaled (1.0f / scale));
    }

    // These pictures were left out of the image, so they must follow it. The clip test skips those
    // outside the region being repainted.
    for (int b = 0; b < kNumBoxes; ++b)
        if ((key.live >> b) & 1u)
            if (g.clipRegionIntersects (spotArea (b).getSmallestIntegerContainer()))
                paintPicture (g, b, counts);
}

void BoxesView::visibilityChanged()
{
    // An empty image is not valid, so the next paint rebuilds it even though `layerKey` may still
    // match.
    if (! isVisible())
        layer = {};
}

void BoxesView::paintUncached (juce::Graphics& g)
{
    paintWall (g, 0);
}

void BoxesView::paintPicture (juce::Graphics& g, int b, const std::array<int, kNumBoxes>& counts)
{
    const auto tile = spotArea (b);
    const auto s = shelves();
    // The same formula as in `paintWall`, and the two must change together. With T = 98.2 and th =
    // 156 it takes the smaller of 92 and 88.38. The picture's area ends at ph + 6 below the tile's
    // top, above the text at ph + 10, so it does not matter that live pictures are drawn after the
    // text.
    const float ph = juce::jmin (s.th - 64.0f, 0.9f * s.T);
    const juce::Rectangle<float> area (tile.getX() + 5.0f, tile.getY() + 6.0f, juce::jmax (s.T - 10.0f, 0.0f), juce::jmax (ph, 0.0f));
    const bool full = counts[(size_t) b] > 0 || hoverSpot == b;

    // A picture sets its own colours, which would replace a plain opacity: a box no lane plays
    // is drawn through a layer at 85 %.
    juce::Graphics::ScopedSaveState saved (g);
    if (! full)
    {
        // Clipping first keeps the transparency layer to the picture's area instead of the whole
        // wall.
        g.reduceClipRegion (area.getSmallestIntegerContainer());
        g.beginTransparencyLayer (0.85f);
    }
    drawBoxPicture (g, b, area, boxGlow[b]);
    // The layer must be closed before `saved` restores the graphics state at the end of the scope.
    if (! full)
        g.endTransparencyLayer();
}

void BoxesView::paintWall (juce::Graphics& g, juce::uint32 skip)
{
    const auto& p = currentPalette();
    const float W = (float) getWidth(), H = (float) getHeight();
    const auto s = shelves();
    const auto counts = laneCounts();
    const auto names = getModelNames();
    const auto years = getModelYears();
    const auto dim = dimText (p);

    g.fillAll (p.c0);
    LookAndFeel::drawBackground (g, getLocalBounds());
    LookAndFeel::drawPanel (g, juce::Rectangle<float> (0.5f, 0.5f, juce::jmax (W - 1.0f, 0.0f), juce::jmax (H - 1.0f, 0.0f)),
                            0.0f, "THE BOXES", true);

    g.setColour (p.c8);
    g.setFont (LookAndFeel::font (12.0f));
    g.drawText ("FOUR HOUSES, 30 BOXES, 1976 TO 2026. PICK A BOX TO PLAY IT; EACH LANE CAN PLAY ANY DRUM OF ANY OF THEM (ITS NAME ON THE STRIP).",
                juce::Rectangle<float> (20.0f, 32.0f, W - 40.0f, 16.0f), juce::Justification::centredLeft, true);
    g.setColour (dim);
    g.setFont (LookAndFeel::data (10.0f));
    g.drawText ("MODELLED CIRCUITS, NO SAMPLES. EACH BOX NAMED BY ITS YEAR.",
                juce::Rectangle<float> (20.0f, 50.0f, W - 40.0f, 14.0f), juce::Justification::centredLeft, true);

    // The shelves' labels: mark, name, years and epithet, as far as the shelf has room.
    for (int h = 0; h < kNumHouses; ++h)
    {
        const float y0 = kShelvesTop + (float) h * s.R;
        float y = y0 + 4.0f;
        float room = juce::jmax (s.R - 16.0f, 0.0f);
        // Hands out the next label line and shrinks it to the room left. With R = 164 all four
        // lines fit; with R = 60 the room is 44, so they get 22, 20, 2 and 0 units.
        const auto take = [&] (float cap) {
            const float got = juce::jmin (room, cap);
            const juce::Rectangle<float> line (24.0f, y, 108.0f, got);
            y += got;
            room -= got;
            return line;
        };

        g.setColour (getHouseColour (h));
        g.setFont (LookAndFeel::font (16.0f));
        drawMarkedText (g, getHouseMark (h), take (22.0f), juce::Justification::centredLeft, true);

        g.setColour (p.c8);
        g.setFont (LookAndFeel::heading (15.0f));
        g.drawText (houseName (h), take (20.0f), juce::Justification::centredLeft, true);

        const int first = kHouseFirstBox[h];
        g.setColour (dim);
        g.setFont (LookAndFeel::data (9.5f));
        g.drawText (years[first] + " .. " + years[first + kHouseBoxes[h] - 1], take (14.0f), juce::Justification::centredLeft, true);

        const auto epithet = take (14.0f);
        g.drawFittedText (kEpithets[h], { 24, juce::roundToInt (epithet.getY()), 108, juce::roundToInt (epithet.getHeight()) },
                          juce::Justification::centredLeft, 1, 0.8f);

        if (W > 32.0f)
        {
            g.setColour (p.c6);
            // The cast drops the fraction so the line starts on a whole unit. With th = R - 8 it
            // falls in the gap between two shelves: at y = 229 when the tiles end at 226 and the
            // next shelf starts at 234.
            g.fillRect (juce::Rectangle<float> (16.0f, (float) (int) (y0 + s.th) + 3.0f, W - 32.0f, 1.0f));
        }
    }

    // The tiles.
    const float ph = juce::jmin (s.th - 64.0f, 0.9f * s.T);
    for (int b = 0; b < kNumBoxes; ++b)
    {
        const auto tile = spotArea (b);
        const float x = tile.getX(), y = tile.getY();
        const int n = counts[(size_t) b];
        const bool hovered = hoverSpot == b;

        g.setColour (p.c3);
        g.fillRoundedRectangle (tile, 4.0f);

        const auto window = juce::Rectangle<float> (x, y, s.T, ph + 8.0f).reduced (2.0f);
        g.setGradientFill (juce::ColourGradient (p.c3, window.getCentreX(), window.getY(),
                                                 p.c3.brighter (0.9f).withMultipliedSaturation (0.4f), window.getCentreX(), window.getBottom(), false));
        g.fillRoundedRectangle (window, 3.0f);

        // The whole-kit outline wins over the hover outline, so pointing at such a tile does not
        // change its frame.
        if (n == kNumLanes)
        {
            g.setColour (p.c10);
            g.drawRoundedRectangle (outlineOf (tile), 4.0f, 2.0f);
        }
        else if (hovered)
        {
            g.setColour (p.text.withAlpha ((juce::uint8) 0x80));
            g.drawRoundedRectangle (outlineOf (tile), 4.0f, 1.0f);
        }

        if (((skip >> b) & 1u) == 0)
            paintPicture (g, b, counts);

        // With ph = 88.38 and th = 156 the text starts 98.38 down and has 57.62 units: 18 for the
        // year and up to 24 for the name. On a low tile the name loses its room first.
        const float top = y + ph + 10.0f;
        const float room = juce::jmax (y + juce::jmax (s.th, 0.0f) - top, 0.0f);
        const float yearH = juce::jmin (room, 18.0f);
        g.setColour (p.text);
        g.setFont (LookAndFeel::heading (15.0f));
        g.drawText (years[b], juce::Rectangle<float> (x + 6.0f, top, s.T - 12.0f, yearH), juce::Justification::centredLeft, true);

        g.setColour (p.text.withAlpha ((juce::uint8) 0xE6));
        g.setFont (LookAndFeel::font (9.5f));
        // The first word of the name is dropped. A name without a space would draw nothing, since
        // the search then returns an empty string.
        g.drawFittedText (names[b].fromFirstOccurrenceOf (" ", false, false),
                          { juce::roundToInt (x + 6.0f), juce::roundToInt (top + yearH), juce::roundToInt (s.T - 12.0f),
                            juce::roundToInt (juce::jmin (room - yearH, 24.0f)) },
                          juce::Justification::topLeft, 2, 0.8f);

        if (n > 0)
        {
            const bool whole = n == kNumLanes;
            g.setColour (whole ? p.c10 : p.text.withAlpha ((juce::uint8) 0xCC));
            g.setFont (LookAndFeel::data (8.5f));
            // The lane count has the tile's last 14 units, whatever the text above it takes.
            const float lineY = y + s.th - 14.0f;
            g.drawText (whole ? juce::String ("THE WHOLE KIT") : juce::String (n) + (n == 1 ? " LANE" : " LANES"),
                        juce::Rectangle<float> (x + 6.0f, lineY, s.T - 12.0f, juce::jmax (y + juce::jmax (s.th, 0.0f) - lineY, 0.0f)),
                        juce::Justification::centredLeft, true);
        }
    }

    // The buttons.
    for (int spot = kOneOfEachSpot; spot < kNumSpots; ++spot)
    {
        const auto r = spotArea (spot);
        const bool on = spot == kKeepSpot && keepKnobs;
        g.setColour (p.c3);
        g.fillRoundedRectangle (r, 4.0f);
        if (on)
        {
            g.setColour (p.c10);
            g.drawRoundedRectangle (outlineOf (r), 4.0f, 2.0f);
        }
        else
        {
            g.setColour (p.text.withAlpha ((juce::uint8) (hoverSpot == spot ? 0x99 : 0x38)));
            g.drawRoundedRectangle (outlineOf (r), 4.0f, 1.0f);
        }

        juce::Rectangle<float> c (r.getX() + 10.0f, r.getY(), juce::jmax (r.getWidth() - 20.0f, 0.0f), juce::jmax (r.getHeight(), 0.0f));
        if (spot == kThreeSpot)
        {
            // Four marks of 18 units fill the 72; on a narrow button the last ones run out of
            // width first.
            auto marks = c.removeFromLeft (juce::jmin (c.getWidth(), 72.0f));
            g.setFont (LookAndFeel::font (14.0f));
            for (int h = 0; h < kNumHouses; ++h)
            {
                g.setColour (getHouseColour (h));
                drawMarkedText (g, getHouseMark (h), marks.removeFromLeft (18.0f), juce::Justification::centred, true);
            }
            drawCaption (g, p, c, r.getHeight(), "THREE HOUSES", "A KIT ACROSS THREE OR MORE");
        }
        else if (spot == kKeepSpot)
        {
            const float k = juce::jmin (c.getWidth(), 14.0f);
            const juce::Rectangle<float> box (c.getX() + (k - 12.0f) / 2.0f, c.getY() + (c.getHeight() - 12.0f) / 2.0f, 12.0f, 12.0f);
            g.setColour (p.text.withAlpha ((juce::uint8) 0xCC));
            g.drawRoundedRectangle (box, 2.0f, 1.2f);
            if (keepKnobs)
            {
                g.setColour (p.c10);
                g.fillRoundedRectangle (box.getX() + 2.5f, box.getY() + 2.5f, 7.0f, 7.0f, 1.0f);
            }
            // Takes the 14 units of the tick box and a gap of 10, less when the button is too
            // narrow, so the caption never gets a negative width.
            c.removeFromLeft (k + juce::jmin (c.getWidth() - k, 10.0f));
            drawCaption (g, p, c, r.getHeight(), "KEEP MY KNOBS", "ONLY THE CIRCUITS CHANGE");
        }
        else if (spot == kBackSpot)
        {
            drawCaption (g, p, c, r.getHeight(), "BACK TO THE INSTRUMENT", "NOTHING CHANGES  (ESC)");
        }
        else
        {
            drawCaption (g, p, c, r.getHeight(), "ONE OF EACH", {});
        }
    }
}

} // namespace varo::orvata::ui

/*
 * Draws the four house columns with their drums and years, and turns pointer and key input into
 * callbacks. The area methods give the cell rectangles both to the painting and to the hit test,
 * so what is seen and what is clicked stay in step. A pointer position becomes a Spot, which then
 * drives the hover outline, the tooltip or a click. The lane fields come in through follow; a
 * click reports through onPick and changes only the box remembered for a house, so the lane's new
 * drum shows once follow has been called again.
 */
#include "views/PickerView.h"

#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/MarkedText.h"
#include "look/Skins.h"
#include "model/Catalogue.h"
#include "model/SoundMapping.h"
#include "presets/FactoryPresets.h"
#include "views/KitActions.h"
#include "views/LaneChips.h"
#include "views/ViewKit.h"

namespace varo::orvata::ui
{

namespace
{
// At the default height of 252 the four drum rows end at 168, above the years at 180, and the hint
// line starts at 228. Moving one of these means checking the others.
constexpr float kMargin = 14.0f;
constexpr float kHeaderY = 34.0f, kHeaderH = 22.0f;
constexpr float kDrumsY = 68.0f, kDrumPitch = 26.0f, kDrumH = 22.0f;
constexpr float kYearsY = 180.0f, kYearPitch = 22.0f, kYearH = 18.0f;
constexpr int kYearsPerRow = 5;

bool hits (juce::Rectangle<float> r, juce::Point<float> p) noexcept
{
    // The right and bottom edges are excluded, so a point on the border of two touching areas
    // belongs to just one of them.
    return p.x >= r.getX() && p.y >= r.getY() && p.x < r.getRight() && p.y < r.getBottom();
}


juce::String entry (const juce::StringArray& list, int index)
{
    // An index outside the list gives an empty text, so a bad box number leaves a gap in the line
    // instead of failing.
    return index >= 0 && index < list.size() ? list[index] : juce::String();
}

juce::String yearsOf (int house, const juce::StringArray& years)
{
    // The last box is first + count - 1: a house starting at box 9 with 5 boxes would read years 9
    // and 13. The house indexes the tables unchecked and must be valid.
    return years[kHouseFirstBox[house]] + " .. " + years[kHouseFirstBox[house] + kHouseBoxes[house] - 1];
}
} // namespace

//==============================================================================
PickerView::PickerView()
{
    // Without keyboard focus keyPressed would not get the Escape key.
    setWantsKeyboardFocus (true);
    setSize (kWidth, kHeight);
}

PickerView::~PickerView() = default;

void PickerView::follow (const State& state, int laneIndex)
{
    // The clamped lane is used for every read below, and laneHouse must be set before it indexes
    // boxPerHouse. Only the entry of the lane's own house is overwritten; the boxes chosen in the
    // other houses survive each call. No repaint is asked for here.
    lane = juce::jlimit (0, kNumLanes - 1, laneIndex);
    laneHouse = juce::jmin (3, ui::laneHouse (state, lane));
    laneDrum = ui::laneDrum (state, lane);
    laneBox = shownBox (state, lane);
    boxPerHouse[laneHouse] = laneBox;
}

//==============================================================================
juce::Rectangle<float> PickerView::closeArea() const
{
    // The right edge lies 14 units inside the view (78 - 64), in line with kMargin.
    return { (float) getWidth() - 78.0f, 6.0f, 64.0f, 22.0f };
}

float PickerView::columnWidth() const
{
    return ((float) getWidth() - 2.0f * kMargin) / 4.0f;
}

juce::Rectangle<float> PickerView::drumArea (int house, int drum) const
{
    // Drums run left to right, two to a row. At width 940 a column is 228 wide and a cell 106, so
    // drum 5 of house 1 sits at x = 242 + 112 = 354, y = 68 + 2 * 26 = 120. The two cells and
    // their gap take 218, which leaves 10 before the next column.
    const float C = columnWidth();
    const float x0 = kMargin + (float) house * C;
    const float t = (C - 16.0f) / 2.0f;
    return { x0 + (float) (drum % 2) * (t + 6.0f), kDrumsY + kDrumPitch * (float) (drum / 2), t, kDrumH };
}

juce::Rectangle<float> PickerView::yearArea (int house, int index) const
{
    // Here index counts within the house and is not the box number. Five cells and four gaps of 4
    // fill C - 10, the same width as the drum pairs above: at C = 228 a cell is 40.4 wide. Index 7
    // lands in the third cell of the second row.
    const float C = columnWidth();
    const float x0 = kMargin + (float) house * C;
    const float B = (C - 26.0f) / 5.0f;
    return { x0 + (float) (index % kYearsPerRow) * (B + 4.0f), kYearsY + kYearPitch * (float) (index / kYearsPerRow), B, kYearH };
}

PickerView::Spot PickerView::spotAt (juce::Point<float> point) const
{
    // The first match wins. A drum spot leaves box at -1 and a year spot leaves drum at -1;
    // clickSpot and tipFor tell the two apart by that.
    if (hits (closeArea(), point))
        return { -1, -1, -1, true };
    for (int h = 0; h < kNumHouses; ++h)
    {
        for (int d = 0; d < 8; ++d)
            if (hits (drumArea (h, d), point))
                return { h, d, -1, false };
        // The loop counts within the house, but the spot carries the box number over all houses,
        // which is what onPick and the model lists take.
        for (int j = 0; j < kHouseBoxes[h]; ++j)
            if (hits (yearArea (h, j), point))
                return { h, -1, kHouseFirstBox[h] + j, false };
    }
    return {};
}

void PickerView::clickSpot (const Spot& s, bool shift)
{
    // A plain click asks for the sound as it came; Shift turns that off so the knobs are kept.
    const bool asItCame = ! shift;
    if (s.close)
    {
        if (onClose)
            onClose();
    }
    else if (s.house >= 0 && s.drum >= 0)
    {
        if (onPick)
            onPick (lane, s.house, s.drum, boxPerHouse[s.house], asItCame);
    }
    else if (s.house >= 0 && s.box >= 0)
    {
        // The choice is stored before the callback, so later drum clicks in this house use the new
        // box. In another house than the lane's, laneDrum has no meaning, so the drum comes from
        // the lane's role there. The lane is clamped again because the field is public.
        boxPerHouse[s.house] = s.box;
        const int drum = s.house == laneHouse ? laneDrum : roleType (s.house, juce::jlimit (0, kNumLanes - 1, lane));
        if (onPick)
            onPick (lane, s.house, drum, s.box, asItCame);
    }
}

juce::String PickerView::tipFor (const Spot& s) const
{
    if (s.close)
        return "CLOSE (ESC, or the lane's name again): nothing changes";
    if (s.house >= 0 && s.drum >= 0)
        return houseName (s.house) + " " + getDrumNames (s.house)[s.drum] + ": lane " + juce::String (lane + 1)
             + " plays it, from " + entry (getModelNames(), boxPerHouse[s.house]) + ", as it came. Shift-click: keep my knobs";
    if (s.box >= 0)
        return getModelTip (s.box);
    return {};
}

//==============================================================================
void PickerView::mouseMove (const juce::MouseEvent& e)
{
    const auto s = spotAt (e.position);
    // Moves within one cell stop here, so the tooltip is rebuilt and the view redrawn only when
    // the spot changes.
    if (s == hoverSpot)
        return;
    hoverSpot = s;
    setTooltip (tipFor (s));
    repaint();
}

void PickerView::mouseExit (const juce::MouseEvent&)
{
    // Otherwise the last cell would stay outlined after the pointer has left.
    hoverSpot = {};
    repaint();
}

void PickerView::mouseDown (const juce::MouseEvent& e)
{
    // The pick happens on the press, not the release, and the spot is worked out anew instead of
    // taken from the hover.
    clickSpot (spotAt (e.position), e.mods.isShiftDown());
}

bool PickerView::keyPressed (const juce::KeyPress& key)
{
    // Only a bare Escape closes. It counts as handled even with no onClose set; other keys return
    // false and pass on.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! key.getModifiers().isAnyModifierKeyDown())
    {
        if (onClose)
            onClose();
        return true;
    }
    return false;
}

//==============================================================================
void PickerView::paint (juce::Graphics& g)
{
    const auto& p = currentPalette();
    const float W = (float) getWidth(), H = (float) getHeight();
    const auto names = getModelNames();
    const auto years = getModelYears();
    const auto dim = dimText (p);

    const juce::Rectangle<float> panel (0.5f, 0.5f, juce::jmax (W - 1.0f, 0.0f), juce::jmax (H - 1.0f, 0.0f));
    g.setColour (p.c1);
    g.fillRoundedRectangle (panel, 6.0f);
    g.setColour (p.c9);
    g.drawRoundedRectangle (panel, 6.0f, 1.2f);

    const int house = juce::jlimit (0, 3, laneHouse);
    g.setColour (p.c8);
    g.setFont (LookAndFeel::font (12.0f));
    // Sounds are numbered eight to a house, so house 2, drum 3 is sound 19. Both parts are clamped
    // because the fields can be written from outside.
    g.drawText ("LANE " + juce::String (lane + 1) + "   " + houseName (house) + "  "
                    + getSoundName (8 * house + juce::jlimit (0, 7, laneDrum)) + "  " + entry (names, laneBox),
                juce::Rectangle<float> (kMargin, 8.0f, W - 100.0f, 20.0f), juce::Justification::centredLeft, true);

    // The close button.
    const auto close = closeArea();
    const bool closeHovered = hoverSpot.close;
    g.setColour (p.c4);
    g.fillRoundedRectangle (close, 3.0f);
    g.setColour (closeHovered ? p.c9 : p.c5);
    g.drawRoundedRectangle (close, 3.0f, closeHovered ? 1.3f : 0.7f);
    g.setColour (closeHovered ? p.c9 : legible::reach (p.header, p.c4, 5.0f));
    g.setFont (LookAndFeel::font (10.5f));
    g.drawText ("CLOSE", close, juce::Justification::centred, true);

    const float C = columnWidth();
    const auto cellInk = legible::reach (p.header, p.c4, 5.0f);
    for (int h = 0; h < kNumHouses; ++h)
    {
        const float x0 = kMargin + (float) h * C;
        // No line stands before the first column, and the height test keeps the line's length
        // above zero. The cast to int drops the fraction of x0 so the line stays one whole pixel
        // wide.
        if (h > 0 && H > 64.0f)
        {
            g.setColour (p.c6);
            g.fillRect (juce::Rectangle<float> ((float) (int) x0 - 5.0f, kHeaderY, 1.0f, H - 64.0f));
        }

        // The mark is not in the typeface: drawn as a path, placed by the font.
        g.setColour (getHouseColour (h));
        g.setFont (LookAndFeel::font (14.0f));
        drawMarkedText (g, getHouseMark (h), { x0, kHeaderY, 18.0f, kHeaderH }, juce::Justification::centredLeft, true);

        g.setColour (h == laneHouse ? p.c8 : dim);
        g.setFont (LookAndFeel::heading (13.0f));
        g.drawText (houseName (h), juce::Rectangle<float> (x0 + 20.0f, kHeaderY, juce::jmax (C - 30.0f, 0.0f), kHeaderH),
                    juce::Justification::centredLeft, true);

        g.setColour (dim);
        g.setFont (LookAndFeel::data (9.0f));
        // The years share the row with the house name: one is set to the right, the other to the
        // left.
        g.drawText (yearsOf (h, years), juce::Rectangle<float> (x0, kHeaderY, C - 10.0f, kHeaderH), juce::Justification::centredRight, false);

        const auto drums = getDrumNames (h);
        for (int d = 0; d < 8; ++d)
        {
            const auto r = drumArea (h, d);
            const bool sel = h == laneHouse && d == laneDrum;
            const bool hov = hoverSpot.house == h && hoverSpot.drum == d;
            // Selection wins over hover in fill, outline and text. cellInk is worked out against
            // p.c4, so a selected cell, filled with a thin p.c9 instead, takes its own text
            // colour.
            g.setColour (sel ? p.c9.withAlpha ((juce::uint8) 0x38) : p.c4);
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (sel ? p.c9 : hov ? p.text : p.c5);
            g.drawRoundedRectangle (r, 3.0f, sel || hov ? 1.3f : 0.7f);
            g.setColour (sel ? (p.light ? p.c8 : p.text) : cellInk);
            g.setFont (LookAndFeel::font (10.5f));
            // The text keeps 4 units free on each side and may be squeezed to 80 percent of its
            // width before it is cut short.
            g.drawFittedText (drums[d], { juce::roundToInt (r.getX()) + 4, juce::roundToInt (r.getY()),
                                          juce::jmax (juce::roundToInt (r.getWidth()) - 8, 0), 22 },
                              juce::Justification::centred, 1, 0.8f);
        }

        g.setFont (LookAndFeel::data (9.5f));
        for (int j = 0; j < kHouseBoxes[h]; ++j)
        {
            const int b = kHouseFirstBox[h] + j;
            const auto r = yearArea (h, j);
            const auto K = getModelColour (b);
            g.setColour (K);
            g.fillRoundedRectangle (r, 2.5f);
            const bool own = h == laneHouse && b == laneBox;
            const bool hov = hoverSpot.box == b;
            // Four outlines in falling order: the lane's own box, the one under the pointer, the
            // one chosen for this house (stronger contrast), and the rest.
            g.setColour (own ? p.c9 : hov ? p.c8 : K.contrasting (b == boxPerHouse[h] ? 0.5f : 0.2f));
            g.drawRoundedRectangle (r, 2.5f, own || hov ? 1.6f : 0.6f);
            g.setColour (ModelChip::textOn (K));
            g.drawText (years[b], r, juce::Justification::centred, true);
        }
    }

    g.setColour (dim);
    g.setFont (LookAndFeel::data (9.5f));
    g.drawText ("CLICK  A DRUM OR A YEAR, AS IT CAME      SHIFT-CLICK  KEEP MY KNOBS      EVERY PICK IS ONE UNDO STEP      ESC  CLOSE",
                juce::Rectangle<float> (kMargin, H - 24.0f, W - 2.0f * kMargin, 16.0f), juce::Justification::centredLeft, true);
}

} // namespace varo::orvata::ui

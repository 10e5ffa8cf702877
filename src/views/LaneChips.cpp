/*
 * Paints two small lane buttons, one with a house mark and one with a box's year, from a number
 * the owner writes into a public field. Each paint reads that number afresh and clamps it before
 * using it, so a changed field shows only after a repaint. ModelChip also filters popup clicks out
 * of press and release.
 */
#include "views/LaneChips.h"

#include "look/LookAndFeel.h"
#include "look/MarkedText.h"
#include "look/Skins.h"
#include "model/Catalogue.h"
#include "views/ViewKit.h"

#include <cmath>

namespace varo::orvata::ui
{

namespace
{
constexpr float kCorner = 3.0f;

/** The chip's outline box, half a unit in so the outline falls on whole pixels. */
juce::Rectangle<float> chipBox (const juce::Component& c)
{
    // The size is one less than the component's so the far edges also land on half units; the
    // floor at 0 covers a component without a size yet.
    return { 0.5f, 0.5f, juce::jmax ((float) c.getWidth() - 1, 0.0f), juce::jmax ((float) c.getHeight() - 1, 0.0f) };
}
} // namespace

//==============================================================================
HouseChip::HouseChip (const juce::String& name) : juce::Button (name) {}

HouseChip::~HouseChip() = default;

void HouseChip::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto& p = currentPalette();
    const auto r = chipBox (*this);
    const int h = juce::jlimit (0, kNumHouses - 1, house);

    g.setColour (p.c4);
    g.fillRoundedRectangle (r, kCorner);
    g.setColour (highlighted ? p.c9 : p.c5);
    g.drawRoundedRectangle (r, kCorner, highlighted ? 1.4f : 0.8f);

    // The marks are not in the typeface: drawn as paths, placed by the font.
    g.setColour (getHouseColour (h));
    g.setFont (LookAndFeel::font (12));
    drawMarkedText (g, getHouseMark (h), getLocalBounds().toFloat(), juce::Justification::centred, true);
}

//==============================================================================
ModelChip::ModelChip (const juce::String& name) : juce::Button (name) {}

ModelChip::~ModelChip() = default;

void ModelChip::mouseDown (const juce::MouseEvent& e)
{
    // Press and release are filtered alike, so the button never sees one half of a popup click.
    if (! isPopupClick (e))
        juce::Button::mouseDown (e);
}

void ModelChip::mouseUp (const juce::MouseEvent& e)
{
    if (! isPopupClick (e))
        juce::Button::mouseUp (e);
}

juce::Colour ModelChip::textOn (juce::Colour box) noexcept
{
    // Perceived brightness, weighted as the eye weighs the channels.
    const float r = box.getFloatRed(), g = box.getFloatGreen(), b = box.getFloatBlue();
    // The weights add up to 1, so white gives 1.0. Pure green gives about 0.83 and takes dark
    // text; pure red gives about 0.49 and takes light text.
    const float brightness = std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
    return juce::Colour (brightness > 0.55f ? 0xFF141516u : 0xFFF0EFEAu);
}

void ModelChip::paintButton (juce::Graphics& g, bool highlighted, bool)
{
    const auto r = chipBox (*this);
    const int b = juce::jlimit (0, kNumBoxes - 1, box);
    const auto colour = getModelColour (b);

    g.setColour (colour);
    g.fillRoundedRectangle (r, kCorner);
    // At rest the outline is derived from the box's own colour, so it stands out from light and
    // dark fills alike.
    g.setColour (highlighted ? currentPalette().c9 : colour.contrasting (0.25f));
    g.drawRoundedRectangle (r, kCorner, highlighted ? 1.4f : 0.8f);

    const auto years = getModelYears();
    g.setColour (textOn (colour));
    g.setFont (LookAndFeel::data (10.5f));
    g.drawText (b < years.size() ? years[b] : juce::String(), getLocalBounds(), juce::Justification::centred, true);
}

} // namespace varo::orvata::ui

#pragma once

// PLACEHOLDERS. The editor holds every view and small control as a member; the ones that are not
// built yet keep their places here as plain, clearly marked components of the right bounds, so
// the window can be laid out, painted and tested around them. Each alias in `pending` names the
// view it stands for; when that view is built the alias goes and the member takes the real
// type. Nothing here draws more than an outline and the name of what will be there.

#include "look/FontCompat.h"
#include "look/LookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::editor
{

/** Where a view will be: a dashed outline with its name, in the ink of the stock components. */
class Placeholder : public juce::Component
{
public:
    explicit Placeholder (const juce::String& viewName) : juce::Component (viewName)
    {
        setInterceptsMouseClicks (false, false);
    }

    /** The edited pattern, for the views that are given one (the step grid, the bass lane). */
    int pattern = 0;

    /** The lane, for the drum picker. */
    int lane = 0;

    void paint (juce::Graphics& g) override
    {
        const auto ink = findColour (juce::TextButton::textColourOffId);
        const auto r = getLocalBounds().toFloat().reduced (0.5f);
        juce::Path outline;
        outline.addRoundedRectangle (r, 3.0f);
        const float dashes[] = { 4.0f, 3.0f };
        juce::Path dashed;
        juce::PathStrokeType (1.0f).createDashedStroke (dashed, outline, dashes, 2);
        g.setColour (ink.withAlpha (0.35f));
        g.fillPath (dashed);
        g.setColour (ink.withAlpha (0.45f));
        g.setFont (juce::Font (juce::jlimit (9.0f, 13.0f, (float) getHeight() * 0.6f)));
        g.drawText (getName(), getLocalBounds().reduced (4, 0), juce::Justification::centred, true);
    }
};

/** Where a small drawn key or chip will be: a button with an outline and a short name. */
class PlaceholderKey : public juce::Button
{
public:
    explicit PlaceholderKey (const juce::String& keyName, int pictogram = -1)
        : juce::Button (keyName), icon (pictogram)
    {
        setTooltip (keyName);
    }

    const int icon;
    int house = 0;  // what a house chip will show
    int box = 9;    // what a box chip will show

    void paintButton (juce::Graphics& g, bool highlighted, bool) override
    {
        const auto ink = findColour (juce::TextButton::textColourOffId);
        g.setColour (ink.withAlpha (highlighted || getToggleState() ? 0.7f : 0.35f));
        g.drawRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), 3.0f, 1.0f);
    }
};

namespace pending
{
// The header lettering: the words set in the lettering font, capitals `size` tall, until the
// stroke-drawn lettering is built. Widths in glyph units, 48 to the capital height.
inline juce::Font letteringStandIn (float size)
{
    return orvata::LookAndFeel::font (size / 0.7f);
}

inline float wordUnits (const juce::String& text)
{
    const float size = 48.0f;
    return compat::getStringWidth (letteringStandIn (size), text);
}

inline float word (juce::Graphics& g, const juce::String& text, float x, float baseline, float size, juce::Colour ink)
{
    g.setColour (ink);
    g.setFont (letteringStandIn (size));
    g.drawSingleLineText (text, juce::roundToInt (x), juce::roundToInt (baseline));
    return wordUnits (text) * size / 48.0f;
}

// Small controls.
template <typename Control>
using Learnable = Control;
using IconKey = PlaceholderKey;
using LearnableIconKey = PlaceholderKey;
using SkinButton = PlaceholderKey;
using ModelChip = PlaceholderKey;
using HouseChip = PlaceholderKey;

// Views.
using StepGrid = Placeholder;
using SongView = Placeholder;
using BassLane = Placeholder;
using LineView = Placeholder;
using ScopeBank = Placeholder;
using BoxesView = Placeholder;
using PickerView = Placeholder;
using RandomDock = Placeholder;
using HistoryPanel = Placeholder;
using PadPanel = Placeholder;

// The credits.
using NameSpot = Placeholder;
using ThanksPage = Placeholder;
} // namespace pending

} // namespace varo::editor

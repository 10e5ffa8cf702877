#pragma once

// PLACEHOLDERS. The editor holds every view and small control as a member; the ones that are not
// built yet keep their places here as plain, clearly marked components of the right bounds, so
// the window can be laid out, painted and tested around them. Each alias in `pending` names the
// view it stands for; when that view is built the alias goes and the member takes the real
// type. Nothing here draws more than an outline and the name of what will be there.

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

namespace pending
{
// Views.
using BoxesView = Placeholder;
using PickerView = Placeholder;
using RandomDock = Placeholder;
} // namespace pending

} // namespace varo::editor

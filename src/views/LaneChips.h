#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::orvata::ui
{

/** The chip of a lane strip that shows the house of the lane's drum: its mark in its colour.
    The editor sets `house` at every lane refresh; the chip never changes it. A popup click
    presses it like any button. */
class HouseChip : public juce::Button
{
public:
    explicit HouseChip (const juce::String& name = "HOUSE");
    ~HouseChip() override;

    int house = 0;   // 0..3; drawn clamped

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

/** The chip of a lane strip that shows the lane's box: the box's colour with its year on it.
    The editor sets `box` at every lane refresh. A popup click neither presses nor releases it,
    so the editor can offer its menu. */
class ModelChip : public juce::Button
{
public:
    explicit ModelChip (const juce::String& name = "MODEL");
    ~ModelChip() override;

    int box = 9;     // 0..29; drawn clamped

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** The year's colour on a box colour: dark on light boxes, light on dark ones. */
    static juce::Colour textOn (juce::Colour box) noexcept;

protected:
    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
};

} // namespace varo::orvata::ui

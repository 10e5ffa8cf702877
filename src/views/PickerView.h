#pragma once

#include "model/OrvataParams.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace varo::orvata::ui
{

/** The drum picker: one lane's choice of any drum of any house, from any box. Four house
    columns, each with its eight drums and the years of its boxes. A drum click picks that drum
    from the box chosen in its house; a year click chooses that box and picks the lane's drum
    there (the lane's own drum in its own house, else the drum of its role); Shift keeps the
    lane's knobs. The picker stays open after a pick, so picks can be heard one after another.

    It never writes the state: the editor writes the lane fields (at opening and on every tick,
    see `follow`) and applies what `onPick` reports. Message thread only. */
class PickerView : public juce::Component,
                   public juce::SettableTooltipClient
{
public:
    static constexpr int kWidth = 940, kHeight = 252;

    /** What the hit test finds: a drum (house, drum), a year (house, box), the close button, or
        nothing (all -1, false). */
    struct Spot
    {
        int house = -1;
        int drum = -1;
        int box = -1;
        bool close = false;

        bool operator== (const Spot& o) const noexcept
        {
            return house == o.house && drum == o.drum && box == o.box && close == o.close;
        }
        bool operator!= (const Spot& o) const noexcept { return ! operator== (o); }
    };

    PickerView();
    ~PickerView() override;

    /** (lane, house, drum, box, asItCame) */
    std::function<void (int, int, int, int, bool)> onPick;
    std::function<void()> onClose;

    int lane = 0;
    int laneHouse = 0;
    int laneDrum = 0;
    int laneBox = 9;
    int boxPerHouse[4] = { 9, 14, 24, 26 };
    Spot hoverSpot;

    /** Writes the lane's house, drum and box as the state has them (a box of another house than
        the drum's reads as the drum's home box) and makes that box the chosen one of its house. */
    void follow (const State& state, int laneIndex);

    /** The hit test; it depends only on the width. */
    Spot spotAt (juce::Point<float> point) const;

    /** What a click on a spot asks for, with Shift held or not. */
    void clickSpot (const Spot& spot, bool shift);

    // Geometry, in the view's own coordinates.
    juce::Rectangle<float> closeArea() const;
    float columnWidth() const;
    juce::Rectangle<float> drumArea (int house, int drum) const;
    juce::Rectangle<float> yearArea (int house, int index) const;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    juce::String tipFor (const Spot& spot) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PickerView)
};

} // namespace varo::orvata::ui

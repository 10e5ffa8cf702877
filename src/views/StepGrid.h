#pragma once

#include "engine/View.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VaroOrvataProcessor;

namespace varo::orvata::ui
{

/** The pattern editor: eight lane rows by sixteen steps of the pattern being edited, each cell
    OFF, ON or ACCENT. A click cycles a cell as one named undo step, a drag paints the clicked
    value over further cells (still one step), a click on a lane's name plays the lane, and the
    playing step lights up while the edited pattern plays.

    Every edit goes through the processor's getStep and paintStep; nothing is cached between
    paints. Message thread only. */
class StepGrid : public juce::Component
{
public:
    explicit StepGrid (VaroOrvataProcessor& processor);
    ~StepGrid() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The display words of the step values 0 OFF, 1 ON, 2 ACCENT. */
    static constexpr const char* words[3] = { "OFF", "ON", "ACCENT" };

    // Geometry, in the grid's own coordinates.
    static constexpr int kNameWidth = 66;   // the lane-name column
    static constexpr int kNumberHeight = 14; // the step-number strip

    VaroOrvataProcessor& processor;

    /** The edited pattern 0..7 (A..H); the editor writes it and repaints. */
    int pattern = 0;

    /** The editor's latest copy of the engine's snapshot. */
    View view;

private:
    struct Cell
    {
        int step = -1, lane = -1;
    };

    float cellWidth() const noexcept;
    float rowHeight() const noexcept;
    Cell hit (juce::Point<int> at) const noexcept;
    juce::String letter() const;
    void endGesture() noexcept;

    int paintValue = -1;              // what the gesture writes: -1 none, else 0..2
    int pressedLane = -1;             // the name field held down
    int hoverStep = -1, hoverLane = -1; // the cell under the mouse (step -1 over a name)
    int lastStep = -1, lastLane = -1; // the cell the gesture wrote or tested last

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepGrid)
};

} // namespace varo::orvata::ui

#pragma once

#include "engine/View.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VaroOrvataProcessor;

namespace varo::orvata::ui
{

/** The bass line of the pattern being edited: sixteen steps in one row, each off or a note
    0..24 above the line's lowest note, maybe accented, maybe sliding into the next step. A
    click at a height places that note, a drag moves it or draws the line across steps, a
    shift-click toggles the accent, an Alt-click the slide, a double-click turns the step off,
    and a popup click opens a menu with the same actions and octave shifts.

    Every edit is one undo step the lane names itself, written through the processor's
    paintBass. A placed note sounds on the bass voice while the sequencer is stopped and is
    named through `say`. Message thread only. */
class BassLane : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    explicit BassLane (VaroOrvataProcessor& processor);
    ~BassLane() override;

    /** The hover help the editor gives the lane, naming this platform's modifier keys. */
    static juce::String tooltipText();

    /** Places `note` (0..24) on `step`: the step comes on, keeps its accent and slide; with
        `audition`, the note sounds when the sequencer is stopped. Says what was placed. */
    void put (int step, int note, bool audition);

    /** The step's menu as it stands now. */
    juce::PopupMenu menuFor (int step) const;

    /** Carries out menu item `id` (1 OFF .. 5 OCTAVE DOWN) on `step` as one named undo step;
        `valueAtClick` is the step's value when the menu was opened. 0 and unknown ids do
        nothing. */
    void menuChosen (int id, int step, int valueAtClick);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    /** The undo words of the menu items, by id (index 0 unused). */
    static constexpr const char* words[6] = { "", "OFF", "ACCENT", "SLIDE", "OCTAVE UP", "OCTAVE DOWN" };

    static constexpr int kLabelWidth = 66; // the label column; the steps start here

    /** A line for the editor's status line; called only when set. */
    std::function<void (const juce::String&)> say;

    VaroOrvataProcessor& processor;

    /** The edited pattern 0..7 (A..H); the editor writes it and repaints. */
    int pattern = 0;

    /** The editor's latest copy of the engine's snapshot. */
    View view;

private:
    float stepWidth() const noexcept;
    float noteSpan() const noexcept;
    float noteY (int note) const noexcept;
    int stepAt (float x) const noexcept;
    int noteAt (float y) const noexcept;
    juce::String shortLabel (int step) const;

    int hoverStep = -1;
    int dragStep = -1;  // the step the drag wrote last; -1 when no drag goes on
    int lastNote = -1;  // the note `put` placed last

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BassLane)
};

} // namespace varo::orvata::ui

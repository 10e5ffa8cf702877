#pragma once

#include "engine/View.h"
#include "model/OrvataParams.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VaroOrvataProcessor;

namespace varo::orvata::ui
{

/** The song: 32 slot columns, each a pattern letter over its repeat count, the song's length
    marked on the number strip. A click steps a value up, a shift-click down, the wheel either
    way; a click on a slot's number makes it the song's last slot; a double-click on a letter
    opens that pattern in the step grid. The playing slot lights up and counts its repeats off.

    Every edit is one named undo step through the processor's setValues or setSongLength, and
    is reported through `say`. Message thread only. */
class SongView : public juce::Component
{
public:
    /** The row of a slot an edit addresses. */
    enum class Part
    {
        Length = 1, // the number strip: the song length
        Pattern = 2,
        Repeats = 3
    };

    explicit SongView (VaroOrvataProcessor& processor);
    ~SongView() override;

    /** The one edit: the song length (delta unused), or a slot's pattern or repeats stepped by
        delta (+1 or -1). A slot beyond the song's end lengthens the song up to it, in the same
        undo step. */
    void change (int slot, Part part, int delta);

    /** The summary line's left end: slots, rounds and steps, and what follows the end. */
    static juce::String summaryLine (const State& state);

    /** Its right end: where the song is while it plays, else a hint when play is not on SONG,
        else nothing. */
    static juce::String whereLine (const State& state, const View& view);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;

    /** A line for the editor's status line; called only when set. */
    std::function<void (const juce::String&)> say;

    /** Opens pattern 0..7 in the step grid; called only when set. */
    std::function<void (int)> onOpenPattern;

    VaroOrvataProcessor& processor;

    /** The editor's latest copy of the engine's snapshot. */
    View view;

    /** The wheel's movement not yet turned into a step, shared by every slot and row. */
    float wheel = 0.0f;

private:
    /** The slot (0..31) and the row under a point; the row is 0 below the rows. */
    int slotAt (juce::Point<float> at) const noexcept;
    int rowAt (juce::Point<float> at) const noexcept;

    // The name of the undo step the last slot edit opened, so that a double-click takes back
    // that step and nothing older.
    juce::String lastStepName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongView)
};

} // namespace varo::orvata::ui

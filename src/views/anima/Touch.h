#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// A small interaction toolkit for custom-drawn views: areas of the picture become controls
// without child components. The view keeps one Touch: its zones say where they are, what a
// press, a drag, a wheel step and a right-click do and how the edit is named in the undo
// history; the view forwards its mouse events to the Touch, which runs the gesture and keeps
// every parameter it moves under one host change gesture. Message thread only.

namespace varo::anima
{

struct Touch;

/** One drag step of a zone. */
struct Drag
{
    juce::Point<float> start;    // pointer at mouse-down (a wheel step: the pointer)
    juce::Point<float> delta;    // scaled movement since mouse-down (a wheel step: (0, wheel))
    juce::Point<float> position; // start + delta (a wheel step: the pointer)
    int axis = 0;                // 0 none chosen yet, 1 vertical, 2 horizontal
    bool wheel = false;
};

/** An area of the picture that acts as a control. Copied by value. */
struct Zone
{
    juce::String name;
    juce::String tip;
    std::function<bool (juce::Point<float>)> hit;
    bool twoAxes = false;
    juce::MouseCursor::StandardCursorType cursor = juce::MouseCursor::DraggingHandCursor;
    std::function<void (juce::Point<float>)> press;
    std::function<void (const Drag&, Touch&)> drag;
    std::function<juce::String (int axis)> label;
    std::function<juce::RangedAudioParameter* (int axis)> param;
};

/** What the view hosting a Touch does for it. */
class Host
{
public:
    virtual ~Host() = default;

    /** Clears the view's own per-gesture display state; `ending` at the end of a gesture. */
    virtual void resetGesture (bool ending) = 0;

    /** Marks the picture for a rebuild and repaints the whole view. */
    virtual void redraw() = 0;

    /** The hovered zone changed: the view may rewrite tips. */
    virtual void hoverChanged() = 0;

    virtual void showCursor (juce::MouseCursor::StandardCursorType type) = 0;

    /** A double-click the Touch did not take. */
    virtual void doubleClicked() = 0;
};

/** The interaction record of one view. Zones are referred to by their index in `zones`. */
struct Touch
{
    static constexpr int none = -1;

    std::vector<Zone> zones;                                   // hit-tested first to last
    std::function<void (const juce::String&)> onStep;          // opens a gesture's undo step
    std::function<void()> onHold;                              // a double-click on a zone
    std::function<void (juce::RangedAudioParameter*, const juce::MouseEvent&)> onMenu;
    juce::String readout;                                      // "NAME  VALUE" while moving
    float fine = 0.25f;                                        // movement factor with Shift
    float wheelStep = 60.0f;                                   // pixels per unit of wheel
    int hover = none;                                          // zone under the pointer
    int active = none;                                         // zone pressed or dragged
    bool named = false;                                        // the gesture's step is open
    Drag drag;
    std::vector<juce::AudioProcessorParameter*> touched;       // in the order first moved

    /** The first zone whose hit function holds at the point, or none. */
    int hitTest (juce::Point<float> at) const;

    /** The zone at an index, or null for none and indexes out of range. */
    const Zone* zone (int index) const noexcept;
    Zone* zone (int index) noexcept;

    /** Before a parameter's first change in a gesture: lists it and begins its host gesture. */
    void touchParameter (juce::AudioProcessorParameter& parameter);

    /** Ends the host gesture of every touched parameter in order and empties the list. */
    void endGestures();

    // The protocol, one call per mouse handler of the host.
    void mouseMove (Host& host, const juce::MouseEvent& e);
    void mouseExit (Host& host);
    void mouseDown (Host& host, const juce::MouseEvent& e);
    void mouseDrag (Host& host, const juce::MouseEvent& e);
    void mouseUp (Host& host, const juce::MouseEvent& e);
    void mouseDoubleClick (Host& host, const juce::MouseEvent& e);
    void mouseWheelMove (Host& host, const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel);
};

} // namespace varo::anima

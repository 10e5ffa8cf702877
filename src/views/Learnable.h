#pragma once

#include "views/ViewKit.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace varo::orvata::ui
{

/** A control a MIDI controller can drive. A popup-menu click (the right button, or Ctrl with
    the left) neither moves nor presses it: the editor, which hears the mouse of all its
    children, opens the MIDI-learn menu of the control's "midiTarget" instead. Every other
    click is the control's own. */
template <typename Control>
class Learnable : public Control
{
public:
    using Control::Control;
    ~Learnable() override = default;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (! isPopupClick (e))
            Control::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (! isPopupClick (e))
            Control::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! isPopupClick (e))
            Control::mouseUp (e);
    }

    /** Two quick popup clicks make a double-click too; a knob must not go back to its default
        on them. */
    void mouseDoubleClick (const juce::MouseEvent& e) override
    {
        if (! isPopupClick (e))
            Control::mouseDoubleClick (e);
    }
};

} // namespace varo::orvata::ui

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace varo::thanks
{

/** The invisible click area over the product's name in the header that opens the credits. */
class NameSpot : public juce::Component,
                 public juce::SettableTooltipClient
{
public:
    NameSpot();

    /** Called on a plain release inside the spot; a menu click (right button or Ctrl) does not
        count. */
    std::function<void()> onClick;

    void mouseUp (const juce::MouseEvent&) override;
};

} // namespace varo::thanks

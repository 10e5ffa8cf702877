/*
 * Turns a mouse release inside the component into one onClick call, dropping popup clicks and
 * releases dragged outside.
 */
#include "look/thanks/NameSpot.h"

#include "views/ViewKit.h"

namespace varo::thanks
{

NameSpot::NameSpot()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void NameSpot::mouseUp (const juce::MouseEvent& e)
{
    if (orvata::ui::isPopupClick (e))
        return;

    if (getLocalBounds().contains (e.getPosition()) && onClick)
        onClick();
}

} // namespace varo::thanks

// The overlays: the RANDOM and RESET docks, the HISTORY panel, THE BOXES wall and the drum
// picker, with the VARO PAD panel and the credits page at most one at a time: every opener first
// closes the others in one fixed order. The docks and the panel exist only while open; the wall
// and the picker live with the editor and are shown or hidden. THE BOXES opens by itself until
// it has been closed once.

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"

#include "views/DockActions.h"

#include <cmath>

using namespace varo;
using namespace varo::editor;

namespace
{
/** A close an overlay asks for from inside its own key handler: posted, so the overlay is not
    destroyed under its handler, and done only if the editor and the overlay are still there. */
template <typename Overlay>
std::function<void()> postedClose (VaroOrvataEditor& editor, std::unique_ptr<Overlay> VaroOrvataEditor::* overlay,
                                   void (VaroOrvataEditor::* toggle)())
{
    juce::Component::SafePointer<VaroOrvataEditor> self (&editor);
    return [self, overlay, toggle] {
        juce::MessageManager::callAsync ([self, overlay, toggle] {
            if (auto* e = self.getComponent(); e != nullptr && (e->*overlay) != nullptr)
                (e->*toggle)();
        });
    };
}
} // namespace

//==============================================================================
void VaroOrvataEditor::closeOverlays (Overlay opening)
{
    if (opening != Overlay::thanks && thanks.isVisible() && thanks.onClose != nullptr)
        thanks.onClose();
    if (opening != Overlay::picker && picker.isVisible() && picker.onClose != nullptr)
        picker.onClose();
    if (opening != Overlay::boxes)
        showBoxes (false);
    if (opening != Overlay::history && history != nullptr)
        toggleHistory();
    if (opening != Overlay::random && randomDock != nullptr)
        toggleRandomDock();
    if (opening != Overlay::reset && resetDock != nullptr)
        toggleResetPanel();
    if (opening != Overlay::pad && padPanel != nullptr)
        toggleVaroPad();
}

void VaroOrvataEditor::openDock (std::unique_ptr<orvata::ui::RandomDock> dock, bool isRandom)
{
    auto& slot = isRandom ? randomDock : resetDock;
    slot = std::move (dock);
    slot->setState (settings::text (settings.get(), isRandom ? settings::key::random : settings::key::reset));
    slot->onClose = postedClose (*this, isRandom ? &VaroOrvataEditor::randomDock : &VaroOrvataEditor::resetDock,
                                 isRandom ? &VaroOrvataEditor::toggleRandomDock : &VaroOrvataEditor::toggleResetPanel);

    content.addAndMakeVisible (*slot);
    (isRandom ? randomKey : resetKey).setToggleState (true, juce::dontSendNotification);
    layoutContent();
    if (slot->isShowing())
        slot->grabKeyboardFocus();
}

void VaroOrvataEditor::closeDock (bool isRandom)
{
    auto& slot = isRandom ? randomDock : resetDock;
    settings::write (settings.get(), isRandom ? settings::key::random : settings::key::reset, slot->getState());
    slot.reset();
    (isRandom ? randomKey : resetKey).setToggleState (false, juce::dontSendNotification);
    if (isShowing())
        grabKeyboardFocus();
}

void VaroOrvataEditor::toggleRandomDock()
{
    if (randomDock != nullptr)
        return closeDock (true);

    closeOverlays (Overlay::random);
    // Its roll and its ORIGINAL act on the processor; the button shows as the processor's flags say.
    openDock (orvata::ui::makeRandomDock (processor), true);
}

void VaroOrvataEditor::toggleResetPanel()
{
    if (resetDock != nullptr)
        return closeDock (false);

    closeOverlays (Overlay::reset);
    openDock (orvata::ui::makeResetDock (processor), false);
}

void VaroOrvataEditor::toggleHistory()
{
    if (history != nullptr)
    {
        history.reset();
        historyKey.setToggleState (false, juce::dontSendNotification);
        if (isShowing())
            grabKeyboardFocus();
        return;
    }

    closeOverlays (Overlay::history);
    history = std::make_unique<orvata::ui::HistoryPanel> (processor.undoManager);
    history->onClose = postedClose (*this, &VaroOrvataEditor::history, &VaroOrvataEditor::toggleHistory);
    juce::Component::SafePointer<VaroOrvataEditor> self (this);
    history->onStatus = [self] (const juce::String& text) {
        if (self != nullptr)
            self->say (text);
    };

    content.addAndMakeVisible (*history);
    if (history->isShowing())
        history->grabKeyboardFocus();
    historyKey.setToggleState (true, juce::dontSendNotification);
    layoutContent();
}

void VaroOrvataEditor::showBoxes (bool show)
{
    if (boxes.isVisible() == show)
        return;

    if (show)
    {
        closeOverlays (Overlay::boxes);
        int laneBoxes[orvata::kNumLanes];
        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
            laneBoxes[lane] = (int) std::lround (rawValueOf (processor, orvata::boxSlot (lane)));
        boxes.setView (view, laneBoxes);
        boxes.setVisible (true);
        boxes.toFront (true);
        say ("THE BOXES  |  PICK ONE TO PLAY IT  |  ESC: BACK");
    }
    else
    {
        boxes.setVisible (false);
        if (isShowing())
            grabKeyboardFocus();
        if (! settings::boxesSeen (settings.get()))
            settings::write (settings.get(), settings::key::boxesSeen, true);
    }
    boxesKey.setToggleState (show, juce::dontSendNotification);
}

void VaroOrvataEditor::showPicker (int lane)
{
    if (picker.isVisible() && picker.lane == lane)
    {
        if (picker.onClose != nullptr)
            picker.onClose();
        return;
    }

    // A picker open for another lane moves there; it is not closed first.
    closeOverlays (Overlay::picker);
    picker.follow (currentValues(), lane);
    picker.repaint();
    layoutContent();
    picker.setVisible (true);
    picker.toFront (true);
    say ("LANE " + juce::String (picker.lane + 1) + "  |  PICK A DRUM OF ANY HOUSE, OR A YEAR  |  ESC: BACK");
}

void VaroOrvataEditor::auditionLane (int lane, float velocity)
{
    processor.auditionLane (lane, velocity);
}

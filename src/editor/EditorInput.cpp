// Mouse, keys and undo naming. A popup click opens the MIDI-learn menu of the control under it,
// or the menu of the module it falls in; every other press opens one undo transaction that the
// release names after the slots it changed. The keys: Space plays and stops the Standalone,
// Escape closes what lies on top, the command key with Z or Y undoes and redoes. REC, PLAY and
// STOP are shared by the keys and the buttons.

#include "editor/VaroOrvataEditor.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace varo;
using namespace varo::editor;

namespace
{
/** The parameter's own text for a value in the slot's units, without surrounding spaces. */
juce::String valueText (VaroOrvataProcessor& processor, int slot, float value)
{
    const auto* param = parameterOf (processor, slot);
    return param != nullptr ? param->getText (param->convertTo0to1 (value), 24).trim() : juce::String (value);
}

/** The first "midiTarget" from the clicked component up through its parents, or none. */
std::optional<int> midiTargetAbove (const juce::Component* c)
{
    for (; c != nullptr; c = c->getParentComponent())
        if (const auto* target = c->getProperties().getVarPointer ("midiTarget"))
            return (int) *target;
    return std::nullopt;
}
} // namespace

//==============================================================================
orvata::State VaroOrvataEditor::currentValues() const
{
    orvata::State values {};
    for (int slot = 0; slot < orvata::kNumParams; ++slot)
        values[(size_t) slot] = valueOf (processor, slot);
    return values;
}

bool VaroOrvataEditor::namesOwnSteps (const juce::Component* c) const
{
    // The pad panel opens its own named steps at the press, as the grid and the song do: a
    // transaction of the editor's opened after it would take its changes and lose its name.
    const juce::Component* own[] = { &grid, &song, &line, &bass, padPanel.get() };
    return std::any_of (std::begin (own), std::end (own), [c] (const juce::Component* v) {
        return v != nullptr && c != nullptr && (c == v || v->isParentOf (c));
    });
}

void VaroOrvataEditor::mouseDown (const juce::MouseEvent& e)
{
    auto* clicked = e.eventComponent;

    if (orvata::ui::isPopupClick (e))
    {
        const auto target = midiTargetAbove (clicked);
        if (target.has_value() && *target >= 0)
        {
            juce::Component::SafePointer<VaroOrvataEditor> self (this);
            orvata::ui::showMidiMenu (processor, *target, clicked, [self] (const juce::String& text) {
                if (self != nullptr)
                    self->say (text);
            });
            return;
        }

        if (clicked == &content || clicked == &grid)
        {
            const auto at = e.getEventRelativeTo (&content).position.roundToInt();
            for (const auto& zone : moduleZones())
                if (zone.area.contains (at))
                {
                    showModuleMenu (zone);
                    return;
                }
        }
    }

    if (namesOwnSteps (clicked))
        return;

    const auto values = currentValues();
    std::copy (values.begin(), values.end(), gestureSnapshot);
    ++gestureCount;
    processor.undoManager.beginNewTransaction();
}

void VaroOrvataEditor::mouseUp (const juce::MouseEvent& e)
{
    if (namesOwnSteps (e.eventComponent))
        return;

    // The tree's timer may hold the last change for up to half a second: bring it into the
    // transaction before naming it.
    processor.flushToTree();
    nameGesture();

    const int gesture = gestureCount;
    lateNaming.call = [this, gesture] {
        if (gestureCount == gesture)
        {
            processor.flushToTree();
            nameGesture();
        }
    };
    lateNaming.startTimer (300);
}

void VaroOrvataEditor::nameGesture()
{
    auto& undo = processor.undoManager;
    if (undo.getNumActionsInCurrentTransaction() == 0 || undo.getCurrentTransactionName().isNotEmpty())
        return;

    const auto now = currentValues();
    std::vector<int> changed;
    for (int slot = 0; slot < orvata::kNumParams; ++slot)
        if (std::abs (now[(size_t) slot] - gestureSnapshot[slot]) > 1.0e-6f)
            changed.push_back (slot);

    juce::String label ("CHANGE");
    if (changed.size() == 1)
    {
        const int slot = changed.front();
        label = juce::String (specOf (slot).name).toUpperCase() + "  " + valueText (processor, slot, gestureSnapshot[slot])
                + " > " + valueText (processor, slot, now[(size_t) slot]);
    }
    else if (changed.size() > 1)
    {
        label = juce::String (specOf (changed.front()).name).toUpperCase() + " + " + juce::String ((int) changed.size() - 1)
                + " MORE";
    }
    undo.setCurrentTransactionName (orvata::ui::HistoryPanel::name (label));
}

//==============================================================================
bool VaroOrvataEditor::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const int mods = key.getModifiers().getRawFlags() & juce::ModifierKeys::allKeyboardModifiers;
    const auto letter = [code] (char c) {
        return code == c || (code <= 255 && juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) code) == (juce::juce_wchar) c);
    };
    constexpr int command = juce::ModifierKeys::commandModifier, shift = juce::ModifierKeys::shiftModifier;

    if (code == juce::KeyPress::spaceKey && mods == 0)
    {
        // In a host the host's transport has the key.
        if (! isStandalone (processor))
            return false;
        pressPlay (! processor.standalonePlaying.load());
        return true;
    }
    if (code == juce::KeyPress::escapeKey && mods == 0)
    {
        escape();
        return true;
    }

    const bool undo = letter ('Z') && mods == command;
    const bool redo = (letter ('Z') && mods == (command | shift)) || (letter ('Y') && mods == command);
    if (! undo && ! redo)
        return false;

    // A change still on its way into the tree belongs to the step before the undo.
    processor.flushToTree();
    if (undo)
        undoStep();
    else
        redoStep();
    return true;
}

void VaroOrvataEditor::escape()
{
    if (processor.midiMap != nullptr && processor.midiMap->learnTarget.load() >= 0)
    {
        processor.midiMap->learnTarget.exchange (-1);
        say ("MIDI LEARN CANCELLED");
        return;
    }
    if (picker.isVisible())
    {
        if (picker.onClose != nullptr)
            picker.onClose();
        return;
    }
    if (randomDock != nullptr)
        return toggleRandomDock();
    if (resetDock != nullptr)
        return toggleResetPanel();
    if (padPanel != nullptr)
        return toggleVaroPad();
    if (boxes.isVisible())
        return showBoxes (false);
    if (history != nullptr)
        return toggleHistory();
    if (thanks.isVisible())
    {
        if (thanks.onClose != nullptr)
            thanks.onClose();
        if (isShowing())
            grabKeyboardFocus();
        return;
    }
    if (processor.recording)
        return toggleRec();

    auto* pad = processor.pad.get();
    if (pad != nullptr && pad->isOn() && (pad->isDriveOn() || pad->isHold()))
    {
        pad->setDrive (false);
        pad->setHold (false);
        say ("WXYZ  |  DRIVE AND HOLD OFF");
    }
}

//==============================================================================
void VaroOrvataEditor::toggleRec()
{
    // The processor writes what was recorded under the old setting and ends the pass when
    // disarming, so the next pass is an undo step of its own.
    const bool armed = processor.toggleRecording();
    recButton.setToggleState (armed, juce::dontSendNotification);

    if (! armed)
        say ("REC OFF  |  UNDO TAKES THE PASS BACK");
    else if (! enginePlaying (processor) && isStandalone (processor))
        say ("REC  |  ARMED: PRESS PLAY, THEN PLAY THE DRUMS");
    else
        say ("REC  |  PLAY THE DRUMS: EACH HIT GOES INTO THE NEAREST STEP  |  ONE UNDO TAKES THE PASS BACK");
}

void VaroOrvataEditor::pressPlay (bool play)
{
    if (! isStandalone (processor))
    {
        say ("THE SONG PLAYS IT  |  PRESS PLAY IN THE DAW");
        return;
    }

    if (play)
        processor.standalonePlaying.exchange (true);
    else
        processor.stopStandalone();   // REC stays armed; the pass ends
    playButton.setToggleState (processor.standalonePlaying.load(), juce::dontSendNotification);
}

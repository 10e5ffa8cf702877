// The editor's knobs, switches, faders and choice boxes: each bound to its host parameter
// through the framework's attachments, so a turn of a knob, host automation, a MIDI link and an
// undo step all move the same value and the control follows. The lane strips, the pattern area,
// the global controls and the bass controls, built in that order.

#include "editor/VaroOrvataEditor.h"

using namespace varo;
using namespace varo::editor;

namespace
{
/** A text with "%n" for a lane's number and "%p" for a pattern's letter. */
juce::String fill (const char* text, int lane = 0, int pattern = 0)
{
    // Lanes count from 0 in code and from 1 on screen: lane 2 turns "LANE %n" into "LANE 3". A
    // text without the marks comes back unchanged.
    return juce::String (text)
        .replace ("%n", juce::String (lane + 1))
        .replace ("%p", orvata::patternLetter (pattern));
}

} // namespace

//==============================================================================
void VaroOrvataEditor::knobs (std::initializer_list<KnobRow> rows)
{
    // Each row names its knob by a pointer to member, so the tables can be written without an
    // editor object and are bound to this one here.
    for (const auto& row : rows)
    {
        auto& k = this->*row.member;
        knob (k, row.slot, row.label, row.tooltip, row.side);
        if (row.bipolar)
            k.getProperties().set ("bipolar", true);
    }
}

// One entry is added per call, a null one where the slot has no parameter, so the order of the
// entries is the order in which the controls were built. The attachment must be destroyed before
// its slider, since it removes itself from the slider's listeners.
void VaroOrvataEditor::attach (juce::Slider& slider, int slot)
{
    const auto& id = specOf (slot).id;
    sliderAttachments.push_back (processor.parameters.getParameter (id) != nullptr
                                     ? std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters, id, slider)
                                     : nullptr);
}

void VaroOrvataEditor::returnToDefault (juce::Slider& slider, int slot)
{
    // The framework's modifier for this is the option key alone.
    slider.setDoubleClickReturnValue (true, (double) specOf (slot).def);
}

void VaroOrvataEditor::knob (juce::Slider& slider, int index, const juce::String& label, const juce::String& tooltip,
                             const juce::String& side)
{
    // A slider that already has the rotary style is left alone; any other is switched to it before
    // the rest is set up.
    if (slider.getSliderStyle() != juce::Slider::RotaryHorizontalVerticalDrag)
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // With no text box the bubble is the slider's readout: it shows while dragging and on hover,
    // and stays up to 2000 ms. The null parent gives it a window of its own, so the canvas does
    // not cut it off.
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000);
    slider.setTooltip (tooltip);
    slider.getProperties().set ("side", side);
    // The slot number travels with the component as its MIDI target, so code that holds only the
    // component can tell which parameter it stands for.
    slider.getProperties().set ("midiTarget", index);

    // The attachment gives the slider the parameter's range, skew and value texts, and its own
    // double-click value; the slot's default is set after it.
    attach (slider, index);
    returnToDefault (slider, index);

    show (slider);
    // The label list keeps the slider's address, so the slider must not move or go away while the
    // list is in use. An empty label adds no entry.
    if (label.isNotEmpty())
        labels.emplace_back (&slider, label);
}

// The lane's level as a horizontal slider, built by the same steps as a knob and in the same
// order: attachment first, then the default for a double-click. It gets no label entry and no
// side.
void VaroOrvataEditor::fader (juce::Slider& slider, int lane)
{
    const int slot = levelSlot (lane);
    slider.setSliderStyle (juce::Slider::LinearHorizontal);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setPopupDisplayEnabled (true, true, nullptr, 2000);
    slider.setTooltip (fill (tip::laneLevel, lane));
    slider.getProperties().set ("midiTarget", slot);
    attach (slider, slot);
    returnToDefault (slider, slot);
    show (slider);
}

void VaroOrvataEditor::toggle (juce::Button& button, int index, const juce::String& tooltip, const juce::String& style)
{
    const auto& spec = specOf (index);

    // The attachment sends the button's toggle state to the parameter after a click, so the click
    // itself has to flip that state; without this the parameter would never change.
    button.setClickingTogglesState (true);
    button.getProperties().set ("style", style);
    button.setTooltip (tooltip);
    // A text set beforehand is kept; the parameter's name only fills an empty one.
    if (button.getButtonText().isEmpty())
        button.setButtonText (spec.name);
    // A target set before this call wins, so a button can be learned as something other than the
    // parameter it switches.
    if (! button.getProperties().contains ("midiTarget"))
        button.getProperties().set ("midiTarget", index);

    auto* parameter = processor.parameters.getParameter (spec.id);
    // The undo manager is handed over here so that a click becomes an undo step. As with the
    // sliders, an unknown parameter leaves a null entry and a button that is shown but bound to
    // nothing.
    buttonAttachments.push_back (parameter != nullptr
                                     ? std::make_unique<juce::ButtonParameterAttachment> (*parameter, button, &processor.undoManager)
                                     : nullptr);
    show (button);
}

void VaroOrvataEditor::choice (juce::ComboBox& box, int index, const juce::String& tooltip)
{
    const auto& spec = specOf (index);

    // The items must be in the box before the attachment is made, because it selects the current
    // value at once and scales by the number of items. Ids start at 1 since the framework keeps 0
    // for "nothing selected": choice 0 has id 1, choice 3 has id 4.
    for (int i = 0; i < spec.choices.size(); ++i)
        box.addItem (spec.choices[i], i + 1);
    box.setTooltip (tooltip);
    box.getProperties().set ("midiTarget", index);

    auto* parameter = processor.parameters.getParameter (spec.id);
    choiceAttachments.push_back (parameter != nullptr
                                     ? std::make_unique<juce::ComboBoxParameterAttachment> (*parameter, box, &processor.undoManager)
                                     : nullptr);
    show (box);
}

//==============================================================================
void VaroOrvataEditor::buildStrips()
{
    // Both tables are read with the same index as the lane's slots, so their order must match the
    // order of the voice knobs in the parameter list.
    static constexpr const char* soundLabels[orvata::kNumVoiceKnobs] = { "TUNE", "DECAY", "TONE", "A", "B", "DRIVE" };
    static constexpr const char* soundSides[orvata::kNumVoiceKnobs] = { "text", "text", "light", "light", "light", "light" };

    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        auto& s = strips[lane];

        s.drum.getProperties().set ("style", "pill");
        // The key acts on the press and not on the release, so a shift-click sounds the drum
        // without delay. The callback gets no mouse event, which is why shift is read from the
        // current modifiers.
        s.drum.setTriggeredOnMouseDown (true);
        s.drum.onClick = [this, lane] {
            if (juce::ModifierKeys::getCurrentModifiers().isShiftDown())
                auditionLane (lane, 1.0f);
            else
                showPicker (lane);
        };
        // The drum key has no attachment: it opens the picker or plays the lane, and carries the
        // sound slot only as its MIDI target.
        s.drum.getProperties().set ("midiTarget", orvata::soundSlot (lane));
        show (s.drum);

        s.house.onClick = [this, lane] { showPicker (lane); };
        show (s.house);

        // The six sound knobs' tooltips follow the lane's drum (lane refresh).
        for (int k = 0; k < orvata::kNumVoiceKnobs; ++k)
            knob (s.knobs[k], orvata::laneSlot (lane, k), soundLabels[k], {}, soundSides[k]);
        // The voice knobs fill places 0 to 5 of the strip, so pan is 6 and level is 7. Pan is
        // built outside the row tables, so its bipolar mark is set by hand on the next line.
        knob (s.knobs[6], panSlot (lane), "PAN", fill (tip::lanePan, lane), "text");
        s.knobs[6].getProperties().set ("bipolar", true);
        fader (s.knobs[7], lane);

        toggle (s.mute, muteSlot (lane), fill (tip::laneMute, lane), "pill");
        toggle (s.solo, orvata::soloSlot (lane), tip::laneSolo, "solo");
        s.solo.getProperties().set ("style", "solo");
        // The lambda keeps its own copy of the lane number, as the loop variable is gone by the
        // time the key is clicked.
        s.solo.onAlone = [this, lane] { soloAlone (lane); };

        s.box.setTooltip (fill (tip::laneBox, lane));
        s.box.onClick = [this, lane] { showModelMenu (lane); };
        s.box.getProperties().set ("midiTarget", orvata::boxSlot (lane));
        show (s.box);
    }
}

void VaroOrvataEditor::buildPatternControls()
{
    namespace slot = orvata::slot;

    boxChip.getProperties().set ("style", "pill");
    boxChip.onClick = [this] { showBoxes (true); };
    boxChip.setTooltip (tip::boxChip);
    show (boxChip);

    // The wall and the picker are added hidden; showBoxes and showPicker make them visible. Their
    // callbacks hold a bare pointer to the editor, which owns both.
    content.addChildComponent (boxes);
    boxes.onBack = [this] { showBoxes (false); };
    boxes.onPick = [this] (int box, bool circuitsOnly) { chooseKitBox (box, circuitsOnly); };
    boxes.onHouse = [this] (int house) { chooseOneOfEach (house); };
    boxes.onThree = [this] { chooseThreeHouses(); };
    content.addChildComponent (picker);
    picker.onPick = [this] (int lane, int house, int drum, int box, bool voiced) {
        chooseDrum (lane, house, drum, box, voiced);
    };
    // This runs for the picker's own close and also when closeOverlays makes room for another
    // overlay. Focus is taken back only while the editor is on screen, since a component that is
    // not showing cannot take it.
    picker.onClose = [this] {
        picker.setVisible (false);
        if (isShowing())
            grabKeyboardFocus();
    };
    content.addAndMakeVisible (grid);

    toggle (sequencerButton, slot::seqOn, tip::sequencer, "light");
    toggle (lockButton, slot::patternLock, tip::lock, "light");

    const bool app = isStandalone (processor);
    // Sets up a plain push button that runs a function and has no attachment. A negative target
    // means that MIDI learn gets no target for it; the pattern tabs and the menu keys pass -1.
    const auto key = [this] (juce::Button& b, const char* style, int target, const juce::String& tooltip,
                             std::function<void()> click) {
        b.getProperties().set ("style", style);
        if (target >= 0)
            b.getProperties().set ("midiTarget", target);
        b.setTooltip (tooltip);
        b.onClick = std::move (click);
        show (b);
    };

    // REC, PLAY and STOP are actions and not parameters, so their targets are numbered from the
    // action base instead of being slots.
    key (recButton, "rec", action::base + action::rec, tip::rec, [this] { toggleRec(); });
    key (playButton, "light", action::base + action::play, app ? tip::playApp : tip::transportInHost,
         [this] { pressPlay (true); });
    key (stopButton, "pill", action::base + action::stop, app ? tip::stopApp : tip::transportInHost,
         [this] { pressPlay (false); });
    // In a host the host's transport plays: the keys stay, drawn faint.
    playButton.setAlpha (app ? 1.0f : 0.4f);
    // Only the drawing changes: the keys stay enabled, and a click in a host still calls
    // pressPlay.
    stopButton.setAlpha (app ? 1.0f : 0.4f);

    for (int i = 0; i < orvata::kNumPatterns; ++i)
    {
        patternTabs[i].setButtonText (orvata::patternLetter (i));
        // The order of the two calls is free, but both are needed: from the song view
        // setEditPattern lights no tab, and showSong (false) then lights the one for the pattern
        // just set.
        key (patternTabs[i], "pill", -1, fill (tip::patternTab, 0, i), [this, i] {
            setEditPattern (i);
            showSong (false);
        });
    }
    key (stepsTab, "tab", -1, tip::stepsTab, [this] { showSong (false); });
    key (songTab, "tab", -1, tip::songTab, [this] { showSong (true); });

    content.addChildComponent (song);
    song.say = [this] (const juce::String& text) { say (text); };
    // A pattern opened from the song takes the same path as a click on its tab, so the grid, the
    // bass lane and the stored settings agree.
    song.onOpenPattern = [this] (int pattern) {
        setEditPattern (pattern);
        showSong (false);
    };
    toggle (loopButton, slot::songLoop, tip::loop, "light");

    key (copyButton, "pill", -1, tip::copy, [this] { showCopyMenu(); });
    key (clearButton, "pill", -1, tip::clear, [this] { clearPattern(); });
    key (beatButton, "pill", -1, tip::beat, [this] { writeBeat(); });
}

void VaroOrvataEditor::buildGlobalControls()
{
    namespace slot = orvata::slot;

    choice (playChoice, slot::play, tip::play);
    choice (rateChoice, slot::rate, tip::rate);

    // The fields run: member, slot, label, side, bipolar, tooltip. TONE is the one bipolar knob in
    // this table.
    knobs ({
        { &VaroOrvataEditor::lengthKnob, slot::length, "LENGTH", "text", false, tip::length },
        { &VaroOrvataEditor::swingKnob, slot::swing, "SWING", "text", false, tip::swing },
        { &VaroOrvataEditor::accentKnob, slot::accent, "ACCENT", "text", false, tip::accent },
        { &VaroOrvataEditor::heatKnob, slot::heat, "HEAT", "light", false, tip::heat },
        { &VaroOrvataEditor::pressKnob, slot::press, "PRESS", "light", false, tip::press },
        { &VaroOrvataEditor::toneKnob, slot::tilt, "TONE", "text", true, tip::tone },
        { &VaroOrvataEditor::outKnob, slot::output, "OUT", "text", false, tip::out },
        { &VaroOrvataEditor::tempoKnob, slot::tempo, "TEMPO", "text", false, tip::tempo },
    });

    // In a host the host's tempo drives the engine.
    tempoKnob.setEnabled (isStandalone (processor));
}

void VaroOrvataEditor::buildBassControls()
{
    namespace slot = orvata::slot;

    // The bass lane is visible from the start, and reports its messages through the editor's say,
    // as the song does.
    content.addAndMakeVisible (bass);
    bass.setTooltip (tip::bassLane);
    bass.say = [this] (const juce::String& text) { say (text); };

    toggle (bassButton, slot::bassOn, tip::bassOn, "light");
    toggle (bassMute, slot::bassMute, tip::bassMute, "pill");
    choice (waveChoice, slot::bassWave, tip::wave);
    choice (octaveChoice, slot::bassOctave, tip::octave);

    // PAN comes before LEVEL, on the canvas and in the attachments.
    knobs ({
        { &VaroOrvataEditor::transposeKnob, slot::bassTranspose, "TRANSPOSE", "text", true, tip::transpose },
        { &VaroOrvataEditor::cutoffKnob, slot::bassCutoff, "CUTOFF", "light", false, tip::cutoff },
        { &VaroOrvataEditor::resoKnob, slot::bassReso, "RESO", "light", false, tip::reso },
        { &VaroOrvataEditor::envKnob, slot::bassEnv, "ENV", "light", false, tip::env },
        { &VaroOrvataEditor::decayKnob, slot::bassDecay, "DECAY", "text", false, tip::decay },
        { &VaroOrvataEditor::glideKnob, slot::bassGlide, "GLIDE", "text", false, tip::glide },
        { &VaroOrvataEditor::driveKnob, slot::bassDrive, "DRIVE", "light", false, tip::drive },
        { &VaroOrvataEditor::bassPanKnob, slot::bassPan, "PAN", "text", true, tip::bassPan },
        { &VaroOrvataEditor::bassLevelKnob, slot::bassLevel, "LEVEL", "text", false, tip::bassLevel },
    });
}

//==============================================================================
VaroOrvataEditor::SoloKey::~SoloKey() = default;

// An option-click asks for this lane's solo alone, a popup click does nothing here, and everything
// else goes on to the usual button handling.
void VaroOrvataEditor::SoloKey::mouseUp (const juce::MouseEvent& e)
{
    // Option counts only without control and without the right button, so a popup click made with
    // option held is not taken for SOLO ALONE.
    const bool optionAlone = e.mods.isAltDown() && ! e.mods.isCtrlDown() && ! e.mods.isRightButtonDown();
    // The release must be inside the key, so dragging off it cancels. This path skips the base
    // class, which would otherwise end the pressed look, so the state is put back by hand before
    // the callback.
    if (optionAlone && onAlone != nullptr && getLocalBounds().toFloat().contains (e.position))
    {
        // SOLO ALONE instead of the key's own toggle: the key lights when its parameter changes.
        setState (juce::Button::buttonNormal);
        onAlone();
        return;
    }
    // Returning before the base class keeps a popup click from also toggling the solo.
    if (orvata::ui::isPopupClick (e))
        return;
    orvata::ui::Learnable<juce::TextButton>::mouseUp (e);
}

#pragma once

// What the editor takes from the rest of the instrument, under the names the editor's code
// uses. Most of it is used as its owner defines it and is only gathered here; where the owner
// keeps a value under another name or shape (the engine's display snapshot, the processor's
// fields), a small accessor gives it the editor's name, so the editor reads every neighbour in
// one vocabulary and a rename in a neighbour is mended in one place.
//
// Everything here runs on the message thread.

#include "engine/Engine.h"
#include "engine/View.h"
#include "houses/mavessa/MavessaParams.h"
#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/yemba/YembaParams.h"
#include "houses/yemba/YembaVoicings.h"
#include "houses/zuntar/ZuntarParams.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "look/Legible.h"
#include "look/LookAndFeel.h"
#include "look/MarkedText.h"
#include "look/Skins.h"
#include "model/Catalogue.h"
#include "model/OrvataParams.h"
#include "model/Randomiser.h"
#include "model/SoundMapping.h"
#include "presets/FactoryPresets.h"
#include "processor/OutputRouting.h"
#include "processor/VaroOrvataProcessor.h"
#include "processor/midi/MidiMap.h"
#include "views/HistoryPanel.h"
#include "views/MidiMenus.h"
#include "views/glosta/Glosta.h"
#include "views/ViewKit.h"

namespace varo::editor
{

//==============================================================================
// House models: each house's constant tables (ONE OF EACH boxes by drum, the voice knobs' tips)
// are used as the houses define them: varo::yemba::oneOfEachModel, varo::zuntar::allEightModel,
// varo::mavessa::allEightModel, varo::quelimar::allEightModel and each house's getVoiceKnobTip.

//==============================================================================
// Sound model: the parameter table (varo::orvata::getParamSpec), the slot layout
// (varo::orvata::slot, laneSlot, stepsSlot, boxSlot, soloSlot, soundSlot, bassSlot), the
// catalogue (getSoundName, getDrumNames, getModelNames, getModelYears, kHouseFirstBox,
// kHouseBoxes, kHouseHomeBox, kitModel), the lane mapping (getKnobName, soundValue, soundText,
// applySound, roleType) and the pattern roller (rollPattern) are the model's own.

/** A slot's record, the index clamped into 0..370 first. */
inline const orvata::ParamSpec& specOf (int slot)
{
    return orvata::getParamSpec (juce::jlimit (0, orvata::kNumParams - 1, slot));
}

/** The lane's Level and Pan slots, named as the strips order them (PAN is knob 6, LEVEL 7). */
inline int levelSlot (int lane) noexcept { return orvata::laneSlot (lane, orvata::kLevel); }
inline int panSlot (int lane) noexcept { return orvata::laneSlot (lane, orvata::kPan); }
inline int muteSlot (int lane) noexcept { return orvata::laneSlot (lane, orvata::kMute); }

/** The General MIDI note of a lane: 36, 38, 39, 37, 45, 42, 46, 56. */
inline int noteForVoice (int lane) noexcept
{
    static constexpr int notes[orvata::kNumLanes] = { 36, 38, 39, 37, 45, 42, 46, 56 };
    return notes[juce::jlimit (0, orvata::kNumLanes - 1, lane)];
}

//==============================================================================
// Drum engine: the display snapshot the editor copies each tick. The editor's names for the
// fields it reads, over the engine's own.

using View = orvata::View;

inline float laneMeter (const View& v, int lane) noexcept { return v.flash[juce::jlimit (0, 7, lane)]; }
inline int laneHits (const View& v, int lane) noexcept { return v.hits[juce::jlimit (0, 7, lane)]; }
inline int playStep (const View& v) noexcept { return v.step; }
inline int playPattern (const View& v) noexcept { return v.pattern; }
inline bool songMode (const View& v) noexcept { return v.songMode; }
inline int songPosition (const View& v) noexcept { return v.songSlot; }
inline bool songFlag (const View& v) noexcept { return v.songEnded; }
inline int patternLength (const View& v) noexcept { return v.patternLength; }
inline bool running (const View& v) noexcept { return v.running; }
inline float masterPeak (const View& v) noexcept { return v.peak; }
inline double tempo (const View& v) noexcept { return v.tempoBpm; }
inline const scope::Trace& trace (const View& v, int lane) noexcept { return v.scopes[juce::jlimit (0, 7, lane)]; }
inline int bassNote (const View& v) noexcept { return v.bassNote; }

/** The engine's snapshot copied whole, under its display lock, held only for the copy. */
inline void copyView (const VaroOrvataProcessor& p, View& out) noexcept { p.engine.copyView (out); }

/** The engine's playing flag and REC byte. */
inline bool enginePlaying (const VaroOrvataProcessor& p) noexcept { return p.engine.isRunning(); }
inline void setEngineRec (VaroOrvataProcessor& p, bool armed) noexcept { p.engine.setRecordingArmed (armed); }

//==============================================================================
// Factory preset library: varo::orvata::getFactoryPresets and varo::orvata::Preset as defined.

//==============================================================================
// Processor and MIDI control. The processor's calls (setValues, loadFactoryPreset,
// keepPerformer, applyKit, applySequence, addHeldStep, userFiles, userFilesTitle,
// getUserPresetFolder, makeStateTree, readPresetFile, roll, recordTick, describeMidiTarget) and
// fields (held, undoManager, parameters, random, rollRequest, standalonePlaying, recording,
// auditions, ownOutputs) keep their names; these give the rest the editor's.

/** The callback that carries the processor's MIDI status lines to the editor. */
inline std::function<void (const juce::String&)>& statusListener (VaroOrvataProcessor& p) noexcept
{
    return p.onMidiStatus;
}

/** Whether the processor runs inside the standalone application (by its wrapper type). */
inline bool isStandalone (const VaroOrvataProcessor& p) noexcept
{
    return p.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}

/** The host parameter of a state slot (0..370) or a pad axis (371..374); null outside. */
inline juce::RangedAudioParameter* parameterOf (VaroOrvataProcessor& p, int index)
{
    if (index >= 0 && index < orvata::kNumParams)
        return p.slotParams[(size_t) index];
    auto& all = p.getParameters();
    return juce::isPositiveAndBelow (index, all.size()) ? dynamic_cast<juce::RangedAudioParameter*> (all[index]) : nullptr;
}

/** A slot's current value in its own units, read from the parameter as the host sees it. */
inline float valueOf (const VaroOrvataProcessor& p, int slot)
{
    const auto* param = p.slotParams[(size_t) juce::jlimit (0, orvata::kNumParams - 1, slot)];
    return param != nullptr ? param->convertFrom0to1 (param->getValue()) : 0.0f;
}

/** A slot's stored value in its own units (the tree's atomic). */
inline float rawValueOf (const VaroOrvataProcessor& p, int slot)
{
    const auto* value = p.slotValues[(size_t) juce::jlimit (0, orvata::kNumParams - 1, slot)];
    return value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
}

/** A switch slot is on above 0.5. */
inline bool isOn (const VaroOrvataProcessor& p, int slot) { return valueOf (p, slot) > 0.5f; }

/** The state before the first roll of a run and the last roll, with their shown names. */
inline bool hasPreRoll (const VaroOrvataProcessor& p) noexcept { return p.unrolled.has_value(); }
inline bool& showingPreRoll (VaroOrvataProcessor& p) noexcept { return p.showingUnrolled; }

/** The MIDI settings the editor writes: the listen channel (0 all) and the program-change switch. */
inline std::atomic<int>& listenChannel (VaroOrvataProcessor& p) noexcept { return p.channel; }
inline std::atomic<bool>& programChangeOn (VaroOrvataProcessor& p) noexcept { return p.programChange; }

/** The recording pass: whether one is open, its transaction's name and its action count. */
inline void closeRecordingPass (VaroOrvataProcessor& p) noexcept
{
    p.recordStepOpen = false;
    p.recordStepActions = 0;
}

/** The MIDI action numbers the editor's controls carry as "midiTarget" (100000 + n). */
namespace action
{
constexpr int base = MidiMap::kActionBase;
constexpr int random = 0, nextPreset = 1, previousPreset = 2, playStop = 3, rec = 9, play = 10, stop = 11,
              undo = 12, redo = 13;
} // namespace action

//==============================================================================
// VARO PAD: the processor's pad engine (VaroOrvataProcessor::pad) as the pad defines it.

//==============================================================================
// Look and graphics: varo::orvata::LookAndFeel with its fonts and drawing, the skins and
// palettes (Skin, Palette, getPalette, currentSkin, followedBox, currentPalette, boxLook) and
// varo::legible::reach are the look's own.

/** The palette in use: the box look lent while the look follows the box, else the skin's. */
inline const orvata::Palette& palette() { return orvata::currentPalette(); }

//==============================================================================
// Editor views: the undo-step names (varo::orvata::ui::HistoryPanel::name) and the MIDI-learn
// menus (varo::orvata::ui::showMidiMenu, showMidiMenuFor) are the views' own.

/** A status line sink: the editor's `say`. */
using Say = orvata::ui::Say;

} // namespace varo::editor

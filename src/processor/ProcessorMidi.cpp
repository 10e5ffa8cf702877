#include "processor/VaroOrvataProcessor.h"

#include "views/HistoryPanel.h"

// The message thread's half of MIDI control. The audio thread only leaves values in the MIDI
// map's hand-over atomics (the parameters its links moved, a learned control, an action, a
// program number); every 100 ms this tells the host of the moves, collects the rest, saves and
// reports learned links, gives the learn hints, loads programs and carries out the MIDI actions,
// each outcome as one status line.

using namespace varo::orvata;

namespace
{
enum Action : int
{
    kRandom = 0,
    kNextPreset,
    kPreviousPreset,
    kPlayStop,
    kPlayA,
    kPlayB,
    kPlayC,
    kPlayD,
    kPlaySongAction,
    kRec,
    kPlay,
    kStop,
    kUndo,
    kRedo
};

// The play choice each of the actions PLAY A .. PLAY SONG selects.
constexpr int kPlayChoiceOf[] = { 0, 1, 4, 5, 6 };

enum class Hint { none, key, silence, arrives };

const juce::String kDawPlays ("MIDI  |  THE SONG PLAYS IT: PRESS PLAY IN THE DAW");
} // namespace

juce::String VaroOrvataProcessor::getMidiActionName (int n)
{
    return varo::MidiMap::actionName (n);
}

juce::String VaroOrvataProcessor::describeMidiTarget (int target) const
{
    return varo::MidiMap::describeTarget (target);
}

void VaroOrvataProcessor::sayMidi (const juce::String& line)
{
    if (onMidiStatus)
        onMidiStatus (line);
}

juce::String VaroOrvataProcessor::silenceHint() const
{
    const int c = channel.load (std::memory_order_relaxed);
    if (c >= 1 && c <= 16)
        return "MIDI LEARN  |  NOTHING ON CHANNEL " + juce::String (c) + "  |  MIDI SETTINGS > LISTENS ON > OMNI HEARS ALL";

    auto label = midiMap->productName;
    if (label.startsWithIgnoreCase ("VARO "))
        label = label.substring (5);

    juce::String tail ("CHECK YOUR CONTROLLER SENDS TO THIS TRACK");
    if (wrapperType == wrapperType_Standalone)
        tail = "TURN YOUR CONTROLLER ON IN AUDIO / MIDI SETTINGS";
    else if (juce::PluginHostType().isAbletonLive())
        tail = "LIVE: ARM THIS TRACK OR SET MONITOR TO IN";
    return "MIDI LEARN  |  NO MIDI REACHES " + label.toUpperCase() + "  |  " + tail;
}

void VaroOrvataProcessor::runMidi()
{
    auto& map = *midiMap;
    map.notifyHost();   // before anything here reads or writes a parameter

    // Each hint at most once per learn, and at most one per tick.
    auto hint = Hint::none;
    if (map.learnTarget.load() >= 0)
    {
        if (! map.keyHintShown && map.keysWhileLearning.load() != map.keysAtLearn)
        {
            map.keyHintShown = true;
            hint = Hint::key;
        }
        else if (! map.silenceHintShown && juce::Time::getMillisecondCounter() - map.learnStartMs >= map.hintDelayMs)
        {
            map.silenceHintShown = true;
            hint = map.arrivals.load() != map.arrivalsAtLearn ? Hint::arrives : Hint::silence;
        }
    }

    varo::MidiMap::Link link;
    const bool learnedOne = map.takeLearned (link);
    if (learnedOne)
        map.saveDefault();

    const int action = map.pendingAction.exchange (-1);
    const int program = map.programChange.exchange (-1);

    if (learnedOne)
        sayMidi ("MIDI  |  " + describeMidiTarget (link.target) + "  <  " + varo::MidiMap::describeControl (link));

    // A map file that could not be written, or the user's own file kept aside, from this save
    // or any other since the last tick (a restore, a menu).
    if (const auto note = map.takeFileNote(); note.isNotEmpty())
        sayMidi (note);

    if (hint == Hint::key)
        sayMidi ("MIDI LEARN  |  THAT WAS A KEY  |  MOVE A KNOB OR FADER  |  ESC LETS GO");
    else if (hint == Hint::arrives)
        sayMidi ("MIDI LEARN  |  MIDI ARRIVES, NO KNOB YET  |  MOVE A KNOB, FADER OR BUTTON  |  ESC LETS GO");
    else if (hint == Hint::silence)
        sayMidi (silenceHint());

    if (program >= 0 && program < getNumPrograms())
    {
        loadFactoryPreset (program);
        sayMidi ("MIDI  |  PROGRAM " + juce::String (program) + "  |  " + held.presetName.toUpperCase());
    }

    if (action >= 0 && action < varo::MidiMap::kNumActions)
        runMidiAction (action);
}

void VaroOrvataProcessor::runMidiAction (int action)
{
    const bool standalone = wrapperType == wrapperType_Standalone;

    switch (action)
    {
        case kRandom:
            rollRequest = true;
            return;

        case kNextPreset:
        case kPreviousPreset:
        {
            const int n = getNumPrograms();
            if (n <= 0)
                return;
            const int p = juce::jlimit (0, n - 1, held.program);
            loadFactoryPreset (action == kNextPreset ? (p + 1) % n : (p + n - 1) % n);
            sayMidi ("MIDI  |  " + held.presetName.toUpperCase());
            return;
        }

        case kPlayStop:
            if (standalone)
            {
                if (standalonePlaying.load())
                    stopStandalone();
                else
                    standalonePlaying.exchange (true);
                sayMidi (standalonePlaying.load() ? "MIDI  |  PLAY" : "MIDI  |  STOP");
            }
            else
            {
                // The host's transport is not ours: flip the sequencer itself, as a gesture of
                // its own and without an undo step.
                writeSlot (slot::seqOn, valueOf (slot::seqOn) > 0.5f ? 0.0f : 1.0f);
            }
            return;

        case kPlayA:
        case kPlayB:
        case kPlayC:
        case kPlayD:
        case kPlaySongAction:
        {
            const int index = kPlayChoiceOf[action - kPlayA];
            const auto entry = getParamSpec (slot::play).choices[index];
            undoManager.beginNewTransaction (ui::HistoryPanel::name ("PLAY  " + entry));
            writeSlot (slot::play, (float) index);
            flushToTree();
            sayMidi ("MIDI  |  PLAY " + entry);
            return;
        }

        case kRec:
            sayMidi (toggleRecording() ? "MIDI  |  REC" : "MIDI  |  REC OFF");
            return;

        case kPlay:
            if (! standalone)
            {
                sayMidi (kDawPlays);
                return;
            }
            standalonePlaying.exchange (true);
            sayMidi ("MIDI  |  PLAY");
            return;

        case kStop:
            if (! standalone)
            {
                sayMidi (kDawPlays);
                return;
            }
            stopStandalone();
            sayMidi ("MIDI  |  STOP");
            return;

        case kUndo:
            sayMidi (undoManager.canUndo()
                         ? "MIDI  |  UNDO  |  " + ui::HistoryPanel::labelOf (undoManager.getUndoDescription()).toUpperCase()
                         : juce::String ("MIDI  |  NOTHING TO UNDO"));
            undoManager.undo();
            return;

        case kRedo:
            sayMidi (undoManager.canRedo()
                         ? "MIDI  |  REDO  |  " + ui::HistoryPanel::labelOf (undoManager.getRedoDescription()).toUpperCase()
                         : juce::String ("MIDI  |  NOTHING TO REDO"));
            undoManager.redo();
            return;

        default:
            return;
    }
}

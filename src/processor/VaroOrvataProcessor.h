#pragma once

#include "engine/Engine.h"
#include "engine/Transport.h"
#include "io/Names.h"
#include "model/OrvataParams.h"
#include "pad/PadEngine.h"
#include "processor/SteppedValueReport.h"
#include "processor/midi/MidiMap.h"
#include "processor/UserFiles.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace varo::orvata
{
class FiniteGuard;
}

/** The instrument as the host sees it: buses, host parameters, the audio callback, programs,
    saved state and the editing entry points of the editor.

    Threads: construction, destruction, the timers and every edit run on the message thread;
    `processBlock` runs on the audio thread and reaches the message thread only through atomics
    (parameter values, routing mask, play flag, auditions, MIDI settings, the MIDI map's
    hand-over values, the pad clock) and the engine's display lock, which it only try-locks. */
class VaroOrvataProcessor : public juce::AudioProcessor,
                            private juce::Timer
{
    // Declared first so that it goes last: the destructor holds the message thread off with it.
    juce::MessageManager::Lock teardownLock;

public:
    /** The names shown for the current state. */
    struct Held
    {
        juce::String presetName { "INIT" };
        int program = 0;
        juce::String kitName;
        juce::String sequenceName;
    };

    static constexpr int kNumLaneBuses = 8;
    static constexpr const char* kStateType = "VARO_YEMBA";
    static constexpr const char* kVersion = "0.5.13";

    VaroOrvataProcessor();
    ~VaroOrvataProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "VARO ORVATA"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}

    using AudioProcessor::processBlock;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;

    /** How long the instrument may ring after its last hit, whatever the state: no voice sounds
        longer than 12 s after its strike, and what the bus's 5 Hz DC blocker holds of a voice's
        last sample, even at full output gain, falls by 60 dB within a quarter of a second. */
    static constexpr double kTailSeconds = 12.5;
    double getTailLengthSeconds() const override { return kTailSeconds; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override; // beside the plug-in entry
    bool hasEditor() const override { return true; }

    int getNumPrograms() override;
    int getCurrentProgram() override { return held.program; }
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layout) const override;

    //==============================================================================
    // Editing, message thread. Callers name transactions with HistoryPanel::name.

    /** A whole new state as one undo transaction named `name`: only the slots that change are
        written, each with a gesture, and the tree takes them at once. */
    void setValues (const varo::orvata::State& values, const juce::String& name);

    /** Level 0 off, 1 on, 2 accented of one step; indexes clamped. */
    int getStep (int lane, int pattern, int step) const;

    /** Sets one step; opens no transaction (the grid names its own). */
    void paintStep (int lane, int pattern, int step, int level);

    /** Sets one bass step's level, note (0..24) and slide; opens no transaction. */
    void paintBass (int pattern, int step, int level, int note, bool slide);

    /** The song length (1..32) as a named transaction of its own. */
    void setSongLength (int length);

    /** The routing mask as one undo transaction named `name`; an unchanged mask records
        nothing and returns false. */
    bool setOwnOutputs (int mask, const juce::String& name);

    /** Audition requests of the views: a drum lane at a velocity, a bass note. */
    void auditionLane (int lane, float velocity) noexcept;
    void auditionBass (int note) noexcept;

    /** Brings parameter changes still waiting for the tree's timer into the tree, and so into
        the undo transaction open now (the timer's period adapts between 20 and 500 ms). */
    void flushToTree();

    /** The state tree: the parameter tree's copy with the shown names and the version. */
    juce::ValueTree makeStateTree();

    /** Music / "Kestrun" / "VARO ORVATA" / "Presets"; not created here. */
    static juce::File getUserPresetFolder();

    //==============================================================================
    // Shared state, used by the editor and the other parts of the processor.

    std::function<void (const juce::String&)> onMidiStatus;
    juce::UndoManager undoManager { 30000, 50 };
    juce::AudioProcessorValueTreeState parameters;
    std::array<juce::RangedAudioParameter*, varo::orvata::kNumParams> slotParams {};
    std::array<std::atomic<float>*, varo::orvata::kNumParams> slotValues {};
    varo::orvata::State state {};
    varo::orvata::Engine engine;
    std::atomic<int> ownOutputs { 0 };
    varo::multiout::Targets targets;
    std::atomic<bool> standalonePlaying { false };
    std::array<std::atomic<float>, 8> auditions {};
    std::atomic<int> bassAudition { -1 };
    std::array<varo::orvata::Hit, varo::orvata::kMaxHits> hits {};
    Held held;
    std::optional<varo::orvata::State> unrolled;
    std::optional<Held> unrolledHeld;
    varo::orvata::State rolled {};
    Held rolledHeld;
    bool showingUnrolled = false;
    juce::Random random;
    std::unique_ptr<varo::MidiMap> midiMap;
    std::atomic<int> channel { 0 };
    std::atomic<int> outChannel { 1 };
    std::atomic<bool> programChange { true };
    std::atomic<bool> thru { false };
    juce::MidiBuffer midiScratch;
    std::unique_ptr<varo::pad::Engine> pad;
    std::unique_ptr<varo::orvata::SteppedValueReport> steppedReport; // on/off and choice slots
    bool rollRequest = false;
    bool recording = false;
    bool recordStepOpen = false;
    juce::String recordStepName;
    int recordStepActions = 0;

    //==============================================================================
    // Programs, shown names, host state and the user's files (message thread unless marked).

    using Holds = varo::orvata::Holds;

    /** Factory program `index` as one undo step "PRESET  " + its name; the performer's slots keep
        their live values and the shown names become the preset's. Out of range: nothing. */
    void loadFactoryPreset (int index);

    /** Puts the live performer slots (and, with patternLock on, the live beat) into `values`. */
    void keepPerformer (varo::orvata::State& values) const;

    /** Records, in the open undo transaction, the change of the shown names from `before` to the
        current `held` (which the caller has already set), so that undo and redo carry both. */
    void addHeldStep (const Held& before);

    /** The live values of the 371 slots, in their own units. */
    varo::orvata::State liveValues() const;

    /** A name from a file or a host: trimmed, without control characters, at most
        kMaxNameLength characters. */
    static juce::String cleanName (const juce::String& text);
    static constexpr int kMaxNameLength = varo::kMaxNameLength;

    static juce::String userFilesTitle (int product);
    static juce::Array<juce::File> userFiles (int holds, int product);
    bool readPresetFile (const juce::File& file, varo::orvata::State& values) const;

    /** The kit half (applyKit) or the beat half (applySequence) of `values` over the live state,
        as one undo step "KIT  " / "SEQUENCE  " + name, with the kit or sequence name shown. */
    void applyKit (const varo::orvata::State& values, const juce::String& name);
    void applySequence (const varo::orvata::State& values, const juce::String& name);

    /** Basic beat `index` (varo::beats::basics) over the live beat, as applySequence does it;
        out of range: nothing. */
    void loadBasic (int index);

    /** Rolls the parts named by `groups` by `amount` (0..1) as one undo step "RANDOM  " + the
        keys, keeping the state before the first roll of a run and after the last one. */
    void roll (const juce::StringArray& groups, float amount);

    /** A host state read from its block, checked and brought into range, not yet applied. */
    struct RestoredState;

    /** The restore itself, on the message thread. A restore older than one already applied
        (a queued one overtaken by a later restore) changes nothing. */
    void applyState (const RestoredState& restored);

    /** What a save needs of the message thread's own state, as that thread last published it:
        the parameter tree's layout with its PAD node, the shown names, the controller map's
        name. A save on any thread reads this copy and the parameters' atomic values, so it
        never waits for the message thread and never reads what that thread is changing. */
    struct SavedParts;

    /** Publishes SavedParts from the live state. Message thread. The processor calls it
        wherever those parts change (names, the tree's layout, the PAD node, a restore) and on
        every tick when they differ from what was published. */
    void publishState();

    /** publishState when the names or the controller map's name differ from those published:
        the editor sets some names without a call of its own. */
    void publishIfChanged();

    /** The host state as a tree, on any thread: on the message thread the live state, on any
        other the published parts with the live values; while a restore waits for the message
        thread, what that restore will leave, so that a save after a restore returns what was
        restored. `withMidiAndRouting` adds the MIDI_MAP, MIDI_SETTINGS and OUTS children. */
    juce::ValueTree stateTreeForSave (bool withMidiAndRouting);

    /** The host parameters as a restore reads them, made on the first restore. */
    struct RestoreTable;
    const RestoreTable& restoreTable();
    std::shared_ptr<const RestoreTable> restoreTableData;
    std::once_flag restoreTableMade;

    std::shared_ptr<const SavedParts> savedParts;         // std::atomic_load / std::atomic_store only
    std::shared_ptr<const RestoredState> pendingRestore;  // likewise; the newest restore not yet applied
    std::atomic<int> restoresMade { 0 };                  // numbers the restores in their order
    std::atomic<int> restoreApplied { 0 };                // the number of the last restore applied
    std::unique_ptr<juce::ValueTree::Listener> stateWatcher; // publishes on changes of the tree's layout and PAD
    bool holdPublication = false;                            // while a restore replaces the tree

    /** Refuses values that are no numbers from the host: a parameter keeps what it had. */
    std::unique_ptr<varo::orvata::FiniteGuard> finiteGuard;

    /** Removes the temporary files a save killed half-way left in the product's folders (the
        user's Music folder below "Kestrun"): the map's, the pad templates', the user files',
        the product description's. At construction. */
    static void removeStaleFiles();

    // Message-thread jobs of host callbacks made on another thread ask this whether the
    // processor still exists when they run; `waitingRestores` counts restores still queued.
    struct Lifetime
    {
        std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);
        ~Lifetime() { alive->store (false); }
    };
    Lifetime lifetime;
    std::shared_ptr<std::atomic<int>> waitingRestores = std::make_shared<std::atomic<int>> (0);

    // The map a restore last wrote to the user's file, and the file as it was written: a host
    // restoring the same project again and again (validators restore once per parameter)
    // rewrites the file only when the map or the file has changed since.
    juce::ValueTree restoredMap;
    juce::Time restoredMapTime;
    juce::int64 restoredMapSize = -1;

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

private:
    static BusesProperties makeBuses();
    void timerCallback() override;

    void filterMidi (juce::MidiBuffer& midi) noexcept;
    varo::orvata::Transport readTransport() noexcept;
    int addMidiHits (const juce::MidiBuffer& midi, int numSamples, int n) noexcept;
    int addAuditions (int n) noexcept;

    float valueOf (int slot) const noexcept;
    void writeSlot (int slot, float value);

    // Audio thread: the bass note a MIDI note-on holds, -1 none, so that it can be released
    // when its note-off can no longer arrive (bass switched off, channel 2 filtered out).
    int heldBassNote = -1;

    // A block longer than the one prepared is played in pieces of the prepared length, each
    // with its share of the MIDI and the host's position moved on to where it starts: the
    // engine's per-block lists and a host's buffers are sized for the prepared block
    // (ProcessorPieces.cpp).
    struct PieceHead;
    std::shared_ptr<PieceHead> pieceHead;   // shared: its type is complete only in its own file
    juce::MidiBuffer pieceMidi;
    int preparedBlock = 0;   // 0: no length known, nothing is cut
    void preparePieces (int maximumExpectedSamplesPerBlock);
    bool processInPieces (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

    // MIDI control and step recording
public:
    /** Message thread, on every tick before recordTick: tells the host of the parameters MIDI
        links moved, saves and reports the link MIDI learn bound, gives the learn hints, loads
        the program a program change asks for and carries out the MIDI action a link fired; each
        outcome goes to onMidiStatus as one line. */
    void runMidi();

    /** Message thread: writes up to 64 recorded live hits into their patterns' nearest steps
        while REC is armed (an accent from velocity 0.8), one undo step per recording pass.
        Call it before anything switches REC or stops the clock. */
    void recordTick();

    /** The REC switch: writes what was recorded so far, flips `recording` and the engine's
        armed flag, and ends the pass when disarming. Returns the new state. */
    bool toggleRecording();

    /** Stops the standalone clock: writes what was recorded so far and ends the pass (REC stays
        armed). */
    void stopStandalone();

    /** "RANDOM" .. "REDO" for actions 0..13, empty for any other n. */
    static juce::String getMidiActionName (int n);

    /** Display text of a MIDI target: a slot's name in capitals, "WXYZ " + axis, an action's
        name; empty for anything else. */
    juce::String describeMidiTarget (int target) const;

private:
    void runMidiAction (int action);
    void endRecordingPass() noexcept;
    void sayMidi (const juce::String& line);
    juce::String silenceHint() const;
    // end of MIDI control and step recording

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaroOrvataProcessor)
};

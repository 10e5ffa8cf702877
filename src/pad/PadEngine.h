#pragma once

#include "pad/PadTemplates.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace varo::pad
{

/** The morph pad's model and mover. Its settings live in the "PAD" child of the parameter
    tree's state, so they are saved with the host state and every change made through `set` is
    a step of the tree's undo manager. On its 16 ms timer it takes in the moves of the four axis
    parameters X, Y, Z, W and moves their targets: in axes mode each axis sets its own target, in
    corners mode X and Y blend four corner targets, each pulled up to 1 or down to 0. DRIVE moves
    X and Y by itself in time with the song.

    Threads: everything runs on the message thread but the parameter listener, which may run on
    any thread that changes an axis (host automation, MIDI links on the audio thread) and only
    raises atomic flags, and the host clock, which the audio callback stores once per block.
    The tick may see the clock of two different blocks, which the motion tolerates. */
class Engine : public juce::Timer,
               public juce::AudioProcessorValueTreeState::Listener,
               public juce::ValueTree::Listener
{
public:
    /** What the processor hands over. */
    struct Setup
    {
        std::vector<juce::RangedAudioParameter*> targets; // what the pad may move, in slot order
        std::function<juce::String (int)> groupOf;       // group text of a target index
        std::vector<Template> factoryTemplates;
        juce::File userTemplatesFile;
        bool randomTargets = true;
        juce::String prefix = "pad";                      // axis ids are prefix + axisLetter
    };

    /** Milliseconds, monotonic and of high resolution; tests give their own. */
    using Clock = std::function<double()>;

    /** Binds the engine to the tree, finds the four axis parameters (prefix + letter), listens
        to them and takes their values. The owner then calls `ensureSetup`, registers the engine
        as a listener of the tree's state and starts the timer at 16 ms. */
    Engine (juce::AudioProcessorValueTreeState& tree, Setup setup);

    /** Stops the timer, closes the gestures a touch or the hand still holds open on the host,
        and stops listening. */
    ~Engine() override;

    //==============================================================================
    // The PAD node. Every query below first makes an empty node (without undo) when there is none.

    static const juce::Identifier nodeType;

    juce::ValueTree padNode();

    /** A fresh PAD node holding only the properties the pad reads, each within its bounds,
        copied from a stored one (a host state): whatever else a stored node carries is left
        behind (see sanitisedNode). Without `isTarget` any short id is kept as a target. */
    static juce::ValueTree readableCopy (const juce::ValueTree& stored,
                                         const std::function<bool (const juce::String&)>& isTarget = {});

    bool isOn();
    bool isHold();
    bool isDriveOn();
    bool isCorners();
    int driveRate();
    int driveShape();
    /** "size" as stored (not clamped); a value that is not a finite number reads as 0.7. */
    float driveSize();
    juce::String templateName();
    /** The candidate index of the axis's or corner's target, -1 for none or an unknown id. */
    int axisTarget (int axis);
    int cornerTarget (int corner);
    bool cornerDown (int corner);
    /** The corner target in corners mode, else the axis target. */
    int target (int slot);

    /** The candidate index of a parameter id: the first candidate with exactly that id, -1 for
        an empty or unknown id. */
    int indexOf (const juce::String& id) const;

    /** A candidate's text for a normalised value, at most 12 characters, and its unit after one
        space unless the text already ends with it; empty outside the candidate list. */
    juce::String valueText (int index, float value) const;

    /** An axis parameter's normalised value now, 0 when it is missing. */
    float axisNow (int axis) const noexcept;

    //==============================================================================
    // Writing the settings (message thread).

    /** Sets a PAD property through the tree's undo manager, so it joins the transaction open
        now, and counts a change. */
    void set (const juce::Identifier& key, const juce::var& value);

    /** DRIVE on or off. Switching on centres the drive where X and Y stand and starts it at
        phase 0; switching off ends an open touch. Nothing when it already is so. */
    void setDrive (bool on);
    void setHold (bool on);

    /** A node without axis or corner targets ("t0", "c0") gets the first factory template,
        without undo: where a fresh instrument, and a project saved without a pad, start. */
    void ensureSetup();

    /** Writes a template's mode, its twelve target properties and its name, through the undo
        manager when `undoable`; ends an open touch first. On, hold and drive stay. */
    void applyTemplate (const Template& t, bool undoable);

    /** The PAD node's mode and targets as a template of that name. */
    Template currentTemplate (const juce::String& name);

    std::vector<Template> userTemplates() const;
    void writeUserTemplates (const std::vector<Template>& list) const;

    /** Opens a new undo step named HistoryPanel::name (label) for a pad command; parameter
        changes still on their way into the tree go into the step before it first. */
    void openStep (const juce::String& label);

    //==============================================================================
    // Motion (message thread).

    /** Opens a touch: keeps X and Y and the targets' values and opens a gesture on each target. */
    void beginTouch();

    /** Closes the touch's gestures; the targets keep their values. */
    void endTouch();

    /** The hand presses the pad: a touch and a gesture on each axis. */
    void pressHand();

    /** The hand lets go: the axis gestures close. With DRIVE on the drive restarts around where
        the dot is; otherwise, without HOLD, the targets and the dot spring back to where the
        touch began (Z and W stay). */
    void releaseHand();

    /** The 16 ms tick; tests call it directly with their own `clock`. */
    void timerCallback() override;

    //==============================================================================
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    //==============================================================================
    // Accessors kept for the processor's callers.
    juce::RangedAudioParameter* axisParameter (int axis) const noexcept { return axisParam[juce::jlimit (0, 3, axis)]; }
    const std::vector<juce::RangedAudioParameter*>& targets() const noexcept { return params; }
    juce::String groupOfTarget (int index) const { return groupOf ? groupOf (index) : juce::String(); }

    //==============================================================================
    juce::AudioProcessorValueTreeState& valueTreeState;
    const std::vector<juce::RangedAudioParameter*> params;
    const std::function<juce::String (int)> groupOf;
    const std::vector<Template> factoryTemplates;
    const juce::File userFile;
    const bool randomTargets;
    const juce::String prefix;
    juce::RangedAudioParameter* axisParam[4] = {};

    std::atomic<bool> moved[4] {};
    float lastValue[4] {};
    bool touching = false;
    bool handDown = false;
    std::atomic<bool> selfWrite { false };  // read by the listener on any thread
    std::atomic<bool> redirected { false };
    float touchStart[2] { 0.5f, 0.5f };
    std::vector<std::pair<int, float>> held; // (target, value at the touch start)
    juce::uint32 lastMove = 0;
    int changes = 0;

    // The host clock: written by the audio callback once per block, read by the tick. Each is
    // a lone value with no order to keep against the others, so relaxed access is enough.
    std::atomic<double> hostTempo { 120.0 };
    std::atomic<double> hostPosition { 0.0 };
    std::atomic<bool> hostPlaying { false };

    float driveCentre[2] { 0.5f, 0.5f };
    double drivePhase = 0.0;
    double lastTick = 0.0;
    juce::int64 driftStep = -1;
    float driftFrom[2] {};
    float driftTo[2] {};
    juce::Random random;

    Clock clock;

    /** After the tree was replaced and its values set, on the message thread (a restore): the
        pad takes the axes' values as its own now rather than at its next tick, so that a host's
        move arriving before that tick still moves the targets. */
    void stateReplaced();

private:
    void resynchronise();
    void applyMoves (const bool (&changed)[4], juce::uint32 now);
    void runDrive (double dt);
    juce::Point<float> driftPoint (double phase, float size);
    void write (int index, float value);
    void setAxis (int axis, float value);
    void endHeldGestures();

    juce::String axisId[4];
    std::unordered_map<juce::String, int> indexById;

    JUCE_DECLARE_NON_COPYABLE (Engine)
};

} // namespace varo::pad

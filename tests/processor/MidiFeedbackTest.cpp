// What the processor's tick makes of what the audio thread left in the MIDI map: learned links
// saved and reported, learn hints, program changes and the MIDI actions, with their status lines.

#include "processor/MidiProcessorRig.h"

#include "model/OrvataParams.h"
#include "views/HistoryPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace midiproc;
using namespace varo::orvata;
using varo::MidiMap;
using Source = varo::MidiMap::Source;

namespace
{
constexpr int kTuneSlot = 8;
constexpr int kDecaySlot = 9;
// The learn cases teach this slot with a note, while a note sent during a learn of the tune slot
// only brings the key hint.
constexpr int kMuteSlot = 16;
// The undefined wrapper type stands for running inside a host; the tests only set it apart from
// standalone.
constexpr int kHost = juce::AudioProcessor::wrapperType_Undefined;
constexpr int kStandalone = juce::AudioProcessor::wrapperType_Standalone;

// Status lines show parameter names in capitals, so the expected lines are built from the specs
// and follow a renamed parameter.
juce::String nameOf (int slot) { return getParamSpec (slot).name.toUpperCase(); }

const juce::String kKeyHint ("MIDI LEARN  |  THAT WAS A KEY  |  MOVE A KNOB OR FADER  |  ESC LETS GO");
const juce::String kArrivesHint ("MIDI LEARN  |  MIDI ARRIVES, NO KNOB YET  |  MOVE A KNOB, FADER OR BUTTON  |  ESC LETS GO");
const juce::String kDawPlays ("MIDI  |  THE SONG PLAYS IT: PRESS PLAY IN THE DAW");
} // namespace

// Adds shortcuts to the rig for the two things the tick works from: a learn in progress and an
// action left waiting in the map.
class MidiFeedback : public ProcessorMidiTest
{
public:
    /** Learning as the editor starts it, with its start moved back beyond the hint delay. */
    void learnLongAgo (int target)
    {
        map().startLearn (target);
        // One millisecond more than the delay makes the hint due at the next tick without the test
        // having to wait.
        map().learnStartMs -= map().hintDelayMs + 1;
    }

    /** The action as a MIDI link leaves it for the tick. */
    juce::StringArray act (int action)
    {
        // Puts the number straight into the slot the tick empties, so an action can be tested
        // without a link or a message, including numbers no link would give.
        map().pendingAction.exchange (action);
        return tickLines();
    }

    // Reads the parameter in its own units, not normalised: the play choice SONG reads as 6, not
    // as a fraction.
    float own (int slot) { return p().slotValues[(size_t) slot]->load(); }
};

TEST_F (MidiFeedback, StatusLinesOfEachTick)
{
    // What happens before one tick, and exactly the lines that tick must give; an empty list means
    // it must stay silent.
    struct Tick
    {
        std::function<void (MidiFeedback&)> before;
        juce::StringArray lines;
    };
    // The ticks of a case run on one processor, so a later tick sees what earlier ones left. That
    // is how the cases check that a line is given once and not repeated.
    struct Case
    {
        const char* what;
        int wrapper;
        std::vector<Tick> ticks;
    };
    const auto learned8 = "MIDI  |  " + nameOf (kTuneSlot) + "  <  CC 74  ch 1";
    // The shared beginning of two lines whose endings differ: in a host the advice is about the
    // track, standalone it is about the audio and MIDI settings.
    const auto omni = juce::String ("MIDI LEARN  |  NO MIDI REACHES ORVATA  |  ");

    const std::vector<Case> cases = {
        { "a learned controller", kHost,
          { { [] (MidiFeedback& t) { t.map().startLearn (kTuneSlot); t.send ({ cc (1, 74, 100) }); }, { learned8 } },
            { [] (MidiFeedback&) {}, {} } } },
        { "a learned note", kHost,
          { { [] (MidiFeedback& t) { t.map().startLearn (kMuteSlot); t.send ({ noteOn (10, 36) }); },
              { "MIDI  |  " + nameOf (kMuteSlot) + "  <  NOTE C1  ch 10" } } } },
        { "a learned pad axis", kHost,
          { { [] (MidiFeedback& t) { t.map().startLearn (372); t.send ({ cc (16, 1, 3) }); }, { "MIDI  |  WXYZ Y  <  CC 1  ch 16" } } } },
        { "keys while learning a knob: one hint", kHost,
          { { [] (MidiFeedback& t) { t.map().startLearn (kTuneSlot); t.send ({ noteOn (1, 60) }); }, { kKeyHint } },
            { [] (MidiFeedback& t) { t.send ({ noteOn (1, 62) }); }, {} } } },
        { "nothing before the delay", kHost,
          { { [] (MidiFeedback& t) { t.map().startLearn (kTuneSlot); }, {} } } },
        { "silence on the listen channel, once", kHost,
          { { [] (MidiFeedback& t) { t.p().channel = 3; t.learnLongAgo (kTuneSlot); },
              { "MIDI LEARN  |  NOTHING ON CHANNEL 3  |  MIDI SETTINGS > LISTENS ON > OMNI HEARS ALL" } },
            { [] (MidiFeedback&) {}, {} },
            { [] (MidiFeedback& t) { t.p().channel = 16; t.learnLongAgo (kDecaySlot); },
              { "MIDI LEARN  |  NOTHING ON CHANNEL 16  |  MIDI SETTINGS > LISTENS ON > OMNI HEARS ALL" } } } },
        { "silence on all channels in a host", kHost,
          { { [] (MidiFeedback& t) { t.learnLongAgo (kTuneSlot); }, { omni + "CHECK YOUR CONTROLLER SENDS TO THIS TRACK" } } } },
        { "silence on all channels standalone", kStandalone,
          { { [] (MidiFeedback& t) { t.learnLongAgo (kTuneSlot); }, { omni + "TURN YOUR CONTROLLER ON IN AUDIO / MIDI SETTINGS" } } } },
        { "MIDI arrives but teaches nothing", kHost,
          { { [] (MidiFeedback& t) { t.learnLongAgo (kTuneSlot); t.send ({ bend (1) }); }, { kArrivesHint } } } },
        { "the key hint first, the time hint on the next tick", kHost,
          { { [] (MidiFeedback& t) { t.learnLongAgo (kTuneSlot); t.send ({ noteOn (1, 60) }); }, { kKeyHint } },
            { [] (MidiFeedback&) {}, { kArrivesHint } },
            { [] (MidiFeedback&) {}, {} } } },
        { "a cancelled learn gives no hint", kHost,
          { { [] (MidiFeedback& t) { t.learnLongAgo (kTuneSlot); t.map().cancelLearn(); }, {} } } },
        { "a learned link and a hint of the next learn in one tick", kHost,
          { { [] (MidiFeedback& t) {
                  // Two learns run before a single tick: the controller completes the first, and
                  // the key then falls into the second. The tick has to report the finished link
                  // even though another learn is already open, and the link comes before the hint.
                  t.map().startLearn (kTuneSlot);
                  t.send ({ cc (1, 74, 1) });
                  t.map().startLearn (kDecaySlot);
                  t.send ({ noteOn (1, 60) });
              },
              { learned8, kKeyHint } } } },
        { "a learned link, a program and an action in one tick", kHost,
          { { [] (MidiFeedback& t) {
                  // Note 61 is linked to action 9 beforehand, so one block carries a controller to
                  // learn, a program change and an action. None may push out another, and their
                  // lines come in that order.
                  t.link (Source::note, 1, 61, MidiMap::kActionBase + 9);
                  t.map().startLearn (kTuneSlot);
                  t.send ({ cc (1, 74, 5), program (1, 0), noteOn (1, 61) });
              },
              { learned8, "MIDI  |  PROGRAM 0  |  INIT", "MIDI  |  REC" } } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh processor for each case, as links, learns and hints already given would
        // otherwise leak into the next one.
        makeRig ((juce::AudioProcessor::WrapperType) c.wrapper);
        int n = 0;
        for (const auto& t : c.ticks)
        {
            t.before (*this);
            EXPECT_EQ (tickLines(), t.lines) << "tick " << n++;
        }
    }
}

TEST_F (MidiFeedback, ALearnedLinkIsOnDiskAfterTheTickAndComesBackWithTheNextProcessor)
{
    map().startLearn (kTuneSlot);
    send ({ cc (2, 74, 100) });
    // Receiving the controller must not write the file; saving is left to the tick, away from the
    // audio thread.
    EXPECT_FALSE (mapFile().existsAsFile());
    tick();
    ASSERT_TRUE (mapFile().existsAsFile());

    // The new processor can know the link only from the file, so the controller moving the
    // parameter proves that it was read back.
    makeRig (juce::AudioProcessor::wrapperType_Undefined);
    send ({ cc (2, 74, 127) });
    EXPECT_NEAR (value (kTuneSlot), 1.0f, 1.0e-5f);
}

TEST_F (MidiFeedback, ProgramChangesLoadFactoryPrograms)
{
    const int n = p().getNumPrograms();
    // Programs 0, 1 and 2 are all sent below, so the list must hold at least three.
    ASSERT_GT (n, 2);

    send ({ program (1, 1) });
    EXPECT_EQ (tickLines(), juce::StringArray ("MIDI  |  PROGRAM 1  |  " + p().getProgramName (1).toUpperCase()));
    EXPECT_EQ (p().held.program, 1);
    EXPECT_EQ (ui::HistoryPanel::labelOf (p().undoManager.getUndoDescription()), "PRESET  " + p().getProgramName (1));

    // Of several in one block only the last counts.
    send ({ program (1, 2), program (1, 0) });
    // Program 2 leaves no line of its own: a single line for program 0 shows that it was replaced
    // before the tick, not loaded and then left.
    EXPECT_EQ (tickLines(), juce::StringArray ("MIDI  |  PROGRAM 0  |  INIT"));
    EXPECT_EQ (p().held.program, 0);

    // Beyond the list (or a stray value): dropped without a word.
    for (const int bad : { n, 100000, -7 })
    {
        // The count itself is the first number past the list, as the last program is n - 1. The
        // values are stored directly because a program change message carries only 0 to 127.
        map().programChange.exchange (bad);
        EXPECT_TRUE (tickLines().isEmpty()) << bad;
        EXPECT_EQ (p().held.program, 0);
        // Minus one means that nothing is waiting. A refused number must be taken out as well, or
        // every later tick would meet it again.
        EXPECT_EQ (map().programChange.load(), -1);
    }
}

TEST_F (MidiFeedback, PresetActionsWrapRound)
{
    const int n = p().getNumPrograms();
    struct Case
    {
        int from, action, to;
    };
    // Action 1 steps forward and action 2 back. From the last program, n - 1, forward gives 0;
    // from 0, back gives n - 1; from 5, back gives 4 with no wrap.
    for (const auto& c : { Case { 0, 1, 1 }, Case { n - 1, 1, 0 }, Case { 0, 2, n - 1 }, Case { 5, 2, 4 } })
    {
        p().loadFactoryPreset (c.from);
        ASSERT_EQ (p().held.program, c.from);
        EXPECT_EQ (act (c.action), juce::StringArray ("MIDI  |  " + p().getProgramName (c.to).toUpperCase()))
            << c.from << " " << c.action;
        EXPECT_EQ (p().held.program, c.to);
    }
}

TEST_F (MidiFeedback, PlayChoiceActionsAreNamedUndoSteps)
{
    struct Case
    {
        int action;
        int choice;
        const char* entry;
    };
    // Action numbers and choice values do not run in parallel: actions 4 and 5 set choices 0 and
    // 1, but 6, 7 and 8 set 4, 5 and 6. Shifting an action by a fixed offset would pick wrong
    // entries.
    for (const auto& c : { Case { 6, 4, "C" }, Case { 4, 0, "A" }, Case { 5, 1, "B" }, Case { 7, 5, "D" }, Case { 8, 6, "SONG" } })
    {
        EXPECT_EQ (act (c.action), juce::StringArray (juce::String ("MIDI  |  PLAY ") + c.entry));
        EXPECT_EQ (own (slot::play), (float) c.choice);
        EXPECT_EQ (ui::HistoryPanel::labelOf (p().undoManager.getUndoDescription()), juce::String ("PLAY  ") + c.entry);
    }
    // Undo takes them back one by one.
    EXPECT_EQ (act (12), juce::StringArray ("MIDI  |  UNDO  |  PLAY  SONG"));
    // The last two cases set D, choice 5, and then SONG, choice 6, so a single undo must land on 5
    // and not on the choice from before the test.
    EXPECT_EQ (own (slot::play), 5.0f);
}

TEST_F (MidiFeedback, TransportActionsInAHostLeaveTheTransportToTheHost)
{
    // Starts from an empty history, so that the check further down speaks only of the steps made
    // here.
    p().undoManager.clearUndoHistory();
    const float seq = own (slot::seqOn);

    EXPECT_TRUE (act (3).isEmpty());
    // In a host, action 3 flips the sequencer switch and leaves the transport alone. The expected
    // value follows from the one read at the start, so the test does not depend on the default.
    EXPECT_EQ (own (slot::seqOn), seq > 0.5f ? 0.0f : 1.0f);
    EXPECT_TRUE (act (3).isEmpty());
    EXPECT_EQ (own (slot::seqOn), seq);
    (void) p().parameters.copyState();
    // Asked only after the state was copied, so a change that reaches the undo history late would
    // be caught too.
    EXPECT_FALSE (p().undoManager.canUndo()) << "PLAY / STOP opens no undo step";

    for (const int a : { 10, 11 })
    {
        // Actions 10 and 11 cannot move a host's transport, so they only give the hint, and the
        // processor's own clock stays stopped.
        EXPECT_EQ (act (a), juce::StringArray (kDawPlays));
        EXPECT_FALSE (p().standalonePlaying.load());
    }
}

TEST_F (MidiFeedback, TransportActionsStandaloneDriveTheOwnClock)
{
    makeRig (juce::AudioProcessor::wrapperType_Standalone);
    struct Case
    {
        int action;
        const char* line;
        bool playing;
    };
    // The cases run in sequence on one processor. Action 3 toggles, so it gives PLAY and then
    // STOP; 10 and 11 set a fixed state, and repeating them changes nothing but still gives the
    // line.
    for (const auto& c : { Case { 3, "MIDI  |  PLAY", true }, Case { 3, "MIDI  |  STOP", false }, Case { 10, "MIDI  |  PLAY", true },
                           Case { 10, "MIDI  |  PLAY", true }, Case { 11, "MIDI  |  STOP", false }, Case { 11, "MIDI  |  STOP", false } })
    {
        EXPECT_EQ (act (c.action), juce::StringArray (c.line)) << c.action;
        EXPECT_EQ (p().standalonePlaying.load(), c.playing) << c.action;
    }
}

TEST_F (MidiFeedback, RecRandomAndStrayActions)
{
    EXPECT_EQ (act (9), juce::StringArray ("MIDI  |  REC"));
    EXPECT_TRUE (p().recording);
    // The processor's flag and the engine's arming are checked together after each toggle, since
    // they are held separately and must not drift apart.
    EXPECT_TRUE (p().engine.isRecordingArmed());
    EXPECT_EQ (act (9), juce::StringArray ("MIDI  |  REC OFF"));
    EXPECT_FALSE (p().recording);
    EXPECT_FALSE (p().engine.isRecordingArmed());

    EXPECT_FALSE (p().rollRequest);
    EXPECT_TRUE (act (0).isEmpty());
    // Action 0 only leaves a request and gives no status line.
    EXPECT_TRUE (p().rollRequest);

    // 14 is the first number after redo, the highest action used in these tests. Minus two is
    // negative without being the mark for an empty slot.
    for (const int stray : { 14, 99, 100000, -2 })
    {
        EXPECT_TRUE (act (stray).isEmpty()) << stray;
        EXPECT_EQ (map().pendingAction.load(), -1);
    }
}

TEST_F (MidiFeedback, UndoAndRedoSayWhatTheyTakeBack)
{
    p().undoManager.clearUndoHistory();
    EXPECT_EQ (act (12), juce::StringArray ("MIDI  |  NOTHING TO UNDO"));
    EXPECT_EQ (act (13), juce::StringArray ("MIDI  |  NOTHING TO REDO"));

    const int preset = 3;
    const auto name = p().getProgramName (preset).toUpperCase();
    // Remembered before the load, as undoing must bring back the preset's name along with the
    // values.
    const auto before = p().held.presetName;
    p().loadFactoryPreset (preset);

    EXPECT_EQ (act (12), juce::StringArray ("MIDI  |  UNDO  |  PRESET  " + name));
    EXPECT_EQ (p().held.presetName, before);
    // Loading a preset is one undo step, so a second undo already finds nothing.
    EXPECT_EQ (act (12), juce::StringArray ("MIDI  |  NOTHING TO UNDO"));
    EXPECT_EQ (act (13), juce::StringArray ("MIDI  |  REDO  |  PRESET  " + name));
    EXPECT_EQ (p().held.program, preset);
    EXPECT_EQ (act (13), juce::StringArray ("MIDI  |  NOTHING TO REDO"));
}

TEST_F (MidiFeedback, WithoutAnEditorTheActionsStillAct)
{
    // With no receiver for status lines the tick must neither fail nor skip the action, so the
    // test calls the tick directly and looks at the recording flag.
    p().onMidiStatus = nullptr;
    map().pendingAction.exchange (9);
    tick();
    EXPECT_TRUE (p().recording);
}

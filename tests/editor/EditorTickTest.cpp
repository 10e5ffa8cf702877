// The refresh tick and the status line: the standing hint, the kit's box chip, the scopes'
// channels and the status line's age as plain rules; then the tick driven with its own View and
// clock: what it lights and shows, what it repaints (and what it leaves alone), the slots it
// watches, and the lane flash's time.

#include "EditorRig.h"
#include "RepaintLog.h"

#include "views/KitActions.h"

#include <gtest/gtest.h>

using namespace varo;
using varo::test::EditorRig;
using varo::test::RepaintLog;
using varo::test::ViewBuilder;

namespace
{

/** A kit of eight lanes: each (box, sound). */
orvata::State kit (std::initializer_list<std::pair<int, int>> lanes, orvata::State s = {})
{
    int lane = 0;
    for (const auto& [box, sound] : lanes)
    {
        s[(size_t) orvata::boxSlot (lane)] = (float) box;
        s[(size_t) orvata::soundSlot (lane)] = (float) sound;
        ++lane;
    }
    return s;
}

/** A state that plays: sequencer on, OUT at 0 dB, one step on lane 0 of pattern A. */
orvata::State playable()
{
    orvata::State s {};
    s[(size_t) orvata::slot::seqOn] = 1.0f;
    s[(size_t) orvata::slot::output] = 0.0f;
    s[(size_t) orvata::stepsSlot (0, 0)] = 1.0f;
    return s;
}

void setSlot (VaroOrvataProcessor& p, int slot, float value)
{
    auto* param = p.slotParams[(size_t) slot];
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

/** Editor and clock: each `step` is one tick 33 ms after the last, on the given View. */
struct Ticking
{
    EditorRig rig;
    VaroOrvataEditor& e = rig.open();
    juce::uint32 now = 100000;

    void step (const orvata::View& v, juce::uint32 ms = 33)
    {
        now += ms;
        e.tick (&v, now, (double) now);
    }
};

} // namespace

//==============================================================================
TEST (EditorTick, TheStandingHintTakesTheFirstThingThatSilencesTheKit)
{
    const auto with = [] (std::initializer_list<std::pair<int, float>> slots) {
        auto s = playable();
        for (const auto& [slot, value] : slots)
            s[(size_t) slot] = value;
        return s;
    };
    const auto allMuted = [&with] (bool soloOne) {
        auto s = with ({});
        for (int lane = 0; lane < 8; ++lane)
            s[(size_t) varo::editor::muteSlot (lane)] = 1.0f;
        if (soloOne)
            s[(size_t) orvata::soloSlot (3)] = 1.0f;
        return s;
    };
    auto accentsOnly = with ({ { orvata::stepsSlot (0, 0), 0.0f } });
    for (int lane = 0; lane < 8; ++lane)
        accentsOnly[(size_t) orvata::stepsSlot (lane, 5) + 1] = 65535.0f;
    auto lateStep = with ({ { orvata::stepsSlot (0, 0), 0.0f }, { orvata::stepsSlot (7, 7), 4.0f } });

    const struct { orvata::State state; bool running, standalone; const char* hint; } rows[] = {
        { with ({ { orvata::slot::output, -24.0f }, { orvata::slot::seqOn, 0.0f }, { orvata::stepsSlot (0, 0), 0.0f } }), true, false,
          "OUT IS ALL THE WAY DOWN  |  NOTHING IS HEARD" },
        { with ({ { orvata::slot::output, -23.8f }, { orvata::slot::seqOn, 0.0f } }), true, false,
          "SEQUENCER OFF  |  MIDI NOTES AND CLICKS ON THE NAMES STILL PLAY" },
        { accentsOnly, true, false, "THE PATTERN IS EMPTY  |  CLICK THE GRID, OR BEAT" },
        { lateStep, true, false, "" },
        { allMuted (true), true, false, "EVERY DRUM IS MUTED" },
        { with ({}), false, true, "PRESS PLAY (OR SPACE)" },
        { with ({}), false, false, "THE SONG IS STOPPED  |  PRESS PLAY IN YOUR DAW" },
        { with ({}), true, true, "" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (varo::editor::tick::standingHint (r.state, r.running, r.standalone), r.hint) << r.hint;
}

TEST (EditorTick, TheBoxChipNamesTheKitsBoxOrCountsItsHousesAndBoxes)
{
    const auto years = orvata::getModelNames();
    const struct { orvata::State state; juce::String text; } rows[] = {
        // Eight lanes on box 12 (a ZUNTAR box) with ZUNTAR drums: that box.
        { kit ({ { 12, 8 }, { 12, 9 }, { 12, 10 }, { 12, 11 }, { 12, 12 }, { 12, 13 }, { 12, 14 }, { 12, 15 } }),
          "THE BOXES:  " + years[12] },
        // One house on two boxes, twice each box: the boxes count once. A foreign box reads as the
        // drum's home box (9), which the others play already.
        { kit ({ { 0, 0 }, { 0, 1 }, { 9, 2 }, { 9, 3 }, { 9, 4 }, { 9, 5 }, { 9, 6 }, { 20, 7 } }),
          "THE BOXES:  YEMBA, 2 OF ITS BOXES" },
        { kit ({ { 0, 0 }, { 10, 8 }, { 18, 16 }, { 18, 17 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 7 } }),
          "THE BOXES:  3 HOUSES, 3 BOXES" },
    };
    for (const auto& r : rows)
        EXPECT_EQ (varo::editor::tick::boxChipText (r.state), r.text);
}

TEST (EditorTick, ScopeChannelsNameTheLaneAndMarkSoloOutputAndSilence)
{
    const auto years = orvata::getModelYears();
    auto s = kit ({ { 0, 0 }, { 3, 1 }, { 20, 10 }, { 26, 26 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 7 } });
    s[(size_t) varo::editor::muteSlot (4)] = 1.0f;
    const orvata::View v = ViewBuilder().trace (2, 5, 0.6f, 40);

    scope::Channel c[8];
    varo::editor::tick::scopeChannels (s, v, 0b100, c);
    EXPECT_EQ (c[0].name, "1 KICK");
    EXPECT_EQ (c[0].detail, "Y " + years[0]);
    // Lane 3: a ZUNTAR drum on a MAVESSA box plays ZUNTAR's home box; lane 3 is on OUT 4.
    EXPECT_EQ (c[2].name, "3 " + orvata::getSoundName (10));
    EXPECT_EQ (c[2].detail, "Z " + years[14] + "  > OUT 4");
    EXPECT_EQ (c[3].detail, "Q " + years[26]);
    EXPECT_EQ (c[2].trace.pointCount, 40);
    EXPECT_TRUE (c[4].muted);
    EXPECT_FALSE (c[0].muted);

    // A solo beats every mute: the others are silenced, the soloed one is marked.
    s[(size_t) orvata::soloSlot (2)] = 1.0f;
    varo::editor::tick::scopeChannels (s, v, 0b100, c);
    EXPECT_EQ (c[2].detail, "SOLO  Z " + years[14] + "  > OUT 4");
    for (int lane = 0; lane < 8; ++lane)
        EXPECT_EQ (c[lane].muted, lane != 2) << lane;
}

TEST (EditorTick, TheStatusLineAgesExceptDuringALearnAndWhileRecIsArmed)
{
    const char* armedStopped = "REC  |  ARMED: PLAY STARTS THE PASS";
    const struct { const char* text; juce::uint32 elapsed; bool learning, armed, playing; const char* next; } rows[] = {
        { "SAVED", 5000, false, false, false, "SAVED" },
        { "SAVED", 5001, false, false, false, "" },
        { "MIDI LEARN  |  X", 90000, true, false, false, "MIDI LEARN  |  X" },
        // Armed: an empty line shows the REC text at once, which follows the transport and never ages.
        { "", 0, false, true, false, armedStopped },
        { armedStopped, 90000, false, true, true, "REC" },
        { "REC", 90000, false, true, true, "REC" },
        // The long arming text stays its five seconds, then gives way.
        { "REC  |  ARMED: hits go into the steps", 4000, false, true, false, "REC  |  ARMED: hits go into the steps" },
        { "REC  |  ARMED: hits go into the steps", 5001, false, true, false, armedStopped },
        // Another message while armed stays its time, then the REC text returns on that tick.
        { "SAVED", 3000, false, true, true, "SAVED" },
        { "SAVED", 5001, false, true, true, "REC" },
        // Disarmed: a REC text goes at once, but "REC OFF" ages like any message.
        { "REC", 10, false, false, false, "" },
        { "REC OFF  |  3 HITS", 10, false, false, false, "REC OFF  |  3 HITS" },
        { "REC OFF  |  3 HITS", 5001, false, false, false, "" },
    };
    for (const auto& r : rows)
    {
        juce::String text (r.text);
        const bool changed = varo::editor::tick::ageStatus (text, r.elapsed, r.learning, r.armed, r.playing);
        EXPECT_EQ (text, r.next) << r.text << " after " << (int) r.elapsed;
        EXPECT_EQ (changed, juce::String (r.text) != r.next) << r.text;
    }
}

//==============================================================================
TEST (EditorTick, TheHeaderAndTransportKeysFollowTheProcessor)
{
    Ticking t;
    auto& e = t.e;
    auto& p = *t.rig.processor;
    const orvata::View stopped;

    const auto base = e.presetBox.getTooltip();
    p.held.kitName = "DUST";
    p.held.presetName = "NIGHT SHIFT";
    p.recording = true;
    p.ownOutputs = 0b10;
    p.pad->setHold (true);
    setSlot (p, orvata::soloSlot (5), 1.0f);
    p.midiMap->learnTarget = 12;
    t.step (stopped);

    EXPECT_TRUE (e.kitButton.getToggleState());
    EXPECT_FALSE (e.seqButton.getToggleState());
    EXPECT_EQ (e.presetBox.getTooltip(), base + "\nNOW: a new combination until you save it  + KIT DUST");
    EXPECT_EQ (e.presetBox.getButtonText(), "NIGHT SHIFT");
    EXPECT_TRUE (e.recButton.getToggleState());
    EXPECT_TRUE (e.outsKey.getToggleState());
    EXPECT_TRUE (e.midiKey.getToggleState());
    EXPECT_TRUE (e.clearSolo.isVisible());
    EXPECT_EQ (e.statusText, "REC  |  ARMED: PLAY STARTS THE PASS");

    // The pad key: HOLD alone lights it only while the pad is on.
    EXPECT_TRUE (e.padKey.getToggleState());
    p.pad->set ("on", false);
    t.step (stopped);
    EXPECT_FALSE (e.padKey.getToggleState());

    // Everything back: the keys go out, the tooltip is the button's own again.
    p.held.kitName = {};
    p.held.sequenceName = "BASICS 4";
    p.recording = false;
    p.ownOutputs = 0;
    p.midiMap->learnTarget = -1;
    setSlot (p, orvata::soloSlot (5), 0.0f);
    t.step (stopped);
    EXPECT_FALSE (e.kitButton.getToggleState());
    EXPECT_TRUE (e.seqButton.getToggleState());
    EXPECT_EQ (e.presetBox.getTooltip(), base + "\nNOW: a new combination until you save it  + SEQ BASICS 4");
    EXPECT_FALSE (e.recButton.getToggleState());
    EXPECT_FALSE (e.outsKey.getToggleState());
    EXPECT_FALSE (e.midiKey.getToggleState());
    EXPECT_FALSE (e.clearSolo.isVisible());
    EXPECT_EQ (e.statusText, "");
}

TEST (EditorTick, ItRepaintsWhatChangedAndLeavesTheRestAlone)
{
    Ticking t;
    auto& e = t.e;
    RepaintLog log (e);

    const orvata::View stopped;
    t.step (stopped);
    t.step (stopped);
    t.step (stopped);

    // Nothing moves: only the header word's strip and the OUT meter, every tick.
    log.clear();
    t.step (stopped);
    EXPECT_TRUE (log.touches ({ 20, 10, 360, 36 }));
    EXPECT_TRUE (log.touches (e.bellowsArea.withWidth (140)));
    EXPECT_FALSE (log.touches (e.grid));
    EXPECT_FALSE (log.touches (e.bass));
    EXPECT_FALSE (log.touches (e.lineArea.withHeight (28)));
    EXPECT_FALSE (log.touches (e.voicesArea));
    EXPECT_FALSE (log.touches (e.patternArea.withWidth (200)));

    // Playing: the running line, the grid, the bass lane and the pattern tabs' dot.
    auto playing = ViewBuilder().running().step (0).pattern (1).build();
    log.clear();
    t.step (playing);
    EXPECT_TRUE (log.touches (e.grid));
    EXPECT_TRUE (log.touches (e.bass));
    EXPECT_TRUE (log.touches (e.lineArea.withHeight (28)));
    EXPECT_TRUE (log.touches (e.patternArea.withWidth (200)));

    // A meter moving by 0.02 or less leaves the grid as it is; more repaints it.
    playing.flash[3] = 0.02f;
    log.clear();
    t.step (playing);
    EXPECT_FALSE (log.touches (e.grid));
    playing.flash[3] = 0.05f;
    log.clear();
    t.step (playing);
    EXPECT_TRUE (log.touches (e.grid));

    // A pattern slot, anywhere from pattern A to the last bass word, repaints the grid; so does
    // a change no sum would see (one step moved from one lane to the next).
    auto& p = *t.rig.processor;
    const auto gridAfter = [&] (std::function<void()> change) {
        t.step (playing);
        log.clear();
        change();
        t.step (playing);
        return log.touches (e.grid);
    };
    EXPECT_TRUE (gridAfter ([&] { setSlot (p, orvata::stepsSlot (6, 7), 3.0f); }));
    EXPECT_TRUE (gridAfter ([&] { setSlot (p, 370, 1.0f); }));
    EXPECT_TRUE (gridAfter ([&] {
        setSlot (p, orvata::stepsSlot (0, 0), 2.0f);
        setSlot (p, orvata::stepsSlot (1, 0), 1.0f);
    }));
    EXPECT_TRUE (gridAfter ([&] {
        setSlot (p, orvata::stepsSlot (0, 0), 1.0f);
        setSlot (p, orvata::stepsSlot (1, 0), 2.0f);
    }));
    EXPECT_FALSE (gridAfter ([] {}));
}

TEST (EditorTick, TheLaneFlashGoesAfterMoreThan1600Ms)
{
    Ticking t;
    auto& e = t.e;
    const orvata::View stopped;
    t.step (stopped);

    e.flashLane = 4;
    e.flashTime = t.now;
    t.step (stopped, 1600);
    EXPECT_EQ (e.flashLane, 4);
    t.step (stopped, 1);
    EXPECT_EQ (e.flashLane, -1);
}

TEST (EditorTick, TheLanesFollowTheirDrumsAndBoxes)
{
    Ticking t;
    auto& e = t.e;
    auto& p = *t.rig.processor;
    const orvata::View stopped;

    // Lane 2 to ZUNTAR's DRUM 1 on a YEMBA box: its name, and ZUNTAR's home box on its chip.
    setSlot (p, orvata::soundSlot (2), 9.0f);
    setSlot (p, orvata::boxSlot (2), 3.0f);
    t.step (stopped);
    EXPECT_EQ (e.strips[2].drum.getButtonText(), "DRUM 1");
    EXPECT_EQ (e.strips[2].house.house, 1);
    EXPECT_EQ (e.strips[2].box.box, 14);
    EXPECT_EQ (e.boxChip.getButtonText(), varo::editor::tick::boxChipText (p.liveValues()));
    EXPECT_TRUE (e.boxChip.getButtonText().contains ("2 HOUSES"));
}

TEST (EditorTick, ARollAMidiActionAskedForRollsTheOpenDockOnceAndItsOriginalKeyFollows)
{
    Ticking t;
    auto& e = t.e;
    auto& p = *t.rig.processor;
    const orvata::View stopped;

    int rolls = 0;
    e.randomDock = std::make_unique<orvata::ui::RandomDock> (std::vector<orvata::ui::RandomDock::Chip> { { "PATTERN", "" } },
                                                             std::vector<orvata::ui::RandomDock::Quick> {},
                                                             juce::StringArray { "PATTERN" }, orvata::ui::RandomDock::Words {});
    e.randomDock->onRoll = [&rolls] (const juce::StringArray&, float) { ++rolls; };

    p.rollRequest = true;
    t.step (stopped);
    t.step (stopped);
    EXPECT_EQ (rolls, 1);
    EXPECT_FALSE (p.rollRequest);

    // After a roll the dock offers the sound before it.
    p.unrolled = p.liveValues();
    t.step (stopped);
    const auto* original = [&]() -> juce::Button* {
        for (auto* c : e.randomDock->getChildren())
            if (auto* b = dynamic_cast<juce::Button*> (c); b != nullptr && b->getButtonText() == "ORIGINAL")
                return b;
        return nullptr;
    }();
    ASSERT_NE (original, nullptr);
    EXPECT_TRUE (original->isVisible());
    e.randomDock.reset();
}

TEST (EditorTick, EachTickFeedsTheScopesAndTheLinesWiresFromTheSnapshot)
{
    Ticking t;
    auto& e = t.e;

    // The first tick takes the hit counts in without flashing a wire; the scopes show it.
    t.step (ViewBuilder().trace (3, 7));
    EXPECT_EQ (e.line.laneGlow[3], 0.0f);
    EXPECT_EQ (e.scopes.count, 8);
    EXPECT_EQ (e.scopes.channels[3].trace.triggerCount, 7);

    // Two hits within one tick flash the scope and the wire once each.
    t.step (ViewBuilder().trace (3, 9));
    EXPECT_GT (e.line.laneGlow[3], 0.9f);
    EXPECT_NEAR (e.scopes.flash[3], 0.92f, 1.0e-6);
    EXPECT_EQ (e.scopes.ghosts[3], 1);

    // THE LINE held: a new hit neither flashes its wire nor changes its waveform; the scope
    // still takes it.
    e.line.hold = true;
    const auto heldTrace = e.line.traces[5];
    t.step (ViewBuilder().trace (3, 9).trace (5, 2));
    EXPECT_EQ (e.line.laneGlow[5], 0.0f);
    EXPECT_EQ (e.line.traces[5].triggerCount, heldTrace.triggerCount);
    EXPECT_EQ (e.scopes.channels[5].trace.triggerCount, 2);
    EXPECT_NEAR (e.scopes.flash[5], 0.92f, 1.0e-6);
}

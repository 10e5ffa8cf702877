// The status line and the 33 ms refresh tick: everything that changes behind the window's back
// (the engine playing, a host or MIDI moving slots, a learn waiting, REC armed) reaches it here.

#include "editor/EditorTick.h"

#include "editor/VaroOrvataEditor.h"
#include "editor/WindowFit.h"
#include "presets/FactoryPresets.h"
#include "views/KitActions.h"

#include <cmath>
#include <set>
#include <utility>

using namespace varo;
using namespace varo::editor;

//==============================================================================
namespace varo::editor::tick
{

namespace
{
using orvata::State;

float at (const State& state, int slot) noexcept { return state[(size_t) slot]; }

bool on (const State& state, int slot) noexcept { return at (state, slot) > 0.5f; }

constexpr int kLastSlot = orvata::kNumParams - 1;
constexpr int kBassLine = 315;   // the first of the bass line's 56 slots

constexpr juce::uint32 kMessageLifeMs = 5000;

juce::String entry (const juce::StringArray& list, int index) { return list[index]; }
} // namespace

int whole (float value) noexcept
{
    // Within int's reach the cast truncates toward zero; a slot never holds more.
    if (! std::isfinite (value))
        return 0;
    return (int) juce::jlimit (-2.0e9f, 2.0e9f, value);
}

std::array<int, orvata::kNumLanes> laneSounds (const State& state) noexcept
{
    std::array<int, orvata::kNumLanes> sounds {};
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        sounds[(size_t) lane] = orvata::ui::laneHouse (state, lane) * 8 + orvata::ui::laneDrum (state, lane);
    return sounds;
}

std::array<int, orvata::kNumLanes> shownBoxes (const State& state) noexcept
{
    std::array<int, orvata::kNumLanes> boxes {};
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        boxes[(size_t) lane] = orvata::ui::shownBox (state, lane);
    return boxes;
}

std::array<int, kBassWatched> bassSlots (const State& state) noexcept
{
    namespace slot = orvata::slot;
    std::array<int, kBassWatched> v {};
    size_t n = 0;
    for (const int s : { slot::bassMute, slot::bassOn, slot::bassOctave, slot::bassTranspose, slot::length })
        v[n++] = whole (at (state, s));
    for (int s = kBassLine; s <= kLastSlot; ++s)
        v[n++] = whole (at (state, s));
    return v;
}

std::array<int, kPatternWatched> patternSlots (const State& state) noexcept
{
    std::array<int, kPatternWatched> v {};
    size_t n = 0;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        for (int pattern = 0; pattern < orvata::kNumPatterns; ++pattern)
        {
            const int steps = orvata::stepsSlot (lane, pattern);
            v[n++] = whole (at (state, steps));
            v[n++] = whole (at (state, steps + 1));
        }
    v[n++] = whole (at (state, orvata::slot::length));
    for (int s = orvata::slot::songLength; s <= kLastSlot; ++s)
        v[n++] = whole (at (state, s));
    return v;
}

juce::String standingHint (const State& state, bool running, bool standalone)
{
    if (at (state, orvata::slot::output) <= -23.9f)
        return "OUT IS ALL THE WAY DOWN  |  NOTHING IS HEARD";
    if (at (state, orvata::slot::seqOn) < 0.5f)
        return "SEQUENCER OFF  |  MIDI NOTES AND CLICKS ON THE NAMES STILL PLAY";

    // Accents alone play nothing: only the step masks count.
    bool anyStep = false, allMuted = true;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        for (int pattern = 0; pattern < orvata::kNumPatterns && ! anyStep; ++pattern)
            anyStep = on (state, orvata::stepsSlot (lane, pattern));
        allMuted = allMuted && on (state, muteSlot (lane));
    }
    if (! anyStep)
        return "THE PATTERN IS EMPTY  |  CLICK THE GRID, OR BEAT";

    // Mute alone: a soloed lane is heard, but every switch the user sees is down.
    if (allMuted)
        return "EVERY DRUM IS MUTED";
    if (! running)
        return standalone ? "PRESS PLAY (OR SPACE)" : "THE SONG IS STOPPED  |  PRESS PLAY IN YOUR DAW";
    return {};
}

juce::String boxChipText (const State& state)
{
    const juce::String head ("THE BOXES:  ");
    const int kit = orvata::kitModel (state);
    if (kit >= 0)
        return head + entry (orvata::getModelNames(), kit);

    const auto boxes = shownBoxes (state);
    const auto boxCount = (int) std::set<int> (boxes.begin(), boxes.end()).size();
    const int house = orvata::ui::kitHouse (state);
    if (house >= 0)
        return head + orvata::houseName (house) + ", " + juce::String (boxCount) + " OF ITS BOXES";

    std::set<int> houses;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        houses.insert (orvata::ui::laneHouse (state, lane));
    return head + juce::String ((int) houses.size()) + " HOUSES, " + juce::String (boxCount) + " BOXES";
}

juce::String presetTooltip (const juce::String& base, const juce::String& kit, const juce::String& sequence)
{
    auto tip = base;
    if (kit.isNotEmpty() || sequence.isNotEmpty())
        tip << "\nNOW: a new combination until you save it";
    if (kit.isNotEmpty())
        tip << "  + KIT " << kit;
    if (sequence.isNotEmpty())
        tip << "  + SEQ " << sequence;
    return tip;
}

void scopeChannels (const State& state, const orvata::View& view, int routingMask,
                    scope::Channel (&out)[orvata::kNumLanes])
{
    static const juce::StringArray years = orvata::getModelYears();
    static constexpr const char* letters = "YZMQ";

    bool anySolo = false;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        anySolo = anySolo || on (state, orvata::soloSlot (lane));

    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        auto& c = out[lane];
        const int house = orvata::ui::laneHouse (state, lane);
        const bool solo = on (state, orvata::soloSlot (lane));

        c.name = juce::String (lane + 1) + " " + orvata::getSoundName (house * 8 + orvata::ui::laneDrum (state, lane));

        juce::String detail;
        if (solo)
            detail << "SOLO  ";
        detail << juce::String::charToString ((juce::juce_wchar) letters[house]) << " "
               << years[orvata::ui::shownBox (state, lane)];
        if ((routingMask >> lane) & 1)
            detail << "  > OUT " << (lane + 2);
        c.detail = detail;

        // SOLO beats MUTE: while any lane is soloed, only the soloed ones are heard.
        c.muted = anySolo ? ! solo : on (state, muteSlot (lane));
        c.trace = trace (view, lane);
    }
}

bool ageStatus (juce::String& text, juce::uint32 elapsedMs, bool learning, bool armed, bool playing)
{
    const auto before = text;
    const auto isRec = [&text] { return text.startsWith ("REC"); };
    const bool old = elapsedMs > kMessageLifeMs;

    if (text.isNotEmpty() && ! learning && ! (armed && isRec()) && old)
        text.clear();

    if (armed)
    {
        // The REC texts follow the transport from tick to tick and never age while armed.
        if (text.isEmpty() || (isRec() && old))
        {
            const juce::String rec (playing ? "REC" : "REC  |  ARMED: PLAY STARTS THE PASS");
            if (text != rec)
                text = rec;
        }
    }
    else if (isRec() && ! text.startsWith ("REC OFF"))
    {
        text.clear();
    }
    return text != before;
}

} // namespace varo::editor::tick

//==============================================================================
void VaroOrvataEditor::say (const juce::String& text)
{
    statusText = text;
    statusTime = juce::Time::getMillisecondCounter();
    repaintStatus();
}

void VaroOrvataEditor::repaintStatus()
{
    // Only the status strip, (200, 48) to (800, 63) of the canvas, as far as the canvas reaches.
    const int w = juce::jmin (content.getWidth(), 800) - 200;
    const int h = juce::jmin (content.getHeight(), 63) - 48;
    if (w > 0 && h > 0)
        content.repaint (200, 48, w, h);
}

void VaroOrvataEditor::timerCallback()
{
    tick (nullptr, juce::Time::getMillisecondCounter(), juce::Time::getMillisecondCounterHiRes());
}

void VaroOrvataEditor::tick (const orvata::View* snapshot, juce::uint32 now, double nowHiRes)
{
    const bool app = isStandalone (processor);

    // The Standalone's window, adapted from inside (its shape freed, the system's title bar).
    if (app)
        fit::freeShape (*this);

    const auto band = [] (juce::Rectangle<int> area, int height) { return area.withHeight (juce::jmin (height, area.getHeight())); };

    // The VARO PAD key: lit while the panel is open, or while the pad moves or holds by itself.
    {
        auto* pad = processor.pad.get();
        const bool lit = padPanel != nullptr || (pad != nullptr && pad->isOn() && (pad->isDriveOn() || pad->isHold()));
        padKey.setToggleState (lit, juce::dontSendNotification);
    }

    // The look follows the kit's box; never under a pressed button, whose panel it could rebuild.
    if (! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        followBox (false);

    // KIT, SEQ and the preset tooltip.
    {
        const auto& kit = processor.held.kitName;
        const auto& seq = processor.held.sequenceName;
        if (kitButton.getToggleState() != kit.isNotEmpty() || seqButton.getToggleState() != seq.isNotEmpty()
            || kitButton.getProperties()["shown"].toString() != kit || seqButton.getProperties()["shown"].toString() != seq)
        {
            kitButton.setToggleState (kit.isNotEmpty(), juce::dontSendNotification);
            seqButton.setToggleState (seq.isNotEmpty(), juce::dontSendNotification);
            kitButton.getProperties().set ("shown", kit);
            seqButton.getProperties().set ("shown", seq);
            if (! presetBox.getProperties().contains ("baseTip"))
                presetBox.getProperties().set ("baseTip", presetBox.getTooltip());
            presetBox.setTooltip (tick::presetTooltip (presetBox.getProperties()["baseTip"].toString(), kit, seq));
        }
    }

    // The preset's name.
    if (presetBox.getButtonText() != processor.held.presetName)
    {
        presetBox.setButtonText (processor.held.presetName);
        presetBox.repaint();
    }

    tickRandomDock();

    // MIDI lit while a learn waits; PLAY (in the app) and REC as the processor has them.
    const bool learning = processor.midiMap != nullptr && processor.midiMap->learnTarget.load() >= 0;
    midiKey.setToggleState (learning, juce::dontSendNotification);
    if (app)
        playButton.setToggleState (processor.standalonePlaying.load(), juce::dontSendNotification);
    recButton.setToggleState (processor.recording, juce::dontSendNotification);

    // The snapshot: copied whole, the engine's lock held for the copy alone.
    const bool wasRunning = running (view);
    const int wasPattern = playPattern (view);
    if (snapshot != nullptr)
        view = *snapshot;
    else
        copyView (processor, view);

    const auto state = processor.liveValues();
    const int routing = processor.ownOutputs.load();

    // The scopes, hidden under THE LINE, stay current all the same.
    {
        scope::Channel channels[orvata::kNumLanes];
        tick::scopeChannels (state, view, routing, channels);
        scopes.feed (channels);
    }

    outsKey.setToggleState (routing != 0, juce::dontSendNotification);
    {
        bool anySolo = false;
        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
            anySolo = anySolo || state[(size_t) orvata::soloSlot (lane)] > 0.5f;
        if (clearSolo.isVisible() != anySolo)
            clearSolo.setVisible (anySolo);
    }

    // The transport line under THE LINE's title runs with the sequencer.
    if (running (view))
        content.repaint (band (lineArea, 28));

    line.tick (view, nowHiRes, line.isShowing());

    // The outline of the lane a wire press named fades after 1.6 s.
    if (flashLane >= 0 && now - flashTime > 1600u)
    {
        flashLane = -1;
        content.repaint (voicesArea);
    }

    // The grid, the bass lane and the song view repaint only for what they draw of the snapshot.
    {
        const auto& old = grid.view;
        bool changed = playStep (old) != playStep (view) || running (old) != running (view)
                    || patternLength (old) != patternLength (view) || playPattern (old) != playPattern (view);
        for (int lane = 0; lane < orvata::kNumLanes && ! changed; ++lane)
            changed = std::abs (laneMeter (view, lane) - laneMeter (old, lane)) > 0.02f;
        grid.view = view;
        if (changed)
            grid.repaint();
    }
    {
        const auto& old = bass.view;
        const bool changed = playStep (old) != playStep (view) || running (old) != running (view)
                          || playPattern (old) != playPattern (view) || bassNote (old) != bassNote (view);
        bass.view = view;
        if (changed)
            bass.repaint();
    }
    if (bassSignature.changed (tick::bassSlots (state)))
    {
        bass.repaint();
        content.repaint (band (bassArea, 24));
    }
    {
        const auto& old = song.view;
        const bool changed = old.songSlot != view.songSlot || old.songRepeat != view.songRepeat
                          || running (old) != running (view) || songMode (old) != songMode (view)
                          || songFlag (old) != songFlag (view) || playStep (old) != playStep (view);
        song.view = view;
        if (changed)
            song.repaint();
    }

    // The pattern tabs' playing dot.
    if (running (view) != wasRunning || playPattern (view) != wasPattern)
        content.repaint (patternArea.withWidth (juce::jmin (200, patternArea.getWidth())));

    // The header word and the OUT meter move every tick.
    content.repaint (juce::Rectangle<int> (20, 10, 360, 36));
    content.repaint (bellowsArea.withWidth (juce::jmin (140, bellowsArea.getWidth())));

    // The standing hint, in place of the transport line.
    {
        const auto text = tick::standingHint (state, running (view), app);
        if (text != hint)
        {
            hint = text;
            content.repaint (band (lineArea, 28));
        }
    }

    tickLanes (state);

    // Mute and SEQUENCER redraw the whole canvas (the strips dim); the patterns the grid and song.
    {
        LaneSwitches seen;
        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
            seen.mute[lane] = state[(size_t) muteSlot (lane)] > 0.5f;
        seen.sequencer = state[(size_t) orvata::slot::seqOn] > 0.5f;
        if (! std::equal (std::begin (seen.mute), std::end (seen.mute), std::begin (laneSwitchSignature.mute))
            || seen.sequencer != laneSwitchSignature.sequencer)
        {
            laneSwitchSignature = seen;
            content.repaint();
            grid.repaint();
        }
    }
    if (patternSignature.changed (tick::patternSlots (state)))
    {
        grid.repaint();
        song.repaint();
    }

    // The status line's age.
    if (tick::ageStatus (statusText, now - statusTime, learning, processor.recording, enginePlaying (processor)))
        repaintStatus();
}

void VaroOrvataEditor::tickLanes (const orvata::State& state)
{
    if (laneSoundSignature.changed (tick::laneSounds (state)))
        refreshLanes();

    const auto shown = tick::shownBoxes (state);
    tickBoxes (shown.data());

    if (laneBoxSignature.changed (shown))
        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        {
            strips[lane].box.box = shown[(size_t) lane];
            strips[lane].box.repaint();
        }

    const auto chip = tick::boxChipText (state);
    if (boxChip.getButtonText() != chip)
    {
        boxChip.setButtonText (chip);
        boxChip.repaint();
    }

    tickPicker (state);
}

void VaroOrvataEditor::tickRandomDock()
{
    if (randomDock != nullptr)
        randomDock->setOriginal (hasPreRoll (processor), showingPreRoll (processor));

    // A roll a MIDI action asked for is a click on ROLL: the dock opens for it when closed.
    const bool requested = std::exchange (processor.rollRequest, false);
    if (! requested)
        return;
    if (randomDock == nullptr)
        toggleRandomDock();
    if (randomDock != nullptr)
        randomDock->roll();
}

void VaroOrvataEditor::tickBoxes (const int* shownBoxes)
{
    if (boxes.isVisible())
        boxes.setView (view, shownBoxes);
}

void VaroOrvataEditor::tickPicker (const orvata::State& state)
{
    if (! picker.isVisible())
        return;
    picker.follow (state, picker.lane);
    picker.repaint();
}

/*
 * Builds the RANDOM and RESET docks and connects them to the processor. Part keys are the common
 * language: the docks offer them as chips, the processor's roll takes them, and `resetPartOf` maps
 * each parameter slot to one of them. A dock's action calls `rollParts` or `resetParts`, which
 * change the processor and return the line the dock then shows. RANDOM can also swap between the
 * roll and what was there before it, with the processor holding both sides.
 */
#include "views/DockActions.h"

#include "processor/KitRandomiser.h"
#include "processor/VaroOrvataProcessor.h"
#include "views/HistoryPanel.h"

namespace varo::orvata::ui
{

namespace
{
// Indexed by lane. The two HATS lanes share one key, so they are reset together.
const char* const kLaneParts[kNumLanes] = { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "HATS", "METAL" };

std::vector<RandomDock::Chip> chips()
{
    std::vector<RandomDock::Chip> list;
    for (const auto& key : partKeys())
        list.push_back ({ key, partTip (key) });
    return list;
}

/** The part keys but those in `leaveOut`, in chip order. */
juce::StringArray without (const juce::StringArray& leaveOut)
{
    // Works on a fresh copy of the full list, and a key that is not in it is simply ignored.
    auto keys = partKeys();
    for (const auto& k : leaveOut)
        keys.removeString (k);
    return keys;
}

} // namespace

//==============================================================================
juce::StringArray partKeys()
{
    // These exact strings are compared in `partTip`, `resetPartOf` and `resetState`, so a key
    // renamed here alone would lose its tip and its slots.
    return { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "METAL", "HOUSES", "GROOVE", "BELLOWS", "PATTERN" };
}

juce::String partTip (const juce::String& key)
{
    if (key == "HOUSES")
        return "HOUSES: with a lane's part chosen, now and then the lane moves to another house's drum for its role (a kick stays a kick), as it came";
    if (key == "HATS")
        return "HATS: the closed and the open hat: TUNE, DECAY, TONE, METAL, RING, DRIVE (RESET also LEVEL, PAN, MUTE)";
    if (key == "GROOVE")
        return "GROOVE: RATE, SWING, LENGTH, PLAY, ACCENT";
    if (key == "BELLOWS")
        return "BELLOWS: HEAT, PRESS, TONE (RESET also puts back OUT)";
    if (key == "PATTERN")
        return "PATTERN: the steps of A .. H and THE SONG. RANDOM writes a beat (B a fill, C grown, D a break) and a song; RESET brings back INIT's";
    // Reached by each key without a branch above, which today means the drum parts other than
    // HATS.
    return key + ": TUNE, DECAY, its three, DRIVE (RESET also LEVEL, PAN, MUTE)";
}

// Each call makes a new dock that the caller owns; its callbacks are still unset and have to be
// connected.
std::unique_ptr<RandomDock> DockSetup::make() const
{
    return std::make_unique<RandomDock> (chips, quicks, ticks, words);
}

DockSetup randomSetup()
{
    // Taking four of the eleven keys away leaves the seven drum parts for THE KIT.
    return { chips(),
             { { "THE BEAT", { "PATTERN" } },
               { "THE KIT", without ({ "HOUSES", "GROOVE", "BELLOWS", "PATTERN" }) },
               { "THE GROOVE", { "GROOVE", "PATTERN" } },
               { "ALL", partKeys() } },
             { "KICK", "SNARE", "HATS" },
             RandomDock::Words {} };
}

DockSetup resetSetup()
{
    RandomDock::Words w;
    w.title = "RESET";
    w.action = "RESET";
    w.close = "CANCEL";
    w.actionTip = "RESET (RETURN): what is ticked goes back to the start, as one undo step";
    w.closeTip = "CANCEL (ESC): nothing changes. The RESET key opens it again";
    w.hint = "EVERYTHING ELSE STAYS. UNDO TAKES IT BACK.";
    // A reset has no strength: the dock's callback in `connectResetDock` ignores the amount.
    w.showAmount = false;

    return { chips(),
             { { "SOUND ONLY", without ({ "HOUSES", "GROOVE", "PATTERN" }) },
               { "ALL BUT THE PATTERN", without ({ "PATTERN" }) },
               { "EVERYTHING", partKeys() } },
             { "KICK" },
             w };
}

// The processor is captured by reference too, so it must outlive the dock.
void connectRandomDock (RandomDock& dock, VaroOrvataProcessor& processor)
{
    // The dock owns these callbacks, so the reference to it lives as long as they do.
    dock.onRoll = [&dock, &processor] (const juce::StringArray& keys, float amount) {
        dock.line = rollParts (processor, keys, amount);
        dock.repaint();
        // Right after a roll there is an original to go back to, and the roll is what is showing.
        dock.setOriginal (true, false);
    };
    dock.onOriginal = [&dock, &processor] {
        const auto text = swapRoll (processor);
        // The flags are read again even when nothing was swapped, so the dock matches the
        // processor. The text line changes only after a real swap.
        followOriginal (dock, processor);
        if (text.isNotEmpty())
        {
            dock.line = text;
            dock.repaint();
        }
    };
    // A dock may be made after a roll has already happened, so it takes over the present flags at
    // once.
    followOriginal (dock, processor);
}

void connectResetDock (RandomDock& dock, VaroOrvataProcessor& processor)
{
    dock.onRoll = [&dock, &processor] (const juce::StringArray& keys, float) {
        dock.line = resetParts (processor, keys);
        dock.repaint();
    };
}

std::unique_ptr<RandomDock> makeRandomDock (VaroOrvataProcessor& processor)
{
    auto dock = randomSetup().make();
    // The callbacks refer to the dock object itself, not to this pointer, so returning the pointer
    // leaves them valid.
    connectRandomDock (*dock, processor);
    return dock;
}

std::unique_ptr<RandomDock> makeResetDock (VaroOrvataProcessor& processor)
{
    auto dock = resetSetup().make();
    connectResetDock (*dock, processor);
    return dock;
}

//==============================================================================
juce::String resetPartOf (int slot)
{
    // A lane block: nine knobs and switches, then the masks of patterns A and B.
    constexpr int kLaneBlock = 13;
    // Dividing the distance from the first lane slot by 13 gives the lane. Distance 31 is lane 2
    // with 5 left, a knob, so CLAP; distance 36 is lane 2 with 10 left, past the nine knobs, so
    // PATTERN.
    if (slot >= laneSlot (0, 0) && slot < laneSlot (0, 0) + kLaneBlock * kNumLanes)
    {
        const int lane = (slot - laneSlot (0, 0)) / kLaneBlock;
        return slot - laneSlot (lane, 0) < kNumLaneKnobs ? juce::String (kLaneParts[lane]) : juce::String ("PATTERN");
    }
    if (slot >= boxSlot (0) && slot < boxSlot (0) + kNumLanes)
        return kLaneParts[slot - boxSlot (0)];
    if (slot >= soundSlot (0) && slot < soundSlot (0) + kNumLanes)
        return kLaneParts[slot - soundSlot (0)];
    // An empty part means no reset touches the slot. This test comes before the wide range further
    // down, so a solo slot cannot be taken for PATTERN.
    if (slot >= soloSlot (0) && slot < soloSlot (0) + kNumLanes)
        return {};
    if (slot >= slot::rate && slot <= slot::accent)
        return "GROOVE";
    if (slot >= slot::heat && slot <= slot::output)
        return "BELLOWS";
    if (slot > slot::output && slot < kNumParams)
        return "PATTERN";   // patterns C .. H, the song and the whole bass line
    return {};              // sequencer switch, pattern lock, tempo
}

State resetState (const State& state, const juce::StringArray& keys)
{
    // Works on a copy and leaves the caller's state alone. Slots without a part keep their values
    // whatever `keys` holds.
    State next = state;
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto part = resetPartOf (i);
        if (part.isNotEmpty() && keys.contains (part))
            next[(size_t) i] = getParamSpec (i).def;
    }
    return next;
}

OriginalFlags originalFlags (const VaroOrvataProcessor& processor) noexcept
{
    return { processor.unrolled.has_value(), processor.showingUnrolled };
}

void followOriginal (RandomDock& dock, const VaroOrvataProcessor& processor)
{
    const auto flags = originalFlags (processor);
    dock.setOriginal (flags.held, flags.shown);
}

//==============================================================================
juce::String rollParts (VaroOrvataProcessor& processor, const juce::StringArray& keys, float amount)
{
    processor.roll (keys, amount);
    return "RANDOM  " + keys.joinIntoString (" ") + "   (LEVELS, PANS, MUTES, OUT, TEMPO AND LOCK NEVER CHANGE)";
}

juce::String swapRoll (VaroOrvataProcessor& processor)
{
    using Held = VaroOrvataProcessor::Held;
    RollSnapshot<Held> snapshot { processor.unrolled, processor.unrolledHeld, processor.rolled,
                                  processor.rolledHeld, processor.showingUnrolled };
    // Taken before anything changes, because `held` is overwritten below and `addHeldStep` needs
    // the old value.
    const Held before = processor.held;
    const auto shown = snapshot.swap (processor.liveValues(), before);
    // Nothing to swap to: no values are written, and the empty text tells the dock to keep its
    // line.
    if (! shown.has_value())
        return {};

    // Read after the swap, so it describes the side now being shown and names the undo step
    // accordingly.
    const bool original = processor.showingUnrolled;
    processor.setValues (shown->values, HistoryPanel::name (original ? "ORIGINAL" : "BACK TO RANDOM"));
    processor.held = shown->names;
    processor.addHeldStep (before);
    return original ? "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED" : "BACK TO THE ROLL";
}

juce::String resetParts (VaroOrvataProcessor& processor, const juce::StringArray& keys)
{
    // Returning here keeps an empty reset from adding an undo step.
    if (keys.isEmpty())
        return "NOTHING TICKED";
    const auto joined = keys.joinIntoString (" ");
    // All ticked parts go into one `setValues` call under one name, such as RESET  KICK HATS, so
    // one undo brings them all back.
    processor.setValues (resetState (processor.liveValues(), keys), HistoryPanel::name ("RESET  " + joined));
    return "RESET  " + joined + "  (UNDO takes it back)";
}

} // namespace varo::orvata::ui

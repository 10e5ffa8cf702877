#pragma once

#include "model/OrvataParams.h"
#include "views/RandomDock.h"

#include <memory>
#include <vector>

class VaroOrvataProcessor;

// The two docks the editor opens, RANDOM and RESET: their chips, quick buttons, first ticks and
// words, and what their actions do to the processor's state. Each action is one named undo step
// and writes the dock's status line. Opening, closing, placing and saving the docks' state text
// are the editor's. Message thread only.

namespace varo::orvata::ui
{

/** The eleven part keys, in chip order. */
juce::StringArray partKeys();

/** A chip's tooltip: fixed texts for HOUSES, HATS, GROOVE, BELLOWS and PATTERN; any other key
    followed by ": TUNE, DECAY, its three, DRIVE (RESET also LEVEL, PAN, MUTE)". */
juce::String partTip (const juce::String& key);

/** What a dock is built from: its chips, quick buttons, first ticks and words. */
struct DockSetup
{
    std::vector<RandomDock::Chip> chips;
    std::vector<RandomDock::Quick> quicks;
    juce::StringArray ticks;
    RandomDock::Words words;

    std::unique_ptr<RandomDock> make() const;
};

/** The RANDOM dock: the eleven chips, THE BEAT, THE KIT, THE GROOVE and ALL, KICK, SNARE and
    HATS ticked, the default words with the AMOUNT slider. */
DockSetup randomSetup();

/** The RESET dock: the same chips, SOUND ONLY, ALL BUT THE PATTERN and EVERYTHING, KICK ticked,
    the RESET words without an amount. */
DockSetup resetSetup();

/** Wires a RANDOM dock's roll and ORIGINAL to the processor and shows the ORIGINAL button as
    the processor's flags say. Its onClose is left to the editor. */
void connectRandomDock (RandomDock& dock, VaroOrvataProcessor& processor);

/** Wires a RESET dock's action to the processor. Its onClose is left to the editor. */
void connectResetDock (RandomDock& dock, VaroOrvataProcessor& processor);

/** Built and wired, as the editor opens them. */
std::unique_ptr<RandomDock> makeRandomDock (VaroOrvataProcessor& processor);
std::unique_ptr<RandomDock> makeResetDock (VaroOrvataProcessor& processor);

//==============================================================================
/** The part a slot belongs to for RESET ("KICK" .. "METAL", both hats "HATS", "PATTERN",
    "GROOVE", "BELLOWS"), or empty for the slots no reset touches: the sequencer switch, the
    pattern lock, the tempo and the solos. */
juce::String resetPartOf (int slot);

/** `state` with every slot of the ticked parts at its default. */
State resetState (const State& state, const juce::StringArray& keys);

/** The processor's two ORIGINAL flags: a sound from before the roll is held; it is shown. */
struct OriginalFlags
{
    bool held = false;
    bool shown = false;
};
OriginalFlags originalFlags (const VaroOrvataProcessor& processor) noexcept;

/** Keeps the dock's ORIGINAL button in step with the processor (the editor's tick). */
void followOriginal (RandomDock& dock, const VaroOrvataProcessor& processor);

//==============================================================================
// The actions. Each returns the dock's line after it.

/** Rolls the ticked parts by the amount as one undo step "RANDOM  " + the keys. */
juce::String rollParts (VaroOrvataProcessor& processor, const juce::StringArray& keys, float amount);

/** Switches between the sound from before the roll ("ORIGINAL") and the roll ("BACK TO
    RANDOM"), values and shown names as one undo step. Nothing while no roll is held; then the
    result is empty. */
juce::String swapRoll (VaroOrvataProcessor& processor);

/** Puts the ticked parts back to their defaults as one undo step "RESET  " + the keys; with no
    keys nothing changes and the line says "NOTHING TICKED". */
juce::String resetParts (VaroOrvataProcessor& processor, const juce::StringArray& keys);

} // namespace varo::orvata::ui

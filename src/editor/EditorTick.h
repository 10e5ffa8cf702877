#pragma once

// What the editor's refresh tick decides, apart from the window: which slots it watches for
// changes, the standing hint, the kit's box chip, the scopes' channels, the preset tooltip and
// how the status line ages. The tick (EditorTick.cpp) applies them; tests call them directly.
// Message thread only.

#include "engine/View.h"
#include "model/OrvataParams.h"
#include "views/ScopeBank.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

namespace varo::editor::tick
{

/** The slots a part of the window depends on, as the tick last saw them. Changes are found by
    comparing the values themselves, so two different states never look alike. */
template <std::size_t N>
struct Watch
{
    std::array<int, N> values {};
    bool seen = false;   // false until the first look: the first look always finds a change

    /** Takes `now`; true when it differs from what was seen last (or nothing was seen yet). */
    bool changed (const std::array<int, N>& now) noexcept
    {
        if (seen && values == now)
            return false;
        values = now;
        seen = true;
        return true;
    }
};

constexpr std::size_t kBassWatched = 5 + 56;                                      // switches, then the line
constexpr std::size_t kPatternWatched = orvata::kNumLanes * orvata::kNumPatterns * 2 + 1 + 223; // masks, LENGTH, 148..370

/** Each lane's sound, 0..31. */
std::array<int, orvata::kNumLanes> laneSounds (const orvata::State& state) noexcept;

/** Each lane's shown box: its Model box when that box is of its drum's house, else the house's
    home box. */
std::array<int, orvata::kNumLanes> shownBoxes (const orvata::State& state) noexcept;

/** The bass's switches (mute, on, octave, transpose), LENGTH and the 56 slots of its line,
    truncated toward zero. */
std::array<int, kBassWatched> bassSlots (const orvata::State& state) noexcept;

/** Every lane's step and accent masks of the eight patterns, LENGTH and slots 148..370,
    truncated toward zero. */
std::array<int, kPatternWatched> patternSlots (const orvata::State& state) noexcept;

/** The standing hint for the state and the transport, or empty when all is well. */
juce::String standingHint (const orvata::State& state, bool running, bool standalone);

/** The text of the kit's box chip: its one box, its one house, or how many houses and boxes. */
juce::String boxChipText (const orvata::State& state);

/** The preset button's tooltip: its own, then the kit and the sequence loaded over it. */
juce::String presetTooltip (const juce::String& base, const juce::String& kit, const juce::String& sequence);

/** The eight scopes' channels: lane and drum, the SOLO mark, house letter, box year and own
    output, whether the lane is heard, and its last hit from the snapshot. */
void scopeChannels (const orvata::State& state, const orvata::View& view, int routingMask,
                    scope::Channel (&out)[orvata::kNumLanes]);

/** What the status line shows next: a message ages out after 5 s unless a MIDI learn waits;
    while REC is armed the REC text stands in for an empty or old line and never ages; once
    disarmed, a REC text (but "REC OFF ...") goes at once. Returns true when `text` changed. */
bool ageStatus (juce::String& text, juce::uint32 elapsedMs, bool learning, bool armed, bool playing);

/** The truncation toward zero the watched slots take; anything not a number reads as 0. */
int whole (float value) noexcept;

} // namespace varo::editor::tick

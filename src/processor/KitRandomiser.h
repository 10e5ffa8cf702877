#pragma once

#include "model/OrvataParams.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace varo::orvata
{

// The kit randomiser: rolls the ticked parts of a state by chances and spreads that grow with
// the amount. Group keys, matched exactly: "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS" (both
// hat lanes; the open hat follows the closed hat's house and box), "METAL", "HOUSES" (lets the
// rolled lanes move house), "GROOVE" (rate, swing, length, play mode, accent), "BELLOWS" (heat,
// press, tilt) and "PATTERN" (patterns A..D of every lane and the song). Other keys change
// nothing.

namespace rollTables
{
/** The play modes a roll picks from: "A", "A B", "A A A B", "SONG", "SONG". */
constexpr int plays[5] = { 0, 2, 3, 6, 6 };

struct SongSlot
{
    int pattern; // 0 = A .. 3 = D
    int repeats;
};

struct Song
{
    int length;
    SongSlot slots[7];
};

constexpr Song songs[4] = {
    { 4, { { 0, 3 }, { 1, 1 }, { 2, 3 }, { 3, 1 } } },
    { 5, { { 0, 4 }, { 2, 4 }, { 3, 2 }, { 2, 3 }, { 1, 1 } } },
    { 7, { { 3, 2 }, { 0, 4 }, { 1, 1 }, { 0, 3 }, { 1, 1 }, { 2, 4 }, { 3, 1 } } },
    { 4, { { 0, 7 }, { 1, 1 }, { 2, 7 }, { 3, 1 } } },
};
} // namespace rollTables

/** Rolls `state` in place for the given keys by `amount` (clamped into 0..1), every draw from
    `random` in a fixed order (the pattern's fills, variations and song from a second generator
    seeded from it). Solos are not touched. */
void rollRandom (State& state, const juce::StringArray& groups, float amount, juce::Random& random);

/** A roll of the live state: rollRandom on a copy, with the solos kept as they were live. */
State rollKit (const State& live, const juce::StringArray& groups, float amount, juce::Random& random);

/** The undo label of a roll: "RANDOM  " and the keys in the order given, one space apart. */
juce::String rollLabel (const juce::StringArray& groups);

/** The two snapshots around a run of rolls, between which the swap button moves: the state
    (and shown names) before the first roll of the run, and after the last roll. A view onto the
    owner's members, so that they keep their own names; `Names` is the owner's record of shown
    names. */
template <typename Names>
struct RollSnapshot
{
    std::optional<State>& unrolled;
    std::optional<Names>& unrolledHeld;
    State& rolled;
    Names& rolledHeld;
    bool& showingUnrolled;

    /** Before a roll: a new run keeps the live state and names, unless a run is going on
        (after the swap button has gone back, the next roll starts a new run from there). */
    void beforeRoll (const State& live, const Names& names)
    {
        if (! unrolled.has_value() || showingUnrolled)
        {
            unrolled = live;
            unrolledHeld = names;
        }
    }

    /** After a roll has been applied. */
    void afterRoll (const State& result, const Names& names)
    {
        rolled = result;
        rolledHeld = names;
        showingUnrolled = false;
    }

    /** A preset, kit, sequence or restored host state ends the run. */
    void drop() noexcept
    {
        unrolled.reset();
        showingUnrolled = false;
    }

    bool canSwap() const noexcept { return unrolled.has_value(); }

    struct Shown
    {
        State values;
        Names names;
    };

    /** The swap button: what to apply now, the state from before the run (keeping the live
        state and names as the rolled side, so that forward returns to them) or, when that is
        showing, the rolled state. Flips the side. Nothing while no run has begun. */
    std::optional<Shown> swap (const State& live, const Names& names)
    {
        if (! unrolled.has_value())
            return std::nullopt;
        showingUnrolled = ! showingUnrolled;
        if (showingUnrolled)
        {
            rolled = live;
            rolledHeld = names;
            return Shown { *unrolled, unrolledHeld.has_value() ? *unrolledHeld : names };
        }
        return Shown { rolled, rolledHeld };
    }
};

} // namespace varo::orvata

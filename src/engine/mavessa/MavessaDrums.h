#pragma once

#include "engine/mavessa/MavessaEngine.h"
#include "engine/mavessa/DrumParts.h"

#include <cstdint>

/** The eight MAVESSA drum circuits: each has a set-up (filters, increments and bends from the
    knobs, at the trigger) and a core (one raw sample and its envelope level, before the box's
    colour, trim and drive). */
namespace varo::mavessa::circuit
{

using Drum = Engine::Drum;

using drumparts::Moment;
using drumparts::Oscillators;

/** The drum's own settings, from the knobs already in the voice. */
void setUp (Drum& v, int drum, float fs) noexcept;

/** Box 1's struck resonators: pole and strike, after the box has scaled the bend. */
void setUpResonator (Drum& v, int drum, float fs) noexcept;

/** Envelope rates and levels worked out once the box has set the voice. */
void finish (Drum& v, int drum, double step) noexcept;

/** The oscillators of drum `drum` for samples `from`..`to` of a run, as its core reads them
    (drumparts::Oscillators): their phases and pitch falls move on by the run.
    `Floored`: as core's. */
template <bool Wide, bool Floored = true>
void oscillators (Drum& v, int drum, float fs, Oscillators& o, int from, int to) noexcept;

/** One raw sample of drum `drum`; `env` gets the level the end test and the choke read. `Wide`:
    the AVX2 build's forms (the squares eight at a time, drumparts::sinCycle).
    `Floored` false: the run stays clear of the falls' floor (drumparts::fallsClearOfFloor). */
template <bool Wide, bool Floored = true>
float core (Drum& v, int drum, const Moment& m, float& env) noexcept;

} // namespace varo::mavessa::circuit

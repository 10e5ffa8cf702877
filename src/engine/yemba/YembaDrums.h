#pragma once

#include "engine/yemba/YembaBlocks.h"

// The eight YEMBA drum models. Each has a set-up, run once at the strike from the voice's tuning,
// decay and knobs (filters, oscillator steps, times), and a render of one sample at age t with the
// sample's noise draw n. `cutoffFactor` is the box's shift of the drum's tone filters (1 leaves
// them as built; the clap and the metal keep theirs in every box). The box's colour, the drive
// and the choke are the bank's, not the drum's.
namespace varo::yemba::drums
{

using blocks::Drum;
using blocks::Out;

void setUpKick (Drum& v, float fs, float cutoffFactor) noexcept;
Out kick (Drum& v, float t, float n, float fs) noexcept;

void setUpSnare (Drum& v, float fs, float cutoffFactor) noexcept;
Out snare (Drum& v, float t, float n, float fs) noexcept;

void setUpClap (Drum& v, float fs, float cutoffFactor) noexcept;
Out clap (Drum& v, double age, float n) noexcept;

void setUpRim (Drum& v, float fs, float cutoffFactor) noexcept;
Out rim (Drum& v, float t, float n) noexcept;

void setUpTom (Drum& v, float fs, float cutoffFactor) noexcept;
Out tom (Drum& v, float t, float n, float fs) noexcept;

void setUpHat (Drum& v, float fs, float cutoffFactor) noexcept;
Out hat (Drum& v, float t, float n) noexcept;

void setUpMetal (Drum& v, float fs, float cutoffFactor) noexcept;
Out metal (Drum& v, float t, float n) noexcept;

} // namespace varo::yemba::drums

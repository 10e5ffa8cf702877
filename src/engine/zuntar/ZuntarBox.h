#pragma once

#include "engine/zuntar/ZuntarBlocks.h"

// The circuit colour a ZUNTAR box gives a drum: changes to the drum's set-up at the strike
// (`adjust`) and, per sample, a filter, saturation, the one-voice box's swept and quantised
// output, an asymmetric grit and the output trim (`colour`).
namespace varo::zuntar::box
{

/** The box's output trim for drum `drum` (the hats have a trim of their own on top). */
float trim (int box, int drum) noexcept;

/** The box's changes to a drum just set up. `k` holds the knobs as read, `clapHome` and
    `tomHome` the box homes the clap's spread and drum 1's mod time are measured from. */
void adjust (blocks::Voice& v, int drum, const blocks::Knobs& k, float clapHome, float tomHome, float fs) noexcept;

/** The box's colour, grit and trim on one sample. */
float colour (blocks::Voice& v, float x, float fs) noexcept;

} // namespace varo::zuntar::box

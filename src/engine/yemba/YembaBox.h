#pragma once

#include "engine/yemba/YembaBlocks.h"

// The colour a YEMBA box gives a drum: click and trim, decay and bend factors, a shift of the tone
// filters, a low body and a metallic ring under the drum, a falling filter sweep and a bit and
// rate reduction. The trigger sets it up (Engine::voiceBox); `colour` plays it per sample.
namespace varo::yemba::box
{

/** The box's factor on the drum's tone filters; 1 when the box leaves them as built. */
float cutoffFactor (int box, int drum) noexcept;

/** Starts the body's and the ring's envelopes from the voice's final decay. */
void startFalls (blocks::Drum& v, double step) noexcept;

/** The box's colour on one sample x of a voice of drum `drum` at age t (box 9 adds none). */
float colour (blocks::Drum& v, int drum, float x, float t, float fs) noexcept;

} // namespace varo::yemba::box

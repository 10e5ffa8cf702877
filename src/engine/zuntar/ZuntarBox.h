#pragma once

#include "engine/dsp/QuickTanh.h"
#include "engine/zuntar/ZuntarBlocks.h"
#include "houses/zuntar/ZuntarVoicings.h"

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

/** tanh(0.25): the grit's bias, taken off again so the clip passes through zero. */
constexpr float kGritBias = 0.244918659f;

/** The colour, grit and trim of box `Box` (the voice's own, 0..7) on one sample. The box is a
    constant of the caller's run, so a run's loop holds only its own box's work. */
template <int Box>
VARO_ALWAYS_INLINE float colour (blocks::Voice& v, float x, float fs) noexcept
{
    using namespace blocks;
    if constexpr (Box == kOrganBox || Box == kProgramBox)
    {
        x = lp (v.boxFilter, x);
    }
    else if constexpr (Box == kFirstRack)
    {
        const float l = lp (v.boxFilter, x);
        x = l + v.saturation * (0.5f * dsp::quickTanh (2.0f * l) - l);
    }
    else if constexpr (Box == kKickBox)
    {
        x += v.saturation * (0.62f * dsp::quickTanh (2.0f * x) - x);
    }
    else if constexpr (Box == kFourthRack)
    {
        x += 0.35f * hp (v.boxFilter, x);
    }
    else if constexpr (Box == kOneVoiceBox)
    {
        // A low-pass that falls from 16 kHz to a floor the tone sets, then a 12-bit converter.
        if (! v.sweepDone)
        {
            const float moving = (16000.0f - v.sweepBase) * v.sweepFall.next();
            // Below an eighth of the floor's last place the sum rounds to the floor: it stays.
            if (std::abs (moving) < 1.4e-8f * v.sweepBase)
                v.sweepDone = true;
            if (v.sweepDone)
                setFilter (v.boxFilter, v.sweepBase + moving, 0.625f, fs);
            else
                moveFilter (v.boxFilter, v.sweepBase + moving, 0.625f, fs);
        }
        x = std::round (2048.0f * lp (v.boxFilter, x)) / 2048.0f;
    }
    // The second and third racks add no colour of their own here.

    // Only the boxes that give a voice grit (adjust) test for it.
    if constexpr (Box == kOrganBox || Box == kProgramBox || Box == kOneVoiceBox)
        if (v.grit > 0.0f)
            x += v.grit * ((dsp::quickTanh (1.6f * x + 0.25f) - kGritBias) / 1.5f - x);

    return x * v.trim;
}

} // namespace varo::zuntar::box

#pragma once

#include "engine/zuntar/ZuntarBlocks.h"

// The eight ZUNTAR drum models. Each has a set-up, run at the strike from the voice's tuning,
// decay, velocity and the lane's knobs, and a render of one sample; `fade` is the strike's fade-in
// at the sample's age (blocks::ramp), which is 1 once a run lies past 5 ms. What does not wait on
// the drum's envelope (the resonators, the filtered noise, the squares, the tonal wave) is worked
// out for a whole run ahead of its sample loop, which is left with the envelope and the mix; what
// holds nothing from sample to sample goes several samples at a time. Drive, the box's colour,
// grit, trim, the choke and the pitch bend's retuning of the resonators
// (engine/zuntar/ZuntarBend.h) are the bank's.
namespace varo::zuntar::drums
{

using blocks::Knobs;
using blocks::Out;
using blocks::Voice;

void setUpBassDrum (Voice& v, const Knobs& k, float fs) noexcept;
/** The bass drum's click on a sample of noise `n`, scaled for the mix. */
float bassDrumClick (Voice& v, float n) noexcept;
/** The bass drum's sample before its wave shaper: the resonator's `body` (rung ahead of the run,
    from the beater) and the level. The shaper holds nothing from sample to sample, so it comes
    after the run, with the fade-in and the click (shapeBassDrum). */
Out bassDrum (Voice& v, float body) noexcept;
/** The wave shaper over `count` samples of the resonator in `x`, in place, then the fade-in and
    the click: `fade[j] * shaped + click[j]`, eight samples at a time. */
void shapeBassDrum (const Voice& v, float* x, const float* fade, const float* click, int count) noexcept;

/** Drum 1 and drum 2, the toms; drum 2 adds a second resonator, its overtone. The resonator is
    struck by noise at the level of the drum's fall, the overtone by nothing; they ring ahead of
    the run (engine/zuntar/ZuntarBend.h). */
void setUpTom (Voice& v, const Knobs& k, bool withOvertone, float fs) noexcept;
/** The toms' click on a sample of noise `n`, scaled for the mix. */
float tomClick (Voice& v, float n) noexcept;
/** A tom's sample from its resonators' `body`, its `click` and its `level`. */
Out tom (float fade, float body, float click, float level) noexcept;

void setUpMulti (Voice& v, const Knobs& k, float fs) noexcept;
/** The multi's tonal phase of the next sample (0..1): it moves on by the tuning's step, then
    is read. For the samples of a run ahead of their render. */
float multiPhase (Voice& v) noexcept;
/** For the next `count` samples of a run, from their multiPhase `phase`, its dsp::sineOfCycle
    `sine` and their ages `times`: the tonal sine-triangle as the mix takes it into `tonal`, and
    the swell into `swell`. Neither holds anything from sample to sample, so they go eight at a
    time. `times` may be null for a run that starts past the swell: its swell is 1 throughout. */
void multiAhead (const Voice& v, const float* phase, const float* sine, const float* times, float* tonal, float* swell,
                 int count) noexcept;
/** The multi's noise resonator and its low-pass over `count` samples of a run, sample j's noise
    at `n[j * stride]`, its tonal wave `tonal[j]` (multiAhead), into `sound`: all but its level. */
void multiSound (Voice& v, const float* n, int stride, const float* tonal, float* sound, int count) noexcept;
/** `sound` and `swell` are the sample's from multiSound and multiAhead. */
Out multi (Voice& v, float sound, float swell) noexcept;

/** `y1` and `y2` are the sample of the two resonators, which ring on their own (struck by
    nothing), and `wires` that of the wires' filters on the sample's noise before their fall
    (snareWires), all worked out ahead of the run. */
void setUpSnare (Voice& v, const Knobs& k, float fs) noexcept;
float snareWires (Voice& v, float n) noexcept;
Out snare (Voice& v, float fade, float y1, float y2, float wires) noexcept;

/** Both hats; they differ in their decay and in the choke only. */
void setUpHat (Voice& v, const Knobs& k, float fs) noexcept;
/** The six squares' mix, as the hats take it against the noise, for `count` samples of a run
    whose squares (the voice's square bank, a sample a row) are in `squares`. */
void hatMetal (const Voice& v, const float (*squares)[8], float* metal, int count) noexcept;
/** The hats' filters over `count` samples of a run, sample j's noise at `n[j * stride]`, in
    place of the squares' mix (hatMetal) in `sound`: all but the level. */
void hatSound (Voice& v, const float* n, int stride, float* sound, int count) noexcept;
/** `sound` is the sample's from hatSound. */
Out hat (Voice& v, float fade, float sound) noexcept;

void setUpClap (Voice& v, const Knobs& k, float fs) noexcept;
/** The clap's filtered noise for `count` samples of a run, sample j's noise at `n[j * stride]`:
    the claps' band into `claps`, the room's into `room`. */
void clapNoise (Voice& v, const float* n, int stride, float* claps, float* room, int count) noexcept;
/** `step` is the age step of one sample; `repeat` is the level of the hand claps
    (dsp::clapRepeats), read while they last; `band` and `room` are the sample's claps and room
    from clapNoise. */
Out clap (Voice& v, double t, double step, float repeat, float band, float room) noexcept;

} // namespace varo::zuntar::drums

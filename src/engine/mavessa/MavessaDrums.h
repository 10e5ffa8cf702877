#pragma once

#include "engine/mavessa/MavessaEngine.h"
#include "engine/dsp/Noise.h"

#include <cstdint>

/** The eight MAVESSA drum circuits: each has a set-up (filters, increments and bends from the
    knobs, at the trigger) and a core (one raw sample and its envelope level, before the box's
    colour, trim and drive). */
namespace varo::mavessa::circuit
{

using Drum = Engine::Drum;

/** What a core needs of the moment: the time since the trigger, the 0.4 ms attack ramp, the
    sample rate, and the bank's noise generator with the unit of the noise that sounds, or the
    sample's draws made ahead of it. */
struct Moment
{
    float t;
    float ramp;
    float fs;
    std::uint32_t& noise;
    float noiseLevel;
    mutable const float* drawn = nullptr; // the draws made ahead, if any

    /** The sample's next draw of the noise that sounds (dsp::noiseUnit of the rate): one made
        ahead, or one from the generator. */
    float draw() const noexcept { return drawn != nullptr ? *drawn++ : dsp::noiseDraw (noise, noiseLevel); }
};

/** The drum's own settings, from the knobs already in the voice. */
void setUp (Drum& v, int drum, float fs) noexcept;

/** Box 1's struck resonators: pole and strike, after the box has scaled the bend. */
void setUpResonator (Drum& v, int drum, float fs) noexcept;

/** Envelope rates and levels worked out once the box has set the voice. */
void finish (Drum& v, int drum, double step) noexcept;

/** One raw sample of drum `drum`; `env` gets the level the end test and the choke read. */
float core (Drum& v, int drum, const Moment& m, float& env) noexcept;

} // namespace varo::mavessa::circuit

#include "engine/BassVoice.h"

#include "engine/dsp/FastMath.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

namespace varo::quelimar
{

namespace
{
enum Wave : int
{
    kSaw = 0,
    kSquare = 1,
    kPulse = 2
};

// Polynomial correction that rounds off the oscillator's step edges over one sample.
float corr (float p, float dt) noexcept
{
    if (p < dt)
    {
        const float u = p / dt;
        return 2.0f * u - u * u - 1.0f;
    }
    if (p > 1.0f - dt)
    {
        const float u = (p - 1.0f) / dt;
        return u * u + 2.0f * u + 1.0f;
    }
    return 0.0f;
}

float wrap (float q) noexcept { return q >= 1.0f ? q - 1.0f : q; }

float saw (float p, float dt) noexcept { return 2.0f * p - 1.0f - corr (p, dt); }

float oscillator (int wave, float p, float dt) noexcept
{
    switch (wave)
    {
        case kSquare: return (p < 0.5f ? 1.0f : -1.0f) + corr (p, dt) - corr (wrap (p + 0.5f), dt);
        // Two saws a quarter cycle apart: +0.5 for three quarters of the cycle, -1.5 for one,
        // so the pulse has no offset.
        case kPulse: return saw (p, dt) - saw (wrap (p + 0.75f), dt);
        default: return saw (p, dt);
    }
}

float lowPass (dsp::Svf& s, float x) noexcept { return s.tick (x).low; }
} // namespace

void BassVoice::reset() noexcept
{
    *this = BassVoice {};
}

float BassVoice::gain (const State& state) noexcept
{
    return orvata::isOn (state[kOnSlot]) ? state[kLevelSlot] : 0.0f;
}

void BassVoice::note (float pitch, float newVelocity, int length, bool legato, double) noexcept
{
    const int noteNumber = orvata::nearestInt (pitch, -1000, 1000);

    if (length == 0)
    {
        // Only the note that holds the gate can close it.
        if (heldNote == noteNumber)
        {
            gate = false;
            heldNote = -1;
        }
        return;
    }

    const float freq = 440.0f * std::exp2 ((float) (noteNumber - 69) / 12.0f);
    bool restart = true;
    if (legato && active)
    {
        targetFrequency = freq;
        if (gate)
        {
            // A slide: no new attack, the pitch glides from where it is. The glide time is read
            // from the state by the render of this same sample.
            slidePending = true;
            restart = false;
        }
    }
    else
    {
        targetFrequency = freq;
    }

    if (restart)
    {
        const bool wasActive = active;
        glideCoefficient = 1.0f;
        slidePending = false;
        frequency = targetFrequency;
        filterEnvelope = 1.0f;
        amplitudeEnvelope = 1.0f;
        accent = newVelocity > 0.99f ? 1.0f : 0.0f;
        velocity = newVelocity > 0.0f ? std::min (newVelocity, 1.0f) : 0.0f;
        if (! wasActive)
        {
            phase = 0.0;
            stageA.clear();
            stageB.clear();
        }
    }

    active = true;
    gate = true;
    gateCountdown = length;
    heldNote = length < 0 ? noteNumber : -1;
}

void BassVoice::updateFilter (const State& state, float fs) noexcept
{
    const float cutoff = state[kCutoffSlot];
    const float resonance = state[kResonanceSlot];
    const float amount = state[kEnvAmountSlot];

    // The envelope opens the filter by up to five octaves, the accent by 1.2 more.
    float fc = cutoff * std::exp2 (5.0f * amount * filterEnvelope + 1.2f * accent * filterEnvelope);
    fc = ! (fc >= 30.0f) ? 30.0f : std::min (fc, 0.42f * fs);
    const float q = 0.6f + resonance * resonance * (9.0f + 5.0f * accent);
    const float g = std::tan (3.14159265f * fc / fs);
    stageA.setG (g, 1.6666666f);
    stageB.setG (g, 1.0f / q);
}

float BassVoice::render (const State& state, double sampleRate, float meterDecay) noexcept
{
    if (! active)
    {
        meter *= meterDecay;
        return 0.0f;
    }

    const float fs = (float) sampleRate;

    if (gateCountdown > 0 && --gateCountdown == 0)
        gate = false;

    if (slidePending)
    {
        const float t = std::max (state[kGlideSlot] * 0.001f, 0.001f);
        glideCoefficient = 1.0f - std::exp (-1.0f / (fs * t));
        slidePending = false;
    }

    frequency += (targetFrequency - frequency) * glideCoefficient;
    const float dt = std::min (frequency / fs, 0.45f);

    const int wave = orvata::nearestInt (state[kWaveSlot], 0, 2);
    const float o = oscillator (wave, (float) phase, dt);
    phase += (double) dt;
    if (phase >= 1.0)
        phase -= std::floor (phase);

    // Both envelopes fall by 60 dB over their time; an accent shortens them by 40 %.
    const float d = state[kDecaySlot] * 0.001f * (1.0f - 0.4f * accent);
    Factors& f = factors;
    if (! (d == f.decay && fs == f.rate))
    {
        const float t1 = std::max (d, 0.005f);
        const float t2 = std::max (1.5f * d, 0.005f);
        f.filterFall = std::exp (-6.9f / (fs * t1));
        f.amplitudeFall = std::exp (-6.9f / (fs * t2));
        f.decay = d;
        f.rate = fs;
    }
    filterEnvelope *= f.filterFall;
    amplitudeEnvelope *= f.amplitudeFall;

    // A fast attack and a slower release on the gate keep note edges free of clicks.
    if (fs != f.gateRate)
    {
        f.attackStep = 1.0f - std::exp (-1.0f / (fs * 0.0015f));
        f.releaseStep = 1.0f - std::exp (-1.0f / (fs * 0.012f));
        f.gateRate = fs;
    }
    const float target = gate ? 1.0f : 0.0f;
    gateLevel += (gate ? f.attackStep : f.releaseStep) * (target - gateLevel);

    if (coefficientCounter % 8 == 0)
        updateFilter (state, fs);
    ++coefficientCounter;
    if (coefficientCounter >= 8)
        coefficientCounter = 0;

    float y = lowPass (stageB, lowPass (stageA, o));

    const float drive = state[kDriveSlot];
    if (drive > 0.001f)
    {
        const float gd = 1.0f + 10.0f * drive * drive;
        if (drive != f.drive)
        {
            f.driveNorm = std::tanh (gd);
            f.drive = drive;
        }
        y = (1.0f - 0.3f * drive) * dsp::fastTanh (gd * y) / f.driveNorm + 0.3f * drive * y;
    }

    const float level = gateLevel;
    if ((! gate && gateLevel < 0.0001f) || amplitudeEnvelope < 0.0001f)
    {
        active = false;
        gateLevel = 0.0f;
    }

    const float b = y * level * (0.55f + 0.45f * velocity) * (1.0f + 0.35f * accent) * amplitudeEnvelope;
    meter = std::max (meter * meterDecay, std::abs (b) * gain (state));
    return b;
}

} // namespace varo::quelimar

#include "engine/BassVoice.h"

#include "engine/dsp/Blep.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/Isa.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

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

float corr (float p, float dt) noexcept { return dsp::blepCorrection (p, dt); }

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

BassVoice::Run BassVoice::settle (const State& state, double sampleRate) noexcept
{
    Run k;
    k.fs = (float) sampleRate;
    const float fs = k.fs;
    k.wave = orvata::nearestInt (state[kWaveSlot], 0, 2);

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

    // A fast attack and a slower release on the gate keep note edges free of clicks.
    if (fs != f.gateRate)
    {
        f.attackStep = 1.0f - std::exp (-1.0f / (fs * 0.0015f));
        f.releaseStep = 1.0f - std::exp (-1.0f / (fs * 0.012f));
        f.gateRate = fs;
    }

    const float drive = state[kDriveSlot];
    k.driven = drive > 0.001f;
    if (k.driven)
    {
        k.driveGain = 1.0f + 10.0f * drive * drive;
        if (drive != f.drive)
        {
            f.driveNorm = std::tanh (k.driveGain);
            f.drive = drive;
        }
        k.saturated = 1.0f - 0.3f * drive;
        k.clean = 0.3f * drive;
    }
    k.velocityGain = 0.55f + 0.45f * velocity;
    k.accentGain = 1.0f + 0.35f * accent;
    k.meterGain = gain (state);
    return k;
}

float BassVoice::render (const State& state, double sampleRate, float meterDecay) noexcept
{
    if (! active)
    {
        meter *= meterDecay;
        return 0.0f;
    }
    return step (state, settle (state, sampleRate), meterDecay);
}

int BassVoice::render (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    return dsp::isa::wide ? renderWide (state, sampleRate, meterDecay, out, count)
                          : renderPlain (state, sampleRate, meterDecay, out, count);
}

VARO_PLAIN int BassVoice::renderPlain (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    return renderSamples (state, sampleRate, meterDecay, out, count);
}

VARO_WIDE int BassVoice::renderWide (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    return renderSamples (state, sampleRate, meterDecay, out, count);
}

int BassVoice::renderSamples (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    if (! active)
        return 0;
    const Run k = settle (state, sampleRate);
    // In pieces: the filter's chain sample by sample, then the drive, which holds nothing from
    // sample to sample, four at a time, then the levels and the meter; each sample as `step`
    // gives it.
    constexpr int kPiece = 64;
    int done = 0;
    while (done < count && active)
    {
        float* y = out + done;
        float level[kPiece], envelope[kPiece];
        const int most = std::min (count - done, kPiece);
        int n = 0;
        while (n < most && active)
        {
            y[n] = filtered (state, k, level[n], envelope[n]);
            ++n;
        }
        if (k.driven)
        {
            int j = 0;
#if defined(__SSE2__)
            const float norm = factors.driveNorm;
            for (; j + 4 <= n; j += 4)
            {
                const __m128 v = _mm_loadu_ps (y + j);
                const __m128 t = dsp::fastTanh4 (_mm_mul_ps (_mm_set1_ps (k.driveGain), v));
                _mm_storeu_ps (y + j, _mm_add_ps (_mm_div_ps (_mm_mul_ps (_mm_set1_ps (k.saturated), t), _mm_set1_ps (norm)),
                                                  _mm_mul_ps (_mm_set1_ps (k.clean), v)));
            }
#endif
            for (; j < n; ++j)
                y[j] = drive (k, y[j]);
        }
        for (int j = 0; j < n; ++j)
            y[j] = output (k, y[j], level[j], envelope[j], meterDecay);
        done += n;
    }
    return done;
}

float BassVoice::step (const State& state, const Run& k, float meterDecay) noexcept
{
    float level = 0.0f, envelope = 0.0f;
    float y = filtered (state, k, level, envelope);
    if (k.driven)
        y = drive (k, y);
    return output (k, y, level, envelope, meterDecay);
}

float BassVoice::drive (const Run& k, float y) const noexcept
{
    return k.saturated * dsp::fastTanh (k.driveGain * y) / factors.driveNorm + k.clean * y;
}

float BassVoice::output (const Run& k, float y, float level, float envelope, float meterDecay) noexcept
{
    const float b = y * level * k.velocityGain * k.accentGain * envelope;
    meter = std::max (meter * meterDecay, std::abs (b) * k.meterGain);
    return b;
}

float BassVoice::filtered (const State& state, const Run& k, float& level, float& envelope) noexcept
{
    const float fs = k.fs;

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

    const float o = oscillator (k.wave, (float) phase, dt);
    phase += (double) dt;
    if (phase >= 1.0)
        phase -= std::floor (phase);

    const Factors& f = factors;
    filterEnvelope *= f.filterFall;
    amplitudeEnvelope *= f.amplitudeFall;

    const float target = gate ? 1.0f : 0.0f;
    gateLevel += (gate ? f.attackStep : f.releaseStep) * (target - gateLevel);

    if (coefficientCounter % 8 == 0)
        updateFilter (state, fs);
    ++coefficientCounter;
    if (coefficientCounter >= 8)
        coefficientCounter = 0;

    const float y = lowPass (stageB, lowPass (stageA, o));

    level = gateLevel;
    envelope = amplitudeEnvelope;
    if ((! gate && gateLevel < 0.0001f) || amplitudeEnvelope < 0.0001f)
    {
        active = false;
        gateLevel = 0.0f;
    }
    return y;
}

} // namespace varo::quelimar

#include "engine/BassVoice.h"

#include "engine/dsp/Blep.h"
#include "engine/dsp/FastMath.h"
#include "engine/dsp/Isa.h"
#include "engine/dsp/Tangent.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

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
    float b = 0.0f;
    render (state, sampleRate, meterDecay, &b, 1);
    return b;
}

int BassVoice::render (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    return dsp::isa::wide ? renderWide (state, sampleRate, meterDecay, out, count)
                          : renderPlain (state, sampleRate, meterDecay, out, count);
}

VARO_PLAIN int BassVoice::renderPlain (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    return renderSamples<false> (state, sampleRate, meterDecay, out, count);
}

VARO_WIDE int BassVoice::renderWide (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    return renderSamples<true> (state, sampleRate, meterDecay, out, count);
}

template <bool Wide>
int BassVoice::renderSamples (const State& state, double sampleRate, float meterDecay, float* out, int count) noexcept
{
    if (! active)
        return 0;
    const Run k = settle (state, sampleRate);
    // A slide sets its glide coefficient at the first sample after its note.
    if (slidePending)
    {
        const float t = std::max (state[kGlideSlot] * 0.001f, 0.001f);
        glideCoefficient = 1.0f - std::exp (-1.0f / (k.fs * t));
        slidePending = false;
    }
    switch (k.wave)
    {
        case kSquare: return renderWave<Wide, kSquare> (state, k, meterDecay, out, count);
        case kPulse: return renderWave<Wide, kPulse> (state, k, meterDecay, out, count);
        default: return renderWave<Wide, kSaw> (state, k, meterDecay, out, count);
    }
}

template <bool Wide, int Wave>
int BassVoice::renderWave (const State& state, const Run& k, float meterDecay, float* out, int count) noexcept
{
    // In pieces, each in passes: the oscillator and the envelopes, which hold only a few values
    // from sample to sample; the two filter stages, with their coefficients worked out for the
    // piece's runs of eight samples at once; the drive, which holds nothing from sample to
    // sample, four at a time; then the levels and the meter. Each sample is the one a render of
    // that sample alone gives.
    constexpr int kPiece = 64;
    int done = 0;
    while (done < count && active)
    {
        float* y = out + done;
        float level[kPiece], envelope[kPiece], opening[kPiece];
        const int n = sources<Wave> (k, y, level, envelope, opening, std::min (count - done, kPiece));
        filter<Wide> (state, k.fs, y, opening, n);
        if (k.driven)
        {
            int j = 0;
            const float norm = factors.driveNorm;
#if defined(__SSE2__)
            for (; j + 4 <= n; j += 4)
            {
                const __m128 v = _mm_loadu_ps (y + j);
                const __m128 t = dsp::fastTanh4 (_mm_mul_ps (_mm_set1_ps (k.driveGain), v));
                _mm_storeu_ps (y + j, _mm_add_ps (_mm_div_ps (_mm_mul_ps (_mm_set1_ps (k.saturated), t), _mm_set1_ps (norm)),
                                                  _mm_mul_ps (_mm_set1_ps (k.clean), v)));
            }
#endif
            for (; j < n; ++j)
                y[j] = k.saturated * dsp::fastTanh (k.driveGain * y[j]) / norm + k.clean * y[j];
        }
        // The levels and what each sample shows on the meter, several samples at a time, then
        // the meter, which holds its value from sample to sample (`opening` is free by now).
        float* shown = opening;
        for (int j = 0; j < n; ++j)
        {
            y[j] = y[j] * level[j] * k.velocityGain * k.accentGain * envelope[j];
            shown[j] = std::abs (y[j]) * k.meterGain;
        }
        float m = meter;
        for (int j = 0; j < n; ++j)
            m = std::max (m * meterDecay, shown[j]);
        meter = m;
        done += n;
    }
    return done;
}

template <int Wave>
int BassVoice::sources (const Run& k, float* o, float* level, float* envelope, float* opening, int most) noexcept
{
    // The voice's fields in locals, which the compiler can keep in registers: the outputs are
    // floats it could not otherwise tell apart from them.
    const float fs = k.fs;
    const Factors& f = factors;
    const float filterFall = f.filterFall, amplitudeFall = f.amplitudeFall;
    const float attackStep = f.attackStep, releaseStep = f.releaseStep;
    const float target = targetFrequency, glide = glideCoefficient;
    float freq = frequency, filterEnv = filterEnvelope, amplitudeEnv = amplitudeEnvelope, gated = gateLevel;
    double p = phase;
    int countdown = gateCountdown;
    bool open = gate;
    int n = 0;
    bool sounding = true;
    // Samples with the gate held open or closed throughout, up to `until`.
    const auto samples = [&] (auto held, int until) {
        constexpr bool kOpen = decltype (held)::value;
        const float step = kOpen ? attackStep : releaseStep;
        while (n < until)
        {
            freq += (target - freq) * glide;
            const float dt = std::min (freq / fs, 0.45f);

            o[n] = oscillator (Wave, (float) p, dt);
            p += (double) dt;
            if (p >= 1.0)
                p -= std::floor (p);

            filterEnv *= filterFall;
            amplitudeEnv *= amplitudeFall;
            gated += step * ((kOpen ? 1.0f : 0.0f) - gated);

            opening[n] = filterEnv;
            level[n] = gated;
            envelope[n] = amplitudeEnv;
            ++n;
            if ((! kOpen && gated < 0.0001f) || amplitudeEnv < 0.0001f)
            {
                sounding = false;
                gated = 0.0f;
                return;
            }
        }
    };
    // A countdown of c closes the gate at its c-th sample: c - 1 samples with it open, then
    // the countdown's last step closes it.
    while (n < most && sounding)
    {
        const int from = n;
        if (open)
        {
            samples (std::true_type {}, countdown > 0 ? std::min (most, n + countdown - 1) : most);
            if (countdown > 0)
            {
                countdown -= n - from;
                if (sounding && n < most && countdown == 1)
                {
                    countdown = 0;
                    open = false;
                }
            }
        }
        else
        {
            samples (std::false_type {}, most);
            if (countdown > 0)
                countdown = std::max (countdown - (n - from), 0);
        }
    }
    active = sounding;
    gate = open;
    gateCountdown = countdown;
    frequency = freq;
    phase = p;
    filterEnvelope = filterEnv;
    amplitudeEnvelope = amplitudeEnv;
    gateLevel = gated;
    return n;
}

template <bool Wide>
void BassVoice::filter (const State& state, float fs, float* y, const float* opening, int n) noexcept
{
    const float cutoff = state[kCutoffSlot];
    const float resonance = state[kResonanceSlot];
    const float amount = state[kEnvAmountSlot];
    const float q = 0.6f + resonance * resonance * (9.0f + 5.0f * accent);

    // The coefficients of each run of eight that starts in the piece, all at once: the first
    // starts where the counter comes round to 0. The envelope opens the filter by up to five
    // octaves, the accent by 1.2 more. The AVX2 build takes the powers and tangents as runs,
    // within a hair of the library's; the baseline build takes the library's.
    constexpr int kMostRuns = 64 / 8 + 1;
    const int first = (8 - coefficientCounter) & 7;
    const int runs = first < n ? (n - first + 7) / 8 : 0;
    float g[kMostRuns];
    for (int r = 0; r < runs; ++r)
    {
        const float e = opening[first + 8 * r];
        g[r] = 5.0f * amount * e + 1.2f * accent * e;
    }
    if constexpr (Wide)
        dsp::exp2Run (g, g, runs);
    else
        for (int r = 0; r < runs; ++r)
            g[r] = std::exp2 (g[r]);
    for (int r = 0; r < runs; ++r)
    {
        float fc = cutoff * g[r];
        fc = ! (fc >= 30.0f) ? 30.0f : std::min (fc, 0.42f * fs);
        g[r] = 3.14159265f * fc / fs;
    }
    if constexpr (Wide)
        dsp::tangentRun (g, g, runs);
    else
        for (int r = 0; r < runs; ++r)
            g[r] = std::tan (g[r]);

    dsp::Svf a = stageA, b = stageB;
    const auto stages = [&a, &b, y] (int from, int to) {
        for (int i = from; i < to; ++i)
            y[i] = lowPass (b, lowPass (a, y[i]));
    };
    stages (0, std::min (first, n));
    for (int r = 0; r < runs; ++r)
    {
        a.setG (g[r], 1.6666666f);
        b.setG (g[r], 1.0f / q);
        const int from = first + 8 * r;
        stages (from, std::min (from + 8, n));
    }
    stageA = a;
    stageB = b;
    coefficientCounter = (coefficientCounter + n) & 7;
}

} // namespace varo::quelimar

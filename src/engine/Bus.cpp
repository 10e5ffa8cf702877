#include "engine/Bus.h"

#include "engine/dsp/FastMath.h"
#include "engine/dsp/Isa.h"

#include <algorithm>
#include <cmath>

namespace varo::orvata
{
namespace
{
constexpr float kTiltDamping = 1.41442716f;
constexpr float kSnap = 0.00001f;
constexpr float kDbPerOctave = 6.02059991f;  // 20 log10 2
constexpr float kOctavesPerDb = 0.166096404f; // log2 10 / 20

/** A memory below this holds nothing a host could tell from silence (600 dB down). The bus
    comes to rest once every memory lies below it: with denormals flushed, the tilt filter's
    states otherwise stick near the smallest normal float, where their own updates round away,
    and the bus would never rest again after it has sounded. */
constexpr float kRestLevel = 1.0e-30f;

bool below (float memory) noexcept { return std::abs (memory) < kRestLevel; }

/** One-pole glide toward a target that lands exactly on it once close, so no denormal tail
    is left behind. */
void glide (float& value, float target, float step) noexcept
{
    if (value != target)
    {
        value += (target - value) * step;
        if (std::abs (target - value) < kSnap)
            value = target;
    }
}
} // namespace

void Bus::prepare (double sampleRate) noexcept
{
    const double fc = std::min (0.45 * sampleRate, 700.0);
    const float g = (float) std::tan (juce::MathConstants<double>::pi * fc / sampleRate);
    for (auto& f : tilt)
        f.setG (g, kTiltDamping);
    clear();
}

void Bus::clear() noexcept
{
    for (auto& f : tilt)
        f.clear();
    fastPeak = slowPeak = pressAmount = 0.0f;
    pressGain = 1.0f;
    dcIn[0] = dcIn[1] = dcOut[0] = dcOut[1] = 0.0f;
    tiltReady = false;
    pressGainOwed = false;
    // The output gain glides on from where it was, unless it glided toward a target that was
    // not finite: then every sample would start the engine's recovery again, for good.
    if (! std::isfinite (outputGain))
        outputGain = 1.0f;
}

void Bus::beginBlock (const State& state, double sampleRate) noexcept
{
    const float fs = (float) sampleRate;

    // What hangs only on a slot or on the rate is worked out again only when that changes
    // (a value that is not a number, every block).
    const float t = std::clamp (state[slot::tilt], -1.0f, 1.0f);
    if (t != targetsFor.tilt)
    {
        targetsFor.tilt = t;
        lowTarget = std::pow (10.0f, -5.0f * t / 20.0f);
        highTarget = std::pow (10.0f, 5.0f * t / 20.0f);
    }
    if (! tiltReady)
    {
        lowGain = lowTarget;
        highGain = highTarget;
        tiltReady = true;
    }

    if (sampleRate != targetsFor.rate)
    {
        targetsFor.rate = sampleRate;
        smooth.c5 = std::exp (-1.0f / (0.005f * fs));
        smooth.c15 = std::exp (-1.0f / (0.015f * fs));
        smooth.c20 = std::exp (-1.0f / (0.02f * fs));
        smooth.c80 = std::exp (-1.0f / (0.08f * fs));
        smooth.r2s = std::exp (-1.0f / (2.0f * fs));
        smooth.r60 = std::exp (-1.0f / (0.06f * fs));
        dcPole = (float) (1.0 + (-31.415926535897931 / sampleRate));
    }

    const float h = state[slot::heat];
    drive = 6.0f * h + 1.0f;
    heatMix = std::min (5.0f * h, 1.0f);
    makeUp = 1.0f / std::sqrt (drive);

    pressTarget = state[slot::press];
    pressActive = pressTarget > 0.001f || pressAmount > 0.001f;

    if (state[slot::output] != targetsFor.output)
    {
        targetsFor.output = state[slot::output];
        outputTarget = std::pow (10.0f, state[slot::output] / 20.0f);
    }
    blockPressReduction = 0.0f;
}

bool Bus::resting() const noexcept
{
    // The press's threshold lies at -24 dB or above while its amount is at most 1: a detector
    // at -120 dB leaves it reducing nothing.
    return below (tilt[0].ic1) && below (tilt[0].ic2) && below (tilt[1].ic1) && below (tilt[1].ic2)
           && fastPeak < 1.0e-6f && pressAmount <= 1.0f;
}

void Bus::rest (float& left, float& right) noexcept
{
    // The tilt's memories are empty, or hold less than a host could tell from silence: they go
    // to zero, and silence comes out of the tilt and the heat. Only the glides, the detectors
    // and the DC blocker's fall move, as the chain would move them on a zero sample, until the
    // blocker too lies below that level. The press finds nothing above its threshold, so it
    // reduces nothing; its gain is worked out at the block's end if the block ends at rest.
    for (auto& f : tilt)
        f.clear();
    glide (lowGain, lowTarget, 1.0f - smooth.c5);
    glide (highGain, highTarget, 1.0f - smooth.c5);
    detect (0.0f, 0.0f);
    if (pressActive)
        pressAmount += (pressTarget - pressAmount) * (1.0f - smooth.c15);
    else
        pressAmount = 0.0f;
    pressGainOwed = true;
    left = right = 0.0f;
    if (below (dcIn[0]) && below (dcIn[1]) && below (dcOut[0]) && below (dcOut[1]))
    {
        dcIn[0] = dcIn[1] = dcOut[0] = dcOut[1] = 0.0f;
        outputGain += (outputTarget - outputGain) * (1.0f - smooth.c20);
    }
    else
    {
        outputAndDc (left, right);
    }
}

void Bus::setPressCurve() noexcept
{
    // The curve moves only while the amount glides; once it sits still, nothing here is redone.
    if (pressAmount == curve.amount)
        return;
    const float amount = pressAmount;
    curve.amount = amount;
    curve.threshold = -2.0f - 22.0f * amount; // dB
    const float ratio = 1.5f + 6.0f * amount;
    curve.slope = 1.0f - 1.0f / ratio;
    curve.engage = std::min (20.0f * amount, 1.0f);
    // The make-up restores 70 % of what the curve takes off at the threshold.
    curve.makeUp = dsp::fastExp2 (curve.engage * (-0.7f * curve.slope * curve.threshold) * kOctavesPerDb);
}

float Bus::pressGainFor (float peak, float& reductionGain) noexcept
{
    setPressCurve();
    return pressGainFor (peak, reductionGain, slowPeak);
}

float Bus::pressGainFor (float peak, float& reductionGain, float slow) const noexcept
{
    const float over = std::max (0.0f, kDbPerOctave * dsp::fastLog2 (peak + 1e-9f) - curve.threshold);
    reductionGain = over > 0.0f ? dsp::fastExp2 (curve.engage * (-over * curve.slope) * kOctavesPerDb) : 1.0f;
    const float makeUpGain = reductionGain * curve.makeUp;
    // The make-up may only lift a quiet passage back up to where the slow peak has been.
    const float ceiling = (1.0f - 0.056f * curve.engage) * slow / (peak + 1e-9f);
    return std::min (makeUpGain, ceiling);
}

VARO_ALWAYS_INLINE void Bus::tiltSample (float& left, float& right) noexcept
{
    const float x[2] = { left, right };
    float low[2];
    for (int c = 0; c < 2; ++c)
        low[c] = tilt[c].tick (x[c]).low;
    glide (lowGain, lowTarget, 1.0f - smooth.c5);
    glide (highGain, highTarget, 1.0f - smooth.c5);
    left = lowGain * low[0] + highGain * (x[0] - low[0]);
    right = lowGain * low[1] + highGain * (x[1] - low[1]);
}

void Bus::process (float& left, float& right) noexcept
{
    if (left == 0.0f && right == 0.0f && resting())
    {
        rest (left, right);
        return;
    }
    pressGainOwed = false;

    tiltSample (left, right);
    if (heatMix > 0.0f)
    {
        float y[2] = { left, right };
        heatRun (y, 2);
        left = y[0];
        right = y[1];
    }
    finish (left, right);
}

void Bus::heatRun (float* y, int count) const noexcept
{
    int j = 0;
#if defined(__SSE2__)
    // Four samples at a time, each as the one-sample form gives it.
    for (; j + 4 <= count; j += 4)
    {
        const __m128 v = _mm_loadu_ps (y + j);
        const __m128 t = dsp::fastTanh4 (_mm_mul_ps (_mm_set1_ps (drive), v));
        _mm_storeu_ps (y + j, _mm_add_ps (v, _mm_mul_ps (_mm_set1_ps (heatMix), _mm_sub_ps (_mm_mul_ps (t, _mm_set1_ps (makeUp)), v))));
    }
#endif
    for (; j < count; ++j)
        y[j] = y[j] + heatMix * (dsp::fastTanh (drive * y[j]) * makeUp - y[j]);
}

VARO_ALWAYS_INLINE void Bus::detect (float left, float right) noexcept
{
    const float p = std::max (std::abs (left), std::abs (right));
    fastPeak = p >= fastPeak * smooth.r60 ? p : fastPeak * smooth.r60;
    slowPeak = p >= slowPeak * smooth.r2s ? p : slowPeak * smooth.r2s;
}

void Bus::finish (float& left, float& right) noexcept
{
    float y[2] = { left, right };
    detect (left, right);

    float gain = 1.0f;
    if (pressActive)
    {
        pressAmount += (pressTarget - pressAmount) * (1.0f - smooth.c15);
        float g1 = 1.0f;
        gain = pressGainFor (fastPeak, g1);
        y[0] *= gain;
        y[1] *= gain;
        blockPressReduction = std::max (blockPressReduction, 1.0f - g1);
    }
    else
    {
        pressAmount = 0.0f;
    }
    pressGain = gain;
    left = y[0];
    right = y[1];
    outputAndDc (left, right);
}

void Bus::outputAndDc (float& left, float& right) noexcept
{
    float y[2] = { left, right };
    outputGain += (outputTarget - outputGain) * (1.0f - smooth.c20);
    for (int c = 0; c < 2; ++c)
    {
        const float v = y[c] * outputGain;
        const float z = v - dcIn[c] + dcPole * dcOut[c];
        dcIn[c] = v;
        dcOut[c] = z;
        y[c] = z;
    }
    left = y[0];
    right = y[1];
}

void Bus::processRun (float* left, float* right, int count) noexcept
{
    if (dsp::isa::wide)
        processRunWide (left, right, count);
    else
        processRunPlain (left, right, count);
}

VARO_PLAIN void Bus::processRunPlain (float* left, float* right, int count) noexcept { runOnCopy (left, right, count); }

VARO_WIDE void Bus::processRunWide (float* left, float* right, int count) noexcept { runOnCopy (left, right, count); }

void Bus::runOnCopy (float* left, float* right, int count) noexcept
{
    // The run goes on a copy of the bus, which the compiler can tell apart from the samples and
    // so keep in registers.
    Bus local = *this;
    local.runPasses (left, right, count);
    *this = local;
}

void Bus::runPasses (float* left, float* right, int count) noexcept
{
    // At rest, or about to come to rest, the bus goes one sample at a time. It rests only once
    // its fast detector is below 1e-6, and that detector falls by at most its factor a sample:
    // from above 1e-5, with a factor above 0.999, it is still above 7e-6 after kMaxRun samples.
    // Then the run goes in passes, each as the sample-by-sample chain would compute it.
    if (! (fastPeak > 1.0e-5f && smooth.r60 > 0.999f) || count > kMaxRun)
    {
        for (int j = 0; j < count; ++j)
            process (left[j], right[j]);
        return;
    }
    pressGainOwed = false;

    // The tilt, with its glides, sample by sample.
    for (int j = 0; j < count; ++j)
        tiltSample (left[j], right[j]);

    // The heat holds nothing from sample to sample: a side at a time.
    if (heatMix > 0.0f)
    {
        heatRun (left, count);
        heatRun (right, count);
    }

    // The detectors, the press, the output gain and the DC blocker, sample by sample; but
    // while the press's amount sits still (so its curve does too) the press's gains, which
    // hold nothing from sample to sample, go four at a time.
#if defined(__SSE2__)
    if (pressActive && pressAmount == curve.amount
        && pressAmount + (pressTarget - pressAmount) * (1.0f - smooth.c15) == pressAmount)
    {
        float fast[kMaxRun], slow[kMaxRun];
        for (int j = 0; j < count; ++j)
        {
            detect (left[j], right[j]);
            fast[j] = fastPeak;
            slow[j] = slowPeak;
        }
        float gain[kMaxRun], reduction[kMaxRun];
        int j = 0;
        for (; j + 4 <= count; j += 4)
            if (! pressGains4 (fast + j, slow + j, gain + j, reduction + j))
                break;
        for (; j < count; ++j)
            gain[j] = pressGainFor (fast[j], reduction[j], slow[j]);
        for (j = 0; j < count; ++j)
        {
            left[j] *= gain[j];
            right[j] *= gain[j];
            blockPressReduction = std::max (blockPressReduction, 1.0f - reduction[j]);
            pressGain = gain[j];
            outputAndDc (left[j], right[j]);
        }
        return;
    }
#endif
    for (int j = 0; j < count; ++j)
        finish (left[j], right[j]);
}

#if defined(__SSE2__)
bool Bus::pressGains4 (const float* peak, const float* slow, float* gain, float* reduction) const noexcept
{
    // pressGainFor's very operations on four samples, for a curve that is set.
    const __m128 tiny = _mm_set1_ps (1e-9f);
    const __m128 lifted = _mm_add_ps (_mm_loadu_ps (peak), tiny);
    bool logOk = false, expOk = false;
    const __m128 level = _mm_mul_ps (_mm_set1_ps (kDbPerOctave), dsp::fastLog2x4 (lifted, logOk));
    const __m128 over = _mm_max_ps (_mm_sub_ps (level, _mm_set1_ps (curve.threshold)), _mm_setzero_ps());
    const __m128 negOver = _mm_xor_ps (over, _mm_set1_ps (-0.0f));
    const __m128 x = _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (curve.engage), _mm_mul_ps (negOver, _mm_set1_ps (curve.slope))),
                                 _mm_set1_ps (kOctavesPerDb));
    const __m128 e = dsp::fastExp2x4 (x, expOk);
    const __m128 positive = _mm_cmpgt_ps (over, _mm_setzero_ps());
    const __m128 r = _mm_or_ps (_mm_and_ps (positive, e), _mm_andnot_ps (positive, _mm_set1_ps (1.0f)));
    if (! logOk || (! expOk && _mm_movemask_ps (positive) != 0))
        return false;
    const __m128 makeUpGain = _mm_mul_ps (r, _mm_set1_ps (curve.makeUp));
    const __m128 ceiling = _mm_div_ps (_mm_mul_ps (_mm_set1_ps (1.0f - 0.056f * curve.engage), _mm_loadu_ps (slow)), lifted);
    _mm_storeu_ps (gain, _mm_min_ps (ceiling, makeUpGain));
    _mm_storeu_ps (reduction, r);
    return true;
}
#endif

void Bus::endBlock() noexcept
{
    if (! pressGainOwed)
        return;
    float g1 = 1.0f;
    pressGain = pressActive ? pressGainFor (fastPeak, g1) : 1.0f;
    pressGainOwed = false;
}

} // namespace varo::orvata

#pragma once

#include <atomic>

#if defined(__SSE2__)
    #include <emmintrin.h>
#endif

namespace varo::scope
{

/** One lane's oscilloscope capture as the editor sees it: 128 min/max points over a window
    sized from the hit drum's sounding length. */
struct Trace
{
    static constexpr int kPoints = 128;

    float low[kPoints] = {};
    float high[kPoints] = {};
    int pointCount = 0;     // points filled so far, 0..128
    int triggerCount = 0;   // a new value means a new capture
    float windowMs = 0.0f;  // the capture's whole length
    float peak = 0.0f;      // largest magnitude seen by the capture
    float velocity = 0.0f;  // of the hit that started it

    /** Brings `shown`, an earlier copy of this trace, up to it: only the points it lacks and
        the fields that move, as a capture only ever adds points. A copy of another capture is
        copied whole. */
    void publishTo (Trace& shown) const noexcept
    {
        if (shown.triggerCount != triggerCount || shown.pointCount > pointCount)
        {
            shown = *this;
            return;
        }
        for (int i = shown.pointCount; i < pointCount; ++i)
        {
            shown.low[i] = low[i];
            shown.high[i] = high[i];
        }
        shown.pointCount = pointCount;
        shown.peak = peak;
    }
};

/** A capture in progress: the published trace and the point being gathered. */
struct Record
{
    Trace trace;
    int samplesPerPoint = 1;
    int sampleCounter = 0;
    float runMin = 1.0e9f;
    float runMax = -1.0e9f;
    bool capturing = false;

    /** Restarts the capture for a hit whose drum sounds `soundingSeconds`: the window is 1.3
        times that, kept within 60 ms..1 s so short clicks and long tails both read well. */
    void start (float soundingSeconds, float velocity, double sampleRate) noexcept;

    /** One sample of the lane (before its gate, level and pan). */
    void feed (float sample) noexcept { feed (&sample, 1); }

    /** `count` samples, as so many feeds of one would give. */
    void feed (const float* samples, int count) noexcept
    {
        gather (count, [this, samples] (int from, int run) noexcept {
            float lo = runMin, hi = runMax, peak = trace.peak;
            const float* s = samples + from;
            const float* const end = s + run;
#if defined(__SSE2__)
            // Four at a time, each lane as the loop below, NaN skipped alike. Only which zero
            // wins a tie between 0 and -0 could differ: then the loop below does the run again.
            if (run >= 8)
            {
                const __m128 signBit = _mm_set1_ps (-0.0f);
                __m128 l4 = _mm_set1_ps (lo), h4 = _mm_set1_ps (hi), p4 = _mm_set1_ps (peak);
                const float* v = s;
                for (; end - v >= 4; v += 4)
                {
                    const __m128 x = _mm_loadu_ps (v);
                    l4 = _mm_min_ps (x, l4);
                    h4 = _mm_max_ps (x, h4);
                    p4 = _mm_max_ps (_mm_andnot_ps (signBit, x), p4);
                }
                // The four lanes folded in the registers. None holds a NaN (the running value
                // wins against one), so the order of the folding changes nothing but a tie of
                // zeros, which the test below sends to the loop.
                const auto lowest = [] (__m128 x) noexcept {
                    x = _mm_min_ps (x, _mm_movehl_ps (x, x));
                    return _mm_cvtss_f32 (_mm_min_ss (x, _mm_shuffle_ps (x, x, 1)));
                };
                const auto highest = [] (__m128 x) noexcept {
                    x = _mm_max_ps (x, _mm_movehl_ps (x, x));
                    return _mm_cvtss_f32 (_mm_max_ss (x, _mm_shuffle_ps (x, x, 1)));
                };
                const float vlo = lowest (l4), vhi = highest (h4), vpeak = highest (p4);
                if (vlo != 0.0f && vhi != 0.0f)
                {
                    lo = vlo;
                    hi = vhi;
                    peak = vpeak;
                    s = v;
                }
            }
#endif
            for (; s != end; ++s)
            {
                // Minimum and maximum instructions, not branches: audio would mispredict them.
                lo = *s < lo ? *s : lo;
                hi = *s > hi ? *s : hi;
                const float magnitude = *s < 0.0f ? -*s : *s;
                peak = magnitude > peak ? magnitude : peak;
            }
            runMin = lo;
            runMax = hi;
            trace.peak = peak;
        });
    }

    /** `count` samples of silence, as many feeds of 0 would give. */
    void feedSilence (int count) noexcept
    {
        // A run of zeros does to the extremes what one zero does; the peak stays.
        gather (count, [this] (int, int) noexcept {
            runMin = 0.0f < runMin ? 0.0f : runMin;
            runMax = 0.0f > runMax ? 0.0f : runMax;
        });
    }

    /** Back to the construction state (no capture, counters 0). */
    void clear() noexcept { *this = Record {}; }

private:
    /** Splits `count` samples into runs that end where a point is complete: `run (from, n)`
        takes samples from..from + n - 1 into the extremes, then the point is closed if full. */
    template <typename Run>
    void gather (int count, Run run) noexcept
    {
        for (int i = 0; i < count && capturing;)
        {
            const int left = samplesPerPoint - sampleCounter;
            const int n = left < count - i ? left : count - i;
            run (i, n);
            i += n;
            sampleCounter += n;
            if (sampleCounter >= samplesPerPoint)
            {
                trace.low[trace.pointCount] = runMin;
                trace.high[trace.pointCount] = runMax;
                ++trace.pointCount;
                sampleCounter = 0;
                runMin = 1.0e9f;
                runMax = -1.0e9f;
                if (trace.pointCount >= Trace::kPoints)
                    capturing = false;
            }
        }
    }
};

} // namespace varo::scope

namespace varo::orvata
{

/** What the editor shows of the engine, published at the end of every block under the engine's
    display lock. */
struct View
{
    float level[8] = {};        // lane meters
    float flash[8] = {};        // velocity of each lane's last hit, fading
    int hits[8] = {};           // triggers per lane since construction
    int step = -1;              // step being played, -1 when stopped or past a song's end
    int pattern = 0;            // 0..7 (A..H)
    bool songMode = false;
    int songSlot = 0;
    int songRepeat = 0;
    bool songEnded = false;
    int patternLength = 16;
    bool running = false;       // transport plays and the sequencer is on
    float peak = 0.0f;          // bus peak hold
    float pressReduction = 0.0f;
    double tempoBpm = 120.0;
    scope::Trace scopes[8];
    float bassMeter = 0.0f;
    int bassNote = -1;          // MIDI note while the bass gate is open, else -1
};

/** A live drum hit turned into a pattern step, waiting for the record tick. */
struct RecordedHit
{
    int lane = 0;
    int pattern = 0;
    int step = 0;
    float velocity = 1.0f;
};

/** Single-producer (audio thread), single-consumer (message thread) ring of recorded hits.
    One entry always stays free, so it holds at most capacity - 1 hits. */
struct RecordRing
{
    static constexpr int kCapacity = 256;
    static constexpr int kMaxDrain = 64;

    int capacity = kCapacity;
    std::atomic<int> readIndex { 0 };  // written only by the consumer
    std::atomic<int> writeIndex { 0 }; // written only by the producer
    RecordedHit entries[kCapacity];

    /** Producer side. False when fewer than two entries are free (the hit is dropped). */
    bool push (const RecordedHit& hit) noexcept;

    /** Consumer side: moves up to `maxCount` (at most 64) of the oldest hits into `out` and
        returns how many. */
    int drain (RecordedHit* out, int maxCount = kMaxDrain) noexcept;

    /** Hits waiting; exact only while neither side is running. */
    int size() const noexcept;
};

} // namespace varo::orvata

/*
 * Starts a lane's oscilloscope capture and carries recorded hits between two threads without a
 * lock. A start only empties and sizes the capture; the header's feeds then fill its points until
 * it is full. In the ring each side stores only its own index, and only after it has finished with
 * the entries.
 */
#include "engine/View.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace varo::scope
{

void Record::start (float soundingSeconds, float velocity, double sampleRate) noexcept
{
    // A NaN would pass through the clamp below and reach the conversion to int; 0 gives the
    // shortest window instead.
    const float s = std::isfinite (soundingSeconds) ? soundingSeconds : 0.0f;
    const float window = std::clamp (1.3f * s, 0.06f, 1.0f);
    std::fill (std::begin (trace.low), std::end (trace.low), 0.0f);
    std::fill (std::begin (trace.high), std::end (trace.high), 0.0f);
    trace.pointCount = 0;
    // The changed count makes publishTo copy the whole trace, not just added points.
    ++trace.triggerCount;
    trace.windowMs = window * 1000.0f;
    trace.peak = 0.0f;
    trace.velocity = velocity;
    // The window is at most 1 s, so the product stays far inside int's range.
    samplesPerPoint = std::max (1, (int) std::trunc ((double) window * sampleRate / Trace::kPoints));
    sampleCounter = 0;
    runMin = 1.0e9f;
    runMax = -1.0e9f;
    capturing = true;
}

} // namespace varo::scope

namespace varo::orvata
{

bool RecordRing::push (const RecordedHit& hit) noexcept
{
    const int write = writeIndex.load (std::memory_order_relaxed);
    const int read = readIndex.load (std::memory_order_acquire);
    int free = read - write;
    if (free <= 0)
        free += capacity;
    // Equal indices mean empty, so the last free entry is never filled: with read 0 and write 255,
    // free is 1 and the hit is dropped.
    if (free < 2 || write < 0 || write >= capacity)
        return false;
    entries[write] = hit;
    // Release: the consumer that sees the new index also sees the entry.
    writeIndex.store (write + 1 == capacity ? 0 : write + 1, std::memory_order_release);
    return true;
}

int RecordRing::drain (RecordedHit* out, int maxCount) noexcept
{
    const int read = readIndex.load (std::memory_order_relaxed);
    const int write = writeIndex.load (std::memory_order_acquire);
    if (read < 0 || read >= capacity)
        return 0;
    // Negative once the writer has wrapped: read 250 and write 4 give -246, plus 256 makes 10
    // hits.
    int available = write - read;
    if (available < 0)
        available += capacity;
    const int k = std::min ({ available, std::clamp (maxCount, 0, (int) kMaxDrain) });
    for (int i = 0; i < k; ++i)
        out[i] = entries[(read + i) % capacity];
    int next = read + k;
    if (next >= capacity)
        next -= capacity;
    // Release: the producer may reuse the entries only after they have been read.
    readIndex.store (next, std::memory_order_release);
    return k;
}

int RecordRing::size() const noexcept
{
    const int available = writeIndex.load (std::memory_order_acquire) - readIndex.load (std::memory_order_acquire);
    return available < 0 ? available + capacity : available;
}

} // namespace varo::orvata

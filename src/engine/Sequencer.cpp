#include "engine/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace varo::orvata
{
namespace
{
constexpr double kStepBeats[4] = { 0.5, 1.0 / 6.0, 0.25, 0.125 };

// The window of a continuous transport starts within this many quarter notes of the last end.
constexpr double kContinuity = 0.001;

/** Floor of a bounded, finite double as a step number. */
std::int64_t floorStep (double x) noexcept
{
    return (std::int64_t) std::floor (std::clamp (x, -4.0e18, 4.0e18));
}

std::int64_t floorDiv (std::int64_t a, std::int64_t b) noexcept
{
    std::int64_t q = a / b;
    if ((a % b != 0) && (a < 0))
        --q;
    return q;
}

bool isOdd (std::int64_t s) noexcept { return (s % 2) != 0; }

/** The pattern of cycle c in play modes other than the song; cycles before 0 alternate in
    mirror image. */
int playPattern (int play, std::int64_t c) noexcept
{
    const std::int64_t a = c < 0 ? -c : c;
    switch (play)
    {
        case 0: return 0;
        case 1: return 1;
        case 2: return (int) (a % 2);
        case 3: return a % 4 == 3 ? 1 : 0;
        case 4: return 2;
        case 5: return 3;
        case 7: return 4;
        case 8: return 5;
        case 9: return 6;
        case 10: return 7;
        case 11: return (int) (a % 4);
        default: return 0;
    }
}

bool hasBit (int mask, int bit) noexcept { return ((mask >> bit) & 1) != 0; }

} // namespace

double getStepBeats (int rate) noexcept
{
    return kStepBeats[std::clamp (rate, 0, 3)];
}

/** Every slot the block's steps read, read once. */
struct Sequencer::Settings
{
    double stepBeats = 0.25;
    int length = 16;
    double swing = 0.0;
    int play = 0;
    bool song = false;
    float plainVelocity = 1.0f;

    int songLength = 1;
    bool songLoop = true;
    // Only the first songLength slots are read; the song's blocks fill them, the others' blocks
    // (most of them, and every one of a host's small blocks) set the first alone.
    int songPattern[kNumSongSlots];
    int songRepeats[kNumSongSlots];
    std::int64_t songTotal = 1;

    explicit Settings (const State& st) noexcept
    {
        // Rate, length and play mode take the integer part; the song slots the nearest one.
        stepBeats = getStepBeats (cutInt (st[slot::rate], 0, 3));
        length = cutInt (st[slot::length], 1, 16);
        const float w = st[slot::swing];
        swing = std::isnan (w) ? 0.0 : (double) std::clamp (w, 0.0f, 1.0f);
        play = cutInt (st[slot::play], 0, 11);
        song = play == kPlaySong;
        plainVelocity = 1.0f - 0.45f * st[slot::accent];

        // Only the song reads its slots; a block of the other play modes skips their reading.
        if (! song)
        {
            songPattern[0] = 0;
            songRepeats[0] = 0;
            return;
        }
        songLength = nearestInt (st[slot::songLength], 1, kNumSongSlots);
        songLoop = isOn (st[slot::songLoop]);
        songTotal = 0;
        for (int j = 0; j < kNumSongSlots; ++j)
        {
            const int at = orvata::songSlot (j);
            songPattern[j] = nearestInt (st[(size_t) at], 0, 7);
            songRepeats[j] = nearestInt (st[(size_t) at + 1], 1, 16);
            if (j < songLength)
                songTotal += songRepeats[j];
        }
    }

    /** Time of absolute step s in quarter notes: odd steps come late by half the swing. */
    double stepTime (std::int64_t s) const noexcept
    {
        return (double) s * stepBeats + (isOdd (s) ? 0.5 * swing * stepBeats : 0.0);
    }

    /** The song's slot, repeat and pattern for cycle c; false when a song without loop has
        ended there. Cycles before 0 play slot 0. */
    bool songAt (std::int64_t c, int& slotOut, int& repeatOut, int& patternOut) const noexcept
    {
        std::int64_t u = std::max<std::int64_t> (c, 0);
        if (u >= songTotal)
        {
            if (! songLoop)
                return false;
            u %= songTotal;
        }
        for (int j = 0; j < songLength; ++j)
        {
            if (u < songRepeats[j])
            {
                slotOut = j;
                repeatOut = (int) u;
                patternOut = songPattern[j];
                return true;
            }
            u -= songRepeats[j];
        }
        slotOut = songLength - 1; // not reached: the repeats sum to songTotal
        repeatOut = 0;
        patternOut = songPattern[slotOut];
        return true;
    }
};

/** A stretch of the block over which the host's position runs on without a break: the whole
    block, or, when the host's loop ends inside it, the part up to the loop's end and then the
    part from the loop's start. */
struct Sequencer::Span
{
    double from = 0.0; // position at the span's start, quarter notes
    double to = 0.0;   // position at its end
    double at = 0.0;   // where it starts in the block, in samples (it may start between two)
    bool jump = false; // the position does not follow on from where the sequencer was: a new window
};

void Sequencer::restart() noexcept
{
    lastTriggeredStep = kNone;
    lastWindowEnd = -1.0;
    windowOpen = false;
    carryFrom = -1.0;
    playedLag = std::numeric_limits<double>::infinity();
    bassSlideCarry = false;
    suppressedCount = 0;
}

void Sequencer::run (const Block& block, EventList& events, RecordRing& ring) noexcept
{
    const State& st = *block.state;
    const Transport& transport = *block.transport;
    const int n = block.samples;

    double bpm = transport.bpm > 1.0 ? transport.bpm : 120.0;
    bpm = std::clamp (bpm, 20.0, 999.0);
    tempoBpm = bpm;
    const double q = bpm / 60.0 / block.sampleRate; // quarter notes per sample
    quarterPerSample = q;

    double p = 0.0;
    const bool playing = transport.playing;
    if (transport.hostSync)
    {
        p = transport.ppqPosition;
    }
    else
    {
        if (playing && ! wasPlaying)
        {
            internalPosition = 0.0;
            lastTriggeredStep = kNone;
            lastWindowEnd = -1.0;
            windowOpen = false;
        }
        p = internalPosition;
    }
    wasPlaying = playing;

    running = playing && isOn (st[slot::seqOn]);
    const double blockBeats = (double) n * q;

    // A host position that is not a number, infinite or absurd cannot be placed on the step
    // grid: the block plays nothing and the next sane position opens a new window.
    const bool positionUsable = std::isfinite (p) && std::abs (p) <= kMaxPosition;

    if (! running || ! positionUsable)
    {
        if (! running)
            currentStep = -1;
        lastWindowEnd = -1.0;
        windowOpen = false;
        lastTriggeredStep = kNone;
        playedLag = std::numeric_limits<double>::infinity();
        suppressedCount = 0;
    }
    else
    {
        const Settings s (st);
        const double end = p + blockBeats;

        Span spans[2];
        int count = 1;
        spans[0] = { p, end, 0.0, ! windowOpen || std::abs (lastWindowEnd - p) > kContinuity };

        // The host's loop ends inside the block: the host plays on from the loop's start at that
        // sample, whether or not it splits its block there. A loop shorter than what follows its
        // end in the block is left to the host's next blocks.
        if (transport.hostSync && transport.looping)
        {
            const double from = transport.loopStart, to = transport.loopEnd;
            if (std::isfinite (from) && std::isfinite (to) && from <= p && p < to && to < end && end - to < to - from)
            {
                spans[0].to = to;
                spans[1] = { from, from + (end - to), (to - p) / q, true };
                count = 2;
            }
        }

        if (spans[0].jump)
            lastTriggeredStep = kNone;
        if (block.recordingArmed)
            recordLiveHits (block, s, spans, count, ring);

        double sounded = windowOpen ? -playedLag : -std::numeric_limits<double>::infinity();
        for (int k = 0; k < count; ++k)
            runSpan (block, s, spans[k], sounded, events);

        const Span& last = spans[count - 1];
        lastWindowEnd = last.to;
        windowOpen = true;
        // A step due in the last sample's fraction of the block is the next block's first.
        carryFrom = last.to - 1.5 * q;
        playedLag = (double) n - sounded;
        prune (s, last.from, last.to);
    }

    if (! transport.hostSync && playing)
        internalPosition += blockBeats;
}

void Sequencer::runSpan (const Block& block, const Settings& s, const Span& span, double& sounded, EventList& events) noexcept
{
    const double q = quarterPerSample;
    const double b = s.stepBeats;
    const int n = block.samples;

    // A step plays at the first sample at or after its time, in the block that holds that
    // sample. A new window (a start, a jump, a loop) reaches back by half a step (at most one
    // block), so a step lying just before the new position still plays, at the span's first
    // sample; a window that follows on takes the steps the previous block left to it.
    const double start = span.jump ? span.from - std::min (b / 2.0, (double) n * q) : std::min (span.from, carryFrom);
    if (span.jump)
        lastTriggeredStep = kNone;
    const double first = span.at > 0.0 ? std::ceil (span.at - 0.000001) : 0.0;

    const std::int64_t last = floorStep (span.to / b);
    for (std::int64_t step = floorStep (start / b) - 1; step <= last; ++step)
    {
        const double t = s.stepTime (step);
        if (! (start <= t && t < span.to && step > lastTriggeredStep))
            continue;
        const double due = span.at + (t - span.from) / q; // in samples of the block
        const double at = std::ceil (due - 0.000001);
        if (at > (double) (n - 1))
            break; // after the block's last sample: the next block's first plays it
        lastTriggeredStep = step;
        // Reaching back, a step whose moment a step has already sounded at (or after) has been
        // played: a host that loops without splitting its block plays the loop's first step at
        // the crossing, and the next block starts just after the loop's start.
        if (span.jump && t < span.from && sounded >= due - kContinuity / q)
            continue;
        const int offset = (int) std::max (at, first);
        if (playStep (block, s, step, offset, events))
            sounded = offset;
    }
}

bool Sequencer::playStep (const Block& block, const Settings& s, std::int64_t step, int offset, EventList& events) noexcept
{
    const State& st = *block.state;
    const std::int64_t cycle = floorDiv (step, s.length);
    const int k = (int) (step - cycle * s.length);

    int pattern = 0;
    if (s.song)
    {
        int slotIndex = 0, repeat = 0;
        if (! s.songAt (cycle, slotIndex, repeat, pattern))
        {
            songEnded = true;
            currentStep = -1;
            return false;
        }
        songSlot = slotIndex;
        songRepeat = repeat;
    }
    else
    {
        pattern = playPattern (s.play, cycle);
    }
    songEnded = false;
    currentStep = k;
    currentPattern = pattern;

    for (int r = 0; r < 8; ++r)
    {
        const int lane = block.laneOrder[r];
        if (! block.gates->open[lane])
            continue;
        const int at = stepsSlot (lane, pattern);
        const int steps = maskOf (st[(size_t) at]);
        const int accents = maskOf (st[(size_t) at + 1]);

        bool wasSuppressed = false;
        for (int i = 0; i < suppressedCount; ++i)
        {
            if (suppressed[i].step == step && suppressed[i].lane == lane)
            {
                suppressed[i] = suppressed[--suppressedCount];
                wasSuppressed = true;
                break;
            }
        }
        if (wasSuppressed || ! hasBit (steps, k))
            continue;

        EngineEvent e;
        e.offset = offset;
        e.lane = lane;
        e.velocity = hasBit (accents, k) ? 1.0f : s.plainVelocity;
        events.add (e);
    }

    // The bass line, after the drums.
    const int q0 = bassSlot (pattern);
    const int bassSteps = maskOf (st[(size_t) q0 + kBassSteps]);
    if (! hasBit (bassSteps, k) || ! isOn (st[slot::bassOn]) || isOn (st[slot::bassMute]) || block.gates->anySolo)
    {
        bassSlideCarry = false;
        return true;
    }
    const int accents = maskOf (st[(size_t) q0 + kBassAccents]);
    const int slides = maskOf (st[(size_t) q0 + kBassSlides]);
    const int word = nearestInt (st[(size_t) q0 + kBassNotes + k / 4], 0, 1048575);
    const int note = std::min ((word >> (5 * (k % 4))) & 31, 24);
    const int octave = nearestInt (st[slot::bassOctave], 0, 3);
    const int transpose = nearestInt (st[slot::bassTranspose], -128, 128);
    const bool slide = hasBit (slides, k);

    EngineEvent e;
    e.offset = offset;
    e.lane = EventList::kBassLane;
    e.velocity = hasBit (accents, k) ? 1.0f : s.plainVelocity;
    e.pitch = (float) (note + 12 * octave + transpose + 24);
    // A slid note outlasts its step, so the next one glides into it.
    e.length = std::max (1, cutInt ((slide ? 1.15 : 0.55) * s.stepBeats / quarterPerSample, 1, std::numeric_limits<int>::max()));
    e.legato = bassSlideCarry;
    events.add (e);
    bassSlideCarry = slide;
    return true;
}

void Sequencer::recordLiveHits (const Block& block, const Settings& s, const Span* spans, int count, RecordRing& ring) noexcept
{
    if (block.hits == nullptr || block.hitCount <= 0)
        return;
    const double q = quarterPerSample;
    for (int i = 0; i < block.hitCount; ++i)
    {
        const Hit& hit = block.hits[i];
        if (! hit.live || hit.lane < 0 || hit.lane > 7)
            continue;
        const int offset = std::clamp (hit.sampleOffset, 0, block.samples - 1);
        // A hit after the loop's end lies on the loop's start, where nothing has played yet.
        const int k = count > 1 && offset >= spans[1].at ? 1 : 0;
        const Span& span = spans[k];
        const std::int64_t played = k == 0 ? lastTriggeredStep : kNone;
        const double beat = span.from + (offset - span.at) * q;
        // The nearest step of the straight grid, whatever the swing.
        const std::int64_t absolute = floorStep (beat / s.stepBeats + 0.5);
        const std::int64_t bar = floorDiv (absolute, s.length);
        const int step = (int) (absolute - bar * s.length);

        int pattern = 0;
        if (s.song)
        {
            int slotIndex = 0, repeat = 0;
            if (! s.songAt (bar, slotIndex, repeat, pattern))
                continue; // past the end of a song without loop: neither recorded nor suppressed
        }
        else
        {
            pattern = playPattern (s.play, bar);
        }

        RecordedHit r;
        r.lane = hit.lane;
        r.pattern = pattern;
        r.step = step;
        r.velocity = hit.velocity;
        ring.push (r);

        // Played early: keep the sequencer from playing the same lane again on that step.
        if (s.stepTime (absolute) > beat && absolute > played)
            addSuppressed (absolute, hit.lane);
    }
}

void Sequencer::addSuppressed (std::int64_t step, int lane) noexcept
{
    if (suppressedCount >= kMaxSuppressed)
        return;
    suppressed[suppressedCount++] = { step, lane };
}

void Sequencer::prune (const Settings& s, double p, double end) noexcept
{
    for (int i = suppressedCount - 1; i >= 0; --i)
    {
        const double t = s.stepTime (suppressed[i].step);
        if (suppressed[i].step <= lastTriggeredStep || t < p - s.stepBeats || t > end + 2.0 * s.stepBeats)
            suppressed[i] = suppressed[--suppressedCount];
    }
}

} // namespace varo::orvata

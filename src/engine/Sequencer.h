#pragma once

#include "engine/EventList.h"
#include "engine/Transport.h"
#include "engine/View.h"
#include "model/OrvataParams.h"

#include <cstdint>
#include <limits>

namespace varo::orvata
{

/** Step length in quarter notes of rate 0..3 ("1/8", "1/16T", "1/16", "1/32"); the caller
    clamps the rate. */
double getStepBeats (int rate) noexcept;

/** Which lanes the sequencer may trigger in this block. */
struct LaneGates
{
    bool open[8] = { true, true, true, true, true, true, true, true };
    bool anySolo = false;
};

/** The step sequencer and song: once per block, before any sample, it finds the steps whose
    times fall into the block and appends one event per sounding lane and bass note. It follows
    the host's position, or its own clock in the standalone application. Steps count from
    position 0 on an absolute grid, so a jump or loop of the host only needs a new window. */
class Sequencer
{
public:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::min();
    static constexpr int kMaxSuppressed = 64;

    /** A step a live-recorded hit has already played for a lane. */
    struct Suppressed
    {
        std::int64_t step = 0;
        int lane = 0;
    };

    /** What the caller hands the block. */
    struct Block
    {
        const State* state = nullptr;
        const Transport* transport = nullptr;
        int samples = 0;
        double sampleRate = 48000.0;
        const LaneGates* gates = nullptr;
        const int* laneOrder = nullptr; // eight lanes sorted by drum
        const Hit* hits = nullptr;
        int hitCount = 0;
        bool recordingArmed = false;
    };

    /** Runs the block: tempo and clock, live-hit recording, then the steps. */
    void run (const Block& block, EventList& events, RecordRing& ring) noexcept;

    /** Forgets the window, the last step, the slide carry and the suppressed steps (preparation
        and recovery); clock, pattern and song position stay. */
    void restart() noexcept;

    // Position and what the display shows; written only by `run`.
    double internalPosition = 0.0;
    bool wasPlaying = false;
    std::int64_t lastTriggeredStep = kNone;
    double lastWindowEnd = -1.0;
    bool windowOpen = false;  // lastWindowEnd belongs to the previous block
    // Where the steps the previous block left to this one may lie: a step due after its last
    // sample but before its end sounds at the first sample of the next block.
    double carryFrom = -1.0;
    // Samples from the sample at which the previous block's last step sounded to that block's
    // end; infinite when it sounded none. A window opened after a jump does not reach back
    // over a step that had already sounded then (a host that loops without splitting its block
    // has played the loop's first step at the crossing).
    double playedLag = std::numeric_limits<double>::infinity();
    int currentStep = -1;
    int currentPattern = 0;
    int songSlot = 0;
    int songRepeat = 0;
    bool songEnded = false;
    bool running = false;
    bool bassSlideCarry = false;
    double tempoBpm = 120.0;  // the block's tempo after its clamp
    double quarterPerSample = 120.0 / 60.0 / 48000.0;

    Suppressed suppressed[kMaxSuppressed];
    int suppressedCount = 0;

    /** Positions beyond this many quarter notes (about 190 years at 999 BPM) are taken as no
        position at all, so no step number ever overflows. */
    static constexpr double kMaxPosition = 1.0e10;

private:
    struct Settings;
    struct Span;

    void recordLiveHits (const Block& block, const Settings& s, const Span* spans, int count, RecordRing& ring) noexcept;
    /** The steps of one span of the block; `sounded` is the sample at which the last step sounded,
        in the block's samples (negative: in an earlier block). */
    void runSpan (const Block& block, const Settings& s, const Span& span, double& sounded, EventList& events) noexcept;
    bool playStep (const Block& block, const Settings& s, std::int64_t step, int offset, EventList& events) noexcept;
    void prune (const Settings& s, double p, double end) noexcept;
    void addSuppressed (std::int64_t step, int lane) noexcept;
};

} // namespace varo::orvata

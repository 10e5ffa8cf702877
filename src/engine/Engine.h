#pragma once

#include "engine/Bus.h"
#include "engine/EventList.h"
#include "engine/Sequencer.h"
#include "engine/Transport.h"
#include "engine/View.h"
#include "engine/mavessa/MavessaEngine.h"
#include "engine/quelimar/QuelimarEngine.h"
#include "engine/yemba/YembaEngine.h"
#include "engine/zuntar/ZuntarEngine.h"
#include "model/OrvataParams.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <limits>

namespace varo::orvata
{

/** The drum engine: renders one block from the state, the transport and the caller's hits.
    Per block it gates and sets up the eight lanes, runs the sequencer, sorts the events; per
    sample it dispatches the events that are due, renders the lanes in drum order through the
    four house banks, adds the bass and runs the bus; at the end it publishes the View.

    Construction and `prepare` run on the message thread while no block runs; `process` runs on
    the audio thread and allocates nothing, takes no lock but a try of the display lock and
    builds nothing on first use. */
class Engine
{
public:
    using Event = EngineEvent;
    using ScopeRecord = scope::Record;

    struct LaneRecord
    {
        float meter = 0.0f;
        float flash = 0.0f;  // velocity of the last hit, fading at each block's end
        int hits = 0;        // triggers since construction; never reset
        float panLeft = 0.0f, panRight = 0.0f;       // gains applied now
        float targetLeft = 0.0f, targetRight = 0.0f; // what Level and Pan ask for
    };

    /** Solo and mute as a gain that glides over 4 ms, so a mute never clicks. */
    struct Gate
    {
        float gain = 1.0f;
        float coefficient = 0.005f;
    };

    /** A stand-in voice for tests: when set, it is told of every drum trigger and renders into
        the lane beside the banks. Unset (the default) it costs one test per lane and sample. */
    struct TestVoice
    {
        virtual ~TestVoice() = default;
        virtual void started (int lane, float velocity, float pitch, int sample) = 0;
        virtual bool sounding (int lane) const = 0;
        virtual float render (int lane) = 0;
    };

    /** Builds every table the audio thread reads, fills the four house states with their
        defaults and resets the banks. */
    Engine();

    /** Sets the sample rate (48000 for 0 or less), resets the banks and clears the lanes, the
        bus and the sequencer's window. Hit counters, gates, house states, scopes, the ring,
        the clock and the View keep what they hold. */
    void prepare (double sampleRate) noexcept;

    /** One block of buffer.getNumSamples() samples; see the class comment. The main bus is
        overwritten; lanes with their own outputs are added into `targets`. */
    void process (const State& state, juce::AudioBuffer<float>& buffer, const Transport& transport,
                  const Hit* hits, int hitCount, const multiout::Targets* targets) noexcept;

    /** Starts the drum of `lane` (0..7) in its house's bank; called by event dispatch. */
    void trigger (const State& state, int lane, float velocity, float pitch) noexcept;

    //==============================================================================
    // Message thread.

    /** The record switch: while armed, live drum hits of running blocks go into the ring. */
    void setRecordingArmed (bool armed) noexcept
    {
        // Relaxed: a lone flag read once per block; nothing else is published through it.
        recordingArmed.store (armed, std::memory_order_relaxed);
    }
    bool isRecordingArmed() const noexcept { return recordingArmed.load (std::memory_order_relaxed); }

    /** The consumer side of the step-recording ring. */
    RecordRing& getRecordRing() noexcept { return ring; }

    /** Copies the last published View; spins while the audio thread publishes. */
    void copyView (View& out) const noexcept;

    /** The View's `running`, read under the lock. */
    bool isRunning() const noexcept;

    /** For readers that want only part of the View: hold the lock only for the read. */
    juce::SpinLock& getDisplayLock() const noexcept { return displayLock; }
    const View& getView() const noexcept { return view; }

    /** Tests only; never while a block runs. */
    void setTestVoice (TestVoice* voice) noexcept { testVoice = voice; }

    //==============================================================================
    // Read-only probes (tests, benchmark).
    double getSampleRate() const noexcept { return sampleRate; }
    const EventList& blockEvents() const noexcept { return events; }
    const Sequencer& sequencer() const noexcept { return seq; }
    const LaneRecord& lane (int l) const noexcept { return lanes[juce::jlimit (0, 7, l)]; }
    const Gate& gate (int l) const noexcept { return gates[juce::jlimit (0, 7, l)]; }
    const ScopeRecord& scopeRecord (int l) const noexcept { return scopes[juce::jlimit (0, 7, l)]; }
    int laneAt (int rank) const noexcept { return laneOrder[juce::jlimit (0, 7, rank)]; }
    const yemba::Engine& yembaBank() const noexcept { return yembaVoices; }
    const zuntar::Engine& zuntarBank() const noexcept { return zuntarVoices; }
    const mavessa::Engine& mavessaBank() const noexcept { return mavessaVoices; }
    const quelimar::Engine& quelimarBank() const noexcept { return quelimarVoices; }
    const yemba::State& yembaState() const noexcept { return yembaHouse; }
    const zuntar::State& zuntarState() const noexcept { return zuntarHouse; }
    const mavessa::State& mavessaState() const noexcept { return mavessaHouse; }
    const quelimar::State& quelimarState() const noexcept { return quelimarHouse; }
    const Bus& bus() const noexcept { return mainBus; }
    float bassPanLeft() const noexcept { return bassPan[0]; }
    float bassPanRight() const noexcept { return bassPan[1]; }

private:
    double sampleRate = 48000.0;

    yemba::Engine yembaVoices;
    zuntar::Engine zuntarVoices;
    mavessa::Engine mavessaVoices;
    quelimar::Engine quelimarVoices;

    yemba::State yembaHouse {};
    zuntar::State zuntarHouse {};
    mavessa::State mavessaHouse {};
    quelimar::State quelimarHouse {};

    LaneRecord lanes[8];
    int laneOrder[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    int laneRank[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    int laneHouse[8] = {};
    int laneDrum[8] = { 0, 1, 2, 3, 4, 5, 6, 7 };
    /** A lane's sound, box and knob slots as setUpLanes last read them (bit for bit). */
    struct LaneInputs
    {
        float slots[2 + kNumVoiceKnobs] = {};
        bool known = false;
    };
    LaneInputs laneInputs[8];
    /** The state of the last block, once there was one. */
    State seenState {};
    bool stateSeen = false;
    ScopeRecord scopes[8];
    Gate gates[8];
    LaneGates laneGates;
    float gateTarget[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };

    /** A lane's (or, last, the bass's) level and pan and the gains they give. */
    struct PanFor
    {
        float level = std::numeric_limits<float>::quiet_NaN(), pan = 0.0f;
        float left = 0.0f, right = 0.0f;
    };
    PanFor panFor[9];

    Sequencer seq;
    Bus mainBus;
    float bassPan[2] = {};
    float bassTarget[2] = {};

    std::atomic<bool> recordingArmed { false };
    RecordRing ring;
    EventList events;

    mutable juce::SpinLock displayLock;
    View view;
    float peakHold = 0.0f;
    /** How far the peak hold and the flashes fall over a block of `samples` at `rate`. */
    struct BlockFalls
    {
        int samples = -1;
        double rate = 0.0;
        float peak = 1.0f, flash = 1.0f;
    };
    BlockFalls falls;
    /** The bass note the view last showed and the pitch it was read from. */
    struct ShownNote
    {
        float frequency = 0.0f;
        int note = -1;
    };
    ShownNote shownNote;

    TestVoice* testVoice = nullptr;

    /** Which lanes sound in the sample loop, and from where the others' silence is owed. */
    struct QuietLanes
    {
        unsigned live = 0;  // bit r: the lane of rank r sounds
        int from[8] = {};   // per lane: first silent sample not caught up yet
        int bassFrom = 0;   // the same for the bass while it rests
        unsigned banks[8] = {}; // per lane: bit b, bank b's voice sounds (bit 4: the test voice)
    };
    static constexpr unsigned kAllBanks = 15u;
    /** Which banks sounded on each lane at the end of the last block (quiet.banks then). */
    struct BanksLeft
    {
        unsigned banks[8] = {};
        bool known = false;
    };
    BanksLeft banksLeft;

    /** The samples of one chunk of the block: what each lane's banks gave, and the mix. */
    static constexpr int kChunk = dsp::kLongestRun;
    struct Chunk
    {
        float lane[8][kChunk] = {};
        int liveFor[8] = {}; // per lane: samples of the chunk it sounded for
    };
    Chunk chunk;
    float mixLeft[kChunk] = {}, mixRight[kChunk] = {};
    float bassChunk[kChunk] = {}; // the bass's samples of the chunk
    /** Renders the sounding voices of every bank for the chunk's `m` samples. */
    void renderBanks (int m) noexcept;
    /** renderBanks, for the baseline instruction set and for AVX2. */
    void renderBanksPlain (int m) noexcept;
    void renderBanksWide (int m) noexcept;
    VARO_ALWAYS_INLINE void renderVoices (int m) noexcept;
    /** The mix of the chunk's `m` samples (which start at sample `at` of the block) set to
        zero, then each live lane in lane order through mixSamples; a lane whose banks fell
        silent in the chunk leaves the live lanes. */
    void mixLanes (int at, int m, const multiout::Targets* targets, float panStep, float meterFall) noexcept;
    /** mixLanes, for the baseline instruction set and for AVX2. */
    void mixLanesPlain (int at, int m, const multiout::Targets* targets, float panStep, float meterFall) noexcept;
    void mixLanesWide (int at, int m, const multiout::Targets* targets, float panStep, float meterFall) noexcept;
    VARO_ALWAYS_INLINE void mixLive (int at, int m, const multiout::Targets* targets, float panStep,
                                     float meterFall) noexcept;
    /** The lane's first `count` samples of the chunk through gate, meter, scope and pan, into
        its own output or the mix. */
    VARO_ALWAYS_INLINE void mixSamples (int lane, int at, int count, const multiout::Targets* targets, float panStep,
                                        float meterFall) noexcept;
    /** Which of the banks in `among` sound on the lane, and the test voice. */
    unsigned banksSounding (int lane, unsigned among) const noexcept;
    QuietLanes quiet;

    void setUpGates (const State& state) noexcept;
    void setUpLanes (const State& state) noexcept;
    void sortLanes() noexcept;
    /** Returns the lanes (bit l: lane l) whose voice was cut for a new drum. */
    unsigned switchDrums() noexcept;
    void appendHits (const Hit* hits, int hitCount, int n) noexcept;
    void beginBlock (const State& state) noexcept;
    void dispatch (const State& state, const Event& e, int sample) noexcept;
    void catchUpLane (int lane, int sample) noexcept;
    void catchUpBass (int sample) noexcept;
    void clearLanesAndBus() noexcept;
    void recover (juce::AudioBuffer<float>& buffer, const multiout::Targets* targets, int n) noexcept;
    void publish (const State& state, int n, float blockPeak) noexcept;

    JUCE_DECLARE_NON_COPYABLE (Engine)
};

} // namespace varo::orvata

#pragma once

namespace varo::orvata
{

/** The block's transport as the processor sees it: the host's play head, or in the standalone
    application the instrument's own play flag and tempo slot. */
struct Transport
{
    bool hostSync = true;     // false only in the standalone application: the engine keeps its own clock
    bool playing = false;
    double bpm = 120.0;       // quarter notes per minute; 1 or less (or NaN) plays at 120
    double ppqPosition = 0.0; // quarter notes; read only with host sync
    int beatsPerBar = 4;      // not read by the engine

    // The host's loop, when it reports one that is on (quarter notes; read only with host
    // sync): a block that runs past the loop's end goes on from its start at that sample, as
    // the host plays it, whether or not the host splits its block there.
    bool looping = false;
    double loopStart = 0.0;
    double loopEnd = 0.0;
};

/** Not a lane: a hit here stops every voice at its offset, each with its declick, and closes
    the bass's gate (MIDI's all sound off). */
constexpr int kSilenceLane = 64;

/** One timed event from the caller: a MIDI note, an audition. At most kMaxHits a block. */
struct Hit
{
    int sampleOffset = 0; // clamped into the block by the engine
    int lane = 0;         // 0..7 a drum lane, 8 the bass, kSilenceLane; anything else is dropped
    float velocity = 1.0f;
    float pitch = 0.0f;   // drums: semitones; bass: MIDI note number
    int length = 1;       // bass only: samples; -1 held until its note-off
    bool live = false;    // played live: recorded into the pattern while recording is armed
};

/** Hits and events the engine takes in one block. */
constexpr int kMaxHits = 512;

} // namespace varo::orvata

namespace varo::multiout
{

/** Where each lane's own stereo output is: `channels[L]` its left channel, `channels[L + 8]` its
    right one. A null left channel sends the lane to the main bus; a null right channel with a
    left one gets the lane's mono sum. The caller clears every channel it hands out. */
struct Targets
{
    static constexpr int kLanes = 8;
    float* channels[2 * kLanes] = {};

    float* left (int lane) const noexcept { return channels[lane]; }
    float* right (int lane) const noexcept { return channels[lane + kLanes]; }
};

} // namespace varo::multiout

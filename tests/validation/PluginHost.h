#pragma once

// What every validation test needs to drive the built instrument as a host does: loading it in
// either format, a moving transport, a player of random notes, the instrument's own parameters
// found by id, and a check of every output sample.

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace validation
{

/** Loudest output any setting may give, in full-scale units. Eight lanes and the bass at full
    level, driven, through the bus at +12 dB stay far below it; a value above it is a fault
    (a filter blowing up, a gain that is not a gain). */
constexpr float kSanePeak = 32.0f;

/** Loads the built plug-in of `format` ("VST3" or "LV2"); null with `error` set on failure. */
std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& format, double rate, int block,
                                                       juce::String& error);

/** The instrument's own parameters in the order of hosted::kParameterIds (the 371 state slots,
    then the pad axes); an entry is null when the host does not show that id. */
std::vector<juce::AudioProcessorParameter*> ourParameters (juce::AudioPluginInstance& plugin, const juce::String& format);

/** Index of `id` in hosted::kParameterIds, -1 when it is none of ours. */
int indexOfId (const char* id);

/** A transport at a fixed tempo that moves on with every block the test renders. */
class HostPlayHead : public juce::AudioPlayHead
{
public:
    double bpm = 120.0, sampleRate = 48000.0;
    juce::int64 samplePosition = 0;
    bool playing = true;

    juce::Optional<PositionInfo> getPosition() const override;
};

/** Every output sample sorted: not a number, infinite, subnormal, and the peak of the rest. */
struct SignalReport
{
    long notANumber = 0, infinite = 0, subnormal = 0, samples = 0;
    float peak = 0.0f;

    void scan (const juce::AudioBuffer<float>& buffer, int numChannels, int numSamples);
    bool clean() const { return notANumber == 0 && infinite == 0 && subnormal == 0 && peak <= kSanePeak; }
    std::string describe() const;
};

/** Plays random notes as a keyboard player and a drum pad would: note-ons on every channel
    (channel 2 reaches the bass, the rest the drum map), each followed by its note-off. The same
    seed gives the same events for the same block sizes. */
class NotePlayer
{
public:
    NotePlayer (std::uint32_t seed, double sampleRate, double notesPerSecond = 12.0);

    /** Adds the events of the next `numSamples` samples to `midi`. */
    void fill (juce::MidiBuffer& midi, int numSamples);

private:
    struct Held
    {
        int channel, note;
        juce::int64 offAt;
    };

    juce::Random random;
    double chancePerSample;
    double rate;
    juce::int64 now = 0;
    std::vector<Held> held;
};

/** One loaded, prepared instance with its transport and buffers. */
struct Session
{
    Session (const juce::String& format, double rate, int block);
    ~Session();

    bool loaded() const { return plugin != nullptr; }

    /** Renders `numSamples` (at most the block size) with the MIDI of `player` if given, and
        adds every output sample to `report`. */
    void render (int numSamples, NotePlayer* player, SignalReport& report);

    /** Renders `blocks` whole blocks without notes. */
    void run (int blocks, SignalReport& report);

    juce::String format, error;
    double rate;
    int block;
    HostPlayHead head;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::vector<juce::AudioProcessorParameter*> params;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};

/** Writes a random pattern into every lane and the bass of all eight patterns and switches the
    sequencer and the bass on, playing pattern A. */
void programRandomPatterns (std::vector<juce::AudioProcessorParameter*>& params, juce::Random& random);

/** The host-format state block that hands `bytes` to the instrument's own state reader, built
    on a block `saved` from the same format (an LV2 state is text around the instrument's
    bytes, a VST3 one the host's XML around them). */
juce::MemoryBlock wrapOwnState (const juce::String& format, const juce::MemoryBlock& bytes, const juce::MemoryBlock& saved);

/** The instrument's own bytes inside a host-format state block. */
juce::MemoryBlock unwrapOwnState (const juce::String& format, const juce::MemoryBlock& saved);

/** Sets a parameter as a host's automation does: a gesture around a notified change. */
void automate (juce::AudioProcessorParameter& param, float normalised);

} // namespace validation

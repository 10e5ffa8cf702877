// The audio callback: MIDI filter, hits from notes and auditions, transport, real-time rules.

#include "processor/AllocationCounter.h"
#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"
#include "processor/GmDrumMap.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

using namespace varo::orvata;
using proctest::oneEvent;
using proctest::Rig;

namespace
{
// What a block should write into one entry of the hit list. In these tests drum hits have length 1
// and are live, held bass notes have length -1, and a bass audition carries its gate in samples.
struct Expected
{
    int lane;
    float velocity;
    float pitch;
    int length;
    bool live;
};

// Leaves out sampleOffset, so a test that cares about timing checks it separately. The label is
// added to each failure, because many callers loop over a table.
void expectHit (const Hit& h, const Expected& e, const std::string& what)
{
    EXPECT_EQ (h.lane, e.lane) << what;
    EXPECT_NEAR (h.velocity, e.velocity, 1.0e-6f) << what;
    EXPECT_FLOAT_EQ (h.pitch, e.pitch) << what;
    EXPECT_EQ (h.length, e.length) << what;
    EXPECT_EQ (h.live, e.live) << what;
}
} // namespace

// Sends all 128 notes through one rig and checks both the lookup function and the hit that the
// callback makes from it.
TEST (AudioCallback, GeneralMidiDrumNotesPlayTheirLanes)
{
    // note: lane, pitch offset; every note not listed plays nothing.
    const std::map<int, std::pair<int, float>> map {
        { 35, { 0, 0 } },  { 36, { 0, 0 } },  { 37, { 3, 0 } },  { 38, { 1, 0 } },  { 39, { 2, 0 } },
        { 40, { 1, 0 } },  { 41, { 4, -5 } }, { 42, { 5, 0 } },  { 43, { 4, -2 } }, { 44, { 5, 0 } },
        { 45, { 4, 0 } },  { 46, { 6, 0 } },  { 47, { 4, 3 } },  { 48, { 4, 7 } },  { 49, { 7, 0 } },
        { 50, { 4, 10 } }, { 51, { 7, 0 } },  { 52, { 7, 0 } },  { 53, { 7, 0 } },  { 55, { 7, 0 } },
        { 56, { 7, 0 } },  { 57, { 7, 0 } },  { 59, { 7, 0 } },
    };

    Rig rig;
    for (int note = 0; note < 128; ++note)
    {
        // Notes missing from the table must be unmapped as well as silent: 54 and 58 are gaps
        // inside the range, and everything below 35 or above 59 is outside it.
        const auto found = map.find (note);
        const auto drum = gmDrumMap (note);
        EXPECT_EQ (drum.mapped, found != map.end()) << note;

        // Marks the hit list before each block, so a lane of -99 afterwards means the block wrote
        // nothing there. Without it a hit from the previous note could pass for a new one.
        rig.markHits();
        auto midi = oneEvent (juce::MidiMessage::noteOn (10, note, (juce::uint8) 100), 7);
        rig.block (midi);
        const auto& h = rig.p().hits[0];
        if (found == map.end())
        {
            EXPECT_EQ (h.lane, -99) << "note " << note;
            continue;
        }
        // Note 41, for example, must give lane 4 at pitch -5 with velocity 100 / 127, about 0.787.
        expectHit (h, { found->second.first, 100.0f / 127.0f, found->second.second, 1, true }, "note " + std::to_string (note));
        EXPECT_EQ (h.sampleOffset, 7);
        EXPECT_EQ (rig.p().hits[1].lane, -99);
    }
}

// On the bass lane, 8, the pitch is the MIDI note itself and a velocity of 0 means release. That
// is why the quietest note-on is lifted: 1 / 127 is about 0.008 and becomes 0.01, while 2 / 127,
// about 0.016, is left alone.
TEST (AudioCallback, ChannelTwoPlaysTheBassWhileItIsOn)
{
    struct Case
    {
        const char* what;
        bool bassOn;
        juce::MidiMessage message;
        bool hit;
        Expected expected;
    };
    const Case cases[] = {
        { "note-on, bass on", true, juce::MidiMessage::noteOn (2, 40, (juce::uint8) 127), true, { 8, 1.0f, 40, -1, false } },
        { "velocity 1 is lifted to 0.01", true, juce::MidiMessage::noteOn (2, 40, (juce::uint8) 1), true, { 8, 0.01f, 40, -1, false } },
        { "velocity 2 stays", true, juce::MidiMessage::noteOn (2, 40, (juce::uint8) 2), true, { 8, 2.0f / 127.0f, 40, -1, false } },
        { "note-off ends the note", true, juce::MidiMessage::noteOff (2, 40, (juce::uint8) 64), true, { 8, 0.0f, 40, -1, false } },
        { "note-on velocity 0 ends it", true, juce::MidiMessage::noteOn (2, 40, (juce::uint8) 0), true, { 8, 0.0f, 40, -1, false } },
        { "a drum note on channel 2 is a bass note", true, juce::MidiMessage::noteOn (2, 36, (juce::uint8) 127), true, { 8, 1.0f, 36, -1, false } },
        { "bass off: the kick", false, juce::MidiMessage::noteOn (2, 36, (juce::uint8) 127), true, { 0, 1.0f, 0, 1, true } },
        { "bass off: a note-off does nothing", false, juce::MidiMessage::noteOff (2, 36, (juce::uint8) 0), false, {} },
        { "bass off: an unmapped note does nothing", false, juce::MidiMessage::noteOn (2, 70, (juce::uint8) 90), false, {} },
        { "channel 3 is no bass", true, juce::MidiMessage::noteOn (3, 36, (juce::uint8) 127), true, { 0, 1.0f, 0, 1, true } },
        { "a controller on channel 2", true, juce::MidiMessage::controllerEvent (2, 7, 100), false, {} },
    };

    for (const auto& c : cases)
    {
        // A fresh rig for each case, so a bass note still held from one case cannot add a release
        // to the next.
        Rig rig;
        rig.set (slot::bassOn, c.bassOn ? 1.0f : 0.0f);
        rig.markHits();
        auto midi = oneEvent (c.message);
        rig.block (midi);
        if (c.hit)
            expectHit (rig.p().hits[0], c.expected, c.what);
        else
            EXPECT_EQ (rig.p().hits[0].lane, -99) << c.what;
    }
}

TEST (AudioCallback, ListenChannelFiltersWhatEveryLaterStepSees)
{
    Rig rig;
    // Listening to one channel drops the others before the bass or drum mapping runs; 0 listens to
    // all of them, as the program change on channel 5 shows further down.
    rig.p().channel = 10;

    rig.markHits();
    auto bass = oneEvent (juce::MidiMessage::noteOn (2, 40, (juce::uint8) 100));
    rig.block (bass);
    EXPECT_EQ (rig.p().hits[0].lane, -99) << "channel 2 never reaches the bass while listening to 10";

    auto kick = oneEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100));
    rig.block (kick);
    EXPECT_EQ (rig.p().hits[0].lane, 0);

    // System messages always pass; program changes reach the MIDI map only while allowed.
    rig.p().channel = 0;
    auto program = oneEvent (juce::MidiMessage::programChange (5, 9));
    rig.block (program);
    // Reading with exchange puts -1 back, so the later check for -1 proves that the second program
    // change was blocked and is not fooled by this one.
    EXPECT_EQ (rig.p().midiMap->programChange.exchange (-1), 9);

    rig.p().programChange = false;
    juce::MidiBuffer mixed;
    // The blocked program change comes first in the buffer, so the test also shows that dropping
    // it does not disturb the note behind it, which keeps its offset of 3.
    mixed.addEvent (juce::MidiMessage::programChange (1, 4), 0);
    mixed.addEvent (juce::MidiMessage::noteOn (10, 38, (juce::uint8) 100), 3);
    rig.markHits();
    rig.block (mixed);
    EXPECT_EQ (rig.p().midiMap->programChange.load(), -1);
    EXPECT_EQ (rig.p().hits[0].lane, 1);
    EXPECT_EQ (rig.p().hits[0].sampleOffset, 3);
    EXPECT_TRUE (mixed.isEmpty()) << "no MIDI leaves the instrument";
}

// The hit list holds 512 entries and MIDI fills it first. Auditions that find no room must still
// be cleared, or they would sound late in a following block.
TEST (AudioCallback, AtMost512HitsAndAuditionsAreConsumedWhenFull)
{
    Rig rig;
    juce::MidiBuffer midi;
    // The offsets wrap at the block size, so all 600 notes fall inside one block and 88 of them
    // exceed the limit.
    for (int i = 0; i < 600; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100), i % Rig::kBlock);
    for (int lane = 0; lane < 8; ++lane)
        rig.p().auditions[(size_t) lane] = 0.7f;
    rig.p().bassAudition = 40;

    rig.block (midi);
    EXPECT_EQ (rig.probe.startCount, 512);
    // Lanes 1 to 7 and the bass were also requested, so any lane other than 0 here would mean an
    // audition had pushed in among the notes.
    for (int i = 0; i < rig.probe.startCount; ++i)
        ASSERT_EQ (rig.probe.starts[i].lane, 0) << "only MIDI hits fit";
    for (auto& a : rig.p().auditions)
        EXPECT_EQ (a.load(), 0.0f);
    EXPECT_EQ (rig.p().bassAudition.load(), -1);
    EXPECT_TRUE (midi.isEmpty());
}

// A request of 0 means nothing is waiting. Otherwise the sign is dropped and the size capped at 1,
// so -7 plays at 1.0, while NaN and the infinities play nothing but are still consumed.
TEST (AudioCallback, AuditionsBecomeHitsWithSaneValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        float request;
        bool plays;
        float velocity;
    };
    const Case cases[] = {
        { 0.8f, true, 0.8f }, { -0.8f, true, 0.8f }, { 3.0f, true, 1.0f }, { -7.0f, true, 1.0f },
        { 0.0f, false, 0.0f }, { nan, false, 0.0f }, { inf, false, 0.0f }, { -inf, false, 0.0f },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.markHits();
        // Stored straight into the atomic, past auditionLane, so the callback's own check of the
        // value is what gets tested.
        rig.p().auditions[3] = c.request;
        rig.block();
        EXPECT_EQ (rig.p().auditions[3].load(), 0.0f) << "consumed";
        if (c.plays)
            expectHit (rig.p().hits[0], { 3, c.velocity, 0, 1, true }, "request " + std::to_string (c.request));
        else
            EXPECT_EQ (rig.p().hits[0].lane, -99) << c.request;
    }

    // The views' own calls keep a request sane before it is stored.
    Rig rig;
    // Lane 12 is clamped to 7 and the velocity 2.0 to 1.0. NaN is stored as 0, which is the same
    // as no request.
    rig.p().auditionLane (12, 2.0f);
    EXPECT_EQ (rig.p().auditions[7].load(), 1.0f);
    rig.p().auditionLane (0, nan);
    EXPECT_EQ (rig.p().auditions[0].load(), 0.0f);
    rig.p().auditionBass (300);
    EXPECT_EQ (rig.p().bassAudition.load(), 127);
    // A negative note becomes 0 and not -1, because -1 is the value that means no bass audition is
    // waiting.
    rig.p().auditionBass (-5);
    EXPECT_EQ (rig.p().bassAudition.load(), 0);
}

// The gate is a quarter of the sample rate: 12000 samples at the rig's 48000, and 11025 once the
// host reports 44100.
TEST (AudioCallback, BassAuditionIsAQuarterSecondEvenBeforeTheHostGivesARate)
{
    // prepareToPlay alone sets no host rate: the engine's rate gives the gate.
    {
        Rig rig;
        ASSERT_EQ (rig.p().getSampleRate(), 0.0);
        rig.set (slot::bassOn, 0.0f); // the switch is not consulted
        // Out of range on purpose, to show that the callback itself clamps the note to 127.
        rig.p().bassAudition = 200;
        rig.markHits();
        rig.block();
        expectHit (rig.p().hits[0], { 8, 0.85f, 127, 12000, false }, "no host rate");
        EXPECT_EQ (rig.view().bassNote, 127);

        for (int b = 0; b < 30; ++b) // 15360 samples, past the gate and the release
            rig.block();
        EXPECT_EQ (rig.view().bassNote, -1) << "the note ends";
    }
    {
        Rig rig;
        rig.p().setRateAndBufferSizeDetails (44100.0, Rig::kBlock);
        rig.p().bassAudition = 45;
        rig.block();
        EXPECT_EQ (rig.p().hits[0].length, 11025);
    }
}

// A held bass note has no length of its own and would sound for ever if its note-off were filtered
// out or ignored. The three cases take the note-off away by the switch, take it away by the
// channel, and let it through.
TEST (AudioCallback, AHeldBassNoteIsReleasedWhenItsNoteOffCanNoLongerArrive)
{
    struct Case
    {
        const char* what;
        bool switchBassOff;
        int newChannel;
    };
    const Case cases[] = {
        { "bass switched off", true, 0 },
        { "listening to channel 10", false, 10 },
        { "listening to channel 2", false, 2 },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.set (slot::bassOn, 1.0f);
        auto on = oneEvent (juce::MidiMessage::noteOn (2, 43, (juce::uint8) 100));
        rig.block (on);
        EXPECT_EQ (rig.view().bassNote, 43) << c.what;

        if (c.switchBassOff)
            rig.set (slot::bassOn, 0.0f);
        rig.p().channel = c.newChannel;
        rig.markHits();
        // The note-off arrives in the same block that first sees the new setting, which is where a
        // double release could occur; the second entry must therefore stay unwritten.
        auto off = oneEvent (juce::MidiMessage::noteOff (2, 43));
        rig.block (off);
        // Either the processor releases the note (the note-off is filtered or ignored) or the
        // note-off itself arrives: one bass note-off either way.
        expectHit (rig.p().hits[0], { 8, 0.0f, 43, -1, false }, c.what);
        EXPECT_EQ (rig.p().hits[1].lane, -99) << c.what;

        // Gives the release time to die away before asking which note sounds.
        for (int b = 0; b < 10; ++b)
            rig.block();
        EXPECT_EQ (rig.view().bassNote, -1) << c.what;

        // A further block must not repeat the release, so the processor has to forget the held
        // note once it has let it go.
        rig.markHits();
        rig.block();
        EXPECT_EQ (rig.p().hits[0].lane, -99) << c.what << ": released once";
    }
}

// Following the host takes both a playing transport and a quarter-note position. The tempo is
// judged separately: 100 is kept although the position is missing, but 0.5, or no position
// information at all, gives 120.
TEST (AudioCallback, TransportFollowsTheHostAndFeedsThePadClock)
{
    struct Case
    {
        const char* what;
        bool hasPosition, hasPpq, hasBpm, playing;
        double bpm, ppq;
        double padTempo;
        bool follow;
    };
    const Case cases[] = {
        { "playing host", true, true, true, true, 128.0, 6.5, 128.0, true },
        { "slow tempo: pad clock at 120", true, true, true, true, 0.5, 1.0, 120.0, true },
        { "no quarter-note position: stopped", true, false, true, true, 100.0, 0.0, 100.0, false },
        { "no position at all", false, false, false, true, 100.0, 0.0, 120.0, false },
        { "stopped host", true, true, true, false, 90.0, 2.0, 90.0, false },
    };
    for (const auto& c : cases)
    {
        Rig rig;
        proctest::FakePlayHead head;
        head.hasPosition = c.hasPosition;
        head.hasPpq = c.hasPpq;
        head.hasBpm = c.hasBpm;
        head.playing = c.playing;
        head.bpm = c.bpm;
        head.ppq = c.ppq;
        rig.p().setPlayHead (&head);
        rig.block();
        EXPECT_DOUBLE_EQ (rig.p().pad->hostTempo.load(), c.padTempo) << c.what;
        EXPECT_DOUBLE_EQ (rig.p().pad->hostPosition.load(), c.hasPpq ? c.ppq : 0.0) << c.what;
        EXPECT_EQ (rig.p().pad->hostPlaying.load(), c.follow) << c.what;
        // The play head is declared after the rig and so is destroyed first; detaching it keeps
        // the processor from holding a dangling pointer.
        rig.p().setPlayHead (nullptr);
    }
}

TEST (AudioCallback, StandaloneKeepsItsOwnClock)
{
    // The wrapper type is picked up when a processor is constructed, so it is set just before the
    // rig and put back straight after. Left in place, it would make later processors standalone
    // too.
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    Rig rig;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    ASSERT_EQ (rig.p().wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    proctest::FakePlayHead head; // whatever a play head says
    head.bpm = 128.0;
    head.playing = true;
    rig.p().setPlayHead (&head);
    rig.set (slot::tempo, 101.0f);
    rig.block();
    // The tempo comes from the parameter, 101, and not from the play head's 128. The tolerance
    // allows for the trip through the normalised parameter value.
    EXPECT_NEAR (rig.p().pad->hostTempo.load(), 101.0, 1.0e-3);
    EXPECT_FALSE (rig.p().pad->hostPlaying.load());
    EXPECT_FALSE (rig.view().running);

    rig.set (slot::seqOn, 1.0f);
    // The sequencer now runs on the processor's own play flag, yet hostPlaying stays false, since
    // no host is being followed.
    rig.p().standalonePlaying = true;
    rig.block();
    EXPECT_TRUE (rig.view().running);
    EXPECT_FALSE (rig.p().pad->hostPlaying.load());
    rig.p().setPlayHead (nullptr);
}

TEST (AudioCallback, APatternPlaysInTimeWithTheHost)
{
    Rig rig;
    // Starts from the processor's present state and clears both masks of every lane and pattern,
    // so the only steps left are the two set below.
    State s = rig.p().state;
    for (int lane = 0; lane < 8; ++lane)
        for (int pattern = 0; pattern < 8; ++pattern)
        {
            s[(size_t) stepsSlot (lane, pattern)] = 0.0f;
            s[(size_t) stepsSlot (lane, pattern) + 1] = 0.0f;
        }
    s[(size_t) stepsSlot (0, 0)] = (float) (1 | (1 << 4)); // steps 1 and 5
    s[slot::seqOn] = 1.0f;
    s[slot::rate] = 2.0f; // sixteenths
    s[slot::swing] = 0.0f;
    s[slot::length] = 16.0f;
    s[slot::play] = 0.0f; // pattern A
    rig.p().setValues (s, "TEST");

    proctest::FakePlayHead head;
    head.bpm = 120.0;
    rig.p().setPlayHead (&head);
    std::vector<long> kicks;
    for (int b = 0; b < 60; ++b) // 30720 samples: past the second beat at 24000
    {
        // Samples divided by the rate give seconds, and 120 BPM is two quarter notes a second, so
        // the position moves exactly with the audio blocks.
        head.ppq = (double) (b * Rig::kBlock) / Rig::kRate * 2.0;
        // The probe's list grows across blocks, so only entries past the old count belong to this
        // one. Their sample is relative to the block and needs the block's start added.
        const int before = rig.probe.startCount;
        rig.block();
        for (int i = before; i < rig.probe.startCount; ++i)
            if (rig.probe.starts[i].lane == 0)
                kicks.push_back ((long) b * Rig::kBlock + rig.probe.starts[i].sample);
    }
    rig.p().setPlayHead (nullptr);
    // Step 5 lies four sixteenths, or one quarter note, after step 1: half a second, or 24000
    // samples. That falls in block 46, which starts at 23552, at sample 448. The pattern would
    // repeat only at 96000, after the loop has ended.
    EXPECT_EQ (kicks, (std::vector<long> { 0, 24000 }));
}

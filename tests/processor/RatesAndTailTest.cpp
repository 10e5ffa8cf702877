// The sound through the processor at every sample rate a host may run it at, and how long it
// rings after its last hit against the tail it declares.

#include "processor/ProcessorRig.h"

#include "model/Catalogue.h"
#include "model/OrvataParams.h"
#include "presets/FactoryPresets.h"
#include "voices/VoiceMeasures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace varo::orvata;
using proctest::Rig;

namespace
{
// The General MIDI note that plays each lane at its own pitch.
constexpr int kLaneNote[8] = { 36, 38, 39, 37, 45, 42, 46, 49 };

/** One processor at `rate` with every lane's steps and the bus's colour out of the way: lane L
    plays drum L of `house` in the house's home box. */
void setUp (Rig& rig, double rate, int house)
{
    rig.p().prepareToPlay (rate, 512);
    rig.set (slot::seqOn, 0.0f);
    rig.set (slot::bassOn, 0.0f);
    rig.set (slot::heat, 0.0f);
    rig.set (slot::press, 0.0f);
    rig.set (slot::tilt, 0.0f);
    rig.set (slot::output, 0.0f);
    for (int lane = 0; lane < 8; ++lane)
    {
        rig.set (soundSlot (lane), (float) (house * 8 + lane));
        rig.set (boxSlot (lane), (float) kHouseHomeBox[house]);
    }
}

/** `hits` strikes of `lane` at full velocity, each once the one before has died away (or after
    `longest` seconds), as the main bus's left channel. With `hits` 0: as many as it takes to
    hear a second of the drum, at least four, so that its noise is heard long enough to weigh
    its level; `hits` then holds how many it took. */
std::vector<float> strikes (Rig& rig, int lane, double rate, double longest, int& hits)
{
    std::vector<float> out;
    const bool counting = hits == 0;
    for (int h = 0; counting ? (h < 4 || (h < 64 && (double) out.size() < 3.0 * rate)) : h < hits; ++h)
    {
        auto midi = proctest::oneEvent (juce::MidiMessage::noteOn (10, kLaneNote[lane], (juce::uint8) 127));
        for (long long done = 0; done < (long long) (longest * rate); done += 512)
        {
            rig.block (midi, 512);
            midi.clear();
            float peak = 0.0f;
            for (int i = 0; i < 512; ++i)
            {
                out.push_back (rig.buffer.getSample (0, i));
                peak = std::max (peak, std::abs (rig.buffer.getSample (0, i)));
            }
            if (done > (long long) (0.02 * rate) && peak < 1.0e-5f)
                break;
        }
        if (counting)
            hits = h + 1;
    }
    return out;
}
} // namespace

TEST (SampleRates, EveryDrumKeepsItsLoudnessAtEveryRate)
{
    // The noise in the snares, claps and hats keeps its power in every band of Hz at any rate,
    // as the tones do: each drum, heard as a loudness meter hears it below 20 kHz (and below
    // what the lower rate can hold), sounds within 1 LU of 48 kHz. At 22.05 kHz the hats and
    // the metal are not compared: they ring between 6 and 13 kHz, at and above that rate's
    // top, where its filters cannot follow them.
    const double rates[] = { 22050.0, 44100.0, 96000.0, 192000.0 };
    for (int house = 0; house < kNumHouses; ++house)
    {
        Rig rig;
        rig.processor->engine.setTestVoice (nullptr);
        setUp (rig, 48000.0, house);
        std::vector<float> at48[8];
        int hits[8] = {};
        for (int lane = 0; lane < 8; ++lane)
            at48[lane] = strikes (rig, lane, 48000.0, 1.5, hits[lane]);

        for (const double rate : rates)
        {
            setUp (rig, rate, house);
            const double band = std::min (20000.0, 0.45 * std::min (rate, 48000.0));
            for (int lane = 0; lane < (rate < 44100.0 ? 5 : 8); ++lane)
            {
                const double here = varo::tests::weightedLoudness (strikes (rig, lane, rate, 1.5, hits[lane]), rate, band);
                const double there = varo::tests::weightedLoudness (at48[lane], 48000.0, band);
                EXPECT_NEAR (here - there, 0.0, 1.0) << "house " << house << ", drum " << lane << " at " << rate << " Hz";
            }
        }
    }
}

namespace
{
/** Seconds from the start of the block after `lastHit` blocks of 512 to the last sample of the
    main bus at or above -60 dBFS, rendering `seconds` from there. */
double ringAfter (Rig& rig, juce::MidiBuffer first, proctest::FakePlayHead* head, int lastHit, double seconds)
{
    long long lastLoud = -1, done = 0;
    const long long total = (long long) lastHit * 512 + (long long) (seconds * Rig::kRate);
    for (; done < total; done += 512)
    {
        if (head != nullptr)
        {
            head->playing = done < (long long) lastHit * 512;
            head->ppq = (double) done / Rig::kRate * 2.0;
        }
        rig.block (first, 512);
        first.clear();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                if (std::abs (rig.buffer.getSample (c, i)) >= 0.001f)
                    lastLoud = std::max (lastLoud, done + i);
    }
    return (double) (lastLoud + 1 - (long long) lastHit * 512) / Rig::kRate;
}
} // namespace

TEST (Tail, TheDeclaredTailOutlastsTheLongestRings)
{
    const double tail = VaroOrvataProcessor().getTailLengthSeconds();

    // A factory kit that rings long, stopped after two bars at 120 BPM.
    {
        Rig rig;
        rig.processor->engine.setTestVoice (nullptr);
        for (const auto& preset : getFactoryPresets())
            if (preset.name == "CONCRETE PSALM")
                for (int i = 0; i < kNumParams; ++i)
                    rig.set (i, preset.state[(size_t) i]);
        proctest::FakePlayHead head;
        rig.p().setPlayHead (&head);
        const double ring = ringAfter (rig, {}, &head, 375, tail + 1.0); // 192000 samples: two bars
        rig.p().setPlayHead (nullptr);
        EXPECT_GT (ring, 3.0);
        EXPECT_LT (ring, tail);
    }

    // Drums that ring their longest: decay at its top, the press and the output gain at theirs.
    struct Case
    {
        int house, box, lane;
        bool shapesUp;
    };
    const Case cases[] = { { 2, 23, 0, false }, { 2, 19, 2, true }, { 0, 9, 2, true }, { 1, 10, 7, true } };
    for (const auto& c : cases)
    {
        Rig rig;
        rig.processor->engine.setTestVoice (nullptr);
        rig.set (soundSlot (c.lane), (float) (c.house * 8 + c.lane));
        rig.set (boxSlot (c.lane), (float) c.box);
        for (int k : { kDecay, kTone, kShapeA, kShapeB })
            if (k == kDecay || c.shapesUp)
                rig.set (laneSlot (c.lane, k), getParamSpec (laneSlot (c.lane, k)).max);
        rig.set (slot::press, 1.0f);
        rig.set (slot::output, getParamSpec (slot::output).max);
        const double ring = ringAfter (rig, proctest::oneEvent (juce::MidiMessage::noteOn (10, kLaneNote[c.lane], (juce::uint8) 127)), nullptr, 0, tail + 1.0);
        EXPECT_LT (ring, tail) << "house " << c.house << ", box " << c.box << ", lane " << c.lane;
    }
}

// The sound through the processor at every sample rate a host may run it at, and how long it
// rings after its last hit against the tail it declares.

#include "processor/ProcessorRig.h"

#include "model/Catalogue.h"
#include "model/OrvataParams.h"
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

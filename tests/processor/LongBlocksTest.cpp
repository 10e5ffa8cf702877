// A host block longer than the one it prepared: played as the pieces of the prepared length a
// host splitting its block would send, with each piece's MIDI and position, and no allocation.

#include "processor/AllocationCounter.h"
#include "processor/ProcessorRig.h"

#include "model/OrvataParams.h"

#include <gtest/gtest.h>

using namespace varo::orvata;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kPrepared = 64;
constexpr int kLong = 8192;

/** A processor playing a busy kit from the host's transport, prepared for short blocks. */
struct Player
{
    std::unique_ptr<VaroOrvataProcessor> processor = std::make_unique<VaroOrvataProcessor>();
    proctest::FakePlayHead head;

    Player()
    {
        processor->loadFactoryPreset (2);
        for (auto [slotIndex, value] : { std::pair { slot::seqOn, 1.0f }, std::pair { slot::bassOn, 1.0f } })
        {
            auto* p = processor->slotParams[(size_t) slotIndex];
            p->setValueNotifyingHost (p->convertTo0to1 (value));
        }
        head.bpm = 133.0;
        head.ppq = 3.75;
        processor->setPlayHead (&head);
        processor->prepareToPlay (kRate, kPrepared);
    }
};

/** Notes for the drums and the bass, some past the prepared length, one before the block. */
juce::MidiBuffer notes (int from, int length)
{
    juce::MidiBuffer all, part;
    const std::pair<int, juce::MidiMessage> events[] = {
        { -5, juce::MidiMessage::noteOn (10, 36, (juce::uint8) 90) },
        { 10, juce::MidiMessage::noteOn (10, 38, (juce::uint8) 100) },
        { 100, juce::MidiMessage::noteOn (2, 40, (juce::uint8) 100) },
        { 1000, juce::MidiMessage::noteOff (2, 40) },
        { 4095, juce::MidiMessage::noteOn (10, 42, (juce::uint8) 70) },
        { 7000, juce::MidiMessage::noteOn (10, 46, (juce::uint8) 127) },
        { 9000, juce::MidiMessage::noteOn (10, 49, (juce::uint8) 60) },
    };
    for (const auto& [at, m] : events)
    {
        const int clamped = juce::jlimit (0, kLong - 1, at);
        if (clamped >= from && clamped < from + length)
            part.addEvent (m, clamped - from);
    }
    return part;
}
} // namespace

TEST (LongBlocks, ALongBlockPlaysAsThePreparedPiecesAHostWouldSend)
{
    Player whole, pieces;

    juce::AudioBuffer<float> out (2, kLong);
    out.clear();
    auto midi = notes (0, kLong);
    whole.processor->processBlock (out, midi);
    EXPECT_TRUE (midi.isEmpty());

    juce::AudioBuffer<float> split (2, kLong);
    for (int start = 0; start < kLong; start += kPrepared)
    {
        juce::AudioBuffer<float> piece (split.getArrayOfWritePointers(), 2, start, kPrepared);
        auto part = notes (start, kPrepared);
        pieces.head.ppq = 3.75 + (double) start / kRate * 133.0 / 60.0;
        pieces.processor->processBlock (piece, part);
    }

    float peak = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kLong; ++i)
        {
            ASSERT_EQ (out.getSample (c, i), split.getSample (c, i)) << "channel " << c << ", sample " << i;
            peak = std::max (peak, std::abs (out.getSample (c, i)));
        }
    EXPECT_GT (peak, 0.01f) << "the block played something";

    // The next block goes on from where the long one ended.
    whole.head.ppq = pieces.head.ppq = 3.75 + (double) kLong / kRate * 133.0 / 60.0;
    juce::AudioBuffer<float> a (2, kPrepared), b (2, kPrepared);
    juce::MidiBuffer none;
    whole.processor->processBlock (a, none);
    pieces.processor->processBlock (b, none);
    for (int i = 0; i < kPrepared; ++i)
        ASSERT_EQ (a.getSample (0, i), b.getSample (0, i)) << i;
}

TEST (LongBlocks, APieceAfterTheLoopsEndGoesOnFromItsStart)
{
    // The host loops beats 3 to 4 and does not split its block at the loop's end, which lies a
    // third of the way into the long block: the pieces after it play from beat 3 on, as the
    // 64-sample blocks of a host that wraps its position would.
    Player whole, pieces;
    for (auto* player : { &whole, &pieces })
    {
        player->head.loopStart = 3.0;
        player->head.loopEnd = 4.0;
    }

    juce::AudioBuffer<float> out (2, kLong);
    out.clear();
    juce::MidiBuffer none;
    whole.processor->processBlock (out, none);

    juce::AudioBuffer<float> split (2, kLong);
    for (int start = 0; start < kLong; start += kPrepared)
    {
        juce::AudioBuffer<float> piece (split.getArrayOfWritePointers(), 2, start, kPrepared);
        const double ppq = 3.75 + (double) start / kRate * 133.0 / 60.0;
        pieces.head.ppq = ppq >= 4.0 ? 3.0 + (ppq - 4.0) : ppq;
        juce::MidiBuffer nothing;
        pieces.processor->processBlock (piece, nothing);
    }

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kLong; ++i)
            ASSERT_EQ (out.getSample (c, i), split.getSample (c, i)) << "channel " << c << ", sample " << i;
    // The position the last piece played from, as the pad hears of it.
    EXPECT_EQ (whole.processor->pad->hostPosition.load(), pieces.head.ppq);
    EXPECT_LT (whole.processor->pad->hostPosition.load(), 3.2);
}

TEST (LongBlocks, ALongBlockAllocatesNothing)
{
    Player player;
    juce::AudioBuffer<float> out (2, kLong);
    auto midi = notes (0, kLong);
    midi.ensureSize (4096);
    player.processor->processBlock (out, midi);   // the first block may set things up

    if (! alloctest::countingAvailable())
        GTEST_SKIP() << "the sanitizer's runtime owns the allocator";
    auto again = notes (0, kLong);
    const alloctest::CountAllocations counter;
    player.processor->processBlock (out, again);
    EXPECT_EQ (counter.count(), 0);
}

// What a hostile or unlucky host does through the built plug-ins: blocks longer than it
// prepared, values that are no numbers, project data with bits flipped and trailers cut. The
// instrument never crashes, stays within its ranges and keeps playing what it should.

#include "validation/PluginHost.h"

#include "hosted/HostParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;

class HostFaults : public ::testing::TestWithParam<const char*>
{
};

juce::MemoryBlock saveOf (Session& s)
{
    juce::MemoryBlock m;
    s.plugin->getStateInformation (m);
    return m;
}

/** Every parameter the host sees finite and inside 0..1. */
::testing::AssertionResult withinRanges (const Session& s)
{
    for (size_t i = 0; i < s.params.size(); ++i)
        if (auto* p = s.params[i])
        {
            const float v = p->getValue();
            if (! (std::isfinite (v) && v >= 0.0f && v <= 1.0f))
                return ::testing::AssertionFailure() << hosted::kParameterIds[i] << " = " << v;
        }
    return ::testing::AssertionSuccess();
}

/** A session with random sounds and patterns, playing from the host's transport. */
void makeBusy (Session& s, juce::int64 seed)
{
    // The pad axes stay where they are: a moved axis moves its target at the pad's next tick,
    // on the plug-in's own timer, which would make what two sessions play depend on the clock.
    juce::Random random (seed);
    std::vector<juce::AudioProcessorParameter*> axes;
    for (const char* axis : { "padX", "padY", "padZ", "padW" })
        axes.push_back (s.params[(size_t) indexOfId (axis)]);
    for (auto* p : s.params)
    {
        const float value = random.nextFloat();
        if (p != nullptr && std::find (axes.begin(), axes.end(), p) == axes.end())
            automate (*p, value);
    }
    programRandomPatterns (s.params, random);
    for (const char* quiet : { "kickMute", "output" })
        if (auto* p = s.params[(size_t) indexOfId (quiet)])
            automate (*p, juce::String (quiet) == "output" ? 0.6f : 0.0f);
    s.head.bpm = 128.0;
}
} // namespace

TEST_P (HostFaults, ABlockLongerThanPreparedPlaysAsItsPreparedPieces)
{
    // Prepared for 64 samples, sent 8192 at once: what a host that splits its blocks would
    // have heard, sample for sample, and no memory touched past the prepared buffers.
    constexpr int kPrepared = 64, kLong = 8192;
    Session whole (GetParam(), kRate, kPrepared), pieces (GetParam(), kRate, kPrepared);
    ASSERT_TRUE (whole.loaded() && pieces.loaded()) << whole.error << pieces.error;
    makeBusy (whole, 77);
    makeBusy (pieces, 77);
    // The values reach the instrument through the host's and the plug-in's own threads, at times
    // of their own: the sessions settle stopped and silent, so that what rings when the two start
    // playing cannot depend on when a value landed, until both hold the same state (a loaded
    // machine may take longer than the usual few rounds).
    SignalReport report;
    for (auto* s : { &whole, &pieces })
        s->head.playing = false;
    for (int round = 0; round < 50; ++round)
    {
        for (auto* s : { &whole, &pieces })
            s->run (8, report);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        if (round >= 7 && unwrapOwnState (GetParam(), saveOf (whole)) == unwrapOwnState (GetParam(), saveOf (pieces)))
            break;
    }
    ASSERT_EQ (unwrapOwnState (GetParam(), saveOf (whole)), unwrapOwnState (GetParam(), saveOf (pieces)));
    for (auto* s : { &whole, &pieces })
        s->head.playing = true;

    NotePlayer a (5, kRate, 40.0), b (5, kRate, 40.0);
    const int channels = whole.buffer.getNumChannels();
    juce::AudioBuffer<float> big (channels, kLong);
    big.clear();
    juce::MidiBuffer midi;
    a.fill (midi, kLong);
    whole.plugin->processBlock (big, midi);

    juce::AudioBuffer<float> split (channels, kLong);
    for (int start = 0; start < kLong; start += kPrepared)
    {
        pieces.render (kPrepared, &b, report);
        for (int c = 0; c < channels; ++c)
            split.copyFrom (c, start, pieces.buffer, c, 0, kPrepared);
    }

    SignalReport longReport;
    longReport.scan (big, 2, kLong);
    EXPECT_TRUE (longReport.clean()) << longReport.describe();
    EXPECT_GT (longReport.peak, 1.0e-3f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < kLong; ++i)
            ASSERT_NEAR (big.getSample (c, i), split.getSample (c, i), 1.0e-6f) << "channel " << c << ", sample " << i;
}

TEST_P (HostFaults, ValuesThatAreNoNumbersAreRefusedAndNeverSaved)
{
    Session s (GetParam(), kRate, 256);
    ASSERT_TRUE (s.loaded()) << s.error;
    SignalReport report;
    s.run (2, report);
    const auto before = unwrapOwnState (GetParam(), saveOf (s));

    // Both formats hand a NaN for a continuous parameter on as it is. A VST3 host's normalised
    // value reaches every kind of parameter unchanged, infinities too; an LV2 host sends values
    // in the parameter's units, which its wrapper brings into the range first (an infinity
    // becomes an end, a stepped parameter's NaN a step), so there only the NaN of a continuous
    // parameter arrives as what it is.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    std::vector<std::pair<const char*, float>> sent { { "tempo", nan }, { "kickLevel", nan }, { "snarePan", nan },
                                                      { "output", nan }, { "padX", nan } };
    if (juce::String (GetParam()) == "VST3")
        sent.insert (sent.end(), { { "rate", nan }, { "kickModel", nan }, { "seqOn", nan }, { "swing", inf },
                                   { "clapDecay", -inf } });
    for (const auto& [id, value] : sent)
    {
        automate (*s.params[(size_t) indexOfId (id)], value);
        s.run (2, report);
    }

    EXPECT_TRUE (report.clean()) << report.describe();
    const auto after = unwrapOwnState (GetParam(), saveOf (s));
    EXPECT_FALSE (after.toString().containsIgnoreCase ("nan")) << "no value saved as nan";
    EXPECT_FALSE (after.toString().containsIgnoreCase ("inf"));
    EXPECT_EQ (after, before) << "every parameter kept its value";
}

TEST (HostFaults, ADamagedVst3TrailerIsPassedOverWithoutACrash)
{
    // The framework's VST3 wrapper ends the chunk with its private data, the data's size and a
    // name. A damaged size used to send it reading outside the chunk.
    Session s ("VST3", kRate, 256);
    ASSERT_TRUE (s.loaded()) << s.error;
    SignalReport report;
    s.run (1, report);
    const auto good = saveOf (s);
    const auto own = unwrapOwnState ("VST3", good);
    const juce::String magic ("JUCEPrivateData");
    ASSERT_GT (own.getSize(), 100u);
    ASSERT_EQ (juce::String::fromUTF8 (static_cast<const char*> (own.getData()) + own.getSize() - 15, 15), magic);

    const auto withSize = [&own] (juce::uint64 size) {
        juce::MemoryBlock m (own);
        std::memcpy (static_cast<char*> (m.getData()) + m.getSize() - 15 - 8, &size, 8);
        return m;
    };
    const auto trailerOf = [&magic] (const juce::MemoryBlock& before, juce::uint64 size) {
        juce::MemoryOutputStream out;
        out.write (before.getData(), before.getSize());
        out.write (&size, 8);
        out << magic;
        return out.getMemoryBlock();
    };
    juce::MemoryBlock junk (100);
    juce::Random random (123);
    random.fillBitsRandomly (junk.getData(), junk.getSize());

    // Private data of the right size whose tree claims two thousand million properties.
    juce::MemoryOutputStream hostile;
    hostile.writeInt64 (0);
    hostile.writeString ("JUCEPrivateData");
    hostile.writeCompressedInt (0x7fffffff);
    const auto claims = hostile.getMemoryBlock();

    const juce::MemoryBlock cases[] = {
        withSize (0x7fffffff),
        withSize (own.getSize()),
        withSize (own.getSize() - 31),
        withSize (~(juce::uint64) 0),
        trailerOf (junk, 1000),                          // 123 bytes
        trailerOf ({}, 0),
        trailerOf ({}, 1),
        trailerOf (claims, claims.getSize() - 8),
    };
    ASSERT_EQ (cases[4].getSize(), 123u);

    for (const auto& bytes : cases)
    {
        SCOPED_TRACE ("chunk of " + std::to_string (bytes.getSize()) + " bytes");
        const auto block = wrapOwnState ("VST3", bytes, good);
        s.plugin->setStateInformation (block.getData(), (int) block.getSize());
        SignalReport after;
        s.run (2, after);
        EXPECT_TRUE (after.clean()) << after.describe();
        EXPECT_TRUE (withinRanges (s));
        s.plugin->setStateInformation (good.getData(), (int) good.getSize());
        s.run (1, after);
        EXPECT_EQ (saveOf (s), good);
    }
}

TEST_P (HostFaults, DamagedProjectStatesLeaveAWorkingInstrument)
{
    // Real saves with bits flipped, bytes dropped or repeated anywhere (for the VST3, in its
    // trailer too), from a fixed seed: each is restored, played, and the real state restored
    // again gives back its own bytes.
    Session s (GetParam(), kRate, 128);
    ASSERT_TRUE (s.loaded()) << s.error;
    makeBusy (s, 9);
    SignalReport report;
    s.run (2, report);
    const auto good = saveOf (s);
    const auto own = unwrapOwnState (GetParam(), good);
    ASSERT_GT (own.getSize(), 1000u);

    juce::Random random (0xb17f11b);
    constexpr int kStates = 400;
    for (int round = 0; round < kStates; ++round)
    {
        juce::MemoryBlock m (own);
        auto* bytes = static_cast<juce::uint8*> (m.getData());
        const int size = (int) m.getSize();
        switch (round % 4)
        {
            case 0:   // a few bits anywhere
                for (int k = 1 + random.nextInt (4); --k >= 0;)
                    bytes[random.nextInt (size)] ^= (juce::uint8) (1 << random.nextInt (8));
                break;
            case 1:   // a few bits near the end, where the framework's trailer lies
                for (int k = 1 + random.nextInt (3); --k >= 0;)
                    bytes[size - 1 - random.nextInt (juce::jmin (size, 40))] ^= (juce::uint8) (1 << random.nextInt (8));
                break;
            case 2:   // cut short
                m.setSize ((size_t) random.nextInt (size));
                break;
            default:  // a run of bytes removed from the middle
            {
                const int at = random.nextInt (size);
                m.removeSection ((size_t) at, (size_t) juce::jmin (size - at, 1 + random.nextInt (64)));
                break;
            }
        }

        const auto block = wrapOwnState (GetParam(), m, good);
        s.plugin->setStateInformation (block.getData(), (int) block.getSize());
        SignalReport after;
        s.run (1, after);
        ASSERT_TRUE (after.clean()) << "round " << round << ": " << after.describe();
        ASSERT_TRUE (withinRanges (s)) << "round " << round;
        if (round % 50 == 49)
        {
            s.plugin->setStateInformation (good.getData(), (int) good.getSize());
            s.run (1, after);
            ASSERT_EQ (saveOf (s), good) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostFaults, ::testing::Values ("VST3", "LV2"));

// Automation as a host plays it back: the host splits its blocks into 32-sample pieces and
// changes ten parameters before each, dealing them from a shuffled deck of all 375 so that
// every parameter moves many times; once as plain value changes with notes playing, once as
// recorded host automation (gestures) while the sequencer plays with the transport.

#include "validation/PluginHost.h"

#include "hosted/HostParameterIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>

using namespace validation;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kHostBlock = 512;
constexpr int kSubBlock = 32;
constexpr int kChangesPerSubBlock = 10;
constexpr double kSeconds = 2.0;

/** Deals parameter indexes in a seeded shuffled order, reshuffling after every pass. */
class Deck
{
public:
    Deck (std::vector<int> indexes, juce::Random& r) : cards (std::move (indexes)), random (r) { shuffle(); }

    int next()
    {
        if (position == cards.size())
            shuffle();
        return cards[position++];
    }

private:
    void shuffle()
    {
        for (size_t i = cards.size(); i > 1; --i)
            std::swap (cards[i - 1], cards[(size_t) random.nextInt ((int) i)]);
        position = 0;
    }

    std::vector<int> cards;
    juce::Random& random;
    size_t position = 0;
};

class Automation : public ::testing::TestWithParam<const char*>
{
protected:
    /** Runs the whole stretch, the changes as gestures or as plain value changes; returns how
        often each parameter moved. */
    std::vector<int> play (Session& s, Deck& deck, juce::Random& random, NotePlayer* player, bool gestures,
                           SignalReport& report)
    {
        std::vector<int> moved (s.params.size(), 0);
        const int subBlocks = (int) (kSeconds * kRate) / kSubBlock;
        for (int b = 0; b < subBlocks; ++b)
        {
            for (int k = 0; k < kChangesPerSubBlock; ++k)
            {
                const int index = deck.next();
                auto* p = s.params[(size_t) index];
                const float value = random.nextFloat();
                if (gestures)
                    automate (*p, value);
                else
                    p->setValue (value);
                ++moved[(size_t) index];
            }
            s.render (kSubBlock, player, report);
        }
        return moved;
    }
};
} // namespace

TEST_P (Automation, TenParametersEveryThirtyTwoSamples)
{
    const std::uint32_t seed = 0x5eed0001u + (std::uint32_t) juce::String (GetParam()).hashCode();
    SCOPED_TRACE ("seed " + std::to_string (seed));
    Session s (GetParam(), kRate, kHostBlock);
    ASSERT_TRUE (s.loaded()) << s.error;
    ASSERT_EQ (std::count (s.params.begin(), s.params.end(), nullptr), 0);
    s.head.playing = false;

    juce::Random random ((juce::int64) seed);
    std::vector<int> all (s.params.size());
    std::iota (all.begin(), all.end(), 0);
    Deck deck (all, random);
    NotePlayer player (seed, kRate, 30.0);

    SignalReport report;
    const auto moved = play (s, deck, random, &player, false, report);
    EXPECT_TRUE (report.clean()) << report.describe();
    EXPECT_GT (*std::min_element (moved.begin(), moved.end()), 10) << "every parameter moves many times";
}

TEST_P (Automation, HostAutomationWhileTheSequencerPlays)
{
    const std::uint32_t seed = 0x5eed0002u + (std::uint32_t) juce::String (GetParam()).hashCode();
    SCOPED_TRACE ("seed " + std::to_string (seed));
    Session s (GetParam(), kRate, kHostBlock);
    ASSERT_TRUE (s.loaded()) << s.error;

    juce::Random random ((juce::int64) seed);
    programRandomPatterns (s.params, random);

    // Everything moves but the switch that would stop the sequencer.
    std::vector<int> movable;
    for (int i = 0; i < (int) s.params.size(); ++i)
        if (std::strcmp (hosted::kParameterIds[i], "seqOn") != 0)
            movable.push_back (i);
    Deck deck (movable, random);

    SignalReport report;
    play (s, deck, random, nullptr, true, report);
    EXPECT_TRUE (report.clean()) << report.describe();
    EXPECT_GT (report.peak, 1.0e-3f) << "the sequencer played nothing";
}

INSTANTIATE_TEST_SUITE_P (Formats, Automation, ::testing::Values ("VST3", "LV2"));

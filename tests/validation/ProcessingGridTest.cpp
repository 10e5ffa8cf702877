// Every sample rate a host may run at, with every block size from one sample to 4096: random
// sounds, patterns playing with the host's transport (which loops back once), random notes on
// every channel. The output must stay finite, normal and below a sane peak.

#include "validation/PluginHost.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace validation;

namespace
{
using GridCase = std::tuple<const char*, double, int>;

/** Enough audio for several patterns' steps and notes at every setting, kept short where a
    tiny block makes every sample a call through the host. */
int framesFor (double rate, int block)
{
    const double seconds = block == 1 ? 0.2 : (block < 64 ? 1.0 : 2.0);
    return juce::jmax (block * 4, (int) (seconds * rate));
}

std::uint32_t seedOf (const GridCase& c)
{
    return (std::uint32_t) juce::String (std::get<0> (c)).hashCode() * 31u + (std::uint32_t) std::get<1> (c) * 7u
           + (std::uint32_t) std::get<2> (c);
}

class ProcessingGrid : public ::testing::TestWithParam<GridCase>
{
};
} // namespace

TEST_P (ProcessingGrid, OutputStaysFiniteNormalAndBounded)
{
    const auto [format, rate, block] = GetParam();
    const auto seed = seedOf (GetParam());
    SCOPED_TRACE ("seed " + std::to_string (seed));

    Session s (format, rate, block);
    ASSERT_TRUE (s.loaded()) << s.error;

    juce::Random random ((juce::int64) seed);
    for (auto* p : s.params)
        if (p != nullptr)
            automate (*p, random.nextFloat());
    programRandomPatterns (s.params, random);
    s.head.bpm = 60.0 + 140.0 * random.nextDouble();

    NotePlayer player (seed, rate);
    SignalReport report;
    const int frames = framesFor (rate, block);
    for (int done = 0; done < frames; done += block)
    {
        if (done >= frames / 2 && done - block < frames / 2)
            s.head.samplePosition = 0; // the host loops back to the start
        s.render (juce::jmin (block, frames - done), &player, report);
    }

    EXPECT_TRUE (report.clean()) << report.describe();
    EXPECT_GT (report.peak, 1.0e-4f) << "nothing sounded: " << report.describe();
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, ProcessingGrid,
                          ::testing::Combine (::testing::Values ("VST3", "LV2"),
                                              ::testing::Values (44100.0, 48000.0, 88200.0, 96000.0, 192000.0),
                                              ::testing::Values (1, 32, 64, 250, 512, 1024, 4096)),
                          [] (const ::testing::TestParamInfo<GridCase>& c) {
                              return std::string (std::get<0> (c.param)) + "_"
                                     + std::to_string ((int) std::get<1> (c.param)) + "Hz_"
                                     + std::to_string (std::get<2> (c.param));
                          });

// Writing a tree as XML text without the framework's XmlElement copy: every number and every
// tree must give the framework's own bytes, since hosts keep them in their projects.

#include "io/TreeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace varo;

namespace
{
juce::MemoryBlock frameworkBlock (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

juce::MemoryBlock ourBlock (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    copyTreeToBinary (tree, block);
    return block;
}
} // namespace

TEST (TreeXml, NumbersAreWrittenAsTheFrameworkWritesThem)
{
    std::vector<double> values = { 0.0, -0.0, 1.0, -1.0, 0.5, 3.0, -7.0, 999999.0, -999999.0, 1.0e6, 2.0e6, 1.0e-5,
                                   1.5e-5, 9.9e-6, 0.1, 0.01, 1.0e-3, 1.0e-4, 10.0, 100.0, 1.0e3, 1.0e4, 1.0e5,
                                   123456.00000000001, 2147483647.0, 2147483648.5, -2147483649.0, 1.0e300, 5.0e-324,
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   std::nan (""), 0.1f, 0.3f, 419.99993896484375, 0.6499999761581421 };
    // Each edge of the framework's ranges of decimals, and the doubles either side of it.
    for (double edge : { 1.0e-5, 1.0e-4, 1.0e-3, 1.0e-2, 0.1, 1.0, 10.0, 100.0, 1.0e3, 1.0e4, 1.0e5, 1.0e6 })
        for (double v : { std::nextafter (edge, 0.0), edge, std::nextafter (edge, 1.0e9) })
        {
            values.push_back (v);
            values.push_back (-v);
            values.push_back ((double) (float) v);
        }
    // Exact ties at the last printed decimal: k / 2^(decimals + 1) has exactly decimals + 1 of them.
    for (int k = 13109; k < 13109 + 400; k += 2)
        values.push_back (k / 131072.0);
    for (int k = 1; k < 2000; k += 2)
        values.push_back (1000.0 + k / 8192.0);
    // Floats, as parameters hold them, over every size a state has, and doubles of any bits.
    std::mt19937 random (7);
    std::uniform_int_distribution<int> exponent (-20, 22);
    std::uniform_int_distribution<juce::uint32> mantissa (0, (1u << 23) - 1);
    for (int i = 0; i < 60000; ++i)
    {
        const auto bits = (juce::uint32) (exponent (random) + 127) << 23 | mantissa (random) | (i % 2 == 0 ? 0x80000000u : 0u);
        float f;
        std::memcpy (&f, &bits, sizeof (f));
        values.push_back ((double) f);
    }
    std::uniform_int_distribution<juce::uint64> anyBits;
    for (int i = 0; i < 5000; ++i)
    {
        const auto bits = anyBits (random);
        double d;
        std::memcpy (&d, &bits, sizeof (d));
        values.push_back (d);
    }

    int wrong = 0;
    for (const double v : values)
    {
        const auto expected = juce::var (v).toString();
        const auto ours = numberText (v);
        if (ours != expected && ++wrong <= 10)
            ADD_FAILURE() << juce::String (v, 20) << ": " << ours << " instead of " << expected;
    }
    EXPECT_EQ (wrong, 0);
}

TEST (TreeXml, TreesGiveTheFrameworksBytes)
{
    juce::ValueTree root ("ROOT");
    root.setProperty ("name", juce::String::fromUTF8 ("Zo\xc3\xab <&> \"q\" 'a' \xe2\x9c\x93 \xf0\x9f\xa5\x81 `^ \t\r\n\x01 ]]> &amp;"), nullptr);
    root.setProperty ("whole", 42, nullptr);
    root.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    root.setProperty ("yes", true, nullptr);
    root.setProperty ("no", false, nullptr);
    root.setProperty ("none", juce::var(), nullptr);
    root.setProperty ("empty", "", nullptr);
    root.setProperty ("real", 0.30000001192092896, nullptr);
    root.setProperty ("tiny", -3.0e-9, nullptr);
    for (int i = 0; i < 5; ++i)
    {
        juce::ValueTree child ("PARAM");
        child.setProperty ("id", "p" + juce::String (i), nullptr);
        child.setProperty ("value", i * 0.37 - 0.5, nullptr);
        if (i == 2)
        {
            juce::ValueTree inner ("INNER");
            inner.appendChild (juce::ValueTree ("LEAF"), nullptr);
            child.appendChild (inner, nullptr);
        }
        root.appendChild (child, nullptr);
    }
    root.appendChild (juce::ValueTree ("EMPTY"), nullptr);

    EXPECT_EQ (ourBlock (root), frameworkBlock (root));
    EXPECT_EQ (ourBlock (juce::ValueTree ("A")), frameworkBlock (juce::ValueTree ("A")));
    EXPECT_EQ (ourBlock (juce::ValueTree()).getSize(), 0u);

    // A value text cannot carry as it is goes the framework's way, with the same bytes.
    const char raw[] = { 1, 2, 3, 0, (char) 0xff };
    root.getChild (1).setProperty ("blob", juce::var (juce::MemoryBlock (raw, sizeof (raw))), nullptr);
    juce::MemoryOutputStream out;
    EXPECT_FALSE (writeTreeXml (root, out));
    EXPECT_EQ (out.getDataSize(), 0u);
    EXPECT_EQ (ourBlock (root), frameworkBlock (root));
}

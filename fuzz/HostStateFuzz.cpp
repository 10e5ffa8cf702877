// The host state reader: any block a host hands to setStateInformation. An input that starts
// with '<' is taken as the document's text and given the framework's binary header, so the
// fuzzer reaches the XML and the state behind it as well as the block's framing.

#include "FuzzSupport.h"

#include "processor/VaroOrvataProcessor.h"

#include <cmath>

namespace
{
VaroOrvataProcessor& processor()
{
    static auto* p = [] {
        auto* q = new VaroOrvataProcessor();
        q->prepareToPlay (48000.0, 128);
        return q;
    }();
    return *p;
}

/** The framework's reading of a checked text, which the product's own tree reader must give too. */
void checkTreeReader (const std::uint8_t* data, std::size_t size)
{
    juce::String text;
    if (! varofuzz::xmlText (data, size, text))
        return;
    const auto ours = varo::parseTreeSafely (text);
    const auto xml = varo::parseXmlSafely (text);
    const auto theirs = xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    VARO_FUZZ_CHECK (ours.isValid() == theirs.isValid());
    if (ours.isValid())
        VARO_FUZZ_CHECK (ours.isEquivalentTo (theirs) && ours.createXml()->toString() == theirs.createXml()->toString());
}

juce::MemoryBlock saveOf (VaroOrvataProcessor& p)
{
    juce::MemoryBlock m;
    p.getStateInformation (m);
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    auto& p = processor();

    juce::MemoryBlock block (data, size);
    if (size > 0 && data[0] == '<')
    {
        checkTreeReader (data, size);
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) size);
        out.write (data, size);
        block = out.getMemoryBlock();
    }
    p.setStateInformation (block.getData(), (int) block.getSize());

    // Whatever was taken in, the instrument holds values inside their ranges, plays finite
    // samples, and its save restores to the same bytes.
    for (auto* param : p.getParameters())
        VARO_FUZZ_CHECK (std::isfinite (param->getValue()) && param->getValue() >= 0.0f && param->getValue() <= 1.0f);

    juce::AudioBuffer<float> buffer (2, 128);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 128; ++i)
            VARO_FUZZ_CHECK (std::isfinite (buffer.getSample (c, i)));

    const auto saved = saveOf (p);
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    VARO_FUZZ_CHECK (saveOf (p) == saved);
    return 0;
}

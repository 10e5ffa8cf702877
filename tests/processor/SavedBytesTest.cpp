// The bytes a host keeps in its project: a few states saved now must give exactly the bytes
// recorded from an earlier build, on the message thread and on a host's own thread alike. A
// faster save that writes one byte differently would change every project it touches.
//
// To re-record deliberately (after a change that is meant to change the saved form):
//   VARO_RECORD_STATES=<checkout>/tests/fixtures/SavedStates.inc varo_tests --gtest_filter='SavedBytes*'

#include "HostStateRig.h"

#include "model/OrvataParams.h"

#include <cstdlib>
#include <thread>

using namespace varo::orvata;
using namespace statetest;

namespace
{
struct Recorded
{
    const char* name;
    const char* base64;
};

const Recorded kRecorded[] = {
#include "fixtures/SavedStates.inc"
};

using SavedBytes = TempHome;

/** A restored document with names full of what XML and UTF-8 make hard, and values in every
    range the number format treats apart (whole, tiny, fractional, at the bounds). */
void makeAwkward (VaroOrvataProcessor& p)
{
    auto tree = savedTree (p);
    const auto awkward = juce::String::fromUTF8 ("Zo\xc3\xab <&> \"q\" 'a' \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac &amp; ]]> <!-- -->");
    tree.setProperty ("presetName", awkward, nullptr);
    tree.setProperty ("kitName", "K&R\t\"kit\"", nullptr);
    tree.setProperty ("sequenceName", juce::String::fromUTF8 ("\xf0\x9f\xa5\x81 drums"), nullptr);

    const double fractions[] = { 0.0, 1.0, 2.5e-6, 0.1234567, 0.5, 0.999999, 1.0e-3, 0.0999, 0.3333333 };
    int k = 0;
    for (int slotIndex = 0; slotIndex < kNumParams && k < (int) std::size (fractions); ++slotIndex)
    {
        const auto& spec = getParamSpec (slotIndex);
        if (spec.type != kReal)
            continue;
        auto child = paramChild (tree, spec.id);
        child.setProperty ("value", spec.min + (spec.max - spec.min) * fractions[k++], nullptr);
    }
    restore (p, blockOf (tree));
    p.midiMap->controllerMapName = juce::String::fromUTF8 ("Map \"A\" & <B> \xc3\xa9");
}

juce::MemoryBlock savedOn (VaroOrvataProcessor& p, bool hostThread)
{
    // The states above write some of the processor's members directly, as no host could: a save
    // on the message thread first publishes them for the other threads.
    auto block = save (p);
    if (! hostThread)
        return block;
    std::thread ([&] { p.getStateInformation (block); }).join();
    return block;
}
} // namespace

TEST_F (SavedBytes, StatesSaveTheRecordedBytes)
{
    const std::pair<const char*, std::function<void (VaroOrvataProcessor&)>> states[] = {
        { "default", [] (VaroOrvataProcessor&) {} },
        { "busy", [] (VaroOrvataProcessor& p) {
              p.loadFactoryPreset (60);
              p.midiMap->linkUser (varo::MidiMap::Source::cc, 1, 20, 8);
          } },
        { "everything", [] (VaroOrvataProcessor& p) { makeEverythingDiffer (p); } },
        { "awkward", makeAwkward },
    };

    if (const char* path = std::getenv ("VARO_RECORD_STATES"))
    {
        juce::String out = "// Saved host states (base64); regenerate only on purpose, see SavedBytesTest.cpp.\n";
        for (const auto& [name, make] : states)
        {
            VaroOrvataProcessor p;
            make (p);
            const auto block = save (p);
            const auto text = juce::Base64::toBase64 (block.getData(), block.getSize());
            out << "{ \"" << name << "\",\n";
            for (int i = 0; i < text.length(); i += 120)
                out << "  \"" << text.substring (i, i + 120) << "\"\n";
            out << "},\n";
        }
        ASSERT_TRUE (juce::File (path).replaceWithText (out));
        GTEST_SKIP() << "recorded " << path;
    }

    ASSERT_EQ (std::size (kRecorded), std::size (states));
    for (size_t i = 0; i < std::size (states); ++i)
    {
        ASSERT_STREQ (kRecorded[i].name, states[i].first);
        juce::MemoryOutputStream decoded;
        ASSERT_TRUE (juce::Base64::convertFromBase64 (decoded, kRecorded[i].base64));
        const auto expected = decoded.getMemoryBlock();
        for (const bool hostThread : { false, true })
        {
            VaroOrvataProcessor p;
            states[i].second (p);
            const auto saved = savedOn (p, hostThread);
            const auto* a = static_cast<const char*> (saved.getData());
            const auto* b = static_cast<const char*> (expected.getData());
            size_t at = 0;
            while (at < saved.getSize() && at < expected.getSize() && a[at] == b[at])
                ++at;
            const auto around = [at] (const char* bytes, size_t size) {
                const size_t from = at > 60 ? at - 60 : 0;
                return std::string (bytes + from, juce::jmin (size, at + 60) - from);
            };
            EXPECT_TRUE (saved == expected) << states[i].first << (hostThread ? " (host thread)" : "")
                                            << ": first difference at byte " << at
                                            << "\n  saved:    " << around (a, saved.getSize())
                                            << "\n  recorded: " << around (b, expected.getSize());
        }
    }
}

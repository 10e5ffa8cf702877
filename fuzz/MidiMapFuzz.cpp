// The reader of the user's MIDI map file and the map's own round trip: what it reads it saves,
// and what it saves it reads back the same.

#include "FuzzSupport.h"

#include "io/SafeXml.h"
#include "model/OrvataParams.h"
#include "processor/midi/MidiMap.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
varo::MidiMap& map()
{
    static auto* m = [] {
        static std::vector<std::unique_ptr<juce::RangedAudioParameter>> owned;
        std::vector<juce::RangedAudioParameter*> params;
        for (int i = 0; i < varo::orvata::kNumParams; ++i)
        {
            const auto& spec = varo::orvata::getParamSpec (i);
            owned.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { spec.id, 1 }, spec.name,
                                                                          juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
            params.push_back (owned.back().get());
        }
        for (const char* axis : { "padX", "padY", "padZ", "padW" })
        {
            owned.push_back (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { axis, 1 }, axis,
                                                                          juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
            params.push_back (owned.back().get());
        }
        return new varo::MidiMap (params, "VARO FUZZ");
    }();
    return *m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    bool ok = false;
    const auto text = varo::xmlTextOf (data, size, ok);
    if (! ok)
        return 0;

    auto& m = map();
    const auto read = m.readMapText (text);
    if (! read.tree.isValid())
        return 0;

    VARO_FUZZ_CHECK (m.fromTree (read.tree, false));
    const auto saved = m.toTree();
    VARO_FUZZ_CHECK (m.canonical (read.tree).isEquivalentTo (saved));
    VARO_FUZZ_CHECK (m.controllerMapName.length() <= 128);

    // The saved text reads back as the same map, holding nothing it loses.
    const auto again = m.readMapText (saved.toXmlString());
    VARO_FUZZ_CHECK (again.tree.isValid() && ! again.lossy);
    VARO_FUZZ_CHECK (m.canonical (again.tree).isEquivalentTo (saved));
    return 0;
}

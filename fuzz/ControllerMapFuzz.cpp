// The reader of controller-map files (JSON) and the load that fills the map's controller layer.

#include "FuzzSupport.h"

#include "model/OrvataParams.h"
#include "processor/midi/ControllerMaps.h"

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
        return new varo::MidiMap (params, "VARO ORVATA");
    }();
    return *m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    const auto text = juce::String::createStringFromData (data, (int) size);
    juce::var parsed;
    if (varo::controllermaps::parseMap (text, parsed).failed())
        return 0;

    auto& m = map();
    const auto report = m.loadControllerMap (parsed, "fuzz");
    VARO_FUZZ_CHECK (report.ok == (report.linked > 0));
    VARO_FUZZ_CHECK (m.controllerMapName.length() <= 128);
    VARO_FUZZ_CHECK (m.fitsProduct (parsed) || ! report.ok);
    return 0;
}

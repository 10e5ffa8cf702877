// The reader of controller-map files (JSON) and the load that fills the map's controller layer.

#include "FuzzSupport.h"

#include "processor/midi/ControllerMaps.h"

namespace
{
varo::MidiMap& map()
{
    static auto* m = new varo::MidiMap (varofuzz::targetParameters(), "VARO ORVATA");
    return *m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    juce::var parsed;
    if (varo::controllermaps::parseMapData (juce::MemoryBlock (data, size), parsed).failed())
        return 0;

    auto& m = map();
    const auto report = m.loadControllerMap (parsed, "fuzz");
    VARO_FUZZ_CHECK (report.ok == (report.linked > 0));
    VARO_FUZZ_CHECK (m.controllerMapName.length() <= 128);
    VARO_FUZZ_CHECK (m.fitsProduct (parsed) || ! report.ok);
    return 0;
}

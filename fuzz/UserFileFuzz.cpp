// The reader of preset, kit and sequence files, and of the houses' preset files.

#include "FuzzSupport.h"

#include "processor/UserFilesReader.h"

using namespace varo::orvata;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    juce::String text;
    if (! varofuzz::xmlText (data, size, text))
        return 0;

    State values {};
    values.fill (-12345.0f);
    const auto before = values;
    if (! readPresetText (text, values))
    {
        VARO_FUZZ_CHECK (values == before);   // a refusal leaves the state as it was
        return 0;
    }
    for (int i = 0; i < kNumParams; ++i)
        VARO_FUZZ_CHECK (values[(size_t) i] == sanitise (getParamSpec (i), values[(size_t) i]));
    return 0;
}

// The reader of the user's MIDI map file and the map's own round trip: what it reads it saves,
// and what it saves it reads back the same.

#include "FuzzSupport.h"

#include "processor/midi/MidiMap.h"

namespace
{
varo::MidiMap& map()
{
    static auto* m = new varo::MidiMap (varofuzz::targetParameters(), "VARO FUZZ");
    return *m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    juce::String text;
    if (! varofuzz::xmlText (data, size, text))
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

#include "presets/FactoryPresets.h"

#include "model/Import.h"
#include "presets/OwnKits.h"
#include "presets/mavessa/MavessaPresets.h"
#include "presets/quelimar/QuelimarPresets.h"
#include "presets/yemba/YembaPresets.h"
#include "presets/zuntar/ZuntarPresets.h"

namespace varo::orvata
{
juce::String houseName (int house)
{
    static const char* const names[] = { "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" };
    return house >= 0 && house < 4 ? juce::String (names[house]) : juce::String();
}

juce::String houseSeparator()
{
    // Built from its UTF-8 bytes: a plain char* holding U+00B7 would be read as 8-bit text.
    return juce::String::fromUTF8 ("\x20\xc2\xb7\x20");
}

void addHousePreset (std::vector<Preset>& list, int house, const juce::String& name,
                     const juce::String& group, const State& state)
{
    // Each house's own "INIT" stands for the same thing as program 0.
    if (group == "INIT")
        return;

    Preset p;
    p.name = name;
    for (const auto& earlier : list)
    {
        if (earlier.name == name)
        {
            p.name = name + houseSeparator() + houseName (house);
            break;
        }
    }
    p.group = houseName (house) + houseSeparator() + group;
    p.house = house;
    p.state = state;
    list.push_back (std::move (p));
}

std::vector<Preset> build()
{
    std::vector<Preset> list;

    Preset init;
    init.name = "INIT";
    init.group = "INIT";
    init.house = -1;
    init.state = defaultState();
    list.push_back (init);

    for (auto& k : ownKits())
        list.push_back (std::move (k));

    for (const auto& y : varo::yemba::getFactoryPresets())
    {
        // YEMBA's layout is the front of the product's; its lanes play its own drums in order,
        // and everything past its 198 slots keeps the product defaults.
        State s = defaultState();
        std::copy (y.state.begin(), y.state.end(), s.begin());
        for (int lane = 0; lane < kNumLanes; ++lane)
            s[(size_t) soundSlot (lane)] = (float) lane;
        addHousePreset (list, 0, y.name, y.group, s);
    }

    for (const auto& z : varo::zuntar::getFactoryPresets())
        addHousePreset (list, 1, z.name, z.group, fromZuntar (z.state));

    for (const auto& m : varo::mavessa::getFactoryPresets())
        addHousePreset (list, 2, m.name, m.group, fromMavessa (m.state));
    for (const auto& q : varo::quelimar::getFactoryPresets())
        addHousePreset (list, 3, q.name, q.group, fromQuelimar (q.state));

    return list;
}

const std::vector<Preset>& getFactoryPresets()
{
    // Guarded one-time initialisation: a second caller waits for the first; if building throws,
    // the next call builds again.
    static const std::vector<Preset> list = build();
    return list;
}
} // namespace varo::orvata

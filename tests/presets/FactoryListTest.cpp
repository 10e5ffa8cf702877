/*
 * Pins down the combined list that getFactoryPresets() hands out: INIT first, then sixteen kits of
 * house -1, then the presets of houses 0 to 3 in that order, 199 in total. The naming rule is
 * tried on its own, by calling addHousePreset on a small hand-made list, before the finished list
 * is examined. The positions checked for the houses are also what the later comparison with the
 * YEMBA and ZUNTAR source lists relies on. The last tests go through the whole list, first as
 * stored values and then as sound from one shared Engine.
 */
#include "PresetTestUtil.h"

#include "engine/Engine.h"
#include "model/Import.h"
#include "presets/FactoryPresets.h"
#include "presets/yemba/YembaPresets.h"
#include "presets/zuntar/ZuntarPresets.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace varo::orvata;

namespace
{
const char* const kKitNames[16] = {
    "THE CROSSING",   "COPPER AND SALT", "NIGHT RELAY",    "FOUNDRY RAIN",   "BORDER WIRE",     "CORRUGATED ROOF",
    "SLAG HEAP",      "SIGNAL HOUSE",    "WATCHMAN'S BELL", "LONG CABLE",    "OBSIDIAN STEPS",  "SWITCHING YARD",
    "CENOTE FURNACE", "SECOND HAND STREET", "THREE CHIMNEYS", "THE ALLOY ROAD",
};

// Spelled out in bytes instead of calling houseSeparator(), so a changed separator fails the tests
// instead of changing both sides. fromUTF8 is needed to read the two bytes C2 B7 as one character.
juce::String sep() { return juce::String::fromUTF8 (" \xc2\xb7 "); }
} // namespace

TEST (FactoryList, SeparatorAndHouseNames)
{
    const juce::String s = houseSeparator();
    EXPECT_EQ (s.length(), 3);
    EXPECT_EQ (s[1], (juce::juce_wchar) 0x00B7);
    EXPECT_EQ (std::strcmp (s.toRawUTF8(), "\x20\xc2\xb7\x20"), 0);

    const char* const names[] = { "YEMBA", "ZUNTAR", "MAVESSA", "QUELIMAR" };
    for (int h = 0; h < 4; ++h)
        EXPECT_EQ (houseName (h), names[h]);
    for (int h : { -1, 4, 99 })
        EXPECT_TRUE (houseName (h).isEmpty()) << h;
}

TEST (FactoryList, NameClashRule)
{
    const State s = defaultState();
    std::vector<Preset> list { { "INIT", "INIT", -1, s }, { "RAIN", "THREE HOUSES", -1, s }, { "DUST", "THREE HOUSES", -1, s },
                               { "DUST" + sep() + "ZUNTAR", "THREE HOUSES", -1, s } };

    // Only the group decides here: both calls leave the list at its four entries, although
    // SOMETHING clashes with nothing.
    addHousePreset (list, 1, "INIT", "INIT", s);
    addHousePreset (list, 2, "SOMETHING", "INIT", s);
    ASSERT_EQ (list.size(), 4u) << "a house group INIT is never listed, whatever the name";

    struct Case
    {
        int house;
        const char* name;
        const char* group;
        juce::String wantName, wantGroup;
    };
    // The rows run in order on one growing list. FRESH is free for house 3, so the next row finds
    // it taken and gets MAVESSA added. A clash lengthens only the name, while the group takes the
    // house name in front in each row. The last row shows exact matching: init is not INIT, and a
    // group with a trailing space is still listed.
    const Case cases[] = {
        { 1, "INIT", "TEMPLE", "INIT" + sep() + "ZUNTAR", "ZUNTAR" + sep() + "TEMPLE" },
        { 0, "RAIN", "ASH", "RAIN" + sep() + "YEMBA", "YEMBA" + sep() + "ASH" },
        { 3, "FRESH", "THE ROUNDS", "FRESH", "QUELIMAR" + sep() + "THE ROUNDS" },
        { 2, "FRESH", "X", "FRESH" + sep() + "MAVESSA", "MAVESSA" + sep() + "X" },
        // Lengthened once and not tested again: the list ends up with two equal names.
        { 1, "DUST", "SMOKE", "DUST" + sep() + "ZUNTAR", "ZUNTAR" + sep() + "SMOKE" },
        { 0, "init", "INIT ", "init", "YEMBA" + sep() + "INIT " },
    };
    for (const auto& c : cases)
    {
        addHousePreset (list, c.house, c.name, c.group, s);
        EXPECT_EQ (list.back().name, c.wantName) << c.name;
        EXPECT_EQ (list.back().group, c.wantGroup) << c.name;
        EXPECT_EQ (list.back().house, c.house);
    }
    EXPECT_EQ (list.size(), 4u + std::size (cases));
    EXPECT_EQ (list[3].name, list[8].name);
}

TEST (FactoryList, OrderNamesGroupsAndCount)
{
    const auto& list = getFactoryPresets();
    EXPECT_EQ (&list, &getFactoryPresets());
    ASSERT_EQ (list.size(), 199u);

    EXPECT_EQ (list[0].name, "INIT");
    EXPECT_EQ (list[0].group, "INIT");
    EXPECT_EQ (list[0].house, -1);
    EXPECT_EQ (list[0].state, defaultState());

    for (size_t k = 0; k < 16; ++k)
    {
        EXPECT_EQ (list[1 + k].name, kKitNames[k]);
        EXPECT_EQ (list[1 + k].group, "THREE HOUSES");
        EXPECT_EQ (list[1 + k].house, -1);
    }

    struct Range
    {
        size_t first, last;
        int house;
    };
    // Both ends are included, so the houses bring 49, 52, 46 and 35 presets; with INIT and the
    // sixteen kits that is 199. One preset more in a house shifts the ranges after it.
    for (const auto& r : { Range { 17, 65, 0 }, Range { 66, 117, 1 }, Range { 118, 163, 2 }, Range { 164, 198, 3 } })
        for (size_t i = r.first; i <= r.last; ++i)
        {
            EXPECT_EQ (list[i].house, r.house) << i;
            EXPECT_TRUE (list[i].group.startsWith (houseName (r.house) + sep())) << i << " " << list[i].group;
        }

    // Only two names meet earlier ones, both QUELIMAR boxes meeting MAVESSA boxes.
    int lengthened = 0;
    for (const auto& p : list)
        lengthened += p.name.contains (sep()) ? 1 : 0;
    EXPECT_EQ (lengthened, 2);
    EXPECT_EQ (list[164].name, "BOX OF 2013" + sep() + "QUELIMAR");
    EXPECT_EQ (list[166].name, "BOX OF 2016" + sep() + "QUELIMAR");

    EXPECT_EQ (list[17].group, "YEMBA" + sep() + "FORGE");
    EXPECT_EQ (list[66].group, "ZUNTAR" + sep() + "TEMPLE");
    EXPECT_EQ (list[118].group, "MAVESSA" + sep() + "THE BOXES");
}

TEST (FactoryList, HousePresetsCarryTheirHouseStates)
{
    const auto& list = getFactoryPresets();
    ASSERT_GE (list.size(), 118u);
    const State def = defaultState();

    const auto& yemba = varo::yemba::getFactoryPresets();
    for (size_t i = 1; i < yemba.size(); ++i)
    {
        // Position 0 of the house's own list is skipped, so its entry 1 lands at 17 of the
        // combined list, the first of house 0.
        const auto& p = list[16 + i];
        SCOPED_TRACE (p.name);
        EXPECT_EQ (p.name, yemba[i].name);
        EXPECT_EQ (p.group, "YEMBA" + sep() + yemba[i].group);
        for (int s = 0; s < varo::yemba::kNumParams; ++s)
            ASSERT_EQ (p.state[(size_t) s], yemba[i].state[(size_t) s]) << "slot " << s;
        for (int lane = 0; lane < kNumLanes; ++lane)
            EXPECT_EQ (p.state[(size_t) soundSlot (lane)], (float) lane);
        for (int s = 206; s < kNumParams; ++s)
            ASSERT_EQ (p.state[(size_t) s], def[(size_t) s]) << getParamSpec (s).id;
    }

    const auto& zuntar = varo::zuntar::getFactoryPresets();
    for (size_t i = 1; i < zuntar.size(); ++i)
    {
        const auto& p = list[65 + i];
        SCOPED_TRACE (p.name);
        EXPECT_EQ (p.name, zuntar[i].name);
        EXPECT_EQ (p.group, "ZUNTAR" + sep() + zuntar[i].group);
        EXPECT_EQ (p.state, fromZuntar (zuntar[i].state));
    }
}

TEST (FactoryList, EveryPresetIsAValidStateWithSteps)
{
    for (const auto& p : getFactoryPresets())
    {
        SCOPED_TRACE (p.name);
        EXPECT_TRUE (presettest::validState (p.state, getParamSpec));
        int hits = 0;
        // Counts lanes with a non-empty pattern A, not single steps, so one step in one lane is
        // enough.
        for (int lane = 0; lane < kNumLanes; ++lane)
            hits += maskOf (p.state[(size_t) stepsSlot (lane, 0)]) != 0 ? 1 : 0;
        EXPECT_GE (hits, 1) << "pattern A plays something";
    }
}

TEST (FactoryList, EveryPresetRendersFiniteSound)
{
    // Each preset plays its first three beats from the top at 120 BPM, as a host would play it.
    auto engine = std::make_unique<Engine>();
    juce::AudioBuffer<float> buffer (2, 512);
    const auto& list = getFactoryPresets();
    for (const auto& p : list)
    {
        SCOPED_TRACE (p.name);
        engine->prepare (48000.0);
        // Read after prepare, so the difference taken at the end counts this preset's hits
        // whatever the counters held before; the engine is shared by the whole list.
        int before[kNumLanes];
        for (int lane = 0; lane < kNumLanes; ++lane)
            before[lane] = engine->lane (lane).hits;

        Transport t;
        t.hostSync = true;
        t.playing = true;
        t.bpm = 120.0;
        float peak = 0.0f;
        bool finite = true;
        const juce::ScopedNoDenormals noDenormals;
        for (long long done = 0; done < 36000; done += 512)
        {
            // Worked out afresh from the frame count for each block, so no rounding adds up: frame
            // 24000 would be quarter note 1.0, and the last block, at frame 35840, starts at
            // 1.493.
            t.ppqPosition = (double) done * 2.0 / 48000.0;
            engine->process (p.state, buffer, t, nullptr, 0, nullptr);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                {
                    const float v = buffer.getSample (c, i);
                    // Kept apart from the peak because std::max (peak, NaN) returns the peak, so a
                    // NaN would leave no trace there.
                    finite = finite && std::isfinite (v);
                    peak = std::max (peak, std::abs (v));
                }
        }
        EXPECT_TRUE (finite);
        EXPECT_GT (peak, 0.01f);
        int triggered = 0;
        for (int lane = 0; lane < kNumLanes; ++lane)
            triggered += engine->lane (lane).hits - before[lane];
        EXPECT_GT (triggered, 0);
    }
}

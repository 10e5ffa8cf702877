// The twelve basic beats: strings that are whole bars of hits, accents and rests, names of their
// own, groove values the slots take, and loadBasic's one sequence step (none out of range).

#include "presets/Basics.h"
#include "processor/VaroOrvataProcessor.h"

#include <gtest/gtest.h>

#include <set>

namespace orvata = varo::orvata;

TEST (Basics, EveryBeatIsWholeBarsOfHitsAccentsAndRests)
{
    const auto& list = varo::beats::basics();
    ASSERT_EQ (list.size(), 12u);
    std::set<juce::String> names;
    for (const auto& b : list)
    {
        EXPECT_TRUE (names.insert (b.name).second) << b.name;
        ASSERT_EQ (b.beat.size(), 8) << b.name;
        ASSERT_EQ (b.fill.size(), 8) << b.name;
        for (const auto* strings : { &b.beat, &b.fill })
            for (const auto& s : *strings)
                EXPECT_TRUE (s.isEmpty() || (s.length() == 16 && s.containsOnly (".xX"))) << b.name << " " << s;
        const auto& swing = orvata::getParamSpec (orvata::slot::swing);
        const auto& accent = orvata::getParamSpec (orvata::slot::accent);
        EXPECT_TRUE (b.swing >= swing.min && b.swing <= swing.max) << b.name;
        EXPECT_TRUE (b.accent >= accent.min && b.accent <= accent.max) << b.name;
    }
}

TEST (Basics, LoadBasicIsOneSequenceStepAndNothingOutOfRange)
{
    VaroOrvataProcessor p;
    const auto before = p.liveValues();
    for (int index : { -1, 12 })
    {
        p.loadBasic (index);
        EXPECT_EQ (p.liveValues(), before) << index;
        EXPECT_FALSE (p.undoManager.canUndo());
    }

    p.loadBasic (1);
    EXPECT_EQ (p.held.sequenceName, "BACKBEAT");
    EXPECT_NE (p.liveValues(), before);
    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), before);
    EXPECT_EQ (p.held.sequenceName, "");
}

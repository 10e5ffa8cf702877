// The pattern actions on the edited pattern: BEAT changes only that pattern's lane masks, CLEAR
// empties it with the bass line's steps, COPY ONTO lists the seven others and copies lanes and
// bass line; each is one named undo step that one undo takes back whole.

#include "EditorRig.h"
#include "MenuProbe.h"
#include "StateProbe.h"

#include <gtest/gtest.h>

using varo::test::EditorRig;
namespace orvata = varo::orvata;

namespace
{
/** A value inside the slot's range, different for each slot. */
float someValue (int slot)
{
    const auto& spec = orvata::getParamSpec (slot);
    return std::floor (spec.min + std::fmod ((float) slot * 7.0f, std::max (1.0f, spec.max - spec.min)));
}

/** The live state with every lane mask of every pattern and the whole bass line filled. */
orvata::State filled (VaroOrvataProcessor& p)
{
    auto s = p.liveValues();
    for (int pattern = 0; pattern < orvata::kNumPatterns; ++pattern)
    {
        for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        {
            const auto k = (size_t) orvata::stepsSlot (lane, pattern);
            s[k] = (float) (0x1111 * (lane + 1) + pattern);
            s[k + 1] = (float) (0x0f0f ^ (lane * 0x0101 + pattern));
        }
        for (int k = 0; k < 7; ++k)
            s[(size_t) orvata::bassSlot (pattern) + (size_t) k] = someValue (orvata::bassSlot (pattern) + k);
    }
    p.setValues (s, "FILL");
    return p.liveValues();
}

std::vector<int> changedSlots (const orvata::State& a, const orvata::State& b)
{
    std::vector<int> out;
    for (int i = 0; i < orvata::kNumParams; ++i)
        if (a[(size_t) i] != b[(size_t) i])
            out.push_back (i);
    return out;
}
} // namespace

TEST (EditorPatternActions, BeatRollsOnlyTheEditedPatternsLaneMasksAsOneStepEachTime)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto before = filled (p);

    e.setEditPattern (2);
    e.writeBeat();
    const auto first = p.liveValues();
    const auto changed = changedSlots (before, first);
    ASSERT_FALSE (changed.empty());
    for (int slot : changed)
        EXPECT_TRUE (slot >= 116 && slot <= 147) << slot; // C's masks: 116 + 4L, 117 + 4L
    EXPECT_EQ (varo::test::lastStep (p), "RANDOM  BEAT C");
    EXPECT_EQ (e.statusText, "BEAT  |  A NEW C  |  UNDO TAKES IT BACK");

    e.writeBeat();
    EXPECT_NE (p.liveValues(), first);
    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), first);
    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), before);
}

TEST (EditorPatternActions, ClearEmptiesTheLanesAndTheBassStepsAndKeepsSlidesAndNotes)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    const auto before = filled (p);

    e.setEditPattern (4);
    e.clearPattern();
    const auto after = p.liveValues();
    std::vector<int> expected;
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
        for (int k : { 206 + 8 * lane, 207 + 8 * lane })
            expected.push_back (k);
    expected.push_back (343);
    expected.push_back (344);
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (changedSlots (before, after), expected);
    for (int slot : expected)
        EXPECT_EQ (after[(size_t) slot], 0.0f) << slot;
    EXPECT_EQ (varo::test::lastStep (p), "CLEAR  E");
    EXPECT_EQ (e.statusText, "CLEAR  |  E  |  UNDO TAKES IT BACK");

    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), before);

    // An empty pattern cleared again is still a step of its own, and still said.
    p.undoManager.redo();
    e.say ({});
    e.clearPattern();
    EXPECT_EQ (varo::test::lastStep (p), "CLEAR  E");
    EXPECT_EQ (e.statusText, "CLEAR  |  E  |  UNDO TAKES IT BACK");
}

TEST (EditorPatternActions, TheCopyMenuListsTheSevenOtherPatterns)
{
    EditorRig rig;
    auto& e = rig.open();
    const struct { int edited; const char* header; std::vector<int> ids; const char* letters; } rows[] = {
        { 0, "COPY A ONTO", { 2, 3, 4, 5, 6, 7, 8 }, "BCDEFGH" },
        { 7, "COPY H ONTO", { 1, 2, 3, 4, 5, 6, 7 }, "ABCDEFG" },
        { 3, "COPY D ONTO", { 1, 2, 3, 5, 6, 7, 8 }, "ABCEFGH" },
    };
    for (const auto& r : rows)
    {
        e.setEditPattern (r.edited);
        const auto entries = varo::test::entriesOf (e.buildCopyMenu());
        ASSERT_EQ (entries.size(), 8u);
        EXPECT_TRUE (entries[0].header);
        EXPECT_EQ (entries[0].text, r.header);
        for (size_t i = 0; i < 7; ++i)
        {
            EXPECT_EQ (entries[i + 1].id, r.ids[i]);
            EXPECT_EQ (entries[i + 1].text, juce::String::charToString (r.letters[i]));
            EXPECT_TRUE (entries[i + 1].enabled);
            EXPECT_FALSE (entries[i + 1].ticked);
        }
    }
}

TEST (EditorPatternActions, CopyOntoCopiesStepsAccentsOnPlayingStepsAndTheWholeBassLine)
{
    EditorRig rig;
    auto& e = rig.open();
    auto& p = *rig.processor;
    auto s = filled (p);
    // D's kick: an accent on a step that does not play.
    s[118] = (float) 0b1010;
    s[119] = (float) 0b0110;
    p.setValues (s, "SET");
    const auto before = p.liveValues();

    e.copyOnto (3, 2); // D onto B
    const auto after = p.liveValues();
    EXPECT_EQ (after[19], (float) 0b1010);
    EXPECT_EQ (after[20], (float) 0b0010);
    for (int lane = 0; lane < orvata::kNumLanes; ++lane)
    {
        const int steps = orvata::maskOf (before[(size_t) (118 + 4 * lane)]);
        EXPECT_EQ (after[(size_t) (19 + 13 * lane)], (float) steps) << lane;
        EXPECT_EQ (after[(size_t) (20 + 13 * lane)], (float) (orvata::maskOf (before[(size_t) (119 + 4 * lane)]) & steps)) << lane;
    }
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ (after[(size_t) (322 + k)], before[(size_t) (336 + k)]) << k;
    for (int slot : changedSlots (before, after))
        EXPECT_TRUE ((slot >= 8 && slot < 112 && (slot - 8) % 13 >= 11) || (slot >= 322 && slot <= 328)) << slot;
    EXPECT_EQ (varo::test::lastStep (p), "COPY  D > B");
    EXPECT_EQ (e.statusText, "COPY  |  D > B  |  UNDO TAKES IT BACK");

    p.undoManager.undo();
    EXPECT_EQ (p.liveValues(), before);

    // A dismissed menu changes nothing and says nothing.
    e.say ({});
    e.copyOnto (3, 0);
    EXPECT_EQ (p.liveValues(), before);
    EXPECT_TRUE (e.statusText.isEmpty());
}

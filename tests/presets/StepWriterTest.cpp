/*
 * Tests how a step text becomes sixteen steps, and above all what happens where it ends early.
 * Each text goes through writeSteps() with a recording callback, and the outcome is compared as a
 * 16-character string. The three TextEnd policies differ only after the end: fill with rests,
 * write one rest and stop, or stop at once.
 */
#include "presets/StepWriter.h"

#include <gtest/gtest.h>

#include <string>

using varo::orvata::TextEnd;

namespace
{
// What a writer would leave over a pattern: one character per step, '-' where nothing was
// written, the written level as '0', '1', '2' otherwise.
std::string trace (const char* text, TextEnd end)
{
    std::string out (16, '-');
    int last = -1;
    varo::orvata::writeSteps (text, end, [&] (int step, char c) {
        EXPECT_GT (step, last) << "steps come in order, once each";
        last = step;
        out[(size_t) step] = (char) ('0' + varo::orvata::stepLevel (c));
    });
    return out;
}

struct Case
{
    const char* text;
    const char* expected;
};

// Sixteen characters, so all policies must agree on it. The 'q' and the '-' in the text are
// unknown characters and count as rests.
const char* const kFull = "X.x.Xxq-X..x...x";
} // namespace

// The bass letters 's' and 'S' have level 0 here: for drums they are rests.
TEST (StepWriter, LevelsOfCharacters)
{
    EXPECT_EQ (varo::orvata::stepLevel ('X'), 2);
    EXPECT_EQ (varo::orvata::stepLevel ('x'), 1);
    for (char c : { '.', '\0', 's', 'S', '0', ' ', 'y' })
        EXPECT_EQ (varo::orvata::stepLevel (c), 0) << c;
}

TEST (StepWriter, KitsWriteAllSixteenAndPadShortTextsWithRests)
{
    const Case cases[] = {
        { kFull, "2010210020010001" },
        { "X...x", "2000100000000000" },
        { "", "0000000000000000" },
        { nullptr, "0000000000000000" },
        { "xxxxxxxxxxxxxxxxXXXX", "1111111111111111" }, // past sixteen is never read
    };
    for (const auto& c : cases)
        EXPECT_EQ (trace (c.text, TextEnd::AllSixteen), c.expected) << (c.text ? c.text : "null");
}

// "x..." writes steps 0 to 3 and a rest on step 4, then leaves 11 steps alone. An empty text still
// writes step 0.
TEST (StepWriter, HousesWriteTheEndOfAShortTextAsOneRest)
{
    const Case cases[] = {
        { kFull, "2010210020010001" },
        { "x...", "10000-----------" },
        { "X.....X.x...", "2000002010000---" },
        { "", "0---------------" },
        { "XXXXXXXXXXXXXXXXx", "2222222222222222" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (trace (c.text, TextEnd::RestThenStop), c.expected) << c.text;
}

// Here "x..." leaves step 4 alone as well, and an empty or null text writes nothing at all.
TEST (StepWriter, StopPolicyLeavesEverythingFromTheEndOn)
{
    const Case cases[] = {
        { kFull, "2010210020010001" },
        { "x...", "1000------------" },
        { "X.....X.x..x", "200000201001----" },
        { "", "----------------" },
        { nullptr, "----------------" },
        { "xxxxxxxxxxxxxxxxX", "1111111111111111" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (trace (c.text, TextEnd::Stop), c.expected) << (c.text ? c.text : "null");
}

// Once the zero at index 2 is met, later indexes read as the end too, although the buffer holds
// 'x' there. Null text, a negative index and index 16 give the same answer.
TEST (StepWriter, CharacterReaderStopsAtTheEnd)
{
    // A buffer whose bytes after the zero are not part of the text.
    const char buffer[] = { 'x', 'X', '\0', 'x', 'x' };
    EXPECT_EQ (varo::orvata::stepChar (buffer, 0), 'x');
    EXPECT_EQ (varo::orvata::stepChar (buffer, 1), 'X');
    EXPECT_EQ (varo::orvata::stepChar (buffer, 2), '\0');
    EXPECT_EQ (varo::orvata::stepChar (buffer, 3), '\0');
    EXPECT_EQ (varo::orvata::stepChar (buffer, 4), '\0');
    EXPECT_EQ (varo::orvata::stepChar (nullptr, 0), '\0');
    EXPECT_EQ (varo::orvata::stepChar ("xxxxxxxxxxxxxxxxx", 16), '\0');
    EXPECT_EQ (varo::orvata::stepChar ("x", -1), '\0');

    // The kit policy over the same buffer writes rests after its end, not the later bytes.
    EXPECT_EQ (trace (buffer, TextEnd::AllSixteen), "1200000000000000");
}

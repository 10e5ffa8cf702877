#pragma once

#include <functional>

// The one walker over factory step texts. A step text has up to 16 characters, one per step:
// "X" an accented hit, "x" a hit, anything else a rest. The preset writers of the product and
// the houses differ only in what they do where a shorter text ends, so that choice is a policy
// here and each writer turns the characters it is handed into its own mask writes.
namespace varo::orvata
{
enum class TextEnd
{
    // Own kits: all 16 steps are written; where the text ends early (or is null) the missing
    // characters count as rests, so the text is never read past its end.
    AllSixteen,
    // YEMBA, MAVESSA, QUELIMAR drums: the end of a shorter text is written as one rest, then
    // writing stops; the steps after it keep their values.
    RestThenStop,
    // ZUNTAR drums and bass lines: writing stops at the end of the text; the end itself is not
    // written and the steps from there on keep their values.
    Stop,
};

// 2 for 'X', 1 for 'x', 0 for anything else (the end of a text included).
int stepLevel (char c) noexcept;

// Character i of a text, or '\0' at or after its end, for a null text and for i outside 0..15.
// Never reads past the terminating zero.
char stepChar (const char* text, int i) noexcept;

// Walks the steps of `text` under the end rule and calls put (step, character) for each step
// to be written, in step order, at most 16 times; the end of the text is handed over as '\0'.
void writeSteps (const char* text, TextEnd end, const std::function<void (int step, char c)>& put);
} // namespace varo::orvata

/*
 * Pins down how MidiMap packs a link's mode, target code and NRPN key into integers, and how it
 * clamps channels and numbers into table indexes. The functions under test are called on the
 * class, so no map, parameter or file is needed. Expected values are written as raw bits and sums
 * rather than through the packing functions alone, so a change of layout fails here even if
 * packing and unpacking still agree.
 */
#include "processor/midi/MidiMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using varo::MidiMap;

// The lower end sits in bits 8 to 19 as a step from 0 to 4095, above the kind and the two flags.
int minField (std::uint32_t word) { return (int) ((word >> 8) & 0xFFFu); }
// The upper end fills the top twelve bits; the unsigned shift brings in zeros, so no mask is
// needed.
int maxField (std::uint32_t word) { return (int) (word >> 20); }

TEST (MidiModeWord, EndsAreClampedThenQuantisedHalvesToEven)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double value; int min; int max; };
    const Case cases[] = {
        { 0.25, 1024, 1024 },            // 1023.75
        { 0.75, 3071, 3071 },            // 3071.25
        { 0.5, 2048, 2048 },             // 2047.5: ties go to the even neighbour
        { 2.5 / 4095.0, 2, 2 },          // 2.5 down to 2
        { 3.5 / 4095.0, 4, 4 },          // 3.5 up to 4
        { 0.5 / 4095.0, 0, 0 },
        { -3.0, 0, 0 },
        { 7.0, 4095, 4095 },
        { 1.0e300, 4095, 4095 },         // beyond float: clamped before it is narrowed
        { -1.0e300, 0, 0 },
        { inf, 4095, 4095 },
        { -inf, 0, 0 },
        { nan, 0, 4095 },                // NaN takes each end's own default
    };
    for (const auto& c : cases)
    {
        // Each value is tried at both ends, with the other end left at its default. The two
        // results differ only for NaN, which becomes 0 as a min and 4095 as a max.
        const auto asMin = MidiMap::packMode (MidiMap::absolute, c.value, 1.0, false, false);
        const auto asMax = MidiMap::packMode (MidiMap::absolute, 0.0, c.value, false, false);
        EXPECT_EQ (minField (asMin), c.min) << c.value;
        EXPECT_EQ (maxField (asMax), c.max) << c.value;
    }
}

TEST (MidiModeWord, PacksAndUnpacksEveryField)
{
    // A learned link is absolute over the full range with neither flag set.
    EXPECT_EQ (MidiMap::packMode (MidiMap::absolute, 0.0, 1.0, false, false), MidiMap::kLearnedWord);

    const auto word = MidiMap::packMode (MidiMap::fourteenBit, 0.25, 0.75, true, true);
    EXPECT_EQ (word, 4u | 8u | 16u | (1024u << 8) | (3071u << 20));
    const auto m = MidiMap::unpackMode (word);
    EXPECT_EQ (m.kind, MidiMap::fourteenBit);
    EXPECT_TRUE (m.invert);
    EXPECT_TRUE (m.pickup);
    // Unpacking divides the step by 4095, so 0.25 comes back as about 0.25006: the ends are exact
    // only to the nearest step.
    EXPECT_FLOAT_EQ (m.min, 1024.0f / 4095.0f);
    EXPECT_FLOAT_EQ (m.max, 3071.0f / 4095.0f);

    // A min above max stays so.
    const auto reversed = MidiMap::unpackMode (MidiMap::packMode (MidiMap::relativeTwos, 0.8, 0.2, false, false));
    EXPECT_GT (reversed.min, reversed.max);

    // Kinds outside 0..4 are clamped when packing.
    EXPECT_EQ (MidiMap::packMode (9, 0.0, 1.0, false, false) & 7u, 4u);
    // The clamp has to come before the kind enters its three bits: masking alone would turn 9 into
    // 1 and -2 into 6.
    EXPECT_EQ (MidiMap::packMode (-2, 0.0, 1.0, false, false) & 7u, 0u);
}

TEST (MidiModeWord, ZeroWordAndHighKindsRead)
{
    // Zero is a special case: its max field is 0, yet it reads as the full range 0 to 1 and not as
    // an empty one.
    const auto zero = MidiMap::unpackMode (0);
    EXPECT_EQ (zero.kind, MidiMap::absolute);
    EXPECT_EQ (zero.min, 0.0f);
    EXPECT_EQ (zero.max, 1.0f);
    EXPECT_FALSE (zero.invert || zero.pickup);

    // Three bits can also hold 5 to 7, which packing doesn't produce; they read as the highest
    // kind.
    for (std::uint32_t kind : { 5u, 6u, 7u })
        EXPECT_EQ (MidiMap::unpackMode (MidiMap::kLearnedWord | kind).kind, MidiMap::fourteenBit);
}

TEST (MidiModeWord, ControllerAndNrpnEntriesHoldTheirFieldsInOneWord)
{
    // A code is the target plus one, so 100014 stands for target 100013, the highest there is.
    const auto cc = MidiMap::packCc (100014, 0xABCDEF1Fu);
    EXPECT_EQ (MidiMap::ccCode (cc), 100014);
    EXPECT_EQ (MidiMap::ccWord (cc), 0xABCDEF1Fu);

    const std::uint32_t words[] = { 0u, MidiMap::kLearnedWord, MidiMap::packMode (3, 0.1, 0.9, true, true), 0xFFFFFF1Fu };
    const int keys[] = { MidiMap::nrpnKey (1, 0), MidiMap::nrpnKey (16, 16383), MidiMap::nrpnKey (7, 300) };
    const int codes[] = { 1, 375, 100001, 100014 };
    for (const auto word : words)
        for (const int key : keys)
            for (const int code : codes)
            {
                // The lowest and highest keys and codes meet each word, so a field spilling into
                // its neighbour would change one of the three values read back.
                const auto e = MidiMap::packNrpn (key, code, word);
                EXPECT_EQ (MidiMap::nrpnEntryKey (e), key);
                EXPECT_EQ (MidiMap::nrpnEntryCode (e), code);
                EXPECT_EQ (MidiMap::nrpnEntryWord (e), word);
            }

    EXPECT_EQ (MidiMap::nrpnKey (1, 0), (1 << 14) + 1);
    // The largest key is 262144 + 16383 + 1 = 278528.
    EXPECT_EQ (MidiMap::nrpnKey (16, 16383), ((16 << 14) | 16383) + 1);
    EXPECT_EQ (MidiMap::nrpnKey (0, -5), MidiMap::nrpnKey (1, 0));        // clamped
    EXPECT_EQ (MidiMap::nrpnKey (40, 99999), MidiMap::nrpnKey (16, 16383));
    EXPECT_EQ (MidiMap::packNrpn (MidiMap::nrpnKey (3, 3), 0, MidiMap::kLearnedWord), 0u);   // no target: free
    // The smallest real key is 16385, so key 0 can only mean a free entry.
    EXPECT_EQ (MidiMap::nrpnEntryKey (0), 0);
}

TEST (MidiModeWord, TargetsAndControlIndexes)
{
    // Targets form two ranges: parameters 0 to 374 and actions 100000 to 100013.
    for (int t : { 0, 370, 371, 374, 100000, 100013 })
        EXPECT_TRUE (MidiMap::isTarget (t)) << t;
    for (int t : { -1, 375, 99999, 100014, std::numeric_limits<int>::max(), std::numeric_limits<int>::min() })
        EXPECT_FALSE (MidiMap::isTarget (t)) << t;

    EXPECT_EQ (MidiMap::controlIndex (1, 0), 0);
    EXPECT_EQ (MidiMap::controlIndex (16, 127), 2047);
    // Each channel has 128 consecutive places, so channel 10, number 36 lands at 1188.
    EXPECT_EQ (MidiMap::controlIndex (10, 36), 9 * 128 + 36);
    EXPECT_EQ (MidiMap::controlIndex (0, 130), 2);     // channel clamped, number mod 128
    EXPECT_EQ (MidiMap::controlIndex (99, 7), 15 * 128 + 7);
}
} // namespace

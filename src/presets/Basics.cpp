/*
 * Holds the basic beats as step texts and writes a chosen one into the product's state. The rows
 * in build() go through make(), which spreads them over eight lane strings, and basics() keeps the
 * finished list for the life of the program. writeBasic() then turns the strings into two bit
 * masks for each lane and pattern, one for hits and one for accents. An empty string means a rest
 * in the beat but "same as the beat" in the fill, so the two must not be confused.
 */
#include "presets/Basics.h"

namespace varo::beats
{

namespace
{
// Lanes in order: kick, snare, clap, rim, tom, closed hat, open hat, metal.
enum Lane
{
    // The values count from 0 because they are used as indexes into the string arrays of a Basic,
    // where writeBasic() reads them back as roles.
    kick,
    snare,
    clap,
    rim,
    tom,
    closedHat,
    openHat,
    metal
};

/** One lane's beat and, when it has one, its fill. */
struct Row
{
    Lane lane;
    const char* beat;
    const char* fill;
};

// Builds one Basic from the lanes that have something to play. Lanes without a row stay empty and
// so rest in all patterns; if a lane were listed twice, the later row would win.
Basic make (const char* name, float swing, float accent, std::initializer_list<Row> rows)
{
    Basic b;
    b.name = name;
    b.swing = swing;
    b.accent = accent;
    for (int i = 0; i < 8; ++i)
    {
        // StringArray::set appends when the index is past the end, so the eight empty entries must
        // exist first. Without them a row for lane 5 in an empty array would land at index 0.
        b.beat.add ({});
        b.fill.add ({});
    }
    for (const auto& r : rows)
    {
        // A null text becomes an empty string here, since the Basic has no null state of its own.
        b.beat.set (r.lane, r.beat != nullptr ? r.beat : "");
        b.fill.set (r.lane, r.fill != nullptr ? r.fill : "");
    }
    return b;
}

std::vector<Basic> build()
{
    constexpr const char* same = nullptr; // B plays the beat
    // Both names are null pointers, and the column gives them their meaning: null as a beat is
    // silence, null as a fill repeats the beat. A lane that plays in A and rests in B therefore
    // needs kRests, as the open hat of HALF TIME has.
    constexpr const char* rests = nullptr;

    return {
        make ("FOUR ON THE FLOOR", 0.0f, 0.5f,
              { { kick, "X...x...X...x...", same },
                { snare, rests, "............x.xX" },
                { clap, "....x.......x...", same },
                { closedHat, "x.x.x.x.x.x.x.x.", same },
                { openHat, "..x...x...x...x.", "..x...x...x....." } }),
        make ("BACKBEAT", 0.0f, 0.5f,
              { { kick, "X.......x.x.....", "X.......x......." },
                { snare, "....X.......X...", "....X.......XxxX" },
                { closedHat, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x....." } }),
        make ("HALF TIME", 0.0f, 0.5f,
              { { kick, "X.........x.....", same },
                { snare, "........X.......", "........X.....xX" },
                { tom, rests, "..........x.x..." },
                { closedHat, "x...x...x...x...", same },
                { openHat, "..............x.", kRests } }),
        make ("BROKEN", 0.12f, 0.55f,
              { { kick, "X..x..x...x..x..", "X..x..x...x....." },
                { snare, "....X.......X..x", "....X.......XxXX" },
                { rim, "..x.......x.....", same },
                { closedHat, "x.xx.x.xx.x.x.xx", same } }),
        make ("TWO STEP", 0.25f, 0.5f,
              { { kick, "X.....x...x.....", same },
                { snare, "....X.......X...", "....X.......X.xX" },
                { closedHat, "..x...x...x...x.", same },
                { metal, "......x.......x.", same } }),
        make ("ELECTRO", 0.0f, 0.6f,
              { { kick, "X......x..x.....", "X......x..x.x..." },
                { snare, "....X.......X...", same },
                { clap, rests, "............x.x." },
                { rim, "..x.....x.....x.", same },
                { tom, rests, "...........x.xx." },
                { closedHat, "x.x.x.x.x.x.x.x.", same } }),
        make ("DETROIT", 0.08f, 0.5f,
              { { kick, "X...x...X...x...", same },
                { snare, rests, "............xxxX" },
                { clap, "....x.......x...", same },
                { rim, "...x..x....x..x.", same },
                { closedHat, "x.x.x.x.x.x.x.x.", same },
                { openHat, "..x...x...x...x.", same } }),
        make ("BERLIN ROLLING", 0.0f, 0.45f,
              { { kick, "X...x...X...x...", same },
                { clap, rests, "............x..x" },
                { tom, "..x..x....x..x..", "..x..x....x.xxx." },
                { closedHat, ".x.x.x.x.x.x.x.x", same },
                { openHat, rests, "..............x." },
                { metal, "......x.......x.", same } }),
        make ("SHUFFLE", 0.6f, 0.55f,
              { { kick, "X.....x.x.......", same },
                { snare, "....X.......X...", "....X.......X.xX" },
                { closedHat, "x.xxx.xxx.xxx.xx", same },
                { openHat, rests, "..............x." } }),
        make ("BREAKBEAT", 0.1f, 0.6f,
              { { kick, "X.x.......xx....", "X.x.......x....." },
                { snare, "....X..x.x..X..x", "....X..x.x..XxXX" },
                { closedHat, "x.x.x.x.x.x.x.x.", same },
                { openHat, rests, "..........x....." } }),
        make ("DUB", 0.15f, 0.4f,
              { { kick, "X.......x.......", same },
                { rim, "......x.......x.", "......x.....x.xx" },
                { tom, rests, "..........x....." },
                { openHat, "....x.......x...", same } }),
        make ("STEPPER", 0.0f, 0.5f,
              { { kick, "X...X...X...X...", same },
                { snare, "........X.......", "........X...x.xX" },
                { rim, "..x.......x.....", same },
                { closedHat, "..x...x...x...x.", same },
                { metal, "x...x...x...x...", same } }),
    };
}
} // namespace

namespace
{
constexpr int kRate16th = 2;    // "1/16"
constexpr int kPlayAAAB = 3;    // "A A A B"
// Also the number of mask bits used, so a mask is at most 65535, which a float holds exactly.
constexpr int kSteps = 16;

/** Which lane each of the template's roles plays on. */
constexpr int voiceOfRole[orvata::kNumLanes] = { 0, 1, 2, 3, 4, 5, 6, 7 };
} // namespace

// Overwrites the masks of all eight lanes in all patterns, silent lanes included, so nothing of
// the previous beat is left behind. As an example, "X...x...X...x..." sets bits 0, 4, 8 and 12 for
// the steps (1 + 16 + 256 + 4096 = 4369) and bits 0 and 8 for the accents (257).
void writeBasic (orvata::State& state, const Basic& basic)
{
    using namespace orvata;
    for (int role = 0; role < kNumLanes; ++role)
    {
        // The clamp keeps the slot index in range if the role table is ever edited to hold a
        // number outside the lanes.
        const int lane = juce::jlimit (0, kNumLanes - 1, voiceOfRole[role]);
        const auto beat = basic.beat[role];
        // kRests is not empty, so it passes this test and yields a zero mask instead of falling
        // back to the beat.
        const auto fill = basic.fill[role].isNotEmpty() ? basic.fill[role] : beat;
        for (int pattern = 0; pattern < kNumPatterns; ++pattern)
        {
            // Pattern 1 is B; the others take the beat.
            const auto& text = pattern == 1 ? fill : beat;
            int steps = 0, accents = 0;
            // Characters after the sixteenth are ignored, and a shorter text leaves its remaining
            // bits at zero.
            for (int k = 0; k < kSteps && k < text.length(); ++k)
            {
                const auto c = text[k];
                if (c == 'x' || c == 'X')
                    steps |= 1 << k;
                // An accent sets its bit in both masks, so an accented step also counts as a hit.
                if (c == 'X')
                    accents |= 1 << k;
            }
            const int s = stepsSlot (lane, pattern);
            state[(size_t) s] = (float) steps;
            // The accent mask sits in the slot right after the step mask.
            state[(size_t) s + 1] = (float) accents;
        }
    }
    state[slot::rate] = (float) kRate16th;
    state[slot::swing] = basic.swing;
    state[slot::accent] = basic.accent;
    state[slot::length] = (float) kSteps;
    state[slot::play] = (float) kPlayAAAB;
}

const std::vector<Basic>& basics()
{
    // Built on the first call under the language's guard for local statics, so callers on several
    // threads get the same finished list.
    static const std::vector<Basic> list = build();
    return list;
}

} // namespace varo::beats

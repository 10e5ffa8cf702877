/*
 * Checks the conversion of three source houses' states into a product state, and the later step
 * that moves stored knob values from the old curves to the new ones. The import tests start from a
 * house's default state, change a few slots, convert and read the result through the product's
 * slot functions. The curve tests build a product state, let fromOldCurves rewrite it in place and
 * compare it with a copy or with expected numbers. Both routes must leave values in range, even
 * for damaged input.
 */
#include "model/Import.h"

#include "model/Catalogue.h"
#include "model/SoundMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::orvata;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The range test is written so that NaN fails it, because comparisons with NaN are false. An
// ASSERT returns from this helper only, so the calling test carries on after a failure.
void expectEverySlotValid (const State& s)
{
    for (int i = 0; i < kNumParams; ++i)
    {
        const auto& r = getParamSpec (i);
        const float v = s[(size_t) i];
        ASSERT_TRUE (v >= r.min && v <= r.max) << i << " " << v;
        if (r.type != kReal)
            ASSERT_EQ (v, std::round (v)) << i;
    }
}

struct Song
{
    int pattern, repeats;
};

// The entry count must equal songLength exactly. Slots beyond that length are not looked at, so a
// test makes no claim about leftovers there.
void expectSong (const State& s, std::initializer_list<Song> song)
{
    EXPECT_EQ (s[slot::songLength], (float) song.size());
    int i = 0;
    for (const auto& e : song)
    {
        EXPECT_EQ (s[(size_t) songSlot (i)], (float) e.pattern) << i;
        EXPECT_EQ (s[(size_t) songSlot (i) + 1], (float) e.repeats) << i;
        ++i;
    }
}
} // namespace

TEST (ImportZuntar, DefaultState)
{
    const auto s = fromZuntar (varo::zuntar::defaultState());
    EXPECT_EQ (s[slot::play], (float) kPlaySong);
    expectSong (s, { { 0, 3 }, { 1, 1 }, { 2, 3 }, { 3, 1 } });
    EXPECT_EQ (s[slot::tempo], 124.0f);
    // The lanes do not take the house's drums in order. Lane 1 gets sound 12, the snare, and lane
    // 3 gets sound 11, the multi, while all eight sounds from 8 to 15 are still used once.
    const float sounds[] = { 8, 12, 15, 11, 9, 13, 14, 10 };
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        EXPECT_EQ (s[(size_t) boxSlot (lane)], 14.0f);
        EXPECT_EQ (s[(size_t) soundSlot (lane)], sounds[lane]);
    }
    // The slot holds the lane's own knob value, not the drum's. Read back through soundValue for
    // house 1, drum 0, the stored 51.54 gives exactly 49.
    EXPECT_NEAR (s[(size_t) laneSlot (0, kTune)], 51.54f, 0.01f);
    EXPECT_EQ (soundValue (0, 1, 0, kTune, s[(size_t) laneSlot (0, kTune)]), 49.0f);
    EXPECT_NEAR (s[(size_t) laneSlot (4, kShapeA)], 0.675f, 1e-6f);
    // Covers the steps and accents of patterns E to H in all lanes, slots 206 to 269, which this
    // import leaves blank.
    for (int i = stepsSlot (0, 4); i <= stepsSlot (7, 7) + 1; ++i)
        EXPECT_EQ (s[(size_t) i], 0.0f);
    expectEverySlotValid (s);
}

TEST (ImportZuntar, SongDropsEmptyEntriesAndKeepsAtLeastOne)
{
    auto z = varo::zuntar::defaultState();
    for (int e = 0; e < varo::zuntar::kNumSongSlots; ++e)
        z[(size_t) varo::zuntar::songPatternSlot (e)] = 0.0f;
    // With no usable entry left, the song becomes pattern A played once, and Play stays on SONG.
    const auto empty = fromZuntar (z);
    expectSong (empty, { { 0, 1 } });
    EXPECT_EQ (empty[slot::play], (float) kPlaySong);

    z[(size_t) varo::zuntar::songPatternSlot (0)] = 1.0f; // A
    z[(size_t) varo::zuntar::songTimesSlot (0)] = 2.0f;
    z[(size_t) varo::zuntar::songPatternSlot (2)] = 2.0f; // B after an empty entry
    z[(size_t) varo::zuntar::songTimesSlot (2)] = 40.0f;
    z[(size_t) varo::zuntar::songPatternSlot (3)] = 9.0f; // above D counts as D
    z[(size_t) varo::zuntar::songTimesSlot (3)] = kNaN;
    // Source patterns count from 1, with 0 as empty, so each stored number drops by one. The gap
    // at entry 1 closes up, 40 repeats clamp to 16, and NaN repeats become 1.
    expectSong (fromZuntar (z), { { 0, 2 }, { 1, 16 }, { 3, 1 } });
}

TEST (ImportZuntar, PlayChoices)
{
    // The two Play lists are ordered differently, so the numbers need a map: 2 is C and lands on
    // 4, while 4 is "A B" and lands on 2. Source 7 is SONG, which 12 clamps to.
    const std::pair<float, int> plays[] = { { 0, 0 }, { 1, 1 }, { 2, 4 }, { 3, 5 }, { 4, 2 }, { 5, 3 }, { 6, 11 }, { 7, 6 }, { 12, 6 }, { -3, 0 } };
    for (const auto& [from, to] : plays)
    {
        auto z = varo::zuntar::defaultState();
        z[varo::zuntar::slot::play] = from;
        EXPECT_EQ (fromZuntar (z)[slot::play], (float) to) << from;
    }
}

TEST (ImportEightPatterns, LanesCarryTheirDrums)
{
    auto m = varo::mavessa::defaultState();
    auto q = varo::quelimar::defaultState();
    for (int j = 0; j < kNumLanes; ++j)
        for (int k = 0; k < 26; ++k)
        {
            // Distinct in-range values: knobs at a third of their range, masks numbered.
            const int at = 10 + 26 * j + k;
            // A source lane is a block of 26 slots from slot 10: eight knobs, mute, box, then
            // steps and accents for eight patterns. Mask 216 can thus only come from lane 2,
            // offset 16, the steps of pattern D.
            const auto& rm = varo::mavessa::getParamSpec (at);
            const auto& rq = varo::quelimar::getParamSpec (at);
            const auto pick = [&] (const ParamSpec& r, float box) {
                if (k >= 10)
                    return (float) (100 * j + k);
                if (k == 9)
                    return box;
                return k == 8 ? 1.0f : r.min + (r.max - r.min) / 3.0f;
            };
            m[(size_t) at] = pick (rm, 5.0f);
            q[(size_t) at] = pick (rq, 2.0f);
        }
    const auto sm = fromMavessa (m);
    const auto sq = fromQuelimar (q);
    for (int j = 0; j < kNumLanes; ++j)
    {
        EXPECT_EQ (sm[(size_t) soundSlot (j)], (float) (16 + j));
        EXPECT_EQ (sq[(size_t) soundSlot (j)], (float) (24 + j));
        // The source's box number is local to its house, so the first box of that house is added:
        // 18 + 5 = 23 here and 26 + 2 = 28 below.
        EXPECT_EQ (sm[(size_t) boxSlot (j)], 23.0f);
        EXPECT_EQ (sq[(size_t) boxSlot (j)], 28.0f);
        for (int k = 0; k <= kMute; ++k)
        {
            EXPECT_EQ (sm[(size_t) laneSlot (j, k)], m[(size_t) (10 + 26 * j + k)]) << j << " " << k;
            EXPECT_EQ (sq[(size_t) laneSlot (j, k)], q[(size_t) (10 + 26 * j + k)]) << j << " " << k;
        }
        for (int p = 0; p < kNumPatterns; ++p)
        {
            EXPECT_EQ (sm[(size_t) stepsSlot (j, p)], (float) (100 * j + 10 + 2 * p));
            EXPECT_EQ (sq[(size_t) stepsSlot (j, p) + 1], (float) (100 * j + 11 + 2 * p));
        }
    }
}

TEST (ImportEightPatterns, SongEndsAtTheFirstGapAndPlaysOnce)
{
    auto m = varo::mavessa::defaultState();
    // Entries hold a pattern number from 1 and no repeats. The zero at entry 1 ends the song, so
    // the B behind it is lost, unlike the ZUNTAR import, which skips gaps.
    m[(size_t) varo::mavessa::songSlot (0)] = 1.0f;
    m[(size_t) varo::mavessa::songSlot (1)] = 0.0f;
    m[(size_t) varo::mavessa::songSlot (2)] = 2.0f;
    expectSong (fromMavessa (m), { { 0, 1 } });

    // Play on SONG with pattern E: an empty song falls back to E alone.
    for (int i = 0; i < 32; ++i)
        m[(size_t) varo::mavessa::songSlot (i)] = 0.0f;
    m[4] = 1.0f;
    m[8] = 4.0f;
    const auto lone = fromMavessa (m);
    EXPECT_EQ (lone[slot::play], 7.0f);
    expectSong (lone, { { 4, 1 } });
    m[(size_t) varo::mavessa::songSlot (0)] = 3.0f;
    m[(size_t) varo::mavessa::songSlot (1)] = 8.0f;
    const auto song = fromMavessa (m);
    EXPECT_EQ (song[slot::play], (float) kPlaySong);
    expectSong (song, { { 2, 1 }, { 7, 1 } });

    // Play on PATTERN: the selected letter alone, whatever the song.
    const std::pair<float, int> letters[] = { { 0, 0 }, { 1, 1 }, { 2, 4 }, { 3, 5 }, { 4, 7 }, { 5, 8 }, { 6, 9 }, { 7, 10 }, { 11, 10 } };
    // The product's list has "A B", "A A A B" and SONG between the letters, so C becomes 4 and E
    // becomes 7. Letter 11 clamps to H, which is 10.
    m[4] = 0.0f;
    for (const auto& [letter, play] : letters)
    {
        m[8] = letter;
        EXPECT_EQ (fromMavessa (m)[slot::play], (float) play) << letter;
    }
}

TEST (ImportEightPatterns, BassLineComesOnlyFromTheFourthHouse)
{
    auto q = varo::quelimar::defaultState();
    // The bass block sits 40 slots lower in this source: its 262 is the product's bassOn, 302, and
    // its 330 the last slot, 370. Changed values at the start, inside and at the end show that the
    // whole block moves.
    q[262] = 1.0f;
    q[266] = 1234.0f;
    q[330] = 99999.0f;
    const auto s = fromQuelimar (q);
    for (int i = 0; i < kNumParams - slot::bassOn; ++i)
        EXPECT_EQ (s[(size_t) (slot::bassOn + i)], q[(size_t) (262 + i)]) << i;

    const auto m = fromMavessa (varo::mavessa::defaultState());
    const auto d = defaultState();
    for (int i = slot::bassOn; i < kNumParams; ++i)
        EXPECT_EQ (m[(size_t) i], d[(size_t) i]) << i;
}

TEST (ImportHouses, DamagedSourcesGiveValidStates)
{
    auto z = varo::zuntar::defaultState();
    auto m = varo::mavessa::defaultState();
    auto q = varo::quelimar::defaultState();
    // Seven values repeat through a state, and the different offsets give the three sources
    // different junk at the same index. The fractions matter for choices, toggles and integers,
    // which must come out whole.
    const float junk[] = { kNaN, kInf, -kInf, 1.0e9f, -1.0e9f, 2.5f, -0.4f };
    for (size_t i = 0; i < z.size(); ++i)
        z[i] = junk[i % 7];
    for (size_t i = 0; i < m.size(); ++i)
        m[i] = junk[(i + 3) % 7];
    for (size_t i = 0; i < q.size(); ++i)
        q[i] = junk[(i + 5) % 7];
    expectEverySlotValid (fromZuntar (z));
    expectEverySlotValid (fromMavessa (m));
    expectEverySlotValid (fromQuelimar (q));

    // A non-finite value becomes the slot's default; a song pattern past H stays on H.
    auto m2 = varo::mavessa::defaultState();
    m2[slot::tempo] = kNaN;
    m2[(size_t) varo::mavessa::songSlot (0)] = 40.0f;
    const auto s = fromMavessa (m2);
    EXPECT_EQ (s[slot::tempo], getParamSpec (slot::tempo).def);
    EXPECT_EQ (s[(size_t) songSlot (0)], 7.0f);
}

namespace
{
/** A state whose lane plays the given house drum and box, with the drum's knob at `value`. */
State laneOn (int lane, int sound, int box, int knob, float value)
{
    auto s = defaultState();
    s[(size_t) soundSlot (lane)] = (float) sound;
    s[(size_t) boxSlot (lane)] = (float) box;
    // laneValue turns the drum's value into the lane's own scale. Dividing the sound by 8 gives
    // the house and the remainder gives the drum.
    s[(size_t) laneSlot (lane, knob)] = laneValue (lane, sound / 8, sound % 8, knob, value);
    return s;
}

// Undoes laneValue, so a test can compare in the drum's units whatever lane the drum sits on.
float drumValue (const State& s, int lane, int knob)
{
    const int sound = (int) s[(size_t) soundSlot (lane)];
    return soundValue (lane, sound / 8, sound % 8, knob, s[(size_t) laneSlot (lane, knob)]);
}
} // namespace

TEST (OldCurves, FirstHouseLanesAndTunesStay)
{
    auto s = defaultState();
    s[(size_t) laneSlot (2, kDecay)] = 1234.5f;
    s[(size_t) laneSlot (5, kShapeB)] = 0.01f;
    const auto before = s;
    fromOldCurves (s);
    EXPECT_EQ (s, before);

    // Lanes on other houses: Tune and Tone never move.
    auto t = defaultState();
    // Sounds 8, 11, 14 and so on up to 29 spread the eight lanes over the three later houses.
    for (int lane = 0; lane < kNumLanes; ++lane)
        t[(size_t) soundSlot (lane)] = (float) (8 + 3 * lane);
    const auto t0 = t;
    fromOldCurves (t);
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        EXPECT_EQ (t[(size_t) laneSlot (lane, kTune)], t0[(size_t) laneSlot (lane, kTune)]);
        EXPECT_EQ (t[(size_t) laneSlot (lane, kTone)], t0[(size_t) laneSlot (lane, kTone)]);
    }
}

TEST (OldCurves, ZuntarRules)
{
    // The multi's short decays.
    const std::pair<float, float> decays[] = { { 10.0f, 8.5f }, { 8.0f, 5.0f }, { 6.0f, 5.0f }, { 12.0f, 12.0f }, { 30.0f, 30.0f } };
    for (const auto& [oldMs, newMs] : decays)
    {
        auto s = laneOn (3, 11, 14, kDecay, oldMs);
        fromOldCurves (s);
        EXPECT_NEAR (drumValue (s, 3, kDecay), newMs, newMs * 1e-4f) << oldMs;
    }

    // The kick box's MOD and MOD TIME on DRUM 1; only the MOD on DRUM 2; nothing on other boxes.
    auto d1 = laneOn (4, 9, 15, kShapeA, 0.1f);
    d1[(size_t) laneSlot (4, kShapeB)] = 0.9f;
    fromOldCurves (d1);
    EXPECT_NEAR (d1[(size_t) laneSlot (4, kShapeA)], 0.8f, 1e-6f);
    EXPECT_NEAR (d1[(size_t) laneSlot (4, kShapeB)], 0.3f, 1e-6f);

    auto d2 = laneOn (7, 10, 15, kShapeA, 0.1f);
    d2[(size_t) laneSlot (7, kShapeB)] = 0.9f;
    fromOldCurves (d2);
    EXPECT_NEAR (d2[(size_t) laneSlot (7, kShapeA)], 0.8f, 1e-6f);
    EXPECT_EQ (d2[(size_t) laneSlot (7, kShapeB)], 0.9f);

    auto other = laneOn (4, 9, 13, kShapeA, 0.1f);
    const auto before = other;
    fromOldCurves (other);
    EXPECT_EQ (other, before);

    // A Model of another house counts as the home box: 3 is treated as 14, not the kick box.
    auto foreign = laneOn (4, 9, 3, kShapeA, 0.1f);
    const auto foreignBefore = foreign;
    fromOldCurves (foreign);
    // Comparing whole states also shows that the home box is used only for the decision: the
    // stored box stays 3.
    EXPECT_EQ (foreign, foreignBefore);
}

TEST (OldCurves, MavessaKickDriveOnTheWoodBox)
{
    // On box 24 a drive above zero becomes 0.4, whether it was lower or higher, while zero stays
    // zero. The other boxes of the house keep their drive.
    const std::tuple<int, float, float> cases[] = { { 24, 0.1f, 0.4f }, { 24, 0.5f, 0.4f }, { 24, 0.0f, 0.0f },
                                                    { 18, 0.5f, 0.5f }, { 21, 0.5f, 0.5f } };
    for (const auto& [box, before, after] : cases)
    {
        auto s = laneOn (0, 16, box, kDrive, before);
        fromOldCurves (s);
        EXPECT_NEAR (s[(size_t) laneSlot (0, kDrive)], after, 1e-6f) << box << " " << before;
    }
}

TEST (OldCurves, LeavesEverySlotValid)
{
    auto s = defaultState();
    s[(size_t) soundSlot (0)] = 8.0f;
    s[(size_t) laneSlot (0, kDecay)] = kNaN;
    // Lane 1 still plays a first-house drum and needs no conversion, yet its level is clamped from
    // 7 to 1. Slots outside the lanes are tidied too: rate 2.6 rounds to 3.
    s[(size_t) laneSlot (1, kLevel)] = 7.0f;
    s[slot::rate] = 2.6f;
    fromOldCurves (s);
    expectEverySlotValid (s);
    EXPECT_EQ (s[(size_t) laneSlot (1, kLevel)], 1.0f);
    EXPECT_EQ (s[slot::rate], 3.0f);
}

TEST (OldCurves, VersionCheck)
{
    // Anything that reads as less than 0.2.8 counts as old. Absent or unreadable parts count as
    // zero, so "0.2" is 0.2.0, "0..9" is 0.0.9, and both "" and "abc" are 0.0.0.
    for (const char* old : { "", "0.2.7", "0.1.99", "0.2", "0..9", "abc", "-1.9.9", " 0.2.7", "0.+2.7", "0.2.7x" })
        EXPECT_TRUE (savedBeforeNewCurves (old)) << old;
    // Parts compare as numbers from left to right, so 10 is above 8 although it sorts below it as
    // text. In "1.-5" the leading 1 decides before the negative part is reached, and a fourth part
    // changes nothing.
    for (const char* current : { "0.2.8", "0.2.10", "0.3", "1.0.0", "0.5.13", "0.2.8.1", "00.002.0008", "2", "1.-5" })
        EXPECT_FALSE (savedBeforeNewCurves (current)) << current;
    // Digits past int's range saturate rather than wrap.
    EXPECT_FALSE (savedBeforeNewCurves ("99999999999999999999.0.0"));
    EXPECT_TRUE (savedBeforeNewCurves ("0.2.-99999999999999999999"));
    EXPECT_TRUE (savedBeforeNewCurves ("-99999999999999999999"));
}

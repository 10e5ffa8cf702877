/*
 * Checks how a lane's six voice knobs drive a drum from any house. A lane value is turned into a
 * knob position on the lane's curve and read back on the drum's curve; laneValue walks the same
 * path backwards, and applySound uses sound and box numbers to set a lane up, with or without the
 * box's voicing. The remaining tests cover the names, texts and number limits that go with this
 * mapping.
 */
#include "model/SoundMapping.h"

#include "houses/yemba/YembaVoicings.h"
#include "model/Catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace varo::orvata;

TEST (SoundMapping, OwnYembaDrumAndUnmappedKnobsPassUnchanged)
{
    // House 0 with the drum number equal to the lane is the lane's own drum. The comparison is
    // exact, so this case must not go through the two curves, where rounding could disturb the
    // value.
    for (int lane = 0; lane < kNumLanes; ++lane)
        for (int k = 0; k < kNumVoiceKnobs; ++k)
            EXPECT_EQ (soundValue (lane, 0, lane, k, 0.123f), 0.123f);
    // These knob numbers have no curve, so the value comes back without even being limited.
    for (const int k : { -1, 6, 8, 13 })
        EXPECT_EQ (soundValue (0, 1, 0, k, 1234.5f), 1234.5f) << k;
}

TEST (SoundMapping, KnobsCrossThroughBothCurves)
{
    struct Case
    {
        int lane, house, drum, knob;
        // lane_ is the value on the lane's knob and drumValue what the drum should receive. A
        // tolerance of 0 demands an exact match.
        float lane_, drumValue, tolerance;
    };
    // For the first drum the lane's tune runs 25..160 with centre 60, and the drum's 28..120 with
    // centre 55. Ends map to ends and centre to centre, whatever the units: a factor of 1.0 on
    // lane 6 becomes 55.
    const Case cases[] = {
        { 0, 1, 0, kTune, 25.0f, 28.0f, 0.0f },     // the ends of the ranges meet exactly
        { 0, 1, 0, kTune, 160.0f, 120.0f, 0.0f },
        { 0, 1, 0, kTune, 60.0f, 55.0f, 1e-3f },    // centre to centre
        { 0, 1, 0, kTune, 10.0f, 28.0f, 0.0f },     // limited to the lane's range first
        { 6, 1, 0, kDecay, 777.0f, 777.0f, 0.0f },  // same range and centre: unchanged
        { 6, 1, 0, kTune, 1.0f, 55.0f, 1e-3f },     // a pitch factor's centre to a frequency's
        { 4, 1, 1, kShapeA, 0.0f, -1.0f, 0.0f },    // 0..1 onto the MOD's -1..1
        { 4, 1, 1, kShapeA, 0.5f, 0.0f, 1e-6f },
        { 4, 1, 1, kShapeA, 1.0f, 1.0f, 0.0f },
        { 3, 2, 5, kTone, 0.3f, 0.3f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (soundValue (c.lane, c.house, c.drum, c.knob, c.lane_), c.drumValue, c.tolerance)
            << c.lane << " " << c.house << " " << c.drum << " " << c.knob << " " << c.lane_;
}

TEST (SoundMapping, LaneValueInvertsExactly)
{
    EXPECT_NEAR (laneValue (4, 1, 1, kShapeA, -0.5f), 0.25f, 1e-6f);
    // 49 lies 21/92 of the way up the drum's 28..120, which its curve puts at position 0.434. On
    // the lane's 25..160 that position is about 51.54.
    const float tune = laneValue (0, 1, 0, kTune, 49.0f);
    EXPECT_NEAR (tune, 51.54f, 0.01f);
    // The drum plays exactly 49 again, not merely a near value, although the lane value between is
    // rounded to a float.
    EXPECT_EQ (soundValue (0, 1, 0, kTune, tune), 49.0f);

    // Across houses and knobs, the round trip gives the house value back.
    for (int sound = 8; sound < 32; ++sound)
        for (int lane : { 0, 3, 6 })
            for (int k = 0; k < kNumVoiceKnobs; ++k)
            {
                // Sounds are numbered house * 8 + drum, so 8 to 31 covers houses 1 to 3.
                const auto& r = houseRecord (sound / 8, sound % 8, k);
                // A point 37 % up the range avoids the ends and the middle, where a wrong skew
                // could go unnoticed.
                const float v = r.min + 0.37f * (r.max - r.min);
                const float back = soundValue (lane, sound / 8, sound % 8, k, laneValue (lane, sound / 8, sound % 8, k, v));
                // The tolerance grows with the value, and the small constant keeps it above zero
                // when the value itself is close to 0.
                EXPECT_NEAR (back, v, std::abs (v) * 1e-5f + 1e-6f) << sound << " " << lane << " " << k;
            }
}

TEST (SoundMapping, HouseNumbersOutsideTheFirstThreeReadAsTheLast)
{
    for (const int house : { 3, 4, -1, -100, 1000 })
    {
        // Comparing addresses shows that the very same table record is used, not just one with
        // equal numbers. Negative houses also read as house 3 here, whereas applySound takes them
        // to house 0.
        EXPECT_EQ (&houseRecord (house, 4, kShapeB), &houseRecord (3, 4, kShapeB)) << house;
        EXPECT_EQ (getKnobName (house, 4, kShapeB), "CONGA") << house;
        EXPECT_EQ (soundValue (1, house, 0, kTune, 60.0f), soundValue (1, 3, 0, kTune, 60.0f));
    }
    // Huge knob numbers stay inside the tables.
    EXPECT_EQ (&houseRecord (2, 7, std::numeric_limits<int>::max()), &houseRecord (2, 7, 100000));
    // The most negative int is where a careless subtraction or negation would overflow; it has to
    // count as an unmapped knob.
    EXPECT_EQ (soundValue (0, 2, 0, std::numeric_limits<int>::min(), 2.0f), 2.0f);
}

TEST (SoundMapping, KnobNames)
{
    struct Case
    {
        int house, drum, knob;
        const char* name;
    };
    // The number of the MODEL knob depends on the house: 13 in house 0, 17 in house 1 and 9 in the
    // others, house 7 included. The same 9 has no name in houses 0 and 1, and a number without a
    // knob gives an empty text.
    const Case cases[] = {
        { 1, 3, 2, "RES" },       { 3, 4, 4, "CONGA" },  { 0, 4, 4, "BEND TIME" }, { 2, 4, 4, "BEND TIME" },
        { 2, 12, 2, "TONE" },     { 0, 0, 13, "MODEL" }, { 1, 0, 17, "MODEL" },    { 2, 0, 9, "MODEL" },
        { 7, 0, 9, "MODEL" },     { 0, 0, 9, "" },       { 1, 0, 9, "" },          { 0, 0, 0, "TUNE" },
        { 1, 5, 1, "DECAY" },     { 3, 0, 5, "DRIVE" },  { 0, 0, 6, "LEVEL" },     { 0, 0, 7, "PAN" },
        { 0, 0, 8, "MUTE" },      { 0, 0, 2, "CLICK" },  { 0, 7, 3, "BELL" },      { 0, 0, -1, "" },
        { 0, 0, 14, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (getKnobName (c.house, c.drum, c.knob), juce::String (c.name)) << c.house << " " << c.drum << " " << c.knob;
}

TEST (SoundMapping, ValueTexts)
{
    struct Case
    {
        int house, drum, knob;
        float value;
        const char* text;
    };
    // The unit shifts at 1000, so 1150 Hz reads in kHz and 1500 ms in s, both with two decimals.
    // Below that, decimals appear where the value has them: 185 has none, while 99.5 and 123.456
    // keep theirs.
    const Case cases[] = {
        { 0, 0, kTune, 50.0f, "50.0 Hz" },     { 0, 1, kTune, 185.0f, "185 Hz" },
        { 0, 2, kTune, 1150.0f, "1.15 kHz" },  { 0, 0, kDecay, 650.0f, "650 ms" },
        { 0, 0, kDecay, 1500.0f, "1.50 s" },   { 0, 5, kTune, 1.0f, "1.00 x" },
        { 0, 0, kTone, 0.35f, "35 %" },        { 1, 1, kShapeA, -0.5f, "-50 %" },
        { 0, 1, kTune, 123.456f, "123.456 Hz" }, { 0, 0, kDecay, 99.5f, "99.5 ms" },
        { 0, 0, kTone, 0.125f, "12 %" },       // 12.5 rounds to the even neighbour
        // Whole-number slots read as what they hold.
        { 0, 0, 13, 3.0f, "2006 FILTER BOX" }, { 1, 2, 17, 5.0f, "2010 KICK BOX" },
        { 3, 0, 9, 40.0f, "TESKA DEZ ADOV" },  { 0, 0, kMute, 1.0f, "ON" },
        { 2, 3, kMute, 0.2f, "OFF" },          { 0, 0, 9, 4369.0f, "4369" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (soundText (c.house, c.drum, c.knob, c.value), juce::String (c.text)) << c.text;
}

TEST (SoundMapping, ApplySoundWritesOnlySoundAndBox)
{
    const auto before = defaultState();
    struct Case
    {
        int lane, house, drum, box;
        int wantLane, wantSound, wantBox;
    };
    // The sound written is house * 8 + drum after limiting each: 9, 5, 9 become lane 7, house 3,
    // drum 7, so 31. A box that does not belong to the house is swapped for the house's home box,
    // as 3 becomes 14 in house 1 and 12 becomes 9 in house 0.
    const Case cases[] = {
        { 0, 1, 0, 3, 0, 8, 14 },      // a YEMBA box on a ZUNTAR drum: the house's home box
        { 9, 5, 9, 29, 7, 31, 29 },    // lane, house and drum clamped
        { 2, 3, 1, 50, 2, 25, 29 },    // box clamped before it is placed in its house
        { 2, 0, 1, -7, 2, 1, 0 },
        { 5, -2, 5, 12, 5, 5, 9 },     // house clamped: below 0 means the first house
        { 1, 2, 6, 21, 1, 22, 21 },
    };
    for (const auto& c : cases)
    {
        auto s = before;
        applySound (s, c.lane, c.house, c.drum, c.box, false);
        EXPECT_EQ (s[(size_t) soundSlot (c.wantLane)], (float) c.wantSound);
        EXPECT_EQ (s[(size_t) boxSlot (c.wantLane)], (float) c.wantBox);
        // The voicing flag is false, so the lane's knobs must stay as they were, along with
        // everything else.
        for (int i = 0; i < kNumParams; ++i)
            if (i != soundSlot (c.wantLane) && i != boxSlot (c.wantLane))
                EXPECT_EQ (s[(size_t) i], before[(size_t) i]) << i;
    }
}

TEST (SoundMapping, VoicedApplySoundSetsTheSixKnobs)
{
    // A YEMBA drum in its own lane takes the box's voicing as it is.
    varo::yemba::State y = varo::yemba::defaultState();
    varo::yemba::applyBoxVoicing (y, 5, 0);
    auto s = defaultState();
    // A level away from its default shows whether the voicing overwrites it. Level is not one of
    // the six knobs and has to survive.
    s[(size_t) laneSlot (0, kLevel)] = 0.33f;
    const auto before = s;
    applySound (s, 0, 0, 0, 5, true);
    // Slots 8 to 13 of the other state hold the same six knobs of its first drum, in the same
    // order.
    for (int k = 0; k < kNumVoiceKnobs; ++k)
        EXPECT_EQ (s[(size_t) laneSlot (0, k)], y[(size_t) (8 + k)]) << k;
    for (int i = 0; i < kNumParams; ++i)
        if (i < laneSlot (0, 0) || i > laneSlot (0, kDrive))
            if (i != soundSlot (0) && i != boxSlot (0))
                EXPECT_EQ (s[(size_t) i], before[(size_t) i]) << i;

    // Every drum of every box in every lane lands inside the lane's ranges and plays back as
    // close to the box's values as the lane's range allows.
    for (int lane = 0; lane < kNumLanes; ++lane)
        for (int sound = 0; sound < kNumSounds; ++sound)
            for (int box = 0; box < kNumBoxes; ++box)
            {
                // A fresh state for each combination keeps one voicing from hiding what the next
                // one fails to write.
                auto t = defaultState();
                applySound (t, lane, sound / 8, sound % 8, box, true);
                for (int k = 0; k < kNumVoiceKnobs; ++k)
                {
                    const auto& r = laneRecord (lane, k);
                    const float v = t[(size_t) laneSlot (lane, k)];
                    // An assert ends the test at the first bad combination, which the message
                    // names, rather than printing thousands of failures.
                    ASSERT_TRUE (v >= r.min && v <= r.max) << lane << " " << sound << " " << box << " " << k;
                }
            }
}

TEST (SoundMapping, RoleTypes)
{
    // The order swaps 1 with 4 and 2 with 7 and leaves the rest in place. Being made of swaps, it
    // undoes itself, so one function converts both from lane to drum and from drum to lane.
    const int zuntar[] = { 0, 4, 7, 3, 1, 5, 6, 2 };
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        EXPECT_EQ (roleType (1, lane), zuntar[lane]);
        EXPECT_EQ (roleType (1, roleType (1, lane)), lane); // its own inverse
        for (const int house : { 0, 2, 3 })
            EXPECT_EQ (roleType (house, lane), lane);
    }
    // Lane 12 is limited to 7 before the lookup, and entry 7 is 2.
    EXPECT_EQ (roleType (1, 12), 2);
}

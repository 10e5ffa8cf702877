/*
 * Carries knob values between a lane's records and those of the house drum it plays, names and
 * prints them, and loads a drum's voiced sound into a lane. One layout table gives the slot
 * numbers in each house's table, and both the record lookups and the voicing rely on it.
 * soundValue takes a value from lane to drum. applySound goes the other way: it voices a default
 * house state, reads the drum's knobs and stores what laneValue makes of them. Only the state
 * handed to applySound is modified.
 */
#include "model/SoundMapping.h"

#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/yemba/YembaVoicings.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "model/Catalogue.h"

#include <cmath>
#include <limits>

namespace varo::orvata
{
namespace
{
// Each house's drum blocks: first slot, block length, and the knob number of the drum's box.
struct HouseLayout
{
    // Slot of drum 0's knob 0; knob k of drum d lies at firstDrum + stride * d + k. For MAVESSA's
    // drum 2 and knob 9 that is 10 + 52 + 9 = 71.
    int firstDrum;
    int stride;
    // For YEMBA and ZUNTAR this equals the stride, one past the drum's block, so it serves as a
    // marker that textRecord swaps for the real slot.
    int boxKnob;
};
constexpr HouseLayout kLayouts[kNumHouses] = {
    { 8, 13, 13 },   // YEMBA: the box sits apart, at 182 + drum
    { 41, 17, 17 },  // ZUNTAR: the box sits apart, at 181 + drum
    { 10, 26, 9 },   // MAVESSA
    { 10, 26, 9 },   // QUELIMAR
};

/** Houses other than 0..2, negatives included, read as QUELIMAR. */
int mappedHouse (int house) noexcept { return house >= 0 && house <= 2 ? house : 3; }

/** Keeps slot arithmetic away from int overflow; every slot past a table clamps to its end. */
int saneKnob (int knob) noexcept { return juce::jlimit (-1000, 1000, knob); }

// Equal range and centre count as the same curve, so a value can cross as it is, without the
// rounding of two conversions. The comparison is exact: a near match still gets converted.
bool sameAsLane (int lane, int house, int drum, int knob) noexcept
{
    const auto& a = laneRecord (lane, knob);
    const auto& b = houseRecord (house, drum, knob);
    return a.min == b.min && a.max == b.max && a.centre == b.centre;
}

// The box needs this detour in the first two houses. YEMBA's drum 3 gives slot 185 here, where
// houseRecord would give 8 + 39 + 13 = 60, which is knob 0 of drum 4.
const ParamSpec& textRecord (int house, int drum, int knob) noexcept
{
    const int d = juce::jlimit (0, 7, drum);
    const int h = mappedHouse (house);
    if (h == 0 && knob == kLayouts[0].boxKnob)
        return varo::yemba::getParamSpec (182 + d);
    if (h == 1 && knob == kLayouts[1].boxKnob)
        return varo::zuntar::getParamSpec (181 + d);
    return houseRecord (house, drum, knob);
}

/** Limits a voice knob value into its lane record's range; NaN gives the record's default. */
float intoLaneRange (const ParamSpec& r, float v) noexcept
{
    // Tested first because the comparisons below are false for NaN, which would then pass straight
    // through.
    if (std::isnan (v))
        return r.def;
    return v < r.min ? r.min : std::min (v, r.max);
}
} // namespace

const ParamSpec& laneRecord (int lane, int knob) noexcept
{
    return getParamSpec (8 + 13 * juce::jlimit (0, kNumLanes - 1, lane) + saneKnob (knob));
}

int houseSlot (int house, int drum, int knob) noexcept
{
    const auto& l = kLayouts[mappedHouse (house)];
    return l.firstDrum + l.stride * juce::jlimit (0, 7, drum) + saneKnob (knob);
}

const ParamSpec& houseRecord (int house, int drum, int knob) noexcept
{
    const int at = houseSlot (house, drum, knob);
    switch (mappedHouse (house))
    {
        case 0: return varo::yemba::getParamSpec (at);
        case 1: return varo::zuntar::getParamSpec (at);
        case 2: return varo::mavessa::getParamSpec (at);
        default: return varo::quelimar::getParamSpec (at);
    }
}

juce::String getKnobName (int house, int drum, int knob)
{
    const int d = juce::jlimit (0, 7, drum);
    const int h = mappedHouse (house);
    switch (knob)
    {
        case kTune: return "TUNE";
        case kDecay: return "DECAY";
        case kDrive: return "DRIVE";
        case kLevel: return "LEVEL";
        case kPan: return "PAN";
        case kMute: return "MUTE";
        case kTone:
        case kShapeA:
        case kShapeB:
            // YEMBA's shaping words are MAVESSA's list.
            if (h == 1)
                return varo::zuntar::getVoiceKnobName (d, knob);
            if (h == 3)
                return varo::quelimar::getVoiceKnobName (d, knob);
            return varo::mavessa::getVoiceKnobName (d, knob);
        default: break;
    }
    // Left to the end because the box's number depends on the house: 13 is the box in YEMBA but
    // has no name in ZUNTAR, where the box is 17.
    return knob == kLayouts[h].boxKnob ? juce::String ("MODEL") : juce::String();
}

juce::String soundText (int house, int drum, int knob, float value)
{
    const auto& r = textRecord (house, drum, knob);

    // Whole-number slots read as what they hold, never as a share of a range.
    if (r.type == kChoice)
        return r.choices[nearestInt (value, 0, juce::jmax (0, r.choices.size() - 1))];
    if (r.type == kToggle)
        return isOn (value) ? "ON" : "OFF";
    if (r.type == kInteger)
        return juce::String (nearestInt (value, (int) r.min, (int) r.max));

    const auto fixed = [] (float v, int decimals) { return juce::String ((double) v, decimals, false); };
    if (r.unit == "Hz")
    {
        // The format is chosen before rounding, so 99.96 still takes the one-decimal form and
        // reads "100.0 Hz".
        if (value >= 1000.0f)
            return fixed (value / 1000.0f, 2) + " kHz";
        if (value < 100.0f)
            return fixed (value, 1) + " Hz";
        return juce::String ((double) value) + " Hz";
    }
    if (r.unit == "ms")
    {
        if (value >= 1000.0f)
            return fixed (value / 1000.0f, 2) + " s";
        return juce::String ((double) value) + " ms";
    }
    if (r.unit == "x")
        return fixed (value, 2) + " x";
    // No limit to 0..100 here: 1.2 reads "120 %" and -0.25 reads "-25 %".
    const float percent = value * 100.0f;
    return juce::String (nearestInt (percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) + " %";
}

float soundValue (int lane, int house, int drum, int knob, float value) noexcept
{
    if (knob < 0 || knob >= kNumVoiceKnobs)
        return value;
    // YEMBA's drum blocks are laid out like the lane blocks (8 + 13 drum + knob), so a drum and a
    // lane of equal number use the same slot number and the value stands as it is.
    if (house == 0 && drum == lane)
        return value;
    if (sameAsLane (lane, house, drum, knob))
        return value;
    return fromKnob (houseRecord (house, drum, knob), toKnob (laneRecord (lane, knob), value));
}

float laneValue (int lane, int house, int drum, int knob, float value) noexcept
{
    if ((house == 0 && drum == lane) || sameAsLane (lane, house, drum, knob))
        return value;

    // The first guess runs the conversion backwards; sending it forward again through soundValue
    // shows how far it misses.
    const float r = fromKnob (laneRecord (lane, knob), toKnob (houseRecord (house, drum, knob), value));
    const float first = soundValue (lane, house, drum, knob, r) - value;
    if (first == 0.0f || std::isnan (first))
        return r;

    // The two curves round differently; walk outward one float at a time for an exact return.
    constexpr float inf = std::numeric_limits<float>::infinity();
    float best = r, err = std::abs (first), up = r, down = r;
    // Tries up to 256 neighbouring floats on each side of the guess and stops at the first exact
    // return. Without one, the closest candidate found wins.
    for (int pass = 0; pass < 256; ++pass)
    {
        up = std::nextafter (up, inf);
        down = std::nextafter (down, -inf);
        const float eu = std::abs (soundValue (lane, house, drum, knob, up) - value);
        if (eu < err)
            best = up;
        // Down must beat the better of the old error and up's. With an old error of 0.002, up at
        // 0.001 and down at 0.0015, up stays the best. A tie keeps the earlier candidate.
        const float m = eu < err ? eu : err;
        const float ed = std::abs (soundValue (lane, house, drum, knob, down) - value);
        if (ed < m)
            best = down;
        err = ed < m ? ed : m;
        if (err == 0.0f)
            break;
    }
    return best;
}

namespace
{
/** Voices a fresh default state of the house with the box and reads the drum's six knobs. */
template <typename HouseState, typename Voice>
std::array<float, kNumVoiceKnobs> voicedKnobs (HouseState state, Voice&& voice, int house, int drum)
{
    // Must come before the reads below. The state is this function's own copy, so voicing drums
    // other than the one wanted does no harm.
    voice (state);
    std::array<float, kNumVoiceKnobs> knobs {};
    for (int k = 0; k < kNumVoiceKnobs; ++k)
        knobs[(size_t) k] = state[(size_t) juce::jlimit (0, (int) state.size() - 1, houseSlot (house, drum, k))];
    return knobs;
}
} // namespace

void applySound (State& state, int lane, int house, int drum, int box, bool voiced)
{
    const int l = juce::jlimit (0, kNumLanes - 1, lane);
    // Unlike mappedHouse, which reads -1 as QUELIMAR, this makes it YEMBA; from here on h can
    // index the house tables directly.
    const int h = juce::jlimit (0, kNumHouses - 1, house);
    const int d = juce::jlimit (0, 7, drum);
    int b = juce::jlimit (0, kNumBoxes - 1, box);
    if (houseOfBox (b) != h)
        b = kHouseHomeBox[h];

    // House and drum share one number: MAVESSA's drum 5 is stored as 8 * 2 + 5 = 21.
    state[(size_t) soundSlot (l)] = (float) (8 * h + d);
    state[(size_t) boxSlot (l)] = (float) b;
    // Unvoiced, the lane's knobs keep their values, and soundValue then reads them on the new
    // drum's curves.
    if (! voiced)
        return;

    // The houses number their own boxes from 0, so the box's number loses the offset of the
    // house's first box.
    const int lb = b - kHouseFirstBox[h];
    std::array<float, kNumVoiceKnobs> knobs {};
    switch (h)
    {
        case 0: knobs = voicedKnobs (varo::yemba::defaultState(), [&] (auto& s) { varo::yemba::applyBoxVoicing (s, lb, d); }, h, d); break;
        case 1: knobs = voicedKnobs (varo::zuntar::defaultState(), [&] (auto& s) { varo::zuntar::applyBoxVoicing (s, lb, d); }, h, d); break;
        case 2: knobs = voicedKnobs (varo::mavessa::defaultState(), [&] (auto& s) { varo::mavessa::applyBoxVoicing (s, lb); }, h, d); break;
        default: knobs = voicedKnobs (varo::quelimar::defaultState(), [&] (auto& s) { varo::quelimar::applyBoxVoicing (s, lb); }, h, d); break;
    }
    for (int k = 0; k < kNumVoiceKnobs; ++k)
    {
        // laneValue does not limit its result, so intoLaneRange has the last word on what enters
        // the state.
        const float v = laneValue (l, h, d, k, knobs[(size_t) k]);
        state[(size_t) laneSlot (l, k)] = intoLaneRange (laneRecord (l, k), v);
    }
}

int roleType (int house, int lane) noexcept
{
    // Lanes 1 and 4 swap drums, as do 2 and 7; the others keep their own number.
    static constexpr int kZuntarRoles[kNumLanes] = { 0, 4, 7, 3, 1, 5, 6, 2 };
    const int l = juce::jlimit (0, kNumLanes - 1, lane);
    return house == 1 ? kZuntarRoles[l] : l;
}

} // namespace varo::orvata

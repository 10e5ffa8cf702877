#include "model/Import.h"

#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "model/Catalogue.h"
#include "model/SoundMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varo::orvata
{
namespace
{
constexpr int kZuntar = 1, kMavessa = 2, kQuelimar = 3;

/** Nearest whole number (halves to even) over a range wide enough for any stored choice or
    count; NaN reads far below every range, so it counts as empty or as the lowest entry. */
int nearest (float v) noexcept { return nearestInt (v, -1000000, 1000000); }

/** ZUNTAR's "play" entries ("A", "B", "C", "D", "A B", "A A A B", "A B C D", "SONG"). */
constexpr int kZuntarPlays[8] = { 0, 1, 4, 5, 2, 3, 11, 6 };
/** The product "play" entry that plays one pattern alone, by pattern letter A..H. */
constexpr int kLetterPlays[8] = { 0, 1, 4, 5, 7, 8, 9, 10 };

void setSong (State& s, int songIndex, int pattern, int repeats) noexcept
{
    const auto at = (size_t) songSlot (songIndex);
    s[at] = (float) juce::jlimit (0, kNumPatterns - 1, pattern);
    s[at + 1] = (float) juce::jlimit (1, 16, repeats);
}

void sanitiseAll (State& s) noexcept
{
    for (int i = 0; i < kNumParams; ++i)
        s[(size_t) i] = sanitise (getParamSpec (i), s[(size_t) i]);
}

float intoLaneRange (const ParamSpec& r, float v) noexcept
{
    if (std::isnan (v))
        return r.def;
    return v < r.min ? r.min : std::min (v, r.max);
}

/** MAVESSA and QUELIMAR share one layout for everything the product takes from them. */
template <typename HouseState>
State fromEightPatternHouse (const HouseState& src, int house)
{
    State s = defaultState();
    const int firstSound = 8 * house;
    const int firstBox = kHouseFirstBox[house];
    const int lastHouseBox = kHouseBoxes[house] - 1;

    for (int j = 0; j < kNumLanes; ++j)
    {
        const auto in = [&] (int offset) { return src[(size_t) (10 + 26 * j + offset)]; };
        s[(size_t) soundSlot (j)] = (float) (firstSound + j);
        s[(size_t) boxSlot (j)] = (float) (firstBox + nearestInt (in (9), 0, lastHouseBox));
        for (int k = 0; k < kNumVoiceKnobs; ++k)
            s[(size_t) laneSlot (j, k)] = laneValue (j, house, j, k, in (k));
        s[(size_t) laneSlot (j, kLevel)] = in (6);
        s[(size_t) laneSlot (j, kPan)] = in (7);
        s[(size_t) laneSlot (j, kMute)] = in (8);
        // The house's masks follow its box slot: steps and accents of patterns A..H in order.
        for (int p = 0; p < kNumPatterns; ++p)
        {
            s[(size_t) stepsSlot (j, p)] = in (10 + 2 * p);
            s[(size_t) stepsSlot (j, p) + 1] = in (11 + 2 * p);
        }
    }

    for (int i = 0; i <= 3; ++i)
        s[(size_t) i] = src[(size_t) i];
    s[slot::accent] = src[5];
    s[slot::patternLock] = src[6];
    s[slot::tempo] = src[7];
    for (int i = 0; i < 4; ++i)
        s[(size_t) (slot::heat + i)] = src[(size_t) (218 + i)];
    s[slot::songLoop] = src[9];

    // The house's song ends at its first empty entry; each entry plays once.
    const int selected = nearestInt (src[8], 0, 7);
    int n = 0;
    while (n < kNumSongSlots && nearest (src[(size_t) (222 + n)]) >= 1)
        ++n;
    for (int i = 0; i < n; ++i)
        setSong (s, i, nearest (src[(size_t) (222 + i)]) - 1, 1);
    if (n == 0)
        setSong (s, 0, selected, 1);
    s[slot::songLength] = (float) std::max (n, 1);
    s[slot::play] = (float) (n >= 1 && nearest (src[4]) == 1 ? kPlaySong : kLetterPlays[selected]);
    return s;
}
} // namespace

State fromZuntar (const varo::zuntar::State& z)
{
    State s = defaultState();
    for (int i = stepsSlot (0, 4); i <= stepsSlot (7, 7) + 1; ++i)
        s[(size_t) i] = 0.0f;

    for (int j = 0; j < 8; ++j)
    {
        const int lane = roleType (kZuntar, j); // the table is its own inverse
        const auto in = [&] (int offset) { return z[(size_t) varo::zuntar::drumSlot (j, offset)]; };
        s[(size_t) soundSlot (lane)] = (float) (8 + j);
        s[(size_t) boxSlot (lane)] = (float) (kHouseFirstBox[kZuntar] + nearestInt (z[(size_t) varo::zuntar::modelSlot (j)], 0, 7));
        for (int k = 0; k < kNumVoiceKnobs; ++k)
            s[(size_t) laneSlot (lane, k)] = laneValue (lane, kZuntar, j, k, in (k));
        // Level, Pan, Mute and the masks of A and B follow in the same order in both blocks.
        for (int k = kLevel; k <= kMute + 4; ++k)
            s[(size_t) (laneSlot (lane, 0) + k)] = in (k);
        for (int i = 0; i < 4; ++i)
            s[(size_t) (stepsSlot (lane, 2) + i)] = in (13 + i);
    }

    for (int i = 0; i <= 3; ++i)
        s[(size_t) i] = z[(size_t) i];
    s[slot::play] = (float) kZuntarPlays[nearestInt (z[varo::zuntar::slot::play], 0, 7)];
    s[slot::accent] = z[varo::zuntar::slot::accent];
    s[slot::patternLock] = z[varo::zuntar::slot::patternLock];
    s[slot::tempo] = z[varo::zuntar::slot::tempo];
    s[slot::heat] = z[varo::zuntar::slot::heat];
    s[slot::press] = z[varo::zuntar::slot::press];
    s[slot::tilt] = z[varo::zuntar::slot::tilt];
    s[slot::output] = z[varo::zuntar::slot::output];
    s[slot::songLoop] = z[varo::zuntar::slot::songLoop];

    // Empty entries ("-") are dropped and the later ones move up.
    int n = 0;
    for (int e = 0; e < varo::zuntar::kNumSongSlots; ++e)
    {
        const int p = std::min (nearest (z[(size_t) varo::zuntar::songPatternSlot (e)]), 4);
        if (p <= 0)
            continue;
        setSong (s, n++, p - 1, nearestInt (z[(size_t) varo::zuntar::songTimesSlot (e)], 1, 16));
    }
    if (n == 0)
        setSong (s, n++, 0, 1);
    s[slot::songLength] = (float) n;

    sanitiseAll (s);
    return s;
}

State fromMavessa (const varo::mavessa::State& m)
{
    State s = fromEightPatternHouse (m, kMavessa);
    sanitiseAll (s);
    return s;
}

State fromQuelimar (const varo::quelimar::State& q)
{
    State s = fromEightPatternHouse (q, kQuelimar);
    for (int i = 0; i < kNumParams - slot::bassOn; ++i)
        s[(size_t) (slot::bassOn + i)] = q[(size_t) (varo::quelimar::slot::bassOn + i)];
    sanitiseAll (s);
    return s;
}

namespace
{
/** The current value of knob `knob` for the house drum, from its value under the old curves. */
float migrated (int house, int drum, int lb, int knob, float v)
{
    if (house == kZuntar)
    {
        if (knob == kDecay && drum == 3 && v < 12.0f)
            return v <= 8.0f ? 5.0f : std::min (12.0f, 5.0f + 1.75f * (v - 8.0f));
        if (knob == kShapeA && lb == 5 && (drum == 1 || drum == 2))
            return std::max (0.6f, v);
        if (knob == kShapeB && lb == 5 && drum == 1)
            return varo::zuntar::getBoxHome (5, 1, 4);
        return v;
    }
    if (knob != kShapeB && knob != kDrive)
        return v;
    return house == kMavessa ? varo::mavessa::fromOldCurve (drum, lb, knob, v)
                             : varo::quelimar::fromOldCurve (drum, lb, knob, v);
}
} // namespace

void fromOldCurves (State& s)
{
    for (int lane = 0; lane < kNumLanes; ++lane)
    {
        const int sound = nearestInt (s[(size_t) soundSlot (lane)], 0, kNumSounds - 1);
        const int house = sound / 8, drum = sound % 8;
        if (house == 0)
            continue;
        int box = nearestInt (s[(size_t) boxSlot (lane)], 0, kNumBoxes - 1);
        if (houseOfBox (box) != house)
            box = kHouseHomeBox[house];
        const int lb = box - kHouseFirstBox[house];

        for (const int k : { kDecay, kShapeA, kShapeB, kDrive })
        {
            const auto at = (size_t) laneSlot (lane, k);
            const float v = soundValue (lane, house, drum, k, s[at]);
            const float w = migrated (house, drum, lb, k, v);
            if (! (w == v))
                s[at] = intoLaneRange (laneRecord (lane, k), laneValue (lane, house, drum, k, w));
        }
    }
    sanitiseAll (s);
}

namespace
{
/** A version field read as a whole number from its start: leading blanks, an optional sign,
    then digits up to the first other character; no digits give 0. Saturates instead of
    overflowing. */
int versionField (juce::String::CharPointerType p, juce::String::CharPointerType end)
{
    auto isBlank = [] (juce::juce_wchar c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (p != end && isBlank (*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-'))
        negative = (*p++ == '-');
    juce::int64 n = 0;
    while (p != end && *p >= '0' && *p <= '9')
    {
        n = std::min<juce::int64> (n * 10 + (*p++ - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);
    }
    if (negative)
        n = -n;
    return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), n);
}
} // namespace

bool savedBeforeNewCurves (const juce::String& version)
{
    if (version.isEmpty())
        return true;

    int fields[3] = { 0, 0, 0 };
    auto p = version.getCharPointer();
    const auto end = p.findTerminatingNull();
    for (int f = 0; f < 3; ++f)
    {
        auto fieldEnd = p;
        while (fieldEnd != end && *fieldEnd != '.')
            ++fieldEnd;
        fields[f] = versionField (p, fieldEnd);
        if (fieldEnd == end)
            break;
        p = fieldEnd + 1;
    }
    const int major = fields[0], minor = fields[1], patch = fields[2];
    return major < 0 || (major == 0 && (minor < 2 || (minor == 2 && patch < 8)));
}

} // namespace varo::orvata

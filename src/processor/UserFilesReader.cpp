#include "processor/UserFilesReader.h"

#include "houses/mavessa/MavessaParams.h"
#include "houses/mavessa/MavessaVoicings.h"
#include "houses/quelimar/QuelimarParams.h"
#include "houses/quelimar/QuelimarVoicings.h"
#include "houses/zuntar/ZuntarParams.h"
#include "houses/zuntar/ZuntarVoicings.h"
#include "io/Numbers.h"
#include "io/SafeXml.h"
#include "model/Import.h"

#include <cmath>
#include <limits>
#include <unordered_map>

namespace varo::orvata
{
namespace
{
using IdIndex = std::unordered_map<juce::String, int>;

using SpecOf = const ParamSpec& (*) (int);

IdIndex indexIds (int count, SpecOf specOf)
{
    IdIndex ids;
    ids.reserve ((size_t) count);
    for (int i = 0; i < count; ++i)
        ids.emplace (specOf (i).id, i);
    return ids;
}

/** A value read from a file, brought into its record's range. The clamp happens on the double,
    before it narrows to float: a double beyond float's range does not convert safely. */
float fromFile (const ParamSpec& spec, double value) noexcept
{
    if (! std::isfinite (value))
        return spec.def;
    const double clamped = value < (double) spec.min ? (double) spec.min
                         : (value > (double) spec.max ? (double) spec.max : value);
    return sanitise (spec, (float) clamped);
}

/** Every slot at its default, then every child element carrying both an id this table knows
    and a value; text and other children are passed over. A value's text reads through the
    product's one number parser. The element is read directly rather than through a
    ValueTree, which has no place for the stray text a foreign file may hold. */
template <int N, typename HouseState>
HouseState readValues (const juce::XmlElement& root, const IdIndex& ids, SpecOf specOf)
{
    static_assert ((int) std::tuple_size<HouseState>::value == N, "table and state differ");
    HouseState s {};
    for (int i = 0; i < N; ++i)
        s[(size_t) i] = specOf (i).def;

    for (const auto* child : root.getChildIterator())
    {
        if (! child->hasAttribute ("id") || ! child->hasAttribute ("value"))
            continue;
        const auto found = ids.find (child->getStringAttribute ("id"));
        if (found == ids.end())
            continue;
        const int slotIndex = found->second;
        // Text that is no number (or none a double holds) takes the default, as a non-finite one.
        double value = std::numeric_limits<double>::quiet_NaN();
        varo::parseNumber (child->getStringAttribute ("value"), value);
        s[(size_t) slotIndex] = fromFile (specOf (slotIndex), value);
    }
    return s;
}

const ParamSpec& orvataSpec (int i) { return getParamSpec (i); }
const ParamSpec& zuntarSpec (int i) { return varo::zuntar::getParamSpec (i); }
const ParamSpec& mavessaSpec (int i) { return varo::mavessa::getParamSpec (i); }
const ParamSpec& quelimarSpec (int i) { return varo::quelimar::getParamSpec (i); }

// One id index per table, built on first use.
const IdIndex& orvataIds() { static const IdIndex i = indexIds (kNumParams, orvataSpec); return i; }
const IdIndex& zuntarIds() { static const IdIndex i = indexIds (varo::zuntar::kNumParams, zuntarSpec); return i; }
const IdIndex& mavessaIds() { static const IdIndex i = indexIds (varo::mavessa::kNumParams, mavessaSpec); return i; }
const IdIndex& quelimarIds() { static const IdIndex i = indexIds (varo::quelimar::kNumParams, quelimarSpec); return i; }
} // namespace

bool readPresetFile (const juce::File& file, State& values)
{
    bool ok = false;
    const auto text = varo::readCappedText (file, kMaxUserFileBytes, ok);
    return ok && readPresetText (text, values);
}

bool readPresetText (const juce::String& text, State& values)
{
    const auto xml = varo::parseXmlSafely (text);
    if (xml == nullptr)
        return false;

    const auto& root = *xml;
    // Root types compare exactly: the element's own name test ignores case.
    const auto& type = root.getTagName();
    if (type == "VARO_YEMBA")
    {
        auto s = readValues<kNumParams, State> (root, orvataIds(), orvataSpec);
        if (savedBeforeNewCurves (root.getStringAttribute ("version")))
            fromOldCurves (s);
        values = s;
        return true;
    }
    if (type == "VARO_ZUNTAR")
    {
        constexpr int n = varo::zuntar::kNumParams;
        auto h = readValues<n, varo::zuntar::State> (root, zuntarIds(), zuntarSpec);
        varo::zuntar::fromOldCurves (h);
        values = fromZuntar (h);
        return true;
    }
    if (type == "VARO_QUELIMAR")
    {
        constexpr int n = varo::quelimar::kNumParams;
        auto h = readValues<n, varo::quelimar::State> (root, quelimarIds(), quelimarSpec);
        varo::quelimar::fromOldCurves (h);
        values = fromQuelimar (h);
        return true;
    }
    if (type == "VARO_MAVESSA")
    {
        constexpr int n = varo::mavessa::kNumParams;
        auto h = readValues<n, varo::mavessa::State> (root, mavessaIds(), mavessaSpec);
        varo::mavessa::fromOldCurves (h);
        values = fromMavessa (h);
        return true;
    }
    return false;
}

} // namespace varo::orvata

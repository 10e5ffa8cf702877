/*
 * Rebuilds an outside node as a fresh tree that holds only known properties, each brought to its
 * kind. A table pairs every accepted name with a kind, and one pass over the incoming properties
 * looks up each name and runs that kind's check. A toggle, index or size that cannot be read is
 * dropped, while an unusable target is written as an empty string. The incoming node is only read.
 */
#include "pad/PadNode.h"

#include "io/Names.h"
#include "io/Numbers.h"

#include <cmath>

namespace varo::pad
{

namespace
{
enum class Kind { toggle, index, size, name, target };

struct Property
{
    const char* name;
    Kind kind;
};

// A name missing from this table is dropped on load, so a new pad property needs an entry here to
// survive.
constexpr Property kProperties[] = {
    { "on", Kind::toggle },      { "hold", Kind::toggle },    { "drive", Kind::toggle }, { "corners", Kind::toggle },
    { "rate", Kind::index },     { "shape", Kind::index },    { "size", Kind::size },    { "template", Kind::name },
    { "t0", Kind::target },      { "t1", Kind::target },      { "t2", Kind::target },    { "t3", Kind::target },
    { "c0", Kind::target },      { "c1", Kind::target },      { "c2", Kind::target },    { "c3", Kind::target },
    { "d0", Kind::toggle },      { "d1", Kind::toggle },      { "d2", Kind::toggle },    { "d3", Kind::toggle },
};

constexpr int kLastIndex = 5;                 // rates and shapes 0..5
constexpr double kMinSize = 0.1, kMaxSize = 1.0;
constexpr int kMaxIdLength = 64;              // parameter ids are far shorter
} // namespace

juce::ValueTree sanitisedNode (const juce::ValueTree& node, const std::function<bool (const juce::String&)>& isTarget)
{
    // A node without a valid type cannot hold properties, so it is given the type PAD and the
    // result is still a usable tree.
    juce::ValueTree kept (node.getType().isValid() ? node.getType() : juce::Identifier ("PAD"));
    for (int i = 0; i < node.getNumProperties(); ++i)
    {
        const auto name = node.getPropertyName (i);
        const auto& value = node.getProperty (name);
        for (const auto& p : kProperties)
        {
            if (name.toString() != p.name)
                continue;
            switch (p.kind)
            {
                case Kind::toggle:
                {
                    const auto text = value.toString().trim();
                    // Text forms pass as well as real booleans; "2" or "yes" matches none of them
                    // and is left out.
                    const bool known = value.isBool() || text == "0" || text == "1" || text.equalsIgnoreCase ("true")
                                    || text.equalsIgnoreCase ("false");
                    if (known)
                        kept.setProperty (name, boolOf (value, false), nullptr);
                    break;
                }
                case Kind::index:
                {
                    const double d = numberOf (value, std::nan (""));
                    // Clamped while still a double, so 1e300 becomes 5 and never overflows the int
                    // cast; 2.6 gives 3 and -4 gives 0.
                    if (std::isfinite (d))
                        kept.setProperty (name, (int) juce::jlimit (0.0, (double) kLastIndex, std::round (d)), nullptr);
                    break;
                }
                case Kind::size:
                {
                    const double d = numberOf (value, std::nan (""));
                    if (std::isfinite (d))
                        kept.setProperty (name, juce::jlimit (kMinSize, kMaxSize, d), nullptr);
                    break;
                }
                case Kind::name:
                    kept.setProperty (name, cleanName (value.toString()), nullptr);
                    break;
                case Kind::target:
                {
                    // An id that names no parameter is kept as no target: the property stays,
                    // so the pad does not take that for a node it must set up afresh.
                    const auto id = value.toString().substring (0, kMaxIdLength + 1);
                    // The cut above leaves one character over the limit, so an overlong id fails
                    // here instead of passing as its first 64 characters.
                    const bool known = id.isNotEmpty() && id.length() <= kMaxIdLength && (! isTarget || isTarget (id));
                    kept.setProperty (name, known ? id : juce::String(), nullptr);
                    break;
                }
            }
            break;
        }
    }
    return kept;
}

} // namespace varo::pad

#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace varo::pad
{

/** The PAD node as the pad reads it, from a node that came from outside (a host's project, a
    preset file): only the properties the pad has, each of its own kind and within its range,
    in the order they stood; no children. The switches "on", "hold", "drive", "corners" and
    "d0".."d3" as booleans; "rate" and "shape" as whole numbers in 0..5; "size" in 0.1..1; the
    template's name bounded like every name; the targets "t0".."t3" and "c0".."c3" as their ids when
    `isTarget` knows them, else empty (no target); without `isTarget` every id of a parameter's
    length is kept. A
    property that does not read as its kind is left out, so the pad takes its default. */
juce::ValueTree sanitisedNode (const juce::ValueTree& node, const std::function<bool (const juce::String&)>& isTarget);

} // namespace varo::pad

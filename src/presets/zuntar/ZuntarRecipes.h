#pragma once

#include "presets/zuntar/ZuntarPresets.h"

namespace varo::zuntar::recipes
{
/** Appends the 53 factory recipes, in list order, to `list`, before any migration. */
void build (std::vector<Preset>& list);
} // namespace varo::zuntar::recipes

#pragma once

#include "model/ParamSpec.h"

namespace varo::quelimar
{

/** Number of bass-line records: 13 settings, then 8 patterns of 7 slots. */
constexpr int kNumBassRecords = 69;

/** The 69 bass-line records in slot order ("bassOn" .. "bassNotesH4"), as QUELIMAR's table holds
    them at slots 262..330, with "bassOn" on by default. The product's table takes the same records
    (with the bass off by default), so both tables share this one source. Builds a fresh vector on
    every call and reads no other table. */
varo::orvata::ParamTable bassLineRecords();

} // namespace varo::quelimar

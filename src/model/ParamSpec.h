#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace varo::orvata
{

/** What a slot holds: a float anywhere in its range, a whole number, an on/off switch,
    or the index of one of its choices. */
enum ParamType : int
{
    kReal = 0,
    kInteger = 1,
    kToggle = 2,
    kChoice = 3
};

/** One slot of a state: the product's table and the four houses' tables are vectors of
    these, and a state is one float per record, in table order. */
struct ParamSpec
{
    juce::String id;
    juce::String name;
    juce::String unit;
    int type = kReal;
    float min = 0.0f;
    float max = 1.0f;
    float def = 0.0f;
    float centre = 0.0f;
    juce::StringArray choices;
};

using ParamTable = std::vector<ParamSpec>;

/** A real record; a null or empty unit gives an empty unit. */
ParamSpec real (const juce::String& id, const juce::String& name, float min, float max, float def,
                const char* unit, float centre);

/** An integer record (counts, lengths, masks); centre 0, no choices. */
ParamSpec integer (const juce::String& id, const juce::String& name, int min, int max, int def,
                   const char* unit = nullptr);

/** An on/off record, default off or on. */
ParamSpec toggle (const juce::String& id, const juce::String& name, bool defaultOn);

/** A choice record over the given entries, defaulting to entry `def`. */
ParamSpec choice (const juce::String& id, const juce::String& name, const juce::StringArray& entries, int def);

/** Reads record `index` of a table, the index clamped into the table. */
const ParamSpec& clampedRecord (const ParamTable& table, int index) noexcept;

/** `value` clamped into [lo, hi]: the index clamp every slot-addressing helper uses. */
constexpr int clampIndex (int value, int lo, int hi) noexcept
{
    return value < lo ? lo : (value > hi ? hi : value);
}

/** A state with every slot at its record's default, read through a table's accessor
    (`record (i)` gives record i). */
template <typename StateArray, typename Accessor>
StateArray defaultsOf (Accessor&& record)
{
    StateArray s {};
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = record ((int) i).def;
    return s;
}

/** Exponent of the record's knob curve: the centre sits at mid-knob. */
float knobSkew (const ParamSpec& spec) noexcept;

/** Value to knob position 0..1. */
float toKnob (const ParamSpec& spec, float value) noexcept;

/** Knob position 0..1 to value. */
float fromKnob (const ParamSpec& spec, float position) noexcept;

/** Step string to steps and accents masks: "x" a hit, "X" an accented hit, anything else a rest.
    Reads at most sixteen characters and stops at the end of the text. */
void masks (const char* text, float& steps, float& accents) noexcept;

//==============================================================================
// Whole numbers from floats. A float-to-int conversion of NaN or of a value outside int's range
// is undefined behaviour, so every conversion of a slot goes through these.

/** Nearest whole number, halves to the even neighbour, clamped into [lo, hi].
    NaN gives `lo`; infinities give the nearer bound. */
int nearestInt (float value, int lo, int hi) noexcept;

/** The same for a double (sample counts, positions). */
int nearestInt (double value, int lo, int hi) noexcept;

/** Whole number toward zero ("cut"), clamped into [lo, hi]; NaN gives `lo`. */
int cutInt (float value, int lo, int hi) noexcept;
int cutInt (double value, int lo, int hi) noexcept;

/** A 16-bit mask read back from its float slot. */
inline int maskOf (float value) noexcept { return nearestInt (value, 0, 65535); }

/** A toggle slot is on at 0.5 or more (NaN is off). */
inline bool isOn (float value) noexcept { return value >= 0.5f; }

/** A value clamped into its record's range; whole numbers for non-real records; NaN and
    infinities become the record's default. */
float sanitise (const ParamSpec& spec, float value) noexcept;

} // namespace varo::orvata

/*
 * Turns the recipes into the finished preset list: each one fills a Builder that starts from the
 * house defaults, and the accessor's first call then moves every collected state off the old knob
 * curves.
 */
#include "presets/zuntar/ZuntarPresets.h"

#include "houses/zuntar/ZuntarVoicings.h"
#include "presets/StepWriter.h"
#include "presets/zuntar/ZuntarRecipes.h"

namespace varo::zuntar
{
namespace
{
// One character per byte: the groups are plain 8-bit text.
juce::String fromBytes (const char* text)
{
    juce::String s;
    // The step through unsigned char keeps bytes from 128 up positive where char is signed.
    if (text != nullptr)
        for (const char* c = text; *c != '\0'; ++c)
            s += juce::String::charToString ((juce::juce_wchar) (unsigned char) *c);
    return s;
}
} // namespace

Builder::Builder (const char* n, const char* g, bool clearPatterns)
    : name (n != nullptr ? juce::String::fromUTF8 (n) : juce::String()),
      group (fromBytes (g)),
      state (defaultState())
{
    if (! clearPatterns)
        return;
    // Slots below kFirstMask keep their defaults.
    for (int d = 0; d < kNumDrums; ++d)
        for (int k = kFirstMask; k < kNumDrumSlots; ++k)
            state[(size_t) drumSlot (d, k)] = 0.0f;
}

void Builder::write (int lane, int pattern, const char* steps)
{
    varo::orvata::writeSteps (steps, varo::orvata::TextEnd::Stop, [&] (int i, char c) {
        setStep (state, lane, pattern, i, varo::orvata::stepLevel (c));
    });
}

const std::vector<Preset>& getFactoryPresets()
{
    // A static initializer runs once, even with concurrent first calls, so no state is converted
    // twice.
    static const std::vector<Preset> list = [] {
        std::vector<Preset> built;
        recipes::build (built);
        // The recipes are written against the house's old knob curves.
        for (auto& p : built)
            fromOldCurves (p.state);
        return built;
    }();
    return list;
}
} // namespace varo::zuntar

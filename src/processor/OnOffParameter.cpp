/*
 * Implements a two-state host parameter that rounds what the host writes and turns its state into
 * words and back.
 */
#include "processor/OnOffParameter.h"

#include "io/Numbers.h"

#include <cmath>

namespace varo::orvata
{

// `value` starts from `defaultValue`, which works because the class declares `defaultValue` first.
OnOffParameter::OnOffParameter (const juce::ParameterID& id, const juce::String& shownName, bool defaultOn)
    : RangedAudioParameter (id, shownName), defaultValue (defaultOn ? 1.0f : 0.0f), value (defaultValue)
{
}

void OnOffParameter::setValue (float newValue)
{
    // Relaxed: the value is a lone word that the audio thread reads once per block.
    if (! std::isnan (newValue))
        value.store (newValue >= 0.5f ? 1.0f : 0.0f, std::memory_order_relaxed);
}

juce::String OnOffParameter::getText (float normalisedValue, int) const
{
    return normalisedValue >= 0.5f ? TRANS ("On") : TRANS ("Off");
}

float OnOffParameter::getValueForText (const juce::String& text) const
{
    const auto word = text.toLowerCase();
    for (const auto* on : { "on", "yes", "true" })
        if (word == TRANS (on))
            return 1.0f;
    for (const auto* off : { "off", "no", "false" })
        if (word == TRANS (off))
            return 0.0f;
    // Other text counts by its leading number: "0" and text without a number are off, and other
    // numbers are on, even "0.3".
    return varo::leadingNumberOf (text, 0.0) != 0.0 ? 1.0f : 0.0f;
}

} // namespace varo::orvata

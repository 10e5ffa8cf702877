#pragma once

#include "model/OrvataParams.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

namespace varo::orvata
{

/** Number of host parameters: the state slots, then the pad axes X, Y, Z, W. */
constexpr int kNumHostParams = kNumParams + 4;

/** The text a real-valued parameter with this unit shows for `value`. */
juce::String valueText (const juce::String& unit, float value);

/** The value a text typed for a real-valued parameter with this unit means: every text
    `valueText` writes reads back as a value that shows the same text, and a bare number is
    taken in the units shown (percent for percentages and pan). Not clamped to any range. */
float textValue (const juce::String& unit, const juce::String& text);

/** The host parameter of one record, by its type: float (skewed so that the record's centre
    sits at mid-knob), int, bool or choice. Bounds and defaults of whole numbers are cut. */
std::unique_ptr<juce::RangedAudioParameter> makeHostParameter (const ParamSpec& spec);

/** The 371 slot parameters in table order, then the four pad axes. */
juce::AudioProcessorValueTreeState::ParameterLayout makeParameterLayout();

/** Group of the pad target at `position` of a target list whose slot numbers are `slots`:
    the lane of a lane knob, box or drum, "THE PATTERN", "THE BELLOWS", or empty. */
juce::String padGroupName (const std::vector<int>& slots, int position);

} // namespace varo::orvata

#include "pad/PadEngine.h"

namespace varo::pad
{

namespace
{
const juce::Identifier kPadNode ("PAD");
}

Engine::Engine (juce::AudioProcessorValueTreeState& tree, Setup setup)
    : valueTreeState (tree),
      params (std::move (setup.targets)),
      groupOf (std::move (setup.groupOf)),
      factoryTemplates (std::move (setup.factoryTemplates)),
      userFile (std::move (setup.userTemplatesFile)),
      randomTargets (setup.randomTargets),
      prefix (std::move (setup.prefix))
{
    for (int a = 0; a < 4; ++a)
    {
        axisId[a] = prefix + axisLetter (a);
        axisParam[a] = valueTreeState.getParameter (axisId[a]);
        valueTreeState.addParameterListener (axisId[a], this);
        lastValue[a].store (axisParam[a] != nullptr ? axisParam[a]->getValue() : 0.0f);
    }
}

Engine::~Engine()
{
    stopTimer();
    valueTreeState.state.removeListener (this);
    for (int a = 0; a < 4; ++a)
        valueTreeState.removeParameterListener (axisId[a], this);
}

void Engine::ensureSetup()
{
    valueTreeState.state.getOrCreateChildWithName (kPadNode, nullptr);
}

juce::ValueTree Engine::padNode() const
{
    return valueTreeState.state.getChildWithName (kPadNode);
}

void Engine::timerCallback()
{
    // A replaced state tree may have dropped the PAD node.
    if (redirected.exchange (false))
        ensureSetup();
}

void Engine::valueTreeRedirected (juce::ValueTree&)
{
    redirected.store (true);
}

void Engine::parameterChanged (const juce::String& parameterID, float)
{
    // May run on the audio thread: no allocation, no lock, only the flags and the value.
    for (int a = 0; a < 4; ++a)
        if (axisParam[a] != nullptr && parameterID == axisId[a])
        {
            lastValue[a].store (axisParam[a]->getValue(), std::memory_order_relaxed);
            moved[a].store (true);
        }
}

} // namespace varo::pad

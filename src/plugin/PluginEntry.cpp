/*
 * Creates the plug-in's processor for JUCE, after the standalone hooks are in place.
 */
#include "processor/VaroOrvataProcessor.h"

namespace varo::plugin
{
void registerStandaloneHooks();
} // namespace varo::plugin

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // Runs for each instance; once openPorts is set, a further call returns without changing the
    // hooks.
    varo::plugin::registerStandaloneHooks();
    return new VaroOrvataProcessor();
}

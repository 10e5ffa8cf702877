#include "processor/VaroOrvataProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VaroOrvataProcessor();
}

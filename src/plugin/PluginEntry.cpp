#include "processor/VaroOrvataProcessor.h"

juce::AudioProcessorEditor* VaroOrvataProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VaroOrvataProcessor();
}

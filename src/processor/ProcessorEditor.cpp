// The processor's editor: the framework's generic editor, a list of every host parameter,
// until the product's own editor exists. Defined in the core library so the plug-in, the tests
// and the benchmark all link the same processor.

#include "processor/VaroOrvataProcessor.h"

juce::AudioProcessorEditor* VaroOrvataProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

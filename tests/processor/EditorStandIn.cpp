// The plug-in target defines the processor's editor beside its entry point; the test executable
// links only the core library, so it supplies the framework's generic editor in its place.

#include "processor/VaroOrvataProcessor.h"

juce::AudioProcessorEditor* VaroOrvataProcessor::createEditor()
{
    return new juce::GenericAudioProcessorEditor (*this);
}

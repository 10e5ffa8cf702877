// The processor's editor: the product's own window. Built with the editor library (it is the one
// place the processor reaches the editor), so the core library knows nothing of the editor.

#include "editor/VaroOrvataEditor.h"

juce::AudioProcessorEditor* VaroOrvataProcessor::createEditor()
{
    return new VaroOrvataEditor (*this);
}

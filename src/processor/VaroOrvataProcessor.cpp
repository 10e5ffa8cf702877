#include "processor/VaroOrvataProcessor.h"

VaroOrvataProcessor::VaroOrvataProcessor()
    : AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
}

VaroOrvataProcessor::~VaroOrvataProcessor() = default;

void VaroOrvataProcessor::prepareToPlay (double, int) {}

void VaroOrvataProcessor::releaseResources() {}

bool VaroOrvataProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto main = layouts.getMainOutputChannelSet();
    return main == juce::AudioChannelSet::stereo() || main == juce::AudioChannelSet::mono();
}

void VaroOrvataProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

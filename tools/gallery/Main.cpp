#include "Gallery.h"

#include <iostream>

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: varo_gallery OUTDIR [FAMILY | FAMILY/PAGE ...]\n";
        return 2;
    }

    // Without an application object the framework installs no X error handlers; pages that
    // open windows under Xvfb need them.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };
    const juce::ScopedJuceInitialiser_GUI gui;

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (argv[1]));
    juce::StringArray filters;
    for (int i = 2; i < argc; ++i)
        filters.add (juce::String::fromUTF8 (argv[i]));

    const auto written = varo::gallery::run (folder, filters);
    if (written < 0)
        return 1;

    std::cout << "gallery: " << written << " pictures in " << folder.getFullPathName() << "\n";
    return 0;
}

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

int main (int argc, char** argv)
{
    // JUCE installs its X error handlers only inside an application; with no instance it still
    // does, so windows opened under Xvfb do not abort the run.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    // The framework loads the X library when the first window opens and unloads it at the end;
    // what Xlib keeps in its own globals would then read as leaked to the leak checker. Kept
    // loaded to the end of the process, that memory stays reachable and real leaks still show.
    dlopen ("libX11.so.6", RTLD_NOW | RTLD_NODELETE);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

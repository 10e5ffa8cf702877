#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

int main (int argc, char** argv)
{
    // JUCE installs its X error handlers only inside an application; with no instance it still
    // does, so windows opened under Xvfb do not abort the run.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    // The framework loads the X library at run time and unloads it at exit, and with it the
    // roots of what the library keeps for the whole process (the locale converters it makes the
    // first time a window gets a title): the leak check of the sanitized run would count those.
    // Held here, the library stays loaded to the end. Without X there is nothing to hold.
    dlopen ("libX11.so.6", RTLD_NOW | RTLD_NODELETE);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <dlfcn.h>

int main (int argc, char** argv)
{
    // JUCE installs its X error handlers only inside an application; with no instance it still
    // does, so windows opened under Xvfb do not abort the run.
    juce::JUCEApplicationBase::createInstance = [] () -> juce::JUCEApplicationBase* { return nullptr; };

    // The framework loads the X library when a test first opens a window (a menu) and unloads
    // it at shutdown; what the library still holds then is no longer reachable from its own
    // statics and reads as leaks under the address sanitizer. Keep it loaded for the whole run.
    for (const char* library : { "libX11.so.6", "libXext.so.6" })
        (void) dlopen (library, RTLD_LAZY | RTLD_NODELETE);

    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}

#pragma once

// What the editor tests share: a home folder of their own (the settings file and the user's
// folders land there), a processor with its editor, and the settings file as the next editor
// would read it.

#include "editor/EditorSettings.h"
#include "editor/VaroOrvataEditor.h"
#include "views/ViewHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace varo::test
{

/** HOME points at a fresh folder while this lives. The folder's name is random: ctest runs the
    tests as parallel processes, and a name counted up from the ones that exist can be taken by
    two of them at once. */
struct TempHome
{
    juce::File dir;
    juce::String previous;

    TempHome()
        : dir (juce::File::createTempFile ("varo-editor-home"))
    {
        dir.createDirectory();
        previous = juce::String (std::getenv ("HOME") != nullptr ? std::getenv ("HOME") : "");
        setenv ("HOME", dir.getFullPathName().toRawUTF8(), 1);
    }

    ~TempHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        dir.deleteRecursively();
    }

    juce::File settingsFile() const { return editor::settings::options().getDefaultFile(); }

    /** Writes a settings file with these keys and raw texts, as a user's earlier run left it. */
    void writeSettings (const std::map<juce::String, juce::String>& values) const
    {
        juce::PropertiesFile file (editor::settings::options());
        for (const auto& [key, value] : values)
            file.setValue (key, value);
        file.saveIfNeeded();
    }

    /** The settings as the next editor would read them. */
    std::unique_ptr<juce::PropertiesFile> readSettings() const { return editor::settings::open(); }
};

/** A processor in a home of its own and an editor made for it on demand. */
struct EditorRig
{
    TempHome home;
    std::unique_ptr<VaroOrvataProcessor> processor = std::make_unique<VaroOrvataProcessor>();
    std::unique_ptr<VaroOrvataEditor> editor;

    VaroOrvataEditor& open()
    {
        editor = std::make_unique<VaroOrvataEditor> (*processor);
        return *editor;
    }

    void close() { editor.reset(); }

    ~EditorRig()
    {
        editor.reset();
        processor.reset();
    }
};

} // namespace varo::test

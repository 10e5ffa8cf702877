#pragma once

// The user's preset, kit and sequence files as the editor writes them: the folder of each kind,
// a default file name made from a held name, the kind's extension, the atomic write and the
// status line after it; and the save dialog they share. The menus that list and load the files
// are EditorPresets.cpp and EditorKitMenus.cpp. Message thread only.

#include "presets/FactoryPresets.h"
#include "processor/UserFiles.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace varo::editor::files
{

using Holds = orvata::Holds;

/** This product's folder of that kind: Music / "Kestrun" / "VARO ORVATA" / "Presets", "Kits" or
    "Sequences". */
juce::File folderOf (int holds);

/** "orvata", "orvatakit" or "orvataseq". */
juce::String extensionOf (int holds);

/** A held name made into a file name that stays in its folder: characters no file name may
    hold and control characters go, and so do leading and trailing dots and spaces (no hidden
    file, no ".."); what is left empty becomes "MY PRESET", "MY KIT" or "MY SEQUENCE". */
juce::String legalName (const juce::String& name, int holds);

/** The dialog's first file: the legal name with the kind's extension, in the kind's folder. */
juce::File defaultFile (int holds, const juce::String& name);

/** The chosen file with the kind's extension: added to a name that lacks it (a name with
    another dot in it keeps that dot), never put in place of what the user typed. An empty path
    (a cancelled dialog) stays empty. */
juce::File withExtension (const juce::File& chosen, int holds);

/** The name a file is listed and loaded under: its file name without the extension. */
juce::String nameOf (const juce::File& file);

/** Writes the tree as the file's XML document, atomically (a temporary file beside it, then
    renamed over it: a failed write leaves the old file whole), making its folders first.
    False, with nothing written, for an invalid tree, a folder that cannot be made or a failed
    write. */
bool writeTree (const juce::File& file, const juce::ValueTree& tree);

/** "SAVED  |  " + the name in capitals + "  |  MY PRESETS" ("MY KITS", "MY SEQUENCES"). */
juce::String savedText (const juce::String& name, int holds);

/** The first item id of the files listed in a menu: item 1000 + n stands for file n. */
constexpr int kFirstFileItem = 1000;

/** Adds the user files of one kind of the five products to `menu`, each product's in a submenu
    titled `title (product)` (none for a product without files), and to `files`; item
    1000 + n stands for `files[n]`, counting on from the files already there. */
void addUserFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files, int holds,
                   const std::function<juce::String (int product)>& title);

/** Adds the factory presets to `menu`, item index + 1 for each, a section header wherever the
    group changes (none over the first presets when their group is empty), each ticked as
    `ticked (index, preset)` says. */
void addFactoryPresets (juce::PopupMenu& menu, const std::function<bool (int, const orvata::Preset&)>& ticked);

/** Opens the framework's own save dialog (the system's dialog on Linux changes the process's
    working folder) in `chooser`, in place of any dialog there: files only, asking before a file
    is replaced. `chosen` gets the file, an empty one when the dialog was cancelled. */
void launchSave (std::unique_ptr<juce::FileChooser>& chooser, const juce::String& title, const juce::File& initial,
                 int holds, std::function<void (const juce::File&)> chosen);

} // namespace varo::editor::files

/*
 * Gives user files their folder, extension and legal name, asks where to save, writes the file,
 * and lists factory presets and user files in menus. The kind of file is passed through as holds,
 * which selects the folder, the extension and the fallback name. For a save, defaultFile gives a
 * starting place for launchSave, withExtension settles the chosen name and writeTree stores the
 * tree. The menu builders number their items so that a picked id leads back to a preset or a file.
 */
#include "editor/EditorFiles.h"

#include "processor/midi/SafeXml.h"

namespace varo::editor::files
{

// Saves go to the folder of product 0, while addUserFiles lists the files of each product.
juce::File folderOf (int holds)
{
    return orvata::userKindFolder (holds, 0);
}

juce::String extensionOf (int holds)
{
    return orvata::userFileExtension (holds, 0);
}

juce::String legalName (const juce::String& name, int holds)
{
    // Control characters are dropped first, so a pasted line break or tab cannot end up in a file
    // name.
    juce::String kept;
    for (auto c : name)
        if (c >= 0x20 && c != 0x7f)
            kept += juce::String::charToString (c);

    // The framework drops the characters no file system takes (slashes among them) and caps
    // the length; the dots and spaces at either end go here, so no name hides or climbs.
    auto legal = juce::File::createLegalFileName (kept).trim();
    // One character goes per pass and the spaces are trimmed again, so mixed ends clear too: "..my
    // kit. ." becomes "my kit".
    while (legal.startsWithChar ('.') || legal.endsWithChar ('.'))
        legal = (legal.startsWithChar ('.') ? legal.substring (1) : legal.dropLastCharacters (1)).trim();

    // A name of dots alone ends up empty here and takes the fallback, so a file never consists of
    // its extension only.
    if (legal.isNotEmpty())
        return legal;
    switch (holds)
    {
        case orvata::kHoldsKits:      return "MY KIT";
        case orvata::kHoldsSequences: return "MY SEQUENCE";
        default:                      return "MY PRESET";
    }
}

juce::File defaultFile (int holds, const juce::String& name)
{
    return folderOf (holds).getChildFile (legalName (name, holds) + "." + extensionOf (holds));
}

juce::File withExtension (const juce::File& chosen, int holds)
{
    // A cancelled dialog gives an empty file, which stays empty so that writeTree refuses it.
    if (chosen == juce::File())
        return {};
    const auto extension = extensionOf (holds);
    if (chosen.hasFileExtension (extension))
        return chosen;
    auto base = chosen.getFileName();
    // Dots at the end go before the extension is added, while inner ones stay: "beat.." gives
    // "beat" and "take.2" keeps its "2".
    while (base.endsWithChar ('.'))
        base = base.dropLastCharacters (1);
    return chosen.getSiblingFile (base + "." + extension);
}

juce::String nameOf (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}

bool writeTree (const juce::File& file, const juce::ValueTree& tree)
{
    if (! tree.isValid() || file == juce::File())
        return false;
    const auto xml = tree.createXml();
    if (xml == nullptr)
        return false;
    // The user has agreed to replace a file already there (the dialog asks).
    return varo::replaceXmlFile (file, *xml, [] (const juce::File&) { return true; }, {});
}

juce::String savedText (const juce::String& name, int holds)
{
    const char* where = holds == orvata::kHoldsKits        ? "MY KITS"
                      : holds == orvata::kHoldsSequences ? "MY SEQUENCES"
                                                          : "MY PRESETS";
    return "SAVED  |  " + name.toUpperCase() + "  |  " + where;
}

void launchSave (std::unique_ptr<juce::FileChooser>& chooser, const juce::String& title, const juce::File& initial,
                 int holds, std::function<void (const juce::File&)> chosen)
{
    // The dialog runs after this function returns, so the chooser lives in the caller's pointer. A
    // new call replaces the previous chooser.
    chooser = std::make_unique<juce::FileChooser> (title, initial, "*." + extensionOf (holds), false);
    const int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                    | juce::FileBrowserComponent::warnAboutOverwriting;
    chooser->launchAsync (flags, [chosen = std::move (chosen)] (const juce::FileChooser& c) {
        if (chosen != nullptr)
            chosen (c.getResult());
    });
}

void addFactoryPresets (juce::PopupMenu& menu, const std::function<bool (int, const orvata::Preset&)>& ticked)
{
    const auto& list = orvata::getFactoryPresets();
    juce::String group;
    for (int i = 0; i < (int) list.size(); ++i)
    {
        const auto& preset = list[(size_t) i];
        // A header is added when the group changes from one preset to the next, so presets of one
        // group must stand together in the list.
        if (preset.group != group)
        {
            group = preset.group;
            if (group.isNotEmpty())
                menu.addSectionHeader (group);
        }
        // Ids are the index plus 1, because a menu returns 0 when nothing is picked.
        menu.addItem (i + 1, preset.name, true, ticked (i, preset));
    }
}

void addUserFiles (juce::PopupMenu& menu, juce::Array<juce::File>& files, int holds,
                   const std::function<juce::String (int product)>& title)
{
    for (int product = 0; product < orvata::kNumUserFileProducts; ++product)
    {
        const auto found = orvata::userFiles (holds, product);
        if (found.isEmpty())
            continue;
        juce::PopupMenu sub;
        for (const auto& file : found)
        {
            // The id is taken before the file is added, so id minus kFirstFileItem is the file's
            // index in the array, across all submenus.
            sub.addItem (kFirstFileItem + files.size(), nameOf (file));
            files.add (file);
        }
        menu.addSubMenu (title (product), sub);
    }
}

} // namespace varo::editor::files

/*
 * Keeps the editor's choices in a JUCE properties file. open() builds the file object from
 * options() and hands its ownership to the caller, who passes it to the readers as a plain
 * pointer. Each reader accepts null and then answers as it would for a missing key, so callers
 * need no check of their own. Only write() changes a stored value.
 */
#include "editor/EditorSettings.h"

namespace varo::editor::settings
{

juce::PropertiesFile::Options options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "VARO ORVATA";
    o.filenameSuffix = "settings";
    // The user's application data: the Mac takes "Kestrun" under Application Support, while
    // on Linux the framework puts the folder straight into the home folder, so there the
    // name reaches into ~/.config, where the user's application data lives.
   #if JUCE_MAC
    o.folderName = "Kestrun";
   #else
    o.folderName = ".config/Kestrun";
   #endif
    // JUCE uses this on the Mac alone, where folderName is then created inside it.
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = false;
    o.ignoreCaseOfKeyNames = false;
    o.doNotSave = false;
    o.millisecondsBeforeSaving = 3000;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.processLock = nullptr;
    return o;
}

std::unique_ptr<juce::PropertiesFile> open()
{
    return std::make_unique<juce::PropertiesFile> (options());
}

int skin (const juce::PropertiesFile* file)
{
    const int s = file != nullptr ? file->getIntValue (key::skin, 1) : 1;
    // Falls back instead of clamping: a stored 7 gives 1, not 4.
    return s >= 0 && s <= 4 ? s : 1;
}

bool followsBox (const juce::PropertiesFile* file)
{
    // Null is tested first, so the file is never touched when there is none.
    return file == nullptr || file->getBoolValue (key::skinFollowsBox, true);
}

int animaRate (const juce::PropertiesFile* file)
{
    // Clamps to the nearest end: a stored 5 becomes 2 and -3 becomes 0.
    return juce::jlimit (0, 2, file != nullptr ? file->getIntValue (key::animaRate, 0) : 0);
}

bool glosta (const juce::PropertiesFile* file, int rate)
{
    // The rate wins over the stored choice, which stays in the file and counts again at a lower
    // rate.
    if (rate == 2)
        return false;
    return file == nullptr || file->getBoolValue (key::glosta, true);
}

int edit (const juce::PropertiesFile* file)
{
    return file != nullptr ? file->getIntValue (key::edit, 0) : 0;
}

bool song (const juce::PropertiesFile* file)
{
    return file != nullptr && file->getBoolValue (key::song, false);
}

bool boxesSeen (const juce::PropertiesFile* file)
{
    return file != nullptr && file->getBoolValue (key::boxesSeen, false);
}

float scale (const juce::PropertiesFile* file)
{
    // Properties files read decimals as double; the window works in float.
    return file != nullptr ? (float) file->getDoubleValue (key::scale, 1.0) : 1.0f;
}

juce::String text (const juce::PropertiesFile* file, const char* name)
{
    return file != nullptr ? file->getValue (name) : juce::String();
}

void write (juce::PropertiesFile* file, const char* name, const juce::var& value)
{
    if (file == nullptr)
        return;
    file->setValue (name, value);
    file->saveIfNeeded();
}

} // namespace varo::editor::settings

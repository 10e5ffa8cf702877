#include "editor/EditorSettings.h"

#include "io/FileIo.h"
#include "io/Numbers.h"
#include "io/SafeXml.h"

#include <cmath>
#include <limits>

namespace varo::editor::settings
{

namespace
{
constexpr std::size_t kMaxFileBytes = 1u << 20;   // a few short keys; anything larger is no settings file

/** The settings as the framework's property set, read and written by the product's own reader
    and writer: the framework's would open a pipe named like the file and wait on it, hand any
    text to its XML parser, and put a file cut short by a full disk in place of the good one.
    The same form as the framework's XML property file: PROPERTIES with one VALUE per key. */
class SettingsFile final : public juce::PropertiesFile
{
public:
    SettingsFile (const juce::File& where, const Options& o)
        : juce::PropertiesFile (juce::File(), o), place (where)   // no file of its own: it never reads or writes one
    {
        const auto root = readXmlFileSafely (place, kMaxFileBytes);
        if (root == nullptr || ! root->hasTagName ("PROPERTIES"))
            return;
        for (const auto* e : root->getChildWithTagNameIterator ("VALUE"))
        {
            const auto name = e->getStringAttribute ("name");
            if (name.isEmpty())
                continue;
            const auto* inner = e->getFirstChildElement();
            getAllProperties().set (name, inner != nullptr
                                              ? inner->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader())
                                              : e->getStringAttribute ("val"));
        }
    }

    ~SettingsFile() override { store(); }

    /** Writes the file when a value changed since the last write; a failed write stays pending. */
    bool store()
    {
        if (! needsToBeSaved())
            return true;
        juce::XmlElement doc ("PROPERTIES");
        const auto& values = getAllProperties();
        for (int i = 0; i < values.size(); ++i)
        {
            auto* e = doc.createNewChildElement ("VALUE");
            e->setAttribute ("name", values.getAllKeys()[i]);
            e->setAttribute ("val", values.getAllValues()[i]);
        }
        juce::MemoryOutputStream text;
        doc.writeTo (text);
        if (! place.getParentDirectory().createDirectory().wasOk()
            || files::writeAtomically (place, text.getMemoryBlock()).failed())
            return false;
        setNeedsToBeSaved (false);
        return true;
    }

private:
    const juce::File place;
};

/** A stored number read by the product's parser, without the overflows of the framework's:
    the number the text starts with, NaN for text that starts with none, `fallback` without a
    file or the key. */
double number (const juce::PropertiesFile* file, const char* name, double fallback)
{
    if (file == nullptr || ! file->containsKey (name))
        return fallback;
    return leadingNumberOf (file->getValue (name), std::nan (""));
}

/** A whole number, or a switch (on when not 0), as the framework reads them: text that starts
    with no number is 0. */
int whole (const juce::PropertiesFile* file, const char* name, int fallback)
{
    const double d = number (file, name, fallback);
    return std::isnan (d) ? 0 : (int) juce::jlimit (-1.0e9, 1.0e9, d);
}

bool onOff (const juce::PropertiesFile* file, const char* name, bool fallback)
{
    return whole (file, name, fallback ? 1 : 0) != 0;
}
} // namespace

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
    const auto o = options();
    return std::make_unique<SettingsFile> (o.getDefaultFile(), o);
}

int skin (const juce::PropertiesFile* file)
{
    const int s = whole (file, key::skin, 1);
    return s >= 0 && s <= 4 ? s : 1;
}

bool followsBox (const juce::PropertiesFile* file)
{
    return onOff (file, key::skinFollowsBox, true);
}

int animaRate (const juce::PropertiesFile* file)
{
    return juce::jlimit (0, 2, whole (file, key::animaRate, 0));
}

bool glosta (const juce::PropertiesFile* file, int rate)
{
    if (rate == 2)
        return false;
    return onOff (file, key::glosta, true);
}

int edit (const juce::PropertiesFile* file)
{
    return whole (file, key::edit, 0);
}

bool song (const juce::PropertiesFile* file)
{
    return onOff (file, key::song, false);
}

bool boxesSeen (const juce::PropertiesFile* file)
{
    return onOff (file, key::boxesSeen, false);
}

float scale (const juce::PropertiesFile* file)
{
    const double s = number (file, key::scale, 1.0);   // NaN for text that is no number
    return std::isnan (s) ? std::numeric_limits<float>::quiet_NaN() : (float) juce::jlimit (-1.0e6, 1.0e6, s);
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
    if (auto* own = dynamic_cast<SettingsFile*> (file))
        own->store();
    else
        file->saveIfNeeded();
}

} // namespace varo::editor::settings

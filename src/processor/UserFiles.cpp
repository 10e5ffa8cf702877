/*
 * Turns a product number and a kind of file into a folder, extension, wildcard or title, and lists
 * the matching files. The names sit in two tables, reached through productOf and kindOf, which
 * bring any int to a valid row. Folder and wildcard come from the same two rows, so a listing
 * searches a folder for its own extension.
 */
#include "processor/UserFiles.h"

namespace varo::orvata
{
namespace
{
struct Product
{
    const char* folder;
    const char* extension;
    const char* title;
};

// The row is the product number, so a changed order would give products each other's folders and
// titles.
const Product kProducts[kNumUserFileProducts] = {
    { "VARO ORVATA",   "orvata",   "MY" },
    { "VARO YEMBA",    "yemba",    "FROM YEMBA" },
    { "VARO ZUNTAR",   "zuntar",   "FROM ZUNTAR" },
    { "VARO MAVESSA",  "mavessa",  "FROM MAVESSA" },
    { "VARO QUELIMAR", "quelimar", "FROM QUELIMAR" },
};

struct Kind
{
    const char* folder;
    const char* suffix; // appended to the product's extension
};

const Kind kKinds[3] = {
    { "Presets",   "" },
    { "Kits",      "kit" },
    { "Sequences", "seq" },
};

const Product& productOf (int product) noexcept
{
    return kProducts[juce::jlimit (0, kNumUserFileProducts - 1, product)];
}

const Kind& kindOf (int holds) noexcept
{
    // An unknown kind falls back instead of clamping: 7 gives Presets, not Sequences.
    return kKinds[holds == kHoldsKits || holds == kHoldsSequences ? holds : kHoldsPresets];
}
} // namespace

juce::File userMusicFolder()
{
    return juce::File::getSpecialLocation (juce::File::userMusicDirectory);
}

juce::File userProductFolder (int product, const juce::File& music)
{
    return music.getChildFile ("Kestrun").getChildFile (productOf (product).folder);
}

juce::File userKindFolder (int holds, int product, const juce::File& music)
{
    return userProductFolder (product, music).getChildFile (kindOf (holds).folder);
}

juce::String userFileExtension (int holds, int product)
{
    return juce::String (productOf (product).extension) + kindOf (holds).suffix;
}

juce::String userFilePattern (int holds, int product)
{
    // The wildcard has to match to the end of the name, so "*.orvata" passes over "a.orvatakit".
    return "*." + userFileExtension (holds, product);
}

juce::File userPresetFolder (const juce::File& music)
{
    return userKindFolder (kHoldsPresets, 0, music);
}

juce::String userFilesTitle (int product)
{
    return productOf (product).title;
}

juce::Array<juce::File> userFiles (int holds, int product, const juce::File& music)
{
    const auto folder = userKindFolder (holds, product, music);
    if (! folder.isDirectory())
        return {};
    return folder.findChildFiles (juce::File::findFiles, false, userFilePattern (holds, product));
}

} // namespace varo::orvata

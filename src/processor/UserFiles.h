#pragma once

#include <juce_core/juce_core.h>

namespace varo::orvata
{

// Where the user's presets, kits and sequences live: below the Music folder, one maker folder
// "Kestrun", one folder per product (this product and the four houses' products), and in
// each one folder per kind of file. Every function takes the Music folder as an argument so
// that tests can point it at a temporary folder; the default is the user's own.

/** The kind of file, as the menus name it. Any other value reads as presets. */
enum Holds : int
{
    kHoldsPresets = 0,
    kHoldsKits = 1,
    kHoldsSequences = 2
};

/** Product 0 is this product, 1..4 the houses YEMBA, ZUNTAR, MAVESSA, QUELIMAR. */
constexpr int kNumUserFileProducts = 5;

/** The user's Music folder as the framework finds it. */
juce::File userMusicFolder();

/** Music / "Kestrun" / the product's folder ("VARO ORVATA", "VARO YEMBA", ...); product clamped. */
juce::File userProductFolder (int product, const juce::File& music = userMusicFolder());

/** The product's folder of that kind: "Presets", "Kits" or "Sequences"; product clamped. */
juce::File userKindFolder (int holds, int product, const juce::File& music = userMusicFolder());

/** The extension of that kind of file, without the dot: "orvata", "orvatakit", "orvataseq",
    "yemba", "zuntarkit", ...; product clamped. */
juce::String userFileExtension (int holds, int product);

/** The wildcard the listing matches: "*." + the extension. */
juce::String userFilePattern (int holds, int product);

/** Music / "Kestrun" / "VARO ORVATA" / "Presets"; not created. */
juce::File userPresetFolder (const juce::File& music = userMusicFolder());

/** Menu title of a product's files: "MY" for 0 or less, "FROM YEMBA" .. "FROM QUELIMAR" for
    1..4, and above 4 the title of 4. */
juce::String userFilesTitle (int product);

/** Every file directly in the product's folder of that kind whose name matches the kind's
    pattern (folders and deeper files left out), in the order the file system gives them: the
    caller sorts what it shows. A missing folder gives an empty list. Product clamped. */
juce::Array<juce::File> userFiles (int holds, int product, const juce::File& music = userMusicFolder());

} // namespace varo::orvata

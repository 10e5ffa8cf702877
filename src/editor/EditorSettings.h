#pragma once

// The editor's settings file: the user's own choices about the window (skin, look, animation,
// the edited pattern and tab, whether THE BOXES was seen, the scale, the docks' ticks). One file
// per user account, not part of a song. Every writer stores its key and saves at once; readers
// take the defaults below for a missing file, a missing key or a value that does not read.

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace varo::editor::settings
{

namespace key
{
constexpr const char* skin = "skin";
constexpr const char* skinFollowsBox = "skinFollowsBox";
constexpr const char* animaRate = "animaRate";
constexpr const char* glosta = "glosta";
constexpr const char* edit = "edit";
constexpr const char* song = "song";
constexpr const char* boxesSeen = "boxesSeen";
constexpr const char* scale = "scale";
constexpr const char* random = "random";
constexpr const char* reset = "reset";
} // namespace key

/** "VARO ORVATA" + ".settings" in "Kestrun" under the user's application data, XML, saved 3 s
    after a change that was not saved at once: on Linux ~/.config/Kestrun/VARO ORVATA.settings,
    on the Mac in Application Support. */
juce::PropertiesFile::Options options();

/** The file object, loaded when the file exists (an unreadable file gives no keys). */
std::unique_ptr<juce::PropertiesFile> open();

/** The skin 0..4; the default and anything outside 0..4 give 1 (NOCHE). */
int skin (const juce::PropertiesFile* file);

/** Whether the look follows the kit's box (default true). */
bool followsBox (const juce::PropertiesFile* file);

/** THE LINE's animation rate 0..2 (default 0, clamped). */
int animaRate (const juce::PropertiesFile* file);

/** Whether the GLOSTA effect runs: never at rate 2, else the key (default true). */
bool glosta (const juce::PropertiesFile* file, int rate);

/** The saved edited pattern as stored (default 0); setEditPattern clamps it. */
int edit (const juce::PropertiesFile* file);

/** Whether the SONG tab was shown (default false). */
bool song (const juce::PropertiesFile* file);

/** Whether THE BOXES has been closed once (default false). */
bool boxesSeen (const juce::PropertiesFile* file);

/** The requested window scale as stored (default 1.0; the window size clamps and fits it). */
float scale (const juce::PropertiesFile* file);

/** A dock's state text (default empty). */
juce::String text (const juce::PropertiesFile* file, const char* name);

/** Stores the value and saves at once; nothing without a file. The file is written only when
    the value changed; a failed write stays pending for the next change or the release. */
void write (juce::PropertiesFile* file, const char* name, const juce::var& value);

} // namespace varo::editor::settings

#pragma once

#include <juce_core/juce_core.h>

namespace varo::files
{

// The product's files are the user's: a reader must never hang on whatever carries one of
// their names, and a writer must never leave a truncated file in place of a good one.

/** Reads a regular file of at most `maxBytes` whole. The file is opened without blocking and
    checked on the open descriptor, so a pipe or a device named like one of our files is refused
    instead of holding the reader forever. False on anything else; `tooLarge` tells a size
    refusal apart. */
bool readRegularFile (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& data, bool& tooLarge);

/** Replaces `target` with `bytes` so that its path always names a whole file: the bytes go to a
    temporary file beside it (see temporaryBeside), every one of them written and flushed to the
    disk, and only then is it renamed over the target. On any failure the target is left as it
    was, the temporary file is removed, and the result says why in capitals for a status line
    ("DISK FULL", "READ-ONLY", "CANNOT WRITE"). The folder must exist. */
juce::Result writeAtomically (const juce::File& target, const juce::MemoryBlock& bytes);

/** A temporary name no other writer picks: hidden, the target's name, "_temp", this process's
    id and a count of its writes in hexadecimal, the target's extension (".MIDI Map_temp1f2e_3.xml"
    for "MIDI Map.xml"), beside the target so that the rename stays on one file system. */
juce::File temporaryBeside (const juce::File& target);

/** Removes from `folder` what a writer killed in the middle of a save left there: temporary
    files of temporaryBeside's naming ending in `extension` whose process no longer runs (or,
    for this process, older than a minute), and, for each name in `frameworkStems`, the
    framework's temporary files of that name ("MIDI Map_temp" and hexadecimal digits, which
    earlier builds wrote) older than a minute. Nothing else is touched. Returns how many went. */
int removeStaleTemporaries (const juce::File& folder, const juce::String& extension,
                            const juce::StringArray& frameworkStems = {});

} // namespace varo::files

#pragma once

#include "processor/midi/MidiMap.h"

#include <vector>

namespace varo::controllermaps
{

/** The controllers folder belongs to the user and may hold anything: links that loop, deep
    trees, huge or endless files, text nested thousands deep. Every walk and read below is
    bounded by these, so a hostile folder costs a bounded amount of time and memory. */
constexpr int kMaxDepth = 8;                       // folder levels below the controllers folder
constexpr int kMaxEntries = 20000;                 // folder entries looked at by one listing
constexpr int kMaxFiles = 200;                     // map files read by one listing
constexpr juce::int64 kMaxFileBytes = 256 * 1024;  // a large map is a few tens of kB
constexpr int kMaxNesting = 64;                    // arrays and objects inside each other
constexpr int kMaxProductValues = 100000;          // values one "product" score looks at

/** "varomap", matched at the end of a file name ignoring case. */
bool hasMapExtension (const juce::File& file);

/** Every file below `folder` whose name ends in ".varomap" (any case), following symbolic links
    but entering no folder twice (so a link cycle ends), at most kMaxDepth levels deep, looking at
    no more than kMaxEntries entries and keeping at most kMaxFiles files. Unordered. */
std::vector<juce::File> scanFolder (const juce::File& folder);

/** True when no array or object in the JSON text lies deeper than `limit`; brackets inside
    strings do not count. The parser recurses once per level, so this runs before it. */
bool nestingWithin (const juce::String& text, int limit);

/** Reads and parses one map file within the bounds above (a regular file only, read without
    blocking; no number longer than the parser can hold). On failure `map` is void and the
    result's error is the text the status line shows after "NOT A VARO MAP: ". */
juce::Result readMap (const juce::File& file, juce::var& map);

/** readMap of a file's bytes: valid UTF-8 text (a byte-order mark dropped), else the reading
    fails. */
juce::Result parseMapData (const juce::MemoryBlock& data, juce::var& map);

/** readMap of a file's text. */
juce::Result parseMap (const juce::String& text, juce::var& map);

/** Ascending natural order of the names without extension, letters compared without case and
    runs of digits by value; equal names in different folders ordered by full path. */
void sortByName (std::vector<juce::File>& files);

/** What the MIDI menu does when the user picks a map: read and parse it, then load it with the
    file's name as the fallback name. A file that does not parse reports "NOT A VARO MAP: " and
    the reason, and changes nothing. */
MidiMap::MapReport loadMapFile (MidiMap& map, const juce::File& file);

/** The status line of a controller-map outcome: "CONTROLLER  |  " + message. */
juce::String statusLine (const juce::String& message);

} // namespace varo::controllermaps

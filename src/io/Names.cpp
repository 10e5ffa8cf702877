/*
 * Filters control characters out of a text, then trims it and cuts it to a length limit.
 */
#include "io/Names.h"

namespace varo
{

juce::String cleanName (const juce::String& text, int maxChars)
{
    const int limit = juce::jmax (0, maxChars);
    juce::String kept;
    kept.preallocateBytes ((size_t) juce::jmin (text.getNumBytesAsUTF8(), (size_t) 16 * (size_t) limit + 4));
    int count = 0;
    for (auto p = text.getCharPointer(); ! p.isEmpty() && count < 4 * limit;)
    {
        const auto c = p.getAndAdvance();
        const bool control = c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029;
        if (! control)
        {
            kept += juce::String::charToString (c);
            ++count;
        }
    }
    // The second trim removes a blank the cut exposes: "ab cd" limited to 3 gives "ab".
    return kept.trim().substring (0, limit).trimEnd();
}

} // namespace varo

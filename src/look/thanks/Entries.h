#pragma once

// The credits page's text: a dedication, four groups of names and a closing line, in the order
// the page shows them.

namespace varo::thanks
{

/** One row of the credits. */
struct Entry
{
    enum Kind : int
    {
        label = 0,       // a group's label
        name = 1,        // a name in the group above it
        closing = 3,     // the closing heading, its sentence in the note
        dedication = 4   // the dedicated person's name, the dedication in the note
    };

    int kind;
    const char* text;   // UTF-8
    const char* note;   // UTF-8, empty for labels and names
};

constexpr int kNumEntries = 84;

extern const Entry entries[kNumEntries];

} // namespace varo::thanks

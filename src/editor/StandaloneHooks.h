#pragma once

// What the editor asks of the Standalone application's own wrapper. The wrapper's plug-in
// holder can be reached only from code built into the plug-in target, so that target fills
// these in when it makes the processor; in a host (and in the tests) they stay empty.

#include <functional>

namespace varo::editor::standalone
{

struct Hooks
{
    /** Whether the wrapper's holder exists now (the application runs and has its window). */
    std::function<bool()> available;

    /** Opens the wrapper's audio and MIDI device settings. */
    std::function<void()> openPorts;
};

/** The one set of hooks of the program. */
Hooks& hooks();

/** Whether the audio and MIDI device settings can be opened now. */
inline bool portsAvailable()
{
    auto& h = hooks();
    return h.available && h.openPorts && h.available();
}

} // namespace varo::editor::standalone

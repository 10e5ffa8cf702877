/*
 * Gathers benchmark cases by name during static initialisation, then runs the matching ones in
 * name order.
 */
#include "Bench.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstring>
#include <map>
#include <string>

namespace varo::bench
{

namespace
{
std::map<std::string, CaseFunction>& cases()
{
    // Built on first call, so registrations in other files can't run before the map exists.
    static std::map<std::string, CaseFunction> all;
    return all;
}
} // namespace

Registration::Registration (const char* name, CaseFunction run)
{
    // A repeated name replaces the earlier case.
    cases()[name] = run;
}

void runRegistered (const char* only)
{
    bool any = false;
    for (const auto& [name, run] : cases())
        any = any || only == nullptr || std::strstr (name.c_str(), only) != nullptr;
    // No match returns before the GUI is set up.
    if (! any)
        return;

    juce::ScopedJuceInitialiser_GUI gui;
    for (const auto& [name, run] : cases())
        if (only == nullptr || std::strstr (name.c_str(), only) != nullptr)
            run();
}

} // namespace varo::bench

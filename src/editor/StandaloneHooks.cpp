/*
 * Holds the one Hooks object, created on first call and shared by reference.
 */
#include "editor/StandaloneHooks.h"

namespace varo::editor::standalone
{

Hooks& hooks()
{
    static Hooks instance;
    return instance;
}

} // namespace varo::editor::standalone

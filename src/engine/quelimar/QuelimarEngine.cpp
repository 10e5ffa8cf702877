#include "engine/quelimar/QuelimarEngine.h"

namespace varo::quelimar
{

Engine::Engine() noexcept { reset(); }

void Engine::reset() noexcept
{
    for (auto& v : voices)
        v = Drum {};
    bass.reset();
    refreshRate();
}

void Engine::refreshRate() noexcept { rateSeen = sampleRate; }

float Engine::trigger (const State&, int, float, float) noexcept { return 0.0f; }

float Engine::render (int) noexcept { return 0.0f; }

bool Engine::silent (int lane) const noexcept
{
    if (lane < 0 || lane > 7)
        return true;
    const auto& v = voices[(size_t) lane];
    return ! v.active && v.tail == 0.0f;
}

void Engine::cut (int lane) noexcept
{
    if (lane < 0 || lane > 7)
        return;
    auto& v = voices[(size_t) lane];
    if (v.active)
    {
        v.tail = v.lastOut;
        v.active = false;
    }
}

float Engine::renderVoice (Drum&, int) noexcept { return 0.0f; }

} // namespace varo::quelimar

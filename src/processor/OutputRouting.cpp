/*
 * Chooses where each lane's sound goes in a block and makes a change of that choice undoable.
 * buildTargets walks the lane buses and fills a table of write pointers from the routing mask,
 * where a null pointer means the lane has no bus of its own. RouteStep holds the mask from before
 * and after a change and stores one or the other.
 */
#include "processor/OutputRouting.h"

namespace varo::multiout
{

void buildTargets (const juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int mask,
                   Targets& targets) noexcept
{
    for (auto& c : targets.channels)
        c = nullptr;

    const int busCount = juce::jmin (Targets::kLanes + 1, processor.getBusCount (false));
    const int samples = buffer.getNumSamples();
    int first = processor.getChannelCountOfBus (false, 0);

    for (int b = 1; b < busCount; ++b)
    {
        const auto* bus = processor.getBus (false, b);
        const int count = bus != nullptr ? bus->getNumberOfChannels() : 0;
        const int start = first;
        // Moved on before the skips below, so a skipped bus still counts: after a stereo main bus
        // and a mono first lane, the second lane starts at channel 3.
        first += count;

        if (bus == nullptr || ! bus->isEnabled() || count <= 0)
            continue;
        if (start < 0 || start + count > buffer.getNumChannels())
            continue;

        if (! buffer.hasBeenCleared())
            for (int c = start; c < start + count; ++c)
                buffer.clear (c, 0, samples);

        const int lane = b - 1;
        if ((mask & (1 << lane)) == 0)
            continue;
        targets.channels[lane] = buffer.getWritePointer (start);
        // Left pointers fill the first kLanes entries and right ones the next kLanes; null here
        // marks a one-channel bus.
        targets.channels[lane + Targets::kLanes] = count >= 2 ? buffer.getWritePointer (start + 1) : nullptr;
    }
}

RouteStep::RouteStep (std::atomic<int>* maskToChange, juce::uint8 maskBefore, juce::uint8 maskAfter,
                      std::function<void()> changed)
    : mask (maskToChange), before (maskBefore), after (maskAfter), onChange (std::move (changed))
{
}

bool RouteStep::perform()
{
    if (mask != nullptr)
        mask->store ((int) after);
    // Called after the store, so the callback already finds the new mask.
    if (onChange)
        onChange();
    return true;
}

bool RouteStep::undo()
{
    if (mask != nullptr)
        mask->store ((int) before);
    if (onChange)
        onChange();
    return true;
}

} // namespace varo::multiout

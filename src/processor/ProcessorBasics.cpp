// The basic beats as sequences: a template over the live beat, one undo step.

#include "processor/VaroOrvataProcessor.h"

#include "presets/Basics.h"

void VaroOrvataProcessor::loadBasic (int index)
{
    const auto& list = varo::beats::basics();
    if (index < 0 || index >= (int) list.size())
        return;

    // From the live values: the song, its length and loop and the bass line go through as they are.
    auto values = liveValues();
    varo::beats::writeBasic (values, list[(size_t) index]);
    applySequence (values, list[(size_t) index].name);
}

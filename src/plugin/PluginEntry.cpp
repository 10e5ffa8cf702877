#include "processor/VaroOrvataProcessor.h"

namespace
{
/** Keeps the message thread waiting while it is held. A host may destroy the instrument on a
    thread of its own while the message thread runs the timers of the instrument's parts (an LV2
    host always does: the framework gives the plug-in a message thread of its own). A timer
    stopped from another thread may still be inside its callback, which would then go on in a
    part already freed; with the message thread held, no callback runs until every part is gone. */
struct MessageThreadHold
{
    juce::MessageManager::Lock lock; // released by its own destructor

    void hold()
    {
        // No wait on the message thread itself, nor when its loop has ended (nothing runs then).
        if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
            lock.tryEnter();
    }
};

/** The instrument as hosts make it: destroyed, from whatever thread, as on the message thread.
    The hold is the first base, so that it is released only after the whole processor is gone. */
class HostedProcessor final : private MessageThreadHold,
                              public VaroOrvataProcessor
{
public:
    ~HostedProcessor() override { hold(); }
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new HostedProcessor();
}

#include "processor/SteppedValueReport.h"

namespace varo::orvata
{

SteppedValueReport::SteppedValueReport (std::vector<juce::RangedAudioParameter*> watched)
    : params (std::move (watched)), owed (std::make_unique<std::atomic<bool>[]> (params.size()))
{
    for (size_t k = 0; k < params.size(); ++k)
    {
        owed[k].store (false);
        params[k]->addListener (this);
    }
}

SteppedValueReport::~SteppedValueReport()
{
    for (auto* p : params)
        p->removeListener (this);
}

void SteppedValueReport::parameterValueChanged (int parameterIndex, float newValue)
{
    // The parameters are the processor's, so their indexes run in the order they were added;
    // the few watched ones are found by a search that allocates nothing.
    for (size_t k = 0; k < params.size(); ++k)
        if (params[k]->getParameterIndex() == parameterIndex)
        {
            // Relaxed: a lone flag, taken by the message thread's next report.
            if (params[k]->getValue() != newValue)
                owed[k].store (true, std::memory_order_relaxed);
            return;
        }
}

void SteppedValueReport::report()
{
    for (size_t k = 0; k < params.size(); ++k)
        if (owed[k].exchange (false, std::memory_order_relaxed))
            params[k]->setValueNotifyingHost (params[k]->getValue());
}

} // namespace varo::orvata

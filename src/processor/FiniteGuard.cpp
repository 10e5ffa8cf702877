#include "processor/FiniteGuard.h"

#include <cmath>

namespace varo::orvata
{

FiniteGuard::FiniteGuard (const juce::Array<juce::AudioProcessorParameter*>& parameters)
    : params (parameters.begin(), parameters.end()),
      kept (std::make_unique<std::atomic<float>[]> (params.size()))
{
    for (size_t i = 0; i < params.size(); ++i)
    {
        kept[i].store (params[i]->getValue());
        params[i]->addListener (this);
    }
}

FiniteGuard::~FiniteGuard()
{
    for (auto* p : params)
        p->removeListener (this);
}

void FiniteGuard::parameterValueChanged (int parameterIndex, float newValue)
{
    if (parameterIndex < 0 || parameterIndex >= (int) params.size())
        return;
    auto* p = params[(size_t) parameterIndex];
    auto& last = kept[(size_t) parameterIndex];

    // The value as the parameter took it may be finite where the one sent was not (a whole-number
    // parameter rounds NaN to something): what was sent decides.
    if (std::isfinite (newValue) && std::isfinite (p->getValue()))
        last.store (p->getValue(), std::memory_order_relaxed);
    else
        p->setValue (last.load (std::memory_order_relaxed));   // no notification: nobody heard of the refused value yet
}

} // namespace varo::orvata

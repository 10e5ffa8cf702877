#include "processor/midi/MidiMap.h"

#include <cmath>

// The audio thread's half of the map: incoming notes, controllers and NRPNs move their targets,
// and MIDI learn binds the first fitting control. Only atomics, fixed arrays and the parameters'
// own values: a move sets the value and marks the target, and the message thread tells the host
// (notifyHost), since telling it takes the framework's listener locks. Whatever else the
// message thread must do is left in the hand-over atomics too.

namespace varo
{

namespace
{
constexpr float kPickupReach = 0.03f;   // how near the control must come to take the parameter over
}

juce::RangedAudioParameter* MidiMap::parameterOf (int code) const noexcept
{
    const int index = code - 1;
    return index >= 0 && index < (int) params.size() ? params[(size_t) index] : nullptr;
}

bool MidiMap::isSwitch (const juce::RangedAudioParameter& p) noexcept
{
    return p.isBoolean() || p.getNumSteps() == 2;
}

// Marked after the value is in place, so that a tick which sees the mark also sees the value.
void MidiMap::move (juce::RangedAudioParameter& p, int code, float value) noexcept
{
    p.setValue (value);
    moved[(size_t) (code - 1)].store (movedWord (p.getValue()));
}

void MidiMap::fire (int code) noexcept
{
    const int action = code - kActionBase - 1;
    if (action >= 0 && action < kNumActions)
        pendingAction.exchange (action);
}

void MidiMap::process (const juce::MidiBuffer& midi) noexcept
{
    beginBlock (! midi.isEmpty());
    for (const auto event : midi)
        handleMessage (event.data, event.numBytes);
}

void MidiMap::beginBlock (bool blockHasMidi) noexcept
{
    const int g = generation.load();
    if (g != seenGeneration)
    {
        seenGeneration = g;
        caught.fill (false);
        lastValue.fill (-1.0f);
        nrpnCaught.fill (false);
        nrpnLastValue.fill (-1.0f);
    }
    if (blockHasMidi)
        arrivals.fetch_add (1);
}

void MidiMap::handleMessage (const juce::uint8* data, int size) noexcept
{
    if (data == nullptr || size < 2)
        return;
    const int status = data[0];
    if (status < 0x80 || status >= 0xF0)
        return;   // running status never reaches here; system messages drive nothing

    const int channel = (status & 0x0F) + 1;
    const int type = status & 0xF0;
    if (type == 0xC0)
        programChange.exchange (data[1] & 0x7F);
    else if (size >= 3 && type == 0x90 && (data[2] & 0x7F) > 0)
        handleNoteOn (channel, data[1] & 0x7F);
    else if (size >= 3 && type == 0xB0)
        handleController (channel, data[1] & 0x7F, data[2] & 0x7F);
}

// The learn is claimed by resetting `learnTarget` before the link is written, so a learn that the
// message thread cancels or replaces at the same moment is never bound to the old target.
void MidiMap::learnOn (Source source, int channel, int number, int key, int target) noexcept
{
    if (! linkUser (source, channel, number, target))
        return;
    const int code = key + 1 + (source == Source::note ? kNoteFlag : 0);
    lastLearn.store (packLearnWord (code, target + 1, ++learnCount));   // before `learned`: it describes it
    learned.exchange (code);
}

void MidiMap::handleNoteOn (int channel, int number) noexcept
{
    const int key = (channel - 1) * 128 + number;

    int target = learnTarget.load();
    if (target >= 0)
    {
        const auto* p = target < kActionBase ? parameterOf (target + 1) : nullptr;
        const bool fits = target >= kActionBase ? isTarget (target) : (p != nullptr && isSwitch (*p));
        if (! fits)
            keysWhileLearning.fetch_add (1);
        else if (learnTarget.compare_exchange_strong (target, -1))
        {
            learnOn (Source::note, channel, number, key, target);
            return;
        }
    }

    int code = user.notes[(size_t) key].load();
    if (code <= 0)
        code = controller.notes[(size_t) key].load();
    if (code <= 0)
        return;
    if (code > kActionBase)
    {
        fire (code);
        return;
    }
    if (auto* p = parameterOf (code))
        move (*p, code, p->getValue() >= 0.5f ? 0.0f : 1.0f);
}

void MidiMap::handleController (int channel, int number, int value) noexcept
{
    const int key = (channel - 1) * 128 + number;
    const int prev = lastCc[(size_t) key];
    lastCc[(size_t) key] = (juce::uint8) value;

    auto& nrpnSelect = nrpnNumber[(size_t) channel];
    if (number == 99)
        nrpnSelect = (nrpnSelect & 0x7F) | (value << 7);
    else if (number == 98)
        nrpnSelect = (nrpnSelect & 0x3F80) | value;
    else if ((number == 6 || number == 38) && nrpnLinks.load() > 0)
    {
        if (number == 6)
            dataMsb[(size_t) channel] = (juce::uint8) value;
        const int w = dataMsb[(size_t) channel] * 128 + (number == 38 ? value : 0);
        const int wanted = ((channel << 14) | (nrpnSelect & 0x3FFF)) + 1;
        for (int s = 0; s < 2 * kNumNrpn; ++s)
        {
            auto& layer = s < kNumNrpn ? user : controller;
            const auto entry = layer.nrpn[(size_t) (s % kNumNrpn)].entry.load();   // key, target and word at once
            if (nrpnEntryKey (entry) == wanted)
            {
                applyNrpn (s, entry, w);
                return;
            }
        }
    }

    int target = learnTarget.load();
    if (target >= 0)
    {
        if (! isTarget (target))
            learnTarget.compare_exchange_strong (target, -1);   // names nothing: the learn just ends
        else if (learnTarget.compare_exchange_strong (target, -1))
        {
            learnOn (Source::cc, channel, number, key, target);
            return;
        }
    }

    const auto linkAt = [this] (int index) {
        const auto e = user.cc[(size_t) index].load();
        return ccCode (e) > 0 ? e : controller.cc[(size_t) index].load();
    };

    // A controller 32..63 refines the fourteen-bit link of controller - 32, if there is one.
    if (number >= 32 && number <= 63)
    {
        const int base = key - 32;
        const auto e = linkAt (base);
        if (ccCode (e) > 0 && (ccWord (e) & 7u) >= (std::uint32_t) fourteenBit)
        {
            if (ccCode (e) <= kActionBase)
                applyValue (ccCode (e), ccWord (e), (float) (lastCc[(size_t) base] * 128 + value) / 16383.0f,
                            caught[(size_t) base], lastValue[(size_t) base]);
            return;
        }
    }

    const auto e = linkAt (key);
    const int code = ccCode (e);
    if (code <= 0)
        return;
    const auto word = ccWord (e);
    const auto mode = unpackMode (word);
    const bool isAction = code > kActionBase;
    auto* p = isAction ? nullptr : parameterOf (code);
    if (! isAction && p == nullptr)
        return;
    const bool discrete = isAction || isSwitch (*p);

    if (mode.kind == absolute || mode.kind == fourteenBit)
    {
        if (discrete)
        {
            // Buttons and switches act on an upward crossing of the middle.
            if (value >= 64 && prev < 64)
            {
                if (isAction)
                    fire (code);
                else
                    move (*p, code, p->getValue() >= 0.5f ? 0.0f : 1.0f);
            }
            return;
        }
        const float x = mode.kind == fourteenBit ? (float) (value * 128) / 16383.0f : (float) value / 127.0f;
        applyValue (code, word, x, caught[(size_t) key], lastValue[(size_t) key]);
        return;
    }

    int d = 0;
    if (mode.kind == relativeTwos)
        d = value >= 64 ? value - 128 : value;
    else if (mode.kind == relativeOffset)
        d = value - 64;
    else
        d = (value & 64) != 0 ? -(value & 63) : (value & 63);
    if (d == 0)
        return;
    if (isAction)
    {
        fire (code);
        return;
    }
    const float cur = p->getValue();
    if (discrete)
    {
        move (*p, code, cur >= 0.5f ? 0.0f : 1.0f);
        return;
    }
    const float lo = juce::jmin (mode.min, mode.max), hi = juce::jmax (mode.min, mode.max);
    const float step = (hi - lo) / 128.0f * (mode.invert ? -1.0f : 1.0f);
    float next = cur + (float) d * step;
    next = std::isfinite (next) ? juce::jlimit (lo, hi, next) : lo;
    move (*p, code, next);
}

void MidiMap::applyValue (int code, std::uint32_t word, float x, bool& isCaught, float& last) noexcept
{
    auto* p = parameterOf (code);
    if (p == nullptr)
        return;
    const auto mode = unpackMode (word);
    if (mode.invert)
        x = 1.0f - x;
    const float out = mode.min + (mode.max - mode.min) * x;

    if (mode.pickup && ! isCaught)
    {
        // Until the control meets the parameter (comes near it, or passes it between two values),
        // moving it does nothing, so the parameter never jumps.
        const float cur = p->getValue();
        const bool meets = std::abs (out - cur) <= kPickupReach || (last >= 0.0f && (last - cur) * (out - cur) <= 0.0f);
        last = out;
        if (! meets)
            return;
        isCaught = true;
    }
    last = out;
    move (*p, code, out);
}

void MidiMap::applyNrpn (int slot, std::uint64_t entry, int value14) noexcept
{
    const int code = nrpnEntryCode (entry);
    const float x = (float) value14 / 16383.0f;
    const bool isAction = code > kActionBase;
    auto* p = isAction ? nullptr : parameterOf (code);
    if (! isAction && p == nullptr)
        return;

    auto& last = nrpnLastValue[(size_t) slot];
    if (isAction || isSwitch (*p))
    {
        if (x >= 0.5f && last < 0.5f)
        {
            if (isAction)
                fire (code);
            else
                move (*p, code, p->getValue() >= 0.5f ? 0.0f : 1.0f);
        }
        last = x;
        return;
    }
    applyValue (code, nrpnEntryWord (entry), x, nrpnCaught[(size_t) slot], last);
}

} // namespace varo

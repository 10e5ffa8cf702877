// MIDI from a host: any bytes at any positions, in blocks of any length up to four times the
// prepared one, with MIDI learn on and off and the message thread's tick between blocks.
//
// Input layout, repeated until it runs out: one byte of command, then per command its bytes.
//   command & 3 == 0: an event: a position byte pair, a length byte (1..16), that many bytes
//   command & 3 == 1: a block of (next byte + 1) * 4 samples is rendered with the events so far
//   command & 3 == 2: MIDI learn starts for the target in the next two bytes (or stops)
//   command & 3 == 3: the message thread's tick runs (learned links, actions, programs)

#include "FuzzSupport.h"

#include "processor/VaroOrvataProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr int kPrepared = 256;

VaroOrvataProcessor& processor()
{
    static auto* p = [] {
        auto* q = new VaroOrvataProcessor();
        q->prepareToPlay (48000.0, kPrepared);
        return q;
    }();
    return *p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    varofuzz::setUp();
    auto& p = processor();
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer (2, 4 * kPrepared);

    std::size_t at = 0;
    const auto next = [&] { return at < size ? data[at++] : (std::uint8_t) 0; };
    while (at < size)
    {
        const auto command = next();
        switch (command & 3)
        {
            case 0:
            {
                const int high = next();
                const int position = (high << 8 | next()) - 64;   // a few before the block too
                const auto length = (std::size_t) (1 + (next() & 15));
                std::uint8_t bytes[16] {};
                const auto taken = std::min (length, size - at);
                std::memcpy (bytes, data + at, taken);
                at += taken;
                midi.addEvent (bytes, (int) length, position);
                break;
            }
            case 1:
            {
                const int samples = (next() + 1) * 4;
                juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, samples);
                view.clear();
                p.processBlock (view, midi);
                VARO_FUZZ_CHECK (midi.isEmpty());
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < samples; ++i)
                        VARO_FUZZ_CHECK (std::isfinite (view.getSample (c, i)) && std::abs (view.getSample (c, i)) < 64.0f);
                break;
            }
            case 2:
            {
                const int high = next();
                const int target = high << 8 | next();
                if ((command & 4) != 0)
                    p.midiMap->startLearn (target % 400);
                else
                    p.midiMap->cancelLearn();
                break;
            }
            default:
                p.runMidi();
                break;
        }
    }
    for (auto* param : p.getParameters())
        VARO_FUZZ_CHECK (std::isfinite (param->getValue()) && param->getValue() >= 0.0f && param->getValue() <= 1.0f);
    return 0;
}

// Blocks longer than the host prepared: played as pieces of the prepared length.

#include "processor/VaroOrvataProcessor.h"

#include <array>
#include <cmath>

namespace
{
constexpr int kPieceMidiBytes = 8192;
constexpr int kMaxPieceChannels = 31;   // a buffer view of more would allocate its pointer list

/** A position `beats` after `ppq` as the host plays it: past the end of a loop that is on and
    holds `ppq`, it goes on from the loop's start, so that a later piece neither replays nor
    skips a step of what the whole block would have played. */
double followOn (const juce::AudioPlayHead::PositionInfo& position, double ppq, double beats) noexcept
{
    const double moved = ppq + beats;
    if (const auto loop = position.getLoopPoints(); loop.hasValue() && position.getIsLooping())
    {
        const double from = loop->ppqStart, to = loop->ppqEnd;
        if (std::isfinite (from) && std::isfinite (to) && from < to && from <= ppq && ppq < to && moved >= to)
            return from + std::fmod (moved - to, to - from);
    }
    return moved;
}
} // namespace

/** The host's play head, seen from a later piece of the same block: its position moved on by
    where the piece starts. */
struct VaroOrvataProcessor::PieceHead : juce::AudioPlayHead
{
    juce::AudioPlayHead* host = nullptr;
    juce::int64 offset = 0;
    double rate = 48000.0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (host == nullptr)
            return {};
        auto position = host->getPosition();
        if (! position.hasValue() || offset == 0)
            return position;

        const double seconds = (double) offset / rate;
        if (const auto samples = position->getTimeInSamples())
            position->setTimeInSamples (*samples + offset);
        if (const auto time = position->getTimeInSeconds())
            position->setTimeInSeconds (*time + seconds);
        if (const auto ppq = position->getPpqPosition())
            if (const auto bpm = position->getBpm())
                position->setPpqPosition (followOn (*position, *ppq, seconds * *bpm / 60.0));
        if (const auto ns = position->getHostTimeNs())
            position->setHostTimeNs (*ns + (juce::uint64) (seconds * 1.0e9));
        return position;
    }
};

void VaroOrvataProcessor::preparePieces (int maximumExpectedSamplesPerBlock)
{
    if (pieceHead == nullptr)
        pieceHead = std::make_shared<PieceHead>();
    pieceMidi.ensureSize (kPieceMidiBytes);
    preparedBlock = juce::jmax (0, maximumExpectedSamplesPerBlock);
}

bool VaroOrvataProcessor::processInPieces (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int total = buffer.getNumSamples();
    const int channels = buffer.getNumChannels();
    if (pieceHead == nullptr || preparedBlock <= 0 || total <= preparedBlock || channels > kMaxPieceChannels)
        return false;

    auto* host = getPlayHead();
    pieceHead->host = host;
    pieceHead->rate = getSampleRate() > 0.0 ? getSampleRate() : engine.getSampleRate();
    setPlayHead (pieceHead.get());

    std::array<float*, kMaxPieceChannels> pointers {};
    auto* const* whole = buffer.getArrayOfWritePointers();
    auto next = midi.cbegin();

    for (int start = 0; start < total; start += preparedBlock)
    {
        const int length = juce::jmin (preparedBlock, total - start);
        for (int c = 0; c < channels; ++c)
            pointers[(size_t) c] = whole[c] + start;
        juce::AudioBuffer<float> piece (pointers.data(), channels, length);

        // The piece's events at its own offsets; the block's first piece takes those before the
        // block and its last those past it, as a whole block clamps them to its ends.
        pieceMidi.clear();
        for (; next != midi.cend(); ++next)
        {
            const auto event = *next;
            const int at = juce::jlimit (0, total - 1, event.samplePosition);
            if (at >= start + length)
                break;
            pieceMidi.addEvent (event.data, event.numBytes, at - start);
        }

        pieceHead->offset = start;
        processBlock (piece, pieceMidi);
    }

    setPlayHead (host);
    pieceMidi.clear();
    midi.clear();
    return true;
}

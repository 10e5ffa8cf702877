#pragma once

namespace varo::orvata
{

/** Where a General MIDI drum note plays: a lane and a pitch offset in semitones. */
struct DrumNote
{
    bool mapped = false;
    int lane = 0;
    float pitch = 0.0f;
};

/** The drum note map: notes 35..59 but 54 (tambourine) and 58 (vibraslap). */
DrumNote gmDrumMap (int note) noexcept;

} // namespace varo::orvata

#include "pad/PadTables.h"

namespace varo::pad
{

namespace
{
template <typename T, int N>
const T& entry (const T (&table)[N], int index) noexcept
{
    return table[index < 0 ? 0 : (index >= N ? N - 1 : index)];
}
} // namespace

const char* axisLetter (int axis) noexcept
{
    static constexpr const char* letters[] = { "X", "Y", "Z", "W" };
    return entry (letters, axis);
}

const char* cornerLetter (int corner) noexcept
{
    static constexpr const char* letters[] = { "W", "X", "Y", "Z" };
    return entry (letters, corner);
}

const char* driveShapeName (int shape) noexcept
{
    static constexpr const char* names[] = { "CIRCLE", "FIGURE 8", "SWEEP", "BOUNCE", "SQUARE", "DRIFT" };
    return entry (names, shape);
}

const char* driveRateName (int rate) noexcept
{
    static constexpr const char* names[] = { "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS" };
    return entry (names, rate);
}

double driveBeats (int rate) noexcept
{
    static constexpr double beats[] = { 1.0, 2.0, 4.0, 8.0, 16.0, 32.0 };
    return entry (beats, rate);
}

} // namespace varo::pad

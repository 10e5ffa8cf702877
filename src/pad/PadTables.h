#pragma once

// The pad's small name tables. Axes are lettered X Y Z W; corners W X Y Z (top-left, top-right,
// bottom-left, bottom-right); every index is clamped into its table.

namespace varo::pad
{

/** "X", "Y", "Z", "W" for axis 0..3. */
const char* axisLetter (int axis) noexcept;

/** "W", "X", "Y", "Z" for corner 0..3. */
const char* cornerLetter (int corner) noexcept;

/** "CIRCLE", "FIGURE 8", "SWEEP", "BOUNCE", "SQUARE", "DRIFT" for shape 0..5. */
const char* driveShapeName (int shape) noexcept;

/** "1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS" for rate 0..5. */
const char* driveRateName (int rate) noexcept;

/** One drive cycle in quarter notes: 1, 2, 4, 8, 16, 32 for rate 0..5 (a bar is four). */
double driveBeats (int rate) noexcept;

constexpr int kNumAxes = 4;
constexpr int kNumShapes = 6;
constexpr int kNumRates = 6;
constexpr int kDrift = 5;

} // namespace varo::pad

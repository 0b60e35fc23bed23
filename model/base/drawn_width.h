#pragma once
// Line widths read from stored or outside text are held to what can be
// drawn: a pen of at most kMaxLineWidth pixels (on a printed page, times the
// page's pixel factor), never negative, so sums and products of widths stay
// far inside int.

#include <algorithm>

namespace tallyfox {

inline constexpr int kMaxLineWidth = 1000;

constexpr int DrawnWidth(int width) { return std::clamp(width, 0, kMaxLineWidth); }

}  // namespace tallyfox

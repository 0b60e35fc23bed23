#pragma once
// Rounding and double-to-integer conversion that never invoke undefined
// behaviour: halves round to even, out-of-range and non-finite values are
// reported instead of converted.

#include <cstdint>
#include <optional>

namespace tallyfox::text {

// Nearest integer value, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// The value truncated toward zero, when that fits a 32-bit signed integer.
std::optional<std::int32_t> TruncToInt32(double value);

// The value rounded half to even, when that fits a 32-bit signed integer.
std::optional<std::int32_t> RoundToInt32(double value);

}  // namespace tallyfox::text

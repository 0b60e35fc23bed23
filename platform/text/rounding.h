#pragma once
// Rounding and double-to-integer conversion that never invoke undefined
// behaviour: halves round to even, out-of-range and non-finite values are
// reported instead of converted. The conversions are inline: drawing calls
// them for every point it maps to the screen.

#include <cstdint>
#include <optional>

namespace tallyfox::text {

// Nearest integer value, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

namespace detail {
// Whether the value truncated toward zero lies between -2^31 - 1 and 2^31,
// exclusive; false for NaN and infinities. Both bounds are exact doubles.
inline bool TruncatesNearInt32(double value) { return value > -2147483649.0 && value < 2147483648.0; }
}  // namespace detail

// The value truncated toward zero, when that fits a 32-bit signed integer.
inline std::optional<std::int32_t> TruncToInt32(double value) {
  if (!detail::TruncatesNearInt32(value)) return std::nullopt;
  return static_cast<std::int32_t>(value);  // the conversion truncates
}

// The value rounded half to even, when that fits a 32-bit signed integer.
// Whole-number arithmetic, so no rounding mode is involved.
inline std::optional<std::int32_t> RoundToInt32(double value) {
  if (!detail::TruncatesNearInt32(value)) return std::nullopt;
  auto whole = static_cast<std::int64_t>(value);
  const double fraction = value - static_cast<double>(whole);  // exact
  const bool odd = (whole & 1) != 0;
  if (fraction > 0.5 || (fraction == 0.5 && odd))
    ++whole;
  else if (fraction < -0.5 || (fraction == -0.5 && odd))
    --whole;
  if (whole < INT32_MIN || whole > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(whole);
}

}  // namespace tallyfox::text

#include "platform/text/rounding.h"

#include <cfenv>
#include <cmath>

namespace tallyfox::text {

double RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode; the program never leaves
  // the default (to nearest, ties to even), but a caller's library might.
  const int saved = std::fegetround();
  if (saved == FE_TONEAREST) return std::nearbyint(value);
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(saved);
  return rounded;
}

namespace {
std::optional<std::int32_t> ToInt32(double integral) {
  // Compare in double: both bounds are exactly representable.
  if (!(integral >= -2147483648.0 && integral <= 2147483647.0)) return std::nullopt;
  return static_cast<std::int32_t>(integral);
}
}  // namespace

std::optional<std::int32_t> TruncToInt32(double value) { return ToInt32(std::trunc(value)); }

std::optional<std::int32_t> RoundToInt32(double value) { return ToInt32(RoundHalfEven(value)); }

}  // namespace tallyfox::text

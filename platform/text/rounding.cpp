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

}  // namespace tallyfox::text

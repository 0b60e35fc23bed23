#include "model/engine/length_rounding.h"

#include "platform/text/rounding.h"

#include <array>
#include <cmath>

namespace tallyfox {

namespace {

// Divisors by rounding code 1 to 5.
constexpr std::array<double, 5> kEnglishDivisors{1, 2, 3, 4, 1.5};
constexpr std::array<double, 5> kMetricDivisors{1, 2, 10, 100, 0};

// Lengths computed from digitised points carry float noise: a length meant
// to lie on a step may come out a hair above it and must not round up.
constexpr double kOnStepTolerance = 1e-9;

}  // namespace

double RoundingDivisor(int units, int rounding) {
  if (rounding < 1 || rounding > 5) return 0;
  const auto i = static_cast<std::size_t>(rounding - 1);
  if (units == 1 || units == 3) return kEnglishDivisors[i];
  if (units == 2) return kMetricDivisors[i];
  return 0;
}

double RoundLength(double value, int units, int rounding, bool roundUp) {
  const double d = RoundingDivisor(units, rounding);
  if (d == 0) return value;
  // Whole steps are kept as doubles: every step count a length can have is
  // exact there, and no length is too long to round.
  const double steps = roundUp ? std::ceil(value * d - kOnStepTolerance) : text::RoundHalfEven(value * d);
  return steps == 0 ? 0.0 : steps / d;  // never a negative zero
}

}  // namespace tallyfox

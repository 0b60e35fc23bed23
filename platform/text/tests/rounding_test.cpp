/*
 * Tests RoundHalfEven and the range-checked int32 conversions at halves, at the edges of the int32
 * range, and under rounding modes other than to-nearest. Tests that change the floating-point
 * rounding mode set it back to FE_TONEAREST at the end, so later tests see the default.
 */
#include "platform/text/rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace tallyfox::text {
namespace {

TEST(Rounding, HalvesGoToEven) {
  // -0.5 rounds to -0.0, which compares equal to the 0 given here.
  const double cases[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, -0}, {-2.5, -2},
                             {7.07, 7}, {2.4999, 2}, {-7.5, -8}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(Rounding, IgnoresAChangedRoundingMode) {
  // Under upward rounding, 2.5 must still give 2, and the caller's mode must come back unchanged.
  std::fesetround(FE_UPWARD);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  std::fesetround(FE_TONEAREST);
}

TEST(Rounding, Int32ConversionIsRangeChecked) {
  EXPECT_EQ(TruncToInt32(-7.9), -7);
  EXPECT_EQ(TruncToInt32(2147483647.9), 2147483647);
  EXPECT_EQ(TruncToInt32(-2147483648.9), -2147483648);
  EXPECT_FALSE(TruncToInt32(2147483648.0));
  EXPECT_FALSE(TruncToInt32(-2147483649.0));
  EXPECT_FALSE(TruncToInt32(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(TruncToInt32(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(RoundToInt32(12344.5), 12344);
  EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
  // 2147483647.5 is a half whose even neighbour, 2147483648, is one past INT32_MAX, so no value
  // results. -2147483648.5 rounds to the even -2147483648, which fits.
  EXPECT_FALSE(RoundToInt32(2147483647.5));
  EXPECT_EQ(RoundToInt32(-2147483648.5), -2147483648);
  EXPECT_FALSE(RoundToInt32(-2147483648.6));
  EXPECT_FALSE(RoundToInt32(std::numeric_limits<double>::quiet_NaN()));
}

// The conversion rounds as RoundHalfEven does, in any rounding mode: halves,
// their neighbours and random values of every magnitude.
TEST(Rounding, Int32RoundingAgreesWithRoundHalfEven) {
  std::vector<double> values;
  for (int k = -40; k <= 40; ++k) {
    // Covers each half from -39.5 to 40.5, the doubles just inside and just outside it, and the
    // whole number k.
    const double half = k + 0.5;
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 2.0 * half), double(k)});
  }
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // Magnitudes run from 2^-2 to 2^31, so some values round just past the int32 range and
    // exercise the nullopt path.
    const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 34) - 2);
    values.push_back(std::uniform_real_distribution<double>(-magnitude, magnitude)(random));
  }
  // RoundToInt32 uses integer arithmetic, and RoundHalfEven sets to-nearest itself, so neither
  // result may depend on the mode.
  for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    for (const double v : values) {
      const double expected = RoundHalfEven(v);
      if (expected >= -2147483648.0 && expected <= 2147483647.0)
        ASSERT_EQ(RoundToInt32(v), static_cast<std::int32_t>(expected)) << v;
      else
        ASSERT_FALSE(RoundToInt32(v)) << v;
      ASSERT_EQ(TruncToInt32(v), std::optional<std::int32_t>(static_cast<std::int32_t>(std::trunc(v)))) << v;
    }
  }
  std::fesetround(FE_TONEAREST);
}

}  // namespace
}  // namespace tallyfox::text

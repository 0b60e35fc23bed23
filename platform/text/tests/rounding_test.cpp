#include "platform/text/rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tallyfox::text {
namespace {

TEST(Rounding, HalvesGoToEven) {
  const double cases[][2] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, -0}, {-2.5, -2},
                             {7.07, 7}, {2.4999, 2}, {-7.5, -8}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c[0]), c[1]) << c[0];
}

TEST(Rounding, IgnoresAChangedRoundingMode) {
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
  EXPECT_FALSE(RoundToInt32(2147483647.5));
}

}  // namespace
}  // namespace tallyfox::text

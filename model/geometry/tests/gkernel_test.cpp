/*
 * Tests the kernel's small routines against known values: half-angle tangents against std::tan,
 * tolerance tests that compare exactly, and circle coefficients.
 */
#include "model/geometry/gkernel.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

TEST(GKernel, HalfAngleTangentIsTheTangentOfHalfTheAngle) {
  EXPECT_EQ(HalfAngleTangent(0), 0);
  // The 1e-9° case checks the cancellation-free form, since (√(t² + 1) - 1) / t would lose nearly
  // every digit there; -30° checks the sign.
  for (double degrees : {1e-9, 10.0, 45.0, 60.0, 89.0, -30.0}) {
    const double theta = degrees * std::numbers::pi / 180;
    EXPECT_NEAR(HalfAngleTangent(std::tan(theta)), std::tan(theta / 2), 1e-15) << degrees;
  }
  EXPECT_DOUBLE_EQ(HalfAngleTangent(1e200), 1);  // a right angle, not an overflow
}

TEST(GKernel, TolerancesAreExactComparisons) {
  EXPECT_TRUE(TolIsZero(0));
  EXPECT_FALSE(TolIsZero(1e-300));
  EXPECT_TRUE(TolEqual(3, 3));
  EXPECT_FALSE(TolEqual(3, std::nextafter(3.0, 4.0)));
  EXPECT_EQ(SafeReciprocal(0), 0);
  EXPECT_EQ(SafeReciprocal(4), 0.25);
}

TEST(GKernel, CircleCoefficients) {
  CircleEq circle;
  circle.CP = {5, 5};
  circle.Rad = std::sqrt(50.0);
  CircleCoefficients(circle);
  EXPECT_EQ(circle.D, -10);
  EXPECT_EQ(circle.E, -10);
  EXPECT_NEAR(circle.F, 0, 1e-12);
}

}  // namespace
}  // namespace tallyfox

/*
 * Checks the stored ordinals of both enumerations at compile time, point distance on a 3-4-5
 * triangle and at zero, and both directions of the units and radio-index mapping, out-of-range
 * values included.
 */
#include "model/base/real_point.h"
#include "model/base/takeoff_kinds.h"
#include "model/base/units.h"

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

// Stored formats write these ordinals as 8-bit numbers.
static_assert(sizeof(TTabletAction) == 1 && taArea == 5 && taDisplay == 13);
static_assert(sizeof(TOrskPointStyle) == 1 && orskpsDiamond == 5 && orskpsCustom == 12);

TEST(BaseRecords, RealPointDistance) {
  EXPECT_EQ(RealPoint(1, 2).Distance(RealPoint(4, 6)), 5);
  EXPECT_EQ(RealPoint(-3, 0).Distance(RealPoint(-3, 0)), 0);
}

TEST(BaseRecords, UnitsAndRadioIndex) {
  // Each pair is an index and its expected code; -1 and 3 fall to architectural.
  const int fromIndex[][2] = {{0, 1}, {1, 3}, {2, 2}, {-1, 1}, {3, 1}};
  for (const auto& c : fromIndex) EXPECT_EQ(UnitsFromIndex(c[0]), c[1]) << c[0];
  const int fromUnits[][2] = {{1, 0}, {3, 1}, {2, 2}, {0, 0}, {4, 0}};
  for (const auto& c : fromUnits) EXPECT_EQ(IndexFromUnits(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace tallyfox

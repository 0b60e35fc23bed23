/*
 * Checks AreaPoly on closed point lists. Squares traced either way give the same positive area.
 * Far-off figures keep their exact area because the side terms are taken relative to the least
 * coordinates. Refused lists give 0, and geTooFewPoints is reported ahead of geNotClosed.
 */
#include "model/geometry/gareavol.h"

#include <vector>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

struct AreaCase {
  const char* what;
  std::vector<RXYCoord> points;
  double area;
  GeomError error;
};

TEST(GAreaVol, AreaPoly) {
  // The triangle's base runs 6, from X -2 to X 4 at Y -1, and its apex stands 4 higher at Y 3, so
  // half of 6 · 4 is 12. The line traced there and back encloses nothing and is still accepted.
  const AreaCase cases[] = {
      {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, geNone},
      {"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, 100, geNone},
      {"far-off square", {{1e6, 2e6}, {1e6 + 10, 2e6}, {1e6 + 10, 2e6 + 10}, {1e6, 2e6 + 10}, {1e6, 2e6}}, 100, geNone},
      // Its least X and least Y lie on different points, neither the first.
      {"far-off diamond",
       {{1e15 + 5, 1e15 + 10}, {1e15, 1e15 + 5}, {1e15 + 5, 1e15}, {1e15 + 10, 1e15 + 5}, {1e15 + 5, 1e15 + 10}},
       50,
       geNone},
      {"triangle", {{-2, -1}, {4, -1}, {0, 3}, {-2, -1}}, 12, geNone},
      {"not closed", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0, geNotClosed},
      {"closed, 2 points", {{0, 0}, {0, 0}}, 0, geTooFewPoints},
      {"open, 2 points", {{0, 0}, {1, 1}}, 0, geTooFewPoints},  // 41 wins over 62
      {"no points", {}, 0, geTooFewPoints},
      {"a line there and back", {{0, 0}, {5, 5}, {0, 0}}, 0, geNone},
  };
  for (const auto& c : cases) {
    SetGeomError(geBadOption);  // cleared on entry
    EXPECT_EQ(AreaPoly(c.points), c.area) << c.what;
    EXPECT_EQ(GetGeomError(), c.error) << c.what;
  }
}

}  // namespace
}  // namespace tallyfox

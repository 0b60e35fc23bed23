/*
 * Table-driven tests of the 2D routines in g2d.h: circles by option, line equations, point-to-line
 * distances, quadrants and angles on a circle. Each case lists the error code expected beside the
 * value, so the tests pin down which option numbers each routine accepts and what it returns or
 * leaves when it refuses an input. The fixture clears the kernel flags before each test and
 * restores them afterwards, since some routines leave a flag on.
 */
#include "model/geometry/g2d.h"

#include "model/geometry/tests/geometry_fixture.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace tallyfox {
namespace {

constexpr double Pi = std::numbers::pi;

using CircleEquationTest = GeometryTest;
using LineTest = GeometryTest;
using QuadrantTest = GeometryTest;
using AngleOnCircleTest = GeometryTest;

// One CircleEquation call. The cases leave p3 empty for options 0 and 3, and they expect a zero
// centre and radius whenever error is set.
struct CircleCase {
  const char* what;
  int option;
  RXYCoord p1, p2, p3;
  GeomError error;
  RXYCoord centre;
  double radius;
};

TEST_F(CircleEquationTest, Options) {
  // The right triangle's circumcentre is its hypotenuse's midpoint (5, 5), with radius √50. The
  // 3-4-5 triangle has inradius (3 + 4 - 5) / 2 = 1 at (1, 1). Square corners (0, 0) and (10, 10)
  // give centre (5, 5) and radius half the side, 5.
  const CircleCase cases[] = {
      {"circumcircle", 1, {0, 0}, {10, 0}, {0, 10}, geNone, {5, 5}, std::sqrt(50.0)},
      {"collinear", 1, {0, 0}, {5, 5}, {10, 10}, geNoCircle, {0, 0}, 0},
      {"diameter", 0, {0, 0}, {10, 0}, {}, geNone, {5, 0}, 5},
      {"diameter of one point", 0, {1, 1}, {1, 1}, {}, geNoCircle, {0, 0}, 0},
      {"square", 3, {0, 0}, {10, 10}, {}, geNone, {5, 5}, 5},
      {"square reversed", 3, {10, 10}, {0, 0}, {}, geNone, {5, 5}, 5},
      {"falling diagonal", 3, {0, 10}, {10, 0}, {}, geNotSquare, {0, 0}, 0},
      {"square of one point", 3, {3, 3}, {3, 3}, {}, geNoCircle, {0, 0}, 0},
      {"incircle", 2, {0, 0}, {4, 0}, {0, 3}, geNone, {1, 1}, 1},
      {"incircle, zero side", 2, {0, 0}, {0, 0}, {1, 1}, geZeroSide, {0, 0}, 0},
      {"bad option", 4, {0, 0}, {10, 0}, {0, 10}, geBadOption, {0, 0}, 0},
  };
  for (const auto& c : cases) {
    // Reset for every case, because the incircle case leaves NormalizeLines on and a later case
    // would otherwise run with it.
    SetGeomFlags({});
    CircleEq circle;
    circle.Rad = 99;  // a failure leaves zeros, not what was there
    CircleEquation(c.option, c.p1, c.p2, c.p3, circle);
    EXPECT_EQ(GetGeomError(), c.error) << c.what;
    EXPECT_NEAR(circle.CP.X, c.centre.X, 1e-12) << c.what;
    EXPECT_NEAR(circle.CP.Y, c.centre.Y, 1e-12) << c.what;
    EXPECT_NEAR(circle.Rad, c.radius, 1e-12) << c.what;
    // D and E are checked against -2 times the expected centre even on failure, so a refusal must
    // zero the coefficients as well as the centre.
    EXPECT_NEAR(circle.D, -2 * c.centre.X, 1e-12) << c.what;
    EXPECT_NEAR(circle.E, -2 * c.centre.Y, 1e-12) << c.what;
    // F is derived from the expected circle only on success. A refused circle must leave F at 0,
    // not anything built from the Rad of 99 set above.
    const double f = c.error == geNone ? c.centre.X * c.centre.X + c.centre.Y * c.centre.Y - c.radius * c.radius : 0;
    EXPECT_NEAR(circle.F, f, 1e-12) << c.what;
    EXPECT_FALSE(GetGeomFlags().AbsDistance) << c.what;  // restored on return
  }
}

// The incircle option leaves NormalizeLines on after it returns; the fixture's TearDown puts the
// flags back.
TEST_F(CircleEquationTest, IncircleLeavesLinesNormalised) {
  CircleEq circle;
  CircleEquation(2, {0, 0}, {4, 0}, {0, 3}, circle);
  EXPECT_TRUE(GetGeomFlags().NormalizeLines);
}

TEST_F(LineTest, LineEquation) {
  ImplicitLine line;
  ParametricLine ray;
  // Option 0 gives the implicit form, unscaled: for (0, 0) to (10, 0), A is 0, B is -10 and C is
  // 0.
  LineEquation(0, {0, 0}, {10, 0}, line, ray);
  EXPECT_EQ(GetGeomError(), geNone);
  EXPECT_EQ(line.A, 0);
  EXPECT_EQ(line.B, -10);
  EXPECT_EQ(line.C, 0);

  // Option 1 gives the parametric form, from P1 with direction P1 - P2: (1, 2) - (4, 6) = (-3,
  // -4).
  LineEquation(1, {1, 2}, {4, 6}, line, ray);
  EXPECT_EQ(line.B, 0);  // the other form is zeroed
  EXPECT_EQ(ray.X0, 1);
  EXPECT_EQ(ray.Y0, 2);
  EXPECT_EQ(ray.DX, -3);
  EXPECT_EQ(ray.DY, -4);

  // Normalised, both forms are divided by the segment's length: B becomes -10 / 10 = -1, and the
  // direction (-3, -4) / 5 becomes (-0.6, -0.8).
  SetNormalizeLines();
  LineEquation(0, {0, 0}, {10, 0}, line, ray);
  EXPECT_EQ(line.A, 0);
  EXPECT_EQ(line.B, -1);
  EXPECT_EQ(line.C, 0);
  LineEquation(1, {1, 2}, {4, 6}, line, ray);
  EXPECT_DOUBLE_EQ(ray.DX, -0.6);
  EXPECT_DOUBLE_EQ(ray.DY, -0.8);

  LineEquation(0, {3, 3}, {3, 3}, line, ray);
  EXPECT_EQ(GetGeomError(), geSamePoints);
  LineEquation(2, {0, 0}, {1, 0}, line, ray);
  EXPECT_EQ(GetGeomError(), geBadOption);
}

struct DistanceCase {
  const char* what;
  int option;
  RXYCoord p, p1, p2;
  ImplicitLine line;
  ParametricLine ray;
  bool absolute;
  double distance;
  GeomError error;
};

TEST_F(LineTest, DistPntLine) {
  // Implicit: 1·5 + 0·0 - 8 = -3, signed unless AbsDistance is on. Parametric: the ray from (0, 1)
  // along X is the line y = 1, which is 4 from (7, 5). Through (0, 0) and (10, 0), unnormalised,
  // the distance is the height 4 times the length 10, which is -40. Each refusal returns 1.
  const DistanceCase cases[] = {
      {"implicit", 0, {5, 0}, {}, {}, {1, 0, -8}, {}, false, -3, geNone},
      {"implicit, absolute", 0, {5, 0}, {}, {}, {1, 0, -8}, {}, true, 3, geNone},
      {"parametric", 1, {7, 5}, {}, {}, {}, {0, 1, 2, 0}, false, 4, geNone},
      {"zero direction", 1, {7, 5}, {}, {}, {}, {0, 1, 0, 0}, false, 1, geZeroDirection},
      {"through two points", 2, {3, 4}, {0, 0}, {10, 0}, {}, {}, false, -40, geNone},
      {"through two points, absolute", 2, {3, 4}, {0, 0}, {10, 0}, {}, {}, true, 40, geNone},
      {"through one point", 2, {3, 4}, {2, 2}, {2, 2}, {}, {}, false, 1, geSamePoints},
      {"bad option", 3, {3, 4}, {}, {}, {}, {}, false, 1, geBadOption},
  };
  for (const auto& c : cases) {
    SetGeomFlags({c.absolute, false});
    EXPECT_DOUBLE_EQ(DistPntLine(c.option, c.p, c.p1, c.p2, c.line, c.ray), c.distance) << c.what;
    EXPECT_EQ(GetGeomError(), c.error) << c.what;
  }
}

struct QuadrantCase {
  int option;
  double x;
  RXYCoord v;
  int quadrant;
  GeomError error;
};

TEST_F(QuadrantTest, Options) {
  // Option 0 takes the quadrant of vector v, counting (0, 0) as quadrant 1. Option 1 takes a
  // pseudo-angle from 0 up to but not including 4. Options 2 and 3 take degrees and radians
  // reduced by full turns, so 360° and 450° fall in quadrant 1. Boundaries such as 90° and π
  // belong to the lower quadrant.
  const QuadrantCase cases[] = {
      {0, 0, {0, 0}, 1, geNone},        {0, 0, {-1, 0}, 2, geNone},       {0, 0, {-1, -1}, 3, geNone},
      {0, 0, {0, -1}, 4, geNone},       {1, 0.5, {}, 1, geNone},          {1, 3.99, {}, 4, geNone},
      {1, 4, {}, 0, geAngleRange},      {1, -1, {}, 0, geAngleRange},     {2, 0, {}, 1, geNone},
      {2, 90, {}, 1, geNone},           {2, 90.5, {}, 2, geNone},         {2, 180, {}, 2, geNone},
      {2, 270, {}, 3, geNone},          {2, 359, {}, 4, geNone},          {2, 360, {}, 1, geNone},
      {2, 450, {}, 1, geNone},          {2, -1, {}, 0, geNegativeAngle},  {3, Pi / 2, {}, 1, geNone},
      {3, Pi, {}, 2, geNone},           {3, 4.5, {}, 3, geNone},          {3, 2 * Pi + 1, {}, 1, geNone},
      {3, -0.1, {}, 0, geNegativeAngle}, {4, 0, {}, 0, geBadOption},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Quadrant(c.option, c.x, c.v), c.quadrant) << c.option << " " << c.x;
    EXPECT_EQ(GetGeomError(), c.error) << c.option << " " << c.x;
  }
}

TEST_F(QuadrantTest, HugeAngleIsReducedAtOnce) {
  // Subtracting full turns one by one would never end here.
  EXPECT_GE(Quadrant(2, 1e300, {}), 1);
  // Only a quadrant of at least 1 is asked for, because at 1e300 one turn is far below the spacing
  // of doubles.
  EXPECT_GE(Quadrant(3, 1e300, {}), 1);
}

struct AngleCase {
  RXYCoord point;
  double pseudo, degrees, radians;
};

TEST_F(AngleOnCircleTest, EveryKind) {
  CircleEq circle;
  circle.CP = {2, 3};
  const double r2 = std::sqrt(2.0);
  // Each quadrant adds 1 to the pseudo-angle, and the part within a quadrant is the tangent of
  // half the angle past its start: 45° gives √2 - 1 and 135° gives 1 + (√2 - 1). The points are
  // offsets from the centre (2, 3). The 1e-200 case must still come out at exactly a right angle.
  const AngleCase cases[] = {
      {{1, 0}, 0, 0, 0},
      {{1, 1}, r2 - 1, 45, Pi / 4},
      {{0, 1}, 1, 90, Pi / 2},
      {{-1, 1}, r2, 135, 3 * Pi / 4},
      {{-1, 0}, 2, 180, Pi},
      {{-1, -1}, 2 + r2 - 1, 225, 5 * Pi / 4},
      {{0, -1}, 3, 270, 3 * Pi / 2},
      {{1, -1}, 3 + r2 - 1, 315, 7 * Pi / 4},
      {{1e-200, 1}, 1, 90, Pi / 2},
  };
  for (const auto& c : cases) {
    const RXYCoord point{circle.CP.X + c.point.X, circle.CP.Y + c.point.Y};
    EXPECT_NEAR(AngleOnCircle(0, circle, point), c.pseudo, 1e-12) << c.degrees;
    EXPECT_NEAR(AngleOnCircle(1, circle, point), c.degrees, 1e-12) << c.degrees;
    EXPECT_NEAR(AngleOnCircle(2, circle, point), c.radians, 1e-12) << c.degrees;
    EXPECT_EQ(GetGeomError(), geNone) << c.degrees;
  }
}

// A point on the centre has no direction, and option 3 is out of range. PseudoAngleToAngle refuses
// a negative pseudo-angle as well as 4, which is outside its range; each refusal returns 0.
TEST_F(AngleOnCircleTest, ErrorsGiveZero) {
  CircleEq circle;
  circle.CP = {2, 3};
  EXPECT_EQ(AngleOnCircle(2, circle, {2, 3}), 0);
  EXPECT_EQ(GetGeomError(), geSamePoints);
  EXPECT_EQ(AngleOnCircle(3, circle, {4, 3}), 0);
  EXPECT_EQ(GetGeomError(), geBadOption);
  EXPECT_EQ(PseudoAngleToAngle(2, -0.5), 0);
  EXPECT_EQ(GetGeomError(), geNegativeAngle);
  EXPECT_EQ(PseudoAngleToAngle(1, 4), 0);
  EXPECT_EQ(GetGeomError(), geAngleRange);
}

}  // namespace
}  // namespace tallyfox

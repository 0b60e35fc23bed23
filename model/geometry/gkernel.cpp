/*
 * Holds the kernel-wide geometry flags in one function-local static and implements the tolerance
 * tests and the small point and circle routines that gkernel.h declares. The flags are read as a
 * copy and are written either whole or one flag at a time. None of these routines reads or sets
 * the geometry error code.
 */
#include "model/geometry/gkernel.h"

#include <cmath>
#include <numbers>

namespace tallyfox {
namespace {

// The single flags instance is built on the first call, so it exists before any caller in another
// translation unit reads it.
GeomFlags& Flags() {
  static GeomFlags flags;
  return flags;
}

}  // namespace

// Returns a copy. SetGeomFlags replaces both flags at once, and the two setters below only ever
// turn one flag on.
GeomFlags GetGeomFlags() { return Flags(); }
void SetGeomFlags(GeomFlags flags) { Flags() = flags; }
void SetAbsDistance() { Flags().AbsDistance = true; }
void SetNormalizeLines() { Flags().NormalizeLines = true; }

bool TolNotZero(double x) { return std::fabs(x) > AbsTolerance; }
bool TolNonNeg(double x) { return x >= -AbsTolerance; }
bool TolPos(double x) { return x > AbsTolerance; }
bool TolNonPos(double x) { return x <= AbsTolerance; }
bool TolNeg(double x) { return x < -AbsTolerance; }
// Relative to b: with RelTolerance at 0 this is fabs(a - b) <= 0, so 3 against 3 holds and 3
// against the next double up does not.
bool TolEqual(double a, double b) { return std::fabs(a - b) <= RelTolerance * std::fabs(b); }
bool TolGE(double a, double b) { return a >= b - RelTolerance * std::fabs(b); }
bool TolGT(double a, double b) { return a > b + RelTolerance * std::fabs(b); }
bool TolLE(double a, double b) { return a <= b + RelTolerance * std::fabs(b); }
bool TolLT(double a, double b) { return a < b - RelTolerance * std::fabs(b); }

double PointDistance(RXYCoord P, RXYCoord Q) { return std::hypot(P.X - Q.X, P.Y - Q.Y); }
double SumSquares(double a, double b) { return a * a + b * b; }
// With AbsTolerance at 0, only an x of exactly ±0 gives 0; SafeReciprocal(4) is 0.25.
double SafeReciprocal(double x) { return TolIsZero(x) ? 0 : 1 / x; }
double RadiansToDegrees(double x) { return x * (180 / std::numbers::pi); }
RXYCoord MidPoint(RXYCoord P, RXYCoord Q) { return {(P.X + Q.X) / 2, (P.Y + Q.Y) / 2}; }

void CircleCoefficients(CircleEq& circle) {
  circle.D = -2 * circle.CP.X;
  circle.E = -2 * circle.CP.Y;
  // For centre (5, 5) and radius √50, F = 50 - 50 = 0, so the circle passes through the origin.
  circle.F = SumSquares(circle.CP.X, circle.CP.Y) - circle.Rad * circle.Rad;
}

// Written as t / (√(t² + 1) + 1), the same value without the cancellation
// near 0 and without overflow for a huge t (which gives 1, a right angle).
double HalfAngleTangent(double t) {
  if (t == 0) return 0;
  // For t = 1 (45°) this gives 1 / (√2 + 1) = √2 - 1 ≈ 0.414, which is tan 22.5°.
  return t / (std::hypot(t, 1.0) + 1);
}

}  // namespace tallyfox

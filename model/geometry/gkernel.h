#pragma once
// The geometry kernel's core: points and circles, tolerance tests, the
// program-wide geometry error code and flags, and small routines.
//
// The routines of g2d.h and gareavol.h never raise. Each one clears the error
// code on entry and sets it when its input is degenerate; callers read it
// afterwards with GetGeomError(). Each value-initialises its outputs first, so
// a caller that ignores the error code reads zeros, never garbage. The small
// routines here leave the error code alone. All code runs on one thread; the
// state below is the one kernel-wide instance.

#include <cmath>
#include <cstdint>

namespace tallyfox {

// A point in inches or centimetres.
struct RXYCoord {
  double X = 0;
  double Y = 0;
};

// A circle with the coefficients of x² + y² + D·x + E·y + F = 0.
struct CircleEq {
  RXYCoord CP;    // centre
  double Rad = 0;
  double D = 0;   // -2 · CP.X
  double E = 0;   // -2 · CP.Y
  double F = 0;   // CP.X² + CP.Y² - Rad²
};

// The geometry error codes, each named after what went wrong.
enum GeomError : std::uint8_t {
  geNone = 0,
  geBadOption = 1,       // option or kind out of range
  geSamePoints = 2,      // the two points coincide
  geZeroDirection = 4,   // a parametric line's direction has zero length
  geNoCircle = 5,        // the points do not define a circle
  geZeroSide = 9,        // a side of the triangle has zero length
  geNotSquare = 10,      // the two corners do not span a square
  geAngleRange = 19,     // a pseudo-angle or its quadrant lies outside 0 to 4
  geNegativeAngle = 20,  // a negative angle or pseudo-angle
  geTooFewPoints = 41,   // a polygon of fewer than 3 points
  geNotClosed = 62,      // the polygon's first point differs from its last
};

// Inline: the area sets and reads it for every figure.
namespace detail {
inline GeomError geomError = geNone;
}
inline void SetGeomError(GeomError code) { detail::geomError = code; }
inline GeomError GetGeomError() { return detail::geomError; }

// The kernel-wide flags: DistPntLine returns absolute distances, and
// LineEquation scales its results by 1 / the length of the segment.
struct GeomFlags {
  bool AbsDistance = false;
  bool NormalizeLines = false;
};
GeomFlags GetGeomFlags();
void SetGeomFlags(GeomFlags flags);
void SetAbsDistance();     // turns the absolute-distance flag on
void SetNormalizeLines();  // turns the normalise-lines flag on

// Tolerances of tests against zero and between two values (relative to the
// second). Nothing sets them, so every tolerance test is an exact comparison.
inline constexpr double AbsTolerance = 0;
inline constexpr double RelTolerance = 0;

// Inline: the polygon area tests every figure's closing point.
inline bool TolIsZero(double x) { return std::fabs(x) <= AbsTolerance; }
bool TolNotZero(double x);
bool TolNonNeg(double x);
bool TolPos(double x);
bool TolNonPos(double x);
bool TolNeg(double x);
bool TolEqual(double a, double b);
bool TolGE(double a, double b);
bool TolGT(double a, double b);
bool TolLE(double a, double b);
bool TolLT(double a, double b);

double PointDistance(RXYCoord P, RXYCoord Q);
inline bool SamePoint(RXYCoord P, RXYCoord Q) { return TolIsZero(P.X - Q.X) && TolIsZero(P.Y - Q.Y); }
double SumSquares(double a, double b);
double SafeReciprocal(double x);  // 0 when x is within tolerance of zero
double RadiansToDegrees(double x);
RXYCoord MidPoint(RXYCoord P, RXYCoord Q);
void CircleCoefficients(CircleEq& circle);  // D, E, F from the centre and radius
// (√(t² + 1) - 1) / t, and 0 for t = 0: for t = tan θ this is tan(θ/2).
double HalfAngleTangent(double t);

}  // namespace tallyfox

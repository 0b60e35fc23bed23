#pragma once
// Plane geometry on circles, lines, angles and quadrants. Every routine here
// clears the geometry error code on entry, value-initialises its outputs and
// reports degenerate input through the error code (gkernel.h).

#include "model/geometry/gkernel.h"

namespace tallyfox {

// A line as the coefficients of A·x + B·y + C = 0.
struct ImplicitLine {
  double A = 0;
  double B = 0;
  double C = 0;
};

// A line as a point and a direction.
struct ParametricLine {
  double X0 = 0;
  double Y0 = 0;
  double DX = 0;
  double DY = 0;
};

// Option 0: the circle on the diameter P1-P2; 1: the circle through P1, P2
// and P3; 2: the circle inscribed in the triangle P1, P2, P3 (turns the
// normalise-lines flag on for good); 3: the circle inscribed in the
// axis-aligned square with opposite corners P1 and P2 on a rising diagonal.
// Errors: geNoCircle, geZeroSide (option 2), geNotSquare (option 3),
// geBadOption; the circle is then all zeros.
void CircleEquation(int option, RXYCoord P1, RXYCoord P2, RXYCoord P3, CircleEq& circle);

// The distance of P from a line: option 0 the signed value of the implicit
// line at P; 1 the perpendicular distance from the parametric line
// (geZeroDirection for a zero direction); 2 the signed distance from the
// line through P1 and P2 (geSamePoints when they coincide). Absolute when
// the absolute-distance flag is on. 1 on every error.
double DistPntLine(int option, RXYCoord P, RXYCoord P1, RXYCoord P2, const ImplicitLine& line,
                   const ParametricLine& ray);

// The incentre of the triangle P1, P2, P3 (geZeroSide when a side has zero
// length; the centre is then zero).
void IntBisectTriangle(RXYCoord P1, RXYCoord P2, RXYCoord P3, RXYCoord& centre);

// The line through P1 and P2: option 0 fills line, option 1 ray (each scaled
// by 1 / the segment's length when the normalise-lines flag is on).
// Errors: geSamePoints, geBadOption.
void LineEquation(int option, RXYCoord P1, RXYCoord P2, ImplicitLine& line, ParametricLine& ray);

// 1 to 4, or 0 on error. Option 0: the quadrant of the vector v; 1: of the
// pseudo-angle x (geAngleRange outside 0 to 4); 2: of x in degrees; 3: of x
// in radians (geNegativeAngle for a negative x).
int Quadrant(int option, double x, RXYCoord v);

// A pseudo-angle p (0 to 4, one unit per quadrant, the fraction being the
// tangent of half the angle within the quadrant) as degrees (kind 1) or
// radians (kind 2). 0 on error: geNegativeAngle, geAngleRange (p >= 4),
// geBadOption.
double PseudoAngleToAngle(int kind, double p);

// The direction of point seen from the circle's centre as a pseudo-angle
// (kind 0), in degrees (1) or in radians (2). 0 on error: geSamePoints when
// the point is the centre, or an error of the conversion.
double AngleOnCircle(int kind, const CircleEq& circle, RXYCoord point);

}  // namespace tallyfox

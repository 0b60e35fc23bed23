/*
 * Plane geometry routines that share one error code and two flags, absolute distance and
 * normalised lines, through gkernel's accessors. Each public routine clears the error on entry.
 * The helpers in the anonymous namespace do the work and report through that code or their return
 * value. CircleEquation forces absolute distance around its helper and then restores that flag,
 * but a normalise-lines setting made by the incircle case survives. Directions become a
 * pseudo-angle (a quadrant number plus a fraction within the quadrant) before any conversion to
 * degrees or radians.
 */
#include "model/geometry/g2d.h"

#include <cmath>
#include <numbers>

namespace tallyfox {
namespace {

constexpr double Pi = std::numbers::pi;

RXYCoord Minus(RXYCoord P, RXYCoord Q) { return {P.X - Q.X, P.Y - Q.Y}; }

// The circle through three points; false when they lie on one line.
bool Circumcircle(RXYCoord P1, RXYCoord P2, RXYCoord P3, CircleEq& circle) {
  const RXYCoord u = Minus(P2, P1);
  const RXYCoord w = Minus(P3, P1);
  // c is the cross product of the two sides from P1, which is twice the signed triangle area; zero
  // means the points are collinear. For example, P1 (0,0), P2 (2,0) and P3 (0,2) give c 4, k 1/8
  // and offset (1,1), so the centre is (1,1) and the radius is sqrt 2.
  const double c = w.Y * u.X - w.X * u.Y;
  if (TolIsZero(c)) return false;
  const double k = 1 / (2 * c);
  const double uu = SumSquares(u.X, u.Y);
  const double ww = SumSquares(w.X, w.Y);
  const RXYCoord offset{k * (uu * w.Y - ww * u.Y), k * (ww * u.X - uu * w.X)};
  circle.CP = {P1.X + offset.X, P1.Y + offset.Y};
  circle.Rad = std::hypot(offset.X, offset.Y);
  return true;
}

// Fills centre and radius of the chosen circle; returns the error.
GeomError CircleOf(int option, RXYCoord P1, RXYCoord P2, RXYCoord P3, CircleEq& circle) {
  switch (option) {
    case 0:
      if (SamePoint(P1, P2)) return geNoCircle;
      circle.CP = MidPoint(P1, P2);
      circle.Rad = PointDistance(P1, P2) / 2;
      return geNone;
    case 1:
      return Circumcircle(P1, P2, P3, circle) ? geNone : geNoCircle;
    case 2: {
      RXYCoord centre;
      IntBisectTriangle(P1, P2, P3, centre);
      if (GetGeomError() != geNone) return GetGeomError();
      // With normalised lines, DistPntLine's implicit value is a true distance from side P1-P2.
      // The absolute-distance flag set by CircleEquation keeps that radius positive.
      SetNormalizeLines();
      circle.CP = centre;
      circle.Rad = DistPntLine(2, centre, P1, P2, {}, {});
      return GetGeomError();
    }
    case 3:
      if (SamePoint(P1, P2)) return geNoCircle;
      // Only a rising diagonal passes. P1 (0,0) and P2 (2,2) give equal differences -2 and -2 and
      // radius 1, while (0,2) and (2,0) give -2 and 2 and are rejected.
      if (!TolEqual(P1.X - P2.X, P1.Y - P2.Y)) return geNotSquare;
      circle.CP = MidPoint(P1, P2);
      circle.Rad = std::fabs(P1.X - P2.X) / 2;
      return geNone;
    default:
      return geBadOption;
  }
}

double SignedDistance(int option, RXYCoord P, RXYCoord P1, RXYCoord P2, const ImplicitLine& line,
                      const ParametricLine& ray) {
  switch (option) {
    case 0:
      return line.A * P.X + line.B * P.Y + line.C;
    case 1: {
      const double m = SumSquares(ray.DX, ray.DY);
      if (TolIsZero(m)) {
        SetGeomError(geZeroDirection);
        return 1;
      }
      const double u = P.X - ray.X0;
      const double v = P.Y - ray.Y0;
      const double cross = ray.DX * ray.DY;
      // The result is the length of (u, v) less its projection on the direction. It is divided by
      // m because the direction need not have unit length, and it is never negative.
      return std::hypot(ray.DY * ray.DY * u - cross * v, ray.DX * ray.DX * v - cross * u) / m;
    }
    case 2: {
      if (SamePoint(P1, P2)) {
        SetGeomError(geSamePoints);
        return 1;
      }
      ImplicitLine through;
      ParametricLine unused;
      LineEquation(0, P1, P2, through, unused);
      if (GetGeomError() != geNone) return 1;
      // The value is scaled only when lines are normalised; otherwise it is the distance times the
      // length of P1-P2.
      return through.A * P.X + through.B * P.Y + through.C;
    }
    default:
      SetGeomError(geBadOption);
      return 1;
  }
}

// The quadrant of an angle that runs from 0 to fullTurn.
int QuadrantOfAngle(double x, double fullTurn) {
  if (x < 0) {
    SetGeomError(geNegativeAngle);
    return 0;
  }
  // The remainder of subtracting full turns, computed exactly and at once.
  x = std::fmod(x, fullTurn);
  // A boundary belongs to the lower quadrant: exactly a quarter turn is quadrant 1, and a full
  // turn reduces to 0, which is also quadrant 1.
  if (x <= fullTurn / 4) return 1;
  if (x <= fullTurn / 2) return 2;
  if (x <= fullTurn * 3 / 4) return 3;
  return 4;
}

int QuadrantOfPseudoAngle(double x) {
  const double whole = std::trunc(x);
  // The whole part names the quadrant, so 2.7 is quadrant 3, and 4 or more is out of range.
  if (whole >= 0 && whole <= 3) return static_cast<int>(whole) + 1;
  SetGeomError(geAngleRange);
  return 0;
}

double PseudoAngle(double dx, double dy) {
  // Axis directions take the quadrant's whole number with no fraction: straight up (0,1) gives 1,
  // and (-1,0) gives 2.
  switch (Quadrant(0, 0, {dx, dy})) {
    case 1: return dx > 0 ? HalfAngleTangent(dy / dx) : 1;
    case 2: return dy > 0 ? 1 + HalfAngleTangent(-dx / dy) : 2;
    case 3: return dx < 0 ? 2 + HalfAngleTangent(dy / dx) : 3;
    default: return dy < 0 ? 3 + HalfAngleTangent(-dx / dy) : 0;
  }
}

}  // namespace

void CircleEquation(int option, RXYCoord P1, RXYCoord P2, RXYCoord P3, CircleEq& circle) {
  SetGeomError(geNone);
  circle = {};
  const GeomFlags saved = GetGeomFlags();
  SetAbsDistance();
  CircleEq found;
  const GeomError error = CircleOf(option, P1, P2, P3, found);
  // Restores the caller's absolute-distance flag but keeps the normalise-lines flag as CircleOf
  // left it.
  SetGeomFlags({saved.AbsDistance, GetGeomFlags().NormalizeLines});
  // CircleOf's returned error is set explicitly, because the routines it calls clear and set the
  // shared code themselves.
  SetGeomError(error);
  if (error != geNone) return;
  CircleCoefficients(found);
  circle = found;
}

double DistPntLine(int option, RXYCoord P, RXYCoord P1, RXYCoord P2, const ImplicitLine& line,
                   const ParametricLine& ray) {
  SetGeomError(geNone);
  const double distance = SignedDistance(option, P, P1, P2, line, ray);
  return GetGeomFlags().AbsDistance ? std::fabs(distance) : distance;
}

void IntBisectTriangle(RXYCoord P1, RXYCoord P2, RXYCoord P3, RXYCoord& centre) {
  SetGeomError(geNone);
  centre = {};
  const double a = PointDistance(P2, P3);
  const double b = PointDistance(P3, P1);
  const double c = PointDistance(P1, P2);
  if (!TolNotZero(a) || !TolNotZero(b) || !TolNotZero(c)) {
    SetGeomError(geZeroSide);
    return;
  }
  const double scale = SafeReciprocal(a + b + c);
  // Each corner is weighted by the length of the side opposite it. For example, P1 (0,0), P2 (4,0)
  // and P3 (0,3) give a 5, b 3 and c 4, and the incentre (1,1).
  centre = {(a * P1.X + b * P2.X + c * P3.X) * scale, (a * P1.Y + b * P2.Y + c * P3.Y) * scale};
}

void LineEquation(int option, RXYCoord P1, RXYCoord P2, ImplicitLine& line, ParametricLine& ray) {
  SetGeomError(geNone);
  line = {};
  ray = {};
  const double dx = P1.X - P2.X;
  const double dy = P1.Y - P2.Y;
  if (TolIsZero(dx) && TolIsZero(dy)) {
    SetGeomError(geSamePoints);
    return;
  }
  const double s = GetGeomFlags().NormalizeLines ? 1 / std::hypot(dx, dy) : 1;
  switch (option) {
    case 0:
      // Both points satisfy A·x + B·y + C = 0. With normalised lines, (A, B) is a unit normal, so
      // the value at a point is its signed distance.
      line = {-dy * s, dx * s, (P2.X * P1.Y - P1.X * P2.Y) * s};
      return;
    case 1:
      // The ray starts at P1 and points from P2 towards P1.
      ray = {P1.X, P1.Y, dx * s, dy * s};
      return;
    default:
      SetGeomError(geBadOption);
  }
}

int Quadrant(int option, double x, RXYCoord v) {
  SetGeomError(geNone);
  switch (option) {
    case 0:
      // On the axes, positive X and positive Y are quadrant 1, negative X is 2 and negative Y is
      // 4; the origin counts as 1.
      if (v.Y >= 0) return v.X >= 0 ? 1 : 2;
      return v.X < 0 ? 3 : 4;
    case 1: return QuadrantOfPseudoAngle(x);
    case 2: return QuadrantOfAngle(x, 360);
    case 3: return QuadrantOfAngle(x, 2 * Pi);
    default:
      SetGeomError(geBadOption);
      return 0;
  }
}

double PseudoAngleToAngle(int kind, double p) {
  SetGeomError(geNone);
  if (kind != 1 && kind != 2) {
    SetGeomError(geBadOption);
    return 0;
  }
  // Zero, including -0, returns before the sign test.
  if (p == 0) return 0;
  if (p < 0) {
    SetGeomError(geNegativeAngle);
    return 0;
  }
  // The test is written as a negation so that NaN is rejected too.
  if (!(p < 4)) {
    SetGeomError(geAngleRange);
    return 0;
  }
  const double quarters = std::trunc(p);
  // For example, p 1.5 gives one quarter plus 2·atan(0.5), about 0.927 rad, which is 143.13
  // degrees.
  const double withinQuadrant = 2 * std::atan(p - quarters);
  if (kind == 1) return RadiansToDegrees(withinQuadrant) + quarters * 90;
  return withinQuadrant + quarters * (Pi / 2);
}

double AngleOnCircle(int kind, const CircleEq& circle, RXYCoord point) {
  SetGeomError(geNone);
  const double dx = point.X - circle.CP.X;
  const double dy = point.Y - circle.CP.Y;
  if (TolIsZero(dx) && TolIsZero(dy)) {
    SetGeomError(geSamePoints);
    return 0;
  }
  const double p = PseudoAngle(dx, dy);
  // Kind 0 returns the pseudo-angle as it is. Every other kind goes to PseudoAngleToAngle, which
  // accepts only 1 and 2.
  if (kind == 0) return p;
  return PseudoAngleToAngle(kind, p);
}

}  // namespace tallyfox

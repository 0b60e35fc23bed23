#pragma once
// The arc through three digitised points (start, middle, end) in inches or
// centimetres: its circle, the angles of its ends, its sweep from the start
// through the middle to the end, and the number of points that trace it.

#include "model/geometry/gkernel.h"

#include <cmath>
#include <vector>

namespace tallyfox {

// Points traced along an arc, both ends included, are capped so that a
// nearly straight arc of enormous radius cannot exhaust memory.
inline constexpr int kMaxArcPoints = 10000;

struct ThreePointArc {
  CircleEq circle;        // Rad is -1 when the three points lie in a line
  double startAngle = 0;  // radians, 0 to 2pi
  double endAngle = 0;
  double sweep = 0;       // signed: positive runs with increasing angles
  // Points along the arc with both ends included, 3 to kMaxArcPoints; a
  // straight arc is the one segment to its end point and counts 1.
  int count = 1;

  bool IsStraight() const { return circle.Rad < 0; }
  // The angle between two neighbouring traced points; 0 for a straight arc.
  double Step() const { return count > 1 ? sweep / (count - 1) : 0; }
  RXYCoord PointAt(double angle) const {
    return {circle.CP.X + circle.Rad * std::cos(angle), circle.CP.Y + circle.Rad * std::sin(angle)};
  }
};

// pointsPerUnit: traced points per inch or centimetre of arc length.
ThreePointArc ArcThrough(RXYCoord P1, RXYCoord P2, RXYCoord P3, double pointsPerUnit);

// Appends the arc's traced points between its ends, each only when it lies
// more than `spacing` from the last point in X or in Y (or is the first),
// then `end`. A straight arc appends `end` alone.
void AppendTracedPoints(std::vector<RXYCoord>& points, const ThreePointArc& arc, RXYCoord end, double spacing);

// Points, both ends included, that trace on a canvas of `canvasWidth` x
// `canvasHeight` pixels an arc of `radiusPixels` sweeping `sweep` radians:
// enough that no chord strays more than a quarter pixel from the arc, and
// never more than the calculation traces (`calculated`) nor than the
// canvas's perimeter in pixels; 3 at least.
int CanvasArcPointCount(double radiusPixels, double sweep, int calculated, int canvasWidth, int canvasHeight);

// The angle brought into 0 to 2pi.
double NormalizedAngle(double angle);

}  // namespace tallyfox

/*
 * Builds the arc through three points from the circle through them and the radian angles of its
 * ends, then picks the signed sweep that passes through the middle point. The traced point count
 * is arc length times a density, rounded half-even and held between 3 and kMaxArcPoints.
 * AppendTracedPoints steps through that count by Step, while CanvasArcPointCount picks a separate
 * drawing count that never exceeds the calculated one. ArcThrough reads the shared geometry error
 * straight after CircleEquation, before AngleOnCircle clears it.
 */
#include "model/engine/three_point_arc.h"

#include "model/geometry/g2d.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyfox {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
// These are the option and kind numbers passed to CircleEquation and AngleOnCircle: the circle
// through three points, and angles in radians.
constexpr int kCircumcircle = 1;
constexpr int kRadians = 2;
}  // namespace

void AppendTracedPoints(std::vector<RXYCoord>& points, const ThreePointArc& arc, RXYCoord end, double spacing) {
  const double step = arc.Step();
  // k covers interior points only. A straight arc has count 1, so the loop is skipped and `end` is
  // appended alone.
  for (int k = 1; k <= arc.count - 2; ++k) {
    const RXYCoord p = arc.PointAt(arc.startAngle + k * step);
    // A point within `spacing` of the last one on both axes is dropped, but `end` is appended
    // however close it is.
    if (points.empty() || std::abs(p.X - points.back().X) > spacing || std::abs(p.Y - points.back().Y) > spacing)
      points.push_back(p);
  }
  points.push_back(end);
}

int CanvasArcPointCount(double radiusPixels, double sweep, int calculated, int canvasWidth, int canvasHeight) {
  constexpr double kChordTolerance = 0.25;
  constexpr int kFewest = 3;
  const double canvasPerimeter = 2.0 * (std::max(canvasWidth, 1) + std::max(canvasHeight, 1));
  const double most = std::min<double>(std::max(calculated, kFewest), std::max<double>(canvasPerimeter, kFewest));
  const double radius = std::abs(radiusPixels);
  if (!std::isfinite(radius) || !std::isfinite(sweep)) return static_cast<int>(most);
  // Below a quarter pixel the acos argument turns negative, and under an eighth of a pixel it
  // leaves acos's domain.
  if (radius <= kChordTolerance) return kFewest;
  // The angle of a chord whose middle lies the tolerance inside the arc.
  const double chordAngle = 2 * std::acos(1 - kChordTolerance / radius);
  // For radius 100 and sweep pi/2, chordAngle is about 0.141. Then 1.571 / 0.141 rounds up to 12
  // chords, which need 13 points.
  const double needed = std::ceil(std::abs(sweep) / chordAngle) + 1;
  return static_cast<int>(std::clamp<double>(needed, kFewest, most));
}

// At most one turn is added or subtracted, so only angles within a turn of the range come out
// inside it.
double NormalizedAngle(double angle) {
  if (angle >= kTwoPi) return angle - kTwoPi;
  if (angle < 0) return angle + kTwoPi;
  return angle;
}

ThreePointArc ArcThrough(RXYCoord P1, RXYCoord P2, RXYCoord P3, double pointsPerUnit) {
  ThreePointArc arc;
  CircleEquation(kCircumcircle, P1, P2, P3, arc.circle);
  if (GetGeomError() == geNoCircle) {
    arc.circle.Rad = -1;
    return arc;
  }
  const double a1 = AngleOnCircle(kRadians, arc.circle, P1);
  const double a2 = AngleOnCircle(kRadians, arc.circle, P2);
  const double a3 = AngleOnCircle(kRadians, arc.circle, P3);
  double w = a3 - a1;
  // For example, with a1 0.5, a2 3 and a3 2, running up from a1 misses the middle point. The sweep
  // becomes 1.5 - 2pi, about -4.78, and runs the other way.
  if (a3 > a1) {
    if (a1 > a2 || a2 > a3) w -= kTwoPi;
  } else if (a2 > a1 || a3 > a2) {
    w += kTwoPi;
  }
  arc.startAngle = a1;
  arc.endAngle = a3;
  arc.sweep = w;
  // Compared before rounding, so that a huge or non-finite estimate is capped.
  const double estimate = std::abs(pointsPerUnit * w * arc.circle.Rad);
  arc.count = estimate < kMaxArcPoints ? static_cast<int>(text::RoundHalfEven(estimate)) : kMaxArcPoints;
  // Three is the fewest: the start, one middle point and the end.
  if (arc.count < 3) arc.count = 3;
  return arc;
}

}  // namespace tallyfox

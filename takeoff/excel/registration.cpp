/*
 * Converts a tablet point to drawing counts by taking its distance and angle from the origin,
 * subtracting the skew, and rebuilding rounded x and y. Unregistered points pass through
 * unchanged.
 */
#include "takeoff/excel/registration.h"

#include "platform/text/rounding.h"

#include <cmath>

namespace tallyfox {

TJebRealPoint TabletToDrawing(const TJebRealPoint& point, bool registered, const TJebRealPoint& origin,
                              double skew) {
  if (!registered) return point;
  const double d = origin.Distance(point);
  const double theta = std::atan2(point.Y - origin.Y, point.X - origin.X) - skew;
  return {text::RoundHalfEven(d * std::cos(theta)), text::RoundHalfEven(d * std::sin(theta))};
}

}  // namespace tallyfox

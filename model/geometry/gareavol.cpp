#include "model/geometry/gareavol.h"

#include <algorithm>
#include <cmath>

namespace tallyfox {

double AreaPoly(std::span<const RXYCoord> points) {
  SetGeomError(geNone);
  const std::size_t n = points.size();
  if (n > 0 && !SamePoint(points.front(), points.back())) SetGeomError(geNotClosed);
  if (n < 3) SetGeomError(geTooFewPoints);
  if (GetGeomError() != geNone) return 0;

  // Sums relative to the smallest coordinates, which keeps the products of
  // far-off tablet coordinates small.
  const double minX = std::ranges::min(points, {}, &RXYCoord::X).X;
  const double minY = std::ranges::min(points, {}, &RXYCoord::Y).Y;
  double sum = 0;
  for (std::size_t i = 1; i <= n; ++i) {
    const RXYCoord& p = points[i - 1];
    const RXYCoord& q = points[i < n ? i : 0];
    sum += (p.X - minX + q.X - minX) * ((p.Y - minY) - (q.Y - minY));
  }
  return std::fabs(sum) / 2;
}

}  // namespace tallyfox

#pragma once
// Polygon area.

#include "model/geometry/gkernel.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tallyfox {

// The area of a closed polygon whose last point repeats the first (the span
// counts the closing point), whichever way it runs. Clears the geometry error
// code first; 0 with geTooFewPoints for fewer than 3 points, else 0 with
// geNotClosed when the first and last points differ.
// Inline, as it is measured once for every figure of an area.
inline double AreaPoly(std::span<const RXYCoord> points) {
  const std::size_t n = points.size();
  const GeomError error = n < 3                                        ? geTooFewPoints
                          : !SamePoint(points.front(), points.back()) ? geNotClosed
                                                                       : geNone;
  SetGeomError(error);
  if (error != geNone) return 0;

  // Sums relative to the smallest coordinates, which keeps the products of
  // far-off tablet coordinates small. Both minima in one pass; the first of
  // equal values wins.
  double minX = points[0].X, minY = points[0].Y;
  for (const RXYCoord& p : points.subspan(1)) {
    minX = std::min(minX, p.X);
    minY = std::min(minY, p.Y);
  }
  const auto term = [minX, minY](const RXYCoord& p, const RXYCoord& q) {
    return (p.X - minX + q.X - minX) * ((p.Y - minY) - (q.Y - minY));
  };
  double sum = 0;
  for (std::size_t i = 1; i < n; ++i) sum += term(points[i - 1], points[i]);
  sum += term(points[n - 1], points[0]);
  return std::fabs(sum) / 2;
}

}  // namespace tallyfox

#pragma once
// Polygon area.

#include "model/geometry/gkernel.h"

#include <algorithm>
#include <cmath>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tallyfox {

// The smallest X and the smallest Y of the points, which must not be empty.
// Both minima in one pass over the points as packed (X, Y) pairs:
// _mm_min_pd(p, m) is p < m ? p : m, so the first of equal values wins, as
// with std::min(m, p).
inline RXYCoord LeastCoordinates(std::span<const RXYCoord> points) {
#if defined(__SSE2__)
  static_assert(sizeof(RXYCoord) == 2 * sizeof(double));
  __m128d min = _mm_loadu_pd(&points[0].X);
  for (std::size_t i = 1; i < points.size(); ++i) min = _mm_min_pd(_mm_loadu_pd(&points[i].X), min);
  return {_mm_cvtsd_f64(min), _mm_cvtsd_f64(_mm_unpackhi_pd(min, min))};
#else
  RXYCoord min = points[0];
  for (std::size_t i = 1; i < points.size(); ++i) {
    min.X = std::min(min.X, points[i].X);
    min.Y = std::min(min.Y, points[i].Y);
  }
  return min;
#endif
}

// What keeps the points (the span counts the closing point) from being a
// closed polygon: geTooFewPoints for fewer than 3, else geNotClosed when
// the first and last points differ, else geNone.
inline GeomError PolygonError(std::span<const RXYCoord> points) {
  return points.size() < 3                               ? geTooFewPoints
         : !SamePoint(points.front(), points.back()) ? geNotClosed
                                                      : geNone;
}

// The area of a polygon PolygonError accepts, whichever way it runs, given
// the points' LeastCoordinates.
// Inline, as it is measured once for every figure of an area.
inline double ClosedPolygonArea(std::span<const RXYCoord> points, RXYCoord least) {
  // Sums relative to the smallest coordinates, which keeps the products of
  // far-off tablet coordinates small.
  const std::size_t n = points.size();
  const double minX = least.X, minY = least.Y;
  const auto term = [minX, minY](const RXYCoord& p, const RXYCoord& q) {
    return (p.X - minX + q.X - minX) * ((p.Y - minY) - (q.Y - minY));
  };
  double sum = 0;
  for (std::size_t i = 1; i < n; ++i) sum += term(points[i - 1], points[i]);
  sum += term(points[n - 1], points[0]);
  return std::fabs(sum) / 2;
}

// ClosedPolygonArea with the polygon's error code set (see PolygonError),
// 0 for a polygon it refuses.
inline double AreaPoly(std::span<const RXYCoord> points, RXYCoord least) {
  const GeomError error = PolygonError(points);
  SetGeomError(error);
  return error == geNone ? ClosedPolygonArea(points, least) : 0;
}

inline double AreaPoly(std::span<const RXYCoord> points) {
  return AreaPoly(points, points.empty() ? RXYCoord{} : LeastCoordinates(points));
}

}  // namespace tallyfox

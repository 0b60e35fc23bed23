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
  // far-off tablet coordinates small. Both minima in one pass over the
  // points as packed (X, Y) pairs: _mm_min_pd(p, m) is p < m ? p : m, so the
  // first of equal values wins, as with std::min(m, p).
#if defined(__SSE2__)
  static_assert(sizeof(RXYCoord) == 2 * sizeof(double));
  __m128d min = _mm_loadu_pd(&points[0].X);
  for (std::size_t i = 1; i < n; ++i) min = _mm_min_pd(_mm_loadu_pd(&points[i].X), min);
  const double minX = _mm_cvtsd_f64(min), minY = _mm_cvtsd_f64(_mm_unpackhi_pd(min, min));
#else
  double minX = points[0].X, minY = points[0].Y;
  for (std::size_t i = 1; i < n; ++i) {
    minX = std::min(minX, points[i].X);
    minY = std::min(minY, points[i].Y);
  }
#endif
  const auto term = [minX, minY](const RXYCoord& p, const RXYCoord& q) {
    return (p.X - minX + q.X - minX) * ((p.Y - minY) - (q.Y - minY));
  };
  double sum = 0;
  for (std::size_t i = 1; i < n; ++i) sum += term(points[i - 1], points[i]);
  sum += term(points[n - 1], points[0]);
  return std::fabs(sum) / 2;
}

}  // namespace tallyfox

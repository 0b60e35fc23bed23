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

// The smallest X and the smallest Y of `least` and the points, in one pass
// over the points as packed (X, Y) pairs: _mm_min_pd(p, m) is
// p < m ? p : m, so the first of equal values wins, as with std::min(m, p).
// Folding a polygon's points in parts, each part from the least of the
// parts before it, gives what one pass over them all gives.
inline RXYCoord LeastCoordinates(std::span<const RXYCoord> points, RXYCoord least) {
#if defined(__SSE2__)
  static_assert(sizeof(RXYCoord) == 2 * sizeof(double));
  __m128d min = _mm_loadu_pd(&least.X);
  for (const RXYCoord& p : points) min = _mm_min_pd(_mm_loadu_pd(&p.X), min);
  return {_mm_cvtsd_f64(min), _mm_cvtsd_f64(_mm_unpackhi_pd(min, min))};
#else
  for (const RXYCoord& p : points) {
    least.X = std::min(least.X, p.X);
    least.Y = std::min(least.Y, p.Y);
  }
  return least;
#endif
}

// The smallest X and the smallest Y of the points, which must not be empty.
inline RXYCoord LeastCoordinates(std::span<const RXYCoord> points) {
  return LeastCoordinates(points.subspan(1), points[0]);
}

// What keeps the points (the span counts the closing point) from being a
// closed polygon: geTooFewPoints for fewer than 3, else geNotClosed when
// the first and last points differ, else geNone.
inline GeomError PolygonError(std::span<const RXYCoord> points) {
  return points.size() < 3                               ? geTooFewPoints
         : !SamePoint(points.front(), points.back()) ? geNotClosed
                                                      : geNone;
}

// The term of a polygon's side from p to q in its doubled area, relative to
// the polygon's least coordinates, which keeps the products of far-off
// tablet coordinates small.
inline double SideTerm(RXYCoord p, RXYCoord q, RXYCoord least) {
  return (p.X - least.X + q.X - least.X) * ((p.Y - least.Y) - (q.Y - least.Y));
}

// `sum` with the terms of the sides from each point to the next added in
// order: a polygon's sides summed in parts, each part from the sum of the
// parts before it and starting at the point the one before it ended at,
// give what one pass over them all gives.
inline double SideTermSum(std::span<const RXYCoord> points, RXYCoord least, double sum) {
  for (std::size_t i = 1; i < points.size(); ++i) sum += SideTerm(points[i - 1], points[i], least);
  return sum;
}

// The area of a polygon PolygonError accepts, whichever way it runs, from
// the SideTermSum of its points from `first` to `last`, its
// LeastCoordinates: the closing side from `last` back to `first` is added.
inline double ClosedPolygonArea(double sides, RXYCoord first, RXYCoord last, RXYCoord least) {
  return std::fabs(sides + SideTerm(last, first, least)) / 2;
}

// Inline, as it is measured once for every figure of an area.
inline double ClosedPolygonArea(std::span<const RXYCoord> points, RXYCoord least) {
  return ClosedPolygonArea(SideTermSum(points, least, 0), points.front(), points.back(), least);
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

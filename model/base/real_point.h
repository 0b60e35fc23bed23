#pragma once
// A point in tablet counts or drawing units.

namespace tallyfox {

struct TJebRealPoint {
  double X = 0;
  double Y = 0;

  // The Euclidean distance to other.
  double Distance(const TJebRealPoint& other) const;
};

constexpr TJebRealPoint RealPoint(double X, double Y) { return {X, Y}; }

}  // namespace tallyfox

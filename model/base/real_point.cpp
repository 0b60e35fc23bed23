/*
 * Computes the straight-line distance between two points through std::hypot.
 */
#include "model/base/real_point.h"

#include <cmath>

namespace tallyfox {

double TJebRealPoint::Distance(const TJebRealPoint& other) const { return std::hypot(X - other.X, Y - other.Y); }

}  // namespace tallyfox

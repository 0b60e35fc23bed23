#pragma once
// Polygon area.

#include "model/geometry/gkernel.h"

#include <span>

namespace tallyfox {

// The area of a closed polygon whose last point repeats the first (the span
// counts the closing point), whichever way it runs. Clears the geometry error
// code first; 0 with geTooFewPoints for fewer than 3 points, else 0 with
// geNotClosed when the first and last points differ.
double AreaPoly(std::span<const RXYCoord> points);

}  // namespace tallyfox

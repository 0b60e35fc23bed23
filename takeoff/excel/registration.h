#pragma once
// Drawing registration: a drawing that is registered has an origin (the left
// end of a digitised horizontal line) and a skew (that line's angle). Its
// points are kept relative to the origin, along and across that line.

#include "model/base/real_point.h"

namespace tallyfox {

// The tablet point in drawing counts: unchanged when the drawing is not
// registered; otherwise turned by -skew about the origin and taken relative
// to it, rounded to whole counts (halves to even).
TJebRealPoint TabletToDrawing(const TJebRealPoint& point, bool registered, const TJebRealPoint& origin,
                              double skew);

}  // namespace tallyfox

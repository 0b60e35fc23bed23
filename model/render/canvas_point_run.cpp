/*
 * Add appends points that lie inside or change sides and holds back later points of a same-sides
 * run; the next side change or Finish appends the held last point.
 */
#include "model/render/canvas_point_run.h"

namespace tallyfox {

int TCanvasPointRun::Sides(QPoint p) const {
  return (p.x() < fArea.left() ? 1 : 0) | (p.x() > fArea.right() ? 2 : 0) | (p.y() < fArea.top() ? 4 : 0) |
         (p.y() > fArea.bottom() ? 8 : 0);
}

void TCanvasPointRun::Add(QPoint p) {
  const int sides = Sides(p);
  // Inside points have sides 0, so none starts a run.
  if (sides != 0 && sides == fRunSides) {
    fRunLast = p;
    return;
  }
  Finish();
  fPoints.push_back(p);
  fRunSides = sides;
}

void TCanvasPointRun::Finish() {
  if (fRunLast) fPoints.push_back(*fRunLast);
  fRunLast.reset();
}

}  // namespace tallyfox

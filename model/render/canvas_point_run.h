#pragma once
// Traced points as a canvas needs them: a run of points that lie beyond the
// canvas on the same sides is kept as its first and last point. The run
// lies in one convex region outside the canvas, so the chord that replaces
// it stays there too: lines and fills on the canvas come out the same.

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace tallyfox {

class TCanvasPointRun {
 public:
  // `area`: the canvas, grown by what a pen may reach beyond it.
  TCanvasPointRun(std::vector<QPoint>& points, QRect area) : fPoints(points), fArea(area) {}
  void Add(QPoint p);
  // Appends the last point of an open run.
  void Finish();

 private:
  int Sides(QPoint p) const;

  std::vector<QPoint>& fPoints;
  QRect fArea;
  int fRunSides = 0;
  std::optional<QPoint> fRunLast;
};

}  // namespace tallyfox

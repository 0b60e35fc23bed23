#include "platform/gfx/pen_outline.h"

#include "platform/gfx/painter_pen.h"

#include <QPainterPathStroker>
#include <QPolygonF>

#include <cmath>
#include <optional>
#include <vector>

namespace tallyfox::gfx {

namespace {

// A painter path drops points it cannot place, and those far beyond any
// device; no stroke of ours comes near them.
bool Placeable(qreal x, qreal y) {
  constexpr qreal kFarthest = 1e128;
  return std::isfinite(x) && std::isfinite(y) && std::abs(x) < kFarthest && std::abs(y) < kFarthest;
}

// The stroker of the last pen, set up from its painter pen; the colour
// plays no part.
const QPainterPathStroker& StrokerOf(const Pen& pen) {
  thread_local std::optional<QPainterPathStroker> stroker;
  thread_local qreal width = -1;
  thread_local std::vector<qreal> dashPattern;
  if (!stroker || width != pen.width || dashPattern != pen.dashPattern) {
    stroker.emplace(PainterPen(pen));
    width = pen.width;
    dashPattern = pen.dashPattern;
  }
  return *stroker;
}

// The closed path through the points. A point equal to the one before it
// adds no corner, as in a path drawn line by line, which spares the stroker
// segments of no length. The path and its corners are this thread's, kept
// for their memory; the path is valid until the next call.
const QPainterPath& ClosedPath(std::span<const QPoint> points) {
  thread_local QPolygonF corners;
  thread_local QPainterPath closed;
  corners.clear();
  for (std::size_t k = 0; k < points.size(); ++k)
    if (k == 0 || points[k] != points[k - 1]) corners.append(points[k]);
  closed.clear();
  closed.addPolygon(corners);
  closed.closeSubpath();
  return closed;
}

}  // namespace

bool StrokeOutline(const Pen& pen, const QPainterPath& path, Contours& outline) {
  outline.points.clear();
  outline.starts.clear();
  if (path.isEmpty()) return true;
  const QPainterPath stroke = StrokerOf(pen).createStroke(path);
  const int count = stroke.elementCount();
  outline.points.reserve(count);
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element element = stroke.elementAt(i);
    if (element.isCurveTo() || !Placeable(element.x, element.y)) return false;
    if (element.isMoveTo() || outline.starts.empty()) outline.starts.push_back(outline.points.size());
    outline.points.emplace_back(element.x, element.y);
  }
  return true;
}

bool StrokePolygonOutline(const Pen& pen, std::span<const QPoint> points, Contours& outline) {
  return StrokeOutline(pen, ClosedPath(points), outline);
}

}  // namespace tallyfox::gfx

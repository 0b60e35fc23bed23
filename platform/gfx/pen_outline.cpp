#include "platform/gfx/pen_outline.h"

#include "platform/gfx/painter_pen.h"

#include <QPolygonF>
#include <QtGui/private/qstroker_p.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tallyfox::gfx {

namespace {

// What the stroker hands on: its contours, and whether they hold anything
// a painter path would not take as it stands.
struct Sink {
  Contours* outline;
  bool refused = false;
};

// A painter path drops points it cannot place, and those far beyond any
// device; no stroke of ours comes near them.
bool Placeable(qfixed x, qfixed y) {
  constexpr qreal kFarthest = 1e128;
  return std::isfinite(x) && std::isfinite(y) && std::abs(x) < kFarthest && std::abs(y) < kFarthest;
}

void MoveTo(qfixed x, qfixed y, void* data) {
  auto& sink = *static_cast<Sink*>(data);
  sink.refused = sink.refused || !Placeable(x, y);
  sink.outline->starts.push_back(sink.outline->points.size());
  sink.outline->points.emplace_back(x, y);
}

void LineTo(qfixed x, qfixed y, void* data) {
  auto& sink = *static_cast<Sink*>(data);
  sink.refused = sink.refused || !Placeable(x, y);
  if (sink.outline->starts.empty()) sink.outline->starts.push_back(sink.outline->points.size());
  sink.outline->points.emplace_back(x, y);
}

void CubicTo(qfixed, qfixed, qfixed, qfixed, qfixed, qfixed, void* data) { static_cast<Sink*>(data)->refused = true; }

// The strokers of the last pen shape, set up as QPainterPathStroker sets
// them up from the painter pen; the colour plays no part.
struct Strokers {
  Strokers(qreal width, std::vector<qreal> dashPattern) : width(width), dashPattern(std::move(dashPattern)) {}
  qreal width;
  std::vector<qreal> dashPattern;
  QStroker stroker;
  std::optional<QDashStroker> dashes;
};

Strokers& StrokersOf(const Pen& pen) {
  thread_local std::unique_ptr<Strokers> made;
  if (made && made->width == pen.width && made->dashPattern == pen.dashPattern) return *made;
  made = std::make_unique<Strokers>(pen.width, pen.dashPattern);
  const QPen& painterPen = PainterPen(pen);
  QStroker& stroker = made->stroker;
  stroker.setMoveToHook(MoveTo);
  stroker.setLineToHook(LineTo);
  stroker.setCubicToHook(CubicTo);
  stroker.setStrokeWidth(painterPen.widthF() <= 0 ? 1 : painterPen.widthF());
  stroker.setCapStyle(painterPen.capStyle());
  stroker.setJoinStyle(painterPen.joinStyle());
  stroker.setMiterLimit(painterPen.miterLimit());
  if (!pen.dashPattern.empty()) {
    QDashStroker& dashes = made->dashes.emplace(&stroker);
    dashes.setDashPattern(painterPen.dashPattern());
    dashes.setDashOffset(painterPen.dashOffset());
    dashes.setClipRect(stroker.clipRect());
  }
  return *made;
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
  Strokers& strokers = StrokersOf(pen);
  Sink sink{&outline};
  if (strokers.dashes)
    strokers.dashes->strokePath(path, &sink, QTransform());
  else
    strokers.stroker.strokePath(path, &sink, QTransform());
  return !sink.refused;
}

bool StrokePolygonOutline(const Pen& pen, std::span<const QPoint> points, Contours& outline) {
  return StrokeOutline(pen, ClosedPath(points), outline);
}

}  // namespace tallyfox::gfx

#pragma once
// The outline of a wide pen's stroke, which the painter fills by the
// non-zero rule: the stroke QPainterPathStroker makes of the path, as
// contours of fixed points that our fill sets.

#include "platform/gfx/pen.h"
#include "platform/gfx/polygon_fill.h"

#include <QPainterPath>
#include <QPoint>

#include <span>

namespace tallyfox::gfx {

// The outline of the pen's stroke of the path, in place of `outline`'s
// contours; false for an outline with curves (round joins or caps) or with
// coordinates a painter path refuses, which the painter strokes itself.
bool StrokeOutline(const Pen& pen, const QPainterPath& path, Contours& outline);
// The same for the closed polygon through the points.
bool StrokePolygonOutline(const Pen& pen, std::span<const QPoint> points, Contours& outline);

}  // namespace tallyfox::gfx

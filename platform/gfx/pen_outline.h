#pragma once
// The outline of a wide pen's stroke, which the painter fills by the
// non-zero rule: made by Qt's own stroker, configured and called as
// QPainterPathStroker::createStroke does, but handed straight to contours of
// fixed points. Building the stroke as a painter path, element by element,
// costs a cell's outline of thousands of corners nearly as much again.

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

#pragma once
// Immediate drawing on a canvas with pens and brushes: lines, polygons
// (filled by the odd-even rule), rectangles, ellipses and text. Nothing is
// anti-aliased; one Graphics object serves one drawing call. Each figure
// tells the canvas the pixels it may change (Canvas::TakeDamage).

#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/line_masks.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/stamp.h"

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <span>

namespace tallyfox::gfx {

// The box the text takes in the font, lines separated by CR LF.
QSizeF MeasureString(const QString& text, const QFont& font);

class Graphics {
 public:
  explicit Graphics(Canvas& canvas);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void DrawLine(const Pen& pen, QPoint from, QPoint to);
  // The open line through the points.
  void DrawLines(const Pen& pen, std::span<const QPoint> points);
  // Every line from a point to the next, each as DrawLine draws it: dashes
  // start again at every point, and wide lines have no joins.
  void DrawLineSteps(const Pen& pen, std::span<const QPoint> points);
  // The closed outline through the points.
  void DrawPolygon(const Pen& pen, std::span<const QPoint> points);
  void FillPolygon(const Brush& brush, std::span<const QPoint> points);
  void DrawRectangle(const Pen& pen, const QRectF& rect);
  void FillRectangle(const Brush& brush, const QRectF& rect);
  void DrawEllipse(const Pen& pen, const QRectF& bounds);
  void FillEllipse(const Brush& brush, const QRectF& bounds);

  // The image with its top-left at the point, blended over the canvas.
  void DrawImage(QPoint topLeft, const QImage& image);
  // The stamp's image with its top-left at the point, as DrawImage draws it.
  void DrawStamp(QPoint topLeft, const Stamp& stamp);
  // The text with its top-left at the point.
  void DrawString(const QString& text, const QFont& font, QPointF topLeft, const Brush& brush);

 private:
  void Stroke(const Pen& pen);
  // Sets the pixels of the line in the colour from its mask among the
  // pen's when it has one that lies wholly inside the image; false, setting
  // nothing, otherwise.
  bool SetMask(LineMasks::OfPen& masks, QRgb color, QPoint from, QPoint to);
  // The same for a mask found already, with its origin at `from`.
  bool SetMask(const LineMask* mask, QRgb color, QPoint from);
  void Fill(const Brush& brush);
  // The points' box, grown by the pen's reach when stroked.
  void Damage(std::span<const QPoint> points, const Pen* pen);
  void Damage(const QRectF& rect, const Pen* pen);

  Canvas& canvas_;
  Canvas::Painting painting_;
  QPainter& painter_;
  QImage& image_;
};

// The family when the system can make a font of it (installed or
// substituted), else "Arial".
QString FamilyOrArial(const QString& family);

}  // namespace tallyfox::gfx

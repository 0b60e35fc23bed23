#include "platform/gfx/graphics.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPen>

#include "platform/gfx/line_masks.h"
#include "platform/gfx/painter_pen.h"
#include "platform/gfx/pixel_runs.h"
#include "platform/gfx/polygon_fill.h"
#include "platform/gfx/segment.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace tallyfox::gfx {

namespace {

// A text's lines, as the painter separates them.
QString PainterText(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return lines;
}

// Opaque solid lines one pixel wide are set pixel by pixel: much cheaper
// than a painter's line for the many short lines of symbols and outlines.
bool IsThinSolid(const Pen& pen) { return pen.width <= 1 && pen.dashPattern.empty() && qAlpha(pen.color) == 255; }

// The pixels of the line from `from` up to but not including `to`, both
// inside the image whose rows of `stride` pixels start at `pixels`.
void ThinLine(QRgb* pixels, qsizetype stride, QPoint from, QPoint to, QRgb color) {
  int x = from.x(), y = from.y();
  const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
  const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
  int err = dx + dy;
  while (x != to.x() || y != to.y()) {
    pixels[y * stride + x] = color;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

// Whether an image of the size holds the point, or the whole rectangle:
// inline tests for every segment, where QRect::contains is a call.
bool Holds(QSize size, QPoint p) {
  return p.x() >= 0 && p.y() >= 0 && p.x() < size.width() && p.y() < size.height();
}
bool Holds(QSize size, const QRect& r) {
  return !r.isEmpty() && r.left() >= 0 && r.top() >= 0 && r.right() < size.width() && r.bottom() < size.height();
}

// The corners of the closed polygon through the points, in this thread's
// buffer: without repeated points, and without the points inside a straight
// run along a row or a column, the first and the last point kept. The
// stroke of a pen a whole number of pixels wide covers the same pixels:
// those runs' offset edges lie on the same rows and columns, split or not,
// half pixels from the points, and their dashes end at the same whole
// lengths; the stroker, which costs by the corner, has far fewer (a traced
// room has half its points on such runs).
std::span<const QPoint> WithoutStraightRunPoints(std::span<const QPoint> points) {
  thread_local std::vector<QPoint> corners;
  corners.clear();
  const auto inside = [](int a, int b, int c) { return (a < b && b < c) || (a > b && b > c); };
  for (std::size_t k = 0; k < points.size(); ++k) {
    const QPoint p = points[k];
    if (!corners.empty() && p == corners.back()) continue;
    if (corners.size() >= 2) {
      // The last corner lies between its neighbours on one row or column.
      const QPoint before = corners.back(), previous = corners[corners.size() - 2];
      const bool row = previous.y() == before.y() && before.y() == p.y() && inside(previous.x(), before.x(), p.x());
      const bool column = previous.x() == before.x() && before.x() == p.x() && inside(previous.y(), before.y(), p.y());
      if (row || column) {
        corners.back() = p;
        continue;
      }
    }
    corners.push_back(p);
  }
  return corners;
}

// Whether the painter strokes the polygon through the points in the pen
// with the same pixels without the points inside straight runs: for pens a
// whole number of pixels wide; dashed ones only inside the image, since the
// painter's dashes skip the pieces far outside it, which can shift the
// others by a rounding.
bool JoinsStraightRuns(const Pen& pen, const QImage& image, std::span<const QPoint> points) {
  if (!(pen.width > 1 && pen.width == std::floor(pen.width))) return false;
  const QSize size = image.size();
  return pen.dashPattern.empty() ||
         std::all_of(points.begin(), points.end(), [size](QPoint p) { return Holds(size, p); });
}

// How many points ahead of the line drawn DrawLineSteps fetches pixels.
constexpr std::size_t kFetchAhead = 8;

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

// Masks of lines wholly inside the image: the painter clips the others.
// They do not depend on the canvas; every canvas shares them.
LineMasks& SharedMasks() {
  thread_local LineMasks masks;
  return masks;
}

}  // namespace

Graphics::Graphics(Canvas& canvas)
    : canvas_(canvas), painting_(canvas, QRect()), painter_(painting_.Painter()), image_(canvas.image_) {}

namespace {

// How far beyond its points a figure may set pixels: wide pens reach half
// their width out, miter joins further; twice the width covers both, and a
// pixel more the rounding.
int Reach(const Pen* pen) { return pen ? 2 * (static_cast<int>(std::max<qreal>(1, pen->width)) + 1) + 2 : 2; }

}  // namespace

void Graphics::Damage(std::span<const QPoint> points, const Pen* pen) {
  if (points.empty()) return;
  int left = points.front().x(), right = left, top = points.front().y(), bottom = top;
  for (const QPoint p : points) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  const std::int64_t reach = Reach(pen);
  canvas_.AddDamage(left - reach, top - reach, right + reach, bottom + reach);
}

void Graphics::Damage(const QRectF& rect, const Pen* pen) {
  const QRect box = rect.normalized().toAlignedRect();
  const std::int64_t reach = Reach(pen);
  canvas_.AddDamage(box.left() - reach, box.top() - reach, box.right() + reach, box.bottom() + reach);
}

void Graphics::Stroke(const Pen& pen) {
  painter_.setPen(PainterPen(pen));
  painter_.setBrush(Qt::NoBrush);
}

void Graphics::Fill(const Brush& brush) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(brush.ToQBrush());
}

void Graphics::DrawLine(const Pen& pen, QPoint from, QPoint to) {
  const std::int64_t reach = Reach(&pen);
  canvas_.AddDamage(std::min(from.x(), to.x()) - reach, std::min(from.y(), to.y()) - reach,
                    std::max(from.x(), to.x()) + reach, std::max(from.y(), to.y()) + reach);
  const QSize size = image_.size();
  if (IsThinSolid(pen) && Holds(size, from) && Holds(size, to)) {
    ThinLine(reinterpret_cast<QRgb*>(image_.bits()), image_.bytesPerLine() / 4, from, to, pen.color);
    return;
  }
  if (TakesOpaquePixels(image_) && Holds(size, from)) {
    std::optional<LineMasks::OfPen> masks = SharedMasks().Of(pen);
    if (masks && SetMask(*masks, pen.color, from, to)) return;
  }
  Stroke(pen);
  DrawSegment(painter_, from, to);
}

bool Graphics::SetMask(LineMasks::OfPen& masks, QRgb color, QPoint from, QPoint to) {
  return SetMask(masks.Find(from, to), color, from);
}

bool Graphics::SetMask(const LineMask* mask, QRgb color, QPoint from) {
  // A mask without runs (a line of no length) has no pixel to set anywhere.
  if (!mask || !(mask->runs.empty() || Holds(image_.size(), mask->bounds.translated(from)))) return false;
  ForEachRunInside(image_, mask->runs, mask->bounds, from, [color](QRgb* row, int x0, int x1, const PixelRun&) {
    FillPixels(row + x0, x1 - x0, color);
  });
  return true;
}

void Graphics::DrawLineSteps(const Pen& pen, std::span<const QPoint> points) {
  // Each line's damage is its ends' box grown by the pen's reach: all
  // together, the box of every point grown by it.
  Damage(points, &pen);
  if (points.size() < 2) return;
  const QSize size = image_.size();
  if (!std::all_of(points.begin(), points.end(), [size](QPoint p) { return Holds(size, p); })) {
    for (std::size_t k = 1; k < points.size(); ++k) DrawLine(pen, points[k - 1], points[k]);
    return;
  }
  // Every point inside the image: thin lines are set without a bounds check
  // of their own, and every wide or dashed one from its mask when it fits.
  // Each line's first pixels mostly lie on rows the lines before did not
  // touch, which wait on memory: they are fetched a few lines ahead.
  auto* pixels = reinterpret_cast<QRgb*>(image_.bits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  const auto fetchAhead = [&](std::size_t k) {
    if (k + kFetchAhead < points.size()) {
      const QPoint ahead = points[k + kFetchAhead];
      __builtin_prefetch(pixels + ahead.y() * stride + ahead.x(), 1);
    }
  };
  if (IsThinSolid(pen)) {
    for (std::size_t k = 1; k < points.size(); ++k) {
      fetchAhead(k);
      ThinLine(pixels, stride, points[k - 1], points[k], pen.color);
    }
    return;
  }
  std::optional<LineMasks::OfPen> masks = TakesOpaquePixels(image_) ? SharedMasks().Of(pen) : std::nullopt;
  const auto isShort = [](QPoint step) { return std::abs(step.x()) <= 1 && std::abs(step.y()) <= 1; };
  for (std::size_t k = 1; k < points.size(); ++k) {
    fetchAhead(k);
    // Traced curves step a pixel at a time: two such lines at once, whose
    // pixels overlap, from the union of their masks.
    if (masks && k + 1 < points.size()) {
      const QPoint first = points[k] - points[k - 1], second = points[k + 1] - points[k];
      if (isShort(first) && isShort(second) && SetMask(masks->FindSteps(first, second), pen.color, points[k - 1])) {
        ++k;
        continue;
      }
    }
    if (masks && SetMask(*masks, pen.color, points[k - 1], points[k])) continue;
    Stroke(pen);
    DrawSegment(painter_, points[k - 1], points[k]);
  }
}

void Graphics::DrawLines(const Pen& pen, std::span<const QPoint> points) {
  if (IsThinSolid(pen)) {
    // Segment by segment, so that every corner is covered.
    DrawLineSteps(pen, points);
    return;
  }
  Damage(points, &pen);
  Stroke(pen);
  painter_.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void Graphics::DrawPolygon(const Pen& pen, std::span<const QPoint> points) {
  if (IsThinSolid(pen) && !points.empty()) {
    // The points and the first again, in this thread's buffer kept for its
    // memory.
    thread_local std::vector<QPoint> closed;
    closed.assign(points.begin(), points.end());
    closed.push_back(points.front());
    DrawLineSteps(pen, closed);
    return;
  }
  Damage(points, &pen);
  Stroke(pen);
  const std::span<const QPoint> corners =
      JoinsStraightRuns(pen, image_, points) ? WithoutStraightRunPoints(points) : points;
  painter_.drawPolygon(corners.data(), static_cast<int>(corners.size()), Qt::OddEvenFill);
}

void Graphics::FillPolygon(const Brush& brush, std::span<const QPoint> points) {
  Damage(points, nullptr);
  // A hatch's opaque foreground over a clear background is set at once,
  // pixel by pixel of the pattern: the painter blends the whole pattern
  // tile over every span.
  const bool clearHatch = brush.Pattern() && qAlpha(brush.Color()) == 255 && qAlpha(brush.Background()) == 0;
  if (clearHatch && TakesOpaquePixels(image_) && FillsLikePainter(points)) {
    FillHatch(image_, points, *brush.Pattern(), brush.Color(), brush.Cell());
    return;
  }
  Fill(brush);
  painter_.drawPolygon(points.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
}

void Graphics::DrawRectangle(const Pen& pen, const QRectF& rect) {
  Damage(rect, &pen);
  Stroke(pen);
  painter_.drawRect(rect);
}

void Graphics::FillRectangle(const Brush& brush, const QRectF& rect) {
  Damage(rect, nullptr);
  Fill(brush);
  painter_.drawRect(rect);
}

void Graphics::DrawEllipse(const Pen& pen, const QRectF& bounds) {
  Damage(bounds, &pen);
  Stroke(pen);
  painter_.drawEllipse(bounds);
}

void Graphics::FillEllipse(const Brush& brush, const QRectF& bounds) {
  Damage(bounds, nullptr);
  Fill(brush);
  painter_.drawEllipse(bounds);
}

QSizeF MeasureString(const QString& text, const QFont& font) {
  return QFontMetricsF(font).boundingRect(QRectF(), kTextFlags, PainterText(text)).size();
}

void Graphics::DrawImage(QPoint topLeft, const QImage& image) {
  canvas_.AddDamage(topLeft, image.size());
  painter_.drawImage(topLeft, image);
}

void Graphics::DrawStamp(QPoint topLeft, const Stamp& stamp) {
  canvas_.AddDamage(topLeft, stamp.Image().size());
  if (stamp.IsOpaque() && TakesOpaquePixels(image_))
    stamp.SetOn(image_, topLeft);
  else
    DrawImage(topLeft, stamp.Image());
}

void Graphics::DrawString(const QString& text, const QFont& font, QPointF topLeft, const Brush& brush) {
  // Italic overhangs and accents may leave the measured box: the whole
  // canvas is safe, and text is not drawn point by point.
  canvas_.AddDamage(image_.rect());
  painter_.setFont(font);
  painter_.setPen(QPen(brush.ToQBrush(), 0));
  painter_.drawText(QRectF(topLeft, QSizeF(0, 0)), kTextFlags, PainterText(text));
}

QString FamilyOrArial(const QString& family) {
  if (QFontDatabase::hasFamily(family) || !QFont::substitutes(family).isEmpty()) return family;
  return QStringLiteral("Arial");
}

}  // namespace tallyfox::gfx

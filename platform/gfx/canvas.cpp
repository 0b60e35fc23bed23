/*
 * Canvas draws on a QImage it owns, accumulating the region painted since the last TakeDamage and
 * bumping a generation counter for each painting. Drawing goes through Painting, which records the
 * damage and either reuses the painter opened by BeginBatch or opens its own for the call's
 * duration. BeginBatch and EndBatch nest by depth, so only the outermost pair creates and destroys
 * the shared painter. LineTo first tries InvertAlongAxis, which XORs a one-pixel horizontal or
 * vertical line directly into the pixels, and otherwise paints a segment with the pen's colour,
 * width, style and composition mode.
 */
#include "platform/gfx/canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "platform/gfx/segment.h"

#include <algorithm>
#include <utility>

namespace tallyfox::gfx {

namespace {

// Styles not listed, psSolid among them, draw solid lines.
Qt::PenStyle QtStyle(int style) {
  switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

QPainter::CompositionMode QtMode(PenMode mode) {
  switch (mode) {
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

}  // namespace

// The image has no alpha channel and starts white; InvertAlongAxis writes pixels directly only in
// this format.
Canvas::Canvas(int width, int height) : Canvas(QImage(width, height, QImage::Format_RGB32)) {
  image_.fill(Qt::white);
}

Canvas::Canvas(QImage image) : image_(std::move(image)), metrics_(font_, &image_) {}

void Canvas::SetFont(const QFont& font) {
  font_ = font;
  // The metrics are rebuilt for the image as paint device, and the cached width is dropped because
  // it belonged to the previous font.
  metrics_ = QFontMetrics(font_, &image_);
  measuredText_.clear();
  measuredWidth_ = 0;
}

// There are 0.0254 metres to an inch, so 3780 dots per metre gives 96.
int Canvas::PixelsPerInch() const { return qRound(image_.dotsPerMeterX() * 0.0254); }

void Canvas::SetPixelsPerInch(int ppi) {
  const int dotsPerMeter = qRound(ppi / 0.0254);
  image_.setDotsPerMeterX(dotsPerMeter);
  image_.setDotsPerMeterY(dotsPerMeter);
  // Re-applying the font makes the metrics follow the new resolution.
  SetFont(font_);
}

QFont InPoints(const QFont& font, int ppi) {
  // Only pixel-sized fonts are converted, and a font is returned unchanged when ppi is not
  // positive; for example, 16 px at 96 ppi becomes 12 pt.
  if (font.pixelSize() <= 0 || ppi <= 0) return font;
  QFont points(font);
  points.setPointSizeF(font.pixelSize() * 72.0 / ppi);
  return points;
}

int Canvas::TextWidth(const QString& text) const {
  // Count symbols ask for the same text at every point.
  if (text != measuredText_) {
    measuredText_ = text;
    measuredWidth_ = metrics_.horizontalAdvance(text);
  }
  return measuredWidth_;
}

void Canvas::BeginBatch() {
  if (batchDepth_++ == 0) {
    batch_ = std::make_unique<QPainter>(&image_);
    batch_->setRenderHint(QPainter::Antialiasing, false);
  }
}

void Canvas::EndBatch() {
  // An EndBatch with no matching BeginBatch is ignored.
  if (batchDepth_ > 0 && --batchDepth_ == 0) batch_.reset();
}

QRect Canvas::TakeDamage() {
  const Bounds taken = std::exchange(damage_, Bounds());
  // Empty damage yields a null rectangle.
  if (taken.left > taken.right || taken.top > taken.bottom) return {};
  // Within the image, so that the corners fit in int.
  const auto within = [](std::int64_t v, int size) { return static_cast<int>(std::clamp<std::int64_t>(v, -1, size)); };
  return QRect(QPoint(within(taken.left, Width()), within(taken.top, Height())),
               QPoint(within(taken.right, Width()), within(taken.bottom, Height())))
      .intersected(image_.rect());
}

Canvas::Painting::Painting(Canvas& canvas) : Painting(canvas, canvas.image_.rect()) {}

Canvas::Painting::Painting(Canvas& canvas, const QRect& pixels) {
  ++canvas.generation_;
  canvas.AddDamage(pixels);
  // A shared painter may still hold LineTo's XOR mode, so it is reset to SourceOver here.
  if (canvas.batch_) {
    // Every call sets the pen, brush and font it draws with.
    painter_ = canvas.batch_.get();
    if (painter_->compositionMode() != QPainter::CompositionMode_SourceOver)
      painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else {
    // own_ keeps the painter alive until this Painting is destroyed.
    painter_ = &own_.emplace(&canvas.image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
  }
}

// The pixels a line of the pen may cover: its ends' box grown by the pen.
QRect LineBounds(QPoint from, QPoint to, int penWidth) {
  // A pen width of 0 counts as 1, plus one pixel of slack; from (10,10) to (20,10) at width 1, the
  // reach is 2 and the box is (8,8)-(22,12).
  const int reach = std::max(1, penWidth) + 1;
  return QRect(QPoint(std::min(from.x(), to.x()) - reach, std::min(from.y(), to.y()) - reach),
               QPoint(std::max(from.x(), to.x()) + reach, std::max(from.y(), to.y()) + reach));
}

bool Canvas::InvertAlongAxis(QPoint from, QPoint to) {
  const bool row = from.y() == to.y();
  // Pixels are written directly only for an opaque, solid, thin XOR line along one axis on an
  // unshared RGB32 image; on a shared image, bits() would copy the data first.
  if (pen_.mode != PenMode::Xor || pen_.style != psSolid || pen_.width > 1 || qAlpha(pen_.color) != 255 ||
      from == to || (!row && from.x() != to.x()) || image_.format() != QImage::Format_RGB32 || !image_.isDetached())
    return false;
  ++generation_;
  AddDamage(LineBounds(from, to, pen_.width));
  // The painter's pixels: from the start pixel on, the end pixel left out.
  const int a = row ? from.x() : from.y(), b = row ? to.x() : to.y();
  // From 2 to 5 this flips 2..4; from 5 to 2 it flips 3..5, so the end pixel is never flipped.
  const int first = std::max(a < b ? a : b + 1, 0);
  const int last = std::min(a < b ? b - 1 : a, (row ? image_.width() : image_.height()) - 1);
  const int across = row ? from.y() : from.x();
  // A line off the image still counts as drawn, and its damage is already recorded.
  if (across < 0 || across >= (row ? image_.height() : image_.width())) return true;
  // Only the colour bits are flipped, never the top byte.
  const QRgb flip = pen_.color & RGB_MASK;
  // The stride is measured in pixels, not bytes.
  const qsizetype stride = image_.bytesPerLine() / qsizetype{sizeof(QRgb)};
  QRgb* pixel = reinterpret_cast<QRgb*>(image_.bits()) + (row ? across * stride + first : first * stride + across);
  const qsizetype step = row ? 1 : stride;
  for (int i = first; i <= last; ++i, pixel += step) *pixel ^= flip;
  return true;
}

void Canvas::LineTo(QPoint p) {
  if (InvertAlongAxis(position_, p)) {
    position_ = p;
    return;
  }
  Painting painting(*this, LineBounds(position_, p, pen_.width));
  QPainter& painter = painting.Painter();
  // The mode is set on every call because the batch painter is shared between calls.
  painter.setCompositionMode(QtMode(pen_.mode));
  painter.setPen(QPen(QColor::fromRgba(pen_.color), pen_.width, QtStyle(pen_.style), Qt::FlatCap, Qt::MiterJoin));
  DrawSegment(painter, position_, p);
  position_ = p;
}

void Canvas::FillRect(const QRect& rect, QRgb color) {
  // The normalized rectangle keeps the damage right for a rectangle given with swapped corners.
  Painting painting(*this, rect.normalized());
  painting.Painter().fillRect(rect, QColor::fromRgba(color));
}

}  // namespace tallyfox::gfx

#include "platform/gfx/canvas.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include "platform/gfx/segment.h"

namespace tallyfox::gfx {

namespace {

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

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) { image_.fill(Qt::white); }

int Canvas::TextWidth(const QString& text) const { return QFontMetrics(font_, &image_).horizontalAdvance(text); }

void Canvas::LineTo(QPoint p) {
  QPainter painter(&image_);
  painter.setCompositionMode(QtMode(pen_.mode));
  painter.setPen(QPen(QColor::fromRgba(pen_.color), pen_.width, QtStyle(pen_.style), Qt::FlatCap, Qt::MiterJoin));
  DrawSegment(painter, position_, p);
  position_ = p;
}

void Canvas::FillRect(const QRect& rect, QRgb color) {
  QPainter painter(&image_);
  painter.fillRect(rect, QColor::fromRgba(color));
}

}  // namespace tallyfox::gfx

#include "platform/gfx/painter_pen.h"

#include <QColor>
#include <QList>

#include <memory>
#include <optional>

namespace tallyfox::gfx {

const QPen& PainterPen(const Pen& pen) {
  thread_local std::optional<Pen> made;
  thread_local QPen painterPen;
  if (made != pen) {
    painterPen = QPen(QColor::fromRgba(pen.color), pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!pen.dashPattern.empty())
      painterPen.setDashPattern(QList<qreal>(pen.dashPattern.begin(), pen.dashPattern.end()));
    made = pen;
  }
  return painterPen;
}

const QPainterPathStroker& PainterStroker(const Pen& pen) {
  thread_local std::optional<Pen> made;
  thread_local std::unique_ptr<QPainterPathStroker> stroker;
  if (made != pen) {
    stroker = std::make_unique<QPainterPathStroker>(PainterPen(pen));
    made = pen;
  }
  return *stroker;
}

}  // namespace tallyfox::gfx

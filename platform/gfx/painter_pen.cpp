/*
 * Turns a Pen into a QPen and keeps the last one built on each thread, so a repeat call rebuilds
 * nothing.
 */
#include "platform/gfx/painter_pen.h"

#include <QColor>
#include <QList>

#include <optional>

namespace tallyfox::gfx {

const QPen& PainterPen(const Pen& pen) {
  thread_local std::optional<Pen> made;
  thread_local QPen painterPen;
  // An empty optional never equals a pen, so each thread's first call always builds.
  if (made != pen) {
    painterPen = QPen(QColor::fromRgba(pen.color), pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (!pen.dashPattern.empty())
      painterPen.setDashPattern(QList<qreal>(pen.dashPattern.begin(), pen.dashPattern.end()));
    made = pen;
  }
  return painterPen;
}

}  // namespace tallyfox::gfx

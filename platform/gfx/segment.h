#pragma once
// One straight line of a pen that covers its start pixel and not its end
// pixel whichever way it runs, as window lines do. Qt's aliased lines
// always leave out their rightmost (or lowest) end instead; a line running
// left or up is therefore drawn one pixel further along its own direction.

#include <QLineF>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cstdlib>

namespace tallyfox::gfx {

inline void DrawSegment(QPainter& painter, QPoint from, QPoint to) {
  const QPoint d = to - from;
  const int major = std::max(std::abs(d.x()), std::abs(d.y()));
  const bool reversed = std::abs(d.x()) >= std::abs(d.y()) ? d.x() < 0 : d.y() < 0;
  if (!reversed || major == 0 || painter.pen().widthF() > 1) {
    painter.drawLine(from, to);
    return;
  }
  const QPointF step = QPointF(d) / major;
  painter.drawLine(QLineF(QPointF(from) - step, QPointF(to) - step));
}

}  // namespace tallyfox::gfx

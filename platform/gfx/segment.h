#pragma once
// One straight line of a pen that covers its start pixel and not its end
// pixel whichever way it runs, as window lines do. Qt's aliased lines
// always leave out their rightmost (or lowest) end instead; a line running
// left or up is therefore drawn one pixel further along its own direction.

#include <QLineF>
#include <QPainter>
#include <QPoint>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tallyfox::gfx {

inline void DrawSegment(QPainter& painter, QPoint from, QPoint to) {
  // Points far apart (clamped to the int range) overflow an int difference.
  const std::int64_t dx = std::int64_t{to.x()} - from.x(), dy = std::int64_t{to.y()} - from.y();
  const std::int64_t major = std::max(std::abs(dx), std::abs(dy));
  const bool reversed = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
  if (!reversed || major == 0 || painter.pen().widthF() > 1) {
    painter.drawLine(from, to);
    return;
  }
  const QPointF step(static_cast<double>(dx) / static_cast<double>(major),
                     static_cast<double>(dy) / static_cast<double>(major));
  painter.drawLine(QLineF(QPointF(from) - step, QPointF(to) - step));
}

}  // namespace tallyfox::gfx
